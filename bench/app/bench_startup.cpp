// Start-up to a shown main window with the sample project loaded: the
// window's construction (pages, menus, reading and loading the sample) and
// its first show and layout. Run with QT_QPA_PLATFORM=offscreen or under a
// display server.
#include "app/gui_main.h"
#include "app/mainwindow.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

void BM_StartupToShownWindow(benchmark::State& state)
{
    for (auto _ : state) {
        app::MainWindow window;
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.isVisible());
    }
}
BENCHMARK(BM_StartupToShownWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    app::setup_application(qapp); // once per process, as at start-up
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
