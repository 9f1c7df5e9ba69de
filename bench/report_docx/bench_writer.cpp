// A document of 20 captioned tables of 200 rows each, built and saved.

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "report_docx/r.h"

using namespace report_docx;

namespace {

// The remainder is taken on integers before the division by 7.0, so values repeat
// deterministically and stay from 0 to about 142.7: i = 3, j = 2 gives 133 / 7.0 = 19.
std::string num(int i, int j) { return fnum((i * 37 + j * 11) % 1000 / 7.0); }

void build(R& r, int n_tables, int n_rows)
{
    r.header_footer("گزارش ارزیابی روانگرایی");
    const std::vector<Cell> header{"عمق (m)", std::vector<Line>{math(N160), "blows"}, "CSR", "CRR", "FS", "نتیجه"};
    for (int t = 0; t < n_tables; ++t) {
        std::vector<std::vector<Cell>> rows;
        rows.reserve(static_cast<size_t>(n_rows));
        for (int i = 0; i < n_rows; ++i)
            rows.push_back({fa(num(i, 0)), num(i, 1), num(i, 2), num(i, 3), num(i, 4), i % 3 ? "ایمن" : "روانگرا"});
        r.table_caption("نتایج گمانه " + fa(t + 1));
        // The six widths pair with the six header cells and the six cells of each row; change them
        // together.
        r.table(header, rows, {1.2, 1, 1, 1, 1, 1.3},
                {.flag = [](const std::string& s, int ci, int) -> std::optional<std::string> {
                     // Matches the literal in the last column, set when i % 3 is 0: 67 of 200
                     // rows.
                     if (ci == 5 && s == "روانگرا") return "F8D7DA";
                     return std::nullopt;
                 },
                 .first_col_shade = true,
                 .text_left = true});
    }
}

void BM_TwentyTablesOf200Rows(benchmark::State& state)
{
    const auto path = std::filesystem::temp_directory_path() / "tervalo_bench_report.docx";
    for (auto _ : state) {
        // A fresh document each pass keeps the tables at 20 instead of accumulating.
        R r;
        build(r, 20, 200);
        r.save(path);
    }
    // Outside the loop, so deletion is not timed.
    std::filesystem::remove(path);
}
BENCHMARK(BM_TwentyTablesOf200Rows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
