// The Word report of the sample project: the whole report job (Word only,
// both figures included) and its stages, to see where the time goes.
// Run: QT_QPA_PLATFORM=offscreen build/bench/report_docx/report/bench_report
#include "app/reportjob/reportjob.h"
#include "charts/charts.h"
#include "charts/render.h"
#include "engine/analysis.h"
#include "report_docx/r.h"
#include "report_docx/report/build_report.h"
#include "report_docx/report/chapters.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <stdexcept>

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
        if (save)
            r.save(out);
    }
}
BENCHMARK(BM_document)->ArgName("save")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
