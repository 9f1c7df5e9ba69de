/**
 * \file summary.h
 * \brief The readable summary that `tervalo analyze` prints.
 */
#pragma once

#include "engine/analysis.h"

#include <string>

namespace cli {

/**
 * Plain-text summary of \p result: the site values; one line per layer
 * (depths, class, both statuses, whether evaluated, smallest FS by NCEER and
 * by Idriss & Boulanger per magnitude); one line per SPT test (depth, N, FC,
 * status, FS by both methods per magnitude). A factor of safety prints with
 * two decimals, "NL" when non-liquefiable and "-" when not evaluated.
 */
std::string summary_text(const engine::AnalysisResult& result);

} // namespace cli
