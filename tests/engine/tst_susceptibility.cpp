/**
 * \file tst_susceptibility.cpp
 * \brief Tests of the Standard 2800 and Part 7 susceptibility checks.
 */
#include "engine/input.h"
#include "engine/susceptibility.h"
#include "testutil.h"

using engine::ProjectDocument;
using engine::Site;

namespace {

Site site_with(double gwt, double df)
{
    ProjectDocument doc = J(R"({"site": {}, "layers": [{"top": 0, "bot": 30, "gamma": 19}]})");
    doc["site"]["gwt"] = gwt;
    doc["site"]["df"] = df;
    return Site(doc);
}

/// A fine sand whose gradation lies wholly in the susceptible zone (inS 100).
ProjectDocument sand(double depth)
{
    ProjectDocument s = J(R"({"uscs": "SP-SM", "clay": 2, "silt": 6, "fc": 8, "gravel": 0,
        "d10": 0.1, "d30": 0.14, "d50": 0.18, "d60": 0.2, "pi": "NP"})");
    s["depth"] = depth;
    return s;
}

/// A CL sample below the water table meeting every general condition of Part 7.
ProjectDocument lean_clay()
{
    return J(R"({"depth": 5, "uscs": "CL", "fc": 30, "ll": 30, "w": 28, "pi": 10, "f005": 10})");
}

} // namespace

class TestSusceptibility : public QObject {
    Q_OBJECT
private slots:
    void criterion_a_data();
    void criterion_a();
    void check_2800_data();
    void check_2800();
    void groundwater_limits();
    void is_cohesive_data();
    void is_cohesive();
    void check_m7_data();
    void check_m7();
    void water_ratio();
};

void TestSusceptibility::criterion_a_data()
{
    QTest::addColumn<ProjectDocument>("sample");
    QTest::addColumn<QString>("A");
    QTest::addColumn<QString>("result");
    QTest::newRow("inside") << sand(5) << "Y" << "S";
    QTest::newRow("absent share") << J(R"({"depth": 5})") << "?" << "B";
    QTest::newRow("outside") << J(R"({"depth": 5, "d10": 5, "d60": 30, "gravel": 70})") << "N" << "NS";
}

void TestSusceptibility::criterion_a()
{
    QFETCH(ProjectDocument, sample);
    QFETCH(QString, A);
    QFETCH(QString, result);
    const auto r = engine::check_2800(site_with(2, 1), sample, std::nullopt);
    QCOMPARE(QString::fromStdString(r.A), A);
    QCOMPARE(QString::fromStdString(r.result), result);
}

void TestSusceptibility::check_2800_data()
{
    QTest::addColumn<ProjectDocument>("sample");
    QTest::addColumn<std::optional<double>>("n160");
    QTest::addColumn<QString>("codes"); // E_a E_b E_c E_d result
    using O = std::optional<double>;
    auto with = [](ProjectDocument s, const char* patch) {
        s.merge_patch(J(patch));
        return s;
    };
    QTest::newRow("susceptible sand") << sand(5) << O(10) << "N NA NA N S";
    QTest::newRow("above water") << sand(1) << O(10) << "N NA NA N NS";
    QTest::newRow("at the water table") << sand(2) << O(10) << "N NA NA N S";
    QTest::newRow("clay 25 with PI 25") << with(sand(5), R"({"clay": 25, "pi": 25})") << O()
                                        << "Y NA NA N NS";
    QTest::newRow("clay 25 non-plastic") << with(sand(5), R"({"clay": 25, "pi": "NP"})") << O()
                                         << "N NA NA N S";
    QTest::newRow("silt 40 without n160") << with(sand(5), R"({"silt": 40})") << O()
                                          << "N N NA N S";
    QTest::newRow("silt 40 dense") << with(sand(5), R"({"silt": 40})") << O(21) << "N Y NA N NS";
    QTest::newRow("fines unreported, dense") << with(sand(5), R"({"fc": null, "silt": null})")
                                             << O(35) << "N NA Y N NS";
    QTest::newRow("clean sand loose") << with(sand(5), R"({"fc": 4})") << O(30) << "N NA N N S";
    QTest::newRow("20 m below foundation") << sand(21) << O() << "N NA NA N S";
    QTest::newRow("over 20 m below foundation") << sand(21.01) << O() << "N NA NA Y NS";
}

void TestSusceptibility::check_2800()
{
    QFETCH(ProjectDocument, sample);
    QFETCH(std::optional<double>, n160);
    QFETCH(QString, codes);
    const auto r = engine::check_2800(site_with(2, 1), sample, n160);
    const QString actual = QString::fromStdString(r.E_a + " " + r.E_b + " " + r.E_c + " " + r.E_d
                                                  + " " + r.result);
    QCOMPARE(actual, codes);
    QCOMPARE(r.n160, n160);
    QCOMPARE(r.depth, *engine::num(sample["depth"]));
}

void TestSusceptibility::groundwater_limits()
{
    // Water at 10 m admits criterion B but fails G1.
    const auto b10 = engine::check_2800(site_with(10, 0), sand(12), std::nullopt);
    QCOMPARE(b10.B, std::string("Y"));
    const auto m10 = engine::check_m7(site_with(10, 0), sand(12));
    QCOMPARE(m10.G1, std::string("N"));
    QCOMPARE(m10.result, std::string("NS"));
    // 12 m below the surface, 9 m below a 3 m foundation.
    QCOMPARE(engine::check_2800(site_with(12, 3), sand(13), std::nullopt).B, std::string("Y"));
    QCOMPARE(engine::check_m7(site_with(12, 3), sand(13)).G1, std::string("Y"));
    const auto far = engine::check_2800(site_with(12, 1), sand(13), std::nullopt);
    QCOMPARE(far.B, std::string("N"));
    QCOMPARE(far.result, std::string("NS"));
    QVERIFY(engine::check_m7(site_with(2, 1), sand(2)).sat);
}

void TestSusceptibility::is_cohesive_data()
{
    QTest::addColumn<ProjectDocument>("sample");
    QTest::addColumn<QString>("expected");
    QTest::newRow("NP wins over CL") << J(R"({"uscs": "CL", "pi": "NP"})") << "N";
    QTest::newRow("sc-sm lower case") << J(R"({"uscs": " sc-sm "})") << "Y";
    QTest::newRow("CLAY begins with C") << J(R"({"uscs": "CLAY"})") << "Y";
    QTest::newRow("GC") << J(R"({"uscs": "GC"})") << "Y";
    QTest::newRow("ML PI 7") << J(R"({"uscs": "ML", "pi": 7})") << "Y";
    QTest::newRow("ML PI 6.9") << J(R"({"uscs": "ML", "pi": 6.9})") << "N";
    QTest::newRow("SM no PI") << J(R"({"uscs": "SM"})") << "?";
    QTest::newRow("CL with real 0.0") << J(R"({"uscs": "CL", "pi": 0.0})") << "Y";
    QTest::newRow("ML with integer 0") << J(R"({"uscs": "ML", "pi": 0})") << "N";
}

void TestSusceptibility::is_cohesive()
{
    QFETCH(ProjectDocument, sample);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(engine::is_cohesive(sample)), expected);
}

void TestSusceptibility::check_m7_data()
{
    QTest::addColumn<ProjectDocument>("sample");
    QTest::addColumn<QString>("codes"); // coh C1 C2 C3 G1 G2 G3 G4 result
    auto with = [](ProjectDocument s, const char* patch) {
        s.merge_patch(J(patch));
        return s;
    };
    QTest::newRow("CL susceptible") << lean_clay() << "Y Y Y Y Y Y Y Y S";
    QTest::newRow("CL without LL") << with(lean_clay(), R"({"ll": null})") << "Y Y ? ? Y Y Y Y C";
    QTest::newRow("CL with f005 20") << with(lean_clay(), R"({"f005": 20})") << "Y N Y Y Y Y Y Y NS";
    QTest::newRow("CL without f005")
        << with(lean_clay(), R"({"f005": null})") << "Y N Y Y Y Y Y Y NS";
    QTest::newRow("undetermined, LL 40")
        << J(R"({"depth": 5, "uscs": "SM", "fc": 20, "ll": 40, "w": 20, "f005": 5})")
        << "? Y N N Y Y Y Y C";
    QTest::newRow("SM fc 50 no PI") << J(R"({"depth": 5, "uscs": "SM", "fc": 50, "f005": 5})")
                                    << "? Y ? ? Y Y ? Y C";
    QTest::newRow("coarse d50") << with(sand(5), R"({"d50": 12})") << "N Y ? ? Y Y Y N NS";
    QTest::newRow("non-cohesive sand") << sand(5) << "N Y ? ? Y Y Y Y S";
    QTest::newRow("above water") << sand(1) << "N Y ? ? Y Y Y Y NS";
    QTest::newRow("high PI fines")
        << J(R"({"depth": 5, "uscs": "ML", "fc": 60, "pi": 16, "f005": 5})") << "Y Y ? ? Y Y N Y NS";
    QTest::newRow("deep") << sand(22) << "N Y ? ? Y N Y Y NS";
}

void TestSusceptibility::check_m7()
{
    QFETCH(ProjectDocument, sample);
    QFETCH(QString, codes);
    const auto r = engine::check_m7(site_with(2, 1), sample);
    const std::string actual = r.coh + " " + r.C1 + " " + r.C2 + " " + r.C3 + " " + r.G1 + " "
                               + r.G2 + " " + r.G3 + " " + r.G4 + " " + r.result;
    QCOMPARE(QString::fromStdString(actual), codes);
}

void TestSusceptibility::water_ratio()
{
    const Site s = site_with(2, 1);
    const auto r = engine::check_m7(s, lean_clay());
    COMPARE_OPT(r.wll, std::optional<double>(28.0 / 30.0), 1e-12);
    COMPARE_OPT(r.f005, std::optional<double>(10.0), 0.0);
    QVERIFY(!engine::check_m7(s, J(R"({"depth": 5, "w": 0, "ll": 30})")).wll);
    QVERIFY(!engine::check_m7(s, J(R"({"depth": 5, "w": 20, "ll": 0})")).wll);
}

QTEST_GUILESS_MAIN(TestSusceptibility)
#include "tst_susceptibility.moc"
