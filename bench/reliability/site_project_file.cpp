// Writes a generated site of several boreholes as a project file, for the
// whole-process timings of bench/site.sh.
// Usage: site_project_file BOREHOLES TESTS OUT.json
// Each borehole is a generated project of TESTS SPT rows (5 layers and
// TESTS/4 samples over 30 m, a little deeper for each borehole, so that no
// two are alike), named BH-01, BH-02, ..., 25 m apart along the section,
// with its own water table (2.0 m, then 0.1 m deeper for each borehole) and
// the shared site values of the first.
#include "stress_project.h"

#include "app/project/projectfile.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string_view>

namespace {

bool read_count(std::string_view text, int& out)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

} // namespace

int main(int argc, char** argv)
{
    int holes = 0;
    int tests = 0;
    if (argc != 4 || !read_count(argv[1], holes) || !read_count(argv[2], tests) || holes < 1 || tests < 4) {
        std::cerr << "Usage: site_project_file BOREHOLES TESTS OUT.json   (BOREHOLES >= 1, TESTS >= 4)\n";
        return 2;
    }
    using Doc = engine::ProjectDocument;
    Doc site;
    for (int i = 0; i < holes; ++i) {
        const Doc one = stress::project({5, tests / 4, tests, 30.0 + 0.25 * i});
        if (i == 0) {
            site = {{"info", one["info"]}, {"site", one["site"]}, {"boreholes", Doc::array()}};
            site["info"]["borehole"] = "";
        }
        char name[16];
        std::snprintf(name, sizeof name, "BH-%02d", i + 1);
        site["boreholes"].push_back({{"name", name},
                                     {"chainage", 25.0 * i},
                                     {"site", {{"gwt", 2.0 + 0.1 * i}}},
                                     {"layers", one["layers"]},
                                     {"samples", one["samples"]},
                                     {"spt", one["spt"]}});
    }
    try {
        project::write_file(argv[3], site);
    } catch (const std::exception& e) {
        std::cerr << "site_project_file: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
