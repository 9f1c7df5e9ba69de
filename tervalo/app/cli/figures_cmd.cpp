#include "app/cli/common.h"
#include "app/cli/modes.h"

#include "charts/charts.h"

#include "engine/analysis.h"

#include <filesystem>
#include <iostream>
#include <system_error>

namespace cli {
namespace {

constexpr const char* USAGE =
    "Usage: tervalo figures PROJECT.json --out DIR [--borehole NAME]\n"
    "Analyses the project and draws its two report figures into DIR (created\n"
    "when missing): fs.png, the factor-of-safety profile, and grad.png, the\n"
    "gradation curves over the Standard 2800 bands. Existing files are\n"
    "replaced. No window is opened. A project of several boreholes is drawn\n"
    "one borehole at a time: --borehole NAME.\n";

/// Wrong usage: the reason, then the usage text, on standard error.
int bad_usage(const std::string& message)
{
    const int rc = usage_error(message);
    std::cerr << USAGE;
    return rc;
}

} // namespace

int run_figures(const std::vector<std::string>& args)
{
    std::string file;
    std::string out;
    std::string borehole;
    bool have_out = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::cout << USAGE;
            return RC_OK;
        }
        if (a == "--borehole") {
            if (i + 1 >= args.size() || args[i + 1].empty())
                return bad_usage("figures: --borehole needs a name");
            borehole = args[++i];
        } else if (a == "--out") {
            if (have_out)
                return bad_usage("figures: --out given twice");
            if (i + 1 >= args.size() || args[i + 1].empty())
                return bad_usage("figures: --out needs a folder");
            out = args[++i];
            have_out = true;
        } else if (a.starts_with("--out=")) {
            if (have_out)
                return bad_usage("figures: --out given twice");
            out = a.substr(6);
            have_out = true;
            if (out.empty())
                return bad_usage("figures: --out needs a folder");
        } else if (a.starts_with("-") && a != "-") {
            return bad_usage("figures: unknown option '" + a + "'");
        } else if (!file.empty()) {
            return bad_usage("figures: one project file only");
        } else {
            file = a;
        }
    }
    if (file.empty())
        return bad_usage("figures: no project file given");
    if (!have_out)
        return bad_usage("figures: no output folder given (--out DIR)");

    const auto doc = load_valid_borehole(file, borehole);
    if (!doc)
        return RC_FAILED;

    engine::AnalysisResult result;
    try {
        result = engine::analyze(*doc);
    } catch (const std::exception& e) {
        print_failure("analysis", e);
        return RC_FAILED;
    }

    const std::filesystem::path dir = arg_path(out);
    const std::filesystem::path fs_png = dir / "fs.png";
    const std::filesystem::path grad_png = dir / "grad.png";
    try {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec)
            throw std::runtime_error("cannot create the folder " + utf8_text(dir) + ": " +
                                     ec.message());
        auto app = ensure_gui_app();
        charts::fig_fs(result, fs_png);
        charts::fig_gradation(result, grad_png);
    } catch (const std::exception& e) {
        print_failure("figures", e);
        return RC_FAILED;
    }
    std::cout << utf8_text(fs_png) << "\n" << utf8_text(grad_png) << "\n" << std::flush;
    return std::cout ? RC_OK : RC_FAILED;
}

} // namespace cli
