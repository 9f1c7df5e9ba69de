// Start-up to a shown main window with the sample project loaded: the
// window's construction (pages, menus, reading and loading the sample) and
// its first show and layout; and the same up to the first paint. Run with QT_QPA_PLATFORM=offscreen or under a
// display server.
#include "app/gui_main.h"
#include "app/mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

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

/// Notes the first paint event of any widget.
class FirstPaint : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// What a user waits for after the application object: the window built,
// its remembered geometry and page applied, shown, and painted once.
void BM_StartupToFirstPaint(benchmark::State& state)
{
    for (auto _ : state) {
        FirstPaint probe;
        QApplication::instance()->installEventFilter(&probe);
        app::MainWindow window;
        app::prepare_window(window, {QStringLiteral("tervalo")});
        window.show();
        QElapsedTimer guard;
        guard.start();
        while (!probe.painted && guard.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        QApplication::instance()->removeEventFilter(&probe);
        if (!probe.painted)
            state.SkipWithError("the window was not painted within 10 s");
    }
}
BENCHMARK(BM_StartupToFirstPaint)->Unit(benchmark::kMillisecond);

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
