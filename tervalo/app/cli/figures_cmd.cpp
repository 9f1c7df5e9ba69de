/*
 * Draws a project's report figures as PNG files and prints their paths. run_figures reads the
 * arguments and peeks at the file: a site of several boreholes with no name given goes to
 * site_figure for one cross-section, anything else is analysed as one borehole and gives two
 * figures. Either way the steps are load, analyse, create the folder, start Qt and draw, and the
 * paths are printed only once drawing has succeeded.
 */
#include "app/cli/common.h"
#include "app/cli/modes.h"

#include "charts/charts.h"

#include "app/project/projectfile.h"

#include "engine/analysis.h"
#include "engine/boreholes.h"
#include "engine/site_summary.h"
#include "engine/verdict.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>

namespace cli {
namespace {

constexpr const char* USAGE =
    "Usage: tervalo figures PROJECT.json --out DIR [--borehole NAME]\n"
    "Analyses the project and draws its two report figures into DIR (created\n"
    "when missing): fs.png, the factor-of-safety profile, and grad.png, the\n"
    "gradation curves over the Standard 2800 bands. Existing files are\n"
    "replaced. No window is opened.\n"
    "A project of several boreholes gives the cross-section through them at\n"
    "the design magnitude, cross_section.png; --borehole NAME draws the two\n"
    "figures of that borehole instead.\n";

/// Wrong usage: the reason, then the usage text, on standard error.
int bad_usage(const std::string& message)
{
    const int rc = usage_error(message);
    std::cerr << USAGE;
    return rc;
}

/// Creates the folder \p dir when missing.
/// \throws std::runtime_error when it cannot be created.
void make_folder(const std::filesystem::path& dir)
{
    // A folder that already exists sets no error. A real failure becomes an exception, which the
    // callers' try blocks report as a failed "figures" step.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec)
        throw std::runtime_error("cannot create the folder " + utf8_text(dir) + ": " + ec.message());
}

/// The cross-section of the site \p file at its design magnitude into
/// \p out (created when missing); prints the file's path.
int site_figure(const std::string& file, const std::string& out)
{
    const auto doc = load_valid_project(file);
    if (!doc)
        return RC_FAILED;
    std::vector<engine::AnalysisResult> results;
    try {
        results = engine::analyze_boreholes(*doc);
    } catch (const std::exception& e) {
        print_failure("analysis", e);
        return RC_FAILED;
    }
    // Labels and results are matched by position, so both are taken from the same document.
    const engine::SiteSummary summary = engine::summarize(engine::borehole_labels(*doc), results);
    std::vector<double> mags;
    for (const engine::SiteAtM& at : summary.mags)
        mags.push_back(at.M);
    const std::optional<double> M = engine::design_magnitude(mags);
    const std::filesystem::path dir = arg_path(out);
    const std::filesystem::path png = dir / "cross_section.png";
    try {
        make_folder(dir);
        // Must stay in scope until the drawing is done, because the charts need a living Qt
        // application.
        auto app = ensure_gui_app();
        // Without a magnitude (no borehole analysed at any) the columns are
        // still drawn, with no zones.
        charts::fig_section(summary, results, M.value_or(0.0), png);
    } catch (const std::exception& e) {
        print_failure("figures", e);
        return RC_FAILED;
    }
    std::cout << utf8_text(png) << "\n" << std::flush;
    return std::cout ? RC_OK : RC_FAILED;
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
            // The name is the next argument, so the option is refused when it stands last or is
            // followed by an empty string.
            if (i + 1 >= args.size() || args[i + 1].empty())
                return bad_usage("figures: --borehole needs a name");
            borehole = args[++i];
        } else if (a == "--out") {
            // The flag is shared by both spellings, so "--out a --out=b" is refused as well.
            if (have_out)
                return bad_usage("figures: --out given twice");
            if (i + 1 >= args.size() || args[i + 1].empty())
                return bad_usage("figures: --out needs a folder");
            out = args[++i];
            have_out = true;
        } else if (a.starts_with("--out=")) {
            if (have_out)
                return bad_usage("figures: --out given twice");
            // Skips the six characters of "--out=": "--out=figs" gives "figs".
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

    if (borehole.empty()) {
        // A site of several boreholes is drawn whole; anything else (a
        // file that does not read included) goes the one-borehole way.
        std::optional<engine::ProjectDocument> peek;
        // A read error is dropped here on purpose: peek stays empty, and load_valid_borehole below
        // reads the file again and prints the reason.
        try {
            peek = project::read_file(arg_path(file));
        } catch (const project::FileError&) {
        }
        // A site with a single borehole fails the count test and gets the two figures of that
        // borehole without needing its name.
        if (peek && engine::has_boreholes(*peek) && engine::borehole_count(*peek) > 1)
            return site_figure(file, out);
    }
    const auto doc = load_valid_borehole(file, borehole);
    if (!doc)
        return RC_FAILED;

    engine::AnalysisResult result;
    // Analysis and drawing have separate try blocks so that the printed failure names the step
    // that went wrong.
    try {
        result = engine::analyze(*doc);
    } catch (const std::exception& e) {
        print_failure("analysis", e);
        return RC_FAILED;
    }

    const std::filesystem::path dir = arg_path(out);
    const std::filesystem::path fs_png = dir / "fs.png";
    const std::filesystem::path grad_png = dir / "grad.png";
    // One application serves both figures. If the second fails, fs.png may already be in the
    // folder, but no path is printed.
    try {
        make_folder(dir);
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
