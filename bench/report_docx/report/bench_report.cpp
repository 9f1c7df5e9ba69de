// The Word report of the sample project: the whole report job (Word only,
// both figures included) and its stages, to see where the time goes; and
// build_report alone (figures ready as PNG) on the sample and on generated
// projects of 200 and 5,000 SPT rows, with the process's peak memory.
// Run: QT_QPA_PLATFORM=offscreen build/bench/report_docx/report/bench_report
#include "app/reportjob/reportjob.h"
#include "charts/charts.h"
#include "charts/render.h"
#include "engine/analysis.h"
#include "report_docx/r.h"
#include "report_docx/report/build_report.h"
#include "report_docx/report/chapters.h"
#include "stress_project.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <stdexcept>

#include <sys/resource.h>

namespace {

const engine::ProjectDocument& sample_project()
{
    static const engine::ProjectDocument project = [] {
        QFile file(QStringLiteral(TERVALO_SOURCE_DIR "/tervalo/sample_project.json"));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("sample_project.json not found");
        return engine::ProjectDocument::parse(file.readAll().toStdString());
    }();
    return project;
}

void BM_report_job(benchmark::State& state)
{
    QTemporaryDir dir;
    const reportjob::Request request{dir.path(), QStringLiteral("report"), true, false};
    for (auto _ : state)
        reportjob::run(sample_project(), request);
}
BENCHMARK(BM_report_job)->Unit(benchmark::kMillisecond);

void BM_analyze(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::analyze(sample_project()));
}
BENCHMARK(BM_analyze)->Unit(benchmark::kMillisecond);

void BM_figures(benchmark::State& state)
{
    QTemporaryDir dir;
    const engine::AnalysisResult res = engine::analyze(sample_project());
    for (auto _ : state) {
        charts::fig_gradation(res, dir.filePath(QStringLiteral("grad.png")).toStdString());
        charts::fig_fs(res, dir.filePath(QStringLiteral("fs.png")).toStdString());
        charts::_write_png(charts::render_settlement(res),
                           dir.filePath(QStringLiteral("settlement.png")).toStdString());
    }
}
BENCHMARK(BM_figures)->Unit(benchmark::kMillisecond);

/// Writing the cover and chapters into the document in memory, and saving it.
void BM_document(benchmark::State& state)
{
    using namespace report_docx;
    QTemporaryDir dir;
    const engine::AnalysisResult res = engine::analyze(sample_project());
    const PngBytes grad{charts::encode_png(charts::render_gradation(res)).toStdString()};
    const PngBytes fs{charts::encode_png(charts::render_fs(res)).toStdString()};
    const PngBytes settlement{charts::encode_png(charts::render_settlement(res)).toStdString()};
    const bool save = state.range(0) != 0;
    const bool appendix = state.range(1) != 0;
    const std::filesystem::path out = dir.filePath(QStringLiteral("report.docx")).toStdString();
    for (auto _ : state) {
        R r;
        r.header_footer(header_text(sample_project()["info"]));
        write_cover(r, sample_project()["info"]);
        write_chapter1(r, res);
        write_chapter2(r, res);
        write_chapter3(r, res, grad);
        write_chapter4(r, res);
        write_chapter5_method(r, res);
        write_chapter5_results(r, res, fs);
        write_chapter6(r, res, settlement);
        write_chapter7(r, res);
        if (appendix) {
            write_appendix(r, res);
            write_references(r);
            write_document_control(r, sample_project()["info"], {});
        }
        if (save)
            r.save(out);
    }
}
// "appendix" 1 adds the calculation appendix, the references and the
// document control: its cost against 0 is what they add to the report.
BENCHMARK(BM_document)
    ->ArgNames({"save", "appendix"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

/// build_report alone: the analysis and the three PNG figures are made before.
/// Argument: the SPT rows, 0 for the sample project; generated projects have
/// rows/25 layers and rows/5 samples.
void BM_build_report(benchmark::State& state)
{
    using namespace report_docx;
    const int rows = int(state.range(0));
    const engine::ProjectDocument project =
        rows == 0 ? sample_project() : stress::project({rows / 25, rows / 5, rows, 100.0});
    const engine::AnalysisResult res = engine::analyze(project);
    const Figures figures{PngBytes{charts::encode_png(charts::render_gradation(res)).toStdString()},
                          PngBytes{charts::encode_png(charts::render_fs(res)).toStdString()},
                          PngBytes{charts::encode_png(charts::render_settlement(res)).toStdString()}};
    QTemporaryDir dir;
    const std::filesystem::path out = dir.filePath(QStringLiteral("report.docx")).toStdString();
    for (auto _ : state)
        build_report(project, res, figures, out);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
    state.counters["docx_KB"] = double(std::filesystem::file_size(out)) / 1024.0;
}
BENCHMARK(BM_build_report)->ArgName("spt_rows")->Arg(0)->Arg(200)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
