// The borehole bar's work on a site of 20 boreholes of 40 SPT tests each:
// showing another borehole (its edits kept, the next one's view shown; no
// analysis), a borehole operation with its undo, and the site's comparison
// (every borehole analysed once, the tables and the cross-section).
// Run with QT_QPA_PLATFORM=offscreen or under a display server.
#include "app/editstack.h"
#include "app/gui_main.h"
#include "app/mainwindow.h"
#include "app/pages/siteresultspage.h"
#include "stress_project.h"

#include <QAction>
#include <QApplication>

#include <benchmark/benchmark.h>

#include <string>

namespace {

engine::ProjectDocument site_of(int boreholes)
{
    engine::ProjectDocument site = {{"info", engine::ProjectDocument::object()},
                                    {"boreholes", engine::ProjectDocument::array()}};
    for (int i = 0; i < boreholes; ++i) {
        const engine::ProjectDocument one = stress::project({5, 10, 40, 30.0 + 0.25 * i});
        if (i == 0)
            site["site"] = one["site"];
        site["boreholes"].push_back({{"name", "BH-" + std::to_string(i + 1)},
                                     {"chainage", 20.0 * i},
                                     {"site", {{"gwt", 2.0 + 0.1 * i}}},
                                     {"layers", one["layers"]},
                                     {"samples", one["samples"]},
                                     {"spt", one["spt"]}});
    }
    return site;
}

void BM_show_next_borehole(benchmark::State& state)
{
    app::MainWindow window;
    window.load_project(site_of(int(state.range(0))));
    std::size_t i = 0;
    for (auto _ : state) {
        i = (i + 1) % std::size_t(state.range(0));
        window.show_borehole(i);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_show_next_borehole)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_duplicate_and_undo(benchmark::State& state)
{
    app::MainWindow window;
    window.load_project(site_of(int(state.range(0))));
    for (auto _ : state) {
        window.duplicate_borehole(0);
        window.act_undo->trigger();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_duplicate_and_undo)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_site_comparison(benchmark::State& state)
{
    app::MainWindow window;
    window.load_project(site_of(int(state.range(0))));
    for (auto _ : state) {
        if (!window.site_results_page->analyse())
            state.SkipWithError("the site was not analysed");
        QApplication::processEvents();
    }
}
BENCHMARK(BM_site_comparison)->Arg(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    app::setup_application(qapp);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
