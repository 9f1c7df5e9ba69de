#include "app/cli/results_csv.h"

#include "engine/result_json.h"
#include "engine/verdict.h"
#include "numtext/format.h"

namespace cli {

std::string results_csv(const engine::AnalysisResult& result)
{
    std::string out = "depth_m,status";
    for (double M : result.site.mags) {
        const std::string m = engine::mag_key(M);
        out += ",FS_NCEER_M" + m + ",FS_IB_M" + m;
    }
    out += '\n';
    for (const engine::SptRecord& r : result.trig) {
        out += numtext::file_form(r.depth);
        out += ',';
        out += engine::code(r.status);
        for (double M : result.site.mags) {
            const auto pair = r.by_M.find(M);
            if (pair == r.by_M.end()) {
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

} // namespace cli
