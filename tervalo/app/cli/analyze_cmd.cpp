/*
 * Runs the analysis of one project and prints it as a text summary, JSON or CSV. run_analyze
 * settles the arguments before it loads the project, then takes one of two branches: a document
 * with boreholes is analysed borehole by borehole and formatted by site_output, any other goes
 * through a single analysis. In both, the whole output is built as a string inside the try block,
 * so a failure there leaves standard output empty. Row warnings go to standard error ahead of the
 * result, which keeps piped JSON or CSV free of them.
 */
#include "app/cli/common.h"
#include "app/cli/modes.h"
#include "app/cli/results_csv.h"
#include "app/cli/summary.h"

#include "app/project/jsonwriter.h"

#include "engine/analysis.h"
#include "engine/boreholes.h"
#include "engine/result_json.h"
#include "engine/site_summary.h"

#include <iostream>
#include <map>

namespace cli {
namespace {

constexpr const char* USAGE =
    "Usage: tervalo analyze PROJECT.json [--json | --csv]\n"
    "Analyses the project and prints a summary per layer and per SPT test and\n"
    "the consequences (LPI, settlement, liquefiable zones, PL) per magnitude and\n"
    "method; with --json prints the whole analysis result as JSON; with --csv\n"
    "prints the per-depth results as CSV: depth_m, status and the factor of\n"
    "safety per magnitude (in the project's order) and method, header first.\n"
    "SPT rows that give no depth or no N are left out of the evaluation; each\n"
    "is named with its reason on standard error (and under \"excluded\" with\n"
    "--json). A refusal (50/10, R, 50+, >50) is evaluated with N = 50.\n"
    "A project of several boreholes (member \"boreholes\") is analysed borehole\n"
    "by borehole: the summary and the CSV gain a first column with the\n"
    "borehole's name and the summary ends with the site's (per magnitude and\n"
    "method each borehole's LPI, settlement and zones, the governing borehole,\n"
    "the site's verdict); --json prints {\"boreholes\": [{\"name\": ..., the\n"
    "borehole's result}], \"site\": the site summary}.\n";

/// One line on standard error for every SPT row left out of the evaluation
/// and for every evaluated row with a cell that was not read.
void warn_spt_rows(const engine::AnalysisResult& result, const std::string& borehole = {})
{
    // The map merges two separate lists into one ascending sequence with at most one line a row:
    // with rows 7 and 2 excluded and row 4 evaluated with an issue, the lines come out as 2, 4, 7.
    std::map<int, std::string> lines; // by row number, as the table counts them
    for (const engine::ExcludedSpt& x : result.excluded)
        lines[x.row] = engine::row_warning(x.row, x.why);
    // Filled second, so an issue here would replace an excluded line stored under the same row
    // number.
    for (const engine::SptRecord& t : result.trig)
        if (t.issue)
            lines[t.row] = engine::row_warning(t.row, *t.issue);
    for (const auto& [row, line] : lines)
        std::cerr << "tervalo: warning: " << (borehole.empty() ? "" : "borehole " + borehole + ": ") << line
                  << '\n';
}

/// The whole output of a site of several boreholes.
std::string site_output(const engine::ProjectDocument& doc, const std::vector<engine::AnalysisResult>& results,
                        bool json, bool csv)
{
    // labels[i] is paired with results[i] below, so both have to come from the same document in
    // the same borehole order.
    const std::vector<engine::BoreholeLabel> labels = engine::borehole_labels(doc);
    // The CSV needs only the names and the per-borehole results, so it returns before the site
    // summary is computed.
    if (csv) {
        std::vector<std::string> names;
        for (const auto& l : labels)
            names.push_back(l.name);
        return site_results_csv(names, results);
    }
    const engine::SiteSummary summary = engine::summarize(labels, results);
    if (!json)
        return site_summary_text(summary, results);
    engine::ProjectDocument out = engine::ProjectDocument::object();
    out["boreholes"] = engine::ProjectDocument::array();
    for (std::size_t i = 0; i < results.size(); ++i) {
        engine::ProjectDocument hole = {{"name", labels[i].name}};
        // Kept in a named variable because items() refers to the object it walks through, which
        // therefore has to outlive the loop that moves the values out.
        engine::ProjectDocument result = engine::to_json(results[i]);
        for (auto& [key, value] : result.items())
            hole[key] = std::move(value);
        out["boreholes"].push_back(std::move(hole));
    }
    out["site"] = engine::to_json(summary);
    return project::write_json(out) + "\n";
}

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
        // Flags may stand before or after the file name. A lone "-" does not count as an option
        // and is stored as the file.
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

    if (engine::has_boreholes(*doc)) {
        std::string out;
        std::vector<engine::AnalysisResult> results;
        try {
            results = engine::analyze_boreholes(*doc);
            out = site_output(*doc, results, json, csv);
        } catch (const std::exception& e) {
            print_failure("analysis", e);
            return RC_FAILED;
        }
        // Warnings wait until the output has been built, so a failed analysis is reported on its
        // own.
        for (std::size_t i = 0; i < results.size(); ++i)
            warn_spt_rows(results[i], engine::borehole_name(*doc, i));
        std::cout << out << std::flush;
        // The flush pushes buffered text out first, so that a write error such as a full disk
        // shows in the stream state and turns the status into RC_FAILED.
        return std::cout ? RC_OK : RC_FAILED;
    }

    std::string out;
    engine::AnalysisResult result;
    try {
        result = engine::analyze(*doc);
        // json and csv cannot both be set here, so the order of the two tests does not affect the
        // choice.
        out = json  ? project::write_json(engine::to_json(result)) + "\n"
              : csv ? results_csv(result)
                    : summary_text(result);
    } catch (const std::exception& e) {
        print_failure("analysis", e);
        return RC_FAILED;
    }
    warn_spt_rows(result);
    std::cout << out << std::flush;
    return std::cout ? RC_OK : RC_FAILED;
}

} // namespace cli
