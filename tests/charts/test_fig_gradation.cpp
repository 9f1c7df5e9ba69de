// Gradation figure: panels per band figure, boundaries, sample curves and
// their styles, axes, and the written PNG.
#include "charts/fig_gradation.h"
#include "charts/render.h"
#include "charts/style.h"

#include "engine/gradation.h"

#include "fixtures.h"
#include "plotprobe.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace fixtures;
using Samples = std::vector<engine::ProjectDocument>;

// Builds the gradation chart from small hand-made sample sets and checks the resulting plot
// objects, then the written image. Each test wraps its samples in an analysis result, hands that
// to the chart code and reads back panels, curves, legends and axes through the probe helpers. A
// sample's Cu decides its panel, so the choice of samples also sets the panel count and figure
// size. Curve positions matter throughout: the four boundary curves come first in a panel, the
// samples after them. The metatype declarations let whole samples and lists of them travel as test
// data columns.
Q_DECLARE_METATYPE(Samples)
Q_DECLARE_METATYPE(engine::ProjectDocument)

namespace {

// Cu = 20 → figure (a); Cu = 2 → figure (b); no D10 → no Cu → figure (a).
engine::ProjectDocument silty_sand() { return sample(3.0, "SM", 2, 15, 0.01, 0.2); }
engine::ProjectDocument uniform_sand() { return sample(6.0, "", 2, 8, 0.1, 0.2); }
engine::ProjectDocument lean_clay() { return sample(4.5, "CL", 20, 80, 0, 0.03); }

// Starts from an ordinary result and swaps in the given samples, so tests differ only in their
// gradation data. An empty list is allowed and is what the no-samples test relies on.
engine::AnalysisResult with_samples(const Samples& samples)
{
    auto r = result(1.0, 0.3, {7.5});
    set_samples(r, samples);
    return r;
}

// Drops the first two legend entries, which name the two boundary kinds, and leaves the samples in
// legend order. The boundaries test pins those two entries, so a change to them must be made in
// both places.
QStringList sample_entries(QCPAxisRect* panel)
{
    return inspect::entries(inspect::legend(panel)).mid(2);
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for its
// namesake, which then runs once per row.
class TestFigGradation : public QObject {
    Q_OBJECT

private slots:
    void panels_data();
    void panels();
    void boundaries();
    void sampleStyle_data();
    void sampleStyle();
    void singlePointCurve();
    void axesAndStyle();
    void noSamples();
    void edgeProject();
    void pngSize_data();
    void pngSize();
};

void TestFigGradation::panels_data()
{
    QTest::addColumn<Samples>("samples");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("titles");
    // One inner list per panel, in the same left-to-right order as the titles, because the test
    // walks both by one index.
    QTest::addColumn<QList<QStringList>>("entries");

    const QString a = QStringLiteral("Standard 2800 – Fig. P9-1 (a)  Cu ≥ 3.5");
    const QString b = QStringLiteral("Standard 2800 – Fig. P9-1 (b)  Cu < 3.5");
    QTest::newRow("every sample on figure a")
        << Samples{silty_sand(), lean_clay()} << QSize(950, 580) << QStringList{a}
        << QList<QStringList>{{"3 m (SM)", "4.5 m (CL)"}};
    // The clay comes after the uniform sand in the input yet joins the silty sand on the left: it
    // has no Cu, so it falls to figure (a).
    QTest::newRow("both figures, a on the left")
        << Samples{silty_sand(), uniform_sand(), lean_clay()} << QSize(1300, 580)
        << QStringList{a, b} << QList<QStringList>{{"3 m (SM)", "4.5 m (CL)"}, {"6 m ()"}};
    QTest::newRow("only figure b") << Samples{uniform_sand()} << QSize(950, 580)
                                   << QStringList{b} << QList<QStringList>{{"6 m ()"}};
}

void TestFigGradation::panels()
{
    QFETCH(Samples, samples);
    QFETCH(QSize, size);
    QFETCH(QStringList, titles);
    QFETCH(QList<QStringList>, entries);
    QCustomPlot plot;
    QCOMPARE(charts::build_gradation(plot, with_samples(samples)), size);
    // A failed comparison returns from the test, so the loop below cannot index a panel that is
    // absent.
    QCOMPARE(plot.axisRectCount(), titles.size());
    QCOMPARE(inspect::layout_texts(plot), titles);
    for (int i = 0; i < titles.size(); ++i) {
        QCOMPARE(sample_entries(plot.axisRect(i)), entries[i]);
        // Four boundary curves share two legend entries, so curves outnumber entries. With two
        // samples on a panel this expects 4 + 2 = 6 curves.
        QCOMPARE(inspect::curves(plot.axisRect(i)).size(), 4 + entries[i].size());
    }
    if (titles.size() == 2) // equal plot areas side by side
        QVERIFY(qAbs(plot.axisRect(0)->width() - plot.axisRect(1)->width()) <= 2);
}

void TestFigGradation::boundaries()
{
    QCustomPlot plot;
    charts::build_gradation(plot, with_samples({silty_sand(), uniform_sand()}));
    // The struct exists because C++ has no arrays of references. Its order matches the panels: Cu
    // = 20 puts the silty sand on (a) at index 0, Cu = 2 the uniform sand on (b) at index 1.
    const struct {
        const engine::Band& band;
    } figs[] = {{engine::FIG_A}, {engine::FIG_B}};
    for (int p = 0; p < 2; ++p) {
        const engine::Band& band = figs[p].band;
        const auto curves = inspect::curves(plot.axisRect(p));
        // This order fixes the drawing order of the boundaries. The colour checks below depend on
        // it: 0 and 1 are one pair, 2 and 3 the other.
        const engine::Curve* expected[] = {&band.S_L, &band.S_R, &band.VS_L, &band.VS_R};
        for (int i = 0; i < 4; ++i) {
            std::vector<std::pair<double, double>> pts;
            for (const auto& g : *expected[i])
                pts.emplace_back(g.d, g.p);
            QCOMPARE(inspect::points(curves[i]), pts);
            QVERIFY(curves[i]->pen().widthF() > 0.0 && curves[i]->pen().color().alphaF() >= 0.5);
            QCOMPARE(curves[i]->pen().style(), Qt::SolidLine);
            QVERIFY(curves[i]->scatterStyle().isNone());
        }
        // The two sides of a boundary look alike; the susceptible and the
        // very susceptible boundaries differ, and neither looks like a sample.
        QCOMPARE(inspect::rgb(curves[0]->pen().color()), inspect::rgb(curves[1]->pen().color()));
        QCOMPARE(inspect::rgb(curves[2]->pen().color()), inspect::rgb(curves[3]->pen().color()));
        // QColor::rgb() ignores opacity, so two shades that differ only in transparency would not
        // pass as different.
        QVERIFY(curves[0]->pen().color().rgb() != curves[2]->pen().color().rgb());
        // Samples start at index 4. Comparing with curves 0 and 2 is enough, since 1 and 3 were
        // just shown to share their colours.
        for (int i = 4; i < curves.size(); ++i)
            for (int b : {0, 2})
                QVERIFY(curves[i]->pen().color().rgb() != curves[b]->pen().color().rgb());
        QCPLegend* legend = inspect::legend(plot.axisRect(p));
        QCOMPARE(inspect::entries(legend).mid(0, 2),
                 QStringList({QStringLiteral("Susceptible boundary"),
                              QStringLiteral("Very susceptible boundary")}));
        // Under its panel, three columns with one panel and two with two.
        const bool two = plot.axisRectCount() == 2;
        QCOMPARE(legend->columnCount(), two ? 2 : 3); // its size on the page: test_placed_text
        // An empty inset layout means the legend does not lie over the curves inside the plot
        // area.
        QCOMPARE(plot.axisRect(p)->insetLayout()->elementCount(), 0);
    }
}

void TestFigGradation::sampleStyle_data()
{
    QTest::addColumn<engine::ProjectDocument>("sample");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("dashed");

    QTest::newRow("silty sand: solid green") << silty_sand() << "3 m (SM)" << false;
    QTest::newRow("lean clay: dashed orange") << lean_clay() << "4.5 m (CL)" << true;
    QTest::newRow("no symbol: empty brackets") << sample(2.25, "", 2, 15, 0.01, 0.2) << "2.25 m ()"
                                               << false;
    // This row and the next two pin the rule for dashes: case does not matter, a dual symbol
    // starting with CL counts as clay, and the C in SC does not.
    QTest::newRow("lower-case ch: dashed") << sample(5, "ch", 20, 80, 0, 0.03) << "5 m (ch)" << true;
    QTest::newRow("CL-ML: dashed") << sample(5, "CL-ML", 20, 80, 0, 0.03) << "5 m (CL-ML)" << true;
    QTest::newRow("clayey sand SC: solid") << sample(5, "SC", 2, 15, 0.01, 0.2) << "5 m (SC)"
                                           << false;
}

void TestFigGradation::sampleStyle()
{
    QFETCH(engine::ProjectDocument, sample);
    QFETCH(QString, label);
    QFETCH(bool, dashed);
    // Beside it a sand and a clay of figure (a), for the colours of the two kinds.
    QCustomPlot plot;
    // The fetched variable hides the fixture function of the same name, hence the qualified calls.
    // All three samples land on figure (a), and depths 11 and 12 occur in no data row, so each
    // label finds a single curve.
    charts::build_gradation(plot, with_samples({sample, fixtures::sample(11, "SM", 2, 15, 0.01, 0.2),
                                                fixtures::sample(12, "CL", 20, 80, 0, 0.03)}));
    // The return type is spelled out because a curve pointer and nullptr would not deduce to one
    // type.
    const auto named = [&plot](const QString& name) -> QCPCurve* {
        for (QCPCurve* c : inspect::curves(plot.axisRect(0)))
            if (c->name() == name)
                return c;
        return nullptr;
    };
    QCPCurve* curve = named(label);
    QCPCurve* sand = named("11 m (SM)");
    QCPCurve* clay = named("12 m (CL)");
    QVERIFY(curve && sand && clay);
    // Fine-grained soils dashed and in a colour of their own, so the two
    // kinds read apart in colour and in a grey print.
    QCOMPARE(curve->pen().style(), dashed ? Qt::DashLine : Qt::SolidLine);
    QVERIFY(sand->pen().color().rgb() != clay->pen().color().rgb());
    QCOMPARE(inspect::rgb(curve->pen().color()), inspect::rgb((dashed ? clay : sand)->pen().color()));
    QVERIFY(curve->pen().widthF() > 0.0 && curve->pen().color().alphaF() >= 0.5);
    QVERIFY(!curve->scatterStyle().isNone()); // the measured points show
    std::vector<std::pair<double, double>> pts;
    // The expected points come from the engine itself, so this checks that the chart plots them
    // unchanged, not how they are computed.
    for (const auto& g : engine::sample_curve(sample))
        pts.emplace_back(g.d, g.p);
    QCOMPARE(inspect::points(curve), pts);
}

void TestFigGradation::singlePointCurve()
{
    // With only a depth and a symbol there is no Cu, so the sample goes to figure (a), and its
    // curve shrinks to the one point at 4.75 mm and 100 %.
    engine::ProjectDocument bare = {{"depth", 7.0}, {"uscs", "GP"}};
    QCustomPlot plot;
    charts::build_gradation(plot, with_samples({bare}));
    QCPCurve* curve = inspect::curves(plot.axisRect(0)).last();
    QCOMPARE(inspect::points(curve), (std::vector<std::pair<double, double>>{{4.75, 100.0}}));
    // A line through one point draws nothing; without a marker the sample would be invisible.
    QVERIFY(!curve->scatterStyle().isNone());
}

void TestFigGradation::axesAndStyle()
{
    QCustomPlot plot;
    charts::build_gradation(plot, with_samples({silty_sand()}));
    QCPAxisRect* panel = plot.axisRect(0);
    QCPAxis* x = panel->axis(QCPAxis::atBottom);
    QCPAxis* y = panel->axis(QCPAxis::atLeft);
    QCOMPARE(x->scaleType(), QCPAxis::stLogarithmic);
    // A logarithmic axis cannot reach zero, so the lower end must stay positive.
    QCOMPARE(x->range().lower, 0.001);
    QCOMPARE(x->range().upper, 20.0);
    QVERIFY(!x->rangeReversed());
    QCOMPARE(y->scaleType(), QCPAxis::stLinear);
    QCOMPARE(y->range().lower, 0.0);
    QCOMPARE(y->range().upper, 100.0);
    QCOMPARE(x->label(), QStringLiteral("Particle size (mm)"));
    QCOMPARE(y->label(), QStringLiteral("Percent passing (%)"));
    // Minor grid between the decades of the logarithmic axis only.
    QVERIFY(x->subTicks() && !y->subTicks());
    for (QCPAxis* axis : {x, y}) {
        QVERIFY(axis->grid()->visible() && axis->grid()->subGridVisible());
        QVERIFY(inspect::alpha_is(axis->grid()->pen().color(), 0.25));
        QVERIFY(inspect::alpha_is(axis->grid()->subGridPen().color(), 0.25));
        QVERIFY(inspect::alpha_is(axis->basePen().color(), 1.0));
    }
    // The top and right axes only close the frame: no numbers, and fainter than the main axes, at
    // 0.4 against 1.0.
    for (auto side : {QCPAxis::atTop, QCPAxis::atRight}) {
        QCPAxis* frame = panel->axis(side);
        QVERIFY(frame->visible() && !frame->tickLabels());
        QVERIFY(inspect::alpha_is(frame->basePen().color(), 0.4));
    }
}

void TestFigGradation::noSamples()
{
    QCustomPlot plot;
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, charts::build_gradation(plot, with_samples({})));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grad.png"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             charts::fig_gradation(with_samples({}), path.toStdString()));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, charts::render_gradation(with_samples({})));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, charts::gradation_size(with_samples({})));
    // The directory is new, so a file here could only come from the call above: the refusal has to
    // happen before anything is written.
    QVERIFY(!QFile::exists(path));
}

void TestFigGradation::edgeProject()
{
    const auto r = engine::analyze(project_file(QStringLiteral("edge_project.json")));
    QCustomPlot plot;
    QCOMPARE(charts::build_gradation(plot, r), QSize(1300, 580)); // two panels
    // Symbols appear as the project gives them: the lower-case one stays so, and a missing one
    // leaves empty brackets.
    QCOMPARE(sample_entries(plot.axisRect(0)),
             QStringList({"1 m (GP)", "3 m ()", "7.5 m (SM)", "9.5 m (cl)"}));
    QCOMPARE(sample_entries(plot.axisRect(1)), QStringList({"8.5 m (SP)"}));
    // Index 4 is the first curve after the four boundaries, the same sample as the first entry
    // above.
    QCOMPARE(inspect::curves(plot.axisRect(0))[4]->dataCount(), 1); // the bare GP sample
}

void TestFigGradation::pngSize_data()
{
    QTest::addColumn<Samples>("samples");
    QTest::addColumn<QSize>("size");
    // Pixels are twice the layout size: 950 × 580 becomes 1900 × 1160, and the two-panel width of
    // 1300 becomes 2600.
    QTest::newRow("one panel") << Samples{silty_sand()} << QSize(1900, 1160);
    QTest::newRow("two panels") << Samples{silty_sand(), uniform_sand()} << QSize(2600, 1160);
}

void TestFigGradation::pngSize()
{
    QFETCH(Samples, samples);
    QFETCH(QSize, size);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grad.png"));
    charts::fig_gradation(with_samples(samples), path.toStdString());
    // A file that is missing or not a PNG loads as a null image, which the size check then
    // catches.
    QImage image(path, "png");
    QCOMPARE(image.size(), size);
    // Known before drawing, for a picture placed while it is drawn.
    QCOMPARE(charts::image_size(charts::gradation_size(with_samples(samples))), size);
    // PNG stores whole dots per metre. 200 per inch is about 7874.02, kept as 7874, which converts
    // back to 199.9996, so the result is rounded before comparing.
    QCOMPARE(qRound(image.dotsPerMeterY() * 0.0254), 200);
    // PNG is lossless, so the image rendered in memory must equal the file pixel for pixel.
    QCOMPARE(charts::render_gradation(with_samples(samples)), image);
}

// Supplies a main with the application object that the plot widgets need. The moc include after it
// is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestFigGradation)
#include "test_fig_gradation.moc"
