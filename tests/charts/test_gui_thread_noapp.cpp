// Without a QApplication a figure cannot be drawn: a clear error, no hang,
// no file.
#include "charts/charts.h"

#include <QtTest>

class TestGuiThreadNoApp : public QObject {
    Q_OBJECT

private slots:
    void refusesWithoutApplication()
    {
        engine::AnalysisResult r;
        r.s2800.push_back({});  // so that the gradation figure gets as far as drawing
        QVERIFY_THROWS_EXCEPTION(std::logic_error, charts::fig_fs(r, "unused.png"));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, charts::fig_gradation(r, "unused.png"));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, charts::render_fs(r));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, charts::render_gradation(r));
        QVERIFY(!QFile::exists(QStringLiteral("unused.png")));
    }
};

QTEST_GUILESS_MAIN(TestGuiThreadNoApp)
#include "test_gui_thread_noapp.moc"
