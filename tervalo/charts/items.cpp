#include "charts/items.h"

#include "charts/style.h"

#include <QLineF>
#include <QtMath>
#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace charts {

namespace {

/// Puts \p item on \p layer and clips it to \p panel.
template <class Item>
Item* place(Item* item, QCPAxisRect* panel, const char* layer)
{
    item->setClipAxisRect(panel);
    item->setLayer(QString::fromLatin1(layer));
    for (QCPItemPosition* pos : item->positions()) {
        pos->setAxes(panel->axis(QCPAxis::atBottom), panel->axis(QCPAxis::atLeft));
        pos->setAxisRect(panel);
    }
    return item;
}

void set_pos(QCPItemPosition* pos, bool x_ratio, double x, bool y_ratio, double y)
{
    pos->setTypeX(x_ratio ? QCPItemPosition::ptAxisRectRatio : QCPItemPosition::ptPlotCoords);
    pos->setTypeY(y_ratio ? QCPItemPosition::ptAxisRectRatio : QCPItemPosition::ptPlotCoords);
    pos->setCoords(x, y);
}

QCPItemRect* band(QCPAxisRect* panel, bool horizontal, double a0, double a1, const QColor& fill)
{
    auto* rect = place(new QCPItemRect(panel->parentPlot()), panel, LAYER_BANDS);
    rect->setPen(Qt::NoPen);
    rect->setBrush(fill);
    if (horizontal) {
        set_pos(rect->topLeft, true, 0.0, false, a0);
        set_pos(rect->bottomRight, true, 1.0, false, a1);
    } else {
        set_pos(rect->topLeft, false, a0, true, 0.0);
        set_pos(rect->bottomRight, false, a1, true, 1.0);
    }
    return rect;
}

QCPItemLine* line(QCPAxisRect* panel, bool horizontal, double at, const QPen& pen)
{
    auto* item = place(new QCPItemLine(panel->parentPlot()), panel, "main");
    item->setPen(pen);
    if (horizontal) {
        set_pos(item->start, true, 0.0, false, at);
        set_pos(item->end, true, 1.0, false, at);
    } else {
        set_pos(item->start, false, at, true, 0.0);
        set_pos(item->end, false, at, true, 1.0);
    }
    return item;
}

bool has_nan(const QVector<QPointF>& points)
{
    return std::any_of(points.begin(), points.end(),
                       [](const QPointF& p) { return qIsNaN(p.x()) || qIsNaN(p.y()) || qIsInf(p.y()); });
}

/// A curve whose long lines are drawn in pieces and whose markers are drawn
/// once a device pixel; it reads and lays out as any QCPCurve.
class FigureCurve : public QCPCurve {
public:
    using QCPCurve::QCPCurve;

protected:
    void drawCurveLine(QCPPainter* painter, const QVector<QPointF>& lines) const override
    {
        const QPen pen = painter->pen();
        // Gaps (not-a-number points) and translucent pens are left to the
        // plain drawing: a segment drawn twice would show darker.
        if (lines.size() <= LINE_WHOLE_SEGMENTS + 1 || pen.color().alpha() != 255 || has_nan(lines)) {
            QCPCurve::drawCurveLine(painter, lines);
            return;
        }
        if (pen.style() == Qt::NoPen)
            return;
        applyDefaultAntialiasingHint(painter);
        for (const LinePiece& piece : _line_pieces(lines, pen.widthF())) {
            QPen part = pen;
            part.setDashOffset(pen.dashOffset() + piece.dash_offset);
            painter->setPen(part);
            painter->drawPolyline(lines.constData() + piece.first, piece.last - piece.first + 1);
        }
        painter->setPen(pen);
    }

    void drawScatterPlot(QCPPainter* painter, const QVector<QPointF>& points,
                         const QCPScatterStyle& style) const override
    {
        QCPCurve::drawScatterPlot(painter, _distinct_pixels(points, painter->transform()), style);
    }
};

} // namespace

std::vector<LinePiece> _line_pieces(const QVector<QPointF>& points, double pen_width, int segments)
{
    const int n = static_cast<int>(points.size());
    if (n - 1 <= segments || n < 2 || segments < 2)
        return {{0, std::max(0, n - 1), 0.0}};
    // QPen measures its dash pattern in pen widths (a zero-width pen draws
    // one device pixel wide, its pattern in pixels).
    const double unit = pen_width > 0.0 ? pen_width : 1.0;
    std::vector<LinePiece> out;
    double length = 0.0; // of the line up to the vertex `first`
    int first = 0;
    while (first < n - 1) {
        const int last = std::min(n - 1, first + segments);
        out.push_back({first, last, length / unit});
        if (last == n - 1)
            break;
        // The next piece begins one segment back, at last - 1.
        for (int i = first; i < last - 1; ++i)
            length += QLineF(points[i], points[i + 1]).length();
        first = last - 1;
    }
    return out;
}

QVector<QPointF> _distinct_pixels(const QVector<QPointF>& points, const QTransform& to_device)
{
    QVector<QPointF> out;
    out.reserve(points.size());
    std::optional<QPoint> last;
    for (const QPointF& p : points) {
        if (qIsNaN(p.x()) || qIsNaN(p.y()))
            continue;
        const QPointF d = to_device.map(p);
        const QPoint pixel(qFloor(d.x()), qFloor(d.y()));
        if (last && *last == pixel)
            continue;
        last = pixel;
        out.push_back(p);
    }
    return out;
}

void _add_layers(QCustomPlot& plot)
{
    // The plot's own paint buffers, the size of its viewport, are cleared
    // whenever a layer is added, and never drawn into: a figure is painted
    // straight onto its image (_render). Keep them a pixel in size.
    plot.setViewport(QRect(0, 0, 1, 1));
    plot.addLayer(QString::fromLatin1(LAYER_BANDS), plot.layer(QStringLiteral("grid")),
                  QCustomPlot::limBelow);
    plot.addLayer(QString::fromLatin1(LAYER_TEXT), plot.layer(QStringLiteral("legend")),
                  QCustomPlot::limAbove);
    plot.setCurrentLayer(QStringLiteral("main"));
}

QCPCurve* _curve(QCPAxisRect* panel, const std::vector<std::pair<double, double>>& points,
                 const LineStyle& style)
{
    auto* curve = new FigureCurve(panel->axis(QCPAxis::atBottom), panel->axis(QCPAxis::atLeft));
    curve->setLayer(QStringLiteral("main"));
    QPen pen(style.color, _pt(style.width_pt), style.dash);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    curve->setPen(pen);
    if (style.marker != 0) {
        QPen edge(style.color, _pt(1.0));
        curve->setScatterStyle(QCPScatterStyle(
            static_cast<QCPScatterStyle::ScatterShape>(style.marker), edge, QBrush(style.color),
            _pt(style.marker_pt)));
    }
    QVector<double> t, x, y;
    for (const auto& [px, py] : points) {
        t.push_back(t.size());
        x.push_back(px);
        y.push_back(py);
    }
    curve->setData(t, x, y, true);
    return curve;
}

QCPItemRect* _hband(QCPAxisRect* panel, double y0, double y1, const QColor& fill)
{
    return band(panel, true, y0, y1, fill);
}

QCPItemRect* _vband(QCPAxisRect* panel, double x0, double x1, const QColor& fill)
{
    return band(panel, false, x0, x1, fill);
}

QCPItemRect* _box(QCPAxisRect* panel, double x0, double y0, double x1, double y1, const QPen& pen,
                  const QBrush& fill)
{
    auto* rect = place(new QCPItemRect(panel->parentPlot()), panel, "main");
    rect->setPen(pen);
    rect->setBrush(fill);
    set_pos(rect->topLeft, false, x0, false, y0);
    set_pos(rect->bottomRight, false, x1, false, y1);
    return rect;
}

QCPItemLine* _segment(QCPAxisRect* panel, double x0, double y0, double x1, double y1, const QPen& pen)
{
    auto* item = place(new QCPItemLine(panel->parentPlot()), panel, "main");
    item->setPen(pen);
    set_pos(item->start, false, x0, false, y0);
    set_pos(item->end, false, x1, false, y1);
    return item;
}

QCPItemLine* _hline(QCPAxisRect* panel, double y, const QPen& pen)
{
    return line(panel, true, y, pen);
}

QCPItemLine* _vline(QCPAxisRect* panel, double x, const QPen& pen)
{
    return line(panel, false, x, pen);
}

QCPItemText* _text(QCPAxisRect* panel, double fx, double y, const QString& text,
                   Qt::Alignment anchor, double size_pt, const QColor& color)
{
    auto* item = place(new QCPItemText(panel->parentPlot()), panel, LAYER_TEXT);
    // Annotations may reach past the frame (a label above a water table at
    // the surface), as the frame does not clip texts.
    item->setClipToAxisRect(false);
    set_pos(item->position, true, fx, false, y);
    item->setPositionAlignment(anchor);
    item->setTextAlignment(anchor & Qt::AlignHorizontal_Mask);
    item->setFont(_font(size_pt));
    item->setColor(color);
    item->setPadding(QMargins());
    item->setText(text);
    return item;
}

QCPLegend* _legend(QCPAxisRect* panel, Qt::Alignment where, double size_pt, int columns,
                   int entries)
{
    auto* legend = new QCPLegend;
    // Keep half a line of the legend's text between its box and the frame.
    const int gap = qRound(_pt(size_pt) / 2);
    panel->insetLayout()->setMargins(QMargins(gap, gap, gap, gap));
    panel->insetLayout()->addElement(legend, where);
    legend->setLayer(QStringLiteral("legend"));
    legend->setFont(_font(size_pt));
    legend->setBrush(QBrush(_color("#ffffff", 0.8)));
    legend->setBorderPen(QPen(_color("#cccccc"), _pt(0.8)));
    const int em = qRound(_pt(size_pt));
    legend->setIconSize(2 * em, em);
    legend->setIconTextPadding(qRound(0.6 * em));
    legend->setMargins(QMargins(em / 2, em / 3, em / 2, em / 3));
    legend->setRowSpacing(0);
    legend->setColumnSpacing(em);
    if (columns > 1) {
        legend->setFillOrder(QCPLayoutGrid::foRowsFirst, false);
        legend->setWrap(std::max(1, (entries + columns - 1) / columns));
    }
    return legend;
}

void _add_legend_entry(QCPLegend* legend, QCPAbstractPlottable* plottable, int index)
{
    const int wrap = legend->wrap();
    const bool down = legend->fillOrder() == QCPLayoutGrid::foRowsFirst;
    // Without a wrap, one column (filled downwards) or one row.
    const int along = wrap > 0 ? index % wrap : index;
    const int across = wrap > 0 ? index / wrap : 0;
    legend->addElement(down ? along : across, down ? across : along,
                       new QCPPlottableLegendItem(legend, plottable));
}

} // namespace charts
