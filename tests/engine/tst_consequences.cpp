/**
 * \file tst_consequences.cpp
 * \brief Tests of the consequences of liquefaction: test intervals, LPI,
 *   settlement strains, probability of liquefaction, liquefiable zones and
 *   their totals in an analysis.
 */
#include "engine/analysis.h"
#include "engine/consequences.h"
#include "engine/result_json.h"
#include "testutil.h"

#include <cmath>

using engine::AnalysisResult;
using engine::Interval;
using engine::ProjectDocument;

// Checks the consequence functions first one by one, then through a whole analysis. The
// single-function tests are table driven: a data slot fills rows of inputs and expected values,
// and the slot of the same name fetches one row at a time and makes one call chain. The analysis
// tests start from the shared profile, change a copy where needed, and compare the per-test values
// with hand-derived ones and then the profile totals with the sums of those values. No state is
// shared between slots. The metatype declarations let interval lists travel through the
// QVariant-like storage of QTest columns, so a new column type needs one too.
Q_DECLARE_METATYPE(std::vector<double>)
Q_DECLARE_METATYPE(std::vector<Interval>)
Q_DECLARE_METATYPE(std::vector<std::optional<Interval>>)

namespace {

using Parts = std::vector<std::optional<Interval>>;

// Failure text for interval lists. Twelve significant digits are needed because the default of six
// would print 3.0000001 as 3 and hide the gap tested in zones_data.
QString show(const std::vector<Interval>& list)
{
    QStringList out;
    for (const auto& i : list)
        out << QString("[%1, %2]").arg(i.top, 0, 'g', 12).arg(i.bot, 0, 'g', 12);
    return out.join(' ');
}

// Overload for counted parts. A present part is wrapped in a one-element vector so that the other
// overload formats it; an absent one prints as "none", which keeps positions in line with the
// depths.
QString show(const Parts& list)
{
    QStringList out;
    for (const auto& i : list)
        out << (i ? show(std::vector<Interval>{*i}) : QString("none"));
    return out.join(' ');
}

/// Sand 0–10 m over a sand 10–14 m that is judged not susceptible (a
/// borderline 2800 sample, not susceptible by Part 7), water at 2 m, one
/// magnitude. Tests at 1 m (dry), 4 and 8 m (loose, liquefiable), 12 m (in
/// the layer not evaluated).
ProjectDocument profile()
{
    // The SPT rows stand out of depth order, and tests rely on positions: analysis_totals erases
    // index 1 to drop the 1 m test, and json_members expects the results sorted, with 1 m first
    // and 4 m second. Moving or adding rows here breaks both.
    return J(R"({
      "site": {"gwt": 2, "amax": 0.35, "mags": [7.5]},
      "layers": [
        {"top": 0, "bot": 10, "uscs": "SM", "gamma": 19},
        {"top": 10, "bot": 14, "uscs": "SM", "gamma": 19}],
      "samples": [{"depth": 12, "d50": 12}],
      "spt": [
        {"depth": 8, "n": 6, "fc": 10},
        {"depth": 1, "n": 4, "fc": 10},
        {"depth": 4, "n": 5, "fc": 10},
        {"depth": 12, "n": 5, "fc": 10}]})");
}

// Finds a record by exact comparison of depths, which works because the depths are small whole
// numbers. The reference points into the result, so the result must outlive it. A depth with no
// record throws, so a mistyped depth can't pass unnoticed.
const engine::SptRecord& at(const AnalysisResult& r, double depth)
{
    for (const auto& rec : r.trig)
        if (rec.depth == depth)
            return rec;
    throw std::runtime_error("no record");
}

} // namespace

// QTest runs the private slots in the order declared here and calls the slot with the suffix
// _data, if there is one, before its namesake. A slot missing from this list is not run.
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
    void analysis_totals();
    void analysis_zones_split();
    void empty_profile_data();
    void empty_profile();
    void defaults_stay_finite();
    void json_members();
};

// Each row gives layers, a water table and test depths, then the interval expected per test and
// the part of it that counts. Both lists follow the order of the depths. Expected ends are whole
// or half metres, which doubles hold exactly, so the lists can be compared without a tolerance.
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
    // Neighbouring tests in one layer meet halfway: (3 + 7) / 2 = 5. The outer ends are the
    // layer's own top and bottom.
    QTest::newRow("two tests in a layer")
        << one << 0.0 << V{3, 7} << I{{0, 5}, {5, 10}} << Parts{Interval{0, 5}, Interval{5, 10}};
    QTest::newRow("one test takes the whole layer")
        << one << 0.0 << V{4} << I{{0, 10}} << Parts{Interval{0, 10}};
    // The cuts are (3 + 4) / 2 = 3.5 and (4 + 7) / 2 = 5.5. The outer ends are 2 and 8 because the
    // layer, not the ground surface, bounds the share.
    QTest::newRow("three tests, midpoints")
        << J(R"([{"top": 2, "bot": 8}])") << 0.0 << V{3, 4, 7}
        << I{{2, 3.5}, {3.5, 5.5}, {5.5, 8}}
        << Parts{Interval{2, 3.5}, Interval{3.5, 5.5}, Interval{5.5, 8}};
    // Layer 4–8 has no test and stays unassigned. A plain midpoint between the tests would be 6 m
    // and would hand its soil to tests in other layers.
    QTest::newRow("a layer with no test belongs to none")
        << three << 0.0 << V{2, 10} << I{{0, 4}, {8, 12}} << Parts{Interval{0, 4}, Interval{8, 12}};
    QTest::newRow("each layer shares itself out")
        << three << 0.0 << V{1, 3, 5} << I{{0, 2}, {2, 4}, {4, 8}}
        << Parts{Interval{0, 2}, Interval{2, 4}, Interval{4, 8}};
    // The test at 3 m belongs to layer 0–3, so its interval ends at its own depth. The midpoint
    // with the next test, 4.5 m, plays no part because that test is in another layer.
    QTest::newRow("a test on a boundary is in the upper layer")
        << J(R"([{"top": 0, "bot": 3}, {"top": 3, "bot": 8}])") << 0.0 << V{3, 6}
        << I{{0, 3}, {3, 8}} << Parts{Interval{0, 3}, Interval{3, 8}};
    // The last layer is stretched from 8 m to the deepest test at 11 m and then shared as usual:
    // (6 + 11) / 2 = 8.5 separates the two tests.
    QTest::newRow("a test below the last layer extends it")
        << J(R"([{"top": 0, "bot": 4}, {"top": 4, "bot": 8}])") << 0.0 << V{2, 6, 11}
        << I{{0, 4}, {4, 8.5}, {8.5, 11}}
        << Parts{Interval{0, 4}, Interval{4, 8.5}, Interval{8.5, 11}};
    // The stretch also works with a single layer: 0–5 becomes 0–9. The water table at 1 m then
    // cuts the counted part to 1–9.
    QTest::newRow("only test below the only layer")
        << J(R"([{"top": 0, "bot": 5}])") << 1.0 << V{9} << I{{0, 9}} << Parts{Interval{1, 9}};
    // The interval itself ignores the water table. Only the counted part is cut, here from 0–4 to
    // 2.5–4.
    QTest::newRow("water table inside an interval")
        << one << 2.5 << V{2, 6} << I{{0, 4}, {4, 10}} << Parts{Interval{2.5, 4}, Interval{4, 10}};
    // The first interval ends exactly at the water table, 4 m. What is left has no thickness, so
    // the part is absent rather than an empty interval.
    QTest::newRow("water table below a whole interval")
        << one << 4.0 << V{2, 6} << I{{0, 4}, {4, 10}} << Parts{std::nullopt, Interval{4, 10}};
    QTest::newRow("water table below the profile")
        << one << 12.0 << V{5} << I{{0, 10}} << Parts{std::nullopt};
    // The counted part starts at the deepest of the interval's top (-1), the water table (-2) and
    // the surface (0), so soil above depth 0 adds nothing.
    QTest::newRow("water above the surface counts from the surface")
        << J(R"([{"top": -1, "bot": 6}])") << -2.0 << V{3} << I{{-1, 6}} << Parts{Interval{0, 6}};
    // A test between layers gets an interval of no thickness at its own depth. It keeps its place
    // in the list, so results still match the tests by index, but it has no counted part.
    QTest::newRow("a test in a gap stands for no soil")
        << J(R"([{"top": 0, "bot": 3}, {"top": 4, "bot": 8}])") << 0.0 << V{3.5, 6}
        << I{{3.5, 3.5}, {4, 8}} << Parts{std::nullopt, Interval{4, 8}};
    // The test at 3.5 m lies in no layer and so must not act as a neighbour of the one at 10 m,
    // which keeps the whole of 8–15.
    QTest::newRow("a gap test does not share out the last layer")
        << J(R"([{"top": 0, "bot": 3}, {"top": 4, "bot": 8}, {"top": 8, "bot": 15}])") << 0.0
        << V{3.5, 10} << I{{3.5, 3.5}, {8, 15}} << Parts{std::nullopt, Interval{8, 15}};
    QTest::newRow("a test above the first layer stands for no soil")
        << J(R"([{"top": 1, "bot": 5}])") << 0.0 << V{0.5, 3} << I{{0.5, 0.5}, {1, 5}}
        << Parts{std::nullopt, Interval{1, 5}};
    // Equal depths give a midpoint at the same depth, so the first takes the part above and the
    // second the part below. The layer is neither counted twice nor lost.
    QTest::newRow("two tests at one depth split the layer there")
        << one << 0.0 << V{5, 5} << I{{0, 5}, {5, 10}} << Parts{Interval{0, 5}, Interval{5, 10}};
    // Sharing goes by depth, but the result comes back in the order of the input: the interval of
    // the 7 m test stands first.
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
    // The site object is left empty since the water table is passed to counted_part separately;
    // only the layers matter to the intervals.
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

// The expected values follow (1 - FS) times the integral of 10 - 0.5 z over the interval, down to
// 20 m. That integral is thickness * (10 - 0.25 * (top + bot)); for 0–5 m it is 5 * 8.75 = 43.75.
// The last column says how many decimals the comparison uses, fewer for the published figures.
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
    // Only 18–20 m counts: 2 * (10 - 0.25 * 38) = 1.0. Without the cut the weight would turn
    // negative below 20 m and take away from the sum.
    QTest::newRow("18-22 m, FS 0, cut at 20 m") << O(0.0) << 18.0 << 22.0 << 1.000 << 3;
    // Limits
    QTest::newRow("FS 0 over 0-20 m is the maximum") << O(0.0) << 0.0 << 20.0 << 100.0 << 9;
    QTest::newRow("FS 0.5 over 0-20 m") << O(0.5) << 0.0 << 20.0 << 50.0 << 9;
    // The integral over 2–6 m is 10 * 4 - 0.25 * (36 - 4) = 32, and 1 - FS = 0.2 gives 6.4.
    QTest::newRow("FS 0.8 over 2-6 m") << O(0.8) << 2.0 << 6.0 << 0.2 * (40.0 - 0.25 * 32.0) << 9;
    QTest::newRow("FS exactly 1") << O(1.0) << 2.0 << 6.0 << 0.0 << 12;
    QTest::newRow("FS above 1") << O(1.3) << 2.0 << 6.0 << 0.0 << 12;
    // An absent FS stands for non-liquefiable soil and must give zero, not be read as FS 0, which
    // would give the largest contribution.
    QTest::newRow("non-liquefiable") << O() << 2.0 << 6.0 << 0.0 << 12;
    QTest::newRow("wholly below 20 m") << O(0.2) << 21.0 << 25.0 << 0.0 << 12;
    // FS is floored at 0, so the factor 1 - FS can't exceed 1. Unfloored, -0.4 would give 1.4 *
    // 43.75 = 61.25.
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

// The limits belong to the lower class: exactly 5 is still low and exactly 15 still high. Only
// exactly 0 is very low, so the tiniest positive index is already low.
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

// The rows fix the intermediate values as well as the volumetric strain ev, so a failure shows
// which step went wrong. Strains are fractions, not percent: 0.03736 is 3.7 %.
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
    // The floor of 7 applies to Fα only. N 3 and N -2 share Fα 0.9476, the value for N 7, while
    // their limiting strains differ, 1.120 against 2.474.
    QTest::newRow("N' at least 7") << 3.0 << O(0.95) << 1.120 << 0.9476 << 0.7924 << 0.06333;
    // At N 60 the limiting strain is held at 0 instead of going negative, and it caps the maximum
    // strain, so even FS 0.5 gives no settlement. Fα has no such lower limit and goes to -2.4233.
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
    // Four significant digits are checked as a relative error of 5e-4, so 0.4732 may be off by
    // about 0.00024. An expected zero must be met exactly, which also avoids dividing by it.
    auto four = [](double got, double want) {
        return want == 0.0 ? got == 0.0 : std::abs(got / want - 1.0) < 5e-4;
    };
    QVERIFY2(four(s.gamma_lim, gamma_lim), qPrintable(QString::number(s.gamma_lim, 'g', 8)));
    // Fα is compared by absolute difference because it passes through zero and can be negative,
    // and its expected values are given to about four decimals.
    QVERIFY2(std::abs(s.F_alpha - F_alpha) < 5e-4, qPrintable(QString::number(s.F_alpha, 'g', 8)));
    QVERIFY2(four(s.gamma_max, gamma_max), qPrintable(QString::number(s.gamma_max, 'g', 8)));
    QVERIFY2(four(s.ev, ev), qPrintable(QString::number(s.ev, 'g', 8)));
}

// The tolerance is half a unit of the last digit given for most rows. FS 1 gives 0.1587, not 0.5:
// the probability curve isn't centred on FS 1.
void TestConsequences::probability_data()
{
    QTest::addColumn<double>("fs");
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("tolerance");
    QTest::newRow("FS 0.8") << 0.8 << 0.7632 << 5e-5;
    QTest::newRow("FS 1.0") << 1.0 << 0.1587 << 5e-5;
    QTest::newRow("FS 1.2") << 1.2 << 0.008142 << 5e-7;
    QTest::newRow("FS 0.5") << 0.5 << 0.99999 << 5e-6;
    // FS 0 must give exactly 1, with no tolerance at all. That is why the check below uses <= and
    // not <.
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

// Parts merge when they touch or overlap, with no tolerance: a gap of 1e-7 m is enough to keep two
// zones. Shared ends therefore have to be the same double, as they are when neighbours use the
// same midpoint.
void TestConsequences::zones_data()
{
    QTest::addColumn<std::vector<Interval>>("parts");
    QTest::addColumn<std::vector<Interval>>("expected");
    using I = std::vector<Interval>;
    QTest::newRow("none") << I{} << I{};
    QTest::newRow("touching parts merge") << I{{2, 3}, {3, 4.5}, {4.5, 6}} << I{{2, 6}};
    QTest::newRow("a gap keeps them apart") << I{{2, 3}, {3.0000001, 4}} << I{{2, 3}, {3.0000001, 4}};
    // The middle part 4–4.5 ends above the first one's bottom. A merge that simply took over the
    // latest bottom would shrink the zone to 4.5 for a moment; the expected result 2–7 keeps it
    // whole.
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

// Follows values from intervals to per-test consequences to profile totals, for both methods. The
// cuts come from the test depths: (1 + 4) / 2 = 2.5 and (4 + 8) / 2 = 6, then the layer boundary
// at 10 m.
void TestConsequences::analysis_totals()
{
    const AnalysisResult r = engine::analyze(profile());
    QCOMPARE(r.consequences.size(), std::size_t(1));
    // Intervals: 1 m [0, 2.5], 4 m [2.5, 6], 8 m [6, 10], 12 m [10, 14].
    const std::vector<std::pair<double, Interval>> intervals{
        {1, {0, 2.5}}, {4, {2.5, 6}}, {8, {6, 10}}, {12, {10, 14}}};
    for (const auto& [z, iv] : intervals) {
        QCOMPARE(at(r, z).z_top, iv.top);
        QCOMPARE(at(r, z).z_bot, iv.bot);
    }
    const auto& t4 = at(r, 4).by_M.at(7.5);
    const auto& t8 = at(r, 8).by_M.at(7.5);
    // All later checks rest on this. With an FS of 1 or more, a test would add no LPI and leave
    // the liquefiable zone, and the sums and zone limits below would no longer hold.
    QVERIFY(*t4.nceer.FS < 1 && *t8.nceer.FS < 1 && *t4.ib.FS < 1 && *t8.ib.FS < 1);

    // The dry test's part below the water (2–2.5 m) and the test in the
    // layer that is not evaluated count for nothing.
    for (const bool ib : {false, true}) {
        const auto& m4 = ib ? t4.ib : t4.nceer;
        const auto& m8 = ib ? t8.ib : t8.nceer;
        const auto& c4 = ib ? t4.csq.ib : t4.csq.nceer;
        const auto& c8 = ib ? t8.csq.ib : t8.csq.nceer;
        const auto& total = ib ? r.consequences.at(7.5).ib : r.consequences.at(7.5).nceer;
        // Per test: LPI over the counted part, strains from (N1)60cs and FS.
        const double w4 = 3.5 * (10 - 0.25 * 8.5), w8 = 4.0 * (10 - 0.25 * 16);
        QVERIFY(near(c4.lpi, (1 - *m4.FS) * w4, 1e-12));
        QVERIFY(near(c8.lpi, (1 - *m8.FS) * w8, 1e-12));
        const auto s4 = engine::settlement_strain(m4.Ncs, m4.FS);
        QCOMPARE(c4.gmax, s4.gamma_max);
        QCOMPARE(c4.ev, s4.ev);
        // Settlement is the strain times the counted thickness, so it is in metres like the
        // depths.
        QVERIFY(near(c4.settle, s4.ev * 3.5, 1e-12));
        QVERIFY(near(c8.settle, engine::settlement_strain(m8.Ncs, m8.FS).ev * 4.0, 1e-12));
        QVERIFY(c4.ev > 0.0 && c8.ev > 0.0);
        // Profile: sums, one zone from 2.5 to 10 m.
        QVERIFY(near(total.lpi, c4.lpi + c8.lpi, 1e-12));
        // Iwasaki's classes of the profile's sum: 0 very low, to 5 low, to 15 high.
        const double lpi = total.lpi;
        const char* cls = lpi <= 0.0 ? "very low" : lpi <= 5.0 ? "low" : lpi <= 15.0 ? "high" : "very high";
        QVERIFY(lpi > 0.0);
        QCOMPARE(QString::fromLatin1(engine::code(total.lpi_class)), QString::fromLatin1(cls));
        QVERIFY(near(total.settle, c4.settle + c8.settle, 1e-12));
        // The counted parts 2.5–6 and 6–10 share an end and merge into one zone of 7.5 m. The
        // crust is the depth to the top of the first zone.
        QCOMPARE(total.zones, (std::vector<Interval>{{2.5, 10}}));
        QCOMPARE(total.thickness, 7.5);
        QCOMPARE(total.crust, std::optional<double>(2.5));
        // Only the ib method carries a probability; for nceer the value must be absent, not zero.
        // The profile takes the largest probability of its tests, not a sum.
        QCOMPARE(c4.PL.has_value(), ib);
        QCOMPARE(total.PL_max.has_value(), ib);
        if (ib) {
            COMPARE_OPT(c4.PL, engine::liquefaction_probability(*m4.FS), 0.0);
            COMPARE_OPT(total.PL_max, std::max(*c4.PL, *c8.PL), 0.0);
        }
    }

    // Without the dry test the 4 m test reaches up to the surface, and only
    // its part below the water table, 2–6 m, counts.
    ProjectDocument doc = profile();
    // Index 1 is the 1 m test in the order of the document, not in the sorted results.
    doc["spt"].erase(1);
    const AnalysisResult wet = engine::analyze(doc);
    QCOMPARE(at(wet, 4).z_top, 0.0);
    const auto& m = at(wet, 4).by_M.at(7.5);
    QVERIFY(near(m.csq.nceer.lpi, (1 - *m.nceer.FS) * 4.0 * (10 - 0.25 * 8), 1e-12));
    QVERIFY(near(m.csq.ib.settle, m.csq.ib.ev * 4.0, 1e-12));
    QCOMPARE(wet.consequences.at(7.5).ib.zones, (std::vector<Interval>{{2, 10}}));
    QCOMPARE(wet.consequences.at(7.5).ib.crust, std::optional<double>(2.0));
}

void TestConsequences::analysis_zones_split()
{
    // A dense test at 6 m between two loose ones: two zones, and the dense
    // test's strain still adds to the settlement while its FS is below 2.
    ProjectDocument doc = profile();
    // Appended last though it lies between 4 and 8 m, so the analysis has to place it by depth.
    // Its neighbours' shares shrink to 2.5–5 and 7–10.
    doc["spt"].push_back(J(R"({"depth": 6, "n": 24, "fc": 10})"));
    doc["site"]["mags"] = J("[6.0, 7.5]");
    const AnalysisResult r = engine::analyze(doc);
    QCOMPARE(at(r, 6).z_top, 5.0);
    QCOMPARE(at(r, 6).z_bot, 7.0);
    for (const double M : {6.0, 7.5}) {
        const auto& dense = at(r, 6).by_M.at(M);
        // An FS of at least 1 takes the test out of LPI and zones. The thickness is then 2.5 + 3 =
        // 5.5 m, without the 2 m of this test.
        QVERIFY(*dense.nceer.FS >= 1.0);
        QCOMPARE(dense.csq.nceer.lpi, 0.0);
        const auto& total = r.consequences.at(M).nceer;
        QCOMPARE(total.zones, (std::vector<Interval>{{2.5, 5}, {7, 10}}));
        QCOMPARE(total.thickness, 5.5);
        // The sum includes the 6 m test, although it is in no zone: settlement isn't limited to
        // the liquefiable zones.
        double settle = 0.0;
        for (const double z : {4.0, 6.0, 8.0})
            settle += at(r, z).by_M.at(M).csq.nceer.settle;
        QVERIFY(near(total.settle, settle, 1e-12));
    }
    const auto& dense = at(r, 6).by_M.at(7.5);
    QVERIFY(*dense.nceer.FS < 2.0);
    QVERIFY(dense.csq.nceer.settle > 0.0);
    // A smaller magnitude asks less of the soil.
    QVERIFY(r.consequences.at(6.0).ib.lpi < r.consequences.at(7.5).ib.lpi);
    QVERIFY(r.consequences.at(6.0).ib.settle < r.consequences.at(7.5).ib.settle);
}

// Each row replaces the SPT list and names the reason why nothing was evaluated, or -1 when a test
// was.
void TestConsequences::empty_profile_data()
{
    QTest::addColumn<ProjectDocument>("spt");
    QTest::addColumn<int>("reason"); // -1: some test evaluated
    QTest::newRow("no test") << ProjectDocument::array() << int(engine::EmptyProfile::NoTest);
    // The second test sits exactly at the water table of 2 m and still counts as above the water.
    QTest::newRow("all dry") << J(R"([{"depth": 1, "n": 4}, {"depth": 2, "n": 4}])")
                             << int(engine::EmptyProfile::AllAboveWater);
    // One dry test and one in the layer that isn't evaluated: as not all are above the water, the
    // reason is the general one.
    QTest::newRow("none evaluated") << J(R"([{"depth": 1, "n": 4}, {"depth": 12, "n": 5}])")
                                    << int(engine::EmptyProfile::NoneEvaluated);
    QTest::newRow("one evaluated") << J(R"([{"depth": 12, "n": 5}, {"depth": 4, "n": 50}])") << -1;
}

void TestConsequences::empty_profile()
{
    QFETCH(ProjectDocument, spt);
    QFETCH(int, reason);
    ProjectDocument doc = profile();
    doc["spt"] = spt;
    const AnalysisResult r = engine::analyze(doc);
    const auto why = engine::empty_profile(r);
    QCOMPARE(why ? int(*why) : -1, reason);
    // Zeros, no zone and no crust; only N 50 is evaluated in the last row,
    // and it is non-liquefiable by both methods.
    const auto& c = r.consequences.at(7.5);
    for (const auto* p : {&c.nceer, &c.ib}) {
        QCOMPARE(p->lpi, 0.0);
        QCOMPARE(QString::fromLatin1(engine::code(p->lpi_class)), QString("very low"));
        QCOMPARE(p->settle, 0.0);
        QVERIFY(p->zones.empty());
        QCOMPARE(p->thickness, 0.0);
        QVERIFY(!p->crust);
    }
    // With nothing evaluated, the largest ib probability is 0 rather than absent, while nceer has
    // none in any case.
    QVERIFY(!c.nceer.PL_max);
    COMPARE_OPT(c.ib.PL_max, 0.0, 0.0);
}

void TestConsequences::defaults_stay_finite()
{
    // A test without fines content (no sample has one: 15 %) in a layer
    // without unit weight (18.5 kN/m³): consequences as for any other test.
    ProjectDocument doc = profile();
    doc["layers"][0].erase("gamma");
    for (auto& row : doc["spt"])
        row.erase("fc");
    const AnalysisResult r = engine::analyze(doc);
    QCOMPARE(r.site.layers[0].gamma, 18.5);
    QCOMPARE(at(r, 4).FC, 15.0);
    QVERIFY(std::holds_alternative<std::monostate>(at(r, 4).fc_src));
    // Covers both methods for whatever magnitudes are present. A missing crust is read as 0 so
    // that it can be checked with the other values; the LPI check after the loop ensures that the
    // results aren't all zero.
    for (const auto& [M, p] : r.consequences)
        for (const auto* c : {&p.nceer, &p.ib})
            for (const double v : {c->lpi, c->settle, c->thickness, c->crust.value_or(0.0)})
                QVERIFY(std::isfinite(v) && v >= 0.0);
    QVERIFY(r.consequences.at(7.5).nceer.lpi > 0.0);
}

void TestConsequences::json_members()
{
    ProjectDocument doc = profile();
    doc["site"]["mags"] = J("[6, 7.5]");
    const AnalysisResult r = engine::analyze(doc);
    const auto j = engine::to_json(r);

    // Per test: the interval before the water table cuts it.
    const auto& dry = j["trig"][0];
    QCOMPARE(dry["z_top"], ProjectDocument(0.0));
    QCOMPARE(dry["z_bot"], ProjectDocument(2.5));
    QVERIFY(!dry.contains("by_M"));

    const auto& ev = j["trig"][1]; // 4 m
    const auto& csq = at(r, 4).by_M.at(6.0).csq;
    // Magnitudes become keys in their shortest form: 6.0 is "6", not "6.0".
    const auto& nceer = ev["by_M"]["6"]["nceer"];
    const auto& ib = ev["by_M"]["6"]["ib"];
    QCOMPARE(nceer["lpi"], ProjectDocument(csq.nceer.lpi));
    QCOMPARE(nceer["gmax"], ProjectDocument(csq.nceer.gmax));
    QCOMPARE(nceer["ev"], ProjectDocument(csq.nceer.ev));
    QCOMPARE(nceer["settle"], ProjectDocument(csq.nceer.settle));
    QVERIFY(!nceer.contains("PL"));
    QCOMPARE(ib["PL"], ProjectDocument(*csq.ib.PL));
    QCOMPARE(ib["settle"], ProjectDocument(csq.ib.settle));
    // The base member repeats the nceer result of magnitude 6, not that of 7.5.
    QCOMPARE(ev["base"], nceer);

    // Profile totals per magnitude and method.
    std::vector<std::string> keys;
    for (const auto& [k, v] : j["consequences"]["7.5"]["ib"].items())
        keys.push_back(k);
    // Comparing vectors checks the order of the members as well as their names, so reordering the
    // writer's output fails here.
    QCOMPARE(keys, (std::vector<std::string>{"lpi", "lpi_class", "settle", "zones", "thickness",
                                             "crust", "PL_max"}));
    const auto& total = r.consequences.at(7.5).nceer;
    const auto& jn = j["consequences"]["7.5"]["nceer"];
    QVERIFY(!jn.contains("PL_max"));
    QCOMPARE(jn["lpi"], ProjectDocument(total.lpi));
    QCOMPARE(jn["lpi_class"], ProjectDocument(std::string(engine::code(total.lpi_class))));
    QCOMPARE(jn["zones"], J("[[2.5, 10.0]]"));
    QCOMPARE(jn["thickness"], ProjectDocument(7.5));
    QCOMPARE(jn["crust"], ProjectDocument(2.5));
    // The list of depths under `zones` stays as it was.
    QCOMPARE(j["zones"]["7.5"]["nceer"], J("[4.0, 8.0]"));

    // Without a zone the crust is null.
    doc["spt"] = J(R"([{"depth": 1, "n": 4}])");
    const auto empty = engine::to_json(engine::analyze(doc));
    QVERIFY(empty["consequences"]["6"]["ib"]["crust"].is_null());
    QCOMPARE(empty["consequences"]["6"]["ib"]["zones"], ProjectDocument::array());
    QCOMPARE(empty["consequences"]["6"]["ib"]["PL_max"], ProjectDocument(0.0));
}

// Supplies a main without a GUI application, so no display is needed. The moc output has to be
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestConsequences)
#include "tst_consequences.moc"
