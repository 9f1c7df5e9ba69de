/**
 * \file tst_susceptibility.cpp
 * \brief Tests of the Standard 2800 and Part 7 susceptibility checks.
 */
#include "engine/input.h"
#include "engine/susceptibility.h"
#include "testutil.h"

#include <map>

using engine::ProjectDocument;
using engine::Site;

namespace {

// Only the water depth and the foundation depth are set; other site values are left out of the
// document. Some rows sample near 32 m, below the single 30 m layer, and still expect a code.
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
    // Clay 2 and silt 6 add up to the fines 8 here. Rows that patch a single value do not
    // rebalance the others, for instance silt 40 beside fines 8, because each aims at one limit
    // only. The plasticity index is the text NP, not a number.
    ProjectDocument s = J(R"({"uscs": "SP-SM", "clay": 2, "silt": 6, "fc": 8, "gravel": 0,
        "d10": 0.1, "d30": 0.14, "d50": 0.18, "d60": 0.2, "pi": "NP"})");
    s["depth"] = depth;
    return s;
}

/// A CL sample below the water table meeting every general condition of Part 7.
ProjectDocument lean_clay()
{
    // The values clear their limits with some margin: f005 10 against 15, liquid limit 30 against
    // 35, fines 30 against 35, and w / LL = 28 / 30 = 0.93 against 0.9. A patch can therefore
    // upset one condition alone, except that a changed ll moves both C2 and C3.
    return J(R"({"depth": 5, "uscs": "CL", "fc": 30, "ll": 30, "w": 28, "pi": 10, "f005": 10})");
}

} // namespace

// Qt Test calls each slot ending in _data before the test of that name to fill its table, and the
// test then runs once per row; QFETCH names and types must match the columns. Most tables pin the
// codes of typical samples, while limits_by_hand pins single codes at their limits.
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
    void limits_by_hand_data();
    void limits_by_hand();
};

// Covers both sides of the two cut-offs on the share: 70 and 71 give Y, 69, 56 and 55 give B, 54
// and 31 give N. One level more or less moves a share by several points, 1 / 13 being 7.7.
void TestSusceptibility::criterion_a_data()
{
    // The limit rows are fine soils of clay c (at 0.002 mm) and fines f (at
    // 0.075 mm) without gravel: levels below c are skipped, and a level lies
    // in the susceptible zone of Figure P9-1 (a) from the first one whose
    // diameter on the log-linear line from (0.002, c) to (0.075, f) reaches
    // S_L (every level stays left of S_R).
    QTest::addColumn<ProjectDocument>("sample");
    QTest::addColumn<int>("inS"); // -1: absent
    QTest::addColumn<QString>("A");
    // Water at 2 m, a foundation at 1 m and samples at 5 m meet the other conditions, so the
    // result follows A. The row with 6 / 11 = 54.5 expects B, so the rounded 55 is what counts; a
    // cut-off of 55 on the raw share would give N.
    QTest::addColumn<QString>("result");
    QTest::newRow("inside") << sand(5) << 100 << "Y" << "S";
    // Without any gradation there is no share, and the unknown criterion leads to B and not to NS,
    // so missing data does not rule the sample out.
    QTest::newRow("absent share") << J(R"({"depth": 5})") << -1 << "?" << "B";
    // Curve (4.75, 30)–(9.5, 100) after the falling points are dropped: of
    // the 13 levels 30–90 % only 75–90 % come back inside S_R: 4 / 13.
    QTest::newRow("outside") << J(R"({"depth": 5, "d10": 5, "d60": 30, "gravel": 70})") << 31 << "N" << "NS";
    // 45–90 %: 10 levels, 60–90 % inside: 7 / 10.
    QTest::newRow("70: clay 45 fc 69") << J(R"({"depth": 5, "clay": 45, "fc": 69})") << 70 << "Y" << "S";
    // 30–90 %: 13 levels, 50–90 % inside: 9 / 13 = 69.2.
    QTest::newRow("69: clay 30 fc 70") << J(R"({"depth": 5, "clay": 30, "fc": 70})") << 69 << "B" << "B";
    // 60–90 %: 7 levels, 70–90 % inside: 5 / 7 = 71.4.
    QTest::newRow("71: clay 60 fc 72") << J(R"({"depth": 5, "clay": 60, "fc": 72})") << 71 << "Y" << "S";
    // 40–90 %: 11 levels, 65–90 % inside: 6 / 11 = 54.5, rounded to 55.
    QTest::newRow("55: clay 40 fc 79") << J(R"({"depth": 5, "clay": 40, "fc": 79})") << 55 << "B" << "B";
    // 30–90 %: 13 levels, 60–90 % inside: 7 / 13 = 53.8.
    QTest::newRow("54: clay 30 fc 82") << J(R"({"depth": 5, "clay": 30, "fc": 82})") << 54 << "N" << "NS";
    // 50–90 %: 9 levels, 70–90 % inside: 5 / 9 = 55.6.
    QTest::newRow("56: clay 50 fc 78") << J(R"({"depth": 5, "clay": 50, "fc": 78})") << 56 << "B" << "B";
}

void TestSusceptibility::criterion_a()
{
    QFETCH(ProjectDocument, sample);
    QFETCH(int, inS);
    QFETCH(QString, A);
    QFETCH(QString, result);
    // No blow count is passed, so exemptions (b) and (c), which need a high (N1)60, cannot turn a
    // row into NS.
    const auto r = engine::check_2800(site_with(2, 1), sample, std::nullopt);
    QCOMPARE(r.inS.value_or(-1), inS);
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
        // The sample is a by-value copy, so the caller's document keeps its values. In a merge
        // patch a null removes the member, which is how rows make a value absent.
        s.merge_patch(J(patch));
        return s;
    };
    QTest::newRow("susceptible sand") << sand(5) << O(10) << "N NA NA N S";
    // None of the four codes shows this case: 1 m lies above the water at 2 m, and that alone
    // gives NS. The next row puts the sample at the water level itself, which counts as below
    // water.
    QTest::newRow("above water") << sand(1) << O(10) << "N NA NA N NS";
    QTest::newRow("at the water table") << sand(2) << O(10) << "N NA NA N S";
    QTest::newRow("clay 25 with PI 25") << with(sand(5), R"({"clay": 25, "pi": 25})") << O()
                                        << "Y NA NA N NS";
    QTest::newRow("clay 25 non-plastic") << with(sand(5), R"({"clay": 25, "pi": "NP"})") << O()
                                         << "N NA NA N S";
    // Silt 40 makes (b) applicable, but without a blow count it cannot be shown to be met. The
    // code is then N, not Y or NA, and the sample remains S.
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

// Criterion B and G1 measure the same distance, from the foundation down to the water, against the
// same 10 m, but B includes the limit and G1 does not. In these cases the samples lie 1 or 2 m
// below the water, so only the distance decides.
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

// An index given as NP decides first, then a C in the symbol, then a numeric index against 7, with
// the limit itself counted as cohesive. Without any of these the answer is unknown.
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
    QTest::newRow("ML PI 7.1") << J(R"({"uscs": "ML", "pi": 7.1})") << "Y";
    QTest::newRow("SM no PI") << J(R"({"uscs": "SM"})") << "?";
    // A numeric 0 is not the text NP, so the C of the symbol still wins. For ML, which has no C,
    // the same 0 falls below 7 and gives N.
    QTest::newRow("CL with real 0.0") << J(R"({"uscs": "CL", "pi": 0.0})") << "Y";
    QTest::newRow("ML with integer 0") << J(R"({"uscs": "ML", "pi": 0})") << "N";
}

void TestSusceptibility::is_cohesive()
{
    QFETCH(ProjectDocument, sample);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(engine::is_cohesive(sample)), expected);
}

// For a cohesive sample the result needs C1 to C3 as well as the G codes. For a non-cohesive one
// the C codes are reported but do not count, which is why sand() reaches S with C2 and C3 unknown.
void TestSusceptibility::check_m7_data()
{
    QTest::addColumn<ProjectDocument>("sample");
    QTest::addColumn<QString>("codes"); // coh C1 C2 C3 G1 G2 G3 G4 result
    auto with = [](ProjectDocument s, const char* patch) {
        s.merge_patch(J(patch));
        return s;
    };
    QTest::newRow("CL susceptible") << lean_clay() << "Y Y Y Y Y Y Y Y S";
    // Without a liquid limit neither C2 nor the ratio behind C3 can be formed, so the result is C,
    // neither S nor NS.
    QTest::newRow("CL without LL") << with(lean_clay(), R"({"ll": null})") << "Y Y ? ? Y Y Y Y C";
    QTest::newRow("CL with f005 20") << with(lean_clay(), R"({"f005": 20})") << "Y N Y Y Y Y Y Y NS";
    QTest::newRow("CL without f005")
        << with(lean_clay(), R"({"f005": null})") << "Y N Y Y Y Y Y Y NS";
    // The soil fails C2 and C3, but its cohesion is unknown: cohesive it would be NS, non-cohesive
    // it would be S, so the result stays C. Fines of 20 meet G3 without an index.
    QTest::newRow("undetermined, LL 40")
        << J(R"({"depth": 5, "uscs": "SM", "fc": 20, "ll": 40, "w": 20, "f005": 5})")
        << "? Y N N Y Y Y Y C";
    QTest::newRow("SM fc 50 no PI") << J(R"({"depth": 5, "uscs": "SM", "fc": 50, "f005": 5})")
                                    << "? Y ? ? Y Y ? Y C";
    QTest::newRow("coarse d50") << with(sand(5), R"({"d50": 12})") << "N Y ? ? Y Y Y N NS";
    QTest::newRow("non-cohesive sand") << sand(5) << "N Y ? ? Y Y Y Y S";
    // All four G codes are met, yet the sample at 1 m lies above the water at 2 m, so saturation,
    // which has no code in this string, gives NS.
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
    // A water content of 0 gives no ratio rather than a ratio of 0. A liquid limit of 0 in the
    // next check gives none either, as it would be the divisor.
    QVERIFY(!engine::check_m7(s, J(R"({"depth": 5, "w": 0, "ll": 30})")).wll);
    QVERIFY(!engine::check_m7(s, J(R"({"depth": 5, "w": 20, "ll": 0})")).wll);
}

// Limits need their own rows because decimal inputs seldom have exact binary forms. In doubles
// 16.1 − 6.1 gives 10.000000000000002 and 16.4 − 6.4 gives 9.999999999999998, so plain comparisons
// would fail B and pass G1, against the hand result of 10.
void TestSusceptibility::limits_by_hand_data()
{
    // Typed values whose worked-out quantity lies exactly on a limit of the
    // codes, and one unit of the last typed digit to either side.
    QTest::addColumn<double>("gwt");
    QTest::addColumn<double>("df");
    QTest::addColumn<ProjectDocument>("sample");
    QTest::addColumn<std::optional<double>>("n160");
    QTest::addColumn<QString>("code"); // which criterion
    QTest::addColumn<QString>("expected");
    using O = std::optional<double>;
    auto with = [](ProjectDocument s, const char* patch) {
        s.merge_patch(J(patch));
        return s;
    };
    // Criterion B: water at most 10 m below the foundation (16.1 − 6.1 = 10).
    QTest::newRow("B, gwt 16.1 df 6.1") << 16.1 << 6.1 << sand(17) << O() << "B" << "Y";
    QTest::newRow("B, gwt 16.1 df 6.0") << 16.1 << 6.0 << sand(17) << O() << "B" << "N";
    QTest::newRow("B, gwt 16.1 df 6.2") << 16.1 << 6.2 << sand(17) << O() << "B" << "Y";
    // G1: water less than 10 m below the foundation (16.4 − 6.4 = 10).
    QTest::newRow("G1, gwt 16.4 df 6.4") << 16.4 << 6.4 << sand(17) << O() << "G1" << "N";
    QTest::newRow("G1, gwt 16.4 df 6.3") << 16.4 << 6.3 << sand(17) << O() << "G1" << "N";
    QTest::newRow("G1, gwt 16.4 df 6.5") << 16.4 << 6.5 << sand(17) << O() << "G1" << "Y";
    // Exemption (d): more than 20 m below the foundation (32.02 − 12.02 = 20).
    QTest::newRow("E_d, z 32.02 df 12.02") << 2.0 << 12.02 << sand(32.02) << O() << "E_d" << "N";
    QTest::newRow("E_d, z 32.01 df 12.02") << 2.0 << 12.02 << sand(32.01) << O() << "E_d" << "N";
    QTest::newRow("E_d, z 32.03 df 12.02") << 2.0 << 12.02 << sand(32.03) << O() << "E_d" << "Y";
    // G2: less than 20 m below the foundation (32.05 − 12.05 = 20).
    QTest::newRow("G2, z 32.05 df 12.05") << 2.0 << 12.05 << sand(32.05) << O() << "G2" << "N";
    // At exactly 20 m a sample is neither exempt under (d) nor inside G2; here 32.04 − 12.05 =
    // 19.99 m is inside.
    QTest::newRow("G2, z 32.04 df 12.05") << 2.0 << 12.05 << sand(32.04) << O() << "G2" << "Y";
    QTest::newRow("G2, z 32.06 df 12.05") << 2.0 << 12.05 << sand(32.06) << O() << "G2" << "N";
    // Exemption (b): (N1)60 above 20, here N × ER / 60 × CB × CR with
    // ER 62.5 %, CB 1.2, CR 0.8: N = 20 gives exactly 20.
    const auto silty = with(sand(5), R"({"silt": 40})");
    // The factor is 62.5 / 60 × 1.2 × 0.8 = 1, so (N1)60 equals N by hand. The product is passed
    // unrounded, so N 20 may miss 20 by a binary residue and must still count as the limit, which
    // does not exempt.
    QTest::newRow("E_b, N 20") << 2.0 << 1.0 << silty << O(20 * (62.5 / 60) * 1.2 * 0.8) << "E_b" << "N";
    QTest::newRow("E_b, N 19") << 2.0 << 1.0 << silty << O(19 * (62.5 / 60) * 1.2 * 0.8) << "E_b" << "N";
    QTest::newRow("E_b, N 21") << 2.0 << 1.0 << silty << O(21 * (62.5 / 60) * 1.2 * 0.8) << "E_b" << "Y";
    // Exemption (c): (N1)60 above 30, with ER 100 % and CB 0.9: N = 20 gives 30.
    const auto clean = with(sand(5), R"({"fc": 4})");
    QTest::newRow("E_c, N 20") << 2.0 << 1.0 << clean << O(20 * (100 / 60.0) * 0.9) << "E_c" << "N";
    QTest::newRow("E_c, N 19") << 2.0 << 1.0 << clean << O(19 * (100 / 60.0) * 0.9) << "E_c" << "N";
    QTest::newRow("E_c, N 21") << 2.0 << 1.0 << clean << O(21 * (100 / 60.0) * 0.9) << "E_c" << "Y";
    // Criterion B and G1 with the foundation at the surface.
    QTest::newRow("B, gwt 10") << 10.0 << 0.0 << sand(12) << O() << "B" << "Y";
    QTest::newRow("B, gwt 9.9") << 9.9 << 0.0 << sand(12) << O() << "B" << "Y";
    QTest::newRow("B, gwt 10.1") << 10.1 << 0.0 << sand(12) << O() << "B" << "N";
    QTest::newRow("G1, gwt 10") << 10.0 << 0.0 << sand(12) << O() << "G1" << "N";
    QTest::newRow("G1, gwt 9.9") << 9.9 << 0.0 << sand(12) << O() << "G1" << "Y";
    QTest::newRow("G1, gwt 10.1") << 10.1 << 0.0 << sand(12) << O() << "G1" << "N";
    // Exemption (a): more than 20 % clay and a plasticity index above 20.
    QTest::newRow("E_a, clay 20 PI 25") << 2.0 << 1.0 << with(sand(5), R"({"clay": 20, "pi": 25})") << O() << "E_a" << "N";
    QTest::newRow("E_a, clay 19.9 PI 25") << 2.0 << 1.0 << with(sand(5), R"({"clay": 19.9, "pi": 25})") << O() << "E_a" << "N";
    QTest::newRow("E_a, clay 20.1 PI 25") << 2.0 << 1.0 << with(sand(5), R"({"clay": 20.1, "pi": 25})") << O() << "E_a" << "Y";
    QTest::newRow("E_a, clay 25 PI 20") << 2.0 << 1.0 << with(sand(5), R"({"clay": 25, "pi": 20})") << O() << "E_a" << "N";
    QTest::newRow("E_a, clay 25 PI 19.9") << 2.0 << 1.0 << with(sand(5), R"({"clay": 25, "pi": 19.9})") << O() << "E_a" << "N";
    QTest::newRow("E_a, clay 25 PI 20.1") << 2.0 << 1.0 << with(sand(5), R"({"clay": 25, "pi": 20.1})") << O() << "E_a" << "Y";
    // Exemption (b) applies to more than 35 % silt.
    QTest::newRow("E_b, silt 35") << 2.0 << 1.0 << with(sand(5), R"({"silt": 35})") << O(25) << "E_b" << "NA";
    // The blow count 25 is above 20, so silt alone decides between NA and Y.
    QTest::newRow("E_b, silt 34.9") << 2.0 << 1.0 << with(sand(5), R"({"silt": 34.9})") << O(25) << "E_b" << "NA";
    QTest::newRow("E_b, silt 35.1") << 2.0 << 1.0 << with(sand(5), R"({"silt": 35.1})") << O(25) << "E_b" << "Y";
    // Exemption (c) applies to fines below 5 %.
    QTest::newRow("E_c, fc 5") << 2.0 << 1.0 << with(sand(5), R"({"fc": 5})") << O(35) << "E_c" << "NA";
    QTest::newRow("E_c, fc 4.9") << 2.0 << 1.0 << with(sand(5), R"({"fc": 4.9})") << O(35) << "E_c" << "Y";
    QTest::newRow("E_c, fc 5.1") << 2.0 << 1.0 << with(sand(5), R"({"fc": 5.1})") << O(35) << "E_c" << "NA";
    // C1 from a measured fraction finer than 0.005 mm.
    QTest::newRow("C1, f005 15") << 2.0 << 1.0 << with(lean_clay(), R"({"f005": 15})") << O() << "C1" << "N";
    QTest::newRow("C1, f005 14.9") << 2.0 << 1.0 << with(lean_clay(), R"({"f005": 14.9})") << O() << "C1" << "Y";
    QTest::newRow("C1, f005 15.1") << 2.0 << 1.0 << with(lean_clay(), R"({"f005": 15.1})") << O() << "C1" << "N";
    // C2: liquid limit below 35 %.
    QTest::newRow("C2, LL 35") << 2.0 << 1.0 << with(lean_clay(), R"({"ll": 35})") << O() << "C2" << "N";
    QTest::newRow("C2, LL 34.9") << 2.0 << 1.0 << with(lean_clay(), R"({"ll": 34.9})") << O() << "C2" << "Y";
    QTest::newRow("C2, LL 35.1") << 2.0 << 1.0 << with(lean_clay(), R"({"ll": 35.1})") << O() << "C2" << "N";
    // G3: fines at most 35 %, or else a plasticity index below 15.
    const auto plastic = J(R"({"depth": 5, "uscs": "ML", "pi": 20})");
    // With an index of 20, above its limit, only the fines can meet G3, and 35 itself is still
    // enough. From the row with fines 50 on, the index decides, and 15 itself is not enough.
    QTest::newRow("G3, fc 35 PI 20") << 2.0 << 1.0 << with(plastic, R"({"fc": 35})") << O() << "G3" << "Y";
    QTest::newRow("G3, fc 34.9 PI 20") << 2.0 << 1.0 << with(plastic, R"({"fc": 34.9})") << O() << "G3" << "Y";
    QTest::newRow("G3, fc 35.1 PI 20") << 2.0 << 1.0 << with(plastic, R"({"fc": 35.1})") << O() << "G3" << "N";
    QTest::newRow("G3, fc 50 PI 15") << 2.0 << 1.0 << with(plastic, R"({"fc": 50, "pi": 15})") << O() << "G3" << "N";
    QTest::newRow("G3, fc 50 PI 14.9") << 2.0 << 1.0 << with(plastic, R"({"fc": 50, "pi": 14.9})") << O() << "G3" << "Y";
    QTest::newRow("G3, fc 50 PI 15.1") << 2.0 << 1.0 << with(plastic, R"({"fc": 50, "pi": 15.1})") << O() << "G3" << "N";
    // G4: D10 at most 1 mm and D50 at most 10 mm.
    QTest::newRow("G4, d10 1") << 2.0 << 1.0 << with(sand(5), R"({"d10": 1, "d50": 2})") << O() << "G4" << "Y";
    // D50 is raised to 2 because sand() has 0.18, which would lie below a D10 near 1.
    QTest::newRow("G4, d10 0.9") << 2.0 << 1.0 << with(sand(5), R"({"d10": 0.9, "d50": 2})") << O() << "G4" << "Y";
    QTest::newRow("G4, d10 1.1") << 2.0 << 1.0 << with(sand(5), R"({"d10": 1.1, "d50": 2})") << O() << "G4" << "N";
    QTest::newRow("G4, d50 10") << 2.0 << 1.0 << with(sand(5), R"({"d50": 10})") << O() << "G4" << "Y";
    QTest::newRow("G4, d50 9.9") << 2.0 << 1.0 << with(sand(5), R"({"d50": 9.9})") << O() << "G4" << "Y";
    QTest::newRow("G4, d50 10.1") << 2.0 << 1.0 << with(sand(5), R"({"d50": 10.1})") << O() << "G4" << "N";
    // C1: fraction finer than 0.005 mm below 15 %, read off the curve: no
    // clay at 0.002 mm and D30 0.0125 mm put 0.005 mm halfway in log d, at 15 %.
    const auto silt = J(R"({"depth": 5, "uscs": "ML", "clay": 0})");
    // From 0.002 to 0.005 and from 0.005 to 0.0125 the diameter grows 2.5 times, so 0.005 takes
    // half of 30 %, which is 15 and not below it. A finer D30 of 0.0124 gives 15.07, a coarser one
    // of 0.0126 gives 14.93, and only the last meets C1.
    QTest::newRow("C1, D30 0.0125") << 2.0 << 1.0 << with(silt, R"({"d30": 0.0125})") << O() << "C1" << "N";
    QTest::newRow("C1, D30 0.0124") << 2.0 << 1.0 << with(silt, R"({"d30": 0.0124})") << O() << "C1" << "N";
    QTest::newRow("C1, D30 0.0126") << 2.0 << 1.0 << with(silt, R"({"d30": 0.0126})") << O() << "C1" << "Y";
    // C3: water content above 0.9 × LL (0.9 × 31.4 = 28.26).
    QTest::newRow("C3, LL 31.4 w 28.26") << 2.0 << 1.0 << with(lean_clay(), R"({"ll": 31.4, "w": 28.26})")
                                         << O() << "C3" << "N";
    QTest::newRow("C3, LL 31.4 w 28.25") << 2.0 << 1.0 << with(lean_clay(), R"({"ll": 31.4, "w": 28.25})")
                                         << O() << "C3" << "N";
    QTest::newRow("C3, LL 31.4 w 28.27") << 2.0 << 1.0 << with(lean_clay(), R"({"ll": 31.4, "w": 28.27})")
                                         << O() << "C3" << "Y";
}

void TestSusceptibility::limits_by_hand()
{
    QFETCH(double, gwt);
    QFETCH(double, df);
    QFETCH(ProjectDocument, sample);
    QFETCH(std::optional<double>, n160);
    QFETCH(QString, code);
    QFETCH(QString, expected);
    const Site site = site_with(gwt, df);
    const auto a = engine::check_2800(site, sample, n160);
    const auto b = engine::check_m7(site, sample);
    const std::map<QString, std::string> codes{
        {"B", a.B},   {"E_a", a.E_a}, {"E_b", a.E_b}, {"E_c", a.E_c}, {"E_d", a.E_d},
        {"C1", b.C1}, {"C2", b.C2},   {"C3", b.C3},   {"G1", b.G1},   {"G2", b.G2},
        {"G3", b.G3}, {"G4", b.G4}};
    // A mistyped code in a row fails here as an ordinary check; at() would throw on the missing
    // key instead.
    QVERIFY(codes.contains(code));
    QCOMPARE(QString::fromStdString(codes.at(code)), expected);
}

// Generates a main() without a GUI application. The moc include after it is needed because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSusceptibility)
#include "tst_susceptibility.moc"
