// The settlement-with-depth figure: the curve summed from the bottom, its
// value at the surface against the profile's settlement, and the figure's
// panels, curves and size.

#include "charts/fig_settlement.h"
#include "charts/render.h"

#include "fixtures.h"

#include <QtTest>
#include <qcustomplot.h>

#include <fstream>

namespace {

/// The curve's settlement at depth \p z, linear between its points.
double at(const std::vector<std::pair<double, double>>& curve, double z)
{
    // Points run from the deepest to the shallowest, so each segment has z0 at its lower end and
    // z1 at its upper end. A depth that falls on a shared point is answered by the segment below
    // it.
    for (std::size_t i = 1; i < curve.size(); ++i) {
        const auto [s0, z0] = curve[i - 1];
        const auto [s1, z1] = curve[i];
        // The equal-depth case returns before the division, which would otherwise be by zero.
        if (z <= z0 && z >= z1)
            return z0 == z1 ? s1 : s0 + (s1 - s0) * (z0 - z) / (z0 - z1);
    }
    // A depth below the first point or above the last one ends here, so asking for 10.5 m also
    // checks that the curve starts at least that deep.
    throw std::out_of_range("depth outside the curve");
}

engine::AnalysisResult sample()
{
    std::ifstream in(TERVALO_SOURCE_DIR "/tervalo/sample_project.json");
    return engine::analyze(engine::ProjectDocument::parse(in));
}

} // namespace

class TestFigSettlement : public QObject {
    Q_OBJECT
private slots:
    void summed_from_the_bottom();
    void surface_value_is_the_profile_settlement();
    void figure();
};

void TestFigSettlement::summed_from_the_bottom()
{
    // Water at 3 m. Three evaluated tests whose intervals are [0, 5] (counted
    // from 3 m), [5, 8] (no strain) and [8, 10]; one test above the water
    // carries a strain that must not count.
    engine::AnalysisResult r = fixtures::result(3.0, 0.3, {7.0});
    // One layer down to 10 m keeps layer boundaries out of the sums; what differs between the
    // tests is their interval and strain.
    r.layers = {fixtures::layer(0, 10, true, "S")};
    const auto test = [&](double z, double top, double bot, double ev_n, double ev_i) {
        engine::SptRecord rec = fixtures::ev(z, 10, 0, 10, {{7.0, {0.5, 0.5}}});
        rec.z_top = top;
        rec.z_bot = bot;
        rec.by_M[7.0].csq.nceer.ev = ev_n;
        rec.by_M[7.0].csq.ib.ev = ev_i;
        r.trig.push_back(rec);
    };
    // Counted from the water at 3 m, this interval is 2 m thick and adds 2 × 0.02 = 0.04 by the
    // first method and 2 × 0.03 = 0.06 by the second.
    test(4.0, 0.0, 5.0, 0.02, 0.03);
    test(6.0, 5.0, 8.0, 0.0, 0.0);
    test(9.0, 8.0, 10.0, 0.01, 0.0);
    engine::SptRecord dry = fixtures::spt(1.0, 10, 0, "DRY");
    dry.z_top = 0.0;
    dry.z_bot = 2.0;
    dry.by_M[7.0].csq.nceer.ev = 0.5;
    dry.by_M[7.0].csq.ib.ev = 0.5;
    // The dry record goes to the front to keep the records in depth order, 1 m before 4 m.
    r.trig.insert(r.trig.begin(), dry);

    const auto nceer = charts::settlement_curve(r, 7.0, false);
    const auto ib = charts::settlement_curve(r, 7.0, true);
    struct Case { double z, s_n, s_i; };
    // For the first method, 9 m has 1 m of strain 0.01 beneath it, giving 0.01, and 8 m has 0.02.
    // The value stays 0.02 up to 5 m, reaches 0.04 at 4 m and 0.06 at 3 m, then holds to the
    // surface.
    for (const Case c : {Case{10.5, 0, 0}, Case{10, 0, 0}, Case{9, 0.01, 0}, Case{8, 0.02, 0},
                         Case{5, 0.02, 0}, Case{4, 0.04, 0.03}, Case{3, 0.06, 0.06}, Case{0, 0.06, 0.06}}) {
        QVERIFY2(std::abs(at(nceer, c.z) - c.s_n) < 1e-12, qPrintable(QString::number(c.z)));
        QVERIFY2(std::abs(at(ib, c.z) - c.s_i) < 1e-12, qPrintable(QString::number(c.z)));
    }
    // A magnitude the records do not have: nothing.
    for (const auto& [s, z] : charts::settlement_curve(r, 6.0, true))
        QCOMPARE(s, 0.0);
}

void TestFigSettlement::surface_value_is_the_profile_settlement()
{
    const engine::AnalysisResult r = sample();
    bool some = false;
    for (const double M : r.site.mags) {
        const engine::ProfilePair& p = r.consequences.at(M);
        for (const bool ib : {false, true}) {
            const auto curve = charts::settlement_curve(r, M, ib);
            QVERIFY(curve.size() >= 2);
            QCOMPARE(curve.front().first, 0.0);
            QCOMPARE(curve.back().second, 0.0);
            for (std::size_t i = 1; i < curve.size(); ++i) {
                // Depth must fall strictly from point to point while settlement may stay level, as
                // it does across an interval without strain.
                QVERIFY(curve[i].second < curve[i - 1].second);
                QVERIFY(curve[i].first >= curve[i - 1].first);
            }
            const double settle = ib ? p.ib.settle : p.nceer.settle;
            // The tolerance is absolute for settlements up to 1 and relative above that.
            QVERIFY(std::abs(curve.back().first - settle) <= 1e-12 * std::max(1.0, settle));
            some = some || settle > 0;
        }
    }
    // Without one settlement above zero, the comparisons above could all pass on flat curves.
    QVERIFY(some);
}

void TestFigSettlement::figure()
{
    const engine::AnalysisResult r = sample();
    QCustomPlot plot;
    charts::build_settlement(plot, r);
    QCOMPARE(plot.axisRectCount(), 2);
    double s_max = 0;
    for (const auto& [M, p] : r.consequences)
        s_max = std::max({s_max, p.nceer.settle, p.ib.settle});
    for (int i = 0; i < 2; ++i) {
        QCPAxisRect* panel = plot.axisRect(i);
        QCOMPARE(panel->plottables().size(), int(r.site.mags.size()));
        // The axis shows 100 times the settlement, so a largest value of 0.06 needs a range
        // reaching at least 6. Both panels must fit the largest value of either method.
        QVERIFY(panel->axis(QCPAxis::atBottom)->range().upper >= 100 * s_max);
        QVERIFY(panel->axis(QCPAxis::atLeft)->rangeReversed());
    }
    const QImage image = charts::render_settlement(r);
    QCOMPARE(image.size(), QSize(1500, 1320));
    QCOMPARE(charts::image_size(charts::SETTLE_SIZE), image.size());  // known before drawing
}

QTEST_MAIN(TestFigSettlement)
#include "test_fig_settlement.moc"
