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

#include <QColor>
#include <QFont>
#include <QString>

#include <array>

class QCPAxisRect;

namespace charts {

/// Logical pixels per inch of the figure layout.
inline constexpr double LAYOUT_DPI = 100.0;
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
void _style(QCPAxisRect* panel);

} // namespace charts
