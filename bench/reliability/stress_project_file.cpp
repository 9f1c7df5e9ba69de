// Writes a generated project of a given size as a project file, for the
// whole-process timings (bench/whole_process.sh).
// Usage: stress_project_file SPT_ROWS OUT.json
// Layers and samples scale with the SPT rows as in bench_stress
// (rows/25 layers, rows/5 samples, over 100 m).
#include "stress_project.h"

#include "app/project/projectfile.h"

#include <charconv>
#include <exception>
#include <iostream>
#include <string_view>

int main(int argc, char** argv)
{
    int rows = 0;
    const std::string_view count = argc == 3 ? argv[1] : "";
    const auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), rows);
    if (argc != 3 || ec != std::errc() || end != count.data() + count.size() || rows < 25) {
        std::cerr << "Usage: stress_project_file SPT_ROWS OUT.json   (SPT_ROWS >= 25)\n";
        return 2;
    }
    try {
        project::write_file(argv[2], stress::project({rows / 25, rows / 5, rows, 100.0}));
    } catch (const std::exception& e) {
        std::cerr << "stress_project_file: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
