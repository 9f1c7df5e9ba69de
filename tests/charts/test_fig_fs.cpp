// Factor-of-safety profile: the built figure (panels, series, bands, texts,
// axes) and the written PNG.
#include "charts/fig_fs.h"
#include "charts/render.h"
#include "charts/style.h"

#include "fixtures.h"
#include "plotprobe.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

using namespace fixtures;
using Trig = std::vector<engine::SptRecord>;

Q_DECLARE_METATYPE(Trig)
Q_DECLARE_METATYPE(engine::LayerResult)
Q_DECLARE_METATYPE(std::vector<engine::LayerResult>)
Q_DECLARE_METATYPE(std::vector<double>)

namespace {

/// \p c as it shows painted over white.
QColor on_white(const QColor& c)
{
    const double a = c.alphaF();
    const auto mix = [a](double v) { return a * v + (1.0 - a); };
    return QColor::fromRgbF(float(mix(c.redF())), float(mix(c.greenF())), float(mix(c.blueF())));
}

/// Contrast ratio of two opaque colours (WCAG 2).
double contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

namespace {

/// Water table 1.5 m; a dry fill, two evaluated sand layers, a clay layer
/// that is not susceptible; tests in every status.
engine::AnalysisResult profile()
{
    auto r = result(1.5, 0.35, {6.5, 7.5});
    r.layers = {layer(0, 1.5, false, "DRY", "FILL"), layer(1.5, 4, true, "S", "SM"),
                layer(4, 7, true, "-", "SP"), layer(7, 9, false, "NS", "CL")};
    r.trig = {spt(1.0, 4, 0, "DRY"),
              ev(2.5, 8, 1, 9.1, {{6.5, {0.9, 0.8}}, {7.5, {0.7, 0.6}}}),
              ev(3.5, 10, 1, 10.2, {{6.5, {1.1, 1.0}}, {7.5, {0.9, 0.8}}}),
              ev(5.0, 14, 2, 13.5, {{6.5, {1.6, 1.4}}, {7.5, {1.2, 1.1}}}),
              ev(6.5, 18, 2, 16.0, {{6.5, {2.2, 1.9}}, {7.5, {1.7, 1.5}}}),
              spt(8.0, 12, 3, "NS")};
    return r;
}

} // namespace

class TestFigFs : public QObject {
    Q_OBJECT

private slots:
    void texts();
    void depthAxis_data();
    void depthAxis();
    void sptSeries();
    void magnitudeCurves_data();
    void magnitudeCurves();
    void cappedPoints();
    void noEvaluatedRecord();
    void layerBands_data();
    void layerBands();
    void waterTable();
    void stacking();
    void panelWidths();
    void touchingDryLayersShareOneNote();
    void notesHideNoData_data();
    void notesHideNoData();
    void edgeProject();
    void drawnAgain();
    void writesPng();
    void imageMatchesFile();
    void unwritableFolder();
};

void TestFigFs::texts()
{
    QCustomPlot plot;
    charts::build_fs(plot, profile());
    QCOMPARE(plot.axisRectCount(), 3);
    QCOMPARE(inspect::layout_texts(plot),
             QStringList({QStringLiteral("Liquefaction triggering – simplified stress-based "
                                         "procedure, amax = 0.35 g"),
                          QStringLiteral("FS – NCEER (Youd et al. 2001)"),
                          QStringLiteral("FS – Idriss & Boulanger (2014)")}));
    QCOMPARE(plot.axisRect(0)->axis(QCPAxis::atBottom)->label(), QStringLiteral("SPT blow count"));
    for (int i : {1, 2})
        QCOMPARE(plot.axisRect(i)->axis(QCPAxis::atBottom)->label(),
                 QStringLiteral("Factor of safety\n(FS ≥ 3 or NL plotted at 3)"));
    QCOMPARE(plot.axisRect(0)->axis(QCPAxis::atLeft)->label(),
             QStringLiteral("Depth below ground surface (m)"));
}

void TestFigFs::depthAxis_data()
{
    QTest::addColumn<Trig>("trig");
    QTest::addColumn<std::vector<engine::LayerResult>>("layers");
    QTest::addColumn<double>("zmax");

    QTest::newRow("test below the deepest layer")
        << Trig{ev(12.0, 20, 0, 20, {})} << std::vector{layer(0, 10, true, "S")} << 12.5;
    QTest::newRow("layer below the deepest test")
        << Trig{ev(6.0, 20, 0, 20, {})} << std::vector{layer(0, 9.2, true, "S")} << 9.7;
    QTest::newRow("everything shallower than 1 m")
        << Trig{ev(0.6, 5, 0, 5, {})} << std::vector{layer(0, 0.8, true, "S")} << 1.5;
    QTest::newRow("no tests and no layers") << Trig{} << std::vector<engine::LayerResult>{} << 1.5;
}

void TestFigFs::depthAxis()
{
    QFETCH(Trig, trig);
    QFETCH(std::vector<engine::LayerResult>, layers);
    QFETCH(double, zmax);
    auto r = result(0.0, 0.3, {7.5});
    r.trig = trig;
    r.layers = layers;
    QCustomPlot plot;
    charts::build_fs(plot, r);
    for (int i = 0; i < 3; ++i) {
        QCPAxis* y = plot.axisRect(i)->axis(QCPAxis::atLeft);
        QCOMPARE(y->range().lower, 0.0);
        QCOMPARE(y->range().upper, zmax);
        QVERIFY(y->rangeReversed());
        QCOMPARE(y->tickLabels(), i == 0);
    }
}

void TestFigFs::sptSeries()
{
    QCustomPlot plot;
    charts::build_fs(plot, profile());
    QCPAxisRect* spt = plot.axisRect(0);
    const auto curves = inspect::curves(spt);
    QCOMPARE(curves.size(), 2);
    QCOMPARE(inspect::entries(inspect::legend(spt)),
             QStringList({QStringLiteral("SPT N (field)"), QStringLiteral("(N1)60")}));
    // Every record for the field count, evaluated ones for (N1)60.
    using P = std::vector<std::pair<double, double>>;
    QCOMPARE(inspect::points(curves[0]), (P{{4, 1}, {8, 2.5}, {10, 3.5}, {14, 5}, {18, 6.5}, {12, 8}}));
    QCOMPARE(inspect::points(curves[1]), (P{{9.1, 2.5}, {10.2, 3.5}, {13.5, 5}, {16, 6.5}}));
    // The field count and (N1)60 told apart in colour and in a grey print.
    QVERIFY(!curves[0]->scatterStyle().isNone() && !curves[1]->scatterStyle().isNone());
    QVERIFY(curves[0]->pen().color().rgb() != curves[1]->pen().color().rgb());
    QVERIFY(curves[0]->scatterStyle().shape() != curves[1]->scatterStyle().shape());
    QVERIFY(curves[0]->pen().style() != curves[1]->pen().style());
    QCOMPARE(spt->insetLayout()->elementCount(), 0);  // the legend stands under the panel
    // Automatic x range: every blow count inside the frame.
    const QCPRange x = spt->axis(QCPAxis::atBottom)->range();
    QVERIFY(x.lower < 4 && x.upper > 18);
}

void TestFigFs::magnitudeCurves_data()
{
    QTest::addColumn<std::vector<double>>("mags");
    QTest::addColumn<Trig>("trig");
    QTest::addColumn<int>("segments");
    QTest::addColumn<QStringList>("legend");

    const auto fs = [](std::vector<double> mags) {
        std::vector<std::pair<double, std::pair<Fs, Fs>>> out;
        for (double M : mags)
            out.push_back({M, {1.2, 1.1}});
        return out;
    };
    const std::vector<double> two{6.5, 7.5};
    QTest::newRow("curves break between evaluated layers")
        << two << Trig{ev(2, 5, 0, 5, fs(two)), ev(3, 5, 0, 5, fs(two)), ev(5, 5, 1, 5, fs(two))}
        << 2 << QStringList{"M = 6.5", "M = 7.5"};
    QTest::newRow("a record of another status does not cut")
        << two << Trig{ev(2, 5, 0, 5, fs(two)), spt(3, 5, 1, "NS"), ev(4, 5, 0, 5, fs(two))} << 1
        << QStringList{"M = 6.5", "M = 7.5"};
    QTest::newRow("no layers: one segment")
        << two << Trig{ev(2, 5, std::nullopt, 5, fs(two)), ev(3, 5, std::nullopt, 5, fs(two))}
        << 1 << QStringList{"M = 6.5", "M = 7.5"};
    const std::vector<double> dup{7.0, 7.0, 6.0};
    QTest::newRow("a repeated magnitude is drawn twice")
        << dup << Trig{ev(2, 5, 0, 5, fs(dup))} << 1 << QStringList{"M = 7", "M = 7", "M = 6"};
    const std::vector<double> six{5.5, 6.0, 6.5, 7.0, 7.5, 8.0};
    QTest::newRow("six magnitudes reuse the first colour")
        << six << Trig{ev(2, 5, 0, 5, fs(six)), ev(5, 5, 1, 5, fs(six))} << 2
        << QStringList{"M = 5.5", "M = 6", "M = 6.5", "M = 7", "M = 7.5", "M = 8"};
}

void TestFigFs::magnitudeCurves()
{
    QFETCH(std::vector<double>, mags);
    QFETCH(Trig, trig);
    QFETCH(int, segments);
    QFETCH(QStringList, legend);
    auto r = result(1.0, 0.3, mags);
    r.trig = trig;
    QCustomPlot plot;
    charts::build_fs(plot, r);
    // How a reader tells the curves apart: colour, and for a print in grey
    // the marker and the dash.
    const auto look = [](const QCPCurve* c) {
        return std::tuple(c->pen().color().rgb(), int(c->scatterStyle().shape()), c->pen().style());
    };
    std::vector<std::tuple<QRgb, int, Qt::PenStyle>> first_panel;
    for (int p : {1, 2}) {
        const auto curves = inspect::curves(plot.axisRect(p));
        QCOMPARE(curves.size(), int(mags.size()) * segments);
        QCOMPARE(inspect::entries(inspect::legend(plot.axisRect(p))), legend);
        for (int i = 0; i < curves.size(); ++i) {
            const int k = i / segments;
            // Every segment of a magnitude drawn as its legend entry shows it,
            // visible, and as in the other panel, whose legend reads the same.
            QVERIFY(look(curves[i]) == look(curves[k * segments]));
            QVERIFY(curves[i]->pen().widthF() > 0.0 && curves[i]->pen().color().alpha() == 255);
            QVERIFY(!curves[i]->scatterStyle().isNone());
            QCOMPARE(curves[i]->name().isEmpty(), i % segments != 0);
            if (p == 1)
                first_panel.push_back(look(curves[i]));
            else
                QVERIFY(look(curves[i]) == first_panel[std::size_t(i)]);
        }
        // Up to five magnitudes, each its own colour, marker and dash (a
        // sixth starts the series again).
        for (int k = 0; k < std::min<int>(5, int(mags.size())); ++k)
            for (int j = 0; j < k; ++j) {
                const auto [ck, mk, dk] = look(curves[k * segments]);
                const auto [cj, mj, dj] = look(curves[j * segments]);
                QVERIFY2(ck != cj && mk != mj && dk != dj, qPrintable(QString("magnitudes %1 and %2").arg(j).arg(k)));
            }
    }
}

void TestFigFs::cappedPoints()
{
    auto r = result(1.0, 0.3, {7.5});
    r.trig = {ev(2, 5, 0, 5, {{7.5, {5.2, std::nullopt}}}), ev(3, 5, 0, 5, {{7.5, {0.8, 3.0}}}),
              ev(4, 5, 0, 5, {{7.5, {std::nullopt, 2.95}}})};
    QCustomPlot plot;
    charts::build_fs(plot, r);
    using P = std::vector<std::pair<double, double>>;
    QCOMPARE(inspect::points(inspect::curves(plot.axisRect(1))[0]), (P{{3.0, 2}, {0.8, 3}, {3.0, 4}}));
    QCOMPARE(inspect::points(inspect::curves(plot.axisRect(2))[0]), (P{{3.0, 2}, {3.0, 3}, {2.95, 4}}));
    for (int p : {1, 2}) {
        QCOMPARE(plot.axisRect(p)->axis(QCPAxis::atBottom)->range().lower, 0.0);
        QCOMPARE(plot.axisRect(p)->axis(QCPAxis::atBottom)->range().upper, 3.05);
    }
}

void TestFigFs::drawnAgain()
{
    // The window draws each new analysis into the same plot: what the plot
    // holds afterwards is the new figure alone.
    QCustomPlot once;
    charts::build_fs(once, profile());
    QCustomPlot again;
    auto dry = result(3.0, 0.3, {6.0});
    dry.layers = {layer(0, 3, false, "DRY", "SM")};
    dry.trig = {spt(1.5, 6, 0, "DRY")};
    charts::build_fs(again, dry);
    charts::build_fs(again, profile());
    QCOMPARE(again.plottableCount(), once.plottableCount());
    QCOMPARE(again.itemCount(), once.itemCount());
    QCOMPARE(again.axisRectCount(), once.axisRectCount());
}

void TestFigFs::noEvaluatedRecord()
{
    auto r = result(3.0, 0.3, {6.0, 6.5, 7.0});
    r.layers = {layer(0, 3, false, "DRY", "SM"), layer(3, 6, false, "NS", "CL")};
    r.trig = {spt(1.5, 6, 0, "DRY"), spt(4.5, 9, 1, "NS")};
    QCustomPlot plot;
    charts::build_fs(plot, r);
    for (int p : {1, 2}) {
        QCPAxisRect* panel = plot.axisRect(p);
        QVERIFY(inspect::curves(panel).isEmpty());
        QCOMPARE(inspect::legend(panel)->itemCount(), 0);
        QVERIFY(!inspect::legend(panel)->visible());
        // The FS = 1 line and the water table remain.
        const auto lines = inspect::items<QCPItemLine>(panel);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0]->start->coords().x(), 1.0);
        QVERIFY(lines[0]->pen().widthF() > 0.0 && lines[0]->pen().color().alpha() == 255);
    }
    QCPAxisRect* spt = plot.axisRect(0);
    QCOMPARE(inspect::entries(inspect::legend(spt)),
             QStringList({QStringLiteral("SPT N (field)"), QStringLiteral("(N1)60")}));
    QCOMPARE(inspect::curves(spt)[0]->dataCount(), 2);
    QCOMPARE(inspect::curves(spt)[1]->dataCount(), 0);
}

void TestFigFs::layerBands_data()
{
    QTest::addColumn<engine::LayerResult>("layer");
    QTest::addColumn<QString>("band"); // the band it gets: "dry", "not susceptible" or none
    QTest::addColumn<QString>("text");

    QTest::newRow("dry layer") << layer(0, 2, false, "DRY", "SM") << "dry" << "above GWT";
    QTest::newRow("not susceptible clay")
        << layer(2, 5, false, "NS", "CL") << "not susceptible" << "CL\nnot susceptible";
    QTest::newRow("not susceptible, no symbol")
        << layer(2, 5, false, "B", "") << "not susceptible" << "\nnot susceptible";
    QTest::newRow("evaluated layer") << layer(2, 5, true, "S", "SM") << QString() << QString();
}

void TestFigFs::layerBands()
{
    QFETCH(engine::LayerResult, layer);
    QFETCH(QString, band);
    QFETCH(QString, text);
    // The two kinds of band side by side: each says its status by a fill
    // of its own.
    std::map<QString, QColor> fills;
    {
        auto both = result(1.8, 0.3, {7.5});
        both.layers = {fixtures::layer(0, 2, false, "DRY", "SM"), fixtures::layer(2, 5, false, "NS", "CL")};
        QCustomPlot reference;
        charts::build_fs(reference, both);
        QList<QCPItemRect*> rects;
        for (QCPItemRect* rect : inspect::items<QCPItemRect>(reference.axisRect(0)))
            if (rect->brush().color().alphaF() > 0.5) // not the FS < 1 band
                rects << rect;
        QCOMPARE(rects.size(), 2);
        fills = {{"dry", rects[0]->brush().color()}, {"not susceptible", rects[1]->brush().color()}};
        QVERIFY(fills["dry"].rgb() != fills["not susceptible"].rgb());
    }
    const QString fill = band;
    auto r = result(1.8, 0.3, {7.5});
    r.layers = {layer};
    QCustomPlot plot;
    charts::build_fs(plot, r);
    for (int p = 0; p < 3; ++p) {
        QList<QCPItemRect*> bands;
        for (QCPItemRect* rect : inspect::items<QCPItemRect>(plot.axisRect(p)))
            if (rect->brush().color().alphaF() > 0.5) // not the FS < 1 band
                bands << rect;
        QCOMPARE(bands.size(), fill.isEmpty() ? 0 : 1);
        if (fill.isEmpty())
            continue;
        QCPItemRect* rect = bands[0];
        QCOMPARE(inspect::rgb(rect->brush().color()), inspect::rgb(fills.at(band)));
        // Pale and translucent: the grid and the curves over it still read.
        QVERIFY(on_white(rect->brush().color()).lightness() >= 200 && rect->brush().color().alphaF() < 1.0);
        QCOMPARE(rect->pen().style(), Qt::NoPen);
        QCOMPARE(rect->topLeft->coords(), QPointF(0.0, layer.top));
        QCOMPARE(rect->bottomRight->coords(), QPointF(1.0, layer.bot));
        QCOMPARE(rect->topLeft->typeX(), QCPItemPosition::ptAxisRectRatio);
    }
    // Annotations stand on the SPT panel only; the last one is the GWT label.
    QCOMPARE(inspect::items<QCPItemText>(plot.axisRect(1)).size(), 0);
    const auto texts = inspect::items<QCPItemText>(plot.axisRect(0));
    QCOMPARE(texts.size(), text.isEmpty() ? 1 : 2);
    if (text.isEmpty())
        return;
    QCPItemText* note = texts[0];
    QCOMPARE(note->text(), text);
    QCOMPARE(note->position->coords(), QPointF(0.97, (layer.top + layer.bot) / 2));
    QCOMPARE(note->positionAlignment(), Qt::AlignRight | Qt::AlignVCenter);
    // Readable on its band (its size on the page: test_placed_text).
    QVERIFY2(contrast(note->color(), on_white(fills.at(band))) >= 4.5, qPrintable(note->color().name()));
}

void TestFigFs::waterTable()
{
    QCustomPlot plot;
    charts::build_fs(plot, profile());
    for (int p = 0; p < 3; ++p) {
        QCPItemLine* line = inspect::items<QCPItemLine>(plot.axisRect(p)).last();
        QCOMPARE(line->start->coords(), QPointF(0.0, 1.5));
        QCOMPARE(line->end->coords(), QPointF(1.0, 1.5));
        QCOMPARE(line->pen().style(), Qt::DotLine);
        QVERIFY(line->pen().widthF() > 0.0 && line->pen().color().alpha() == 255);
        // Not to be taken for the FS = 1 line of the factor-of-safety panels.
        if (p > 0)
            QVERIFY(line->pen().color().rgb() != inspect::items<QCPItemLine>(plot.axisRect(p)).first()->pen().color().rgb());
    }
    QCPItemText* label = inspect::items<QCPItemText>(plot.axisRect(0)).last();
    QCOMPARE(label->text(), QStringLiteral("GWT = 1.5 m"));
    // Near the line at the right, as the blow counts run down the left there
    // (from N = 4 at 1 m to N = 8 at 2.5 m), and just below it, as the note
    // of the dry fill stands above it at the right.
    QCOMPARE(label->position->coords(), QPointF(0.98, 1.65));
    QCOMPARE(label->positionAlignment(), Qt::AlignRight | Qt::AlignTop);
    // In the line's colour, which it names, and readable on white.
    const QColor water = inspect::items<QCPItemLine>(plot.axisRect(0)).last()->pen().color();
    QCOMPARE(inspect::rgb(label->color()), inspect::rgb(water));
    QVERIFY2(contrast(label->color(), Qt::white) >= 4.5, qPrintable(label->color().name()));
    // On a white ground: no curve runs through it.
    QVERIFY(label->brush().color().alphaF() > 0.5 && label->brush().color().lightness() == 255);
}

void TestFigFs::stacking()
{
    QCustomPlot plot;
    charts::build_fs(plot, profile());
    const int bands = inspect::layer_index(plot, QStringLiteral("bands"));
    const int grid = inspect::layer_index(plot, QStringLiteral("grid"));
    const int main = inspect::layer_index(plot, QStringLiteral("main"));
    const int texts = inspect::layer_index(plot, QStringLiteral("annotations"));
    QVERIFY(bands >= 0 && bands < grid && grid < main);
    QCOMPARE(texts, plot.layerCount() - 2); // only the interaction overlay above
    for (int p = 0; p < 3; ++p) {
        for (QCPItemRect* rect : inspect::items<QCPItemRect>(plot.axisRect(p)))
            QCOMPARE(rect->layer()->name(), QStringLiteral("bands"));
        for (QCPItemLine* line : inspect::items<QCPItemLine>(plot.axisRect(p)))
            QCOMPARE(line->layer()->name(), QStringLiteral("main"));
    }
    for (QCPItemText* text : inspect::items<QCPItemText>(plot.axisRect(0)))
        QCOMPARE(text->layer()->name(), QStringLiteral("annotations"));
    // The FS < 1 band of the factor-of-safety panels: a warning red, faint
    // enough that the curves and the grid show through it.
    QCPItemRect* band = inspect::items<QCPItemRect>(plot.axisRect(1)).first();
    const int hue = band->brush().color().hsvHue();
    QVERIFY2((hue >= 330 || hue <= 15) && band->brush().color().hsvSaturation() >= 40,
             qPrintable(band->brush().color().name()));
    QVERIFY(band->brush().color().alphaF() <= 0.5 && on_white(band->brush().color()).lightness() >= 200);
    QCOMPARE(band->topLeft->coords(), QPointF(0.0, 0.0));
    QCOMPARE(band->bottomRight->coords(), QPointF(1.0, 1.0));
}

void TestFigFs::panelWidths()
{
    QCustomPlot plot;
    charts::build_fs(plot, profile());
    const QRect spt = plot.axisRect(0)->rect();
    for (int p : {1, 2}) {
        const QRect fs = plot.axisRect(p)->rect();
        QVERIFY2(qAbs(double(fs.width()) / spt.width() - 1.3) < 0.02,
                 qPrintable(QStringLiteral("%1 vs %2").arg(fs.width()).arg(spt.width())));
        QCOMPARE(fs.top(), spt.top());
        QCOMPARE(fs.bottom(), spt.bottom());
        QVERIFY(fs.left() > plot.axisRect(p - 1)->outerRect().right());
    }
    QVERIFY(spt.left() > 0 && plot.axisRect(2)->outerRect().right() <= charts::FS_SIZE.width());
}

void TestFigFs::touchingDryLayersShareOneNote()
{
    // Fill 0–1 m and sand 1–2 m above the water table: one dry span, one
    // note in its middle; a dry layer apart from them has its own.
    auto r = result(3.0, 0.3, {7.5});
    r.layers = {layer(0, 1, false, "DRY", "FILL"), layer(1, 2, false, "DRY", "SM"), layer(2, 2.5, true, "S", "SM"),
                layer(2.5, 3, false, "DRY", "SM")};
    QCustomPlot plot;
    charts::build_fs(plot, r);
    QList<QPointF> notes;
    for (QCPItemText* t : inspect::items<QCPItemText>(plot.axisRect(0)))
        if (t->text() == QStringLiteral("above GWT"))
            notes << t->position->coords();
    QCOMPARE(notes, (QList<QPointF>{QPointF(0.97, 1.0), QPointF(0.97, 2.75)}));
}

void TestFigFs::notesHideNoData_data()
{
    // A 30 m borehole, a test every metre: sand down to 12 m, then clay
    // that is not susceptible, with low blow counts, high ones, or both in
    // turn (one low, one high).
    QTest::addColumn<QString>("clay_n");  // "low", "high" or "both"
    QTest::addColumn<bool>("right");      // where the clay's note stands
    QTest::newRow("low counts: note at its own side") << "low" << true;
    QTest::newRow("high counts: note at the other side") << "high" << false;
    QTest::newRow("counts across the width: data drawn narrower") << "both" << true;
}

void TestFigFs::notesHideNoData()
{
    QFETCH(QString, clay_n);
    QFETCH(bool, right);
    auto r = result(1.5, 0.35, {7.5});
    r.layers = {layer(0, 1.5, false, "DRY", "GP"), layer(1.5, 12, true, "S", "SM"), layer(12, 30, false, "NS", "CL")};
    for (int z = 1; z <= 30; ++z) {
        if (z < 2)
            r.trig.push_back(spt(z, 12, 0, "DRY"));
        else if (z < 12)
            r.trig.push_back(ev(z, 12 + z % 4, 1, 14 + z % 4, {{7.5, {1.2, 1.4}}}));
        else if (clay_n == "low")
            r.trig.push_back(spt(z, 4, 2, "NS"));
        else if (clay_n == "high")
            r.trig.push_back(spt(z, 45 + z % 3, 2, "NS"));
        else
            r.trig.push_back(spt(z, z % 2 ? 3 : 50, 2, "NS"));
    }
    QCustomPlot plot;
    charts::build_fs(plot, r);
    QCPAxisRect* panel = plot.axisRect(0);
    QCPAxis* x = panel->axis(QCPAxis::atBottom);
    QCPAxis* y = panel->axis(QCPAxis::atLeft);
    const auto texts = inspect::items<QCPItemText>(panel);
    QCOMPARE(texts.size(), 3);  // above GWT, the clay, the GWT label
    int clays = 0;
    for (QCPItemText* t : texts) {
        const QRectF box = QRectF(t->topLeft->pixelPosition(), t->bottomRight->pixelPosition()).normalized();
        // Within the panel's width, where it can be read.
        QVERIFY2(box.left() >= panel->left() && box.right() <= panel->right(), qPrintable(t->text()));
        if (t->text().endsWith(QStringLiteral("not susceptible"))) {
            ++clays;
            QCOMPARE(box.center().x() > panel->center().x(), right);
        }
        for (QCPCurve* curve : inspect::curves(panel)) {
            const double half = curve->scatterStyle().size() / 2.0;
            for (const auto& [n, z] : inspect::points(curve)) {
                QVERIFY(x->range().contains(n));  // every test still drawn
                const QPointF c(x->coordToPixel(n), y->coordToPixel(z));
                const QRectF marker(c.x() - half, c.y() - half, 2 * half, 2 * half);
                QVERIFY2(!box.intersects(marker),
                         qPrintable(QStringLiteral("%1 over N %2 at %3 m").arg(t->text()).arg(n).arg(z)));
            }
        }
    }
    QCOMPARE(clays, 1);
}

void TestFigFs::edgeProject()
{
    // Through the engine: a dry layer, a non-susceptible layer without a
    // symbol, two evaluated layers and tests below the last layer.
    const auto r = engine::analyze(project_file(QStringLiteral("edge_project.json")));
    QCustomPlot plot;
    charts::build_fs(plot, r);
    QCOMPARE(plot.axisRect(0)->axis(QCPAxis::atLeft)->range().upper, 12.5);
    QStringList notes;
    for (QCPItemText* t : inspect::items<QCPItemText>(plot.axisRect(0)))
        notes << t->text();
    QCOMPARE(notes, QStringList({QStringLiteral("above GWT"), QStringLiteral("\nnot susceptible"),
                                 QStringLiteral("GWT = 2.5 m")}));
    for (int p : {1, 2}) {
        QCOMPARE(inspect::curves(plot.axisRect(p)).size(), 3 * 2);
        QCOMPARE(inspect::entries(inspect::legend(plot.axisRect(p))),
                 QStringList({"M = 6.5", "M = 7", "M = 7.5"}));
    }
    // The two deepest tests are non-liquefiable, drawn at the cap.
    const auto deepest = inspect::points(inspect::curves(plot.axisRect(1))[1]);
    QCOMPARE(deepest.back(), std::make_pair(charts::FS_CAP, 12.0));
}

void TestFigFs::writesPng()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fs.png"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("not a picture");
    }
    charts::fig_fs(profile(), path.toStdString());
    QImage image(path, "png");
    QCOMPARE(image.size(), QSize(2500, 1320));
    QCOMPARE(charts::image_size(charts::FS_SIZE), image.size());  // known before drawing
    QCOMPARE(qRound(image.dotsPerMeterX() * 0.0254), 200);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("fs.png")});
}

void TestFigFs::imageMatchesFile()
{
    // The image handed over to a report is the picture fig_fs writes, and
    // its PNG bytes decode back to it.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fs.png"));
    charts::fig_fs(profile(), path.toStdString());
    const QImage written(path, "png");
    const QImage rendered = charts::render_fs(profile());
    QCOMPARE(rendered, written);
    const QByteArray png = charts::encode_png(rendered);
    QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
    const QImage decoded = QImage::fromData(png, "png");
    QCOMPARE(decoded, written);
    QCOMPARE(qRound(decoded.dotsPerMeterX() * 0.0254), 200);
}

void TestFigFs::unwritableFolder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/fs.png"));
    try {
        charts::fig_fs(profile(), path.toStdString());
        QFAIL("drew into a missing folder");
    } catch (const std::runtime_error& e) {
        // The user reads this: Persian, naming the picture.
        const QString what = QString::fromUtf8(e.what());
        QVERIFY2(what.contains(QStringLiteral("ممکن نشد")) && what.contains(path), e.what());
    }
    QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(TestFigFs)
#include "test_fig_fs.moc"
