/**
 * \file charts.h
 * \brief Umbrella header of the charts: the factor-of-safety profile, the
 *   settlement with depth, the gradation figure and the cross-section
 *   through a site's boreholes, each drawn off-screen to a PNG file at
 *   200 dpi.
 */
#pragma once

#include "charts/fig_fs.h"
#include "charts/fig_gradation.h"
#include "charts/fig_section.h"
#include "charts/fig_settlement.h"
