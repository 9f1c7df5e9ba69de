#include "app/cli/common.h"
#include "app/cli/modes.h"
#include "app/cli/summary.h"

#include "app/project/jsonwriter.h"

#include "engine/analysis.h"
#include "engine/result_json.h"

#include <iostream>

namespace cli {
namespace {

constexpr const char* USAGE =
    "Usage: tervalo analyze PROJECT.json [--json]\n"
    "Analyses the project and prints a summary per layer and per SPT test and\n"
    "the consequences (LPI, settlement, liquefiable zones, PL) per magnitude and\n"
    "method; with --json prints the whole analysis result as JSON.\n";

} // namespace

int run_analyze(const std::vector<std::string>& args)
{
    std::string file;
    bool json = false;
    for (const auto& a : args) {
        if (a == "--help" || a == "-h") {
            std::cout << USAGE;
            return RC_OK;
        }
        if (a == "--json")
            json = true;
        else if (a.starts_with("-") && a != "-")
            return usage_error("analyze: unknown option '" + a + "'");
        else if (!file.empty())
            return usage_error("analyze: one project file only");
        else
            file = a;
    }
    if (file.empty())
        return usage_error("analyze: no project file given");

    const auto doc = load_valid_project(file);
    if (!doc)
        return RC_FAILED;

    std::string out;
    try {
        const engine::AnalysisResult result = engine::analyze(*doc);
        out = json ? project::write_json(engine::to_json(result)) + "\n" : summary_text(result);
    } catch (const std::exception& e) {
        print_failure("analysis", e);
        return RC_FAILED;
    }
    std::cout << out << std::flush;
    return std::cout ? RC_OK : RC_FAILED;
}

} // namespace cli
