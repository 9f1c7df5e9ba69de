/*
 * Decides from the first argument what the program does: print the help or the version, hand the
 * remaining arguments to a mode, or check whether the window can open. run gives an exit status
 * when the process is finished and an empty optional when the window may open. Mode names are
 * matched only in first place, so a mistyped mode ends up among the window's arguments.
 */
#include "app/cli/cli.h"

#include "app/cli/common.h"
#include "app/cli/console.h"
#include "app/cli/modes.h"
#include "app/reportjob/reportjob.h"
#include "app/cli/window_args.h"

#include <filesystem>

#include <iostream>
#include <string>
#include <vector>


namespace cli {
namespace {

constexpr const char* HELP =
    "Usage: tervalo [MODE [ARGUMENTS...]]\n"
    "       tervalo [PROJECT.json]\n"
    "Without a mode the desktop window opens, with PROJECT.json when given.\n"
    "\n"
    "Modes:\n"
    "  analyze PROJECT.json [--json | --csv]\n"
    "                                 analyse a project and print the result\n"
    "  figures ...                    draw the report figures (figures --help)\n"
    "  import PROJECT.json layers|samples|spt FILE.csv|FILE.xlsx --out NEW.json\n"
    "         [--borehole NAME]       replace a table's rows from a sheet\n"
    "  report ...                     write the report (report --help)\n"
    "  --help                         show this help\n"
    "  --version                      show the version\n"
    "\n"
    "A project may hold several boreholes (a site): analyze reports each and the\n"
    "site; figures draws the cross-section through them; import, figures and\n"
    "report work on the borehole --borehole names.\n"
    "\n"
    "Exit status: 0 done, 1 invalid project or failed work, 2 wrong usage.\n";

using Mode = int (*)(const std::vector<std::string>&);

struct ModeEntry {
    const char* name;
    Mode run;
};

// run compares the first argument with each name in full. A new mode needs an entry here and,
// separately, its lines in HELP.
constexpr ModeEntry MODES[] = {
    {"analyze", run_analyze},
    {"figures", run_figures},
    {"import", run_import},
    {"report", run_report},
};

/// Checks the window's arguments and its display; absent when the window
/// may open.
std::optional<int> window_start(const std::vector<std::string>& args)
{
    const WindowArgs window = parse_window_args(args);
    if (!window.error.empty()) {
        std::cerr << "tervalo: " << window.error << "\n\n" << HELP;
        return RC_USAGE;
    }
    if (window.file) {
        // The error_code overload does not throw: a path that cannot be queried gives false and is
        // reported like a missing file, and so is a folder.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(arg_path(*window.file), ec)) {
            std::cerr << "tervalo: no such project file: " << *window.file << '\n';
            return RC_FAILED;
        }
    }
    // Comes last, so wrong arguments and a missing file are reported even where there is no
    // display.
    if (!display_reachable(args)) {
        std::cerr << NO_DISPLAY_LINE;
        return RC_FAILED;
    }
    return std::nullopt;
}

} // namespace

std::optional<int> run(int argc, char** argv)
{
    // Stored ahead of every branch, because ensure_gui_app() later builds the QApplication from
    // these values.
    set_process_args(argc, argv);
    if (argc < 2)
        return window_start({});
    // Has to precede the first write below, so that help, version and mode output reach the
    // attached console.
    console_for_output();
    const std::string first = argv[1];
    if (first == "--help" || first == "-h") {
        std::cout << HELP;
        return RC_OK;
    }
    if (first == "--version") {
        std::cout << reportjob::program_version().toStdString() << '\n';
        return RC_OK;
    }
    // The mode gets what follows its name: "tervalo analyze a.json --csv" passes a.json and --csv.
    for (const auto& mode : MODES) {
        if (first == mode.name)
            return mode.run(std::vector<std::string>(argv + 2, argv + argc));
    }
    return window_start(std::vector<std::string>(argv + 1, argv + argc));
}

} // namespace cli
