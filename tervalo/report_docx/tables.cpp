// R's tables: table properties, data tables and numbered equations.

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>
#include <string_view>

#include "report_docx/body.h"
#include "report_docx/oxml.h"
#include "report_docx/package.h"
#include "report_docx/r.h"
#include "report_docx/units.h"

namespace report_docx {

using oxml::child;
using oxml::set;

namespace {

// Width of each column in twips: the weights share the text block width.
std::vector<long> column_twips(const std::vector<double>& widths)
{
    const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    if (widths.empty() || !(total > 0))
        throw std::invalid_argument("table column widths must be positive weights");
    std::vector<long> tw;
    tw.reserve(widths.size());
    for (double w : widths) {
        if (!(w >= 0)) throw std::invalid_argument("table column widths must be positive weights");
        tw.push_back(units::twips_from_cm(w * units::TEXT_WIDTH_CM / total));
    }
    return tw;
}

// Tables longer than this many data rows are written out as text at once
// (Package::append_spooled), SPOOL_SLICE rows at a time.
constexpr size_t SPOOL_ROWS = 100;
/// A table of at most this many data rows is kept on one page.
constexpr size_t KEEP_WHOLE_ROWS = 15;
constexpr size_t SPOOL_SLICE = 64;

// A w:tbl of n_rows × n_cols cells, each holding one empty paragraph, in tbl.
pugi::xml_node fill_table(pugi::xml_node tbl, size_t n_rows, size_t n_cols)
{
    child(tbl, "w:tblPr");
    pugi::xml_node grid = child(tbl, "w:tblGrid");
    for (size_t c = 0; c < n_cols; ++c) grid.append_child("w:gridCol");
    for (size_t r = 0; r < n_rows; ++r) {
        pugi::xml_node tr = tbl.append_child("w:tr");
        for (size_t c = 0; c < n_cols; ++c) tr.append_child("w:tc").append_child("w:p");
    }
    return tbl;
}

// The same at the end of the document body.
pugi::xml_node new_table(Package& doc, size_t n_rows, size_t n_cols)
{
    return fill_table(doc.append_block("w:tbl"), n_rows, n_cols);
}

// The same as the root of a scratch tree.
pugi::xml_node new_table(pugi::xml_document& scratch, size_t n_rows, size_t n_cols)
{
    return fill_table(scratch.append_child("w:tbl"), n_rows, n_cols);
}

void set_fill(pugi::xml_node tcpr, const std::string& fill)
{
    pugi::xml_node shd = child(tcpr, "w:shd");
    set(shd, "w:val", "clear");
    set(shd, "w:color", "auto");
    set(shd, "w:fill", fill.c_str());
}

void set_margins(pugi::xml_node tcpr, long side_twips)
{
    pugi::xml_node mar = child(tcpr, "w:tcMar");
    for (const auto& [side, w] :
         {std::pair{"w:top", 40L}, {"w:bottom", 40L}, {"w:left", side_twips}, {"w:right", side_twips}}) {
        pugi::xml_node m = child(mar, side);
        set(m, "w:w", w);
        set(m, "w:type", "dxa");
    }
}

// The text of a cell for the flag callback: empty for an equation or a list.
std::string flag_text(const Cell& cell)
{
    const std::string* s = std::get_if<std::string>(&cell);
    return s ? *s : std::string();
}

std::vector<Line> lines_of(const Cell& cell)
{
    if (const auto* s = std::get_if<std::string>(&cell)) return {*s};
    if (const auto* m = std::get_if<MathCell>(&cell)) return {*m};
    return std::get<std::vector<Line>>(cell);
}

struct CellStyle {
    double size;
    bool header;
    bool bold;
    bool start_aligned;  // Persian text at the start edge
};

void write_line(pugi::xml_node para, const Line& line, const CellStyle& cs)
{
    pugi::xml_node ppr = child(para, "w:pPr");
    set_spacing(ppr, std::nullopt, 0, units::line_from_multiple(1.0));
    if (const auto* m = std::get_if<MathCell>(&line)) {
        set_jc(ppr, "center");
        const pugi::xml_document eq = omath(m->fragment);
        if (cs.header)  // the header's white on its navy fill
            math_as_runs(eq.document_element(), para, cs.size, cs.bold, C_WHITE);
        else
            append_math(para, eq);
        return;
    }
    const std::string& s = std::get<std::string>(line);
    const bool persian = has_fa(s);
    if (persian) _rtl_para(para);
    set_jc(ppr, cs.start_aligned && persian && !cs.header ? "left" : "center");
    add_runs(para, s, cs.size, cs.bold, false,
              cs.header ? std::optional<std::string_view>(C_WHITE) : std::nullopt, persian, true);
}

}  // namespace

void R::_table_props(pugi::xml_node tbl, const std::vector<double>& widths, bool borders)
{
    const std::vector<long> tw = column_twips(widths);
    pugi::xml_node tpr = child(tbl, "w:tblPr");
    oxml::set_on_off(tpr, "w:bidiVisual", true);
    pugi::xml_node tbl_w = child(tpr, "w:tblW");
    set(tbl_w, "w:w", 0L);
    set(tbl_w, "w:type", "auto");
    set_jc(tpr, "center");
    pugi::xml_node bdr = child(tpr, "w:tblBorders");
    for (const char* side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
        if (borders) oxml::set_border(bdr, side, "single", 4, 0, C_RULE);
        else oxml::set_border(bdr, side, "nil");
    }
    set(child(tpr, "w:tblLayout"), "w:type", "fixed");

    pugi::xml_node grid = child(tbl, "w:tblGrid");
    size_t ci = 0;
    for (pugi::xml_node col : grid.children("w:gridCol")) {
        if (ci >= tw.size()) break;
        set(col, "w:w", tw[ci++]);
    }
    for (pugi::xml_node tr : tbl.children("w:tr")) {
        ci = 0;
        for (pugi::xml_node tc : tr.children("w:tc")) {
            if (ci >= tw.size()) break;
            pugi::xml_node tc_w = child(child(tc, "w:tcPr"), "w:tcW");
            set(tc_w, "w:w", tw[ci++]);
            set(tc_w, "w:type", "dxa");
        }
    }
}

pugi::xml_node R::table(const std::vector<Cell>& header, const std::vector<std::vector<Cell>>& rows,
                        const std::vector<double>& widths, const TableOptions& opt)
{
    const size_t n_cols = header.size();
    if (n_cols == 0) throw std::invalid_argument("a table needs at least one header cell");
    if (widths.size() != n_cols)
        throw std::invalid_argument("table has " + std::to_string(n_cols) + " columns but " +
                                    std::to_string(widths.size()) + " widths");
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].size() > n_cols)
            throw std::invalid_argument("table row " + std::to_string(r + 1) + " has " +
                                        std::to_string(rows[r].size()) + " cells, more than the " +
                                        std::to_string(n_cols) + " of the header");
    column_twips(widths);  // validates before anything is added

    // Fills the cells of row tr: ri 0 is the header, ri ≥ 1 data row ri − 1.
    const auto fill_row = [&](pugi::xml_node tr, int ri) {
        pugi::xml_node trpr = child(tr, "w:trPr");
        oxml::set_on_off(trpr, "w:cantSplit", true);
        if (ri == 0) oxml::set_on_off(trpr, "w:tblHeader", true);
        if (ri > 0 && opt.row_height_cm > 0) {
            pugi::xml_node height = child(trpr, "w:trHeight");
            set(height, "w:val", units::twips_from_cm(opt.row_height_cm));
            set(height, "w:hRule", "atLeast");
        }
        const std::vector<Cell>& values = ri == 0 ? header : rows[static_cast<size_t>(ri) - 1];

        int ci = 0;
        for (pugi::xml_node tc = tr.child("w:tc"); tc && static_cast<size_t>(ci) < values.size();
             tc = tc.next_sibling("w:tc"), ++ci) {
            const Cell& value = values[static_cast<size_t>(ci)];
            pugi::xml_node tcpr = child(tc, "w:tcPr");
            oxml::set_val(tcpr, "w:vAlign", "center");

            std::string fill;
            if (ri == 0) {
                fill = C_HEAD;
            } else {
                fill = ri % 2 == 0 ? C_ALT : C_WHITE;
                if (opt.first_col_shade && ci == 0) fill = C_SUB;
                if (opt.flag) {
                    const std::optional<std::string> f = opt.flag(flag_text(value), ci, ri - 1);
                    if (f && !f->empty()) fill = *f;
                }
            }
            set_fill(tcpr, fill);
            set_margins(tcpr, units::twips_from_pt(opt.cell_margin_pt));

            const CellStyle cs{opt.size, ri == 0, ri == 0 || (opt.bold_first && ci == 0), opt.text_left};
            pugi::xml_node para = tc.child("w:p");
            bool first = true;
            for (const Line& line : lines_of(value)) {
                if (!first) para = tc.append_child("w:p");
                first = false;
                write_line(para, line, cs);
            }
        }
        // A short table stays on one page; a longer one keeps its first and
        // its last rows in threes, so that no page holds one or two rows of it.
        const size_t n = rows.size(), at = static_cast<size_t>(ri);
        if (at < n && (n <= KEEP_WHOLE_ROWS || at <= 2 || at + 3 >= n))
            for (pugi::xml_node tc : tr.children("w:tc"))
                for (pugi::xml_node cp : tc.children("w:p"))
                    oxml::set_on_off(child(cp, "w:pPr"), "w:keepNext", true);
    };

    pugi::xml_node tbl;
    if (rows.size() <= SPOOL_ROWS) {
        tbl = new_table(*doc, rows.size() + 1, n_cols);
        _table_props(tbl, widths, true);
        int ri = 0;
        for (pugi::xml_node tr : tbl.children("w:tr")) fill_row(tr, ri++);
    } else {
        // A long table is made a slice of rows at a time in a scratch tree,
        // written out as text and dropped: the tree of the whole table would
        // take some 40 kB a row. The text is the same as the tree's would be.
        doc->append_spooled([&](pugi::xml_writer& out) {
            static constexpr std::string_view OPEN = "<w:tbl>", CLOSE = "</w:tbl>";
            out.write(OPEN.data(), OPEN.size());
            size_t next = 0;  // rows done, the header counted
            while (next < rows.size() + 1) {
                const size_t count = std::min(SPOOL_SLICE, rows.size() + 1 - next);
                pugi::xml_document scratch;
                pugi::xml_node slice = new_table(scratch, count, n_cols);
                _table_props(slice, widths, true);
                int ri = static_cast<int>(next);
                for (pugi::xml_node tr : slice.children("w:tr")) fill_row(tr, ri++);
                for (pugi::xml_node part : slice.children()) {
                    // Table properties and grid once, before the first row.
                    if (next > 0 && std::string_view(part.name()) != "w:tr") continue;
                    part.print(out, "", pugi::format_raw, pugi::encoding_utf8);
                }
                next += count;
            }
            out.write(CLOSE.data(), CLOSE.size());
        });
    }

    // The spacer: separates the table from what follows, a table too.
    pugi::xml_node spacer = doc->append_block("w:p");
    set_spacing(child(spacer, "w:pPr"), std::nullopt, units::twips_from_pt(2));
    return tbl;
}

void R::eq(const std::vector<std::string>& fragments)
{
    pugi::xml_document math = omath(fragments);  // fails before anything is added
    ++en;
    pugi::xml_node tbl = new_table(*doc, 1, 2);
    _table_props(tbl, {15.2, 1.8}, false);

    pugi::xml_node tc_eq = tbl.child("w:tr").child("w:tc");
    pugi::xml_node tc_no = tc_eq.next_sibling("w:tc");
    for (pugi::xml_node tc : {tc_eq, tc_no}) oxml::set_val(child(tc, "w:tcPr"), "w:vAlign", "center");

    pugi::xml_node p_eq = tc_eq.child("w:p");
    set_jc(child(p_eq, "w:pPr"), "center");
    append_math(p_eq, math);

    pugi::xml_node p_no = tc_no.child("w:p");
    _rtl_para(p_no);
    set_jc(child(p_no, "w:pPr"), "center");
    _font_run(add_text_run(p_no, "(" + fa(en) + ")"), 11, false, false, std::nullopt, true);
}

}  // namespace report_docx
