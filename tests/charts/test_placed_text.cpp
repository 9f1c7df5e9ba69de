// Every text of a figure reads at least 7 pt on the report's page: the size
// of each font in the rendered image, scaled by the extent at which the
// report places that image (its width in EMU, as the writer computes it).

#include "charts/fig_fs.h"
#include "charts/fig_gradation.h"
#include "charts/fig_section.h"
#include "charts/fig_settlement.h"
#include "charts/style.h"
#include "fixtures.h"
#include "figsize/figsize.h"
#include "report_docx/units.h"

#include <QTest>
#include <qcustomplot.h>

using namespace fixtures;

namespace {

/// Every font of a text the plot draws, with what it belongs to.
std::vector<std::pair<QString, QFont>> fonts(QCustomPlot& plot)
{
    std::vector<std::pair<QString, QFont>> out;
    for (QCPAxisRect* panel : plot.axisRects())
        for (QCPAxis* axis : panel->axes()) {
            if (axis->tickLabels())
                out.emplace_back(QStringLiteral("ticks of ") + axis->label(), axis->tickLabelFont());
            if (!axis->label().isEmpty())
                out.emplace_back(axis->label(), axis->labelFont());
        }
    for (QCPLayoutElement* e : plot.plotLayout()->elements(true)) {
        if (auto* t = qobject_cast<QCPTextElement*>(e))
            out.emplace_back(t->text(), t->font());
        if (auto* legend = qobject_cast<QCPLegend*>(e); legend && legend->visible())
            out.emplace_back(QStringLiteral("legend"), legend->font());
    }
    for (QCPAxisRect* panel : plot.axisRects())
        for (QCPLayoutElement* e : panel->insetLayout()->elements(false))
            if (auto* legend = qobject_cast<QCPLegend*>(e); legend && legend->visible())
                out.emplace_back(QStringLiteral("legend inside a panel"), legend->font());
    for (int i = 0; i < plot.itemCount(); ++i)
        if (auto* t = qobject_cast<QCPItemText*>(plot.item(i)))
            out.emplace_back(t->text(), t->font());
    return out;
}

/// Checks every text of \p plot, laid out \p layout_width logical pixels
/// wide and rendered to \p image, for the page when placed \p placed_cm wide.
void check(QCustomPlot& plot, int layout_width, const QImage& image, double placed_cm)
{
    const double placed_pt = report_docx::units::emu_from_cm(placed_cm) / 12700.0;  // EMU per point
    const double image_px_per_layout_px = double(image.width()) / layout_width;
    const auto all = fonts(plot);
    QVERIFY(all.size() >= 6);  // ticks and labels of two axes, a title, a legend
    for (const auto& [what, font] : all) {
        QVERIFY(font.pixelSize() > 0);
        const double in_image = font.pixelSize() * image_px_per_layout_px;  // image pixels
        const double on_page = in_image * placed_pt / image.width();
        QVERIFY2(on_page >= 7.0 - 1e-9,
                 qPrintable(QStringLiteral("%1: %2 pt").arg(what).arg(on_page)));
    }
}

engine::AnalysisResult fs_result()
{
    auto r = result(2.0, 0.35, {6, 6.5, 7});
    r.layers = {layer(0, 2, false, "DRY", "SM"), layer(2, 9, true, "S", "SP"), layer(9, 12, false, "NS", "CL")};
    r.trig = {spt(1, 4, 0, "DRY"), ev(3, 8, 1, 9, {{6, {0.8, 0.9}}, {6.5, {0.8, 0.9}}, {7, {0.7, 0.8}}}),
              ev(6, 12, 1, 13, {{6, {1.3, 3.5}}, {6.5, {1.2, 3.5}}, {7, {1.1, 3.5}}}), spt(10, 20, 2, "NS")};
    return r;
}

}  // namespace

class TestPlacedText : public QObject {
    Q_OBJECT
private slots:
    void fsProfile();
    void settlement();
    void gradation_data();
    void gradation();
    void coincidingMagnitudesStayApart();
    void section_data();
    void section();
};

void TestPlacedText::fsProfile()
{
    const engine::AnalysisResult r = fs_result();
    QCustomPlot plot;
    charts::build_fs(plot, r);
    check(plot, charts::FS_SIZE.width(), charts::render_fs(r), figsize::FS_PLACED_CM);
    // The legends stand outside the panels, so no data lies under them.
    for (QCPAxisRect* panel : plot.axisRects())
        for (QCPLayoutElement* e : panel->insetLayout()->elements(false))
            QVERIFY(!qobject_cast<QCPLegend*>(e));
}

void TestPlacedText::settlement()
{
    const engine::AnalysisResult r = fs_result();
    QCustomPlot plot;
    charts::build_settlement(plot, r);
    check(plot, charts::SETTLE_SIZE.width(), charts::render_settlement(r), figsize::SETTLEMENT_PLACED_CM);
}

void TestPlacedText::gradation_data()
{
    QTest::addColumn<bool>("two");
    QTest::newRow("one panel") << false;
    QTest::newRow("two panels") << true;
}

void TestPlacedText::gradation()
{
    QFETCH(bool, two);
    auto r = result(2.0, 0.35, {7.5});
    std::vector<engine::ProjectDocument> samples{sample(3, "SM", 5, 20, 0.05, 0.2)};
    if (two)
        samples.push_back(sample(6, "SP", 1, 3, 0.2, 0.3));  // Cu 1.5: figure (b)
    set_samples(r, samples);
    QCustomPlot plot;
    const QSize size = charts::build_gradation(plot, r);
    QCOMPARE(size, two ? charts::GRAD_SIZE_TWO : charts::GRAD_SIZE_ONE);
    check(plot, size.width(), charts::render_gradation(r), figsize::GRADATION_PLACED_CM);
}

void TestPlacedText::coincidingMagnitudesStayApart()
{
    // Equal factors at every depth for all three magnitudes: each curve still
    // has a marker and a dash of its own.
    auto r = result(2.0, 0.35, {6, 6.5, 7});
    r.layers = {layer(2, 9, true, "S", "SP")};
    r.trig = {ev(3, 8, 0, 9, {{6, {3.5, 3.5}}, {6.5, {3.5, 3.5}}, {7, {3.5, 3.5}}}),
              ev(6, 12, 0, 13, {{6, {3.5, 3.5}}, {6.5, {3.5, 3.5}}, {7, {3.5, 3.5}}})};
    QCustomPlot plot;
    charts::build_fs(plot, r);
    for (int p : {1, 2}) {
        QSet<int> shapes, dashes;
        QList<double> sizes;
        for (int i = 0; i < plot.plottableCount(); ++i) {
            auto* c = qobject_cast<QCPCurve*>(plot.plottable(i));
            if (!c || c->keyAxis()->axisRect() != plot.axisRect(p))
                continue;
            shapes << c->scatterStyle().shape();
            dashes << c->pen().style();
            sizes << c->scatterStyle().size();
        }
        QCOMPARE(shapes.size(), 3);
        QCOMPARE(dashes.size(), 3);
        // Drawn in order, each smaller than the one beneath it.
        QVERIFY(sizes[0] > sizes[1] && sizes[1] > sizes[2]);
    }
}

void TestPlacedText::section_data()
{
    QTest::addColumn<int>("holes");
    QTest::newRow("three boreholes") << 3;
    QTest::newRow("twenty boreholes") << 20;
}

void TestPlacedText::section()
{
    QFETCH(int, holes);
    engine::SiteSummary summary;
    std::vector<engine::AnalysisResult> results;
    engine::SiteAtM at;
    at.M = 7.0;
    for (int i = 0; i < holes; ++i) {
        summary.boreholes.push_back({"BH-" + std::to_string(i + 1), 25.0 * i, 100.0 - i});
        results.push_back(fs_result());
        engine::BoreholeAtM b;
        b.nceer.zones = {{2.0, 5.0}};
        b.ib.zones = {{2.0, 7.0}};
        b.verdict = engine::Verdict::Liquefiable;
        at.boreholes.push_back(b);
    }
    at.governing_nceer = 0;
    summary.mags = {at};
    QCustomPlot plot;
    charts::build_section(plot, summary, results, 7.0);
    check(plot, charts::SECTION_SIZE.width(), charts::render_section(summary, results, 7.0),
          figsize::SECTION_PLACED_CM);
}

QTEST_MAIN(TestPlacedText)
#include "test_placed_text.moc"
