/**
 * \file tst_triggering.cpp
 * \brief Tests of the NCEER and Idriss–Boulanger triggering methods.
 */
#include "engine/error.h"
#include "engine/triggering.h"
#include "testutil.h"

using engine::ProjectDocument;
using engine::Site;

namespace {

/// One layer 0–20 m, γ 19 kN/m³, water at 2 m, amax 0.35 g, other values default.
Site example_site()
{
    // Tests on this site rely on the defaults ER 60 %, CB 1, CS 1 and a stickup of 1 m. A test at
    // 6 m thus has a rod of 7 m and CR 0.95.
    return Site(J(R"({"site": {"gwt": 2, "amax": 0.35},
                      "layers": [{"top": 0, "bot": 20, "gamma": 19}]})"));
}

/// A site where σ'v equals Pa at 5 m and the rod correction is 1, so that
/// (N1)60 = N exactly.
Site unit_site()
{
    // Water at the surface leaves 19.81 − 9.81 = 10 kN/m³ of buoyant weight, so σ'v is 50 kPa at 5
    // m. Depth 5 plus stickup 5 gives a rod of 10 m, the length from which CR is 1.
    Site s(J(R"({"site": {"gwt": 0, "amax": 0.3, "stickup": 5},
                 "layers": [{"top": 0, "bot": 20, "gamma": 19.81}]})"));
    // Pa comes from the site's own stresses and not from a typed 50, so its ratio to σ'v is 1
    // without a binary residue. This holds at 5 m only, so callers must test at that depth.
    s.pa = s.sigma_v(5.0) - s.u(5.0);
    return s;
}

} // namespace

// Two worked examples pin the intermediate values from the stresses to the factor of safety, so
// the first failing comparison points to the step that changed. The tables then cover single
// factors, and the by_hand slots put typed values on the limits. Each _data slot fills the table
// of the test that bears its name.
class TestTriggering : public QObject {
    Q_OBJECT
private slots:
    void worked_example_nceer();
    void worked_example_ib2014();
    void nceer_msf_data();
    void nceer_msf();
    void rd_lw_data();
    void rd_lw();
    void cr_rod_data();
    void cr_rod();
    void fines_correction_data();
    void fines_correction();
    void ib_fines_increment();
    void non_liquefiable_limits();
    void normalisation_cap();
    void overburden_factor();
    void deep_test_is_evaluated();
    void failures_data();
    void failures();
    void non_liquefiable_by_hand_data();
    void non_liquefiable_by_hand();
    void rod_length_by_hand_data();
    void rod_length_by_hand();
    void overburden_by_hand_data();
    void overburden_by_hand();
    void ib_msf_cap_by_hand_data();
    void ib_msf_cap_by_hand();
};

// By hand for 6 m: σv = 6 × 19 = 114, σ'v = 114 − 4 × 9.81 = 74.76 and N60 = 12 × 0.95 = 11.4.
// Then (N1)60cs = 2.4982 + 1.0481 × 13.270 = 16.41, and FS is CRR / CSR × MSF × Kσ, about 0.527.
void TestTriggering::worked_example_nceer()
{
    const auto r = engine::nceer(example_site(), 6.0, 12.0, 15.0, 7.5);
    COMPARE_PRINTED(r.sv, 114.0, 1);
    COMPARE_PRINTED(r.se, 74.76, 2);
    COMPARE_PRINTED(engine::cr_rod(7.0), 0.95, 2);
    COMPARE_PRINTED(r.N60, 11.4, 1);
    COMPARE_PRINTED(r.CN, 1.1640, 4);
    COMPARE_PRINTED(r.N160, 13.270, 3);
    COMPARE_PRINTED(r.alpha, 2.4982, 4);
    COMPARE_PRINTED(r.beta, 1.0481, 4);
    COMPARE_PRINTED(r.Ncs, 16.407, 3);
    COMPARE_PRINTED(r.rd, 0.9541, 4);
    COMPARE_PRINTED(r.CSR, 0.3310, 4);
    COMPARE_PRINTED(r.MSF, 0.99964, 5);
    COMPARE_PRINTED(r.Ks, 1.0, 1);
    // CRR and FS are optional and stay empty for soil too dense to liquefy, so they must be
    // checked before they are dereferenced.
    QVERIFY(r.CRR && r.FS);
    COMPARE_PRINTED(*r.CRR, 0.17451, 5);
    COMPARE_PRINTED(*r.FS, 0.5271, 4);
}

void TestTriggering::worked_example_ib2014()
{
    const auto r = engine::ib2014(example_site(), 6.0, 12.0, 15.0, 7.5);
    COMPARE_PRINTED(r.alpha, 3.2615, 4); // ΔN
    COMPARE_PRINTED(r.N160, 13.161, 3);
    COMPARE_PRINTED(r.Ncs, 16.422, 3);
    COMPARE_PRINTED(r.rd, 0.94913, 5);
    COMPARE_PRINTED(r.CSR, 0.32926, 5);
    QVERIFY(std::abs(r.MSF - 0.99999) < 1e-5); // printed truncated: 0.9999953
    COMPARE_PRINTED(r.Ks, 1.0355, 4);
    QVERIFY(r.CRR && r.FS);
    COMPARE_PRINTED(*r.CRR, 0.16855, 5);
    COMPARE_PRINTED(*r.FS, 0.5301, 4);
}

void TestTriggering::nceer_msf_data()
{
    QTest::addColumn<double>("M");
    QTest::addColumn<double>("MSF");
    QTest::newRow("M 6.0") << 6.0 << 1.7698;
    QTest::newRow("M 6.5") << 6.5 << 1.4419;
    QTest::newRow("M 7.0") << 7.0 << 1.1927;
    // The factor is 10^2.24 / M^2.56, whose rounded exponents give 0.99964 and not 1 at M 7.5; the
    // code must not force it to 1 there.
    QTest::newRow("M 7.5") << 7.5 << 0.99964;
}

void TestTriggering::nceer_msf()
{
    QFETCH(double, M);
    QFETCH(double, MSF);
    const auto r = engine::nceer(example_site(), 6.0, 12.0, 15.0, M);
    QVERIFY2(near(r.MSF, MSF, 5e-5), qPrintable(QString::number(r.MSF, 'g', 10)));
}

void TestTriggering::rd_lw_data()
{
    // 1 − 0.00765 z to 9.15 m, 1.174 − 0.0267 z to 23 m, 0.744 − 0.008 z to
    // 30 m and 0.5 below; each limit belongs to the band above it.
    QTest::addColumn<double>("z");
    QTest::addColumn<double>("rd");
    QTest::newRow("surface") << 0.0 << 1.0;
    QTest::newRow("9.14 m") << 9.14 << 0.930079;
    QTest::newRow("9.15 m") << 9.15 << 0.9300025;
    // The bands do not join smoothly: 9.15 m gives 0.9300025 by the first line, and a hair deeper
    // the second line gives 0.929695.
    QTest::newRow("just below 9.15 m") << 9.1500001 << 0.929694997;
    QTest::newRow("9.16 m") << 9.16 << 0.929428;
    QTest::newRow("20 m") << 20.0 << 0.64;
    QTest::newRow("22.99 m") << 22.99 << 0.560167;
    QTest::newRow("23 m") << 23.0 << 0.5599;
    // The factor rises slightly here, from 0.5599 to 0.55992, because the next line starts above
    // the end of the one before. Code must not assume that rd falls steadily with depth.
    QTest::newRow("23.01 m") << 23.01 << 0.55992;
    QTest::newRow("25 m, continuation") << 25.0 << 0.544;
    QTest::newRow("29.99 m") << 29.99 << 0.50408;
    QTest::newRow("30 m") << 30.0 << 0.504;
    QTest::newRow("30.01 m") << 30.01 << 0.5;
    QTest::newRow("44 m") << 44.0 << 0.5;
    QTest::newRow("60 m") << 60.0 << 0.5;
}

void TestTriggering::rd_lw()
{
    QFETCH(double, z);
    QFETCH(double, rd);
    COMPARE_PRINTED(engine::rd_lw(z), rd, 9);
}

void TestTriggering::cr_rod_data()
{
    QTest::addColumn<double>("L");
    QTest::addColumn<double>("CR");
    QTest::newRow("2.99 m") << 2.99 << 0.75;
    // A limit belongs to the longer band here: 3 m already gives 0.80. This is the opposite of
    // rd_lw(), where a limit belongs to the shallower band.
    QTest::newRow("3 m") << 3.0 << 0.80;
    QTest::newRow("4 m") << 4.0 << 0.85;
    QTest::newRow("5.99 m") << 5.99 << 0.85;
    QTest::newRow("6 m") << 6.0 << 0.95;
    // In doubles 0.3 / 0.1 gives 2.9999999999999996 and 16.4 − 6.4 gives 9.999999999999998. Both
    // must count as the limits 3 and 10, so the lookup needs a tolerance and not a bare
    // comparison.
    QTest::newRow("3 m less a binary residue (0.3 / 0.1)") << 0.3 / 0.1 << 0.80;
    QTest::newRow("10 m less a binary residue (16.4 - 6.4)") << 16.4 - 6.4 << 1.00;
    QTest::newRow("10 m") << 10.0 << 1.00;
    QTest::newRow("40 m") << 40.0 << 1.00;
}

void TestTriggering::cr_rod()
{
    QFETCH(double, L);
    QFETCH(double, CR);
    QCOMPARE(engine::cr_rod(L), CR);
}

void TestTriggering::fines_correction_data()
{
    QTest::addColumn<double>("FC");
    QTest::addColumn<double>("alpha");
    QTest::addColumn<double>("beta");
    QTest::newRow("FC 0") << 0.0 << 0.0 << 1.0;
    QTest::newRow("FC 4.99") << 4.99 << 0.0 << 1.0;
    QTest::newRow("FC 5") << 5.0 << 0.0 << 1.0;
    QTest::newRow("FC 5.01") << 5.01 << 0.0029984 << 1.0012139;
    QTest::newRow("FC 15") << 15.0 << 2.4981627 << 1.0480948;
    QTest::newRow("FC 34.99") << 34.99 << 4.9769104 << 1.1969741;
    // At 35 % the constants take over: the formula still gives 4.977 at 34.99, and alpha steps to
    // 5.0. At the lower end 5 % itself gets no correction.
    QTest::newRow("FC 35") << 35.0 << 5.0 << 1.2;
    QTest::newRow("FC 35.01") << 35.01 << 5.0 << 1.2;
    QTest::newRow("FC 80") << 80.0 << 5.0 << 1.2;
}

void TestTriggering::fines_correction()
{
    QFETCH(double, FC);
    QFETCH(double, alpha);
    QFETCH(double, beta);
    const auto r = engine::nceer(example_site(), 6.0, 12.0, FC, 7.5);
    COMPARE_PRINTED(r.alpha, alpha, 7);
    COMPARE_PRINTED(r.beta, beta, 7);
    QVERIFY(near(r.Ncs, r.alpha + r.beta * r.N160, 1e-12));
}

void TestTriggering::ib_fines_increment()
{
    const Site s = example_site();
    // With no fines the exponent of the increment is so strongly negative that exp() underflows,
    // which gives exactly 0 and not a small remainder.
    QCOMPARE(engine::ib2014(s, 6.0, 12.0, 0.0, 7.5).alpha, 0.0);
    COMPARE_PRINTED(engine::ib2014(s, 6.0, 12.0, 35.0, 7.5).alpha, 5.51, 2);
}

// With fines 0 on unit_site(), (N1)60cs equals N, so the blow count sits directly on each limit.
// Reaching 30 for NCEER or 37 for Idriss–Boulanger leaves CRR and FS empty, and 0.01 less brings
// them back; 30 is still an ordinary value for the second method.
void TestTriggering::non_liquefiable_limits()
{
    const Site s = unit_site();
    const auto at30 = engine::nceer(s, 5.0, 30.0, 0.0, 7.5);
    QCOMPARE(at30.Ncs, 30.0);
    QVERIFY(!at30.CRR && !at30.FS);
    const auto below30 = engine::nceer(s, 5.0, 29.99, 0.0, 7.5);
    QVERIFY(below30.CRR && below30.FS);

    const auto ib30 = engine::ib2014(s, 5.0, 30.0, 0.0, 7.5);
    QVERIFY(ib30.CRR && ib30.FS);
    const auto ib37 = engine::ib2014(s, 5.0, 37.0, 0.0, 7.5);
    QCOMPARE(ib37.Ncs, 37.0);
    QVERIFY(!ib37.CRR && !ib37.FS);
    QVERIFY(engine::ib2014(s, 5.0, 36.99, 0.0, 7.5).FS);
}

void TestTriggering::normalisation_cap()
{
    // Water at the surface, 1 m deep: Pa / σ'v ≈ 11 > 2.89.
    const Site s(J(R"({"site": {"gwt": 0}, "layers": [{"top": 0, "bot": 10, "gamma": 19}]})"));
    // σ'v is 19 − 9.81 = 9.19 kPa, so √(Pa / σ'v) would be about 3.3 without the cap of 1.7.
    const auto n = engine::nceer(s, 1.0, 10.0, 0.0, 7.5);
    QCOMPARE(n.CN, 1.7);
    const auto i = engine::ib2014(s, 1.0, 10.0, 0.0, 7.5);
    QVERIFY(near(i.N160, 1.7 * i.N60, 1e-12));
}

// Both factors fall below 1 once σ'v exceeds Pa. Where σ'v is smaller they part: NCEER stops at 1,
// while Idriss–Boulanger may rise to 1.1.
void TestTriggering::overburden_factor()
{
    const Site s = example_site();
    const auto deep_n = engine::nceer(s, 18.0, 15.0, 10.0, 7.5); // σ'v ≈ 184 kPa > Pa
    QVERIFY(deep_n.se > s.pa);
    QVERIFY(deep_n.Ks < 1.0);
    QVERIFY(engine::ib2014(s, 18.0, 15.0, 10.0, 7.5).Ks < 1.0);
    const auto shallow_n = engine::nceer(s, 3.0, 15.0, 10.0, 7.5); // σ'v < Pa
    QCOMPARE(shallow_n.Ks, 1.0);
    const auto shallow_i = engine::ib2014(s, 3.0, 15.0, 10.0, 7.5);
    QVERIFY(shallow_i.Ks > 1.0 && shallow_i.Ks <= 1.1);
}

void TestTriggering::deep_test_is_evaluated()
{
    // Below 43.97 m the Liao–Whitman line would give rd = 0 and CSR = 0.
    const Site s(J(R"({"site": {"gwt": 2, "amax": 0.35},
                       "layers": [{"top": 0, "bot": 60, "gamma": 19}]})"));
    const auto r = engine::nceer(s, 45.0, 10.0, 15.0, 7.5);
    QCOMPARE(r.rd, 0.5);
    QVERIFY(r.FS && *r.FS > 0.0);
}

// Each input breaks one step. In the gap the top metre gives 18 kPa against 29.43 kPa of water
// pressure at 3 m; the light soil gives 36 against 39.24 kPa at 4 m; amax 0 leaves a zero CSR to
// divide by.
void TestTriggering::failures_data()
{
    QTest::addColumn<ProjectDocument>("project");
    QTest::addColumn<double>("z");
    QTest::addColumn<double>("N");
    QTest::addColumn<double>("FC");
    QTest::addColumn<double>("M");
    QTest::addColumn<bool>("ib");
    QTest::addColumn<QString>("kind");
    const auto gap = J(R"({"site": {"gwt": 0}, "layers": [{"top": 0, "bot": 1, "gamma": 18},
                                                          {"top": 5, "bot": 20, "gamma": 19}]})");
    const auto light = J(R"({"site": {"gwt": 0}, "layers": [{"top": 0, "bot": 20, "gamma": 9}]})");
    const auto calm = J(R"({"site": {"gwt": 2, "amax": 0},
                            "layers": [{"top": 0, "bot": 20, "gamma": 19}]})");
    const auto normal = J(R"({"site": {"gwt": 2}, "layers": [{"top": 0, "bot": 20, "gamma": 19}]})");
    QTest::newRow("gap above water, nceer") << gap << 3.0 << 10.0 << 10.0 << 7.5 << false << "EffectiveStress";
    QTest::newRow("gap above water, ib") << gap << 3.0 << 10.0 << 10.0 << 7.5 << true << "EffectiveStress";
    QTest::newRow("unit weight below water") << light << 4.0 << 10.0 << 10.0 << 7.5 << false << "EffectiveStress";
    QTest::newRow("zero amax, nceer") << calm << 6.0 << 10.0 << 10.0 << 7.5 << false << "ZeroCSR";
    QTest::newRow("zero amax, ib") << calm << 6.0 << 10.0 << 10.0 << 7.5 << true << "ZeroCSR";
    QTest::newRow("negative blow count, ib") << normal << 6.0 << -10.0 << 10.0 << 7.5 << true << "NegativeBlowCount";
    // A negative magnitude raised to the power 2.56 is not a number, and it must surface as an
    // error, not as a NaN factor.
    QTest::newRow("negative magnitude") << normal << 6.0 << 10.0 << 10.0 << -6.0 << false << "NonFinite";
    // The fines term of this method divides by FC + 0.01, which is 0 at −0.01.
    QTest::newRow("fines -0.01, ib") << normal << 6.0 << 10.0 << -0.01 << 7.5 << true << "NonFinite";
    // Soil as heavy as water below a water table at the surface: σ'v is 0 by
    // hand, though the sum over two layers leaves +3.6e-15 kPa in binary.
    const auto weightless = J(R"({"site": {"gwt": 0}, "layers": [{"top": 0, "bot": 0.1, "gamma": 9.81},
                                                                 {"top": 0.1, "bot": 20, "gamma": 9.81}]})");
    // A test for σ'v above 0 alone would let the residue through as a real stress, and dividing by
    // it would give a huge stress ratio.
    QTest::newRow("weightless soil, nceer") << weightless << 3.0 << 10.0 << 10.0 << 7.5 << false << "EffectiveStress";
    QTest::newRow("weightless soil, ib") << weightless << 3.0 << 10.0 << 10.0 << 7.5 << true << "EffectiveStress";
}

void TestTriggering::failures()
{
    QFETCH(ProjectDocument, project);
    QFETCH(double, z);
    QFETCH(double, N);
    QFETCH(double, FC);
    QFETCH(double, M);
    QFETCH(bool, ib);
    QFETCH(QString, kind);
    const Site s(project);
    try {
        ib ? engine::ib2014(s, z, N, FC, M) : engine::nceer(s, z, N, FC, M);
        QFAIL("no error");
    } catch (const engine::Error& e) {
        QCOMPARE(QString::fromStdString(e.kind()), kind);
        // The message names the depth in Persian digits; the chain names the method.
        const QString depth = z == 3.0 ? "۳" : z == 4.0 ? "۴" : "۶";
        // Depths 3 and 4 m have their own digit and the rest are taken as 6 m, so a row at another
        // depth needs a digit added.
        QVERIFY(QString::fromUtf8(e.what()).contains(depth));
        QCOMPARE(e.chain().size(), std::size_t(1));
        QVERIFY(QString::fromStdString(e.chain().front()).contains(ib ? "Idriss" : "NCEER"));
    }
}

void TestTriggering::non_liquefiable_by_hand_data()
{
    // (N1)60cs = N60 = N × ER / 60 × CB × CS where σ'v = Pa, CR = 1 and FC = 0;
    // rows on the limit of each method and one unit of ER either side.
    QTest::addColumn<double>("N");
    QTest::addColumn<double>("er");
    QTest::addColumn<double>("cb");
    QTest::addColumn<double>("cs");
    QTest::addColumn<bool>("ib");
    QTest::addColumn<bool>("liquefiable"); // a CRR and FS are computed
    // 25 × 80 / 60 × 0.9 = 30 by hand, but a product of doubles may land just below, and the limit
    // must still count as not liquefiable. One unit of ER moves the value by 0.375.
    QTest::newRow("nceer, N 25 ER 80 CB 0.9: 30") << 25.0 << 80.0 << 0.9 << 1.0 << false << false;
    QTest::newRow("nceer, ER 79: 29.625") << 25.0 << 79.0 << 0.9 << 1.0 << false << true;
    QTest::newRow("nceer, ER 81: 30.375") << 25.0 << 81.0 << 0.9 << 1.0 << false << false;
    QTest::newRow("ib, N 37 ER 40 CB 1.2 CS 1.25: 37") << 37.0 << 40.0 << 1.2 << 1.25 << true << false;
    QTest::newRow("ib, ER 39: 36.075") << 37.0 << 39.0 << 1.2 << 1.25 << true << true;
    QTest::newRow("ib, ER 41: 37.925") << 37.0 << 41.0 << 1.2 << 1.25 << true << false;
}

void TestTriggering::non_liquefiable_by_hand()
{
    QFETCH(double, N);
    QFETCH(double, er);
    QFETCH(double, cb);
    QFETCH(double, cs);
    QFETCH(bool, ib);
    QFETCH(bool, liquefiable);
    Site s = unit_site();
    s.er = er;
    s.cb = cb;
    s.cs = cs;
    const auto r = ib ? engine::ib2014(s, 5.0, N, 0.0, 7.5) : engine::nceer(s, 5.0, N, 0.0, 7.5);
    QVERIFY(near(r.Ncs, N * er / 60 * cb * cs, 1e-12));
    QCOMPARE(r.CRR.has_value(), liquefiable);
    QCOMPARE(r.FS.has_value(), liquefiable);
}

void TestTriggering::rod_length_by_hand_data()
{
    // Rod length = depth + stickup on each band limit, and one unit of the
    // last typed digit of the depth either side.
    QTest::addColumn<double>("z");
    QTest::addColumn<double>("stickup");
    QTest::addColumn<double>("CR");
    QTest::newRow("2.7 + 0.3 = 3") << 2.7 << 0.3 << 0.80;
    QTest::newRow("2.6 + 0.3") << 2.6 << 0.3 << 0.75;
    QTest::newRow("2.8 + 0.3") << 2.8 << 0.3 << 0.80;
    QTest::newRow("3.3 + 0.7 = 4") << 3.3 << 0.7 << 0.85;
    QTest::newRow("3.2 + 0.7") << 3.2 << 0.7 << 0.80;
    QTest::newRow("5.1 + 0.9 = 6") << 5.1 << 0.9 << 0.95;
    QTest::newRow("5.0 + 0.9") << 5.0 << 0.9 << 0.85;
    QTest::newRow("8.45 + 1.55 = 10") << 8.45 << 1.55 << 1.00;
    QTest::newRow("8.44 + 1.55") << 8.44 << 1.55 << 0.95;
}

void TestTriggering::rod_length_by_hand()
{
    QFETCH(double, z);
    QFETCH(double, stickup);
    QFETCH(double, CR);
    Site s = example_site();
    s.stickup = stickup;
    // ER 60 %, CB and CS 1: N60 = N × CR.
    QVERIFY(near(engine::nceer(s, z, 10.0, 15.0, 7.5).N60, 10.0 * CR, 1e-12));
    QVERIFY(near(engine::ib2014(s, z, 10.0, 15.0, 7.5).N60, 10.0 * CR, 1e-12));
}

void TestTriggering::overburden_by_hand_data()
{
    // σ'v is 50 kPa at 5 m in unit_site(); Pa is set to r × σ'v. With f 0.7
    // the NCEER Kσ is min(1, (1 / r)^−0.3) and CN min(1.7, √r). The I&B Kσ is
    // min(1.1, 1 + Cσ ln r): with N 0 and FC 0, (N1)60cs is 0 and
    // Cσ = 1 / 18.9; with N 100, (N1)60cs is above 37 and
    // Cσ = 1 / (18.9 − 2.55 √37) = 0.29507616.
    QTest::addColumn<double>("r"); // Pa / σ'v
    QTest::addColumn<double>("N");
    QTest::addColumn<bool>("ib");
    QTest::addColumn<double>("CN"); // NCEER only
    QTest::addColumn<double>("Ks");
    QTest::newRow("nceer, at Pa") << 1.0 << 10.0 << false << 1.0 << 1.0;
    QTest::newRow("nceer, Pa / σ'v 1.01") << 1.01 << 10.0 << false << 1.004987562 << 1.0;
    QTest::newRow("nceer, Pa / σ'v 0.99") << 0.99 << 10.0 << false << 0.9949874371 << 0.9969894401;
    QTest::newRow("nceer, Pa / σ'v 2") << 2.0 << 10.0 << false << 1.414213562 << 1.0;
    QTest::newRow("nceer, Pa / σ'v 0.5") << 0.5 << 10.0 << false << 0.7071067812 << 0.8122523964;
    // √2.56 = 1.6 stays under the cap, √2.89 = 1.7 meets it and √4 = 2 in the last NCEER row is
    // cut to it.
    QTest::newRow("nceer, CN 1.6 below its cap") << 2.56 << 10.0 << false << 1.6 << 1.0;
    QTest::newRow("nceer, CN on its cap") << 2.89 << 10.0 << false << 1.7 << 1.0;
    QTest::newRow("nceer, CN above its cap") << 4.0 << 10.0 << false << 1.7 << 1.0;
    QTest::newRow("ib loose, at Pa") << 1.0 << 0.0 << true << 0.0 << 1.0;
    QTest::newRow("ib loose, Pa / σ'v 1.01") << 1.01 << 0.0 << true << 0.0 << 1.000526473;
    QTest::newRow("ib loose, Pa / σ'v 0.99") << 0.99 << 0.0 << true << 0.0 << 0.9994682362;
    QTest::newRow("ib loose, Pa / σ'v 2") << 2.0 << 0.0 << true << 0.0 << 1.036674454;
    QTest::newRow("ib loose, Pa / σ'v 0.5") << 0.5 << 0.0 << true << 0.0 << 0.963325546;
    // N 100 is above 37 and gets no CRR or FS, yet Kσ is still filled in, with (N1)60cs held at 37
    // inside Cσ: 1 + 0.29507616 × ln 0.5 = 0.79547.
    QTest::newRow("ib dense, Pa / σ'v 0.5") << 0.5 << 100.0 << true << 0.0 << 0.7954687895;
    QTest::newRow("ib dense, Pa / σ'v 1.01") << 1.01 << 100.0 << true << 0.0 << 1.002936105;
    QTest::newRow("ib dense, 1.0993 below the cap") << 1.4 << 100.0 << true << 0.0 << 1.099284937;
    QTest::newRow("ib dense, 1.1196 capped") << 1.5 << 100.0 << true << 0.0 << 1.1;
    QTest::newRow("ib dense, 1.2045 capped") << 2.0 << 100.0 << true << 0.0 << 1.1;
}

void TestTriggering::overburden_by_hand()
{
    QFETCH(double, r);
    QFETCH(double, N);
    QFETCH(bool, ib);
    QFETCH(double, CN);
    QFETCH(double, Ks);
    Site s = unit_site();
    s.pa = 50.0 * r;
    const auto res = ib ? engine::ib2014(s, 5.0, N, 0.0, 7.5) : engine::nceer(s, 5.0, N, 0.0, 7.5);
    QVERIFY(near(res.se, 50.0, 1e-12));
    COMPARE_PRINTED(res.Ks, Ks, 8);
    // The CN column of the Idriss–Boulanger rows holds 0 as filler and must not be compared.
    if (!ib)
        COMPARE_PRINTED(res.CN, CN, 8);
}

void TestTriggering::ib_msf_cap_by_hand_data()
{
    // At σ'v = Pa with CR 1 and FC 0, (N1)60cs = N. MSFmax =
    // min(2.2, 1.09 + (N / 31.5)²), and at M 6.0 the factor
    // 8.64 e^−1.5 − 1.325 is 0.60284458; the cap is met at N 33.187.
    QTest::addColumn<double>("N");
    QTest::addColumn<double>("MSF");
    QTest::newRow("N 0: MSFmax 1.09") << 0.0 << 1.054256013;
    // MSF = 1 + (MSFmax − 1) × 0.60284458, so 2.09 gives 1 + 1.09 × 0.60284458 = 1.6571.
    QTest::newRow("N 31.5: MSFmax 2.09") << 31.5 << 1.657100596;
    QTest::newRow("N 33: MSFmax 2.1875") << 33.0 << 1.715881361;
    QTest::newRow("N 33.5: MSFmax 2.2 (2.2210 capped)") << 33.5 << 1.7234135;
    QTest::newRow("N 35: MSFmax 2.2 (2.3246 capped)") << 35.0 << 1.7234135;
}

void TestTriggering::ib_msf_cap_by_hand()
{
    QFETCH(double, N);
    QFETCH(double, MSF);
    // Magnitude 6.0 makes the cap visible: at 7.5 the second factor is about −0.00001, and MSF
    // would stay near 1 whatever MSFmax is.
    const auto r = engine::ib2014(unit_site(), 5.0, N, 0.0, 6.0);
    QVERIFY(near(r.Ncs, N, 1e-12));
    COMPARE_PRINTED(r.MSF, MSF, 8);
}

QTEST_GUILESS_MAIN(TestTriggering)
#include "tst_triggering.moc"
