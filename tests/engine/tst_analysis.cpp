/**
 * \file tst_analysis.cpp
 * \brief Tests of the analysis driver, its inner steps, verdict and the JSON form.
 */
#include "engine/analysis.h"
#include "engine/error.h"
#include "engine/input.h"
#include "engine/result_json.h"
#include "testutil.h"

#include <algorithm>
#include <array>

using engine::AnalysisResult;
using engine::ProjectDocument;

namespace {

/// The code of a test status, for comparisons.
QString status_code(engine::TestStatus status) { return QString::fromLatin1(engine::code(status)); }

/// Five layers below water at 2 m: a dry crust, a susceptible sand, a fill
/// without samples, a layer without samples and a non-susceptible clay.
ProjectDocument project()
{
    // Samples and SPT rows are entered out of depth order, and some lack a depth or a count, so
    // sorting and filtering show in the results. Other tests reach in by position, for example
    // spt[7] for the 13 m test and layers[4] for the clay, so insert new rows at the end.
    return J(R"({
      "info": {"title": "t"},
      "site": {"gwt": 2, "df": 1, "amax": 0.35, "mags": [6.5, 7.5]},
      "layers": [
        {"top": 0, "bot": 2, "uscs": "CL", "gamma": 18, "desc": "crust"},
        {"top": 2, "bot": 6, "uscs": "SM", "gamma": 19, "desc": "sand"},
        {"top": 6, "bot": 10, "uscs": "Fill", "gamma": 19, "desc": "fill"},
        {"top": 10, "bot": 14, "uscs": "ML", "gamma": 19, "desc": "silt", "note": "x"},
        {"top": 14, "bot": 18, "uscs": "CL", "gamma": 19, "desc": "clay"}],
      "samples": [
        {"depth": 16, "uscs": "CH", "clay": 40, "silt": 50, "fc": 90, "ll": 60, "pi": 30, "w": 30},
        {"depth": 4, "uscs": "SP-SM", "clay": 2, "silt": 6, "fc": 8, "gravel": 0,
         "d10": 0.1, "d30": 0.14, "d50": 0.18, "d60": 0.2, "pi": "NP"},
        {"depth": "", "uscs": "lost"},
        {"depth": 1, "uscs": "CL", "fc": 70, "pi": 12}],
      "spt": [
        {"depth": 16, "n1": 5, "n2": 8, "n3": 9, "n": null, "fc": null},
        {"depth": 5, "n1": 2, "n2": 3, "n3": 4, "n": null, "fc": null},
        {"depth": 3, "n1": 2, "n2": 4, "n3": 5, "n": null, "fc": 0},
        {"depth": 2, "n1": 1, "n2": 2, "n3": 2, "n": null, "fc": null},
        {"depth": 1, "n": 4},
        {"depth": 8, "n": 6},
        {"depth": 12, "n": 40, "fc": 12},
        {"depth": 13, "n": 7, "fc": 12},
        {"depth": 14, "n1": 3, "n2": null, "n3": 5},
        {"depth": null, "n": 10}]})");
}

// Returns a reference into the result, which must outlive it. Depths are compared exactly, which
// suits the whole-number depths used here.
const engine::SptRecord& at(const AnalysisResult& r, double depth)
{
    for (const auto& rec : r.trig)
        if (rec.depth == depth)
            return rec;
    throw std::runtime_error("no record");
}

// Runs an analysis that is expected to fail and hands back its error. Exceptions of other types
// pass through, and a success throws, so either one fails the calling test.
engine::Error analysis_error(const ProjectDocument& doc)
{
    try {
        engine::analyze(doc);
    } catch (const engine::Error& e) {
        return e;
    }
    throw std::runtime_error("analysis did not fail");
}

} // namespace

// Each test builds its own document from project() and changes that copy, so the tests share no
// state and do not depend on their order.
class TestAnalysis : public QObject {
    Q_OBJECT
private slots:
    void samples_and_records();
    void layer_statuses();
    void triggering_records();
    void layer_minima_and_zones();
    void document_untouched();
    void layer_evaluation_data();
    void layer_evaluation();
    void duplicate_magnitudes();
    void empty_magnitudes();
    void failures_data();
    void failures();
    void fc_for_data();
    void fc_for();
    void n160_near();
    void comb_data();
    void comb();
    void verdict_data();
    void verdict();
    void json_form();
    void every_spt_row_accounted_for();
};

void TestAnalysis::samples_and_records()
{
    const AnalysisResult r = engine::analyze(project());
    // The row with an empty depth is dropped and the rest are sorted to 1, 4 and 16 m. The two
    // susceptibility lists follow the same order, so one index means the same sample in all three.
    QCOMPARE(r.samples.size(), std::size_t(3));
    QCOMPARE(r.samples[0]["depth"], ProjectDocument(1));
    QCOMPARE(r.samples[2]["uscs"], ProjectDocument("CH"));
    QCOMPARE(r.s2800.size(), std::size_t(3));
    QCOMPARE(r.sm7[1].uscs, std::string("SP-SM"));
    QCOMPARE(r.s2800[2].uscs, std::string("CH"));

    // Rows without a depth or N are left out; the rest in depth order.
    std::vector<double> depths;
    for (const auto& rec : r.trig)
        depths.push_back(rec.depth);
    // Two of the ten rows are missing: the one without a depth, and the one at 14 m, which has
    // neither N nor the second count.
    QCOMPARE(depths, (std::vector<double>{1, 2, 3, 5, 8, 12, 13, 16}));

    const auto& wet = at(r, 5);
    // N is the sum of the last two counts, 3 + 4 = 7; the first count of 2 is kept in the record
    // but not added.
    QCOMPARE(wet.N, 7.0);
    QCOMPARE(wet.n1, ProjectDocument(2));
    QVERIFY(!wet.fc_in);
    QCOMPARE(wet.FC, 8.0); // sample at 4 m in the same layer
    QCOMPARE(std::get<double>(wet.fc_src), 4.0);
    // A fines content of 0 entered with the test is a measurement, so it must not be replaced by
    // the sample at 4 m.
    QCOMPARE(at(r, 3).FC, 0.0);
    QCOMPARE(std::get<std::string>(at(r, 3).fc_src), std::string("input"));
    QCOMPARE(at(r, 16).FC, 90.0);
    QCOMPARE(at(r, 8).FC, 8.0); // no sample in the fill: nearest of any layer (4 m)

    // Where each value came from: the same layer, another layer, or the test.
    struct Source {
        // Both optional fields are empty when the fines content was entered with the test, as at 3
        // m and 12 m, because no sample was used.
        double depth;
        std::optional<int> fc_layer;
        std::optional<bool> same_layer;
    };
    for (const Source& s : {Source{5, 1, true}, Source{8, 1, false}, Source{16, 4, true},
                            Source{1, 0, true}, Source{3, {}, {}}, Source{12, {}, {}}}) {
        QCOMPARE(at(r, s.depth).fc_layer, s.fc_layer);
        QCOMPARE(at(r, s.depth).fc_same_layer, s.same_layer);
    }

    // (N1)60 exactly below the water table, and the sample takes the nearest one.
    QVERIFY(!at(r, 2).N160);
    QVERIFY(at(r, 3).N160);
    // The tolerance is zero because the same function is called with the record's own inputs, N =
    // 7 and FC = 8; any difference means that analyze() passed something else.
    COMPARE_OPT(at(r, 5).N160, engine::nceer(r.site, 5, 7, 8, 7.5).N160, 0.0);
    QCOMPARE(r.s2800[1].n160, at(r, 3).N160); // 4 m: 3 m and 5 m tie, shallower wins
    QCOMPARE(at(r, 12).layer, std::optional<int>(3));
}

void TestAnalysis::layer_statuses()
{
    const AnalysisResult r = engine::analyze(project());
    QCOMPARE(r.layers.size(), std::size_t(5));
    // The arrays are indexed by layer. A dash means that the layer has no samples to judge by,
    // which is different from being judged not susceptible.
    const std::array<const char*, 5> st2800{"DRY", "S", "-", "-", "NS"};
    const std::array<const char*, 5> stm7{"DRY", "S", "-", "-", "NS"};
    // Neither of the two layers without samples has a status, yet the silt is evaluated and the
    // fill is not.
    const std::array<bool, 5> evaluate{false, true, false, true, false};
    const std::array<int, 5> n_samples{1, 1, 0, 0, 1};
    for (int i = 0; i < 5; ++i) {
        const auto& l = r.layers[static_cast<std::size_t>(i)];
        QCOMPARE(l.idx, i);
        QCOMPARE(l.st2800, std::string(st2800[i]));
        QCOMPARE(l.stm7, std::string(stm7[i]));
        QCOMPARE(l.evaluate, evaluate[i]);
        QCOMPARE(l.n_samples, n_samples[i]);
    }
    // Fields the engine has no use for stay in the layer's record, so a note survives the
    // analysis.
    QCOMPARE(r.layers[3].record["note"], ProjectDocument("x"));
    QCOMPARE(r.layers[2].uscs, std::string("Fill"));
}

void TestAnalysis::triggering_records()
{
    const AnalysisResult r = engine::analyze(project());
    QCOMPARE(status_code(at(r, 1).status), QString("DRY"));
    QCOMPARE(status_code(at(r, 2).status), QString("DRY")); // exactly at the water table
    QCOMPARE(status_code(at(r, 8).status), QString("NS"));  // fill without samples
    QCOMPARE(status_code(at(r, 16).status), QString("NS"));
    // Tests that are dry or not susceptible carry no results for any magnitude, so code reading
    // by_M or base must check the status first.
    for (double z : {1.0, 2.0, 8.0, 16.0}) {
        QVERIFY(at(r, z).by_M.empty());
        QVERIFY(!at(r, z).base);
    }
    // The tests at 12 m and 13 m lie in the silt without samples and are evaluated all the same.
    for (double z : {3.0, 5.0, 12.0, 13.0}) {
        const auto& rec = at(r, z);
        QCOMPARE(status_code(rec.status), QString("EV"));
        QCOMPARE(rec.by_M.size(), std::size_t(2));
        // The expected value is recomputed from the record's own N and FC, which ties the stored
        // result to the stored inputs.
        const auto expected = engine::ib2014(r.site, z, rec.N, rec.FC, 7.5);
        COMPARE_OPT(rec.by_M.at(7.5).ib.FS, expected.FS, 0.0);
        QVERIFY(rec.base);
        // The base result is the NCEER one for the first magnitude in the list, here 6.5.
        QCOMPARE(rec.base->CSR, rec.by_M.at(6.5).nceer.CSR);
        COMPARE_OPT(rec.base->FS, rec.by_M.at(6.5).nceer.FS, 0.0);
    }
    QVERIFY(!at(r, 12).by_M.at(6.5).nceer.FS); // N 40 at 12 m: non-liquefiable by NCEER
}

void TestAnalysis::layer_minima_and_zones()
{
    const AnalysisResult r = engine::analyze(project());
    for (double M : r.site.mags) {
        // The minimum is taken over the evaluated tests at 3 m and 5 m; the one at 2 m is at the
        // water table and dry.
        const auto& sand = r.layers[1].fs.at(M);
        const double fs3 = *at(r, 3).by_M.at(M).nceer.FS;
        const double fs5 = *at(r, 5).by_M.at(M).nceer.FS;
        COMPARE_OPT(sand.nceer, std::min(fs3, fs5), 0.0);
        // This flag has three states: absent without evaluated tests, false when at least one test
        // has a safety factor, and true when none of them has one.
        QCOMPARE(sand.nl_all, std::optional<bool>(false));
        const auto& silt = r.layers[3].fs.at(M);
        COMPARE_OPT(silt.nceer, at(r, 13).by_M.at(M).nceer.FS, 0.0); // 12 m is NL
        const auto& dry = r.layers[0].fs.at(M);
        QVERIFY(!dry.nceer && !dry.ib && !dry.nl_all);

        // The zones are rebuilt here from the records. A depth belongs to a zone when its factor
        // is present and below 1.0, so an absent factor, meaning non-liquefiable, never adds one.
        std::vector<double> expected_n, expected_i;
        for (const auto& rec : r.trig) {
            if (rec.status != engine::TestStatus::Evaluated)
                continue;
            const auto& p = rec.by_M.at(M);
            if (p.nceer.FS && *p.nceer.FS < 1.0)
                expected_n.push_back(rec.depth);
            if (p.ib.FS && *p.ib.FS < 1.0)
                expected_i.push_back(rec.depth);
        }
        // Two empty lists would also compare equal, so the project has to produce at least one
        // such depth.
        QVERIFY(!expected_n.empty());
        QCOMPARE(r.zones.at(M).nceer, expected_n);
        QCOMPARE(r.zones.at(M).ib, expected_i);
    }
    QCOMPARE(r.layers[1].n_spt, 2);
    QCOMPARE(r.layers[3].n_spt, 2);
    // The fill holds the 8 m test, but that test is not evaluated and so is not counted.
    QCOMPARE(r.layers[2].n_spt, 0);

    // A layer whose evaluated tests are all non-liquefiable by NCEER.
    ProjectDocument doc = project();
    // Entry 7 is the 13 m test. With N = 40 it joins the 12 m test, leaving the silt without any
    // NCEER safety factor.
    doc["spt"][7]["n"] = 40;
    const AnalysisResult dense = engine::analyze(doc);
    const auto& silt = dense.layers[3].fs.at(7.5);
    QVERIFY(!silt.nceer);
    QCOMPARE(silt.nl_all, std::optional<bool>(true));
}

void TestAnalysis::document_untouched()
{
    const ProjectDocument doc = project();
    const ProjectDocument before = doc;
    const AnalysisResult r = engine::analyze(doc);
    QCOMPARE(doc, before);
    // The result keeps the project as entered, including the rows that its sample and test lists
    // leave out.
    QCOMPARE(r.project, doc);
}

void TestAnalysis::layer_evaluation_data()
{
    QTest::addColumn<ProjectDocument>("samples");
    QTest::addColumn<QString>("uscs");
    // The two statuses are written as one text, the 2800 result first and the Part 7 result
    // second.
    QTest::addColumn<QString>("statuses");
    QTest::addColumn<bool>("evaluate");
    // Gradation unknown and D50 12 mm: 2800 borderline, Part 7 not susceptible.
    const auto borderline = J(R"([{"depth": 5, "d50": 12}])");
    // Coarse gravel outside Figure P9-1 with much fines by the curve: NS and C.
    const auto conditional = J(R"([{"depth": 5, "uscs": "GP", "d60": 30, "gravel": 70}])");
    const auto sand = J(R"([{"depth": 5, "clay": 2, "fc": 8, "d10": 0.1, "d30": 0.14,
                             "d50": 0.18, "d60": 0.2, "pi": "NP"}])");
    const auto none = ProjectDocument::array();
    // A borderline 2800 result does not bring a layer into the evaluation when Part 7 finds it not
    // susceptible.
    QTest::newRow("B and NS") << borderline << "SM" << "B NS" << false;
    // A conditional Part 7 result is enough for evaluation, even where 2800 says not susceptible.
    QTest::newRow("NS and C") << conditional << "GP" << "NS C" << true;
    QTest::newRow("S and S") << sand << "SM" << "S S" << true;
    QTest::newRow("no samples") << none << "SM" << "- -" << true;
    QTest::newRow("FILL without samples") << none << "FILL" << "- -" << false;
    // The word is matched without regard to case, but the row after this one shows that
    // surrounding spaces are not trimmed.
    QTest::newRow("fill without samples") << none << "fill" << "- -" << false;
    QTest::newRow("padded FILL is not fill") << none << " FILL" << "- -" << true;
    // The fill rule applies only without samples; once there are some, their statuses decide.
    QTest::newRow("FILL with samples") << sand << "FILL" << "S S" << true;
}

void TestAnalysis::layer_evaluation()
{
    QFETCH(ProjectDocument, samples);
    QFETCH(QString, uscs);
    QFETCH(QString, statuses);
    QFETCH(bool, evaluate);
    // With water at 1 m and the test at 6 m, the test cannot be dry, so its status depends on the
    // layer's evaluation alone.
    ProjectDocument doc = J(R"({"site": {"gwt": 1, "amax": 0.3},
        "layers": [{"top": 0, "bot": 10, "gamma": 19}], "spt": [{"depth": 6, "n": 8}]})");
    doc["layers"][0]["uscs"] = uscs.toStdString();
    // Even an empty list has to be assigned, because a project without the samples key is refused
    // as invalid.
    doc["samples"] = samples;
    const AnalysisResult r = engine::analyze(doc);
    const auto& l = r.layers.front();
    QCOMPARE(QString::fromStdString(l.st2800 + " " + l.stm7), statuses);
    QCOMPARE(l.evaluate, evaluate);
    QCOMPARE(status_code(r.trig.front().status), QString(evaluate ? "EV" : "NS"));
}

void TestAnalysis::duplicate_magnitudes()
{
    ProjectDocument doc = project();
    doc["site"]["mags"] = J("[7.0, 7.0, 6.5]");
    const AnalysisResult r = engine::analyze(doc);
    // The list keeps its three entries as typed, while results stored by magnitude hold 7.0 once
    // and so have two.
    QCOMPARE(r.site.mags.size(), std::size_t(3));
    QCOMPARE(r.zones.size(), std::size_t(2));
    QCOMPARE(r.layers[1].fs.size(), std::size_t(2));
    const auto& rec = at(r, 5);
    QCOMPARE(rec.by_M.size(), std::size_t(2));
    // The base follows the first magnitude listed, 7.0, and not the smallest, 6.5.
    COMPARE_OPT(rec.base->FS, rec.by_M.at(7.0).nceer.FS, 0.0);
    // Each depth once, even though 7.0 is listed twice.
    auto zn = r.zones.at(7.0).nceer;
    // Comparing neighbours is enough because the depths come in ascending order, which puts a
    // repeated depth next to its twin.
    QVERIFY(std::adjacent_find(zn.begin(), zn.end()) == zn.end());
}

void TestAnalysis::empty_magnitudes()
{
    ProjectDocument doc = project();
    doc["site"]["mags"] = ProjectDocument::array();
    // The project has evaluated tests, and these need at least one magnitude; an empty list is an
    // error and not an empty result.
    const auto e = analysis_error(doc);
    QCOMPARE(e.kind(), std::string("NoMagnitude"));

    // Without an evaluated record, no magnitude is needed.
    doc["spt"] = J(R"([{"depth": 1, "n": 5}])");
    // The one remaining test is at 1 m, above the water at 2 m, so nothing is evaluated and the
    // maps stay empty.
    const AnalysisResult r = engine::analyze(doc);
    QVERIFY(r.zones.empty());
    QVERIFY(r.layers[1].fs.empty());
}

void TestAnalysis::failures_data()
{
    QTest::addColumn<ProjectDocument>("doc");
    QTest::addColumn<QString>("kind");
    // The number of frames is the length of the error's chain, and the last column is text that
    // the message must contain: a key name, or a depth in Persian digits.
    QTest::addColumn<int>("frames");
    QTest::addColumn<QString>("depth");
    // Erases one top-level key from a fresh copy of the project.
    auto without = [](const char* key) {
        ProjectDocument d = project();
        d.erase(key);
        return d;
    };
    // A missing section is reported for the analysis as a whole, with no test to blame, so the
    // chain has a single frame.
    QTest::newRow("no site") << without("site") << "InvalidProject" << 1 << "site";
    QTest::newRow("no layers") << without("layers") << "InvalidProject" << 1 << "layers";
    QTest::newRow("no samples") << without("samples") << "InvalidProject" << 1 << "samples";
    QTest::newRow("no spt") << without("spt") << "InvalidProject" << 1 << "spt";
    ProjectDocument gap = project();
    gap["layers"][1]["top"] = 4.0; // 0.5–4 m left empty, water at 2 m
    // The crust now gives 0.5 × 18 = 9 kPa. With no weight counted for the gap, that is less than
    // the pressure of about 9.8 kPa from 1 m of water at the 3 m test, so the effective stress is
    // negative.
    gap["layers"][0]["bot"] = 0.5;
    QTest::newRow("gap above water") << gap << "EffectiveStress" << 3 << "۳";
    ProjectDocument light = project();
    light["layers"][4]["gamma"] = 2.0;   // a non-evaluated layer still needs (N1)60
    // The soil above 14 m weighs 264 kPa. Even with 2 kN/m³ carried from there to 40 m the total
    // is 316 kPa, against about 373 kPa from 38 m of water. At 16 m the stress is still positive,
    // so 40 m is the depth reported.
    light["spt"].push_back(J(R"({"depth": 40, "n": 9})"));
    QTest::newRow("light layer, not evaluated") << light << "EffectiveStress" << 3 << "۴۰";
    ProjectDocument calm = project();
    // The tests at 1 m and 2 m are dry and need no stress ratio, so the first to fail is the one
    // at 3 m.
    calm["site"]["amax"] = 0;
    QTest::newRow("zero acceleration") << calm << "ZeroCSR" << 3 << "۳";
}

void TestAnalysis::failures()
{
    QFETCH(ProjectDocument, doc);
    QFETCH(QString, kind);
    QFETCH(int, frames);
    QFETCH(QString, depth);
    const engine::Error e = analysis_error(doc);
    QCOMPARE(QString::fromStdString(e.kind()), kind);
    QCOMPARE(int(e.chain().size()), frames);
    // The outermost frame comes first and names the whole step, in Persian "liquefaction
    // analysis".
    QCOMPARE(e.chain().front(), std::string("تحلیل روانگرایی"));
    QVERIFY2(QString::fromUtf8(e.what()).contains(depth), e.what());
    // Failures inside a test add two frames: the SPT with its depth, then the NCEER method that
    // was being computed.
    if (frames == 3) {
        QVERIFY(QString::fromStdString(e.chain()[1]).contains("SPT"));
        QVERIFY(QString::fromStdString(e.chain()[1]).contains(depth));
        QVERIFY(QString::fromStdString(e.chain()[2]).contains("NCEER"));
    }
}

void TestAnalysis::fc_for_data()
{
    QTest::addColumn<ProjectDocument>("samples");
    QTest::addColumn<double>("z");
    QTest::addColumn<double>("FC");
    // This is the depth of the sample used, or empty when no sample gave a fines content.
    QTest::addColumn<std::optional<double>>("source");
    using O = std::optional<double>;
    QTest::newRow("equal distance, shallower wins")
        << J(R"([{"depth": 4, "fc": 10}, {"depth": 6, "fc": 30}])") << 5.0 << 10.0 << O(4);
    QTest::newRow("same depth, first entered")
        << J(R"([{"depth": 6, "fc": 30}, {"depth": 6, "fc": 20}])") << 5.0 << 30.0 << O(6);
    // From 9.8 m the sample at 8 m is 1.8 m away and the one at 10.5 m only 0.7 m, but the layer
    // boundary at 10 m puts the nearer one in another layer.
    QTest::newRow("same layer before nearer other layer")
        << J(R"([{"depth": 8, "fc": 40}, {"depth": 10.5, "fc": 25}])") << 9.8 << 40.0 << O(8);
    // The sample at 4 m is in the right layer but has no fines content, so it is passed over.
    QTest::newRow("other layer when none in own")
        << J(R"([{"depth": 11, "fc": 25}, {"depth": 4}])") << 5.0 << 25.0 << O(11);
    // A dash is not a number, so neither sample counts; the default of 15 is returned without a
    // source.
    QTest::newRow("no fines anywhere") << J(R"([{"depth": 4}, {"depth": 11, "fc": "-"}])")
                                       << 5.0 << 15.0 << O();
    QTest::newRow("zero fines used") << J(R"([{"depth": 4, "fc": 0}])") << 5.0 << 0.0 << O(4);
    // 1 m either side of 3.1 m by hand; 4.1 − 3.1 is 0.9999999999999996 in binary.
    const auto around = J(R"([{"depth": 2.1, "fc": 10}, {"depth": 4.1, "fc": 30}])");
    QTest::newRow("equal distance by hand, shallower wins") << around << 3.1 << 10.0 << O(2.1);
    // Here the distances are 0.9 m and 1.1 m, and in the next row 1.1 m and 0.9 m. Whatever
    // tolerance makes the tie at 3.1 m work must stay below this 0.2 m difference.
    QTest::newRow("0.1 m shallower") << around << 3.0 << 10.0 << O(2.1);
    QTest::newRow("0.1 m deeper") << around << 3.2 << 30.0 << O(4.1);
}

void TestAnalysis::fc_for()
{
    QFETCH(ProjectDocument, samples);
    QFETCH(double, z);
    QFETCH(double, FC);
    QFETCH(std::optional<double>, source);
    // The layers carry no unit weight because the search needs only their limits, with the
    // boundary at 10 m.
    const engine::Site site(J(R"({"site": {}, "layers": [{"top": 0, "bot": 10}, {"top": 10, "bot": 20}]})"));
    std::vector<ProjectDocument> list(samples.begin(), samples.end());
    const auto [fc, src] = engine::fc_for(site, list, z);
    QCOMPARE(fc, FC);
    QCOMPARE(src, source);
}

void TestAnalysis::n160_near()
{
    const engine::Site site(J(R"({"site": {}, "layers": [{"top": 0, "bot": 10}, {"top": 10, "bot": 20}]})"));
    // These records do not come from analyze(), so the layer index is set by hand to agree with
    // the site above; a depth of exactly 10 m goes to the upper layer.
    auto rec = [](double depth, std::optional<double> N160) {
        engine::SptRecord r;
        r.depth = depth;
        r.N160 = N160;
        r.layer = depth <= 10 ? 0 : 1;
        return r;
    };
    // The depth of 6 m appears twice with different values, which makes the order of entry visible
    // in the result.
    const std::vector<engine::SptRecord> spt{rec(1, std::nullopt), rec(4, 11), rec(6, 13),
                                             rec(6, 14), rec(12, 20)};
    QCOMPARE(engine::n160_near(site, spt, 5.0), std::optional<double>(11)); // tie: shallower
    QCOMPARE(engine::n160_near(site, spt, 7.0), std::optional<double>(13)); // same depth: first
    // The record at this very depth has no value, so the search goes on to the nearest one that
    // has, at 4 m.
    QCOMPARE(engine::n160_near(site, spt, 1.0), std::optional<double>(11)); // 1 m has none
    QCOMPARE(engine::n160_near(site, spt, 10.5), std::optional<double>(20)); // own layer
    const std::vector<engine::SptRecord> deep_only{rec(12, 20)};
    // With nothing in the upper layer the search falls back to the other layers, however far away.
    QCOMPARE(engine::n160_near(site, deep_only, 3.0), std::optional<double>(20)); // any layer
    // Records without a value are no source at all, and the result is then empty instead of zero.
    QCOMPARE(engine::n160_near(site, {rec(3, std::nullopt)}, 3.0), std::optional<double>());
    // 1 m either side of 3.1 m by hand (0.9999999999999996 m below in binary).
    const std::vector<engine::SptRecord> around{rec(2.1, 11), rec(4.1, 13)};
    QCOMPARE(engine::n160_near(site, around, 3.1), std::optional<double>(11));
    QCOMPARE(engine::n160_near(site, around, 3.0), std::optional<double>(11));
    QCOMPARE(engine::n160_near(site, around, 3.2), std::optional<double>(13));
}

void TestAnalysis::comb_data()
{
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<bool>("m7");
    QTest::addColumn<QString>("expected");
    // No results gives a dash, the same mark a layer without samples carries.
    QTest::newRow("empty") << QStringList{} << false << "-";
    // The worst result wins regardless of its position: one S outweighs the NS and B before it.
    QTest::newRow("one susceptible sample") << QStringList{"NS", "B", "S"} << false << "S";
    QTest::newRow("borderline before NS") << QStringList{"NS", "B"} << false << "B";
    QTest::newRow("all NS") << QStringList{"NS", "NS"} << false << "NS";
    QTest::newRow("part 7 conditional") << QStringList{"NS", "C"} << true << "C";
    QTest::newRow("part 7 susceptible") << QStringList{"C", "S"} << true << "S";
}

void TestAnalysis::comb()
{
    QFETCH(QStringList, results);
    QFETCH(bool, m7);
    QFETCH(QString, expected);
    std::vector<std::string> codes;
    for (const auto& s : results)
        codes.push_back(s.toStdString());
    // The order runs from most to least severe, and the first code in it that occurs among the
    // results is returned. B belongs to the 2800 scale and C to Part 7, hence two orders.
    const std::array<std::string_view, 3> order = m7 ? std::array<std::string_view, 3>{"S", "C", "NS"}
                                                     : std::array<std::string_view, 3>{"S", "B", "NS"};
    QCOMPARE(QString::fromStdString(engine::comb(codes, order)), expected);
}

void TestAnalysis::verdict_data()
{
    QTest::addColumn<std::optional<double>>("fs_n");
    QTest::addColumn<std::optional<double>>("fs_i");
    QTest::addColumn<double>("target");
    QTest::addColumn<QString>("expected");
    using O = std::optional<double>;
    // An absent safety factor means non-liquefiable by that method, and two of them give the
    // verdict NL.
    QTest::newRow("both absent") << O() << O() << 1.0 << "NL";
    // A method without a factor does not count as disagreeing: 0.9 alone gives LIQ, while 0.9
    // beside 1.1 gives BORDER.
    QTest::newRow("one below") << O(0.9) << O() << 1.0 << "LIQ";
    QTest::newRow("both below") << O(0.8) << O(0.95) << 1.0 << "LIQ";
    QTest::newRow("disagree") << O(0.9) << O(1.1) << 1.0 << "BORDER";
    // A factor equal to the target is not below it, so this is a thin margin and not liquefaction.
    QTest::newRow("exactly the target") << O(1.0) << O(1.0) << 1.0 << "MARGIN";
    // The margin ends at 1.25 times the target. For a target of 1.0, a factor of 1.2 is still
    // inside it and 1.25 is enough.
    QTest::newRow("single small margin") << O(1.2) << O() << 1.0 << "MARGIN";
    QTest::newRow("ib alone below") << O() << O(0.99) << 1.0 << "LIQ";
    QTest::newRow("enough margin") << O(1.25) << O(1.3) << 1.0 << "OK";
    // Both factors are compared with the target and not with 1.0: 1.2 is below 1.3 and 1.4 is
    // above it, so the methods disagree.
    QTest::newRow("higher target") << O(1.2) << O(1.4) << 1.3 << "BORDER";
    // 1.25 × 1.12 is 1.4 by hand and 1.4000000000000001 in binary.
    QTest::newRow("on the margin of target 1.12") << O(1.4) << O(1.5) << 1.12 << "OK";
    // The limit here is 1.25 × 1.12 = 1.4, so the tolerance that accepts 1.4 itself must still
    // reject 1.39.
    QTest::newRow("below the margin of target 1.12") << O(1.39) << O(1.5) << 1.12 << "MARGIN";
    QTest::newRow("above the margin of target 1.12") << O(1.41) << O(1.5) << 1.12 << "OK";
    // The largest double below 1.0 has to be treated as 1.0; a plain comparison would turn the
    // verdict into LIQ.
    QTest::newRow("FS 1 less a binary residue") << O(std::nextafter(1.0, 0.0)) << O() << 1.0 << "MARGIN";
    QTest::newRow("FS 1.25 less a binary residue") << O(std::nextafter(1.25, 0.0)) << O() << 1.0 << "OK";
}

void TestAnalysis::verdict()
{
    QFETCH(std::optional<double>, fs_n);
    QFETCH(std::optional<double>, fs_i);
    QFETCH(double, target);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromLatin1(engine::code(engine::verdict(fs_n, fs_i, target))), expected);
}

void TestAnalysis::json_form()
{
    ProjectDocument doc = project();
    doc["site"]["mags"] = J("[6, 6.5, 7.5]");
    const AnalysisResult r = engine::analyze(doc);
    const auto j = engine::to_json(r);
    std::vector<std::string> keys;
    for (const auto& [k, v] : j.items())
        keys.push_back(k);
    // The order of the keys is compared as well as their names, so moving a member in the JSON
    // form fails here.
    QCOMPARE(keys, (std::vector<std::string>{"site", "samples", "s2800", "sm7", "layers", "trig",
                                             "excluded", "zones", "consequences"}));
    QCOMPARE(j["site"]["mags"], J("[6.0, 6.5, 7.5]"));
    QCOMPARE(j["samples"].size(), std::size_t(3));
    // Magnitudes become text keys without trailing zeros, "6" and not "6.0", and readers of the
    // JSON must build them in the same way.
    QVERIFY(j["zones"].contains("6") && j["zones"].contains("6.5") && j["zones"].contains("7.5"));
    QVERIFY(j["zones"]["6"]["nceer"].is_array() && j["zones"]["6"]["ib"].is_array());

    // Positions in this array follow the sorted depths 1, 2, 3, 5, 8, 12, 13 and 16 m, so 0 is the
    // test at 1 m and 5 the one at 12 m.
    const auto& dry = j["trig"][0];
    QCOMPARE(dry["status"], ProjectDocument("DRY"));
    QVERIFY(dry["N160"].is_null());
    QCOMPARE(dry["fc_src"], ProjectDocument(1.0)); // the sample at 1 m
    QCOMPARE(dry["fc_same_layer"], ProjectDocument(true));
    QCOMPARE(j["trig"][4]["fc_same_layer"], ProjectDocument(false)); // 8 m, from the 4 m sample
    // A test that was not evaluated leaves these keys out altogether, whereas its missing (N1)60
    // is present as null.
    QVERIFY(!dry.contains("by_M") && !dry.contains("base"));

    const auto& ev = j["trig"][2]; // 3 m
    QCOMPARE(ev["fc_src"], ProjectDocument("input"));
    QVERIFY(ev["fc_same_layer"].is_null());
    // The fourteen NCEER members and the test's consequences by them.
    QCOMPARE(ev["base"].size(), std::size_t(18));
    QVERIFY(ev["base"].contains("CN") && ev["base"].contains("settle") && !ev["base"].contains("PL"));
    // The base repeats the result of the first magnitude, which is 6 in this test.
    QCOMPARE(ev["by_M"]["6"]["nceer"], ev["base"]);
    std::vector<std::string> ib_keys;
    for (const auto& [k, v] : ev["by_M"]["7.5"]["ib"].items())
        ib_keys.push_back(k);
    QCOMPARE(ib_keys, (std::vector<std::string>{"N160", "Ncs", "rd", "CSR", "MSF", "Ks", "CRR", "FS",
                                                "lpi", "gmax", "ev", "settle", "PL"}));
    // A null safety factor is how the JSON says non-liquefiable.
    QVERIFY(j["trig"][5]["by_M"]["6"]["nceer"]["FS"].is_null()); // 12 m, N 40: NL

    const auto& layer = j["layers"][3];
    // The layer's input fields and its computed ones sit side by side in a single object.
    QCOMPARE(layer["note"], ProjectDocument("x"));
    QCOMPARE(layer["idx"], ProjectDocument(3));
    QVERIFY(layer["fs"]["6.5"].contains("nl_all"));
    // The dry crust still has an entry for each magnitude, with null inside, so a reader finds the
    // key but no answer.
    QVERIFY(j["layers"][0]["fs"]["6"]["nl_all"].is_null());
    QVERIFY(j["s2800"][0].contains("E_a") && j["sm7"][0].contains("wll"));
    QCOMPARE(j["s2800"][1]["inS"], ProjectDocument(100));
    QCOMPARE(engine::mag_key(7.0), std::string("7"));
}

void TestAnalysis::every_spt_row_accounted_for()
{
    ProjectDocument doc = project();
    // Rows 11 and 12: a refusal in the sand, a mistyped third increment.
    doc["spt"].push_back(J(R"({"depth": 4, "n1": 20, "n2": 35, "n3": "50/8cm"})"));
    // The third count ends in the letter O, not a zero, so it looks like a number but cannot be
    // read as one.
    doc["spt"].push_back(J(R"({"depth": 15, "n1": 3, "n2": 7, "n3": "1O", "fc": 40})"));
    const AnalysisResult r = engine::analyze(doc);

    // Every input row is either a test or a row left out, once.
    std::vector<int> rows;
    for (const auto& t : r.trig)
        rows.push_back(t.row);
    for (const auto& x : r.excluded)
        rows.push_back(x.row);
    // Tests come in depth order and the rows left out follow in a list of their own, so the
    // numbers are sorted before comparison.
    std::sort(rows.begin(), rows.end());
    // Rows are numbered from 1 in the order of entry. A lost row leaves a gap here and a row
    // reported twice shows as a repeat.
    QCOMPARE(rows, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // The deepest test was typed first, so it keeps row 1 although it comes last among the
    // records.
    QCOMPARE(at(r, 16).row, 1);

    // Left out, in the order of the sorting (an unreadable depth as 0).
    QCOMPARE(r.excluded.size(), std::size_t(3));
    struct Left {
        int row;
        engine::SptIssueCode code;
        const char* column;
    };
    // Row 10 has no depth and sorts as 0, ahead of row 9 at 14 m and row 12 at 15 m. The column
    // names the field to blame: row 9 has its first and third counts but lacks the second.
    const std::array<Left, 3> left{Left{10, engine::SptIssueCode::NoDepth, "depth"},
                                   Left{9, engine::SptIssueCode::NoSecond, "n2"},
                                   Left{12, engine::SptIssueCode::BadCount, "n3"}};
    for (std::size_t i = 0; i < left.size(); ++i) {
        QCOMPARE(r.excluded[i].row, left[i].row);
        QCOMPARE(r.excluded[i].why.code, left[i].code);
        QCOMPARE(r.excluded[i].why.column, std::string(left[i].column));
    }
    const engine::ExcludedSpt& typo = r.excluded[2];
    // The rejected value is kept exactly as typed, both in the row and in the reason, so that a
    // message can show it.
    QCOMPARE(typo.n3, ProjectDocument("1O"));
    QCOMPARE(typo.why.typed, std::string("1O"));
    QCOMPARE(typo.fc, ProjectDocument(40));
    COMPARE_OPT(typo.depth, std::optional<double>(15.0), 0.0);

    // The refusal is evaluated with N = 50, and both methods find it
    // non-liquefiable there.
    const engine::SptRecord& refusal = at(r, 4);
    QVERIFY(refusal.refusal);
    // A third entry of "50/8cm" sets N to 50; the second count of 35 is not added to it.
    QCOMPARE(refusal.N, 50.0);
    QCOMPARE(refusal.n3, ProjectDocument("50/8cm"));
    QCOMPARE(status_code(refusal.status), QString("EV"));
    for (const double M : {6.5, 7.5}) {
        const engine::MethodPair& p = refusal.by_M.at(M);
        COMPARE_OPT(p.nceer.FS, std::nullopt, 0.0);
        COMPARE_OPT(p.ib.FS, std::nullopt, 0.0);
        // The corrected count is computed from N = 50 as for an ordinary test, so a refusal passes
        // through the same method.
        QCOMPARE(p.nceer.N160, engine::nceer(r.site, 4, 50, refusal.FC, M).N160);
    }
    // The flag belongs to the single test: the one at 5 m in the same sand stays an ordinary
    // count.
    QVERIFY(!at(r, 5).refusal);

    // The JSON form carries both, `trig` unchanged in meaning.
    const auto j = engine::to_json(r);
    QCOMPARE(j["trig"].size(), r.trig.size());
    QCOMPARE(j["excluded"].size(), std::size_t(3));
    const auto& x = j["excluded"][2];
    QCOMPARE(x["row"], ProjectDocument(12));
    QCOMPARE(x["depth"], ProjectDocument(15));
    QCOMPARE(x["n3"], ProjectDocument("1O"));
    QCOMPARE(x["reason"]["code"], ProjectDocument("bad_count"));
    QCOMPARE(x["reason"]["column"], ProjectDocument("n3"));
    // The text is compared with issue_text() so that its wording can change in one place without
    // breaking this test.
    QCOMPARE(x["reason"]["text"], ProjectDocument(engine::issue_text(typo.why)));
    QVERIFY(j["excluded"][0]["reason"]["column"] == ProjectDocument("depth"));
    // Both flags are present on every test, not just on the refusal; for the others they are false
    // and null.
    for (const auto& t : j["trig"])
        if (t["depth"] == ProjectDocument(4.0))
            QVERIFY(t["refusal"] == ProjectDocument(true) && t["row"] == ProjectDocument(11));
        else
            QVERIFY(t["refusal"] == ProjectDocument(false) && t["issue"].is_null());
}

// The engine draws nothing, so these tests run without a GUI application.
QTEST_GUILESS_MAIN(TestAnalysis)
#include "tst_analysis.moc"
