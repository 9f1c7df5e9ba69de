/**
 * \file items.h
 * \brief Drawing elements placed on one panel: polylines, shaded bands,
 *   reference lines, texts and the panel's legend.
 *
 * Every element is clipped to its own panel. Shaded bands go to the layer
 * "bands" beneath the grid and every line; texts go to the layer
 * "annotations" above everything else (see `_add_layers`). Lines and
 * markers are stacked in the order in which they are created.
 */
#pragma once

#include <QColor>
#include <QPen>
#include <QString>
#include <Qt>

#include <utility>
#include <vector>

class QCustomPlot;
class QCPAxisRect;
class QCPCurve;
class QCPItemLine;
class QCPItemRect;
class QCPItemText;
class QCPLegend;

namespace charts {

/// Name of the layer under the grid that holds the shaded bands.
inline constexpr const char* LAYER_BANDS = "bands";
/// Name of the layer on top of everything that holds the annotations.
inline constexpr const char* LAYER_TEXT = "annotations";

/// Adds the layers "bands" (below the grid) and "annotations" (above the
/// legends) to \p plot.
void _add_layers(QCustomPlot& plot);

/// Look of a polyline.
struct LineStyle {
    QColor color;
    double width_pt;           ///< line width, pt
    Qt::PenStyle dash = Qt::SolidLine;
    int marker = 0;            ///< a QCPScatterStyle::ScatterShape; 0 = none
    double marker_pt = 0.0;    ///< marker diameter, pt
};

/// A polyline through \p points (x, y) in the panel's data coordinates,
/// joined in the given order (not sorted). A single point shows as a lone
/// marker. Not added to any legend.
QCPCurve* _curve(QCPAxisRect* panel, const std::vector<std::pair<double, double>>& points,
                 const LineStyle& style);

/// A band over the panel's full width between the depths \p y0 and \p y1.
QCPItemRect* _hband(QCPAxisRect* panel, double y0, double y1, const QColor& fill);
/// A band over the panel's full height between \p x0 and \p x1.
QCPItemRect* _vband(QCPAxisRect* panel, double x0, double x1, const QColor& fill);

/// A line across the panel's full width at \p y.
QCPItemLine* _hline(QCPAxisRect* panel, double y, const QPen& pen);
/// A line across the panel's full height at \p x.
QCPItemLine* _vline(QCPAxisRect* panel, double x, const QPen& pen);

/**
 * A text whose anchor lies at the fraction \p fx of the panel's width and at
 * the data value \p y; \p anchor says which point of the text's box sits
 * there. Lines of a multi-line text are aligned like the anchor.
 */
QCPItemText* _text(QCPAxisRect* panel, double fx, double y, const QString& text,
                   Qt::Alignment anchor, double size_pt, const QColor& color);

/// A legend of the panel, placed inside it at \p where, with entries in
/// \p columns columns filled top to bottom, for \p entries entries.
QCPLegend* _legend(QCPAxisRect* panel, Qt::Alignment where, double size_pt,
                   int columns = 1, int entries = 0);

} // namespace charts
