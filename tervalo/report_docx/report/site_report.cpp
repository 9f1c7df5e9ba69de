// The report of a site of several boreholes: the shared chapters once, a
// chapter per borehole written by the chapter writers of the one-borehole
// report one level down, and the site's comparison, verdict and section.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input.h"
#include "figsize/figsize.h"
#include "report_docx/report/build_report.h"
#include "report_docx/report/chapters.h"
#include "report_docx/report/columns.h"
#include "report_docx/report/heads.h"
#include "report_docx/report/numfmt.h"
#include "report_docx/report/vocabulary.h"

namespace report_docx {

namespace {

using engine::SiteAtM;
using engine::SiteSummary;
using std::string;


/// A borehole's name inside Persian text, isolated.
string named(std::string_view name) { return fill(txt::site::NAME, {{"name", name}}); }

/// The names of the boreholes \p which, isolated, joined.
string names(const SiteSummary& summary, const std::vector<std::size_t>& which)
{
    // Each index must be valid in summary.boreholes; at() throws std::out_of_range for one that is
    // not.
    std::vector<string> parts;
    for (std::size_t b : which)
        parts.push_back(named(summary.boreholes.at(b).name));
    return join(parts, txt::LIST_SEP);
}

// An absent verdict gives NO_VERDICT, the same constant that verdict_flag() pairs with grey, so a
// change here must be made there too.
string verdict_text(const std::optional<engine::Verdict>& v)
{
    return v ? label(VERD, engine::code(*v)) : string(txt::site::NO_VERDICT);
}

/// The fill of a borehole's verdict in column \p column.
Flag verdict_flag(int column)
{
    // The keys are the printed labels and not the codes. NL has no entry of its own because VERD
    // gives it the same label as OK.
    return flag_texts(in_column(column), {{label(VERD, "LIQ"), C_RED},
                                          {label(VERD, "BORDER"), C_YEL},
                                          {label(VERD, "MARGIN"), C_YEL},
                                          {label(VERD, "OK"), C_GRN},
                                          {string(txt::site::NO_VERDICT), C_GRY}});
}

/// The shared site: the project's own `site`, without any borehole's.
engine::Site shared_site(const engine::ProjectDocument& project)
{
    const engine::ProjectDocument& site = engine::member(project, "site");
    // A project whose site is not an object gets the default parameters instead of a failure.
    if (!site.is_object())
        return engine::Site();
    // The Site is built from a small document of its own with an empty layer list, so nothing but
    // the shared `site` member can reach it.
    return engine::Site(engine::ProjectDocument{{"site", site}, {"layers", engine::ProjectDocument::array()}});
}

/// The parameters in which \p own differs from \p shared, each as a line.
std::vector<string> overrides(const engine::Site& own, const engine::Site& shared)
{
    using namespace txt::ch5;
    // Values are compared as they would be printed, so a difference that the short form drops
    // makes no line: 0.3500001 and 0.35 both read "0.35 g". The result is empty when all
    // parameters print alike, which write_borehole() uses to choose its text.
    std::vector<string> out;
    const auto add = [&out](std::string_view param, const string& value, const string& common) {
        if (value != common)
            out.push_back(fill(txt::site::OVERRIDE, {{"param", param}, {"value", value}, {"shared", common}}));
    };
    // The order of the magnitudes counts: "6, 7.5" against "7.5, 6" is reported as a difference.
    const auto mags = [](const engine::Site& s) {
        std::vector<string> m;
        for (double M : s.mags)
            m.push_back(short_num(M));
        return join(m, ", ");
    };
    add(P_MAGS, mags(own), mags(shared));
    add(P_AMAX, short_num(own.amax) + " g", short_num(shared.amax) + " g");
    add(P_GWT, short_num(own.gwt) + " m", short_num(shared.gwt) + " m");
    add(P_DF, short_num(own.df) + " m", short_num(shared.df) + " m");
    // Inside a Persian line a reader that does not honour the isolates
    // (LibreOffice) keeps a number and its "%" in order only after a Latin
    // symbol and touching it, and swaps two bare numbers: each coefficient
    // is named.
    add(P_ER, "ER = " + short_num(own.er) + "%", "ER = " + short_num(shared.er) + "%");
    // The two coefficients share one line, so a difference in either prints both.
    const auto cb_cs = [](const engine::Site& s) { return "CB = " + short_num(s.cb) + ", CS = " + short_num(s.cs); };
    add(P_CB_CS, cb_cs(own), cb_cs(shared));
    add(txt::site::P_STICKUP, short_num(own.stickup) + " m", short_num(shared.stickup) + " m");
    add(P_F, short_num(own.f), short_num(shared.f));
    add(P_PA, short_num(own.pa) + " kPa", short_num(shared.pa) + " kPa");
    add(txt::site::P_FC_MISSING, string(engine::code(own.fc_missing)), string(engine::code(shared.fc_missing)));
    return out;
}

/// The cover's particulars: the project's, the boreholes' names in place
/// of a borehole.
engine::ProjectDocument site_info(const engine::ProjectDocument& project, const SiteSummary& summary)
{
    // A local copy, so the project itself keeps its own info.
    engine::ProjectDocument info = engine::member(project, "info");
    if (!info.is_object())
        info = engine::ProjectDocument::object();
    // names() takes indices, so the whole site is passed as 0, 1, 2 and so on, in project order.
    std::vector<std::size_t> all(summary.boreholes.size());
    for (std::size_t b = 0; b < all.size(); ++b)
        all[b] = b;
    // Replaces any borehole entry that the project's info already had.
    info["borehole"] = names(summary, all);
    return info;
}

// ---------------------------------------------------------------- summary

/// The summary at the front: each borehole at the design magnitude, then
/// the site's verdict at every magnitude.
void write_site_summary(R& r, const SiteSummary& summary, int site_chapter)
{
    using namespace txt::site;
    r.h1(H_SUMMARY);
    std::vector<double> all;
    for (const SiteAtM& m : summary.mags)
        all.push_back(m.M);
    // Without a design magnitude `at` stays null: the lead then prints a dash and the table is
    // left out, while the verdict list below still runs over summary.mags.
    const auto design = engine::design_magnitude(all);
    const SiteAtM* at = nullptr;
    // The exact comparison of doubles relies on the design magnitude being one of the values
    // copied into `all`. With a repeated magnitude the last entry is taken, since the loop does
    // not stop at the first match.
    for (const SiteAtM& m : summary.mags)
        if (design && m.M == *design)
            at = &m;
    r.p(fill(SUMMARY_LEAD, {{"count", fa(summary.boreholes.size())},
                            {"M", design ? short_fa(*design) : string(txt::DASH)},
                            {"n", fa(site_chapter)}}),
        {.keep_next = true});
    if (at) {
        struct Row {
            std::size_t b;
            // Points into the summary, which must outlive the rows; it is empty inside when the
            // borehole was not analysed at this magnitude.
            const std::optional<engine::BoreholeAtM>* hole;
        };
        std::vector<Row> rows;
        // at->boreholes runs parallel to summary.boreholes, the same index meaning the same
        // borehole; at() throws if it is shorter.
        for (std::size_t b = 0; b < summary.boreholes.size(); ++b)
            rows.push_back({b, &at->boreholes.at(b)});
        // Wraps a getter so that a borehole not analysed at this magnitude prints a dash, and the
        // getter itself can rely on having a result.
        const auto value = [](auto get) {
            return [get](const Row& w) -> Cell {
                return w.hole->has_value() ? get(**w.hole) : string(txt::DASH);
            };
        };
        using BA = engine::BoreholeAtM;
        // Decided by the verdict and not by the minimum itself, so that a borehole without a
        // verdict shows a dash and not whatever text fs_text() has for its fs_min.
        const auto fs = [](const BA& h, const engine::BoreholeMethod& m) {
            return h.verdict ? engine::fs_text(m.fs_min) : string(txt::DASH);
        };
        const std::vector<Column<Row>> columns{
            {string(COL_BOREHOLE), 1.4, [&summary](const Row& w) { return summary.boreholes.at(w.b).name; }},
            {string(COL_VERDICT), 1.6,
             [](const Row& w) {
                 // Three outcomes are kept apart here: not analysed at this magnitude, analysed
                 // without a verdict, and a verdict.
                 return w.hole->has_value() ? verdict_text((*w.hole)->verdict) : string(NOT_AT_M);
             }},
            {lines(string(COL_LPI), "NCEER"), 1, value([](const BA& h) { return lpi_text(h.nceer.lpi); })},
            {lines(string(COL_LPI), "I&B"), 1, value([](const BA& h) { return lpi_text(h.ib.lpi); })},
            {lines(string(COL_SETTLE) + " NCEER", string(UNIT_CM)), 1.2,
             value([](const BA& h) { return settlement_cm_text(h.nceer.settle); })},
            {lines(string(COL_SETTLE) + " I&B", string(UNIT_CM)), 1.2,
             value([](const BA& h) { return settlement_cm_text(h.ib.settle); })},
            {lines(string(COL_FS_MIN), "NCEER"), 1.1, value([fs](const BA& h) { return fs(h, h.nceer); })},
            {lines(string(COL_FS_MIN), "I&B"), 1.1, value([fs](const BA& h) { return fs(h, h.ib); })},
        };
        r.table_caption(fill(CAP_SUMMARY, {{"M", short_fa(at->M)}}));
        // Column 1, counted from zero, is COL_VERDICT; the number must follow if columns are added
        // or moved before it.
        write_table(r, columns, rows, {.size = 9.5, .flag = verdict_flag(1)});
    }
    r.h2(H_SITE_VERDICT);
    // The site chapter prints its list with the same function, so the two places read alike.
    for (const SiteAtM& m : summary.mags)
        r.bullet(site_verdict_sentence(summary, m));
    r.page_break();
}

}  // namespace

// Builds one sentence with the site's verdict and the boreholes that give it, and adds a second
// one only when some borehole was analysed at this magnitude but has no verdict.
string site_verdict_sentence(const SiteSummary& summary, const SiteAtM& m)
{
    using namespace txt::site;
    // This text already says that no borehole was evaluated, so the boreholes without a verdict
    // are not listed after it.
    if (!m.verdict || !m.verdict_from)
        return fill(VERDICT_NONE, {{"M", short_fa(m.M)}});
    // Every borehole with the site's verdict is named, not only the first.
    const std::vector<std::size_t> giving = engine::giving_verdict(m);
    // A borehole with no result at all at this magnitude is passed over. With boreholes
    // liquefiable, without a verdict and not analysed, only the second, index 1, is collected.
    std::vector<std::size_t> without;
    for (std::size_t b = 0; b < m.boreholes.size(); ++b)
        if (m.boreholes[b] && !m.boreholes[b]->verdict)
            without.push_back(b);
    // The wording follows the number of names: one borehole takes the singular text, {0, 2} takes
    // the plural with both names joined.
    string out = fill(giving.size() == 1 ? VERDICT : VERDICT_MANY,
                      {{"M", short_fa(m.M)}, {"verdict", verdict_text(m.verdict)}, {"name", names(summary, giving)}});
    if (!without.empty())
        out += " " + fill(without.size() == 1 ? WITHOUT_VERDICT_ONE : WITHOUT_VERDICT_MANY,
                          {{"names", names(summary, without)}, {"M", short_fa(m.M)}});
    return out;
}

namespace {

// ---------------------------------------------------------------- site chapter

/// One row of the comparison: a borehole at a magnitude by one method.
struct CompareRow {
    // Points into summary.mags, so a row is usable only while the summary lives.
    const SiteAtM* m;
    std::size_t b;
    bool ib;
    // Picks the NCEER or the Idriss and Boulanger half of the borehole's result; null when the
    // borehole was not analysed at this magnitude, which callers must test.
    const engine::BoreholeMethod* method() const
    {
        const auto& hole = m->boreholes.at(b);
        return hole ? (ib ? &hole->ib : &hole->nceer) : nullptr;
    }
};

// Writes one row per magnitude, borehole and method, NCEER before I&B: 3 magnitudes and 4
// boreholes give 3 × 4 × 2 = 24 rows.
void comparison_table(R& r, const SiteSummary& summary)
{
    using namespace txt::site;
    std::vector<CompareRow> rows;
    for (const SiteAtM& m : summary.mags)
        for (std::size_t b = 0; b < summary.boreholes.size(); ++b)
            for (bool ib : {false, true})
                rows.push_back({&m, b, ib});
    // Prints a dash where method() is null. The getter also receives the row, because some columns
    // depend on the method flag or on the borehole's verdict as well as on the method's values.
    const auto of = [](auto get) {
        return [get](const CompareRow& w) -> Cell {
            const engine::BoreholeMethod* c = w.method();
            return c ? get(w, *c) : string(txt::DASH);
        };
    };
    using BM = engine::BoreholeMethod;
    const std::vector<Column<CompareRow>> columns{
        {string(COL_MAG), 1, [](const CompareRow& w) { return "M = " + short_num(w.m->M); }},
        {string(COL_BOREHOLE), 1.1, [&summary](const CompareRow& w) { return summary.boreholes.at(w.b).name; }},
        {string(COL_METHOD), 0.9,
         [](const CompareRow& w) { return string(w.ib ? txt::csq::METHOD_IB : txt::csq::METHOD_NCEER); }},
        {lines(string(COL_ZONES), string(txt::UNIT_M)), 1.8,
         [](const CompareRow& w) -> Cell {
             // This column does not go through of(), since it has to tell a borehole that was not
             // analysed (NOT_AT_M) from one that was analysed and has no liquefiable zone (a
             // dash).
             const BM* c = w.method();
             if (!c)
                 return string(NOT_AT_M);
             if (c->zones.empty())
                 return string(txt::DASH);
             // Each zone takes a line of its own within the cell.
             std::vector<Line> out;
             for (const engine::Interval& z : c->zones)
                 out.emplace_back(zone_text(z));
             return out;
         }},
        {lines(string(COL_THICKNESS), string(txt::UNIT_M)), 1,
         of([](const CompareRow&, const BM& c) { return depth_text(c.thickness); })},
        {string(COL_LPI), 0.9, of([](const CompareRow&, const BM& c) { return lpi_text(c.lpi); })},
        {string(COL_CLASS), 1, of([](const CompareRow&, const BM& c) { return label(LPI_CLASS, engine::code(c.lpi_class)); })},
        {lines(string(COL_SETTLE), string(UNIT_CM)), 1.25,
         of([](const CompareRow&, const BM& c) { return settlement_cm_text(c.settle); })},
        {string(COL_FS_MIN), 1,
         of([](const CompareRow& w, const BM& c) {
             // The optional holds a value here, because of() calls this getter only when method()
             // is not null.
             return w.m->boreholes.at(w.b)->verdict ? engine::fs_text(c.fs_min) : string(txt::DASH);
         })},
        {lines(string(COL_PL_MAX), "%"), 1,
         of([](const CompareRow& w, const BM& c) { return w.ib ? pl_text(c.PL_max) : string(txt::DASH); })},
        {string(COL_VERDICT), 1.5,
         [](const CompareRow& w) {
             // The verdict belongs to the borehole and not to one method, so its NCEER and I&B
             // rows show the same text.
             const auto& hole = w.m->boreholes.at(w.b);
             return hole ? verdict_text(hole->verdict) : string(txt::DASH);
         }},
    };
    r.table_caption(CAP_COMPARISON);
    // Column 10, counted from zero, is the verdict, the last column; keep the number in step with
    // the list above.
    write_table(r, columns, rows, {.size = 8.5, .flag = verdict_flag(10)});
    r.note(NOTE_COMPARISON);
}

// Names the borehole that governs by one method, with its index. \p ib must match the method for
// which \p b was chosen: false with governing_nceer, true with governing_ib. Otherwise the printed
// index would belong to the other method.
string governing_item(const SiteSummary& summary, const SiteAtM& m, const std::optional<std::size_t>& b, bool ib)
{
    if (!b)
        return string(txt::DASH);
    const auto& hole = m.boreholes.at(*b);
    const double lpi = hole ? (ib ? hole->ib.lpi : hole->nceer.lpi) : 0.0;
    return fill(txt::site::GOVERNING_ITEM, {{"name", named(summary.boreholes.at(*b).name)}, {"lpi", lpi_text(lpi)}});
}

// Writes chapter \p n in four sections: the comparison table, the governing boreholes, the site's
// verdict and the drawn section. The number goes into the heading templates, so the chapter
// follows the count of boreholes.
void write_site_chapter(R& r, const SiteSummary& summary, int n, const Png& section)
{
    using namespace txt::site;
    const string num = fa(n);
    r.h1(fill(H_SITE, {{"n", num}}), true);
    r.h2(fill(H_COMPARISON, {{"n", num}}));
    r.p(COMPARISON_LEAD, {.keep_next = true});
    comparison_table(r, summary);

    r.h2(fill(H_GOVERNING, {{"n", num}}));
    r.p(GOVERNING_RULE);
    for (const SiteAtM& m : summary.mags)
        r.bullet(fill(GOVERNING, {{"M", short_fa(m.M)},
                                  {"nceer", governing_item(summary, m, m.governing_nceer, false)},
                                  {"ib", governing_item(summary, m, m.governing_ib, true)}}));

    r.h2(fill(H_VERDICT, {{"n", num}}));
    r.p(VERDICT_RULE);
    for (const SiteAtM& m : summary.mags)
        r.bullet(site_verdict_sentence(summary, m));

    r.h2(fill(H_SECTION, {{"n", num}}));
    // The lead goes with the figure to its page.
    r.p(SECTION_LEAD, {.keep_next = true});
    // The design magnitude is needed only for the caption. The figure arrives as a finished image,
    // so the caller must have drawn it for this same magnitude.
    std::vector<double> all;
    for (const SiteAtM& m : summary.mags)
        all.push_back(m.M);
    const auto design = engine::design_magnitude(all);
    r.figure(section, figsize::SECTION_PLACED_CM,
             fill(FIG_SECTION, {{"M", design ? short_fa(*design) : string(txt::DASH)}}));
}

// ---------------------------------------------------------------- boreholes

void write_borehole(R& r, const engine::AnalysisResult& res, const engine::BoreholeLabel& hole, const Figures& figures,
                    const engine::Site& shared, int n)
{
    using namespace txt::site;
    // The chapter has five parts: data, the two susceptibility checks, triggering and summary.
    // Each gets a Heads made from the chapter number and the part number, which is how writers of
    // whole chapters serve here one level down.
    r.h1(fill(H_BOREHOLE, {{"n", fa(n)}, {"name", named(hole.name)}}), true);
    // Tests for presence and not for the value, so a chainage of 0 is printed too.
    if (hole.chainage)
        r.p(fill(CHAINAGE, {{"chainage", short_num(*hole.chainage)}}), {.after = 2});
    if (hole.elevation)
        r.p(fill(ELEVATION, {{"elevation", short_num(*hole.elevation)}}));
    // The part of the borehole's summary (chapter 6 of its own report),
    // whose table and consequences the earlier parts name.
    constexpr int summary_part = 5;
    // Parts 1 to 5 must stay consecutive. The data and triggering parts refer forward to the
    // summary before it is written, so summary_part has to equal the number its own Heads gets
    // below; in chapter 4 that reference is to part 5 of chapter 4.
    Heads data(n, 1);
    write_chapter2(r, res, data, fill(PART, {{"n", heading_number({n, summary_part})}}));
    Heads st2800(n, 2);
    write_chapter3(r, res, figures.gradation, st2800);
    Heads m7(n, 3);
    write_chapter4(r, res, m7);
    Heads triggering(n, 4);
    triggering.chapter(r, txt::ch5::H1);
    // Only the departures from the shared parameters are listed, as the methods chapter has
    // already printed the shared ones in full.
    const std::vector<string> own = overrides(res.site, shared);
    if (own.empty()) {
        r.p(NO_OVERRIDES);
    } else {
        r.p(OVERRIDES, {.keep_next = true});
        for (const string& line : own)
            r.bullet(line);
    }
    // The reference {n, 5, 1} is the first section of the summary part, where the consequences
    // stand, as section 1 of chapter 6 does in a one-borehole report.
    write_chapter5_results(r, res, figures.fs, triggering, heading_number({n, summary_part, 1}));
    Heads summary(n, summary_part);
    write_chapter6(r, res, figures.settlement, summary);
}

void write_site_recommendations(R& r, const std::vector<engine::AnalysisResult>& results, const SiteSummary& summary,
                                int n)
{
    // Each recommendation once, in the order first met; one that only some
    // boreholes call for names them.
    std::vector<string> texts;
    // Runs parallel to `texts`: holes[i] lists the boreholes that call for texts[i], in rising
    // order.
    std::vector<std::vector<std::size_t>> holes;
    for (std::size_t b = 0; b < results.size(); ++b)
        for (const string& item : recommendations(results[b])) {
            // Recommendations are merged only when their texts are identical; the same advice
            // naming other layers stays a separate item.
            const auto it = std::find(texts.begin(), texts.end(), item);
            if (it == texts.end()) {
                texts.push_back(item);
                holes.push_back({b});
            } else {
                holes[static_cast<std::size_t>(it - texts.begin())].push_back(b);
            }
        }
    Heads heads(n);
    heads.chapter(r, txt::ch7::H1);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Equal counts mean that all boreholes call for it, provided recommendations() does not
        // repeat an item for one borehole. With 3 boreholes, {0, 1, 2} prints the bare text and
        // {0, 2} puts the two names before it.
        const bool all = holes[i].size() == results.size();
        r.numbered(static_cast<int>(i) + 1,
                   all ? texts[i]
                       : fill(holes[i].size() == 1 ? txt::site::FOR_BOREHOLE : txt::site::FOR_BOREHOLES,
                              {{"name", names(summary, holes[i])}, {"text", texts[i]}}));
    }
}

}  // namespace

// Writes the document strictly from front to back. The chapter numbers are worked out first,
// because the summary and the outline name chapters that are written much later.
void build_site_report(const engine::ProjectDocument& project, const std::vector<engine::AnalysisResult>& results,
                       const SiteSummary& summary, const std::vector<Figures>& figures, const Png& section,
                       const std::filesystem::path& out_docx, const Progress& progress,
                       const Provenance& provenance)
{
    // One index stands for the same borehole in all three lists throughout, so their sizes must
    // agree and there must be at least one borehole.
    if (results.empty() || results.size() != figures.size() || results.size() != summary.boreholes.size())
        throw std::invalid_argument("build_site_report: one result, one set of figures and one label per borehole");
    // All results are checked before the writer is created, so a result that fails the check stops
    // the report before any chapter is begun.
    for (const engine::AnalysisResult& res : results)
        require_reportable(res);
    const int count = static_cast<int>(results.size());
    // The boreholes follow the methods chapter, 3. With 4 boreholes they take chapters 4 to 7, the
    // site comparison 8 and the recommendations 9.
    const int first_borehole = txt::site::METHODS_CHAPTER + 1;
    const int site_chapter = first_borehole + count;
    const engine::ProjectDocument info = site_info(project, summary);
    const engine::Site shared = shared_site(project);

    report_step(progress, 30, txt::PROG_WRITING);
    R r;
    r.header_footer(header_text(info));
    write_properties(r, info);
    write_cover(r, info);
    r.contents(txt::contents::TITLE, txt::contents::TABLES, txt::contents::FIGURES);
    r.page_break();
    write_site_summary(r, summary, site_chapter);

    std::vector<double> mags;
    for (const SiteAtM& m : summary.mags)
        mags.push_back(m.M);
    // The OUTLINE text itself names chapters 2 and 3 and starts the boreholes at 4, so
    // METHODS_CHAPTER cannot change without it.
    write_chapter1(r, mags,
                   fill(txt::site::OUTLINE, {{"count", fa(count)},
                                             {"last", fa(site_chapter - 1)},
                                             {"site", fa(site_chapter)},
                                             {"recs", fa(site_chapter + 1)}}));
    // The number of this chapter is part of its heading text and is not computed.
    r.h1(txt::site::H_CRITERIA, true);
    r.h2(txt::site::H_CRITERIA_2800);
    write_criteria_2800(r);
    r.h2(txt::site::H_CRITERIA_M7);
    write_criteria_m7(r);

    report_step(progress, 40, txt::PROG_TRIGGERING);
    Heads methods(txt::site::METHODS_CHAPTER);
    // Written once with the shared parameters; the borehole chapters then print only what differs
    // from them.
    write_chapter5_method(r, shared, methods);
    r.note(txt::site::PARAMS_SHARED);
    methods.section(r, txt::csq::H2);
    write_consequence_definitions(r);

    for (int b = 0; b < count; ++b) {
        const auto i = static_cast<std::size_t>(b);
        // The boreholes share the steps from 45 to 85 in whole numbers: 4 boreholes report 45, 55,
        // 65 and 75, and 3 report 45, 58 and 71.
        report_step(progress, 45 + 40 * b / count,
             fill(txt::site::PROG_BOREHOLE, {{"name", named(summary.boreholes[i].name)}}));
        write_borehole(r, results[i], summary.boreholes[i], figures[i], shared, first_borehole + b);
        // A site's document is long: each finished borehole is kept as text.
        r.spool_finished();
    }

    report_step(progress, 85, txt::site::PROG_SITE);
    write_site_chapter(r, summary, site_chapter, section);
    write_site_recommendations(r, results, summary, site_chapter + 1);
    r.h1(txt::appendix::H1, true);
    // A second pass over the boreholes, since the appendix comes after the site chapter and the
    // recommendations.
    for (int b = 0; b < count; ++b) {
        const auto i = static_cast<std::size_t>(b);
        r.h2(fill(txt::site::BOREHOLE, {{"name", named(summary.boreholes[i].name)}}));
        // The equations stand in the shared methods chapter, so its number is passed for the
        // appendix to refer to.
        write_appendix_body(r, results[i], heading_number({txt::site::METHODS_CHAPTER}));
        r.spool_finished();
    }
    // Must come last: it is the only step that receives the output path, and it completes what was
    // written above.
    finish_report(r, info, provenance, progress, out_docx);
}

}  // namespace report_docx
