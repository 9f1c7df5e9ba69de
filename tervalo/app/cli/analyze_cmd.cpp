#include "app/cli/common.h"
#include "app/cli/modes.h"
#include "app/cli/results_csv.h"
#include "app/cli/summary.h"

#include "app/project/jsonwriter.h"

#include "engine/analysis.h"
#include "engine/result_json.h"

#include <iostream>

namespace cli {
namespace {

constexpr const char* USAGE =
    "Usage: tervalo analyze PROJECT.json [--json | --csv]\n"
    "Analyses the project and prints a summary per layer and per SPT test and\n"
    "the consequences (LPI, settlement, liquefiable zones, PL) per magnitude and\n"
    "method; with --json prints the whole analysis result as JSON; with --csv\n"
    "prints the per-depth results as CSV: depth_m, status and the factor of\n"
    "safety per magnitude (in the project's order) and method, header first.\n";

} // namespace

int run_analyze(const std::vector<std::string>& args)
{
    std::string file;
    bool json = false;
    bool csv = false;
    for (const auto& a : args) {
        if (a == "--help" || a == "-h") {
            std::cout << USAGE;
            return RC_OK;
        }
        if (a == "--json")
            json = true;
        else if (a == "--csv")
            csv = true;
        else if (a.starts_with("-") && a != "-")
            return usage_error("analyze: unknown option '" + a + "'");
        else if (!file.empty())
            return usage_error("analyze: one project file only");
        else
            file = a;
    }
    if (file.empty())
        return usage_error("analyze: no project file given");
    if (json && csv)
        return usage_error("analyze: --json or --csv, not both");

    const auto doc = load_valid_project(file);
    if (!doc)
        return RC_FAILED;

    std::string out;
    try {
        const engine::AnalysisResult result = engine::analyze(*doc);
        out = json  ? project::write_json(engine::to_json(result)) + "\n"
              : csv ? results_csv(result)
                    : summary_text(result);
    } catch (const std::exception& e) {
        print_failure("analysis", e);
        return RC_FAILED;
    }
    std::cout << out << std::flush;
    return std::cout ? RC_OK : RC_FAILED;
}

} // namespace cli
