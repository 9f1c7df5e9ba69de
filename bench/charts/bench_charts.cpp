// Drawing both figures of the sample project, PNG encoding included.
// Run: QT_QPA_PLATFORM=offscreen build/bench/charts/bench_charts
#include "charts/charts.h"

#include "engine/analysis.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
