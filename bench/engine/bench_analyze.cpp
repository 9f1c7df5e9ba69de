/**
 * \file bench_analyze.cpp
 * \brief Cost of engine::analyze on the sample project and on generated
 *   projects of growing size, and of the consequences of liquefaction.
 */
#include "engine/analysis.h"
#include "engine/boreholes.h"
#include "engine/consequences.h"
#include "engine/result_json.h"
#include "engine/site_summary.h"
#include "stress_project.h"

#include <benchmark/benchmark.h>

#include <fstream>

using engine::ProjectDocument;

namespace {

/// The sample project shipped with the program; a comparable project (six
/// layers, eight samples, fifteen SPT rows) when the file cannot be read.
ProjectDocument sample_project()
{
    std::ifstream in(TERVALO_SOURCE_DIR "/tervalo/sample_project.json");
    if (in) {
        try {
            return ProjectDocument::parse(in);
        } catch (const std::exception&) {
        }
    }
    ProjectDocument doc = {{"info", ProjectDocument::object()},
                           {"site", {{"gwt", 2.0}, {"df", 1.5}, {"amax", 0.35},
                                     {"mags", {6.0, 6.5, 7.0}}}},
                           {"layers", ProjectDocument::array()},
                           {"samples", ProjectDocument::array()},
                           {"spt", ProjectDocument::array()}};
    const char* groups[] = {"FILL", "SP-SM", "SM", "CL", "ML", "SP"};
    for (int i = 0; i < 6; ++i)
        doc["layers"].push_back({{"top", 3.0 * i}, {"bot", 3.0 * (i + 1)},
                                 {"uscs", groups[i]}, {"gamma", 18.5}, {"desc", ""}});
    for (int i = 0; i < 8; ++i)
        doc["samples"].push_back({{"depth", 2.0 + 2.0 * i}, {"uscs", i % 3 ? "SM" : "CL"},
                                  {"clay", 3.0 + i}, {"fc", 10.0 + 5 * i}, {"d10", 0.05},
                                  {"d30", 0.1}, {"d50", 0.15}, {"d60", 0.2}, {"ll", 30.0},
                                  {"pi", i % 3 ? ProjectDocument("NP") : ProjectDocument(9.0)},
                                  {"w", 28.0}});
    for (int i = 0; i < 15; ++i)
        doc["spt"].push_back({{"depth", 1.5 + 1.2 * i}, {"n1", 3.0}, {"n2", 4.0 + i},
                              {"n3", 5.0 + i}, {"n", nullptr}, {"fc", nullptr}});
    return doc;
}

/// \p rows SPT rows, \p samples samples and \p layers layers of 1 m over
/// water at 2 m, three magnitudes; about half the layers sandy, or all of
/// them with \p all_sand (then every test below the water is evaluated).
ProjectDocument generated_project(int rows, int samples, int layers, bool all_sand = false)
{
    ProjectDocument doc = {{"info", ProjectDocument::object()},
                           {"site", {{"gwt", 2.0}, {"df", 1.5}, {"amax", 0.35},
                                     {"mags", {6.0, 6.5, 7.0}}}},
                           {"layers", ProjectDocument::array()},
                           {"samples", ProjectDocument::array()},
                           {"spt", ProjectDocument::array()}};
    const double depth = layers; // 1 m per layer
    for (int i = 0; i < layers; ++i)
        doc["layers"].push_back({{"top", 1.0 * i}, {"bot", 1.0 * (i + 1)},
                                 {"uscs", i % 2 && !all_sand ? "CL" : "SM"}, {"gamma", 19.0},
                                 {"desc", ""}});
    for (int i = 0; i < samples; ++i) {
        const bool sand = all_sand || (i / 7) % 2 == 0;
        doc["samples"].push_back({{"depth", depth * (i + 0.5) / samples},
                                  {"uscs", sand ? "SM" : "CL"}, {"clay", sand ? 3.0 : 30.0},
                                  {"silt", sand ? 9.0 : 50.0}, {"fc", sand ? 12.0 : 80.0},
                                  {"d10", sand ? 0.06 : 0.001}, {"d50", sand ? 0.2 : 0.01},
                                  {"d60", sand ? 0.25 : 0.02}, {"ll", sand ? 0.0 : 45.0},
                                  {"pi", sand ? ProjectDocument("NP") : ProjectDocument(22)},
                                  {"w", 30.0}});
    }
    for (int i = 0; i < rows; ++i)
        doc["spt"].push_back({{"depth", depth * (i + 0.5) / rows}, {"n1", 3},
                              {"n2", 3 + i % 11}, {"n3", 4 + i % 13}, {"n", nullptr},
                              {"fc", i % 5 ? ProjectDocument() : ProjectDocument(10.0)}});
    return doc;
}

void BM_analyze_sample(benchmark::State& state)
{
    const ProjectDocument doc = sample_project();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::analyze(doc));
}
BENCHMARK(BM_analyze_sample)->Unit(benchmark::kMicrosecond);

void BM_analyze_large(benchmark::State& state)
{
    const ProjectDocument doc = generated_project(2000, 400, 60);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::analyze(doc));
}
BENCHMARK(BM_analyze_large)->Unit(benchmark::kMillisecond);

/// 2,000 tests, every one below the water evaluated: the analysis with the
/// consequences of every test for three magnitudes and both methods.
void BM_analyze_consequences(benchmark::State& state)
{
    const ProjectDocument doc = generated_project(2000, 400, 60, true);
    std::size_t zones = 0;
    double lpi = 0.0;
    for (auto _ : state) {
        const engine::AnalysisResult r = engine::analyze(doc);
        const auto& ib = r.consequences.at(r.site.mags.front()).ib;
        zones = ib.zones.size();
        lpi = ib.lpi;
        benchmark::DoNotOptimize(r);
    }
    state.counters["zones"] = static_cast<double>(zones);
    state.counters["lpi"] = lpi;
}
BENCHMARK(BM_analyze_consequences)->Unit(benchmark::kMillisecond);

/// The per-test part of the consequences alone for 2,000 tests: intervals,
/// counted parts, and LPI, strains, settlement and PL by both methods at
/// three magnitudes (the profile sums are one more pass).
void BM_consequences_only(benchmark::State& state)
{
    const engine::AnalysisResult r = engine::analyze(generated_project(2000, 400, 60, true));
    std::vector<double> depths;
    for (const auto& t : r.trig)
        depths.push_back(t.depth);
    for (auto _ : state) {
        const auto intervals = engine::test_intervals(r.site, depths);
        double settle = 0.0;
        for (std::size_t i = 0; i < r.trig.size(); ++i) {
            const auto part = engine::counted_part(intervals[i], r.site.gwt);
            for (const auto& [M, p] : r.trig[i].by_M)
                settle += engine::test_consequence(p.nceer, part, false).settle
                          + engine::test_consequence(p.ib, part, true).settle;
        }
        benchmark::DoNotOptimize(settle);
    }
}
BENCHMARK(BM_consequences_only)->Unit(benchmark::kMicrosecond);

/// Growth with the number of SPT rows (400 samples, 60 layers).
void BM_analyze_rows(benchmark::State& state)
{
    const ProjectDocument doc = generated_project(static_cast<int>(state.range(0)), 400, 60);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::analyze(doc));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_analyze_rows)
    ->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

/// A site of range(0) boreholes of 40 SPT tests each (as site_project_file
/// makes it): every borehole analysed, the site summary and the JSON of
/// both, the work of `tervalo analyze SITE.json --json` without reading
/// and printing.
void BM_analyze_site(benchmark::State& state)
{
    ProjectDocument site = {{"info", ProjectDocument::object()}, {"boreholes", ProjectDocument::array()}};
    for (int i = 0; i < state.range(0); ++i) {
        const ProjectDocument one = stress::project({5, 10, 40, 30.0 + 0.25 * i});
        if (i == 0)
            site["site"] = one["site"];
        site["boreholes"].push_back({{"name", "BH-" + std::to_string(i + 1)},
                                     {"site", {{"gwt", 2.0 + 0.1 * i}}},
                                     {"layers", one["layers"]},
                                     {"samples", one["samples"]},
                                     {"spt", one["spt"]}});
    }
    for (auto _ : state) {
        const std::vector<engine::AnalysisResult> results = engine::analyze_boreholes(site);
        ProjectDocument out = engine::to_json(engine::summarize(engine::borehole_labels(site), results));
        for (const engine::AnalysisResult& r : results)
            out["x"].push_back(engine::to_json(r));
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_analyze_site)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

} // namespace
