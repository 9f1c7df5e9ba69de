// Appendix A: every intermediate quantity of the triggering evaluation, per
// evaluated SPT depth and method, so that a checker can redo each step by
// hand.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/triggering.h"
#include "engine/verdict.h"
#include "report_docx/omml.h"
#include "report_docx/report/chapters.h"
#include "report_docx/report/columns.h"
#include "report_docx/report/numfmt.h"
#include "report_docx/report/vocabulary.h"

namespace report_docx {

namespace {

using engine::MethodResult;
using engine::SptRecord;
using std::string;

/// An evaluated test with the method's result at the first magnitude.
struct Row {
    // Points into res.trig without owning it, so a Row must not outlive the analysis result.
    const SptRecord* test;
    const MethodResult* at_first;
};

/// Which of the two methods a table shows.
struct Method {
    // A pointer to member, applied with .* to a MethodPair, so the same code reads either method's
    // result.
    engine::MethodResult engine::MethodPair::*member;
    std::string_view caption;
    bool nceer;
};

/// A factor of safety with three decimals, never printed at or above a
/// threshold it is below; "NL" when absent.
string fs3(std::optional<double> fs)
{
    // Plain rounding to three decimals would turn 0.9996 into 1.000, and a value below the
    // threshold would look as if it reached it.
    return fs ? numtext::fixed_below(*fs, 3, {1.0, engine::MARGIN}) : string("NL");
}

/// CRR for the magnitude and overburden: CRR7.5 · MSF · Kσ.
std::optional<double> crr_m(const MethodResult& m)
{
    // A missing CRR stays missing instead of becoming 0, and the table prints it as NL.
    if (!m.CRR)
        return std::nullopt;
    // With CRR 0.20, MSF 1.10 and Ks 0.95 this gives 0.209.
    return *m.CRR * m.MSF * m.Ks;
}

// Lists the columns as header, relative width and cell function, then has write_table fill them
// from rows. The cell functions and the flag hold references to site, mags and rows, so they must
// not outlive this call. The site needs at least one magnitude, because front() is undefined on an
// empty vector.
void method_table(R& r, const engine::AnalysisResult& res, const std::vector<Row>& rows, const Method& method)
{
    using namespace txt::appendix;
    const std::vector<double>& mags = res.site.mags;
    const double first = mags.front();
    const engine::Site& site = res.site;
    // Turns a getter on MethodResult into a cell function on Row, so that such columns read
    // at_first and share the sig format.
    const auto value = [](std::function<double(const MethodResult&)> get) {
        return [get = std::move(get)](const Row& row) -> Cell { return sig(get(*row.at_first)); };
    };
    // C_R is worked out here instead of being read from the method's result: a test at 6 m with a
    // stickup of 1.5 m asks cr_rod for 7.5 m.
    std::vector<Column<Row>> columns{
        {lines(string(txt::COL_DEPTH), string(txt::UNIT_M)), 0.95,
         [](const Row& row) -> Cell { return short_num(row.test->depth); }},
        {lines(math(SV), "kPa"), 1.0, value([](const MethodResult& m) { return m.sv; })},
        {lines(math(SVE), "kPa"), 1.0, value([](const MethodResult& m) { return m.se; })},
        {math(S("r", "d")), 0.9, value([](const MethodResult& m) { return m.rd; })},
        {string("CSR"), 0.95, value([](const MethodResult& m) { return m.CSR; })},
        {math(S("C", "R")), 0.9,
         [&site](const Row& row) -> Cell { return sig(engine::cr_rod(row.test->depth + site.stickup)); }},
        {math(S("N", "60")), 0.9, value([](const MethodResult& m) { return m.N60; })},
        {math(S("C", "N")), 0.85, value([](const MethodResult& m) { return m.CN; })},
        {math(N160), 0.95, value([](const MethodResult& m) { return m.N160; })},
    };
    if (method.nceer) {
        columns.push_back({math(mr("α")), 0.85, value([](const MethodResult& m) { return m.alpha; })});
        columns.push_back({math(mr("β")), 0.85, value([](const MethodResult& m) { return m.beta; })});
    } else {
        // For this method the alpha field carries ΔN, and beta is not shown.
        columns.push_back({math(mr("ΔN")), 0.9, value([](const MethodResult& m) { return m.alpha; })});
    }
    columns.push_back({math(N160CS), 1.0, value([](const MethodResult& m) { return m.Ncs; })});
    columns.push_back({math(S("CRR", "7.5")), 1.0,
                       [](const Row& row) -> Cell { return row.at_first->CRR ? sig(*row.at_first->CRR) : string("NL"); }});
    columns.push_back({string("MSF"), 0.9, value([](const MethodResult& m) { return m.MSF; })});
    columns.push_back({math(S("K", "σ")), 0.9, value([](const MethodResult& m) { return m.Ks; })});
    columns.push_back({string("CRR"), 0.95, [](const Row& row) -> Cell {
                           const auto c = crr_m(*row.at_first);
                           return c ? sig(*c) : string("NL");
                       }});
    columns.push_back({lines(string("FS"), "M = " + short_num(first)), 1.0,
                       [](const Row& row) -> Cell { return fs3(row.at_first->FS); }});
    // Taken right after the FS column is added and before the optional column below, so it stays
    // right when columns are added above: index 16 with α and β, 15 with ΔN.
    const int fs_column = static_cast<int>(columns.size()) - 1;
    // The other magnitudes, one line each in the order of the site's list.
    if (mags.size() > 1) {
        // Starts at index 1, as the first magnitude has its own column: magnitudes 7.5, 6.5 and 7
        // give the lines M6.5 and M7.
        columns.push_back({lines(string("FS"), string(OTHER_MAGS)), 1.6, [&mags, method](const Row& row) -> Cell {
                               std::vector<Line> out;
                               for (std::size_t k = 1; k < mags.size(); ++k)
                                   out.emplace_back("M" + short_num(mags[k]) + ": " +
                                                    fs3((row.test->by_M.at(mags[k]).*method.member).FS));
                               return out;
                           }});
    }
    const Flag flag = [&rows, fs_column](const string&, int ci, int ri) -> std::optional<string> {
        if (ci != fs_column)
            return std::nullopt;
        return fs_fill(rows.at(static_cast<std::size_t>(ri)).at_first->FS);
    };
    r.appendix_table_caption(fill(method.caption, {{"M", short_fa(first)}}));
    // Up to 18 columns share the text width, which is why the type and the margins are so small.
    write_table(r, columns, rows, {.size = 7, .flag = flag, .cell_margin_pt = 1});
}

}  // namespace

void write_appendix(R& r, const engine::AnalysisResult& res)
{
    r.h1(txt::appendix::H1, true);
    write_appendix_body(r, res, txt::appendix::METHODS_CHAPTER);
}

// Writes no chapter heading, so a caller can place the tables under a heading of its own and name
// the chapter that explains the methods.
void write_appendix_body(R& r, const engine::AnalysisResult& res, std::string_view methods_chapter)
{
    using namespace txt::appendix;
    const engine::Site& site = res.site;
    const bool any = std::any_of(res.trig.begin(), res.trig.end(),
                                 [](const SptRecord& t) { return t.status == engine::TestStatus::Evaluated; });
    if (!any) {
        // Returns before the magnitudes are read and before a caption uses up an appendix table
        // number.
        r.p(NONE_EVALUATED);
        return;
    }
    r.p(fill(INTRO, {{"M", short_fa(site.mags.front())}, {"methods", methods_chapter}}));
    // ce is er divided by 60, so an er of 72 gives 1.2.
    r.p(fill(CONSTANTS, {{"ce", sig(site.er / 60.0)},
                         {"cb", sig(site.cb)},
                         {"cs", sig(site.cs)},
                         {"pa", short_num(site.pa)},
                         {"amax", short_num(site.amax)},
                         {"gwt", short_fa(site.gwt)},
                         {"stickup", short_fa(site.stickup)},
                         {"f", short_num(site.f)}}));
    for (const Method& method : {Method{&engine::MethodPair::nceer, CAP_NCEER, true},
                                 Method{&engine::MethodPair::ib, CAP_IB, false}}) {
        std::vector<Row> rows;
        // Both tables take the same tests in the order of res.trig; only the method's result
        // differs.
        for (const SptRecord& t : res.trig)
            if (t.status == engine::TestStatus::Evaluated)
                rows.push_back({&t, &(t.by_M.at(site.mags.front()).*method.member)});
        method_table(r, res, rows, method);
    }
    r.note(NOTE);
}

}  // namespace report_docx
