// Figures are drawn on the GUI thread only: elsewhere a clear error and no
// file, never a hang; the image drawn there is encoded and written on any
// thread, also while the GUI thread draws another figure.
#include "charts/charts.h"
#include "charts/render.h"

#include "fixtures.h"

#include <QTemporaryDir>
#include <QtTest>

#include <thread>

using namespace fixtures;

namespace {

engine::AnalysisResult small_result()
{
    auto r = result(1.0, 0.3, {6.5, 7.5});
    r.layers = {layer(0, 6, true, "S", "SM")};
    r.trig = {ev(2, 8, 0, 9, {{6.5, {1.1, 1.0}}, {7.5, {0.9, 0.8}}}),
              ev(4, 12, 0, 12, {{6.5, {1.5, 1.4}}, {7.5, {1.2, 1.1}}})};
    set_samples(r, {sample(3.0, "SM", 2, 15, 0.01, 0.2)});
    return r;
}

/// Runs \p work on a new thread while \p meanwhile runs on this one; returns
/// what the thread threw, if anything. Nothing here serves events: the
/// thread must not need the GUI thread.
std::exception_ptr on_worker(const std::function<void()>& work,
                             const std::function<void()>& meanwhile = {})
{
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    });
    if (meanwhile)
        meanwhile();
    worker.join();
    return failure;
}

} // namespace

class TestGuiThread : public QObject {
    Q_OBJECT

private slots:
    void workerWritesWhileGuiDraws();
    void drawingOffGuiThreadRefused_data();
    void drawingOffGuiThreadRefused();
    void writeFailureReachesWorker();
};

void TestGuiThread::workerWritesWhileGuiDraws()
{
    // As the report job and the results page: the figures drawn here are
    // encoded and written by a worker while this thread draws a preview.
    QTemporaryDir dir;
    const std::string fs = dir.filePath(QStringLiteral("fs.png")).toStdString();
    const std::string grad = dir.filePath(QStringLiteral("grad.png")).toStdString();
    const std::string preview = dir.filePath(QStringLiteral("preview.png")).toStdString();
    const auto r = small_result();
    const QImage fs_image = charts::render_fs(r);
    const QImage grad_image = charts::render_gradation(r);
    QByteArray encoded;

    const std::exception_ptr failure = on_worker(
        [&] {
            charts::_write_png(fs_image, fs);
            charts::_write_png(grad_image, grad);
            encoded = charts::encode_png(fs_image);
        },
        [&] { charts::fig_fs(r, preview); });
    QVERIFY(!failure);
    QCOMPARE(QImage(QString::fromStdString(fs)).size(), QSize(2500, 1320));
    QCOMPARE(QImage(QString::fromStdString(grad)).size(), QSize(1900, 1160));
    QCOMPARE(QImage(QString::fromStdString(preview)), QImage(QString::fromStdString(fs)));
    QCOMPARE(QImage::fromData(encoded, "png"), fs_image);
}

void TestGuiThread::drawingOffGuiThreadRefused_data()
{
    QTest::addColumn<QString>("call");
    QTest::newRow("fig_fs") << "fig_fs";
    QTest::newRow("fig_gradation") << "fig_gradation";
    QTest::newRow("render_fs") << "render_fs";
    QTest::newRow("render_gradation") << "render_gradation";
}

void TestGuiThread::drawingOffGuiThreadRefused()
{
    QFETCH(QString, call);
    QTemporaryDir dir;
    const std::string png = dir.filePath(QStringLiteral("figure.png")).toStdString();
    const auto r = small_result();
    const auto draw = [&] {
        if (call == "fig_fs")
            charts::fig_fs(r, png);
        else if (call == "fig_gradation")
            charts::fig_gradation(r, png);
        else if (call == "render_fs")
            charts::render_fs(r);
        else
            charts::render_gradation(r);
    };
    const std::exception_ptr failure = on_worker(draw);
    QVERIFY_THROWS_EXCEPTION(std::logic_error, std::rethrow_exception(failure));
    QVERIFY(QDir(dir.path()).isEmpty());
    draw();  // the same call on this, the GUI thread
}

void TestGuiThread::writeFailureReachesWorker()
{
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("missing/fs.png")).toStdString();
    const QImage image = charts::render_fs(small_result());
    const std::exception_ptr failure = on_worker([&] { charts::_write_png(image, path); });
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, std::rethrow_exception(failure));
    QVERIFY(!QFile::exists(QString::fromStdString(path)));
}

QTEST_MAIN(TestGuiThread)
#include "test_gui_thread.moc"
