// Drawing from a worker thread while the GUI thread runs its event loop.
#include "charts/charts.h"
#include "charts/gui_thread.h"

#include "fixtures.h"

#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace fixtures;

namespace {

engine::AnalysisResult small_result()
{
    auto r = result(1.0, 0.3, {6.5, 7.5});
    r.layers = {layer(0, 6, true, "S", "SM")};
    r.trig = {ev(2, 8, 0, 9, {{6.5, {1.1, 1.0}}, {7.5, {0.9, 0.8}}}),
              ev(4, 12, 0, 12, {{6.5, {1.5, 1.4}}, {7.5, {1.2, 1.1}}})};
    r.samples = {sample(3.0, "SM", 2, 15, 0.01, 0.2)};
    return r;
}

/// Runs \p work on a new thread, then \p meanwhile on the GUI thread, and
/// serves the GUI event loop until the thread ends; returns what the thread
/// threw, if anything.
std::exception_ptr on_worker(const std::function<void()>& work,
                             const std::function<void()>& meanwhile = {})
{
    std::atomic<bool> done{false};
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
    });
    if (meanwhile)
        meanwhile();
    // A hand-over that is never served would hang here, not fail.
    if (!QTest::qWaitFor([&] { return done.load(); }, 60000))
        qFatal("the worker thread did not finish");
    worker.join();
    return failure;
}

} // namespace

class TestGuiThread : public QObject {
    Q_OBJECT

private slots:
    void workerAndGuiDrawTogether();
    void workRunsOnGuiThread();
    void failureReachesWorker();
};

void TestGuiThread::workerAndGuiDrawTogether()
{
    QTemporaryDir dir;
    const std::string fs = dir.filePath(QStringLiteral("fs.png")).toStdString();
    const std::string grad = dir.filePath(QStringLiteral("grad.png")).toStdString();
    const std::string preview = dir.filePath(QStringLiteral("preview.png")).toStdString();
    const auto r = small_result();

    // The worker asks for its figures while the GUI thread draws a preview.
    const std::exception_ptr failure = on_worker(
        [&] {
            charts::fig_fs(r, fs);
            charts::fig_gradation(r, grad);
        },
        [&] { charts::fig_fs(r, preview); });
    QVERIFY(!failure);
    QCOMPARE(QImage(QString::fromStdString(fs)).size(), QSize(2500, 1320));
    QCOMPARE(QImage(QString::fromStdString(grad)).size(), QSize(1900, 1160));
    QCOMPARE(QImage(QString::fromStdString(preview)).size(), QSize(2500, 1320));
}

void TestGuiThread::workRunsOnGuiThread()
{
    QThread* ran_on = nullptr;
    QVERIFY(!on_worker([&] { charts::on_gui_thread([&] { ran_on = QThread::currentThread(); }); }));
    QCOMPARE(ran_on, qApp->thread());
    charts::on_gui_thread([&] { ran_on = nullptr; }); // directly on the GUI thread
    QCOMPARE(ran_on, nullptr);
}

void TestGuiThread::failureReachesWorker()
{
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("missing/fs.png")).toStdString();
    std::exception_ptr failure = on_worker([&] { charts::fig_fs(small_result(), path); });
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, std::rethrow_exception(failure));
    failure = on_worker([] { charts::on_gui_thread([] { throw std::out_of_range("inside"); }); });
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, std::rethrow_exception(failure));
}

QTEST_MAIN(TestGuiThread)
#include "test_gui_thread.moc"
