/**
 * \file style.h
 * \brief Look shared by both figures: colours, the unit conversions of the
 *   figure geometry, number formatting and the panel styling `_style`.
 *
 * Figures are laid out in logical pixels at 100 per inch and rendered at
 * twice that scale, so a figure 12.5 in wide is laid out 1250 px wide and
 * written 2500 px wide (200 dpi). Line widths, marker sizes and font sizes
 * are given in typographic points (1/72 in) and converted with `_pt`.
 */
#pragma once

#include "figsize/figsize.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <array>
#include <cstddef>

class QCPAxisRect;
class QCustomPlot;
class QCPLayoutGrid;
class QCPLegend;

namespace charts {

/// Logical pixels per inch of the figure layout.
inline constexpr double LAYOUT_DPI = figsize::LAYOUT_DPI;
/// Resolution of the written PNG files, dots per inch.
inline constexpr double PNG_DPI = 200.0;

/// Curve colours of the magnitudes: the magnitude with index k in the
/// site's list is drawn in entry k mod 5.
inline constexpr std::array<const char*, 5> MAG_COLORS{
    "#1565c0", "#ef6c00", "#c62828", "#2e7d32", "#6a1b9a"};

/// Factors of safety above this value, and non-liquefiable points (no FS),
/// are drawn at it.
inline constexpr double FS_CAP = 3.0;

/// Line width and marker size of series that do not name their own, pt.
inline constexpr double DEFAULT_LINE_PT = 1.5;
inline constexpr double DEFAULT_MARKER_PT = 6.0;

/// The smallest size of any text of a figure as it reads on the page where
/// the report places it, pt.
inline constexpr double MIN_PLACED_PT = 7.0;

/// How many times larger than it reads on the page a figure's text is drawn
/// when a figure \p layout_width logical pixels wide is placed \p placed_cm
/// wide: a text that is to read s points is drawn s × this many.
constexpr double _text_scale(int layout_width, double placed_cm)
{
    return layout_width / LAYOUT_DPI * 2.54 / placed_cm;
}

/// Length of \p points typographic points in logical layout pixels.
constexpr double _pt(double points) { return points * LAYOUT_DPI / 72.0; }

/// Font of \p points size in the figure's own scale (independent of the
/// screen's resolution).
QFont _font(double points, bool bold = false);

/// Colour \p hex ("#rrggbb") at opacity \p alpha (0-1).
QColor _color(const char* hex, double alpha = 1.0);

/// Shortest general form of a number: 7.5 → "7.5", 6.0 → "6", 0.35 → "0.35".
QString _gfmt(double value);

/**
 * Styles one panel: tick and label fonts, grid lines at the major and minor
 * tick positions at opacity 0.25, the left and bottom frame lines opaque and
 * the top and right ones at opacity 0.4.
 *
 * A linear axis has no minor ticks, so it shows only its major grid; a
 * logarithmic axis keeps its minor ticks and shows the minor grid between
 * decades. Call it after the axes' scale types are set.
 */
void _style(QCPAxisRect* panel, double text_scale = 1.0);

/// Sizes of the figures' texts as they read on the page, pt (drawn at
/// _text_scale times these); none is below MIN_PLACED_PT.
inline constexpr double PLACED_TICK_PT = 7.5;
inline constexpr double PLACED_LABEL_PT = 8.0;
inline constexpr double PLACED_LEGEND_PT = 7.5;
inline constexpr double PLACED_NOTE_PT = 7.5;
inline constexpr double PLACED_PANEL_TITLE_PT = 7.5;
inline constexpr double PLACED_TITLE_PT = 9.5;

/// Object name of the row under a figure's panels that holds their legends.
inline constexpr const char* LEGEND_ROW = "legends";
/// The row of legends under the panels of \p plot (made when absent): a
/// grid in the plot's last layout row, as tall as its legends.
QCPLayoutGrid* _legend_row(QCustomPlot& plot);
/// Moves \p legend out of its panel into column \p column of the legend
/// row, so that it covers no data; \p width is the column's share of the
/// figure width (the panel's, so that the legend stands under its panel).
void _legend_outside(QCPLegend* legend, QCustomPlot& plot, int column, double width);

/// The look of the curve of magnitude k (k-th in the site's list): its
/// colour, and a marker and dash of its own, so that curves that coincide
/// stay apart (later ones are drawn smaller, on top of earlier ones).
struct MagnitudeStyle {
    QColor color;
    Qt::PenStyle dash;
    int marker;        ///< a QCPScatterStyle::ScatterShape
    double marker_pt;  ///< before scaling
};
MagnitudeStyle _magnitude_style(std::size_t k);

} // namespace charts
