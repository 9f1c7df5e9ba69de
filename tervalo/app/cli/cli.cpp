#include "app/cli/cli.h"

#include "app/cli/common.h"
#include "app/cli/modes.h"
#include "app/reportjob/reportjob.h"

#include <iostream>
#include <string>
#include <vector>


namespace cli {
namespace {

constexpr const char* HELP =
    "Usage: tervalo [MODE [ARGUMENTS...]]\n"
    "Without a mode the desktop window opens.\n"
    "\n"
    "Modes:\n"
    "  analyze PROJECT.json [--json]  analyse a project and print the result\n"
    "  figures ...                    draw the report figures (figures --help)\n"
    "  report ...                     write the report (report --help)\n"
    "  --help                         show this help\n"
    "  --version                      show the version\n"
    "\n"
    "Exit status: 0 done, 1 invalid project or failed work, 2 wrong usage.\n";

using Mode = int (*)(const std::vector<std::string>&);

struct ModeEntry {
    const char* name;
    Mode run;
};

constexpr ModeEntry MODES[] = {
    {"analyze", run_analyze},
    {"figures", run_figures},
    {"report", run_report},
};

} // namespace

std::optional<int> run(int argc, char** argv)
{
    set_process_args(argc, argv);
    if (argc < 2)
        return std::nullopt;
    const std::string first = argv[1];
    if (first == "--help" || first == "-h") {
        std::cout << HELP;
        return RC_OK;
    }
    if (first == "--version") {
        std::cout << reportjob::program_version().toStdString() << '\n';
        return RC_OK;
    }
    for (const auto& mode : MODES) {
        if (first == mode.name)
            return mode.run(std::vector<std::string>(argv + 2, argv + argc));
    }
    return std::nullopt;
}

} // namespace cli
