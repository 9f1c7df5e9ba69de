/**
 * \file fig_settlement.h
 * \brief Settlement with depth: the post-liquefaction settlement (Idriss &
 *   Boulanger 2008) summed from the bottom of the profile up to each depth,
 *   one panel per method (NCEER, Idriss & Boulanger 2014), one curve per
 *   magnitude, on the depth axis of the factor-of-safety profile.
 *
 * Threads: as fig_fs: drawn on the GUI thread only.
 */
#pragma once

#include "engine/analysis.h"
#include "figsize/figsize.h"

#include <QImage>
#include <QSize>

#include <filesystem>
#include <utility>
#include <vector>

class QCustomPlot;

namespace charts {

/// Layout size of the figure, logical pixels: 7.5 in × 6.6 in, written at
/// 200 dpi as 1500 × 1320 pixels (the height of the factor-of-safety
/// profile, so that the two stand side by side at one scale).
inline constexpr QSize SETTLE_SIZE{figsize::SETTLEMENT.width, figsize::SETTLEMENT.height};

/**
 * The settlement of \p result at magnitude \p M by one method (\p ib: Idriss
 * & Boulanger, else NCEER) summed from the bottom up: points (settlement m,
 * depth m) from the bottom of the depth axis (_fs_zmax, or the deepest
 * counted part when deeper) up to the ground surface, at every end of a
 * counted part, depth decreasing; linear in between. The settlement at the
 * surface is the profile's, ProfileConsequences::settle. Sums the
 * volumetric strains εv of the "EV" records over their counted parts
 * (below the water table); a magnitude the records do not have gives 0.
 */
std::vector<std::pair<double, double>> settlement_curve(const engine::AnalysisResult& result,
                                                        double M, bool ib);

/**
 * The figure of \p result as an image of 1500 × 1320 pixels tagged 200 dpi.
 * GUI thread only; throws std::logic_error elsewhere.
 */
QImage render_settlement(const engine::AnalysisResult& result);

/// Builds the figure on \p plot (replacing what it held) and lays it out at
/// SETTLE_SIZE, without rendering. Panels: plot.axisRect(0) NCEER,
/// plot.axisRect(1) Idriss & Boulanger. GUI thread only.
void build_settlement(QCustomPlot& plot, const engine::AnalysisResult& result);

} // namespace charts
