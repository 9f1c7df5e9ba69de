/**
 * \file chartview.h
 * \brief The factor-of-safety figure as a live chart: zoom with the wheel,
 *   pan by dragging, back to the whole figure on a double click; saved as
 *   PNG or SVG, or copied to the clipboard.
 */
#pragma once

#include "engine/analysis.h"

#include <qcustomplot.h>

#include <QString>

#include <utility>
#include <vector>

namespace app {

class ChartView : public QCustomPlot {
    Q_OBJECT
public:
    explicit ChartView(QWidget* parent = nullptr);

    /// Draws the figure of \p result (charts::build_fs) and makes it the home view.
    void show_result(const engine::AnalysisResult& result);
    /// Back to the ranges of the figure as drawn.
    void reset_view();
    /// Whether a figure is shown.
    bool has_figure() const { return !home_.empty(); }

    /// Writes the chart as shown to \p path at twice its size; true when written.
    bool save_png_file(const QString& path);
    /// Whether this build can write SVG (a build without Qt's SVG module cannot).
    static bool can_save_svg();

    /// Writes the chart as shown to \p path as SVG; true when written
    /// (never without SVG support).
    bool save_svg_file(const QString& path);
    /// Puts the chart as shown on the clipboard as an image.
    void copy_image();

protected:
    /// The wheel is left to the page (it scrolls); Ctrl and the wheel zoom
    /// the panel under the mouse, the depth axis of every panel with it.
    void wheelEvent(QWheelEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::vector<std::pair<QCPAxis*, QCPRange>> home_; ///< every axis's range as drawn
};

} // namespace app
