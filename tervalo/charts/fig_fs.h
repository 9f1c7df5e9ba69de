/**
 * \file fig_fs.h
 * \brief Factor-of-safety profile: SPT blow counts and the factors of safety
 *   by NCEER (Youd et al. 2001) and by Idriss & Boulanger (2014) against
 *   depth, in three panels sharing one depth axis.
 *
 * Threads: the figure is a widget, so it is drawn on the GUI thread only
 * (anywhere else fig_fs and render_fs throw std::logic_error); the image
 * render_fs gives may be encoded and written on any thread (render.h).
 */
#pragma once

#include "engine/analysis.h"
#include "figsize/figsize.h"

#include <QImage>
#include <QSize>

#include <filesystem>
#include <vector>

class QCustomPlot;

namespace charts {

/// Layout size of the figure, logical pixels: 12.5 in × 6.6 in, written at
/// 200 dpi as 2500 × 1320 pixels.
inline constexpr QSize FS_SIZE{figsize::FS.width, figsize::FS.height};

/// Relative widths of the plot areas of the SPT, NCEER and I&B panels.
inline constexpr double FS_PANEL_RATIOS[3]{1.0, 1.3, 1.3};

/**
 * Draws the figure of \p result into \p path as a PNG at 200 dpi
 * (2500 × 1320 pixels), replacing an existing file. GUI thread only.
 *
 * \throws std::runtime_error when the file cannot be written (the folder is
 *   missing or not writable); std::logic_error when no QApplication exists
 *   or this is not its thread.
 */
void fig_fs(const engine::AnalysisResult& result, const std::filesystem::path& path);

/**
 * The figure of \p result as an image of 2500 × 1320 pixels tagged 200 dpi,
 * as fig_fs writes it. GUI thread only; throws std::logic_error elsewhere.
 */
QImage render_fs(const engine::AnalysisResult& result);

/**
 * Builds the whole figure of \p result on \p plot (replacing what it held)
 * and lays it out at FS_SIZE, without rendering. The panels are
 * plot.axisRects() 0 (SPT), 1 (NCEER) and 2 (Idriss & Boulanger). GUI
 * thread only.
 */
void build_fs(QCustomPlot& plot, const engine::AnalysisResult& result);

/// Bottom of the depth axis, m: the deepest SPT test or layer bottom, at
/// least 1 m, plus 0.5 m.
double _fs_zmax(const engine::AnalysisResult& result);

/// The "EV" records of \p trig in depth order, cut where the layer changes
/// from one "EV" record to the next; records of other statuses never cut.
std::vector<std::vector<const engine::SptRecord*>> _segments(
    const std::vector<engine::SptRecord>& trig);

} // namespace charts
