// Drawing both figures of the sample project, PNG encoding included; then
// drawing alone and encoding alone (by zlib level, with the PNG's size), the
// two stages of a report's figures; and drawing alone of each of the three
// report figures of a generated project of 5,000 SPT rows.
// Run: QT_QPA_PLATFORM=offscreen build/bench/charts/bench_charts
#include "charts/charts.h"
#include "charts/render.h"

#include "engine/analysis.h"
#include "stress_project.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <future>
#include <stdexcept>

namespace {

const engine::AnalysisResult& sample_result()
{
    static const engine::AnalysisResult result = [] {
        QFile file(QStringLiteral(TERVALO_SOURCE_DIR "/tervalo/sample_project.json"));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("sample_project.json not found");
        return engine::analyze(engine::ProjectDocument::parse(file.readAll().toStdString()));
    }();
    return result;
}

void BM_fig_fs(benchmark::State& state)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("fs.png")).toStdString();
    for (auto _ : state)
        charts::fig_fs(sample_result(), path);
}
BENCHMARK(BM_fig_fs)->Unit(benchmark::kMillisecond);

void BM_fig_gradation(benchmark::State& state)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("grad.png")).toStdString();
    for (auto _ : state)
        charts::fig_gradation(sample_result(), path);
}
BENCHMARK(BM_fig_gradation)->Unit(benchmark::kMillisecond);

/// Drawing alone: the figure rendered to an image on the GUI thread.
void BM_render(benchmark::State& state)
{
    const bool fs = state.range(0) == 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(fs ? charts::render_fs(sample_result()) : charts::render_gradation(sample_result()));
}
BENCHMARK(BM_render)->ArgName("gradation")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

const engine::AnalysisResult& large_result()
{
    static const engine::AnalysisResult result = engine::analyze(stress::project({200, 1000, 5000, 100.0}));
    return result;
}

/// Drawing alone at 5,000 SPT rows (200 layers, 1,000 samples): thousands
/// of markers and curve points. Argument: 0 factor of safety, 1 gradation,
/// 2 settlement.
void BM_render_5000(benchmark::State& state)
{
    const engine::AnalysisResult& result = large_result();
    const int figure = int(state.range(0));
    for (auto _ : state) {
        if (figure == 0)
            benchmark::DoNotOptimize(charts::render_fs(result));
        else if (figure == 1)
            benchmark::DoNotOptimize(charts::render_gradation(result));
        else
            benchmark::DoNotOptimize(charts::render_settlement(result));
    }
}
BENCHMARK(BM_render_5000)->ArgName("figure")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

/// Encoding alone, by zlib level and row filters tried (libspng's bits:
/// 8 none, 16 sub, 32 up, 248 all): the factor-of-safety profile.
void BM_encode_png(benchmark::State& state)
{
    const QImage image = charts::render_fs(sample_result());
    const int level = int(state.range(0));
    const int filters = int(state.range(1));
    qsizetype size = 0;
    for (auto _ : state)
        size = charts::encode_png(image, level, filters).size();
    state.counters["png_KB"] = double(size) / 1024.0;
}
BENCHMARK(BM_encode_png)
    ->ArgNames({"level", "filters"})
    ->ArgsProduct({{1, 2, 6}, {8, 32, 8 | 16 | 32, 248}})
    ->Unit(benchmark::kMillisecond);

/// Both figures of a report encoded as the report job does: at once.
void BM_encode_both(benchmark::State& state)
{
    const QImage fs = charts::render_fs(sample_result());
    const QImage grad = charts::render_gradation(sample_result());
    const bool parallel = state.range(0) != 0;
    for (auto _ : state) {
        if (parallel) {
            auto other = std::async(std::launch::async, [&] { return charts::encode_png(grad); });
            benchmark::DoNotOptimize(charts::encode_png(fs));
            benchmark::DoNotOptimize(other.get());
        } else {
            benchmark::DoNotOptimize(charts::encode_png(fs));
            benchmark::DoNotOptimize(charts::encode_png(grad));
        }
    }
}
BENCHMARK(BM_encode_both)->ArgName("parallel")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
