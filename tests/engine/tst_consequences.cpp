/**
 * \file tst_consequences.cpp
 * \brief Tests of the consequences of liquefaction: test intervals, LPI,
 *   settlement strains, probability of liquefaction and liquefiable zones.
 */
#include "engine/consequences.h"
#include "testutil.h"

#include <cmath>

using engine::Interval;
using engine::ProjectDocument;

Q_DECLARE_METATYPE(std::vector<double>)
Q_DECLARE_METATYPE(std::vector<Interval>)
Q_DECLARE_METATYPE(std::vector<std::optional<Interval>>)

namespace {

using Parts = std::vector<std::optional<Interval>>;

QString show(const std::vector<Interval>& list)
{
    QStringList out;
    for (const auto& i : list)
        out << QString("[%1, %2]").arg(i.top, 0, 'g', 12).arg(i.bot, 0, 'g', 12);
    return out.join(' ');
}

QString show(const Parts& list)
{
    QStringList out;
    for (const auto& i : list)
        out << (i ? show(std::vector<Interval>{*i}) : QString("none"));
    return out.join(' ');
}

} // namespace

class TestConsequences : public QObject {
    Q_OBJECT
private slots:
    void intervals_data();
    void intervals();
    void lpi_data();
    void lpi();
    void lpi_class_data();
    void lpi_class();
    void settlement_strain_data();
    void settlement_strain();
    void probability_data();
    void probability();
    void zones_data();
    void zones();
};

void TestConsequences::intervals_data()
{
    QTest::addColumn<ProjectDocument>("layers");
    QTest::addColumn<double>("gwt");
    QTest::addColumn<std::vector<double>>("depths");
    QTest::addColumn<std::vector<Interval>>("intervals");
    QTest::addColumn<Parts>("counted");
    using V = std::vector<double>;
    using I = std::vector<Interval>;
    const auto one = J(R"([{"top": 0, "bot": 10}])");
    const auto three = J(R"([{"top": 0, "bot": 4}, {"top": 4, "bot": 8}, {"top": 8, "bot": 12}])");
    QTest::newRow("two tests in a layer")
        << one << 0.0 << V{3, 7} << I{{0, 5}, {5, 10}} << Parts{Interval{0, 5}, Interval{5, 10}};
    QTest::newRow("one test takes the whole layer")
        << one << 0.0 << V{4} << I{{0, 10}} << Parts{Interval{0, 10}};
    QTest::newRow("three tests, midpoints")
        << J(R"([{"top": 2, "bot": 8}])") << 0.0 << V{3, 4, 7}
        << I{{2, 3.5}, {3.5, 5.5}, {5.5, 8}}
        << Parts{Interval{2, 3.5}, Interval{3.5, 5.5}, Interval{5.5, 8}};
    QTest::newRow("a layer with no test belongs to none")
        << three << 0.0 << V{2, 10} << I{{0, 4}, {8, 12}} << Parts{Interval{0, 4}, Interval{8, 12}};
    QTest::newRow("each layer shares itself out")
        << three << 0.0 << V{1, 3, 5} << I{{0, 2}, {2, 4}, {4, 8}}
        << Parts{Interval{0, 2}, Interval{2, 4}, Interval{4, 8}};
    QTest::newRow("a test on a boundary is in the upper layer")
        << J(R"([{"top": 0, "bot": 3}, {"top": 3, "bot": 8}])") << 0.0 << V{3, 6}
        << I{{0, 3}, {3, 8}} << Parts{Interval{0, 3}, Interval{3, 8}};
    QTest::newRow("a test below the last layer extends it")
        << J(R"([{"top": 0, "bot": 4}, {"top": 4, "bot": 8}])") << 0.0 << V{2, 6, 11}
        << I{{0, 4}, {4, 8.5}, {8.5, 11}}
        << Parts{Interval{0, 4}, Interval{4, 8.5}, Interval{8.5, 11}};
    QTest::newRow("only test below the only layer")
        << J(R"([{"top": 0, "bot": 5}])") << 1.0 << V{9} << I{{0, 9}} << Parts{Interval{1, 9}};
    QTest::newRow("water table inside an interval")
        << one << 2.5 << V{2, 6} << I{{0, 4}, {4, 10}} << Parts{Interval{2.5, 4}, Interval{4, 10}};
    QTest::newRow("water table below a whole interval")
        << one << 4.0 << V{2, 6} << I{{0, 4}, {4, 10}} << Parts{std::nullopt, Interval{4, 10}};
    QTest::newRow("water table below the profile")
        << one << 12.0 << V{5} << I{{0, 10}} << Parts{std::nullopt};
    QTest::newRow("water above the surface counts from the surface")
        << J(R"([{"top": -1, "bot": 6}])") << -2.0 << V{3} << I{{-1, 6}} << Parts{Interval{0, 6}};
    QTest::newRow("a test in a gap stands for no soil")
        << J(R"([{"top": 0, "bot": 3}, {"top": 4, "bot": 8}])") << 0.0 << V{3.5, 6}
        << I{{3.5, 3.5}, {4, 8}} << Parts{std::nullopt, Interval{4, 8}};
    QTest::newRow("a test above the first layer stands for no soil")
        << J(R"([{"top": 1, "bot": 5}])") << 0.0 << V{0.5, 3} << I{{0.5, 0.5}, {1, 5}}
        << Parts{std::nullopt, Interval{1, 5}};
    QTest::newRow("two tests at one depth split the layer there")
        << one << 0.0 << V{5, 5} << I{{0, 5}, {5, 10}} << Parts{Interval{0, 5}, Interval{5, 10}};
    QTest::newRow("depths out of order")
        << one << 0.0 << V{7, 3} << I{{5, 10}, {0, 5}} << Parts{Interval{5, 10}, Interval{0, 5}};
    QTest::newRow("no layers") << ProjectDocument::array() << 0.0 << V{5} << I{{5, 5}}
                               << Parts{std::nullopt};
}

void TestConsequences::intervals()
{
    QFETCH(ProjectDocument, layers);
    QFETCH(double, gwt);
    QFETCH(std::vector<double>, depths);
    QFETCH(std::vector<Interval>, intervals);
    QFETCH(Parts, counted);
    ProjectDocument doc = J(R"({"site": {}})");
    doc["layers"] = layers;
    const engine::Site site(doc);
    const auto got = engine::test_intervals(site, depths);
    QVERIFY2(got == intervals, qPrintable(show(got) + " expected " + show(intervals)));
    Parts parts;
    for (const auto& iv : got)
        parts.push_back(engine::counted_part(iv, gwt));
    QVERIFY2(parts == counted, qPrintable(show(parts) + " expected " + show(counted)));
}

void TestConsequences::lpi_data()
{
    QTest::addColumn<std::optional<double>>("fs");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("bot");
    QTest::addColumn<double>("expected");
    QTest::addColumn<int>("decimals");
    using O = std::optional<double>;
    // Published values
    QTest::newRow("element at 6.61 m, FS 0.45") << O(0.45) << 6.61 << 6.62 << 0.03681 << 5;
    QTest::newRow("FS 0 over 0-5 m") << O(0.0) << 0.0 << 5.0 << 43.75 << 2;
    QTest::newRow("18-22 m, FS 0, cut at 20 m") << O(0.0) << 18.0 << 22.0 << 1.000 << 3;
    // Limits
    QTest::newRow("FS 0 over 0-20 m is the maximum") << O(0.0) << 0.0 << 20.0 << 100.0 << 9;
    QTest::newRow("FS 0.5 over 0-20 m") << O(0.5) << 0.0 << 20.0 << 50.0 << 9;
    QTest::newRow("FS 0.8 over 2-6 m") << O(0.8) << 2.0 << 6.0 << 0.2 * (40.0 - 0.25 * 32.0) << 9;
    QTest::newRow("FS exactly 1") << O(1.0) << 2.0 << 6.0 << 0.0 << 12;
    QTest::newRow("FS above 1") << O(1.3) << 2.0 << 6.0 << 0.0 << 12;
    QTest::newRow("non-liquefiable") << O() << 2.0 << 6.0 << 0.0 << 12;
    QTest::newRow("wholly below 20 m") << O(0.2) << 21.0 << 25.0 << 0.0 << 12;
    QTest::newRow("negative FS counts as 0") << O(-0.4) << 0.0 << 5.0 << 43.75 << 9;
}

void TestConsequences::lpi()
{
    QFETCH(std::optional<double>, fs);
    QFETCH(double, top);
    QFETCH(double, bot);
    QFETCH(double, expected);
    QFETCH(int, decimals);
    const double got = engine::lpi_contribution(fs, Interval{top, bot});
    COMPARE_PRINTED(got, expected, decimals);
    QVERIFY(got >= 0.0);
}

void TestConsequences::lpi_class_data()
{
    QTest::addColumn<double>("lpi");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0.0 << "very low";
    QTest::newRow("just above zero") << 1e-9 << "low";
    QTest::newRow("5") << 5.0 << "low";
    QTest::newRow("just above 5") << 5.000001 << "high";
    QTest::newRow("15") << 15.0 << "high";
    QTest::newRow("just above 15") << 15.000001 << "very high";
    QTest::newRow("100") << 100.0 << "very high";
}

void TestConsequences::lpi_class()
{
    QFETCH(double, lpi);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromLatin1(engine::code(engine::lpi_class(lpi))), expected);
}

void TestConsequences::settlement_strain_data()
{
    QTest::addColumn<double>("ncs");
    QTest::addColumn<std::optional<double>>("fs");
    QTest::addColumn<double>("gamma_lim");
    QTest::addColumn<double>("F_alpha");
    QTest::addColumn<double>("gamma_max");
    QTest::addColumn<double>("ev");
    using O = std::optional<double>;
    // Published values, four significant digits (γlim, Fα: from the same N).
    QTest::newRow("N 10, FS 0.5: FS below Fα") << 10.0 << O(0.5) << 0.4732 << 0.9140 << 0.4732 << 0.03736;
    QTest::newRow("N 25.29, FS 0.7819") << 25.29 << O(0.7819) << 0.08567 << 0.2143 << 0.05902 << 0.01384;
    QTest::newRow("N 20, FS 0.8") << 20.0 << O(0.8) << 0.1590 << 0.5178 << 0.07176 << 0.02067;
    // Limits
    QTest::newRow("FS 2: no strain") << 10.0 << O(2.0) << 0.4732 << 0.9140 << 0.0 << 0.0;
    QTest::newRow("non-liquefiable") << 32.0 << O() << 0.03497 << -0.2248 << 0.0 << 0.0;
    QTest::newRow("N' at least 7") << 3.0 << O(0.95) << 1.120 << 0.9476 << 0.7924 << 0.06333;
    QTest::newRow("dense: γlim 0") << 60.0 << O(0.5) << 0.0 << -2.4233 << 0.0 << 0.0;
    QTest::newRow("negative N counts as 0") << -2.0 << O(0.5) << 2.474 << 0.9476 << 2.474 << 0.12;
}

void TestConsequences::settlement_strain()
{
    QFETCH(double, ncs);
    QFETCH(std::optional<double>, fs);
    QFETCH(double, gamma_lim);
    QFETCH(double, F_alpha);
    QFETCH(double, gamma_max);
    QFETCH(double, ev);
    const auto s = engine::settlement_strain(ncs, fs);
    auto four = [](double got, double want) {
        return want == 0.0 ? got == 0.0 : std::abs(got / want - 1.0) < 5e-4;
    };
    QVERIFY2(four(s.gamma_lim, gamma_lim), qPrintable(QString::number(s.gamma_lim, 'g', 8)));
    QVERIFY2(std::abs(s.F_alpha - F_alpha) < 5e-4, qPrintable(QString::number(s.F_alpha, 'g', 8)));
    QVERIFY2(four(s.gamma_max, gamma_max), qPrintable(QString::number(s.gamma_max, 'g', 8)));
    QVERIFY2(four(s.ev, ev), qPrintable(QString::number(s.ev, 'g', 8)));
}

void TestConsequences::probability_data()
{
    QTest::addColumn<double>("fs");
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("tolerance");
    QTest::newRow("FS 0.8") << 0.8 << 0.7632 << 5e-5;
    QTest::newRow("FS 1.0") << 1.0 << 0.1587 << 5e-5;
    QTest::newRow("FS 1.2") << 1.2 << 0.008142 << 5e-7;
    QTest::newRow("FS 0.5") << 0.5 << 0.99999 << 5e-6;
    QTest::newRow("FS 0") << 0.0 << 1.0 << 0.0;
    QTest::newRow("FS 3") << 3.0 << 0.0 << 1e-12;
}

void TestConsequences::probability()
{
    QFETCH(double, fs);
    QFETCH(double, expected);
    QFETCH(double, tolerance);
    const double p = engine::liquefaction_probability(fs);
    QVERIFY2(std::abs(p - expected) <= tolerance, qPrintable(QString::number(p, 'g', 8)));
    QVERIFY(p >= 0.0 && p <= 1.0);
}

void TestConsequences::zones_data()
{
    QTest::addColumn<std::vector<Interval>>("parts");
    QTest::addColumn<std::vector<Interval>>("expected");
    using I = std::vector<Interval>;
    QTest::newRow("none") << I{} << I{};
    QTest::newRow("touching parts merge") << I{{2, 3}, {3, 4.5}, {4.5, 6}} << I{{2, 6}};
    QTest::newRow("a gap keeps them apart") << I{{2, 3}, {3.0000001, 4}} << I{{2, 3}, {3.0000001, 4}};
    QTest::newRow("overlapping parts merge") << I{{2, 5}, {4, 4.5}, {4.5, 7}} << I{{2, 7}};
    QTest::newRow("sorted by top") << I{{8, 9}, {2, 3}, {3, 4}} << I{{2, 4}, {8, 9}};
    QTest::newRow("zero thickness left out") << I{{2, 2}, {5, 6}} << I{{5, 6}};
}

void TestConsequences::zones()
{
    QFETCH(std::vector<Interval>, parts);
    QFETCH(std::vector<Interval>, expected);
    const auto got = engine::liquefiable_zones(parts);
    QVERIFY2(got == expected, qPrintable(show(got) + " expected " + show(expected)));
}







QTEST_GUILESS_MAIN(TestConsequences)
#include "tst_consequences.moc"
