// Chapter 2: geotechnical data of the site.

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "engine/gradation.h"
#include "engine/input.h"
#include "engine/spt_row.h"
#include "numtext/format.h"
#include "report_docx/report/chapters.h"
#include "report_docx/report/columns.h"
#include "report_docx/report/findings.h"
#include "report_docx/report/numfmt.h"
#include "report_docx/report/vocabulary.h"

namespace report_docx {

namespace {

using engine::ProjectDocument;
using engine::SptRecord;
using std::string;

/// A layer with its row number.
struct NumberedLayer {
    // Counts from 1, one more than the index in site.layers.
    int no;
    // A reference into site.layers, so the rows must not outlive the site.
    const engine::Layer& layer;
};

string upper(string s)
{
    // std::toupper is undefined for negative values other than EOF, which a plain char can hold
    // for non-ASCII bytes, hence the cast to unsigned char first.
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

void layering_table(R& r, const engine::Site& site)
{
    using namespace txt::ch2;
    std::vector<NumberedLayer> rows;
    for (std::size_t i = 0; i < site.layers.size(); ++i)
        rows.push_back({static_cast<int>(i) + 1, site.layers[i]});

    // The class is put in capitals only for the comparison: "fill" and "Fill" both print as a
    // dash, while other classes keep the case they were typed in.
    const std::vector<Column<NumberedLayer>> columns{
        {string(COL_ROW), 1, [](const NumberedLayer& x) { return std::to_string(x.no); }},
        {string(COL_TOP), 1.6, [](const NumberedLayer& x) { return short_num(x.layer.top); }},
        {string(COL_BOT), 1.6, [](const NumberedLayer& x) { return short_num(x.layer.bot); }},
        {string(txt::COL_CLASS), 1.6,
         [](const NumberedLayer& x) { return upper(x.layer.uscs) == "FILL" ? string(txt::DASH) : x.layer.uscs; }},
        {string(COL_DESC), 4.5,
         [](const NumberedLayer& x) { return x.layer.desc.empty() ? string(txt::DASH) : x.layer.desc; }},
        {lines(string(COL_GAMMA), string(COL_GAMMA_UNIT)), 2.2, [](const NumberedLayer& x) { return fnum(x.layer.gamma, 2); }},
    };
    captioned_table(r, CAP_LAYERS, columns, rows, {.size = 10}, txt::NO_LAYER);
}

void samples_table(R& r, const std::vector<ProjectDocument>& samples)
{
    using namespace txt::ch2;
    // Makes a cell function for one key with nd decimals; despite its name it also serves D10 and
    // D50, which are in mm. The key is kept as a bare pointer, so it must be a string literal or
    // live as long as the columns.
    const auto percent = [](const char* key, int nd) {
        return [key, nd](const ProjectDocument& s) -> Cell { return fnum(sample_value(s, key), nd); };
    };
    const std::vector<Column<ProjectDocument>> columns{
        {lines(string(txt::COL_DEPTH), string(txt::UNIT_M)), 1.1,
         [](const ProjectDocument& s) { return short_num(sample_value(s, "depth").value_or(0.0)); }},
        {string("USCS"), 1.1, [](const ProjectDocument& s) { return engine::text_of(engine::member(s, "uscs")); }},
        {lines(string(txt::COL_GRAVEL), "%"), 1, percent("gravel", 1)},
        {lines(string(txt::COL_SAND), "%"), 1.1, percent("sand", 1)},
        {lines(string(txt::COL_SILT), "%"), 1, percent("silt", 1)},
        {lines(string(txt::COL_CLAY), "%"), 1, percent("clay", 1)},
        {lines("FC", "%"), 1, percent("fc", 1)},
        {lines("< 0.005 mm", "%"), 1.4, [](const ProjectDocument& s) { return fnum(engine::pct_finer(s, 0.005), 1); }},
        {lines("D10", "mm"), 1.2, percent("d10", 3)},
        {lines("D50", "mm"), 1.2, percent("d50", 3)},
        // one decimal (8.5 stays 8.5), never printed at the limit of figure (a) when below it
        {string("Cu"), 1, [](const ProjectDocument& s) -> Cell {
             const std::optional<double> u = engine::cu(s);
             // fnum is reached only when u is empty, so a missing Cu prints the way fnum shows a
             // missing value in the other columns.
             return u ? numtext::fixed_below(*u, 1, {engine::CU_FIGURE_A}) : fnum(u, 1);
         }},
        {lines("LL", "%"), 1, percent("ll", 0)},
        {lines("PI", "%"), 1, [](const ProjectDocument& s) { return pi_text(s); }},
        {lines("w", "%"), 1, percent("w", 0)},
    };
    captioned_table(r, CAP_SAMPLES, columns, samples, {.size = 8.5}, txt::NO_SAMPLE);
}

/// One row of the SPT table: an evaluated test or a row left out.
struct SptRow {
    // Exactly one of the two pointers is set; the methods below and the cell functions rely on it,
    // testing one and then reading the other without a check.
    const SptRecord* test = nullptr;           ///< an evaluated row, or
    const engine::ExcludedSpt* left = nullptr; ///< a row left out

    int row() const { return test ? test->row : left->row; }
    // An evaluated test has a depth in any case, while a row left out may have none.
    std::optional<double> depth() const { return test ? std::optional<double>(test->depth) : left->depth; }
};

/// Every SPT row of the input: the tests in depth order and the rows left
/// out at their depth (those without a readable depth last), input order
/// among equal depths.
std::vector<SptRow> spt_rows(const engine::AnalysisResult& res)
{
    // The entries point into res.trig and res.excluded, so they are valid only as long as res is.
    std::vector<SptRow> rows;
    for (const SptRecord& t : res.trig)
        rows.push_back({&t, nullptr});
    for (const engine::ExcludedSpt& x : res.excluded)
        rows.push_back({nullptr, &x});
    // For example, row 1 without a depth, row 2 at 3 m, row 3 at 1.5 m and row 4 at 3 m come out
    // as rows 3, 2, 4, 1.
    std::stable_sort(rows.begin(), rows.end(), [](const SptRow& a, const SptRow& b) {
        const auto da = a.depth(), db = b.depth();
        // Settles the case where just one depth is known, so that the comparison below never sets
        // a value against a missing one.
        if (da.has_value() != db.has_value())
            return da.has_value();
        if (da && *da != *db)
            return *da < *db;
        // Reached when the depths are equal or both missing; the row number then restores the
        // input order, which the two separate loops above have lost.
        return a.row() < b.row();
    });
    return rows;
}

/// A blow count as typed, "—" when blank or 0.
Cell typed(const ProjectDocument& v) { return entered_or_dash(v); }

/// A value of a row left out as typed, "—" when blank.
string as_text(const ProjectDocument& v)
{
    if (engine::is_unreported(v))
        return string(txt::DASH);
    // Numbers go through short_num, so they look like the computed values in the same column;
    // other entries keep their text.
    return v.is_number() ? short_num(v.get<double>()) : engine::text_of(v);
}

// Wraps the text as a Cell for the column functions; n_cell uses as_text itself, since it joins
// the string with a second line.
Cell as_typed(const ProjectDocument& v) { return as_text(v); }

// A row left out shows its typed N above the verdict, or the verdict alone when no N was entered.
// A refusal shows the word above either the typed entry or the count taken, and other tests show
// the count alone.
Cell n_cell(const SptRow& x)
{
    using namespace txt::ch2;
    if (x.left) // a direct N typed stays in sight above the verdict
        return engine::is_unreported(x.left->n) ? Cell(string(NOT_EVALUATED))
                                                : lines(as_text(x.left->n), string(NOT_EVALUATED));
    // A refusal typed as N shows as typed; the remark gives the count taken.
    if (x.test->refusal)
        return lines(string(REFUSAL), engine::blow_cell(x.test->n).kind == engine::BlowKind::Refusal
                                          ? as_text(x.test->n)
                                          : short_num(x.test->N));
    return short_num(x.test->N);
}

// A row left out gives just the reason for it. An evaluated test can have a refusal and an issue
// together, joined by a blank. An empty result means there is nothing to say, which spt_table uses
// to decide whether the column is needed.
string remark(const SptRow& x)
{
    using namespace txt::ch2;
    if (x.left)
        return engine::issue_text(x.left->why);
    string out;
    if (x.test->refusal)
        out = fill(REMARK_REFUSAL, {{"n", short_num(x.test->N)}});
    if (x.test->issue)
        out += (out.empty() ? "" : " ") + engine::issue_text(*x.test->issue);
    return out;
}

void spt_table(R& r, const engine::AnalysisResult& res)
{
    using namespace txt::ch2;
    const std::vector<SptRow> rows = spt_rows(res);
    // An evaluated test brings its layer index along; for a row left out it is looked up from the
    // depth. Without a depth, or when no layer is found, the cell is a dash.
    const auto layer_class = [&res](const SptRow& x) -> Cell {
        const std::optional<int> layer = x.test ? x.test->layer : x.depth() ? res.site.layer_index(*x.depth()) : std::nullopt;
        if (!layer)
            return string(txt::DASH);
        return res.site.layers.at(static_cast<std::size_t>(*layer)).uscs;
    };
    // Both kinds of row pass through the same columns, so a cell function must check x.test before
    // it reads from either pointer.
    std::vector<Column<SptRow>> columns{
        {string(txt::COL_DEPTH_M), 1.4,
         [](const SptRow& x) -> Cell { return x.test ? short_num(x.test->depth) : as_typed(x.left->depth_in); }},
        {string(COL_N1), 1.8, [](const SptRow& x) { return typed(x.test ? x.test->n1 : x.left->n1); }},
        {string(COL_N2), 1.8, [](const SptRow& x) { return typed(x.test ? x.test->n2 : x.left->n2); }},
        {string(COL_N3), 1.8, [](const SptRow& x) { return typed(x.test ? x.test->n3 : x.left->n3); }},
        {string(COL_N), 1.8, n_cell},
        {string(COL_FC), 1.6, [](const SptRow& x) -> Cell { return x.test ? fc_cell(*x.test) : as_typed(x.left->fc); }},
        {string(txt::COL_LAYER), 1.2, layer_class},
    };
    // The remark column appears only when some row needs it. Its weight of 4.2 raises the sum from
    // 11.4 to 15.6, which narrows an N column from about 2.7 to 2.0 cm of the text width, so the
    // type is made smaller as well.
    const bool remarks = std::any_of(rows.begin(), rows.end(), [](const SptRow& x) { return !remark(x).empty(); });
    if (remarks)
        columns.push_back({string(COL_REMARK), 4.2, [](const SptRow& x) -> Cell { return remark(x); }});
    // A row left out is grey from end to end.
    const Flag grey_left_out = [&rows](const string&, int, int ri) -> std::optional<string> {
        // The column index is ignored, so the fill covers the whole row; ri matches rows because
        // the table is written from that same vector.
        if (rows.at(static_cast<std::size_t>(ri)).left)
            return string(C_GRY);
        return std::nullopt;
    };
    captioned_table(r, CAP_SPT, columns, rows, {.size = remarks ? 8.5 : 9.5, .flag = grey_left_out}, txt::NO_SPT);
}

/// The notes on refusals and on rows left out, when there are any.
void spt_row_notes(R& r, const engine::AnalysisResult& res)
{
    using namespace txt::ch2;
    // The two notes are independent: either, both or neither may appear. This one states the fixed
    // count REFUSAL_N, the next the number of rows left out.
    if (std::any_of(res.trig.begin(), res.trig.end(), [](const SptRecord& t) { return t.refusal; }))
        r.note(fill(NOTE_REFUSAL, {{"n", short_fa(engine::REFUSAL_N)}}));
    if (!res.excluded.empty())
        r.note(fill(NOTE_EXCLUDED, {{"count", short_fa(static_cast<double>(res.excluded.size()))}}));
}

}  // namespace

// Headings go through heads instead of r.h1 and r.h2, so the caller controls how the chapter and
// its sections are headed. summary_place is passed on to the placement notes.
void write_chapter2(R& r, const engine::AnalysisResult& res, Heads& heads, std::string_view summary_place)
{
    using namespace txt::ch2;
    const engine::Site& site = res.site;
    heads.chapter(r, H1);
    heads.section(r, H_LAYERING);
    r.p(fill(SITE, {{"gwt", short_fa(site.gwt)}, {"df", short_fa(site.df)}, {"amax", short_fa(site.amax)}}));
    layering_table(r, site);

    heads.section(r, H_SAMPLES);
    samples_table(r, res.samples);
    r.note(NOTE_SAMPLES);
    // The flag true selects the notes that belong under the samples table; the call after the SPT
    // table passes false for the others.
    for (const string& note : placement_notes(res, true, summary_place))
        r.note(note);

    heads.section(r, H_SPT);
    spt_table(r, res);
    spt_row_notes(r, res);
    r.note(NOTE_SPT);
    for (const string& note : placement_notes(res, false, summary_place))
        r.note(note);
    // The predicate accepts every test, so the notes on the source of the fines content are not
    // limited to a part of the SPT rows.
    for (const string& note : fines_source_notes(res, [](const SptRecord&) { return true; }))
        r.note(note);
}

}  // namespace report_docx
