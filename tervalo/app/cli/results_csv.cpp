/*
 * Builds CSV text in memory from analysis results, for one profile or for several boreholes in one
 * table. The same magnitude list goes to the header and to the rows, in the same order, and that
 * is what keeps the values under their headings.
 */
#include "app/cli/results_csv.h"

#include "engine/result_json.h"
#include "engine/verdict.h"
#include "numtext/format.h"

#include <algorithm>

namespace cli {

namespace {

std::string _header(const std::vector<double>& mags)
{
    std::string out;
    for (double M : mags) {
        const std::string m = engine::mag_key(M);
        out += ",FS_NCEER_M" + m + ",FS_IB_M" + m;
    }
    return out + '\n';
}

/// The rows of \p result, each after \p lead, with the columns of \p mags.
std::string _rows(const engine::AnalysisResult& result, const std::vector<double>& mags, const std::string& lead)
{
    std::string out;
    for (const engine::SptRecord& r : result.trig) {
        out += lead;
        out += numtext::file_form(r.depth);
        out += ',';
        out += engine::code(r.status);
        for (double M : mags) {
            const auto pair = r.by_M.find(M);
            if (pair == r.by_M.end()) {
                // Two empty cells stand in for the missing pair, so the values of later magnitudes
                // stay under their own headings.
                out += ",,";
                continue;
            }
            out += ',' + engine::fs_text(pair->second.nceer.FS);
            out += ',' + engine::fs_text(pair->second.ib.FS);
        }
        out += '\n';
    }
    return out;
}

// Quotes only when needed: A,1 becomes "A,1" and 5" becomes "5""".
std::string _csv_field(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string out = "\"";
    for (char c : text)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

} // namespace

std::string results_csv(const engine::AnalysisResult& result)
{
    return "depth_m,status" + _header(result.site.mags) + _rows(result, result.site.mags, {});
}

std::string site_results_csv(const std::vector<std::string>& names, const std::vector<engine::AnalysisResult>& results)
{
    // The linear search keeps the order of first appearance, which a sorted set would lose: 7.5, 6
    // and then 6, 7 give 7.5, 6, 7.
    std::vector<double> mags;
    for (const engine::AnalysisResult& r : results)
        for (double M : r.site.mags)
            if (std::find(mags.begin(), mags.end(), M) == mags.end())
                mags.push_back(M);
    std::string out = "borehole,depth_m,status" + _header(mags);
    // names is indexed without a check, so it needs an entry for each result.
    for (std::size_t i = 0; i < results.size(); ++i)
        out += _rows(results[i], mags, _csv_field(names[i]) + ",");
    return out;
}

} // namespace cli
