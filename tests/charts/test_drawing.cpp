// How the figures' curves are drawn: markers once a device pixel, long
// lines in pieces that carry joins and dashes on; and that both draw what a
// plain curve draws.

#include "charts/items.h"
#include "charts/render.h"

#include <QtTest>
#include <qcustomplot.h>

#include <cmath>
#include <limits>

namespace {

using Points = std::vector<std::pair<double, double>>;

constexpr QSize SIZE{300, 200};

/// A dense zigzag of \p n points across x in [0, 10], y from 0 to 10.
Points zigzag(int n)
{
    Points out;
    for (int i = 0; i < n; ++i)
        out.emplace_back(5.0 + 4.5 * std::sin(i * 2.4) * ((i % 3) ? 1.0 : -0.6), 10.0 * i / (n - 1));
    return out;
}

/// \p points drawn with \p style on a bare panel of SIZE spanning 0..10 on
/// both axes, as a figure curve or as a plain QCustomPlot curve.
QImage draw(const Points& points, const charts::LineStyle& style, bool plain)
{
    QCustomPlot plot;
    QCPAxisRect* panel = plot.axisRect();
    panel->axis(QCPAxis::atBottom)->setRange(0.0, 10.0);
    panel->axis(QCPAxis::atLeft)->setRange(0.0, 10.0);
    QCPCurve* curve = charts::_curve(panel, points, style);
    if (plain) {
        auto* twin = new QCPCurve(panel->axis(QCPAxis::atBottom), panel->axis(QCPAxis::atLeft));
        twin->setPen(curve->pen());
        twin->setScatterStyle(curve->scatterStyle());
        twin->setLineStyle(curve->lineStyle());
        twin->setData(curve->data());
        plot.removePlottable(curve);
    }
    plot.setViewport(QRect(QPoint(0, 0), SIZE));
    plot.resize(SIZE);
    return charts::_render(plot, SIZE);
}

/// Pixels of \p a and \p b that differ by more than \p tolerance in a
/// colour channel.
int differing(const QImage& a, const QImage& b, int tolerance)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance)
                ++count;
        }
    return count;
}

} // namespace

class TestDrawing : public QObject {
    Q_OBJECT
private slots:
    void distinct_pixels_data();
    void distinct_pixels();
    void line_pieces_cover_every_segment_once_joined();
    void short_line_is_one_piece();
    void figure_curve_draws_what_a_plain_curve_draws_data();
    void figure_curve_draws_what_a_plain_curve_draws();
};

void TestDrawing::distinct_pixels_data()
{
    QTest::addColumn<QVector<QPointF>>("points");
    QTest::addColumn<QVector<QPointF>>("kept");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Under a scale of 2, as the figures are rendered: a logical half pixel
    // is one device pixel.
    QTest::newRow("each on a pixel of its own")
        << QVector<QPointF>{{10.0, 10.0}, {10.5, 10.0}, {10.5, 10.5}, {11.0, 10.5}}
        << QVector<QPointF>{{10.0, 10.0}, {10.5, 10.0}, {10.5, 10.5}, {11.0, 10.5}};
    QTest::newRow("neighbours across a pixel edge")
        << QVector<QPointF>{{10.49, 10.0}, {10.51, 10.0}} << QVector<QPointF>{{10.49, 10.0}, {10.51, 10.0}};
    QTest::newRow("a run on one pixel keeps its first")
        << QVector<QPointF>{{10.0, 10.0}, {10.2, 10.1}, {10.4, 10.4}, {12.0, 10.0}}
        << QVector<QPointF>{{10.0, 10.0}, {12.0, 10.0}};
    QTest::newRow("a return to an earlier pixel is drawn again")
        << QVector<QPointF>{{10.0, 10.0}, {20.0, 10.0}, {10.1, 10.1}}
        << QVector<QPointF>{{10.0, 10.0}, {20.0, 10.0}, {10.1, 10.1}};
    QTest::newRow("not a number is dropped")
        << QVector<QPointF>{{10.0, 10.0}, {nan, 10.0}, {10.1, 10.1}, {10.0, nan}, {30.0, 30.0}}
        << QVector<QPointF>{{10.0, 10.0}, {30.0, 30.0}};
}

void TestDrawing::distinct_pixels()
{
    QFETCH(QVector<QPointF>, points);
    QFETCH(QVector<QPointF>, kept);
    QCOMPARE(charts::_distinct_pixels(points, QTransform::fromScale(2.0, 2.0)), kept);
}

void TestDrawing::line_pieces_cover_every_segment_once_joined()
{
    QVector<QPointF> points;
    for (const auto& [x, y] : zigzag(61))
        points << QPointF(30.0 * x, 20.0 * y);
    const double width = 2.5;
    const auto pieces = charts::_line_pieces(points, width, 8);
    QVERIFY(pieces.size() > 1);
    QCOMPARE(pieces.front().first, 0);
    QCOMPARE(pieces.back().last, int(points.size()) - 1);
    double length = 0.0; // along the line to the vertex pieces[i].first
    int next = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const charts::LinePiece& p = pieces[i];
        QVERIFY(p.last - p.first >= 1 && p.last - p.first <= 8);
        // Each piece begins with the last segment of the one before, so its
        // first corner keeps the join that a whole line would draw.
        if (i > 0)
            QCOMPARE(p.first, pieces[i - 1].last - 1);
        for (; next < p.first; ++next)
            length += QLineF(points[next], points[next + 1]).length();
        QVERIFY2(qAbs(p.dash_offset - length / width) < 1e-9, qPrintable(QString::number(i)));
    }
}

void TestDrawing::short_line_is_one_piece()
{
    const QVector<QPointF> points{{0, 0}, {10, 0}, {10, 10}};
    const auto pieces = charts::_line_pieces(points, 2.0, 8);
    QCOMPARE(pieces.size(), std::size_t(1));
    QCOMPARE(pieces[0].first, 0);
    QCOMPARE(pieces[0].last, 2);
    QCOMPARE(pieces[0].dash_offset, 0.0);
}

void TestDrawing::figure_curve_draws_what_a_plain_curve_draws_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("dash");
    QTest::addColumn<int>("marker");
    QTest::addColumn<int>("tolerated");
    // A line short enough to be drawn whole, and markers each on a pixel of
    // their own: the very same image.
    QTest::newRow("short dashed line with markers")
        << charts::LINE_WHOLE_SEGMENTS << int(Qt::DashLine) << int(QCPScatterStyle::ssCircle) << 0;
    QTest::newRow("markers on distinct pixels") << 400 << int(Qt::NoPen) << int(QCPScatterStyle::ssSquare) << 0;
    // Long lines in pieces: the shared segments' edges are drawn twice and
    // markers that share a pixel once, which moves no edge by a pixel; a
    // dash pattern that did not carry on would put dashes in other places.
    QTest::newRow("long solid line") << 600 << int(Qt::SolidLine) << 0 << 40;
    QTest::newRow("long dashed line") << 600 << int(Qt::DashLine) << 0 << 40;
    QTest::newRow("long dash-dot line with markers")
        << 3000 << int(Qt::DashDotLine) << int(QCPScatterStyle::ssTriangle) << 40;
}

void TestDrawing::figure_curve_draws_what_a_plain_curve_draws()
{
    QFETCH(int, count);
    QFETCH(int, dash);
    QFETCH(int, marker);
    QFETCH(int, tolerated);
    Points points = zigzag(count + 1);
    if (dash == Qt::NoPen) // markers alone, on a diagonal one device pixel apart
        for (int i = 0; i < count + 1; ++i)
            points[std::size_t(i)] = {0.5 + 9.0 * i / count, 0.5 + 9.0 * i / count};
    const charts::LineStyle style{QColor("#c62828"), 2.0, static_cast<Qt::PenStyle>(dash), marker, 5.0};
    const QImage figure = draw(points, style, false);
    const QImage plain = draw(points, style, true);
    QCOMPARE(figure.size(), plain.size());
    // Something is drawn: the check compares curves, not two blank panels.
    QVERIFY(differing(plain, draw({}, style, true), 64) > 1000);
    const int strong = differing(figure, plain, 64);
    QVERIFY2(strong <= tolerated, qPrintable(QStringLiteral("%1 pixels differ").arg(strong)));
    if (tolerated == 0)
        QCOMPARE(differing(figure, plain, 0), 0);
}

QTEST_MAIN(TestDrawing)
#include "test_drawing.moc"
