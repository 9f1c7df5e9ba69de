/**
 * \file tst_gradation.cpp
 * \brief Tests of gradation curves, percent finer, Cu and the Figure P9-1 bands.
 */
#include "engine/gradation.h"
#include "testutil.h"

using engine::Curve;
using engine::ProjectDocument;

// Checks how a sample's reported clay, fines, gravel and diameters become a gradation curve, and
// what is read off it afterwards: percent finer, Cu, the choice between bands A and B, and the
// share of levels inside each zone. Qt Test calls a slot ending in _data first and then its
// partner once per row, so the column names and types added in one must match those fetched in the
// other. Samples are written as JSON text, and a Curve lists points as diameter, then percent
// passing. The metatype declarations let curves and optional counts travel as column values. The
// last slots check the log interpolation and the boundary tables themselves.
Q_DECLARE_METATYPE(engine::Curve)
Q_DECLARE_METATYPE(std::optional<int>)

class TestGradation : public QObject {
    Q_OBJECT
private slots:
    void sample_curve_data();
    void sample_curve();
    void band_fraction_data();
    void band_fraction();
    void pct_finer_data();
    void pct_finer();
    void figure_choice();
    void figure_at_cu_limit_data();
    void figure_at_cu_limit();
    void zone_boundaries_data();
    void zone_boundaries();
    void cu_data();
    void cu();
    void interp_log();
    void tables_increase();
};

// Clay gives the passing at 0.002 mm, fc the passing at 0.075 mm and 100 minus gravel the passing
// at 4.75 mm, while d10 to d60 place their own percentage at the reported diameter. Points are
// expected in order of diameter, whatever the order of the keys.
void TestGradation::sample_curve_data()
{
    QTest::addColumn<ProjectDocument>("sample");
    QTest::addColumn<Curve>("expected");
    QTest::newRow("uniform fine sand")
        << J(R"({"clay": 2, "fc": 8, "gravel": 0, "d10": 0.1, "d30": 0.14, "d50": 0.18, "d60": 0.2})")
        << Curve{{0.002, 2}, {0.075, 8}, {0.1, 10}, {0.14, 30}, {0.18, 50}, {0.2, 60}, {4.75, 100}};
    // A null d10 must leave no point behind, so the curve goes straight from the fines sieve to
    // d60.
    QTest::newRow("clayey")
        << J(R"({"clay": 12, "fc": 45, "gravel": 0, "d60": 0.09, "d10": null})")
        << Curve{{0.002, 12}, {0.075, 45}, {0.09, 60}, {4.75, 100}};
    // Gravel of 25 leaves 100 - 25 = 75 passing at 4.75 mm, so one more point at 9.5 mm is needed
    // to bring the curve up to 100.
    QTest::newRow("gravelly sand")
        << J(R"({"clay": 1, "fc": 4, "gravel": 25, "d10": 0.2, "d30": 0.5, "d50": 1.2, "d60": 2.0})")
        << Curve{{0.002, 1}, {0.075, 4}, {0.2, 10}, {0.5, 30}, {1.2, 50}, {2.0, 60}, {4.75, 75},
                 {9.5, 100}};
    // The 4.75 mm point stays even without data, so a curve is not empty but may hold a single
    // point.
    QTest::newRow("nothing reported") << J(R"({"gravel": null})") << Curve{{4.75, 100}};
    // A trace of gravel closes the curve at 4.75 mm itself, as a vertical step from 99.7 to 100.
    // The next row, with 0.6, already closes at 9.5 mm, so the switch lies between these two
    // amounts.
    QTest::newRow("gravel 0.3") << J(R"({"gravel": 0.3})") << Curve{{4.75, 99.7}, {4.75, 100}};
    QTest::newRow("gravel 0.6") << J(R"({"gravel": 0.6})") << Curve{{4.75, 99.4}, {9.5, 100}};
    // D10 puts 10 % at 0.003 mm, coarser than the clay size where 20 % already passes. Percent
    // passing cannot fall as the diameter grows, so the point is left out.
    QTest::newRow("falling d10 dropped") << J(R"({"clay": 20, "d10": 0.003})")
                                         << Curve{{0.002, 20}, {4.75, 100}};
    // Two points on the same diameter are both kept, the lower percentage first, which makes a
    // vertical step from 60 to 70.
    QTest::newRow("d60 on the fines sieve") << J(R"({"d60": 0.075, "fc": 70})")
                                            << Curve{{0.075, 60}, {0.075, 70}, {4.75, 100}};
    // Without fc the fines content is the sum of silt and clay, here 30 + 10 = 40.
    QTest::newRow("fc from silt and clay") << J(R"({"silt": 30, "clay": 10})")
                                           << Curve{{0.002, 10}, {0.075, 40}, {4.75, 100}};
    // A diameter of zero has no logarithm and gives no point. The d60 typed as text is read as a
    // number all the same.
    QTest::newRow("zero diameter ignored") << J(R"({"d10": 0, "d60": "0.3"})")
                                           << Curve{{0.3, 60}, {4.75, 100}};
    // Fines and gravel making 100 % leave no sand: the passing at 4.75 mm,
    // 100 − 64.4, equals the fines content and the flat step is kept.
    QTest::newRow("fines 35.6 with gravel 64.4") << J(R"({"fc": 35.6, "gravel": 64.4})")
                                                  << Curve{{0.075, 35.6}, {4.75, 35.6}, {9.5, 100}};
    QTest::newRow("fines 35.5 with gravel 64.4") << J(R"({"fc": 35.5, "gravel": 64.4})")
                                                  << Curve{{0.075, 35.5}, {4.75, 35.6}, {9.5, 100}};
    // Here the passing at 4.75 mm would be 35.6, below the 35.7 at the fines sieve, so that point
    // goes. The closing point at 9.5 mm remains, because it does not depend on the dropped one.
    QTest::newRow("fines 35.7 with gravel 64.4: falls, dropped")
        << J(R"({"fc": 35.7, "gravel": 64.4})") << Curve{{0.075, 35.7}, {9.5, 100}};
}

void TestGradation::sample_curve()
{
    QFETCH(ProjectDocument, sample);
    QFETCH(Curve, expected);
    // The whole curve is compared at once, so a missing, extra or misplaced point fails the row as
    // surely as a wrong value.
    QVERIFY(engine::sample_curve(sample) == expected);
}

// The two shares are whole percentages of the passing levels that lie inside the susceptible and
// the very susceptible zone. They are empty, not zero, when there is no curve to judge.
void TestGradation::band_fraction_data()
{
    QTest::addColumn<ProjectDocument>("sample");
    QTest::addColumn<std::optional<int>>("inS");
    QTest::addColumn<std::optional<int>>("inVS");
    QTest::addColumn<QString>("fig");
    using O = std::optional<int>;
    // Cu is 0.2 / 0.1 = 2, under the limit of 3.5, so band B applies.
    QTest::newRow("uniform fine sand")
        << J(R"({"clay": 2, "fc": 8, "gravel": 0, "d10": 0.1, "d30": 0.14, "d50": 0.18, "d60": 0.2})")
        << O(100) << O(88) << "B";
    // With 16 levels, 15 of them inside make 93.75, which rounds to 94, and 13 inside make 81.25,
    // which rounds to 81. There is no d10 and therefore no Cu, and the figure is then A.
    QTest::newRow("clayey, 16 levels, half to even")
        << J(R"({"clay": 12, "fc": 45, "gravel": 0, "d60": 0.09})") << O(94) << O(81) << "A";
    QTest::newRow("gravelly sand")
        << J(R"({"clay": 1, "fc": 4, "gravel": 25, "d10": 0.2, "d30": 0.5, "d50": 1.2, "d60": 2.0})")
        << O(100) << O(6) << "A";
    // A figure is named even when both shares are empty, so the figure alone does not show that a
    // sample was judged.
    QTest::newRow("nothing measured") << J(R"({"gravel": null})") << O() << O() << "A";
}

void TestGradation::band_fraction()
{
    QFETCH(ProjectDocument, sample);
    QFETCH(std::optional<int>, inS);
    QFETCH(std::optional<int>, inVS);
    QFETCH(QString, fig);
    const engine::BandFraction b = engine::band_fraction(sample);
    QCOMPARE(b.inS, inS);
    QCOMPARE(b.inVS, inVS);
    QCOMPARE(QString::fromStdString(b.fig), fig);
}

// The limit belongs to A: 1.75 / 0.5 is exactly 3.5 and gives A, while 0.3499 / 0.1 = 3.499 gives
// B. A reported cu takes precedence over the diameters, so 4 gives A although they make 2, but a
// reported 0 counts as missing and the 2 from the diameters decides.
void TestGradation::figure_choice()
{
    QCOMPARE(engine::band_fraction(J(R"({"d10": 0.5, "d60": 1.75})")).fig, std::string("A"));
    QCOMPARE(engine::band_fraction(J(R"({"cu": 3.5})")).fig, std::string("A"));
    QCOMPARE(engine::band_fraction(J(R"({"d10": 0.1, "d60": 0.3499})")).fig, std::string("B"));
    QCOMPARE(engine::band_fraction(J(R"({"cu": 0, "d10": 0.1, "d60": 0.2})")).fig, std::string("B"));
    QCOMPARE(engine::band_fraction(J(R"({"cu": 4, "d10": 0.1, "d60": 0.2})")).fig, std::string("A"));
}

void TestGradation::figure_at_cu_limit_data()
{
    // Cu from D60 / D10 as typed, Cu as worked out by hand, and the figure.
    QTest::addColumn<QString>("d10");
    QTest::addColumn<QString>("d60");
    QTest::addColumn<QString>("cu_by_hand");
    QTest::addColumn<QString>("fig");
    // In binary 0.35 / 0.1 comes out just below 3.5, so a bare comparison of the quotient with the
    // limit would choose B. The ratio has to be rounded before it is compared.
    QTest::newRow("0.35 / 0.1, on the limit") << "0.1" << "0.35" << "3.5" << "A";
    QTest::newRow("0.34 / 0.1") << "0.1" << "0.34" << "3.4" << "B";
    QTest::newRow("0.36 / 0.1") << "0.1" << "0.36" << "3.6" << "A";
    QTest::newRow("0.7 / 0.2, on the limit") << "0.2" << "0.7" << "3.5" << "A";
    QTest::newRow("0.6 / 0.2") << "0.2" << "0.6" << "3" << "B";
    QTest::newRow("0.8 / 0.2") << "0.2" << "0.8" << "4" << "A";
    QTest::newRow("0.49 / 0.14, on the limit") << "0.14" << "0.49" << "3.5" << "A";
    QTest::newRow("0.48 / 0.14") << "0.14" << "0.48" << "3.4285714285714" << "B";
    QTest::newRow("0.50 / 0.14") << "0.14" << "0.50" << "3.5714285714286" << "A";
    QTest::newRow("1.05 / 0.3, on the limit") << "0.3" << "1.05" << "3.5" << "A";
    // Digits and decimal sign are both Persian, so the figure also depends on the text being read
    // correctly.
    QTest::newRow("Persian digits ۰٫۳۵ / ۰٫۱") << "۰٫۱" << "۰٫۳۵" << "3.5" << "A";
}

void TestGradation::figure_at_cu_limit()
{
    QFETCH(QString, d10);
    QFETCH(QString, d60);
    QFETCH(QString, cu_by_hand);
    QFETCH(QString, fig);
    ProjectDocument sample = J(R"({"clay": 2, "fc": 8, "gravel": 0})");
    // The diameters go in as text, the way they were typed, so the reading of the number is tested
    // together with the division.
    sample["d10"] = d10.toStdString();
    sample["d60"] = d60.toStdString();
    const engine::BandFraction b = engine::band_fraction(sample);
    QCOMPARE(QString::fromStdString(b.fig), fig);
    // The same curve judged with Cu given as worked out by hand: the same
    // figure and therefore the same shares.
    ProjectDocument given = sample;
    // Only cu is added and the diameters stay, so the curve is unchanged. A reported cu wins over
    // D60 / D10, and a difference in the shares could come only from a different choice of figure.
    given["cu"] = cu_by_hand.toStdString();
    const engine::BandFraction by_hand = engine::band_fraction(given);
    QCOMPARE(b.inS, by_hand.inS);
    QCOMPARE(b.inVS, by_hand.inVS);
}

void TestGradation::zone_boundaries_data()
{
    // A diameter typed on a corner of a zone boundary at a passing level, and
    // one unit of its last digit to either side. The boundary belongs to the
    // zone: on it the share is that of the side inside, and one unit outside
    // loses that level.
    QTest::addColumn<ProjectDocument>("sample");
    QTest::addColumn<QStringList>("keys"); // diameters set to the value
    QTest::addColumn<double>("on");
    QTest::addColumn<double>("inside");
    QTest::addColumn<double>("outside");
    QTest::addColumn<bool>("very"); // the very susceptible zone, else the susceptible one
    // Rows marked (a) report no d10, so there is no Cu and band A is used. On a left boundary the
    // outside is the finer side, hence 0.01034 as the outside value. D50 is itself the curve's
    // diameter at 50 %, so the typed value meets the boundary without interpolation.
    QTest::newRow("(a) S_L at 50 %: D50 0.01035")
        << J(R"({"clay": 5, "d30": 0.006, "d60": 0.02, "fc": 90})") << QStringList{"d50"}
        << 0.01035 << 0.01036 << 0.01034 << false;
    // The other reported values must stay clear of the boundaries, so that a step of one unit in
    // D50 moves a single level in or out.
    QTest::newRow("(a) VS_L at 50 %: D50 0.01766")
        << J(R"({"clay": 5, "d30": 0.006, "d60": 0.025, "fc": 90})") << QStringList{"d50"}
        << 0.01766 << 0.01767 << 0.01765 << true;
    // D30 = D50: the curve rises straight up through the 35 % level.
    QTest::newRow("(b) VS_R at 35 %: D30 = D50 0.597")
        << J(R"({"clay": 1, "fc": 5, "d10": 0.3, "d60": 0.9})") << QStringList{"d30", "d50"}
        << 0.597 << 0.596 << 0.598 << true;
    // Rows marked (b) need Cu below 3.5 to reach band B: 2.4 / 0.7 is about 3.43, and 0.9 / 0.3 in
    // the row above is 3. On a right boundary the outside is the coarser side, so the outside
    // value is the larger one.
    QTest::newRow("(b) S_R at 35 %: D30 = D50 2.07")
        << J(R"({"clay": 1, "fc": 5, "d10": 0.7, "d60": 2.4})") << QStringList{"d30", "d50"}
        << 2.07 << 2.06 << 2.08 << false;
}

void TestGradation::zone_boundaries()
{
    QFETCH(ProjectDocument, sample);
    QFETCH(QStringList, keys);
    QFETCH(double, on);
    QFETCH(double, inside);
    QFETCH(double, outside);
    QFETCH(bool, very);
    // Works on a copy of the sample, so the three calls do not affect each other. All listed keys
    // get the same diameter, which is how D30 and D50 are made to coincide.
    auto share = [&](double d) {
        ProjectDocument s = sample;
        for (const QString& k : keys)
            s[k.toStdString()] = d;
        const engine::BandFraction b = engine::band_fraction(s);
        return very ? b.inVS : b.inS;
    };
    const auto at_on = share(on);
    // The value must be present before it is dereferenced below, and two empty shares would
    // otherwise compare as equal.
    QVERIFY(at_on.has_value());
    QCOMPARE(at_on, share(inside));
    QVERIFY2(*share(outside) < *at_on, "one unit outside the boundary loses the level");
}

// Percent finer is read from the curve linearly in the logarithm of the diameter. Outside the
// curve the nearest end point answers, and fewer than two points give no value unless f005 is
// reported for 0.005 mm.
void TestGradation::pct_finer_data()
{
    QTest::addColumn<ProjectDocument>("sample");
    QTest::addColumn<double>("d");
    QTest::addColumn<std::optional<double>>("expected");
    using O = std::optional<double>;
    const auto sand = J(R"({"clay": 2, "fc": 8, "gravel": 0, "d10": 0.1, "d30": 0.14, "d50": 0.18, "d60": 0.2})");
    // Between 2 % at 0.002 mm and 8 % at 0.075 mm the fraction is ln(2.5) / ln(37.5) = 0.2528, so
    // the result is 2 + 6 x 0.2528 = 3.5169.
    QTest::newRow("uniform sand at 0.005") << sand << 0.005 << O(3.5169);
    QTest::newRow("clayey at 0.005") << J(R"({"clay": 12, "fc": 45, "gravel": 0, "d60": 0.09})")
                                     << 0.005 << O(20.343);
    QTest::newRow("clamped below") << sand << 0.0001 << O(2.0);
    QTest::newRow("clamped above") << sand << 50.0 << O(100.0);
    QTest::newRow("on a point") << sand << 0.14 << O(30.0);
    // The curve starts at the fines sieve when clay is not reported, so the clamp to the first
    // point returns the fines content of 35.
    QTest::newRow("no clay: fines content") << J(R"({"fc": 35, "d60": 0.2})") << 0.005 << O(35.0);
    // An empty sample still has the closing point at 4.75 mm, but one point is not enough and no
    // value is given, rather than 100.
    QTest::newRow("single point") << J(R"({})") << 0.005 << O();
    // A reported zero is a measurement, not a gap, so it must win over the 40 % the curve would
    // give.
    QTest::newRow("f005 zero used") << J(R"({"f005": 0, "fc": 40})") << 0.005 << O(0.0);
    QTest::newRow("f005 single point") << J(R"({"f005": 12})") << 0.005 << O(12.0);
    // The value of f005 holds for 0.005 mm alone. At 0.075 mm the curve answers with fc.
    QTest::newRow("f005 ignored elsewhere") << J(R"({"f005": 0, "fc": 40})") << 0.075 << O(40.0);
}

void TestGradation::pct_finer()
{
    QFETCH(ProjectDocument, sample);
    QFETCH(double, d);
    QFETCH(std::optional<double>, expected);
    COMPARE_OPT(engine::pct_finer(sample, d), expected, 5e-3);
}

// A reported cu is used if it is above zero, otherwise D60 / D10. A d10 that is missing, zero or
// negative gives no value, which keeps the division defined.
void TestGradation::cu_data()
{
    QTest::addColumn<ProjectDocument>("sample");
    QTest::addColumn<std::optional<double>>("expected");
    using O = std::optional<double>;
    QTest::newRow("from diameters") << J(R"({"d10": 0.1, "d60": 0.2})") << O(2.0);
    QTest::newRow("given wins") << J(R"({"cu": 6, "d10": 0.1, "d60": 0.2})") << O(6.0);
    QTest::newRow("given zero ignored") << J(R"({"cu": 0, "d10": 0.2, "d60": 2})") << O(10.0);
    QTest::newRow("no d10") << J(R"({"d60": 0.09})") << O();
    QTest::newRow("zero d10") << J(R"({"d10": 0, "d60": 0.09})") << O();
    QTest::newRow("negative d10") << J(R"({"d10": -0.1, "d60": 0.09})") << O();
}

void TestGradation::cu()
{
    QFETCH(ProjectDocument, sample);
    QFETCH(std::optional<double>, expected);
    COMPARE_OPT(engine::cu(sample), expected, 1e-12);
}

void TestGradation::interp_log()
{
    // The repeated point at 1.0 mm has neither width nor rise, so interpolating inside that step
    // would divide zero by zero.
    const Curve c{{0.1, 10}, {1.0, 50}, {1.0, 50}, {10.0, 90}};
    // 30 % is halfway between 10 % and 50 %, so the answer is halfway between 0.1 and 1 on the log
    // scale: the square root of 0.1, about 0.316 mm.
    COMPARE_OPT(engine::_interp_log(c, 30), std::optional<double>(std::sqrt(0.1)), 1e-12);
    COMPARE_OPT(engine::_interp_log(c, 50), std::optional<double>(1.0), 1e-12);
    COMPARE_OPT(engine::_interp_log(c, 10), std::optional<double>(0.1), 1e-12);
    // Both ends of the curve are included, as the 10 % case above shows, but nothing is
    // extrapolated beyond them.
    QVERIFY(!engine::_interp_log(c, 9.99));
    QVERIFY(!engine::_interp_log(c, 90.01));
    // A single point gives no answer, even at exactly its own percentage.
    QVERIFY(!engine::_interp_log(Curve{{4.75, 100}}, 100));
    // A flat step answers with the finer diameter.
    COMPARE_OPT(engine::_interp_log(Curve{{0.075, 60}, {0.2, 60}, {1, 80}}, 60),
                std::optional<double>(0.075), 1e-12);
}

// Each boundary must rise strictly in diameter and in percentage, so that one level meets it at
// one diameter. A repeated or swapped entry made while editing the tables fails here.
void TestGradation::tables_increase()
{
    for (const engine::Band* band : {&engine::FIG_A, &engine::FIG_B})
        for (const Curve* c : {&band->S_L, &band->S_R, &band->VS_L, &band->VS_R}) {
            for (std::size_t i = 1; i < c->size(); ++i) {
                QVERIFY((*c)[i].d > (*c)[i - 1].d);
                QVERIFY((*c)[i].p > (*c)[i - 1].p);
            }
            // Every boundary spans the levels 10 % to 90 %.
            QVERIFY(c->front().p <= 10.0 && c->back().p >= 90.0);
        }
}

// Runs the slots with a core application only, so no display is needed. The moc output is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestGradation)
#include "tst_gradation.moc"
