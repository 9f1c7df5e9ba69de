// Without a QApplication a figure cannot be drawn: a clear error, no hang.
#include "charts/charts.h"
#include "charts/gui_thread.h"

#include <QtTest>

class TestGuiThreadNoApp : public QObject {
    Q_OBJECT

private slots:
    void refusesWithoutApplication()
    {
        bool ran = false;
        QVERIFY_THROWS_EXCEPTION(std::logic_error, charts::on_gui_thread([&] { ran = true; }));
        QVERIFY(!ran);
        engine::AnalysisResult r;
        QVERIFY_THROWS_EXCEPTION(std::logic_error, charts::fig_fs(r, "unused.png"));
        QVERIFY(!QFile::exists(QStringLiteral("unused.png")));
    }
};

QTEST_GUILESS_MAIN(TestGuiThreadNoApp)
#include "test_gui_thread_noapp.moc"
