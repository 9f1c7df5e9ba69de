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

#include <QBrush>
#include <QColor>
#include <QPen>
#include <QPointF>
#include <QString>
#include <QTransform>
#include <QVector>
#include <Qt>

#include <utility>
#include <vector>

class QCustomPlot;
class QCPAbstractPlottable;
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
/// marker. Not added to any legend. Its line is drawn in pieces
/// (_line_pieces) and its markers once a device pixel (_distinct_pixels).
QCPCurve* _curve(QCPAxisRect* panel, const std::vector<std::pair<double, double>>& points,
                 const LineStyle& style);

/// A curve's line of more segments than LINE_WHOLE_SEGMENTS is drawn in
/// pieces of LINE_PIECE_SEGMENTS segments; a shorter one whole, as one path.
/// The rasteriser's cost grows faster than the length of a path: the blow
/// counts of thousands of tests zigzagging across a panel are drawn several
/// times faster in short pieces.
inline constexpr int LINE_WHOLE_SEGMENTS = 64;
inline constexpr int LINE_PIECE_SEGMENTS = 8;

/// One piece of a polyline: the vertices first to last, drawn with the dash
/// pattern shifted by dash_offset (in pen widths, as QPen counts it).
struct LinePiece {
    int first;
    int last;
    double dash_offset;
};

/**
 * The pieces in which an opaque polyline through \p points (painter
 * coordinates) is drawn with a pen \p pen_width wide: runs of at most
 * \p segments segments, each after the first beginning with the last
 * segment of the one before, so that every corner keeps its join, and with
 * the dash offset that carries the pattern on from where the piece begins.
 * The shared segment is drawn twice, the same both times, which only a
 * translucent pen would show. A polyline of at most \p segments segments,
 * or of fewer than two points, is one piece with offset 0.
 */
std::vector<LinePiece> _line_pieces(const QVector<QPointF>& points, double pen_width,
                                    int segments = LINE_PIECE_SEGMENTS);

/**
 * The markers of one series worth drawing: \p points (painter coordinates)
 * less each one whose centre falls, under \p to_device, on the same device
 * pixel as the centre of the last one kept, which it would cover to within
 * a pixel; points that are not numbers are dropped (they are not drawn).
 */
QVector<QPointF> _distinct_pixels(const QVector<QPointF>& points, const QTransform& to_device);

/// A band over the panel's full width between the depths \p y0 and \p y1.
QCPItemRect* _hband(QCPAxisRect* panel, double y0, double y1, const QColor& fill);
/// A band over the panel's full height between \p x0 and \p x1.
QCPItemRect* _vband(QCPAxisRect* panel, double x0, double x1, const QColor& fill);

/// A rectangle between the data points (\p x0, \p y0) and (\p x1, \p y1),
/// drawn with \p pen and filled with \p fill, on the layer "main" (above
/// the grid, under the texts).
QCPItemRect* _box(QCPAxisRect* panel, double x0, double y0, double x1, double y1, const QPen& pen,
                  const QBrush& fill);
/// A line between the data points (\p x0, \p y0) and (\p x1, \p y1).
QCPItemLine* _segment(QCPAxisRect* panel, double x0, double y0, double x1, double y1, const QPen& pen);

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

/**
 * Adds the entry of \p plottable to \p legend as its entry number \p index
 * (from 0), in the cell that the legend's fill order and wrap give that
 * entry. Entries 0 to index - 1 must have been added before, in order.
 *
 * Unlike QCPAbstractPlottable::addToLegend this searches neither the legend
 * for the plottable nor the grid for its first free cell, each a walk over
 * all entries: a legend of a thousand samples is built in linear time.
 */
void _add_legend_entry(QCPLegend* legend, QCPAbstractPlottable* plottable, int index);

} // namespace charts
