// The summary at the front of the report: one page after the contents.
// Every value comes from the functions chapter 6 and its consequences part
// print with, so that the summary cannot disagree with them.

#include <string>
#include <vector>

#include "report_docx/report/chapters.h"
#include "report_docx/report/columns.h"
#include "report_docx/report/findings.h"
#include "report_docx/report/numfmt.h"
#include "report_docx/report/vocabulary.h"

namespace report_docx {

namespace {

using std::string;

/// One magnitude: its governing values and consequences.
struct Row {
    // Kept beside the results because the PL column looks its value up by magnitude.
    double M;
    GoverningPair g;
    engine::ProfilePair p;
};

// A dash means that nothing was evaluated; an evaluated profile without a factor of safety prints
// the text of the absent value alone, since there is no depth to show; otherwise the factor stands
// over its depth.
Cell fs_cell(const Row& w, const Governing& m)
{
    if (!w.g.evaluated)
        return string(txt::DASH);
    if (!m.fs)
        return engine::fs_text(m.fs);
    return lines(engine::fs_text(m.fs), fill(txt::summary::AT_DEPTH, {{"z", depth_text(m.depth)}}));
}

Cell lpi_cell(const engine::ProfileConsequences& c)
{
    return lines(lpi_text(c.lpi), label(LPI_CLASS, engine::code(c.lpi_class)));
}

// The governing values and consequences are computed once per magnitude, so the cells of a row
// draw on the same results.
void table(R& r, const engine::AnalysisResult& res)
{
    using namespace txt::summary;
    std::vector<Row> rows;
    for (double M : res.site.mags)
        rows.push_back({M, governing(res, M), profile_pair(res, M)});
    const string n(txt::csq::METHOD_NCEER), i(txt::csq::METHOD_IB);
    const std::vector<Column<Row>> columns{
        {string(COL_MAG), 1.1, [](const Row& w) { return "M = " + short_num(w.M); }},
        {lines(string(COL_FS_MIN), n), 1.7, [](const Row& w) { return fs_cell(w, w.g.nceer); }},
        {lines(string(COL_FS_MIN), i), 1.7, [](const Row& w) { return fs_cell(w, w.g.ib); }},
        {string(COL_VERDICT), 1.8,
         [](const Row& w) {
             // Judged from the two smallest factors of the whole profile, one per method, and not
             // layer by layer.
             if (!w.g.evaluated)
                 return string(txt::DASH);
             return label(VERD, engine::code(engine::verdict(w.g.nceer.fs, w.g.ib.fs)));
         }},
        {lines(string(COL_LPI), n), 1.4, [](const Row& w) { return lpi_cell(w.p.nceer); }},
        {lines(string(COL_LPI), i), 1.4, [](const Row& w) { return lpi_cell(w.p.ib); }},
        {lines(string(COL_SETTLE) + " " + n, string(txt::csq::UNIT_CM)), 1.4,
         [](const Row& w) { return settlement_cm_text(w.p.nceer.settle); }},
        {lines(string(COL_SETTLE) + " " + i, string(txt::csq::UNIT_CM)), 1.4,
         [](const Row& w) { return settlement_cm_text(w.p.ib.settle); }},
        {lines(string(COL_PL_MAX), "%"), 1.2, [&res](const Row& w) { return pl_text(pl_max(res, w.M)); }},
    };
    // Column 3, counted from zero, is the verdict. The dash of an unevaluated row has no colour,
    // and NL is covered by OK, whose label it shares.
    const Flag flag = flag_texts(in_column(3), {{label(VERD, "LIQ"), C_RED},
                                                {label(VERD, "BORDER"), C_YEL},
                                                {label(VERD, "MARGIN"), C_YEL},
                                                {label(VERD, "OK"), C_GRN}});
    r.table_caption(CAP);
    write_table(r, columns, rows, {.size = 9, .flag = flag});
    r.note(NOTE);
}

}  // namespace

void write_summary(R& r, const engine::AnalysisResult& res)
{
    using namespace txt::summary;
    const engine::Site& site = res.site;
    r.h1(H1);
    // With nothing evaluated, the reason takes the place of both the table and the zones; the
    // assumptions below are printed in either case.
    if (const auto why = engine::empty_profile(res)) {
        r.p(fill(NOT_EVALUATED, {{"reason", empty_reason(*why)}}));
    } else {
        r.p(LEAD, {.keep_next = true});
        table(r, res);
        r.h2(H_ZONES);
        for (double M : site.mags)
            r.bullet(occurrence_sentence(res, M));
    }
    r.h2(H_ASSUMPTIONS);
    r.bullet(fill(WATER, {{"gwt", short_fa(site.gwt)}, {"df", short_fa(site.df)}}));
    // Latin digits here, unlike the line above, because the AMAX text sets the value inside a
    // left-to-right run with "amax =" and "g".
    r.bullet(fill(AMAX, {{"amax", short_num(site.amax)}}));
    // Without results the text must not name the last magnitude as the one judged in the layer
    // table. The other branch dereferences design_magnitude(), so it needs at least one magnitude.
    const bool empty = engine::empty_profile(res).has_value();
    r.bullet(empty ? fill(MAGNITUDES_ONLY, {{"mags", short_fa_list(site.mags)}})
                   : fill(MAGNITUDES, {{"mags", short_fa_list(site.mags)}, {"last", short_fa(*engine::design_magnitude(site.mags))}}));
    r.bullet(BOUNDARY);
    r.bullet(fc_rule_text(site));
    r.page_break();
}

}  // namespace report_docx
