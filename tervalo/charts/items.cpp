#include "charts/items.h"

#include "charts/style.h"

#include <qcustomplot.h>

#include <cmath>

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

} // namespace

void _add_layers(QCustomPlot& plot)
{
    plot.addLayer(QString::fromLatin1(LAYER_BANDS), plot.layer(QStringLiteral("grid")),
                  QCustomPlot::limBelow);
    plot.addLayer(QString::fromLatin1(LAYER_TEXT), plot.layer(QStringLiteral("legend")),
                  QCustomPlot::limAbove);
    plot.setCurrentLayer(QStringLiteral("main"));
}

QCPCurve* _curve(QCPAxisRect* panel, const std::vector<std::pair<double, double>>& points,
                 const LineStyle& style)
{
    auto* curve = new QCPCurve(panel->axis(QCPAxis::atBottom), panel->axis(QCPAxis::atLeft));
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

} // namespace charts
