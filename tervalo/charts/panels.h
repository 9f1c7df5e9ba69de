/**
 * \file panels.h
 * \brief The row of panels that both figures consist of: an optional figure
 *   title, one title cell above each panel, and panel widths in given ratios.
 */
#pragma once

#include <QSize>
#include <QString>

#include <vector>

class QCustomPlot;
class QCPAxisRect;
class QCPLayoutGrid;
class QCPTextElement;

namespace charts {

/// One row of panels laid out on a plot.
struct PanelRow {
    std::vector<QCPAxisRect*> panels;  ///< left to right
    QCPLayoutGrid* grid = nullptr;     ///< row 0: panel titles, row 1: panels
    QCPTextElement* title = nullptr;   ///< the figure title, if any
};

/**
 * Replaces everything on \p plot by \p count empty panels in one row, each
 * with bottom and left axes, their top and bottom margins aligned. A
 * non-empty \p title of \p title_pt points stands above the whole row.
 */
PanelRow _panel_row(QCustomPlot& plot, int count, const QString& title, double title_pt);

/// Sets the title of panel \p index, at \p size_pt points.
QCPTextElement* _panel_title(PanelRow& row, int index, const QString& text, double size_pt);

/**
 * Lays \p plot out at \p size (logical pixels) so that the panels' plot
 * areas (inside their axes) have the widths \p ratios, however wide each
 * panel's tick labels and axis labels are: a first layout pass measures the
 * margins, a second one applies the corrected column stretch factors.
 */
void _layout(QCustomPlot& plot, const PanelRow& row, QSize size, const std::vector<double>& ratios);

} // namespace charts
