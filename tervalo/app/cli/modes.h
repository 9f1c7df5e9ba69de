/**
 * \file modes.h
 * \brief One function per command-line mode.
 *
 * Each mode receives the arguments after its name (argv[2] onwards) and
 * returns the exit status: RC_OK, RC_FAILED or RC_USAGE (common.h). A mode
 * answers "--help" among its arguments with its own usage text.
 */
#pragma once

#include <string>
#include <vector>

namespace cli {

/// `tervalo analyze PROJECT.json [--json | --csv]`: the analysis as a
/// readable summary, the whole result as JSON or the per-depth results as
/// CSV; for a site, of every borehole and of the site.
int run_analyze(const std::vector<std::string>& args);

/// `tervalo import PROJECT.json layers|samples|spt FILE --out NEW.json
/// [--borehole NAME]`: replaces a table's rows (of one borehole of a site)
/// with those of a .csv or .xlsx sheet.
int run_import(const std::vector<std::string>& args);

/// `tervalo figures ...`: draws the report figures (charts).
int run_figures(const std::vector<std::string>& args);

/// `tervalo report ...`: writes the Word report and its PDF.
int run_report(const std::vector<std::string>& args);

} // namespace cli
