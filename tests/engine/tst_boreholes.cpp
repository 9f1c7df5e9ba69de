/**
 * \file tst_boreholes.cpp
 * \brief Tests of a site of several boreholes: the borehole views, the
 *   form a project is written in, the analysis of each borehole against the
 *   same borehole as a project of its own, and the site summary.
 */
#include "engine/boreholes.h"
#include "engine/error.h"
#include "engine/result_json.h"
#include "engine/site_summary.h"
#include "testutil.h"

#include <fstream>
#include <iterator>

using engine::AnalysisResult;
using engine::ProjectDocument;

namespace {

ProjectDocument sample_project()
{
    // The macro must expand to a string literal, since it is joined to the path at compile time.
    // The whole file is read as raw bytes and parsed afresh on each call, so a test may change its
    // copy freely.
    std::ifstream in(TERVALO_SOURCE_DIR "/tervalo/sample_project.json", std::ios::binary);
    return ProjectDocument::parse(std::string(std::istreambuf_iterator<char>(in), {}));
}

/// A site made of separate projects, as an engineer would merge them: the
/// first project's particulars and site values shared, every site value in
/// which another project differs kept as that borehole's own.
ProjectDocument site_of(const std::vector<ProjectDocument>& projects, const std::vector<std::string>& names)
{
    ProjectDocument site = ProjectDocument::object();
    site["info"] = projects[0]["info"];
    site["site"] = projects[0]["site"];
    site["boreholes"] = ProjectDocument::array();
    // The first project is compared with its own site values, finds no difference and so gets no
    // overrides. names must be at least as long as projects.
    for (std::size_t i = 0; i < projects.size(); ++i) {
        ProjectDocument hole = {{"name", names[i]}};
        ProjectDocument own = ProjectDocument::object();
        // The contains test has to come first: indexing this non-const document by a missing key
        // would insert a null into the shared values. The loop goes over the project's own keys,
        // so a shared value that a later project lacks leaves no override, and that borehole
        // inherits it.
        for (const auto& [key, value] : projects[i]["site"].items())
            if (!site["site"].contains(key) || site["site"][key] != value)
                own[key] = value;
        if (!own.empty())
            hole["site"] = own;
        // The projects are const here, so indexing cannot create a missing table: each project
        // must bring all three.
        for (const char* table : {"layers", "samples", "spt"})
            hole[table] = projects[i][table];
        site["boreholes"].push_back(hole);
    }
    return site;
}

/// A result with the given consequences and smallest factors of safety at
/// one magnitude, for the summary: one evaluated test carries the factors.
AnalysisResult result_at(double M, double lpi, double settle, std::optional<double> fs_n,
                         std::optional<double> fs_i, bool evaluated = true)
{
    AnalysisResult r;
    // The magnitude is the key of both maps filled below. The same double is used throughout, so
    // the exact lookup by key holds.
    r.site.mags = {M};
    engine::ProfilePair p;
    p.nceer.lpi = lpi;
    p.nceer.lpi_class = engine::lpi_class(lpi);
    p.nceer.settle = settle;
    // The I&B index is half the NCEER one, so a test can tell which of the two a summary took: an
    // lpi of 12 gives 12 and 6.
    p.ib.lpi = lpi / 2;
    p.ib.settle = settle;
    // Set even when no test is evaluated, which lets summary() check that such a borehole still
    // reports no PL_max.
    p.ib.PL_max = 0.5;
    r.consequences[M] = p;
    engine::SptRecord t;
    t.depth = 5.0;
    t.status = evaluated ? engine::TestStatus::Evaluated : engine::TestStatus::AboveWater;
    // A test that was not evaluated gets no by_M entry at all, unlike an evaluated one whose
    // factor is nullopt.
    if (evaluated) {
        t.by_M[M].nceer.FS = fs_n;
        t.by_M[M].ib.FS = fs_i;
    }
    r.trig.push_back(t);
    return r;
}

} // namespace

// Qt Test runs each private slot as a test of its own, except those ending in _data, which fill
// the table of rows for the slot of the same name. The tests share no state: each builds its
// documents anew.
class TestBoreholes : public QObject {
    Q_OBJECT

private slots:
    void view_data();
    void view();
    void viewOfAProjectWithoutBoreholes();
    void names();
    void viewPutBack();
    void editedViewReachesItsBoreholeOnly();
    void fileForm_data();
    void fileForm();
    void boreholeAnalysedAsItsOwnProject();
    void failureNamesTheBorehole();
    void summary();
    void summaryOfDifferentMagnitudes();
    void summaryJson();
};

void TestBoreholes::view_data()
{
    // Column names and types must match the QFETCH lines in view(), which look them up by name at
    // run time.
    QTest::addColumn<ProjectDocument>("site");
    QTest::addColumn<int>("index");
    QTest::addColumn<ProjectDocument>("expected");

    // The second borehole has one override of each sort: er replaces a number, gwt is null, cs is
    // unknown to the shared values and mags is a list. It also has no samples table.
    const ProjectDocument two = J(R"({
      "info": {"title": "t", "borehole": ""},
      "site": {"gwt": 2.0, "amax": 0.35, "mags": [7.0], "er": 60.0},
      "extra": 1,
      "boreholes": [
        {"name": " BH-01 ", "chainage": 0, "layers": [{"top": 0, "bot": 5}], "samples": [], "spt": [], "x": 1},
        {"name": "BH-02", "site": {"er": 72.5, "gwt": null, "cs": 1.1, "mags": [6.5, 7.5]},
         "layers": [], "spt": [{"depth": 3, "n": 9}]}]})");
    QTest::newRow("shared values, trimmed name into the particulars, borehole's own members left out")
        << two << 0 << J(R"({
          "info": {"title": "t", "borehole": "BH-01"},
          "site": {"gwt": 2.0, "amax": 0.35, "mags": [7.0], "er": 60.0},
          "layers": [{"top": 0, "bot": 5}], "samples": [], "spt": []})");
    // Lists are replaced whole, not joined: the shared [7.0] becomes [6.5, 7.5]. The null gwt
    // leaves 2.0 standing, er goes from 60 to 72.5 in its old place, and cs comes last.
    QTest::newRow("overrides in place, a null one inherits, a new one appended, a missing table stays missing")
        << two << 1 << J(R"({
          "info": {"title": "t", "borehole": "BH-02"},
          "site": {"gwt": 2.0, "amax": 0.35, "mags": [6.5, 7.5], "er": 72.5, "cs": 1.1},
          "layers": [], "spt": [{"depth": 3, "n": 9}]})");
    // Both objects are made when the file lacks them: info to carry the name, site to carry the
    // overrides.
    QTest::newRow("no info, no site")
        << J(R"({"boreholes": [{"name": "A", "site": {"gwt": 3}}]})") << 0
        << J(R"({"info": {"borehole": "A"}, "site": {"gwt": 3}})");
}

void TestBoreholes::view()
{
    QFETCH(ProjectDocument, site);
    QFETCH(int, index);
    QFETCH(ProjectDocument, expected);
    const ProjectDocument v = engine::borehole_view(site, std::size_t(index));
    QVERIFY2(v == expected, v.dump().c_str());
    // Member order is the file's: the site values' too.
    QCOMPARE(QString::fromStdString(v.dump()), QString::fromStdString(expected.dump()));
}

void TestBoreholes::viewOfAProjectWithoutBoreholes()
{
    const ProjectDocument p = sample_project();
    QVERIFY(!engine::has_boreholes(p));
    // A project without a boreholes member counts as one borehole, itself, so callers can loop
    // over either form. Index 0 gives the document back unchanged and index 1 is out of range, as
    // it is for a list of one.
    QCOMPARE(engine::borehole_count(p), std::size_t(1));
    QVERIFY(engine::borehole_view(p, 0) == p);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, engine::borehole_view(p, 1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, engine::borehole_view(J(R"({"boreholes": [{"name": "A"}]})"), 1));
}

void TestBoreholes::names()
{
    // Unnamed entries keep their place in the count, which is why BH-3 is found at index 2. A name
    // that is a number or is missing reads as an empty string rather than failing.
    const ProjectDocument site = J(R"({"boreholes": [{"name": "BH-1"}, {"name": 7}, {"name": "  BH-3\t"}, {}]})");
    QCOMPARE(engine::borehole_count(site), std::size_t(4));
    QCOMPARE(engine::borehole_name(site, 1), std::string());
    QCOMPARE(engine::borehole_name(site, 2), std::string("BH-3"));
    QCOMPARE(engine::borehole_name(site, 3), std::string());
    // Blanks around the name are ignored on both sides of the comparison, but letter case counts,
    // so bh-1 finds nothing.
    QCOMPARE(engine::find_borehole(site, " BH-3"), std::optional<std::size_t>(2));
    QCOMPARE(engine::find_borehole(site, "bh-1"), std::optional<std::size_t>());
    QCOMPARE(engine::find_borehole(sample_project(), ""), std::optional<std::size_t>());
    // A boreholes member that is not a list gives 0, not the 1 of a project without that member.
    QCOMPARE(engine::borehole_count(J(R"({"boreholes": {}})")), std::size_t(0));
}

void TestBoreholes::viewPutBack()
{
    // Holds what a view drops or changes and putting it back must preserve: extra, chainage and
    // photo, the empty borehole name in info, and the tables BH-02 lacks, which must not come back
    // as empty lists.
    const ProjectDocument site = J(R"({
      "info": {"title": "t", "borehole": ""}, "site": {"gwt": 2.0, "mags": [7.0]}, "extra": [1],
      "boreholes": [{"name": "BH-01", "chainage": 0, "layers": [{"top": 0, "bot": 5, "x": 1}], "samples": [], "spt": []},
                    {"name": "BH-02", "site": {"gwt": 3.0, "er": 70}, "layers": [], "photo": "p.png"}]})");
    // An unedited view changes nothing, whichever borehole.
    for (std::size_t i = 0; i < 2; ++i)
        QVERIFY2(engine::with_borehole(site, i, engine::borehole_view(site, i)) == site, qPrintable(QString::number(i)));
    const ProjectDocument flat = sample_project();
    QVERIFY(engine::with_borehole(flat, 0, engine::borehole_view(flat, 0)) == flat);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, engine::with_borehole(site, 2, flat));
}

void TestBoreholes::editedViewReachesItsBoreholeOnly()
{
    const ProjectDocument site = J(R"({
      "info": {"title": "t"}, "site": {"gwt": 2.0, "amax": 0.3},
      "boreholes": [{"name": "BH-01", "layers": []}, {"name": "BH-02", "site": {"er": 70}, "layers": [], "chainage": 5}]})");
    // The view starts with gwt 2.0 and amax 0.3 from the shared values and er 70 from the
    // borehole. Each edit below takes a different path back into the site.
    ProjectDocument v = engine::borehole_view(site, 1);
    v["layers"] = J(R"([{"top": 0, "bot": 4}])");
    v["spt"] = J(R"([{"depth": 2, "n": 7}])");
    v["site"]["amax"] = 0.35; // shared: becomes this borehole's own
    v["site"]["er"] = 65;     // already its own
    v["site"]["df"] = 1.0;    // new
    v["site"]["fc_missing"] = "nearest"; // what its absence says: still inherited
    v["info"]["title"] = "t2";
    v["info"]["borehole"] = "BH-01"; // another's name: not taken
    const ProjectDocument out = engine::with_borehole(site, 1, v);
    // The shared values and the other borehole must stay as they were, or an edit to BH-02 would
    // alter the analysis of BH-01.
    QVERIFY(out["site"] == site["site"]);
    QVERIFY(out["boreholes"][0] == site["boreholes"][0]);
    // gwt still equals the shared 2.0, so it does not become an override. The overrides keep their
    // order, er first, with amax and df added after it; chainage survives although the view never
    // held it.
    QVERIFY(out["boreholes"][1] == J(R"({"name": "BH-02", "site": {"er": 65, "amax": 0.35, "df": 1.0},
        "layers": [{"top": 0, "bot": 4}], "chainage": 5, "spt": [{"depth": 2, "n": 7}]})"));
    // The title belongs to the site as a whole, so this edit goes to the shared particulars. The
    // borehole name does not: it stays in the borehole's entry.
    QCOMPARE(out["info"]["title"].get<std::string>(), std::string("t2"));
    QVERIFY(!out["info"].contains("borehole"));
    // The analysis of the borehole is that of the edited view.
    QVERIFY(engine::borehole_view(out, 1)["site"] == J(R"({"gwt": 2.0, "amax": 0.35, "er": 65, "df": 1.0})"));

    // Renaming: a new name is taken; a blank one is not.
    v["info"]["borehole"] = " BH-2b ";
    // Each call starts from the untouched site, while v still carries the earlier edits.
    QCOMPARE(engine::borehole_name(engine::with_borehole(site, 1, v), 1), std::string("BH-2b"));
    v["info"]["borehole"] = "  ";
    QCOMPARE(engine::borehole_name(engine::with_borehole(site, 1, v), 1), std::string("BH-02"));

    // A fines rule other than the default is the borehole's own.
    v["site"]["fc_missing"] = "clean";
    QCOMPARE(engine::with_borehole(site, 1, v)["boreholes"][1]["site"]["fc_missing"].get<std::string>(),
             std::string("clean"));
}

void TestBoreholes::fileForm_data()
{
    QTest::addColumn<ProjectDocument>("doc");
    QTest::addColumn<ProjectDocument>("written");

    // A flat project already has the single-borehole form, so it must come through with no member
    // added or moved.
    const ProjectDocument flat = J(R"({"info": {"title": "t"}, "site": {"gwt": 2}, "layers": [], "samples": [], "spt": []})");
    QTest::newRow("no boreholes: as it is") << flat << flat;
    QTest::newRow("one borehole: today's form, name in the particulars, overrides merged, other members after")
        << J(R"({"info": {"title": "t"}, "site": {"gwt": 2, "er": 60}, "note": "n",
                 "boreholes": [{"name": "BH-1", "site": {"er": 70}, "layers": [], "samples": [], "spt": []}]})")
        << J(R"({"info": {"title": "t", "borehole": "BH-1"}, "site": {"gwt": 2, "er": 70},
                 "layers": [], "samples": [], "spt": [], "note": "n"})");
    // The flat form has no place for a chainage, so folding this borehole into it would lose the
    // value. The same goes for the photo in the next row.
    const ProjectDocument chainage = J(R"({"boreholes": [{"name": "BH-1", "chainage": 10, "layers": []}]})");
    QTest::newRow("one borehole with a chainage: kept") << chainage << chainage;
    const ProjectDocument own = J(R"({"boreholes": [{"name": "BH-1", "photo": "a.png"}]})");
    QTest::newRow("one borehole with a member of its own: kept") << own << own;
    // The flat form holds one name, in info. Folding here would have to drop either BH-9 or BH-1,
    // so the list stays.
    const ProjectDocument other = J(R"({"info": {"borehole": "BH-9"}, "boreholes": [{"name": "BH-1"}]})");
    QTest::newRow("one borehole named unlike the particulars: kept") << other << other;
    // With equal names nothing is lost by folding. An empty site appears, but the absent tables
    // are not made up.
    QTest::newRow("one borehole named as the particulars: today's form")
        << J(R"({"info": {"borehole": "BH-1"}, "boreholes": [{"name": "BH-1"}]})")
        << J(R"({"info": {"borehole": "BH-1"}, "site": {}})");
    const ProjectDocument two = J(R"({"boreholes": [{"name": "A"}, {"name": "B"}]})");
    QTest::newRow("two boreholes: kept") << two << two;
}

void TestBoreholes::fileForm()
{
    QFETCH(ProjectDocument, doc);
    QFETCH(ProjectDocument, written);
    const ProjectDocument f = engine::file_form(doc);
    // Compared as text so that the order of members counts too, as it will in the written file.
    QCOMPARE(QString::fromStdString(f.dump()), QString::fromStdString(written.dump()));
}

void TestBoreholes::boreholeAnalysedAsItsOwnProject()
{
    // Three projects that differ in every way a borehole may: water table,
    // hammer, acceleration and magnitudes, layers, samples and tests.
    const ProjectDocument a = sample_project();
    ProjectDocument b = a;
    b["site"]["gwt"] = 3.5;
    b["site"]["er"] = 72.0;
    b["site"]["cs"] = 1.2;
    // Dropping the first test makes the number of tests differ as well, so results cannot match by
    // position alone.
    b["spt"].erase(0);
    // The is_number check is needed because get<double> throws on a text or null value; rows
    // without a numeric n2 stay as they are.
    for (auto& row : b["spt"])
        if (row.contains("n2") && row["n2"].is_number())
            row["n2"] = row["n2"].get<double>() + 2.0;
    // Mixes both ways of giving a blow count, a single n and the three parts n1 to n3, and lists
    // its magnitudes in falling order.
    ProjectDocument c = J(R"({
      "info": {"title": "c"},
      "site": {"gwt": 1.0, "df": 1.0, "amax": 0.42, "mags": [7.5, 6.0], "er": 55.0, "stickup": 0.5},
      "layers": [{"top": 0, "bot": 4, "uscs": "SM", "gamma": 18.5, "desc": ""},
                 {"top": 4, "bot": 12, "uscs": "SP", "gamma": 19.5, "desc": ""}],
      "samples": [{"depth": 3, "uscs": "SM", "fc": 18, "pi": "NP"}, {"depth": 8, "uscs": "SP", "fc": 4, "pi": "NP"}],
      "spt": [{"depth": 2, "n": 6}, {"depth": 5, "n1": 3, "n2": 5, "n3": 6}, {"depth": 9, "n": 14, "fc": 7}]})");
    const std::vector<ProjectDocument> projects{a, b, c};
    // Only the first project's info survives the merge, while c has a title of its own. The
    // comparison below can therefore hold only if a result's JSON carries none of the particulars
    // that differ.
    const ProjectDocument site = site_of(projects, {"BH-01", "BH-02", "BH-03"});
    QVERIFY(site["boreholes"][1].contains("site")); // the merge kept differences as overrides
    QVERIFY(site["boreholes"][2]["site"].contains("mags"));

    const std::vector<AnalysisResult> results = engine::analyze_boreholes(site);
    QCOMPARE(results.size(), projects.size());
    for (std::size_t i = 0; i < projects.size(); ++i) {
        // The reference is the separate project analysed alone. Both routes are held to it: the
        // analysis of the whole site, and the analysis of a single view.
        const ProjectDocument alone = engine::to_json(engine::analyze(projects[i]));
        // Every member, every number to the last bit.
        QVERIFY2(engine::to_json(results[i]) == alone, qPrintable(QString("borehole %1").arg(i + 1)));
        QVERIFY(engine::to_json(engine::analyze(engine::borehole_view(site, i))) == alone);
    }
    // Not trivially equal: the boreholes' results differ from each other.
    QVERIFY(engine::to_json(results[0]) != engine::to_json(results[1]));
}

void TestBoreholes::failureNamesTheBorehole()
{
    ProjectDocument calm = sample_project();
    calm["site"]["amax"] = 0.0; // no cyclic stress: the analysis fails
    // Here amax is the one difference between the projects, so BH-02 carries it as an override and
    // BH-01 is analysed first without failing.
    ProjectDocument site = site_of({sample_project(), calm}, {"BH-01", "BH-02"});
    try {
        engine::analyze_boreholes(site);
        // Reached only when nothing was thrown; without it the test would pass silently in that
        // case.
        QFAIL("no failure");
    } catch (const engine::Error& e) {
        // The kind must survive the added context, so callers can still tell the cause; the
        // borehole is named in the chain instead. The chain is checked for being empty before
        // front(), which is undefined on an empty one.
        QCOMPARE(e.kind(), std::string(engine::KIND_ZERO_CSR));
        QVERIFY(!e.chain().empty());
        // The escapes are the Unicode first strong isolate and its closing mark. They keep the
        // Latin name from being reordered inside the right-to-left text.
        QCOMPARE(QString::fromStdString(e.chain().front()), QString("گمانهٔ \u2068BH-02\u2069"));
    }
}

void TestBoreholes::summary()
{
    // M 7: B and C tie on LPI (12); C settles more and governs NCEER. The
    // I&B LPI is half the NCEER one, so again C. A liquefies by I&B only
    // (BORDER), B by both (LIQ), C has a small margin; D evaluated nothing.
    const std::vector<AnalysisResult> results{
        result_at(7.0, 3.0, 0.05, 1.1, 0.9),
        result_at(7.0, 12.0, 0.10, 0.8, 0.7),
        result_at(7.0, 12.0, 0.20, 1.2, std::nullopt),
        result_at(7.0, 0.0, 0.0, std::nullopt, std::nullopt, false)};
    // A label is name, chainage, elevation, the last two optional. A chainage of 0.0 is a value,
    // not an absence.
    const std::vector<engine::BoreholeLabel> labels{{"A", 0.0, {}}, {"B", 25.0, {}}, {"C", {}, {}}, {"D", {}, {}}};
    const engine::SiteSummary s = engine::summarize(labels, results);
    QCOMPARE(s.mags.size(), std::size_t(1));
    const engine::SiteAtM& m = s.mags[0];
    QCOMPARE(m.M, 7.0);
    // The governing borehole and the source of the verdict are separate questions: C governs by
    // its consequences, at index 2, while the verdict comes from B, at index 1.
    QCOMPARE(m.governing_nceer, std::optional<std::size_t>(2));
    QCOMPARE(m.governing_ib, std::optional<std::size_t>(2));
    // A has factors 1.1 and 0.9: one method below 1 and the other above gives the borderline
    // verdict. B, with 0.8 and 0.7, is below 1 by both.
    QCOMPARE(m.boreholes[0]->verdict, std::optional(engine::Verdict::Borderline));
    QCOMPARE(m.boreholes[1]->verdict, std::optional(engine::Verdict::Liquefiable));
    QCOMPARE(m.boreholes[2]->verdict, std::optional(engine::Verdict::SmallMargin));
    QVERIFY(!m.boreholes[3]->verdict);             // nothing judged is not "safe"
    // D's I&B profile does hold a PL_max of 0.5, but with no evaluated test the summary must leave
    // it empty.
    QVERIFY(!m.boreholes[3]->ib.PL_max);
    QCOMPARE(m.boreholes[0]->ib.fs_min, std::optional<double>(0.9));
    QCOMPARE(m.boreholes[2]->ib.fs_min, std::optional<double>());
    QCOMPARE(m.boreholes[1]->nceer.lpi_class, engine::LpiClass::High);
    QCOMPARE(m.verdict, std::optional(engine::Verdict::Liquefiable));
    QCOMPARE(m.verdict_from, std::optional<std::size_t>(1));

    // Equal in everything: the first in the project's order governs.
    const engine::SiteSummary tie = engine::summarize({{"P", {}, {}}, {"Q", {}, {}}},
                                                      {result_at(7.0, 5.0, 0.1, 0.9, 0.9),
                                                       result_at(7.0, 5.0, 0.1, 0.9, 0.9)});
    QCOMPARE(tie.mags[0].governing_nceer, std::optional<std::size_t>(0));
    // The site's verdict comes from each borehole that gives it: B alone
    // above, both P and Q here (LIQ), none without a verdict.
    QCOMPARE(engine::giving_verdict(m), (std::vector<std::size_t>{1}));
    QCOMPARE(engine::giving_verdict(tie.mags[0]), (std::vector<std::size_t>{0, 1}));
    // Nothing evaluated anywhere: no site verdict.
    const engine::SiteSummary none = engine::summarize({{"P", {}, {}}},
                                                       {result_at(7.0, 0.0, 0.0, {}, {}, false)});
    QVERIFY(!none.mags[0].verdict);
    QVERIFY(engine::giving_verdict(none.mags[0]).empty());
    // Labels and results are paired by position, so lists of unequal length are refused.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, engine::summarize({{"P", {}, {}}}, {}));
}

void TestBoreholes::summaryOfDifferentMagnitudes()
{
    // The reverse of A in summary(): here NCEER is below 1 and I&B above, and the verdict is
    // borderline again, so either method is enough.
    AnalysisResult a = result_at(7.0, 2.0, 0.01, 0.95, 1.3);
    AnalysisResult b = result_at(6.5, 1.0, 0.01, 1.5, 1.6);
    const engine::SiteSummary s = engine::summarize({{"A", {}, {}}, {"B", {}, {}}}, {a, b});
    QCOMPARE(s.mags.size(), std::size_t(2));
    QCOMPARE(s.mags[0].M, 7.0);
    QCOMPARE(s.mags[1].M, 6.5);
    // Each magnitude keeps a place for both boreholes, so an index means the same borehole
    // throughout; the place is empty where that borehole was not analysed at that magnitude.
    QVERIFY(s.mags[0].boreholes[0] && !s.mags[0].boreholes[1]);
    QVERIFY(!s.mags[1].boreholes[0] && s.mags[1].boreholes[1]);
    QCOMPARE(s.mags[0].governing_nceer, std::optional<std::size_t>(0));
    // B governs at 6.5 although A has the larger index, 2 against 1, because A has no result at
    // this magnitude.
    QCOMPARE(s.mags[1].governing_nceer, std::optional<std::size_t>(1));
    QCOMPARE(s.mags[0].verdict, std::optional(engine::Verdict::Borderline));
    // Factors of 1.5 and 1.6 pass, whereas the 1.2 in summary() still counted as a small margin.
    QCOMPARE(s.mags[1].verdict, std::optional(engine::Verdict::Safe));
}

void TestBoreholes::summaryJson()
{
    const engine::SiteSummary s = engine::summarize(
        {{"A", 0.0, 1210.5}, {"B", {}, {}}},
        {result_at(7.0, 3.0, 0.05, 1.1, 0.9), result_at(7.0, 0.0, 0.0, {}, {}, false)});
    const ProjectDocument j = engine::to_json(s);
    QVERIFY(j["boreholes"][0] == J(R"({"name": "A", "chainage": 0.0, "elevation": 1210.5})"));
    // An absent value is written as null, not left out, so readers find the same members for each
    // borehole.
    QVERIFY(j["boreholes"][1]["chainage"].is_null());
    QVERIFY(j["mags"] == J("[7.0]"));
    // The key is the magnitude without a trailing .0, so 7.0 is found under 7, while the mags list
    // keeps it as a number.
    const ProjectDocument& m = j["by_M"]["7"];
    QCOMPARE(m["verdict"].get<std::string>(), std::string("BORDER"));
    // The JSON names boreholes where the summary structure holds indices.
    QCOMPARE(m["verdict_borehole"].get<std::string>(), std::string("A"));
    QCOMPARE(m["governing"]["nceer"].get<std::string>(), std::string("A"));
    QVERIFY(m["boreholes"][1]["verdict"].is_null());
    QVERIFY(m["boreholes"][1]["ib"]["PL_max"].is_null());
    QCOMPARE(m["boreholes"][0]["nceer"]["lpi"].get<double>(), 3.0);
    QCOMPARE(m["boreholes"][0]["nceer"]["lpi_class"].get<std::string>(), std::string("low"));
    // PL_max belongs to the I&B method, so the NCEER part omits the member altogether; a null
    // would wrongly suggest a value that could not be found.
    QVERIFY(!m["boreholes"][0]["nceer"].contains("PL_max"));
    QCOMPARE(m["boreholes"][0]["ib"]["PL_max"].get<double>(), 0.5);
}

// Gives a main without a GUI application, so the tests need no display. The moc output is included
// below because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestBoreholes)
#include "tst_boreholes.moc"
