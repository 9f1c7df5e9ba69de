// Chapter 5: evaluation of liquefaction triggering.

#include <functional>
#include <vector>

#include "report_docx/omml.h"
#include "figsize/figsize.h"
#include "report_docx/report/chapters.h"
#include "report_docx/report/columns.h"
#include "report_docx/report/equations.h"
#include "report_docx/report/findings.h"
#include "report_docx/report/numfmt.h"
#include "report_docx/report/vocabulary.h"

namespace report_docx {

namespace {

using engine::SptRecord;
using std::string;

void parameters_table(R& r, const engine::Site& site)
{
    using namespace txt::ch5;
    // The magnitudes are turned into text first so that they share a single table row, joined by
    // P_MAGS_SEP, however many the site has.
    std::vector<string> mags;
    for (double M : site.mags)
        mags.push_back(short_num(M));
    const string user(R_USER), from_surface(R_FROM_SURFACE);
    r.table_caption(CAP_PARAMS);
    // The remark on ER gives its ratio to 60 %, to two decimals: an ER of 72 gives 1.20. Values
    // come straight from the site, except for CR, whose cell is fixed text and whose remark
    // carries the rod stick-up.
    r.table({string(COL_PARAM), string(COL_SYMBOL), string(COL_VALUE), string(COL_REMARK)},
            {
                {string(P_MAGS), math(mr("M")), join(mags, P_MAGS_SEP), string(R_MAGS)},
                {string(P_AMAX), math(S("a", "max")), short_num(site.amax) + " g", user},
                {string(P_GWT), math(S("z", "w")), short_num(site.gwt) + " m", from_surface},
                {string(P_DF), math(S("D", "f")), short_num(site.df) + " m", from_surface},
                {string(P_ER), math(mr("ER")), short_num(site.er) + " %",
                 fill(R_ER, {{"ratio", fa(fnum(site.er / 60.0, 2))}})},
                {string(P_CB_CS), math(S("C", "B") + mr(" , ") + S("C", "S")),
                 short_num(site.cb) + " , " + short_num(site.cs), user},
                {string(P_CR), math(S("C", "R")), string(V_CR), fill(R_CR, {{"stickup", short_fa(site.stickup)}})},
                {string(P_F), math(mr("f")), short_num(site.f), user},
                {string(P_PA), math(S("P", "a")), short_num(site.pa) + " kPa", string(txt::DASH)},
            },
            {3.2, 1.6, 2.4, 5}, {.size = 9.5, .text_left = true});
}

// Test this before calling at(), whose map lookup throws std::out_of_range when the test holds no
// results for the magnitude. It is also handed to fines_source_notes as the filter on tests.
bool evaluated(const SptRecord& t) { return t.status == engine::TestStatus::Evaluated; }

/// The results of both methods at magnitude M, for an evaluated test.
const engine::MethodPair& at(const SptRecord& t, double M) { return t.by_M.at(M); }

/// The label a test that was not evaluated shows in place of its factors of
/// safety: above the water table, in a layer whose susceptibility was not
/// assessed (a fill without a sample; never called non-susceptible), or in a
/// non-susceptible layer.
string not_evaluated(const SptRecord& t, const std::vector<engine::LayerResult>& layers)
{
    // The water table is checked first, so a dry test keeps that label even when its layer was not
    // assessed.
    if (t.status == engine::TestStatus::AboveWater)
        return label(ST2800, "DRY");
    // The layer index is optional and is checked at both ends before use, with the sign tested
    // before the cast to an unsigned type. A test with no layer, or with an index outside the
    // list, falls through to the "NS" label.
    if (t.layer && *t.layer >= 0 && static_cast<std::size_t>(*t.layer) < layers.size()
        && not_assessed(layers[static_cast<std::size_t>(*t.layer)]))
        return string(txt::ch6::V_NOT_ASSESSED);
    return label(ST2800, "NS");
}

void results_table(R& r, const std::vector<SptRecord>& trig, const std::vector<engine::LayerResult>& layers, double M)
{
    // Columns 2 to 12 of an evaluated test; a test that was not evaluated
    // shows a dash in 2 to 10 and its status in both factor-of-safety columns.
    const auto nceer = [M](auto value) {
        // Wraps a formatter of NCEER values with the status test, so the column definitions need
        // not repeat it. The lookup by magnitude happens only in the evaluated branch.
        return [M, value](const SptRecord& t) -> Cell {
            return t.status == engine::TestStatus::Evaluated ? value(at(t, M).nceer) : string(txt::DASH);
        };
    };
    // The pointer to member picks the method, so both factor-of-safety columns share the rule for
    // tests that were not evaluated. The layers are held by reference, which is enough because the
    // table is written before this function returns.
    const auto factor = [M, &layers](engine::MethodResult engine::MethodPair::*method) {
        return [M, method, &layers](const SptRecord& t) -> Cell {
            return t.status == engine::TestStatus::Evaluated ? engine::fs_text((at(t, M).*method).FS) : not_evaluated(t, layers);
        };
    };
    using MR = engine::MethodResult;
    // The factor-of-safety columns sit at 11 and 12, counted from 0, and the flag below refers to
    // them by number. Apart from FC, columns 3 to 10 are the NCEER values; of the I&B method this
    // table shows only its factor of safety.
    const std::vector<Column<SptRecord>> columns{
        {lines(string(txt::COL_DEPTH), string(txt::UNIT_M)), 1, [](const SptRecord& t) { return short_num(t.depth); }},
        {string("N"), 0.8, [](const SptRecord& t) { return n_text(t); }},
        {lines("FC", "%"), 0.9,
         [](const SptRecord& t) { return t.status == engine::TestStatus::Evaluated ? fc_cell(t) : string(txt::DASH); }},
        {lines(math(SVE), "kPa"), 1.1, nceer([](const MR& n) { return fnum(n.se, 0); })},
        {math(N160), 1.1, nceer([](const MR& n) { return fnum(n.N160, 1); })},
        {math(N160CS), 1.2, nceer([](const MR& n) { return fnum(n.Ncs, 1); })},
        {math(S("r", "d")), 1, nceer([](const MR& n) { return fnum(n.rd, 3); })},
        {string("CSR"), 1, nceer([](const MR& n) { return fnum(n.CSR, 3); })},
        {math(S("CRR", "7.5")), 1.1, nceer([](const MR& n) { return fnum(n.CRR, 3, "NL"); })},
        {string("MSF"), 0.9, nceer([](const MR& n) { return fnum(n.MSF, 2); })},
        {math(S("K", "σ")), 0.9, nceer([](const MR& n) { return fnum(n.Ks, 3); })},
        {lines("FS", "NCEER"), 1.2, factor(&engine::MethodPair::nceer)},
        {lines("FS", "I&B"), 1.2, factor(&engine::MethodPair::ib)},
    };
    // The two factor-of-safety columns take the fill of their values; a test
    // that was not evaluated is grey there.
    const Flag flag = [&trig, M](const string&, int ci, int ri) -> std::optional<string> {
        if (ci != 11 && ci != 12)
            return std::nullopt;
        // The table has one row for each test in trig, in the same order, so the row number
        // indexes trig directly. Filtering or sorting the rows would break this link.
        const SptRecord& t = trig.at(static_cast<std::size_t>(ri));
        // This must come before the lookup below, since a test that was not evaluated may have no
        // entry for M.
        if (t.status != engine::TestStatus::Evaluated)
            return string(C_GRY);
        // The fill is chosen from the stored number, not from the printed text, so rounding in the
        // cell does not affect the colour.
        return fs_fill(ci == 11 ? at(t, M).nceer.FS : at(t, M).ib.FS);
    };
    captioned_table(r, fill(txt::ch5::CAP_RESULTS, {{"M", short_fa(M)}}), columns, trig,
                    {.size = 8.5, .flag = flag}, txt::NO_SPT);
}

/// The Idriss and Boulanger method's own values at magnitude M for the
/// evaluated tests, so that its factor of safety can be redone by hand, with
/// the probability of liquefaction of each depth.
void ib_table(R& r, const std::vector<SptRecord>& trig, double M)
{
    // A vector cannot hold plain references, so the wrapper is used to select tests without
    // copying them. The rows point into trig, which must not change while they are in use.
    std::vector<std::reference_wrapper<const SptRecord>> rows;
    for (const SptRecord& t : trig)
        if (evaluated(t))
            rows.push_back(std::cref(t));
    // With nothing evaluated the table is left out altogether, caption included.
    if (rows.empty())
        return;
    using Ref = std::reference_wrapper<const SptRecord>;
    // No status test is needed here, unlike in results_table, because the rows were already
    // limited to evaluated tests.
    const auto ib = [M](auto value) { return [M, value](const Ref& t) -> Cell { return value(at(t.get(), M).ib); }; };
    using MR = engine::MethodResult;
    // For this method the alpha field supplies the ΔN column. The factor of safety must stay at
    // index 10 for the flag below, and PL is read from the consequence results, not from the
    // method's own values.
    const std::vector<Column<Ref>> columns{
        {lines(string(txt::COL_DEPTH), string(txt::UNIT_M)), 1, [](const Ref& t) { return short_num(t.get().depth); }},
        {string("FC"), 0.8, [](const Ref& t) { return fc_cell(t.get()); }},
        {math(N160), 1.1, ib([](const MR& m) { return fnum(m.N160, 1); })},
        {math(mr("ΔN")), 0.9, ib([](const MR& m) { return fnum(m.alpha, 2); })},
        {math(N160CS), 1.2, ib([](const MR& m) { return fnum(m.Ncs, 1); })},
        {math(S("r", "d")), 1, ib([](const MR& m) { return fnum(m.rd, 3); })},
        {string("CSR"), 1, ib([](const MR& m) { return fnum(m.CSR, 3); })},
        {math(S("CRR", "7.5")), 1.1, ib([](const MR& m) { return fnum(m.CRR, 3, "NL"); })},
        {string("MSF"), 0.9, ib([](const MR& m) { return fnum(m.MSF, 2); })},
        {math(S("K", "σ")), 0.9, ib([](const MR& m) { return fnum(m.Ks, 3); })},
        {lines("FS", "I&B"), 1.1, ib([](const MR& m) { return engine::fs_text(m.FS); })},
        {lines(math(S("P", "L")), "%"), 1, [M](const Ref& t) { return pl_text(at(t.get(), M).csq.ib.PL); }},
    };
    const Flag flag = [&rows, M](const string&, int ci, int ri) -> std::optional<string> {
        if (ci != 10)
            return std::nullopt;
        // The row number counts evaluated tests only, so it must index rows and not trig. If the
        // first test is dry, row 0 here is the second test.
        return fs_fill(at(rows.at(static_cast<std::size_t>(ri)).get(), M).ib.FS);
    };
    captioned_table(r, fill(txt::ch5::CAP_IB_RESULTS, {{"M", short_fa(M)}}), columns, rows,
                    {.size = 8.5, .flag = flag}, txt::NO_SPT);
}

void comparison_table(R& r, const engine::AnalysisResult& res)
{
    std::vector<Column<SptRecord>> columns{
        {string(txt::COL_DEPTH_M), 1.4, [](const SptRecord& t) { return short_num(t.depth); }},
    };
    // Adds a pair of columns for each magnitude, so two magnitudes give five columns with the
    // depth. The lambdas copy M because they run after the loop variable is gone.
    for (double M : res.site.mags) {
        const string head = "M = " + short_num(M);
        columns.push_back({lines(head, "NCEER"), 1.2,
                           [M](const SptRecord& t) { return engine::fs_text(at(t, M).nceer.FS); }});
        columns.push_back({lines(head, "I&B"), 1.2,
                           [M](const SptRecord& t) { return engine::fs_text(at(t, M).ib.FS); }});
    }
    // The column accessors above look up results without testing the status, so only evaluated
    // tests may enter this list.
    std::vector<std::reference_wrapper<const SptRecord>> evaluated;
    for (const SptRecord& t : res.trig)
        if (t.status == engine::TestStatus::Evaluated)
            evaluated.push_back(std::cref(t));
    // Columns 1, 2 are NCEER and I&B at the first magnitude, 3, 4 at the
    // second, and so on.
    const Flag flag = [&evaluated, &res](const string&, int ci, int ri) -> std::optional<string> {
        // The depth column takes no fill, and leaving here also keeps ci - 1 from going negative
        // below.
        if (ci < 1)
            return std::nullopt;
        const SptRecord& t = evaluated.at(static_cast<std::size_t>(ri));
        // Integer division maps each pair of columns to one magnitude: columns 3 and 4 give 2 / 2
        // and 3 / 2, both 1, the second magnitude. Column 3 is odd, so it takes the NCEER value,
        // and column 4 the I&B value. The order of the columns and of site.mags must therefore
        // stay in step.
        const engine::MethodPair& p = at(t, res.site.mags.at(static_cast<std::size_t>(ci - 1) / 2));
        return fs_fill(ci % 2 == 1 ? p.nceer.FS : p.ib.FS);
    };
    const auto why = engine::empty_profile(res);
    // The message for an empty table is put together on every call, so the reason falls back to an
    // empty string when empty_profile reports none.
    captioned_table(r, txt::ch5::CAP_COMPARE, columns, evaluated, {.size = 9.5, .flag = flag},
                    fill(txt::ch5::NO_COMPARISON, {{"reason", why ? empty_reason(*why) : string()}}));
}

/// The note on rd below 23 m, with its two relations as inline equations.
void deep_rd_note(R& r)
{
    using namespace txt::ch5;
    const RunOptions note_runs{.size = 9.5, .italic = true, .color = GREY};
    // The node is a light handle to the paragraph already in the document, so what is appended
    // below lands in the note itself. The pieces must be added in reading order: text, equation,
    // text, equation, text.
    pugi::xml_node para = r.note(RD_DEEP);
    // The equation is built in a temporary document that is gone after this statement, so its root
    // must be copied into the paragraph.
    para.append_copy(omath(equations::rd_deep()).document_element());
    r._runs(para, RD_DEEP_AND, note_runs);
    para.append_copy(omath(equations::rd_deepest()).document_element());
    r._runs(para, RD_DEEP_END, note_runs);
}

}  // namespace

// Opens the chapter and explains the method; write_chapter5_results writes no chapter heading, so
// in a full chapter this part has to come first.
void write_chapter5_method(R& r, const engine::Site& site, Heads& heads)
{
    using namespace txt::ch5;
    namespace eq = equations;
    heads.chapter(r, H1, true);
    heads.section(r, H_METHOD);
    r.p(METHOD);
    r.eq(eq::fs());

    heads.section(r, H_CSR);
    r.eq(eq::csr());
    r.p(RD);
    r.eq(eq::rd_shallow());
    r.eq(eq::rd_middle());
    // Placed right after the shallow and middle relations, because it completes them for greater
    // depths.
    deep_rd_note(r);

    heads.section(r, H_N160);
    r.p(STRESSES);
    r.eq(eq::stresses());
    r.p(ROD);
    r.eq(eq::cr());
    r.eq(eq::n60());
    r.eq(eq::n160());
    r.p(FINES);
    r.eq(eq::n160cs());
    r.eq(eq::fines_low());
    r.eq(eq::fines_mid());
    r.eq(eq::fines_high());

    heads.section(r, H_CRR);
    r.p(CRR);
    r.eq(eq::crr());
    r.eq(eq::msf());
    r.eq(eq::ksigma());
    r.p(CRR_M);
    r.eq(eq::crr_m());

    // The I&B relations come after the whole NCEER procedure and give that method's own versions
    // of rd, N160, CRR, MSF and Kσ.
    heads.section(r, H_IB);
    r.p(IB_RD);
    r.eq(eq::rd_ib());
    r.p(IB_N160);
    r.eq(eq::n160_ib());
    r.eq(eq::delta_n());
    r.p(IB_CRR);
    r.eq(eq::crr_ib());
    r.eq(eq::msf_ib());
    r.eq(eq::ksigma_ib());

    heads.section(r, H_PARAMS);
    parameters_table(r, site);
}

// The consequences_section text is inserted into the note on recomputing the values, so the caller
// must pass the reference as it should be printed.
void write_chapter5_results(R& r, const engine::AnalysisResult& res, const Png& fs_png, Heads& heads,
                            std::string_view consequences_section)
{
    using namespace txt::ch5;
    heads.section(r, H_RESULTS);
    // Nothing evaluated: every row would read "above the water table" or
    // "not susceptible" and the profile would be an empty chart.
    if (const auto why = engine::empty_profile(res)) {
        r.p(fill(NO_RESULTS, {{"reason", empty_reason(*why)}}));
        // Leaving here also skips the notes, the figure and the comparison section, so the reason
        // is the only text under the results heading.
        return;
    }
    // The tables are grouped by magnitude, so the I&B values directly follow the results they
    // explain. The notes after the loop are written once for all magnitudes.
    for (double M : res.site.mags) {
        results_table(r, res.trig, res.layers, M);
        ib_table(r, res.trig, M);
    }
    r.note(NOTE_COLOURS);
    r.note(NOTE_PRINTING);
    r.note(fill(NOTE_RECOMPUTE, {{"csq", consequences_section}}));
    r.note(fc_rule_text(res.site));
    for (const string& note : fines_source_notes(res, evaluated))
        r.note(note);
    r.figure(fs_png, figsize::FS_PLACED_CM, FIG_FS);

    heads.section(r, H_COMPARE);
    comparison_table(r, res);
}

}  // namespace report_docx
