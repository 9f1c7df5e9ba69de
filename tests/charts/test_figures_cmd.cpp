// The `tervalo figures` mode: exit statuses and the files it writes.
#include "app/cli/common.h"
#include "app/cli/modes.h"

#include "fixtures.h"

#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <fstream>

class TestFiguresCmd : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void run_data();
    void run();
    void site_data();
    void site();

private:
    // The input files live here and are removed with the test object, while each run writes its
    // figures to a folder of its own.
    QTemporaryDir dir_;
    QString data_(const QString& name) const { return dir_.filePath(name); }
};

void TestFiguresCmd::initTestCase()
{
    // A failure in this function makes Qt Test skip the test functions, which could not work
    // without these files.
    QVERIFY(dir_.isValid());
    auto write = [this](const QString& name, const engine::ProjectDocument& doc) {
        // The stream is a temporary, so the file is flushed and closed when the statement ends and
        // is complete before a test reads it.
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

    // Sites of two boreholes made of the edge project, one hole with water
    // deeper; one whose second hole cannot be analysed.
    const auto site_of = [&](const engine::ProjectDocument& second) {
        engine::ProjectDocument site = engine::ProjectDocument::object();
        site["site"] = edge["site"];
        site["boreholes"] = engine::ProjectDocument::array();
        for (const engine::ProjectDocument* bh : std::array<const engine::ProjectDocument*, 2>{&edge, &second}) {
            engine::ProjectDocument b = engine::ProjectDocument::object();
            // The array is still empty on the first pass, which names that hole BH-1; the second
            // pass finds one entry and uses BH-2.
            b["name"] = site["boreholes"].empty() ? "BH-1" : "BH-2";
            // Layers, samples and SPT rows belong to a borehole, while the site block is shared at
            // the top level.
            for (const char* key : {"layers", "samples", "spt"})
                b[key] = (*bh)[key];
            if (bh == &second)
                b["site"] = {{"gwt", 3.0}, {"amax", second["site"]["amax"]}};
            site["boreholes"].push_back(b);
        }
        return site;
    };
    write(QStringLiteral("site.json"), site_of(edge));
    // BH-2 carries a peak acceleration of 0 in its own site block, so it fails although the shared
    // block keeps the edge project's value.
    write(QStringLiteral("still_site.json"), site_of(still));
}

void TestFiguresCmd::site_data()
{
    // DATA and OUT stand for temporary folders whose paths are known only at run time; the test
    // function puts them in.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("rc");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("the cross-section of the site")
        << QStringList{"DATA/site.json", "--out", "OUT"} << cli::RC_OK << QStringList{"cross_section.png"};
    // The expected names are in alphabetical order because the folder listing they are compared
    // with is sorted by name.
    QTest::newRow("one borehole's figures")
        << QStringList{"DATA/site.json", "--borehole", "BH-2", "--out", "OUT"} << cli::RC_OK
        << QStringList{"fs.png", "grad.png"};
    // BH-1 could be analysed alone, but one failing hole must stop the whole section and leave the
    // folder empty.
    QTest::newRow("a borehole that fails: nothing written")
        << QStringList{"DATA/still_site.json", "--out", "OUT"} << cli::RC_FAILED << QStringList{};
}

void TestFiguresCmd::site()
{
    QFETCH(QStringList, args);
    QFETCH(int, rc);
    QFETCH(QStringList, files);
    QTemporaryDir out;
    std::vector<std::string> argv;
    // The loop takes each argument by value because replace() edits the string in place.
    for (QString a : args)
        argv.push_back(a.replace(QStringLiteral("DATA"), dir_.path()).replace(QStringLiteral("OUT"), out.path()).toStdString());
    QCOMPARE(cli::run_figures(argv), rc);
    // The whole list is compared, so an extra file fails the test just as a missing one does.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files), files);
    if (files.contains(QStringLiteral("cross_section.png")))
        QCOMPARE(QImage(QDir(out.path()).filePath(QStringLiteral("cross_section.png"))).size(), QSize(2500, 1600));
}

void TestFiguresCmd::run_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("rc");
    // This column also says whether figures are expected. An invalid size means none may be
    // written, a width of 0 leaves the width open, and any other size must match exactly.
    QTest::addColumn<QSize>("grad");

    const QString sample = QStringLiteral(TERVALO_SOURCE_DIR "/tervalo/sample_project.json");
    const QString edge = QStringLiteral(TERVALO_SOURCE_DIR "/tests/charts/data/edge_project.json");
    // A default QSize is -1 by -1 and therefore invalid, whereas QSize(0, 1160) counts as valid;
    // run() relies on that difference.
    const QSize none;
    // The sample's panel count is its own business: 0 accepts either width.
    QTest::newRow("sample project") << QStringList{sample, "--out", "OUT"} << cli::RC_OK
                                    << QSize(0, 1160);
    QTest::newRow("edge project, --out= form")
        << QStringList{"--out=OUT", edge} << cli::RC_OK << QSize(2600, 1160);
    QTest::newRow("folder created when missing")
        << QStringList{edge, "--out", "OUT/new/deeper"} << cli::RC_OK << QSize(2600, 1160);
    // Help succeeds without drawing, so a status of RC_OK does not by itself mean that figures
    // exist.
    QTest::newRow("help") << QStringList{"--help"} << cli::RC_OK << none;
    QTest::newRow("no output folder") << QStringList{edge} << cli::RC_USAGE << none;
    QTest::newRow("--out without folder") << QStringList{edge, "--out"} << cli::RC_USAGE << none;
    QTest::newRow("no project") << QStringList{"--out", "OUT"} << cli::RC_USAGE << none;
    QTest::newRow("two projects") << QStringList{edge, edge, "--out", "OUT"} << cli::RC_USAGE
                                  << none;
    QTest::newRow("unknown option") << QStringList{edge, "--out", "OUT", "--dpi"} << cli::RC_USAGE
                                    << none;
    // Errors in the command line give RC_USAGE; a well-formed command whose project cannot be read
    // or analysed gives RC_FAILED, as in this row and the two after it.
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
    // Rows that never mention OUT are still checked against this empty folder.
    QString folder = out.path();
    for (QString a : args) {
        a.replace(QStringLiteral("DATA"), dir_.path());
        if (a.contains(QStringLiteral("OUT"))) {
            a.replace(QStringLiteral("OUT"), out.path());
            // Taking the part after the last equals sign turns "--out=/tmp/x" into "/tmp/x" and
            // leaves a plain path whole, so both spellings give the folder to look in.
            folder = a.section(QLatin1Char('='), -1);
        }
        argv.push_back(a.toStdString());
    }
    QCOMPARE(cli::run_figures(argv), rc);
    const QDir dir(folder);
    if (grad.isValid()) {
        // An image that is missing or unreadable loads with size 0 by 0, so the size check also
        // proves that the file was written.
        QCOMPARE(QImage(dir.filePath(QStringLiteral("fs.png"))).size(), QSize(2500, 1320));
        const QSize drawn = QImage(dir.filePath(QStringLiteral("grad.png"))).size();
        QCOMPARE(drawn.height(), grad.height());
        if (grad.width() > 0)
            QCOMPARE(drawn.width(), grad.width());
        else
            QVERIFY(drawn.width() == 1900 || drawn.width() == 2600);
    } else {
        // A folder that was never created passes here too, since nothing exists in it.
        QVERIFY(!dir.exists(QStringLiteral("fs.png")) && !dir.exists(QStringLiteral("grad.png")));
    }
}

QTEST_MAIN(TestFiguresCmd)
#include "test_figures_cmd.moc"
