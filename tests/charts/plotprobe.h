// Read-back helpers for the chart tests: what a built figure holds.
#pragma once

#include <qcustomplot.h>

#include <QStringList>

#include <utility>
#include <vector>

namespace inspect {

/// The curves of \p panel, in drawing order.
QList<QCPCurve*> curves(QCPAxisRect* panel);

/// The (x, y) points of \p curve, in order.
std::vector<std::pair<double, double>> points(const QCPCurve* curve);

/// The legend of \p panel, inside it or in the layout cell under it (null
/// when it has none).
QCPLegend* legend(QCPAxisRect* panel);

/// Names of the entries of \p legend, in order.
QStringList entries(QCPLegend* legend);

/// Items of type T clipped to \p panel, in creation order.
template <class T>
QList<T*> items(QCPAxisRect* panel)
{
    QList<T*> out;
    QCustomPlot* plot = panel->parentPlot();
    for (int i = 0; i < plot->itemCount(); ++i)
        if (auto* item = qobject_cast<T*>(plot->item(i)); item && item->clipAxisRect() == panel)
            out << item;
    return out;
}

/// Texts of every text element of the plot's layout, in layout order.
QStringList layout_texts(QCustomPlot& plot);

/// Index of \p layer among the plot's layers (bottom first).
int layer_index(QCustomPlot& plot, const QString& layer);

/// Whether \p c has the opacity \p alpha (colours keep it in 16 bits).
inline bool alpha_is(const QColor& c, double alpha) { return qAbs(c.alphaF() - alpha) < 1e-3; }

/// The colour's "#rrggbb" name.
inline QString rgb(const QColor& c) { return c.name(QColor::HexRgb); }

} // namespace inspect
