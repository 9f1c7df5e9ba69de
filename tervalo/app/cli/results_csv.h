/**
 * \file results_csv.h
 * \brief The per-depth results of an analysis as CSV (`tervalo analyze
 *   --csv`).
 */
#pragma once

#include "engine/analysis.h"

#include <string>
#include <vector>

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

/**
 * The per-depth results of the boreholes of a site, \p names and \p results
 * in the same order: the rows of results_csv() of each borehole in turn,
 * after a first column `borehole` with its name (quoted, with doubled
 * quotation marks, when it holds a comma, a quotation mark or a line end).
 * The magnitude columns are those of every borehole, each magnitude once, in
 * order of first appearance; a borehole analysed without one leaves its
 * cells empty.
 */
std::string site_results_csv(const std::vector<std::string>& names, const std::vector<engine::AnalysisResult>& results);

} // namespace cli
