// A large generated project (200 layers, 1,000 samples, 5,000 SPT rows)
// through every stage: load (read the file text and its load rules), save,
// analyse, put into the window and analyse from it, draw both figures, write
// the whole report, convert it to PDF with LibreOffice. Each benchmark reports
// the process's peak resident memory after its runs as peak_rss_MB; run one
// stage at a time (--benchmark_filter=BM_stress_analyze) to read that stage's
// own peak.
// Run: QT_QPA_PLATFORM=offscreen build/bench/reliability/bench_stress
#include "stress_project.h"

#include "app/project/loadrules.h"
#include "app/project/projectfile.h"
#include "engine/analysis.h"
#include "charts/charts.h"
#include "app/reportjob/reportjob.h"
#include "app/mainwindow.h"
#include "app/pages/resultspage.h"
#include "pdf_export/convert.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

const engine::ProjectDocument& big()
{
    static const engine::ProjectDocument doc = stress::project();
    return doc;
}

const std::string& big_text()
{
    static const std::string text = project::to_text(big());
    return text;
}

const engine::AnalysisResult& big_result()
{
    static const engine::AnalysisResult result = engine::analyze(big());
    return result;
}

void peak_memory(benchmark::State& state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
}

void BM_stress_load(benchmark::State& state)
{
    for (auto _ : state) {
        const engine::ProjectDocument doc = project::from_text(big_text(), "stress.tervalo.json");
        benchmark::DoNotOptimize(project::load_site(doc));
    }
    state.counters["file_MB"] = double(big_text().size()) / 1e6;
    peak_memory(state);
}
BENCHMARK(BM_stress_load)->Unit(benchmark::kMillisecond);

void BM_stress_save(benchmark::State& state)
{
    QTemporaryDir dir;
    const std::filesystem::path file = dir.filePath(QStringLiteral("stress.tervalo.json")).toStdString();
    for (auto _ : state)
        project::write_file(file, big());
    peak_memory(state);
}
BENCHMARK(BM_stress_save)->Unit(benchmark::kMillisecond);

void BM_stress_analyze(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::analyze(big()));
    peak_memory(state);
}
BENCHMARK(BM_stress_analyze)->Unit(benchmark::kMillisecond);

// The window fills its tables with the project, collects it back, and runs
// the analysis with the results page and its chart (the sample project is
// loaded once at construction, outside the measurement).
void BM_stress_window(benchmark::State& state)
{
    app::MainWindow w;
    for (auto _ : state) {
        w.load_project(big());
        benchmark::DoNotOptimize(w.collect());
        w.results_page->run_analysis();
    }
    peak_memory(state);
}
BENCHMARK(BM_stress_window)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_stress_draw(benchmark::State& state)
{
    const engine::AnalysisResult& result = big_result();
    QTemporaryDir dir;
    for (auto _ : state) {
        charts::fig_fs(result, dir.filePath(QStringLiteral("fs.png")).toStdString());
        charts::fig_gradation(result, dir.filePath(QStringLiteral("grad.png")).toStdString());
    }
    peak_memory(state);
}
BENCHMARK(BM_stress_draw)->Unit(benchmark::kMillisecond)->Iterations(1);

// The argument is the number of SPT rows; layers and samples scale with it
// (5,000 is the full stress project), so that growth can be read off.
void BM_stress_report(benchmark::State& state)
{
    const int spt = int(state.range(0));
    const engine::ProjectDocument doc = spt == 5000 ? big() : stress::project({spt / 25, spt / 5, spt, 100.0});
    QTemporaryDir dir;
    const reportjob::Request request{dir.path(), QStringLiteral("stress"), true, false};
    QString out;
    for (auto _ : state)
        out = reportjob::run(doc, request).docx;
    state.counters["docx_MB"] = double(QFileInfo(out).size()) / 1e6;
    peak_memory(state);
}
BENCHMARK(BM_stress_report)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(1000)->Arg(5000);

// LibreOffice lays the whole document out; its memory is its own process's,
// so peak_rss_MB here is only this program's.
void BM_stress_pdf(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString docx = reportjob::run(big(), {dir.path(), QStringLiteral("stress"), true, false}).docx;
    pdf_export::ConvertOptions options = reportjob::convert_options();
    options.timeout = std::chrono::minutes(30);
    for (auto _ : state) {
        const auto result = pdf_export::convert(docx, dir.filePath(QStringLiteral("stress.pdf")), options);
        if (!result.ok) {
            state.SkipWithError(result.text.toStdString().c_str());
            break;
        }
    }
    state.counters["pdf_MB"] = double(QFileInfo(dir.filePath(QStringLiteral("stress.pdf"))).size()) / 1e6;
    peak_memory(state);
}
BENCHMARK(BM_stress_pdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv); // the figures are drawn with Qt
    (void)big_result();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
