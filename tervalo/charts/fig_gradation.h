/**
 * \file fig_gradation.h
 * \brief Gradation figure: the samples' grain-size curves over the
 *   liquefaction zones of Standard 2800, Figure P9-1 (a) and (b), one panel
 *   for each band figure that a sample uses.
 *
 * Threads: as fig_fs: drawn on the GUI thread only.
 */
#pragma once

#include "engine/analysis.h"
#include "figsize/figsize.h"

#include <QImage>
#include <QSize>

#include <filesystem>

class QCustomPlot;

namespace charts {

/// Layout size with one panel (9.5 in × 5.8 in → 1900 × 1160 pixels) and
/// with two panels (13 in × 5.8 in → 2600 × 1160 pixels), logical pixels.
inline constexpr QSize GRAD_SIZE_ONE{figsize::GRADATION_ONE.width, figsize::GRADATION_ONE.height};
inline constexpr QSize GRAD_SIZE_TWO{figsize::GRADATION_TWO.width, figsize::GRADATION_TWO.height};

/**
 * Draws the figure of \p result into \p path as a PNG at 200 dpi,
 * replacing an existing file. GUI thread only.
 *
 * \throws std::invalid_argument when \p result has no samples;
 *   std::runtime_error when the file cannot be written; std::logic_error
 *   when no QApplication exists or this is not its thread.
 */
void fig_gradation(const engine::AnalysisResult& result, const std::filesystem::path& path);

/**
 * The figure of \p result as an image tagged 200 dpi, as fig_gradation
 * writes it. GUI thread only.
 * \throws as fig_gradation, less the file.
 */
QImage render_gradation(const engine::AnalysisResult& result);

/**
 * The layout size of the figure of \p result (GRAD_SIZE_TWO when its samples
 * fall in more than one panel), known without drawing it.
 * \throws std::invalid_argument when \p result has no samples.
 */
QSize gradation_size(const engine::AnalysisResult& result);

/**
 * Builds the figure on \p plot (replacing what it held) and lays it out,
 * without rendering; returns its layout size. Panel i is plot.axisRect(i).
 * GUI thread only.
 * \throws std::invalid_argument when \p result has no samples.
 */
QSize build_gradation(QCustomPlot& plot, const engine::AnalysisResult& result);

} // namespace charts
