/**
 * \file results_csv.h
 * \brief The per-depth results of an analysis as CSV (`tervalo analyze
 *   --csv`).
 */
#pragma once

#include "engine/analysis.h"

#include <string>

namespace cli {

/**
 * One header row, then one row per SPT test in ascending depth: `depth_m`,
 * `status` (EV, DRY or NS), then for each magnitude of the site in the
 * project's order the NCEER and the Idriss–Boulanger factor of safety
 * (`FS_NCEER_M{M}`, `FS_IB_M{M}`; "NL" where the method gives none, empty
 * for a test that is not evaluated). Comma separated, "\n" line ends,
 * Latin digits, no quoting needed (no field holds a comma).
 */
std::string results_csv(const engine::AnalysisResult& result);

} // namespace cli
