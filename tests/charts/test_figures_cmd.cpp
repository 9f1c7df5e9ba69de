// The `tervalo figures` mode: exit statuses and the files it writes.
#include "app/cli/common.h"
#include "app/cli/modes.h"

#include "fixtures.h"

#include <QTemporaryDir>
#include <QtTest>

#include <fstream>

class TestFiguresCmd : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void run_data();
    void run();

private:
    QTemporaryDir dir_;
    QString data_(const QString& name) const { return dir_.filePath(name); }
};

void TestFiguresCmd::initTestCase()
{
    QVERIFY(dir_.isValid());
    auto write = [this](const QString& name, const engine::ProjectDocument& doc) {
        std::ofstream(data_(name).toStdString()) << doc.dump(1);
    };
    auto edge = fixtures::project_file(QStringLiteral("edge_project.json"));
    // A zero peak acceleration leaves no cyclic stress: the analysis fails.
    auto still = edge;
    still["site"]["amax"] = 0.0;
    write(QStringLiteral("still.json"), still);
    auto empty = edge;
    empty["layers"] = engine::ProjectDocument::array();
    write(QStringLiteral("no_layers.json"), empty);
}

void TestFiguresCmd::run_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("rc");
    QTest::addColumn<QSize>("grad");

    const QString sample = QStringLiteral(TERVALO_SOURCE_DIR "/tervalo/sample_project.json");
    const QString edge = QStringLiteral(TERVALO_SOURCE_DIR "/tests/charts/data/edge_project.json");
    const QSize none;
    // The sample's panel count is its own business: 0 accepts either width.
    QTest::newRow("sample project") << QStringList{sample, "--out", "OUT"} << cli::RC_OK
                                    << QSize(0, 1160);
    QTest::newRow("edge project, --out= form")
        << QStringList{"--out=OUT", edge} << cli::RC_OK << QSize(2600, 1160);
    QTest::newRow("folder created when missing")
        << QStringList{edge, "--out", "OUT/new/deeper"} << cli::RC_OK << QSize(2600, 1160);
    QTest::newRow("help") << QStringList{"--help"} << cli::RC_OK << none;
    QTest::newRow("no output folder") << QStringList{edge} << cli::RC_USAGE << none;
    QTest::newRow("--out without folder") << QStringList{edge, "--out"} << cli::RC_USAGE << none;
    QTest::newRow("no project") << QStringList{"--out", "OUT"} << cli::RC_USAGE << none;
    QTest::newRow("two projects") << QStringList{edge, edge, "--out", "OUT"} << cli::RC_USAGE
                                  << none;
    QTest::newRow("unknown option") << QStringList{edge, "--out", "OUT", "--dpi"} << cli::RC_USAGE
                                    << none;
    QTest::newRow("missing file") << QStringList{"DATA/absent.json", "--out", "OUT"}
                                  << cli::RC_FAILED << none;
    QTest::newRow("invalid project") << QStringList{"DATA/no_layers.json", "--out", "OUT"}
                                     << cli::RC_FAILED << none;
    QTest::newRow("failed analysis") << QStringList{"DATA/still.json", "--out", "OUT"}
                                     << cli::RC_FAILED << none;
}

void TestFiguresCmd::run()
{
    QFETCH(QStringList, args);
    QFETCH(int, rc);
    QFETCH(QSize, grad);
    QTemporaryDir out;
    std::vector<std::string> argv;
    QString folder = out.path();
    for (QString a : args) {
        a.replace(QStringLiteral("DATA"), dir_.path());
        if (a.contains(QStringLiteral("OUT"))) {
            a.replace(QStringLiteral("OUT"), out.path());
            folder = a.section(QLatin1Char('='), -1);
        }
        argv.push_back(a.toStdString());
    }
    QCOMPARE(cli::run_figures(argv), rc);
    const QDir dir(folder);
    if (grad.isValid()) {
        QCOMPARE(QImage(dir.filePath(QStringLiteral("fs.png"))).size(), QSize(2500, 1320));
        const QSize drawn = QImage(dir.filePath(QStringLiteral("grad.png"))).size();
        QCOMPARE(drawn.height(), grad.height());
        if (grad.width() > 0)
            QCOMPARE(drawn.width(), grad.width());
        else
            QVERIFY(drawn.width() == 1900 || drawn.width() == 2600);
    } else {
        QVERIFY(!dir.exists(QStringLiteral("fs.png")) && !dir.exists(QStringLiteral("grad.png")));
    }
}

QTEST_MAIN(TestFiguresCmd)
#include "test_figures_cmd.moc"
