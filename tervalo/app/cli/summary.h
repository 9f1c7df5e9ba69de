/**
 * \file summary.h
 * \brief The readable summary that `tervalo analyze` prints.
 */
#pragma once

#include "engine/analysis.h"
#include "engine/site_summary.h"

#include <string>

namespace cli {

/**
 * Plain-text summary of \p result: the site values; one line per layer
 * (depths, class, both statuses, whether evaluated, smallest FS by NCEER and
 * by Idriss & Boulanger per magnitude); one line per SPT test (depth, N, FC,
 * status, FS by both methods per magnitude); one line per magnitude and
 * method with the consequences (see below). A factor of safety prints with
 * two decimals, "NL" when non-liquefiable and "-" when not evaluated.
 *
 * A consequence line reads
 *   " M7.0  NCEER LPI 12.34 high, settlement 0.123 m, liquefiable 3.20 m,
 *   crust 2.00 m, zones 2.00-4.10 5.00-6.10"
 * (one line; I&B adds ", PL max 0.9512" before the zones): the LPI with two
 * decimals and its class, the settlement in m with three, the liquefiable
 * thickness, the crust (or "none") and each zone's top and bottom in m with
 * two, PL max with four; "zones none" without a zone. When no test is
 * evaluated a line " all zero: <reason>" comes first.
 */
std::string summary_text(const engine::AnalysisResult& result);

/**
 * The summary of a site of several boreholes: each borehole's summary_text,
 * every line after a first column with the borehole's name (padded to the
 * longest), then "Site summary": per magnitude a line with the site's
 * verdict and the borehole it comes from, a table of one row per borehole
 * and method (LPI, class, settlement, liquefiable thickness, smallest FS,
 * PL max, the borehole's verdict, zones) and the governing borehole of
 * each method. A value that does not apply prints "-".
 */
std::string site_summary_text(const engine::SiteSummary& summary, const std::vector<engine::AnalysisResult>& results);

} // namespace cli
