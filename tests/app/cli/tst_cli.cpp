// `tervalo analyze`, --help, --version and the usage errors, run as the
// real executable; and which arguments are left to the window.
#include "app/cli/cli.h"

#include "app/project/projectfile.h"

#include "engine/analysis.h"
#include "engine/result_json.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using Doc = engine::ProjectDocument;

namespace {

const QString SAMPLE = QStringLiteral(TERVALO_SOURCE_DIR "/tervalo/sample_project.json");

struct Run {
    int code;
    QString out;
    QString err;
};

Run run_tervalo(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(TERVALO_EXE), args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit)
        return {-1, {}, QString::fromUtf8(p.errorString().toUtf8())};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

class TestCli : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void modes_data();
    void modes();
    void jsonIsTheWholeResult();
    void otherArgumentsOpenTheWindow_data();
    void otherArgumentsOpenTheWindow();

private:
    QTemporaryDir dir_;
    QString path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
};

void TestCli::initTestCase()
{
    QVERIFY(dir_.isValid());
    project::write_file(path("empty.json").toStdString(), Doc::object());
    // Valid, but no acceleration: the cyclic stress ratio is zero.
    Doc calm = {{"site", {{"gwt", 1.0}, {"amax", 0.0}, {"mags", {7.5}}}},
                {"layers", {{{"top", 0.0}, {"bot", 10.0}, {"uscs", "SM"}, {"gamma", 19.0}}}},
                {"samples", {{{"depth", 5.0}}}},
                {"spt", {{{"depth", 5.0}, {"n", 10.0}}}}};
    project::write_file(path("calm.json").toStdString(), calm);
    Doc unreadable = calm;
    unreadable["samples"] = {{{"depth", 5.0}}, {{"depth", "abc"}}};
    project::write_file(path("unreadable.json").toStdString(), unreadable);
    QFile broken(path("broken.json"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("{\"layers\": [");
}

void TestCli::modes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");  // pattern the standard output must match
    QTest::addColumn<QString>("err");  // pattern the standard error must match

    QTest::newRow("help") << QStringList{"--help"} << 0 << "analyze PROJECT\\.json \\[--json\\]" << "^$";
    QTest::newRow("version") << QStringList{"--version"} << 0 << "^Tervalo 1\\.0\\n$" << "^$";
    QTest::newRow("analyze summary")
        << QStringList{"analyze", SAMPLE} << 0
        << "magnitudes 6\\.0, 6\\.5, 7\\.0.*\\n  2 +2\\.00-5\\.50 +SP-SM +S +S +yes +0\\.69/0\\.52 .*"
           "\\n  1\\.50 +9 +8\\.0 +DRY\\n.*\\n  9\\.00 +16 +86\\.0 +NS\\n.*12\\.00 +42 +3\\.0 +EV +NL/NL"
        << "^$";
    QTest::newRow("analyze help") << QStringList{"analyze", "--help"} << 0 << "Usage: tervalo analyze" << "^$";
    QTest::newRow("no project file") << QStringList{"analyze"} << 2 << "^$" << "no project file.*--help";
    QTest::newRow("two project files") << QStringList{"analyze", SAMPLE, SAMPLE} << 2 << "^$" << "one project file";
    QTest::newRow("unknown option") << QStringList{"analyze", SAMPLE, "--xml"} << 2 << "^$" << "--xml";
    QTest::newRow("missing file") << QStringList{"analyze", path("نیست.json")} << 1 << "^$" << "نیست\\.json";
    QTest::newRow("not json") << QStringList{"analyze", path("broken.json")} << 1 << "^$" << "broken\\.json.*JSON";
    QTest::newRow("validation messages")
        << QStringList{"analyze", path("empty.json")} << 1 << "^$"
        << "^هیچ لایه‌ای تعریف نشده است.\\nهیچ نمونه‌ای وارد نشده است.\\nهیچ آزمایش SPT معتبری وارد نشده است.\\n$";
    QTest::newRow("sample depth not a number")
        << QStringList{"analyze", path("unreadable.json")} << 1 << "^$"
        << "^عمق نمونهٔ ردیف ۲ خوانده نشد: «abc» عدد نیست.\\n$";
    QTest::newRow("analysis failure") << QStringList{"analyze", path("calm.json"), "--json"} << 1 << "^$"
                                      << "analysis failed \\[ZeroCSR\\]";
}

void TestCli::modes()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Run r = run_tervalo(args);
    QCOMPARE(r.code, code);
    const auto dot_all = QRegularExpression::DotMatchesEverythingOption;
    QVERIFY2(QRegularExpression(out, dot_all).match(r.out).hasMatch(), qPrintable(r.out));
    QVERIFY2(QRegularExpression(err, dot_all).match(r.err).hasMatch(), qPrintable(r.err));
}

void TestCli::jsonIsTheWholeResult()
{
    const Run r = run_tervalo({"analyze", "--json", SAMPLE});
    QCOMPARE(r.code, 0);
    const Doc printed = Doc::parse(r.out.toStdString());
    const Doc expected = engine::to_json(engine::analyze(project::read_file(SAMPLE.toStdString())));
    QVERIFY(printed == expected);
}

void TestCli::otherArgumentsOpenTheWindow_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no arguments") << QStringList{};
    QTest::newRow("self-test") << QStringList{"--selftest", "/tmp/out"};
    QTest::newRow("qt option") << QStringList{"-platform", "offscreen"};
    QTest::newRow("a file name") << QStringList{"project.tervalo.json"};
}

void TestCli::otherArgumentsOpenTheWindow()
{
    QFETCH(QStringList, args);
    std::vector<QByteArray> bytes{"tervalo"};
    for (const auto& a : args)
        bytes.push_back(a.toUtf8());
    std::vector<char*> argv;
    for (auto& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    QVERIFY(!cli::run(static_cast<int>(bytes.size()), argv.data()).has_value());
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
