// Chapter 6, the consequences of liquefaction: definitions, one table per
// magnitude and method, the settlement figure and a sentence per magnitude.

#include <algorithm>
#include <string>
#include <vector>

#include "figsize/figsize.h"
#include "report_docx/report/chapters.h"
#include "report_docx/report/columns.h"
#include "report_docx/report/equations.h"
#include "report_docx/report/findings.h"
#include "report_docx/report/numfmt.h"
#include "report_docx/report/vocabulary.h"

namespace report_docx {

namespace {

using engine::ProfileConsequences;
using std::string;

/// One row of the table: a magnitude and a method.
struct Row {
    double M;
    std::string_view method;
    // Held by value, because the pair it is taken from lives only for one pass of the loop in
    // rows_of.
    ProfileConsequences c;
};

// Gives two rows per magnitude, NCEER first, so two magnitudes make four rows. A magnitude without
// consequences still gets its two rows, filled from the empty pair.
std::vector<Row> rows_of(const engine::AnalysisResult& res)
{
    std::vector<Row> rows;
    for (double M : res.site.mags) {
        const engine::ProfilePair p = profile_pair(res, M);
        rows.push_back({M, txt::csq::METHOD_NCEER, p.nceer});
        rows.push_back({M, txt::csq::METHOD_IB, p.ib});
    }
    return rows;
}

}  // namespace

// The eight equations are written in the order of the range (15) to (22) that chapters.h states;
// adding or moving one calls for a check of that range.
void write_consequence_definitions(R& r)
{
    using namespace txt::csq;
    namespace eq = equations;
    r.p(INTRO);
    r.p(LPI);
    r.eq(eq::lpi());
    r.eq(eq::severity());
    r.p(LPI_CLASSES);
    r.p(SETTLEMENT);
    r.eq(eq::dr_gamma_lim());
    r.eq(eq::f_alpha());
    r.eq(eq::gamma_max());
    r.eq(eq::ev());
    r.p(SETTLEMENT_SUM);
    r.eq(eq::settlement());
    r.p(PROBABILITY);
    r.eq(eq::probability());
}

namespace {

void table(R& r, const engine::AnalysisResult& res)
{
    using namespace txt::csq;
    // Must outlive the call to write_table, since the flag rule below refers to these rows instead
    // of copying them.
    const std::vector<Row> rows = rows_of(res);
    const std::vector<Column<Row>> columns{
        {string(COL_MAG), 0.9, [](const Row& w) { return "M = " + short_num(w.M); }},
        {string(COL_METHOD), 1, [](const Row& w) { return string(w.method); }},
        {lines(string(COL_ZONES), string(txt::UNIT_M)), 2.4,
         [](const Row& w) -> Cell {
             if (w.c.zones.empty())
                 return string(txt::DASH);
             // Each zone becomes a line of its own within the one cell.
             std::vector<Line> out;
             for (const engine::Interval& z : w.c.zones)
                 out.emplace_back(zone_text(z));
             return out;
         }},
        {lines(string(COL_THICKNESS), string(txt::UNIT_M)), 1.1,
         [](const Row& w) { return depth_text(w.c.thickness); }},
        {lines(string(COL_CRUST), string(txt::UNIT_M)), 1.1,
         [](const Row& w) { return w.c.crust ? depth_text(*w.c.crust) : string(txt::DASH); }},
        {string(COL_LPI), 1, [](const Row& w) { return lpi_text(w.c.lpi); }},
        {string(COL_CLASS), 1.1,
         [](const Row& w) { return label(LPI_CLASS, engine::code(w.c.lpi_class)); }},
        {lines(string(COL_SETTLE), string(UNIT_CM)), 1.1,
         [](const Row& w) { return settlement_cm_text(w.c.settle); }},
        // Only the Idriss and Boulanger method gives a probability.
        {lines(string(COL_PL_MAX), "%"), 1.1, [](const Row& w) { return pl_text(w.c.PL_max); }},
    };
    // The class takes its colour, the index beside it too.
    const Flag flag = [&rows](const string&, int ci, int ri) -> std::optional<string> {
        // Counted from zero, 5 is the index and 6 its class. These numbers follow the column list
        // above and must change when a column is put in before them.
        if (ci != 5 && ci != 6)
            return std::nullopt;
        // The colour comes from the row's class and not from the cell text, so the index and its
        // class always match. This needs the table rows to stand in the order of the rows vector.
        return string(engine::lpi_class_hex(rows.at(static_cast<std::size_t>(ri)).c.lpi_class));
    };
    r.table_caption(CAP_TABLE);
    write_table(r, columns, rows, {.size = 9, .flag = flag});
    // The table is written even when nothing was evaluated; the note then gives the reason for its
    // dashes and zeros.
    if (const auto why = engine::empty_profile(res))
        r.note(fill(EMPTY, {{"reason", empty_reason(*why)}}));
    else
        r.note(NOTE_TABLE);
}

}  // namespace

engine::ProfilePair profile_pair(const engine::AnalysisResult& res, double M)
{
    // The key is compared as a double without tolerance, so M should be taken from the analysis's
    // own list of magnitudes. An unknown one gives an empty pair and no error.
    const auto it = res.consequences.find(M);
    return it == res.consequences.end() ? engine::ProfilePair{} : it->second;
}

// The clamp also keeps a tiny negative value from being printed as "-0.00".
string depth_text(double z) { return fnum(std::max(0.0, z), 2); }

string zone_text(const engine::Interval& z) { return depth_text(z.top) + "–" + depth_text(z.bot); }

string lpi_text(double lpi) { return fnum(std::max(0.0, lpi), 2); }

// The clamp comes first, then the change from metres to centimetres: 0.018 gives "1.8", and a
// negative settlement gives "0.0".
string settlement_cm_text(double settle_m) { return fnum(std::max(0.0, settle_m) * 100.0, 1); }

string pl_text(std::optional<double> PL)
{
    // A missing probability stays a dash, distinct from a computed zero; values outside 0 to 1 are
    // limited before the change to percent.
    return PL ? fnum(std::clamp(*PL, 0.0, 1.0) * 100.0, 1) : string(txt::DASH);
}

string consequence_sentence(const engine::AnalysisResult& res, double M)
{
    using namespace txt::csq;
    const engine::ProfilePair p = profile_pair(res, M);
    // Stricter than the test in chapter 6, which looks at zones alone: here a positive index by
    // either method is enough to have the values printed.
    if (p.nceer.zones.empty() && p.ib.zones.empty() && p.nceer.lpi <= 0 && p.ib.lpi <= 0)
        return fill(VERDICT_NONE, {{"M", short_fa(M)}});
    return fill(VERDICT, {{"M", short_fa(M)},
                          {"lpiN", fa(lpi_text(p.nceer.lpi))},
                          {"classN", label(LPI_CLASS, engine::code(p.nceer.lpi_class))},
                          {"lpiI", fa(lpi_text(p.ib.lpi))},
                          {"classI", label(LPI_CLASS, engine::code(p.ib.lpi_class))},
                          {"sN", fa(settlement_cm_text(p.nceer.settle))},
                          {"sI", fa(settlement_cm_text(p.ib.settle))}});
}

void write_consequences(R& r, const engine::AnalysisResult& res, const Png& settlement_png, Heads& heads)
{
    using namespace txt::csq;
    heads.section(r, H2);
    // In a site report the definitions stand once, with the methods.
    if (heads.nested())
        r.p(DEFINED_WITH_METHODS);
    else
        write_consequence_definitions(r);
    table(r, res);
    // The same check as in table(), so the sentence in place of the figure goes with the note
    // under the table.
    if (engine::empty_profile(res))
        r.p(NO_FIGURE);
    else
        r.figure(settlement_png, figsize::SETTLEMENT_PLACED_CM, FIG_SETTLEMENT);
    // Keeps the lead-in on the same page as the first bullet after it.
    r.p(VERDICT_LEAD, {.keep_next = true});
    for (double M : res.site.mags)
        r.bullet(consequence_sentence(res, M));
}

}  // namespace report_docx
