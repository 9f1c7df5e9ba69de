// `tervalo analyze` and `tervalo report`, --help, --version and the usage
// errors, run as the real executable; and which arguments are left to the
// window.
#include "app/cli/cli.h"
#include "app/cli/window_args.h"

#include "app/project/projectfile.h"
#include "docx_testkit.h"
#include "fake_programs.h"

#include "engine/analysis.h"
#include "engine/boreholes.h"
#include "engine/result_json.h"
#include "engine/site_summary.h"

#include "numtext/format.h"
#include "numtext/parse.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <thread>

using Doc = engine::ProjectDocument;

namespace {

// TERVALO_SOURCE_DIR has to expand to a string literal, because it is joined to the path by
// literal concatenation inside QStringLiteral.
const QString SAMPLE = QStringLiteral(TERVALO_SOURCE_DIR "/tervalo/sample_project.json");

// What one finished process left behind. When the process could not be started or crashed, code is
// -1, out is empty and err holds QProcess's own error text instead of the program's standard
// error.
struct Run {
    int code;
    QString out;
    QString err;
};

// Waits without a time limit, so it must not be given a process that stays open. A program that
// did not start makes waitForFinished return false, and a crash shows in exitStatus; both end as
// code -1, which no test here expects.
Run finish(QProcess& p)
{
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit)
        return {-1, {}, QString::fromUtf8(p.errorString().toUtf8())};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Starts the built executable directly, without a shell, so blanks and Persian letters in an
// argument need no quoting, and blocks until it ends. The child gets env as its whole environment;
// by default that is a copy of the test's own.
Run run_tervalo(const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TERVALO_EXE), args);
    return finish(p);
}

/// This process's environment without any way to reach a display.
QProcessEnvironment no_display()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes together with the display variables: if the test run itself was started
    // with a platform such as offscreen, the child would inherit that choice and the case without
    // a display would not be tested.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    return env;
}

/// Whether path is a Word package with its document.
bool is_docx(const QString& path)
{
    // An exception from read_package counts as "not a Word package", so the caller sees a failed
    // check rather than an exception that ends the test program.
    try {
        return docx_test::read_package(path).count("word/document.xml") == 1;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

// Runs the executable, or in a few places the cli functions directly, on project files in one
// temporary folder. Qt Test calls initTestCase first and then the tests in the order declared; a
// slot ending in _data supplies the rows for the test of the same name. The tests share the
// folder, so a new one needs output names of its own: the folder checks list exactly which files
// are there. batchOfProjects rewrites broken.json, which modes has read by then.
class TestCli : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void modes_data();
    void modes();
    void jsonIsTheWholeResult();
    void sptRowsLeftOutAreWarned();
    void csvIsThePerDepthResult_data();
    void csvIsThePerDepthResult();
    void consequenceLinesAreTheJson_data();
    void consequenceLinesAreTheJson();
    void otherArgumentsOpenTheWindow_data();
    void otherArgumentsOpenTheWindow();
    void reportWithoutDisplay();
    void windowWithoutDisplay();
    void reportNameWithFolderRefused_data();
    void reportNameWithFolderRefused();
    void twoReportsAtOnce();
    void reportReplacesFilesOnlyWhenComplete();
    void batchOfProjects();
    void batchPdfsFromOneOfficeStartPerShare();
    void siteJsonIsEachBoreholesResult();
    void siteCsvAndSummaryHaveABoreholeColumn();
    void importIntoOneBorehole();
    void reportOfOneBorehole();
    void reportOfSite();

private:
    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir dir_;
    // Reads name as UTF-8, so Persian file names can be written as plain literals. It builds the
    // path and creates nothing; several tests use it for files that must not exist.
    QString path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
};

// Writes the project files that the tests share. Most are copies of an earlier document with one
// or two members changed, so the outcome of a test hangs on that change; altering calm or the
// sample therefore reaches many tests at once.
void TestCli::initTestCase()
{
    // When a check fails in initTestCase, Qt Test runs none of the tests, so none starts without
    // its files.
    QVERIFY(dir_.isValid());
    // Valid JSON without members: the "validation messages" row expects one message each for the
    // absent layers, samples and SPT tests.
    project::write_file(path("empty.json").toStdString(), Doc::object());
    // Valid, but no acceleration: the cyclic stress ratio is zero.
    Doc calm = {{"site", {{"gwt", 1.0}, {"amax", 0.0}, {"mags", {7.5}}}},
                {"layers", {{{"top", 0.0}, {"bot", 10.0}, {"uscs", "SM"}, {"gamma", 19.0}}}},
                {"samples", {{{"depth", 5.0}}}},
                {"spt", {{{"depth", 5.0}, {"n", 10.0}}}}};
    // This file passes validation and fails later, in the analysis, with ZeroCSR. The copies made
    // from it below either hold a value that validation refuses or raise amax above zero.
    project::write_file(path("calm.json").toStdString(), calm);
    Doc unreadable = calm;
    // The bad depth is in the second row, the row number the expected message gives. The braces
    // decide the type here: a pair of braces round name and value pairs makes an object, and one
    // more pair round the objects makes the array.
    unreadable["samples"] = {{{"depth", 5.0}}, {{"depth", "abc"}}};
    project::write_file(path("unreadable.json").toStdString(), unreadable);
    Doc impossible = calm;
    // Two faults in two tables, so that the test can tell whether one run reports both or stops at
    // the first. Zero is itself refused for gamma, and the blow count lies far above its limit of
    // 1000.
    impossible["layers"][0]["gamma"] = 0.0;
    impossible["spt"][0]["n2"] = 99999999.0;
    project::write_file(path("impossible.json").toStdString(), impossible);
    Doc typed = calm;
    typed["layers"][0]["bot"] = "x7";
    project::write_file(path("typed.json").toStdString(), typed);
    Doc unusual = project::read_file(SAMPLE.toStdString());
    // Above the usual 100 but below the limit of 1000, so the value earns a warning and the
    // analysis goes on.
    unusual["spt"][0]["n3"] = 120.0;
    project::write_file(path("unusual.json").toStdString(), unusual);
    // Loose sand 0–10 m over a sand that is not evaluated; a dense test at
    // 6 m splits the liquefiable zone; a magnitude listed twice.
    Doc split = {{"site", {{"gwt", 2.0}, {"amax", 0.35}, {"mags", {7.0, 7.0, 6.5}}}},
                 {"layers", {{{"top", 0.0}, {"bot", 10.0}, {"uscs", "SM"}, {"gamma", 19.0}},
                             {{"top", 10.0}, {"bot", 14.0}, {"uscs", "SM"}, {"gamma", 19.0}}}},
                 {"samples", {{{"depth", 12.0}, {"d50", 12.0}}}},
                 {"spt", {{{"depth", 1.0}, {"n", 4.0}}, {{"depth", 4.0}, {"n", 5.0}},
                          {{"depth", 6.0}, {"n", 24.0}}, {{"depth", 8.0}, {"n", 6.0}},
                          {{"depth", 12.0}, {"n", 5.0}}}}};
    // The magnitudes 7.0, 7.0, 6.5 are neither sorted nor unique, so output that sorted or merged
    // them would fail the tests that read this file.
    project::write_file(path("split.json").toStdString(), split);
    // Every test above the water table: nothing to sum.
    Doc dry = split;
    // The deepest test is at 12 m, so a water table at 20 m lies below every one of them.
    dry["site"]["gwt"] = 20.0;
    project::write_file(path("dry.json").toStdString(), dry);
    // A refusal, a blank third increment and a row with the seating drive only.
    Doc rows = calm;
    // With the amax of 0.0 taken from calm the analysis would stop with ZeroCSR before it could
    // report on the rows.
    rows["site"]["amax"] = 0.3;
    // Rows 1 and 2 are evaluated; rows 3 and 4 are left out with the reasons no_third and
    // no_counts. The tests name them by their place in this table, so a row inserted here shifts
    // the numbers they expect.
    rows["spt"] = {{{"depth", 5.0}, {"n", 10.0}},
                   {{"depth", 6.0}, {"n1", 20.0}, {"n2", 30.0}, {"n3", "50/10"}},
                   {{"depth", 7.0}, {"n2", 8.0}, {"n3", nullptr}},
                   {{"depth", 8.0}, {"n1", 4.0}}};
    project::write_file(path("rows.json").toStdString(), rows);
    // The same with a mistyped count: refused before any analysis, the
    // refusal beside it accepted.
    rows["spt"][3] = {{"depth", 8.0}, {"n2", 8.0}, {"n3", "1O"}};
    // The last count is the digit 1 followed by the letter O. Row 2 keeps its "50/10", so the
    // single message expected shows that a refusal written as text is accepted while other text is
    // not.
    project::write_file(path("mistyped.json").toStdString(), rows);
    QFile broken(path("broken.json"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // The text breaks off inside an array. It is written as raw bytes because write_file takes a
    // document, and a document cannot hold malformed JSON.
    broken.write("{\"layers\": [");
    broken.close();

    // A site of two boreholes: the sample, and the sample with a deeper
    // water table, a stronger hammer and one test less.
    const Doc sample = project::read_file(SAMPLE.toStdString());
    Doc second = sample;
    second["spt"].erase(0);
    // The members survey here and driller in BH-02 stand for data the program does not know;
    // importIntoOneBorehole expects them to survive when the file is read and written again.
    Doc site = {{"info", sample["info"]}, {"site", sample["site"]}, {"survey", "kept"}, {"boreholes", Doc::array()}};
    // BH-01 has a chainage but no elevation, and the site summary is expected to give the latter
    // as null. It has no site member of its own, so the values common to the site hold for it.
    site["boreholes"].push_back({{"name", "BH-01"}, {"chainage", 0.0}, {"layers", sample["layers"]},
                                 {"samples", sample["samples"]}, {"spt", sample["spt"]}});
    // The borehole's own gwt and er take the place of the site's; its other site values come from
    // the common member.
    site["boreholes"].push_back({{"name", "BH-02"}, {"site", {{"gwt", 3.5}, {"er", 72.0}}}, {"layers", second["layers"]},
                                 {"samples", second["samples"]}, {"spt", second["spt"]}, {"driller", "x"}});
    project::write_file(path("site.json").toStdString(), site);
    // The same boreholes as projects of their own.
    project::write_file(path("bh01.json").toStdString(), engine::borehole_view(site, 0));
    // bh01.json comes from borehole_view, but bh02.json is put together by hand. Its gwt, er and
    // borehole name repeat what BH-02 has in the site above and must be changed together with it,
    // or the tests that compare a borehole in the site with the same one alone fail.
    second["site"]["gwt"] = 3.5;
    second["site"]["er"] = 72.0;
    second["info"]["borehole"] = "BH-02";
    project::write_file(path("bh02.json").toStdString(), second);
    Doc faulty = site;
    // Index 1 is BH-02 and index 2 is table row 3, the names used in the expected message.
    faulty["boreholes"][1]["spt"][2]["n"] = "1O";
    project::write_file(path("faulty_site.json").toStdString(), faulty);
    // Written by hand: the program's writer would not let two names be alike.
    Doc twice = site;
    twice["boreholes"][1]["name"] = "BH-01";
    QFile twice_file(path("twice.json"));
    QVERIFY(twice_file.open(QIODevice::WriteOnly));
    twice_file.write(twice.dump().c_str());
}

// Each row is a command line, its exit code and a pattern for each output stream. The patterns are
// searched for in the text, so "^$" asks for an empty stream and "" accepts whatever is there.
// Code 2 stands for a faulty command line and 1 for a sound one whose project cannot be processed.
// A row must not open the window, since run_tervalo would wait for it to be closed.
void TestCli::modes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");  // pattern the standard output must match
    QTest::addColumn<QString>("err");  // pattern the standard error must match

    QTest::newRow("help") << QStringList{"--help"} << 0 << "analyze PROJECT\\.json \\[--json \\| --csv\\]" << "^$";
    QTest::newRow("version") << QStringList{"--version"} << 0 << "^Tervalo 1\\.0\\n$" << "^$";
    // The dot also matches line ends (see modes), so one pattern picks rows out of several tables
    // in their order: the layer at 2.00-5.50 m, then the tests at 1.50, 9.00 and 12.00 m with the
    // statuses DRY, NS and EV. The numbers are those of the sample project and change with it.
    QTest::newRow("analyze summary")
        << QStringList{"analyze", SAMPLE} << 0
        << "magnitudes 6\\.0, 6\\.5, 7\\.0.*\\n  2 +2\\.00-5\\.50 +SP-SM +S +S +yes +0\\.69/0\\.52 .*"
           "\\n  1\\.50 +9 +8\\.0 +DRY\\n.*\\n  9\\.00 +16 +86\\.0 +NS\\n.*12\\.00 +42 +3\\.0 +EV +NL/NL"
        << "^$";
    QTest::newRow("analyze help") << QStringList{"analyze", "--help"} << 0 << "Usage: tervalo analyze" << "^$";
    QTest::newRow("no project file") << QStringList{"analyze"} << 2 << "^$" << "no project file.*--help";
    QTest::newRow("two project files") << QStringList{"analyze", SAMPLE, SAMPLE} << 2 << "^$" << "one project file";
    QTest::newRow("json and csv") << QStringList{"analyze", SAMPLE, "--csv", "--json"} << 2 << "^$" << "not both";
    QTest::newRow("unknown option of a mode") << QStringList{"analyze", SAMPLE, "--xml"} << 2 << "^$" << "--xml";
    // The Persian name also checks that a file name passes unharmed from the command line into the
    // message.
    QTest::newRow("missing file") << QStringList{"analyze", path("نیست.json")} << 1 << "^$" << "نیست\\.json";
    QTest::newRow("not json") << QStringList{"analyze", path("broken.json")} << 1 << "^$" << "broken\\.json.*JSON";
    // Anchored at both ends, so the three messages, their order and the absence of further text
    // are all checked.
    QTest::newRow("validation messages")
        << QStringList{"analyze", path("empty.json")} << 1 << "^$"
        << "^هیچ لایه‌ای تعریف نشده است.\\nهیچ نمونه‌ای وارد نشده است.\\nهیچ آزمایش SPT معتبری وارد نشده است.\\n$";
    // The literals in these rows hold invisible direction isolates (U+2066, U+2068 and U+2069)
    // around names and values, as the program prints them. A message retyped without them looks
    // the same and no longer matches.
    QTest::newRow("sample depth not a number")
        << QStringList{"analyze", path("unreadable.json")} << 1 << "^$"
        << "^جدول آزمایش‌های طبقه‌بندی، ردیف ۲، ستون «⁨عمق \\(m\\)⁩»: «⁨abc⁩» عدد نیست.\\n$";
    // Both faults are expected from one run, the layer table before the SPT table, each with the
    // limit it breaks.
    QTest::newRow("impossible values refused, each named")
        << QStringList{"analyze", path("impossible.json")} << 1 << "^$"
        << "^جدول لایه‌بندی، ردیف ۱، ستون «⁨وزن مخصوص \\(⁦kN/m³⁩\\)⁩»: مقدار ⁦۰⁩ ممکن نیست؛ "
           "باید بیشتر از ⁦۰⁩ باشد.\\n"
           "جدول آزمایش SPT، ردیف ۱، ستون «⁨ضربات ⁦۱۵ cm⁩ دوم⁩»: مقدار ⁦۹۹۹۹۹۹۹۹⁩ ممکن نیست؛ "
           "بیشترین مقدار ⁦۱۰۰۰⁩ است.\\n$";
    // The report command prints the paths of the files it made on standard output, so the empty
    // pattern there also requires that none is announced.
    QTest::newRow("report refuses a typed text as the analysis does")
        << QStringList{"report", path("typed.json"), "--out", path("typed_report")} << 1 << "^$"
        << "^جدول لایه‌بندی، ردیف ۱، ستون «⁨تا عمق \\(m\\)⁩»: «⁨x7⁩» عدد نیست.\\n$";
    QTest::newRow("mistyped blow count refused, the refusal beside it read")
        << QStringList{"analyze", path("mistyped.json")} << 1 << "^$"
        << "^جدول آزمایش SPT، ردیف ۴، ستون «⁨ضربات ⁦۱۵ cm⁩ سوم⁩»: «⁨1O⁩» عدد نیست.\\n$";
    // Exit code 0 and a summary on standard output, with the warning on standard error alone.
    QTest::newRow("unusual values said, the analysis goes on")
        << QStringList{"analyze", path("unusual.json")} << 0 << "magnitudes"
        << "^هشدار: جدول آزمایش SPT، ردیف ۱، ستون «⁨ضربات ⁦۱۵ cm⁩ سوم⁩»: مقدار ⁦۱۲۰⁩ "
           "غیرعادی است؛ معمولاً بیشتر از ⁦۱۰۰⁩ نیست.\\n$";
    // Arguments that name no mode are the window's.
    QTest::newRow("unknown mode or option") << QStringList{"--frobnicate"} << 2 << "^$"
                                    << "^tervalo: unknown mode or option \"--frobnicate\"\n\nUsage: tervalo";
    QTest::newRow("two window files") << QStringList{SAMPLE, SAMPLE} << 2 << "^$" << "one project file.*Usage";
    // The Qt option takes the next argument as its value; with nothing after it the command line
    // is refused with code 2.
    QTest::newRow("qt option without its value") << QStringList{"-style"} << 2 << "^$" << "-style needs a value";
    QTest::newRow("window file missing")
        << QStringList{path("نیست.tervalo.json")} << 1 << "^$"
        << "^tervalo: no such project file: .*نیست\\.tervalo\\.json\n$";
    // Standard output must stay empty although --json was given, so a script reading it does not
    // take an error text for a result.
    QTest::newRow("analysis failure") << QStringList{"analyze", path("calm.json"), "--json"} << 1 << "^$"
                                      << "analysis failed \\[ZeroCSR\\]";
    // A site of several boreholes.
    QTest::newRow("site: validation names the borehole")
        << QStringList{"analyze", path("faulty_site.json")} << 1 << "^$"
        << "^گمانهٔ ⁨BH-02⁩، جدول آزمایش SPT، ردیف ۳، ستون «⁨⁨N⁩ مستقیم \\(اختیاری\\)⁩»: «⁨1O⁩» عدد نیست.\\n$";
    QTest::newRow("site: two boreholes of one name refused")
        << QStringList{"analyze", path("twice.json")} << 1 << "^$"
        << "twice\\.json.*دو گمانه \\(شمارهٔ ۱ و ۲\\) نام «⁨BH-01⁩» را دارند؛ نام هر گمانه باید یکتا باشد\\.\\n$";
    // The message lists the boreholes the site does have, in file order.
    QTest::newRow("site: a borehole it lacks")
        << QStringList{"report", path("site.json"), "--borehole", "BH-9", "--out", path("site_report")} << 1 << "^$"
        << "گمانه‌ای به نام «⁨BH-9⁩» ندارد؛ گمانه‌های آن: ⁨BH-01⁩، ⁨BH-02⁩\\.\\n$";
    // Standard error is left unchecked in the rows that succeed in writing files, because the
    // progress messages go there.
    QTest::newRow("site: figures draw the cross-section")
        << QStringList{"figures", path("site.json"), "--out", path("site_section")} << 0
        << "site_section/cross_section\\.png\\n$" << "";
    // The first and the last figure are pinned; the dots between them let other figures of the
    // borehole come and go without a change here.
    QTest::newRow("site: figures of one borehole")
        << QStringList{"figures", path("site.json"), "--borehole", "BH-02", "--out", path("site_figures")} << 0
        << "site_figures/fs\\.png\\n.*site_figures/grad\\.png\\n$" << "";
    // Code 1 and not 2: the command line is well formed, and it is the project that has no
    // boreholes to choose from.
    QTest::newRow("a borehole asked of a project without boreholes")
        << QStringList{"report", SAMPLE, "--borehole", "BH-01"} << 1 << "^$" << "گمانه‌های جداگانه ندارد";
    QTest::newRow("--borehole is for one report")
        << QStringList{"report", SAMPLE, path("site.json"), "--borehole", "BH-01"} << 2 << "^$"
        << "--borehole is for one project";
    // In a batch the site's report is named after its file, site.docx; reported alone, as in
    // reportOfSite, it gets the default name Liquefaction_Report.docx.
    QTest::newRow("site in a batch: its report beside the others")
        << QStringList{"report", SAMPLE, path("site.json"), "--docx", "--out", path("site_batch")} << 0
        << "sample_project\\.docx\\n.*site\\.docx\\n$" << "";
}

// Compares the exit code first, then each stream with its pattern. A failed pattern prints the
// whole stream, since the pattern alone would not show what the program said.
void TestCli::modes()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Run r = run_tervalo(args);
    QCOMPARE(r.code, code);
    // Without this option a dot stops at a line end, and the patterns that span several lines
    // would not match.
    const auto dot_all = QRegularExpression::DotMatchesEverythingOption;
    QVERIFY2(QRegularExpression(out, dot_all).match(r.out).hasMatch(), qPrintable(r.out));
    QVERIFY2(QRegularExpression(err, dot_all).match(r.err).hasMatch(), qPrintable(r.err));
}

// Compares the parsed documents, so spacing and line breaks in the output do not matter. The
// expected side is computed in this process and never turned into text, so each printed number has
// to read back as exactly the same value.
void TestCli::jsonIsTheWholeResult()
{
    const Run r = run_tervalo({"analyze", "--json", SAMPLE});
    QCOMPARE(r.code, 0);
    const Doc printed = Doc::parse(r.out.toStdString());
    const Doc expected = engine::to_json(engine::analyze(project::read_file(SAMPLE.toStdString())));
    QVERIFY(printed == expected);
}

void TestCli::sptRowsLeftOutAreWarned()
{
    // Runs the three output forms in turn. The warnings belong on standard error in each of them,
    // which keeps the JSON and the CSV readable by a program.
    for (const QStringList& mode : {QStringList{}, QStringList{"--json"}, QStringList{"--csv"}}) {
        const Run r = run_tervalo(QStringList{"analyze", path("rows.json")} + mode);
        QCOMPARE(r.code, 0);
        // One warning a row left out, in the table's row numbers, and nothing else.
        const QStringList lines = r.err.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith("tervalo: warning: ردیف ۳ ") && lines[0].contains("ارزیابی نشد")
                     && lines[0].contains("ضربات ۱۵ سانتی\u200cمتر سوم وارد نشده است."),
                 qPrintable(lines[0]));
        QVERIFY2(lines[1].startsWith("tervalo: warning: ردیف ۴ ") && lines[1].contains("ارزیابی نشد"),
                 qPrintable(lines[1]));
        // The marks for a refusal (50R) and for a row left out are looked for in the plain
        // summary; the JSON form has members for them, checked after the loop.
        if (mode.isEmpty())
            QVERIFY2(r.out.contains(QRegularExpression("\\n +6\\.00 +50R ")) && r.out.contains("row 4 left out: no_counts\n"),
                     qPrintable(r.out));
    }
    const Run r = run_tervalo({"analyze", "--json", path("rows.json")});
    const Doc j = Doc::parse(r.out.toStdString());
    // Holds the evaluated tests alone, so an index into trig is not a table row once rows are left
    // out.
    QCOMPARE(j["trig"].size(), std::size_t(2));
    QVERIFY(j["trig"][1]["refusal"] == Doc(true));
    QCOMPARE(j["excluded"].size(), std::size_t(2));
    // Counted from 1 as in the table and in the warning, not from 0.
    QVERIFY(j["excluded"][0]["row"] == Doc(3));
    QVERIFY(j["excluded"][0]["reason"]["code"] == Doc("no_third"));
    // A row left out keeps the counts that were entered, here the seating drive.
    QVERIFY(j["excluded"][1]["n1"] == Doc(4.0));
    QVERIFY(j["excluded"][1]["reason"]["code"] == Doc("no_counts"));
}

// The header has one NCEER and one I&B column for each magnitude in the order of the project. For
// 7.0, 7.0, 6.5 the pair for M7 therefore appears twice, ahead of M6.5.
void TestCli::csvIsThePerDepthResult_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("header");
    QTest::newRow("sample project") << SAMPLE
        << "depth_m,status,FS_NCEER_M6,FS_IB_M6,FS_NCEER_M6.5,FS_IB_M6.5,FS_NCEER_M7,FS_IB_M7";
    QTest::newRow("magnitude twice, project order")
        << path("split.json") << "depth_m,status,FS_NCEER_M7,FS_IB_M7,FS_NCEER_M7,FS_IB_M7,FS_NCEER_M6.5,FS_IB_M6.5";
}

// Runs the same project as CSV and as JSON and checks the table cell by cell against the JSON,
// which jsonIsTheWholeResult compares with the engine.
void TestCli::csvIsThePerDepthResult()
{
    QFETCH(QString, file);
    QFETCH(QString, header);
    const Run csv = run_tervalo({"analyze", file, "--csv"});
    QCOMPARE(csv.code, 0);
    QCOMPARE(csv.err, QString());
    const Doc j = Doc::parse(run_tervalo({"analyze", file, "--json"}).out.toStdString());
    QStringList lines = csv.out.split('\n');
    // Splitting text that ends in a line end leaves an empty last item. Taking it off checks that
    // line end and leaves only the header and the data rows.
    QCOMPARE(lines.takeLast(), QString()); // ends with a line end
    QCOMPARE(lines.takeFirst(), header);
    // From here on line i of the table and entry i of trig describe the same test.
    QCOMPARE(lines.size(), qsizetype(j["trig"].size()));
    int evaluated = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(',');
        const Doc& t = j["trig"][std::size_t(i)];
        QCOMPARE(cells.size(), qsizetype(2 + 2 * j["site"]["mags"].size()));
        QCOMPARE(*numtext::parse(cells[0].toStdString()), t["depth"].get<double>());
        QCOMPARE(cells[1].toStdString(), t["status"].get<std::string>());
        // Cells 0 and 1 are the depth and the status. The loops below walk magnitudes and methods
        // in the order of the header, so k moves one cell on for each pair.
        std::size_t k = 2;
        for (const auto& M : j["site"]["mags"])
            for (const char* method : {"nceer", "ib"}) {
                const QString cell = cells[qsizetype(k++)];
                // A test that was not evaluated has blank cells, which is a different thing from
                // NL, printed where an evaluated test has a null FS.
                if (t["status"] != "EV") {
                    QCOMPARE(cell, QString());
                    continue;
                }
                // A magnitude listed twice leads to the same key, so both of its column pairs are
                // compared with one entry.
                const Doc& fs = t["by_M"][engine::mag_key(M.get<double>())][method]["FS"];
                if (fs.is_null()) {
                    QCOMPARE(cell, QString("NL"));
                } else {
                    // Two decimals, never rounded up across 1 (verdict's rule).
                    const double v = *numtext::parse(cell.toStdString());
                    // A tolerance of 0.005 would be too strict: 0.997 has to be printed as 0.99,
                    // not 1.00, and is then off by 0.007. The 1e-9 absorbs binary rounding.
                    QVERIFY2(std::abs(v - fs.get<double>()) < 0.01 + 1e-9, qPrintable(lines[i]));
                    // The printed value and the full one must fall on the same side of 1, so a
                    // reader of the table reaches the same verdict as the program.
                    QVERIFY2((v < 1.0) == (fs.get<double>() < 1.0), qPrintable(lines[i]));
                }
            }
        evaluated += t["status"] == "EV";
    }
    // Without an evaluated test the loop would pass without having compared a single factor.
    QVERIFY(evaluated > 0);
}

void TestCli::consequenceLinesAreTheJson_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("zones");    // zones of the I&B line of the first magnitude
    QTest::addColumn<QString>("reason"); // the "all zero" line, or empty
    // -1 leaves the number of zones open; the zones themselves are still compared with the JSON.
    QTest::newRow("sample project") << SAMPLE << -1 << "";
    QTest::newRow("split zone, magnitude twice") << path("split.json") << 2 << "";
    QTest::newRow("all above the water table")
        << path("dry.json") << 0 << "every SPT test is at or above the water table";
}

// Takes the consequence lines of the text summary apart with a regular expression and compares
// each value with the JSON of a second run, at the precision printed. It also records which lines
// it met, to check at the end that none is absent, added or out of order.
void TestCli::consequenceLinesAreTheJson()
{
    QFETCH(QString, file);
    QFETCH(int, zones);
    QFETCH(QString, reason);
    const Run text = run_tervalo({"analyze", file});
    const Run json = run_tervalo({"analyze", file, "--json"});
    QCOMPARE(text.code, 0);
    QCOMPARE(json.code, 0);
    const Doc j = Doc::parse(json.out.toStdString());
    const QStringList lines = text.out.split('\n');

    const auto empty = lines.indexOf(QRegularExpression("^ all zero: .*"));
    // Checks both directions: the line must be there when a reason is expected and must be absent
    // otherwise.
    QCOMPARE(empty >= 0, !reason.isEmpty());
    if (!reason.isEmpty())
        QCOMPARE(lines[empty], " all zero: " + reason);

    // Each printed value within half a unit of its last printed digit.
    auto same = [](const QString& printed, const Doc& value, int decimals) {
        // The number of printed decimals has to be right as well as the value. For "5.13" and two
        // decimals the dot is at 1, so 4 - 1 - 1 = 2, and the JSON value may differ by 0.005.
        const auto v = numtext::parse(printed.toStdString());
        return v && decimals == int(printed.size() - printed.indexOf('.') - 1)
               && std::abs(*v - value.get<double>()) <= 0.5 * std::pow(10.0, -decimals) + 1e-12;
    };
    // The groups are, in order: magnitude, method, LPI, its class, settlement, liquefiable
    // thickness, crust with its unit or "none", PL max where given, and the zones. The pattern
    // covers the whole line, so a change of wording in the program has to be made here too.
    const QRegularExpression line(
        "^ +M(\\S+) +(NCEER|I&B) +LPI (\\S+) (very low|low|high|very high), settlement (\\S+) m, "
        "liquefiable (\\S+) m, crust (none|\\S+ m)(?:, PL max (\\S+))?, zones (none|[0-9. -]+)$");
    std::vector<std::string> walked;
    for (const QString& l : lines) {
        const auto m = line.match(l);
        if (!m.hasMatch()) {
            // A line that starts like a consequence line but does not fit the pattern is a
            // failure. Simply skipping it would let a changed format reduce what is compared.
            QVERIFY2(!QRegularExpression("^ +M[0-9]").match(l).hasMatch(), qPrintable(l));
            continue;
        }
        const double M = *numtext::parse(m.captured(1).toStdString());
        const std::string method = m.captured(2) == "NCEER" ? "nceer" : "ib";
        // Keeps the magnitude as printed, for the comparison with file_form at the end.
        walked.push_back(m.captured(1).toStdString() + " " + method);
        const Doc& c = j["consequences"][engine::mag_key(M)][method];
        QVERIFY2(same(m.captured(3), c["lpi"], 2), qPrintable(l));
        QCOMPARE(m.captured(4).toStdString(), c["lpi_class"].get<std::string>());
        QVERIFY2(same(m.captured(5), c["settle"], 3), qPrintable(l));
        QVERIFY2(same(m.captured(6), c["thickness"], 2), qPrintable(l));
        // A null crust is printed as "none". Otherwise the group includes the unit, and chopped(2)
        // takes off the blank and the "m" before the number is parsed.
        if (c["crust"].is_null())
            QCOMPARE(m.captured(7), QString("none"));
        else
            QVERIFY2(same(m.captured(7).chopped(2), c["crust"], 2), qPrintable(l));
        // PL max has to be printed exactly when the JSON has the member.
        QCOMPARE(m.hasCaptured(8), c.contains("PL_max"));
        if (c.contains("PL_max"))
            QVERIFY2(same(m.captured(8), c["PL_max"], 4), qPrintable(l));
        // "none" becomes an empty list, so the comparison of sizes below also holds for a line
        // without zones.
        const QStringList printed = m.captured(9) == "none" ? QStringList{} : m.captured(9).split(' ');
        QCOMPARE(printed.size(), qsizetype(c["zones"].size()));
        for (qsizetype i = 0; i < printed.size(); ++i) {
            // The minus sign serves as the separator between top and bottom; a zone with a
            // negative depth would give more than two parts and fail the next check.
            const QStringList ends = printed[i].split('-');
            QCOMPARE(ends.size(), qsizetype(2));
            QVERIFY2(same(ends[0], c["zones"][std::size_t(i)][0], 2), qPrintable(l));
            QVERIFY2(same(ends[1], c["zones"][std::size_t(i)][1], 2), qPrintable(l));
        }
        // The second line walked is the I&B line of the first magnitude, the one the zones column
        // speaks of. That this is its place is confirmed by the order check after the loop.
        if (walked.size() == 2 && zones >= 0)
            QCOMPARE(printed.size(), qsizetype(zones));
    }
    // Both methods for every magnitude, in the site's order, repeats included.
    std::vector<std::string> expected;
    // split.json with its three magnitudes gives six entries, the two for 7.0 appearing twice.
    for (const auto& M : j["site"]["mags"])
        for (const char* method : {"nceer", "ib"})
            expected.push_back(numtext::file_form(M.get<double>()) + " " + method);
    QCOMPARE(walked, expected);
}

void TestCli::otherArgumentsOpenTheWindow_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no arguments") << QStringList{};
    QTest::newRow("self-test") << QStringList{"--selftest", "/tmp/out"};
    QTest::newRow("qt option") << QStringList{"-platform", "offscreen"};
    QTest::newRow("a project file") << QStringList{SAMPLE};
    // Mixes an option with its value as the next argument, one with the value after "=", and one
    // without a value, round a file name. Telling the file from a value takes knowledge of which
    // options have one.
    QTest::newRow("qt options and a file") << QStringList{"-style", "fusion", "--platform=offscreen", SAMPLE, "-reverse"};
}

// Calls cli::run in this process. An empty result means that no mode claimed the arguments and the
// caller is to open the window, so the test itself opens none.
void TestCli::otherArgumentsOpenTheWindow()
{
    QFETCH(QStringList, args);
    // Owns the characters that argv points to, so it has to outlive the call and stay unchanged
    // once the pointers are taken.
    std::vector<QByteArray> bytes{"tervalo"};
    for (const auto& a : args)
        bytes.push_back(a.toUtf8());
    std::vector<char*> argv;
    for (auto& b : bytes)
        argv.push_back(b.data());
    // Ends the list as the argv of main ends; the count passed below does not include it.
    argv.push_back(nullptr);
    QVERIFY(!cli::run(static_cast<int>(bytes.size()), argv.data()).has_value());
}

void TestCli::reportWithoutDisplay()
{
    // No DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM: the figures are still
    // drawn (off-screen) and the report written.
    const QString out = path("headless");
    const Run r = run_tervalo({"report", SAMPLE, "--out", out, "--docx"}, no_display());
    QVERIFY2(r.code == 0, qPrintable(r.err));
    const QString docx = QDir(out).filePath("Liquefaction_Report.docx");
    // Standard output holds the path of the file made and nothing else; the progress goes to
    // standard error.
    QCOMPARE(r.out, docx + "\n");
    QVERIFY(is_docx(docx));
    QVERIFY2(r.err.contains("[12%] ") && r.err.endsWith("[100%] پایان\n"), qPrintable(r.err));
    // Hidden files are listed as well, so that a scratch file whose name begins with a dot would
    // be noticed.
    QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{"Liquefaction_Report.docx"});
}

void TestCli::windowWithoutDisplay()
{
    // One line naming the way out instead of Qt's abort; with a file too.
    for (const QStringList& args : {QStringList{}, QStringList{SAMPLE}}) {
        const Run r = run_tervalo(args, no_display());
        QCOMPARE(r.code, 1);
        QCOMPARE(r.out, QString());
        // Exactly one line end means that no message of Qt's stands beside the program's own.
        QCOMPARE(r.err.count('\n'), 1);
        QVERIFY2(r.err.contains("needs a display") && r.err.contains("analyze, import, figures and report"),
                 qPrintable(r.err));
    }
    // Choosing a platform is reaching one.
    const std::vector<std::string> with_platform{"-platform", "offscreen"};
    // display_reachable runs in this process, so the test's own variables have to be cleared and
    // put back. The map is keyed by pointer, which is enough because it is walked and not searched
    // by name.
    std::map<const char*, QByteArray> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        saved[name] = qgetenv(name);
        qunsetenv(name);
    }
    // Both answers are taken before the environment is restored and checked after it. A failed
    // check leaves the function at once and would otherwise leave the variables cleared for the
    // tests that follow.
    const bool with = cli::display_reachable(with_platform);
    const bool without = cli::display_reachable({SAMPLE.toStdString()});
    // qgetenv gives an empty value both for a variable that is unset and for one set to nothing;
    // either is left unset.
    for (const auto& [name, value] : saved)
        if (!value.isEmpty())
            qputenv(name, value);
    QVERIFY(with);
#if !defined(_WIN32) && !defined(__APPLE__)
    // Left out on Windows and macOS, where programs do not find the display through these
    // variables.
    QVERIFY(!without);
#endif
}

void TestCli::reportNameWithFolderRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("slash") << "../elsewhere";
    QTest::newRow("backslash") << "a\\b";
}

// The name is refused as a usage error before the output folder is even created.
void TestCli::reportNameWithFolderRefused()
{
    QFETCH(QString, name);
    const QString out = path("refused");
    const Run r = run_tervalo({"report", SAMPLE, "--out", out, "--name", name});
    QCOMPARE(r.code, 2);
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.contains("«" + name + "»"), qPrintable(r.err));
    QVERIFY(!QFileInfo::exists(out));
}

void TestCli::twoReportsAtOnce()
{
    // Two projects in two processes, both asking for a PDF. The fake
    // LibreOffice of each waits until the other's has started too (so the
    // conversions overlap), notes its private profile and writes the PDF.
    testkit::FakePrograms fakes(false);
    const QString meet = path("meet");
    QVERIFY(QDir().mkpath(meet));
    // The script relies on the order of the arguments: 1 is the profile option, 6 the output
    // folder and 7 the document. It gives up with code 9 after 600 waits of 0.1 s, about a minute,
    // so a partner that does not come fails the test instead of hanging it. The "PDF" is a copy of
    // the Word file.
    QVERIFY(fakes.add("soffice", "meet='" + meet.toUtf8() + "'\n"
                                 "echo \"${1#-env:UserInstallation=file://}\" > \"$meet/profile.$$\"\n"
                                 "i=0; while [ \"$(ls \"$meet\" | grep -c '^profile')\" -lt 2 ]; do\n"
                                 "  i=$((i+1)); [ $i -gt 600 ] && exit 9; sleep 0.1; done\n"
                                 "f=${7##*/}; cp \"$7\" \"$6/${f%.*}.pdf\"\n"));
    QProcessEnvironment env = no_display();
    // insert replaces the inherited value, so an installed LibreOffice is no longer found through
    // the caller's PATH.
    env.insert("PATH", fakes.folder());

    Doc other = project::read_file(SAMPLE.toStdString());
    other["info"]["title"] = "پروژهٔ دوم";
    project::write_file(path("other.json").toStdString(), other);

    const QString out = path("together");
    QProcess first, second;
    for (QProcess* p : {&first, &second})
        p->setProcessEnvironment(env);
    // start returns at once, so both programs are running before either is waited for. Calling
    // run_tervalo twice would not do: the first would wait for a partner not yet started.
    first.start(QStringLiteral(TERVALO_EXE), {"report", SAMPLE, "--out", out, "--name", "one"});
    second.start(QStringLiteral(TERVALO_EXE), {"report", path("other.json"), "--out", out, "--name", "two"});
    const Run a = finish(first);
    const Run b = finish(second);
    QVERIFY2(a.code == 0, qPrintable(a.err));
    QVERIFY2(b.code == 0, qPrintable(b.err));

    const QDir dir(out);
    // Both processes write into this folder; neither may leave anything beside its two results.
    QCOMPARE(dir.entryList(QDir::Files | QDir::Hidden), (QStringList{"one.docx", "one.pdf", "two.docx", "two.pdf"}));
    QCOMPARE(a.out, dir.filePath("one.pdf") + "\n" + dir.filePath("one.docx") + "\n");
    QVERIFY(a.err.contains("فایل PDF با استفاده از LibreOffice ساخته شد."));
    // Each report is of its own project (the page header names the title).
    const QString title = QString::fromStdString(other["info"]["title"].get<std::string>());
    for (const char* name : {"one.docx", "two.docx"}) {
        const auto parts = docx_test::read_package(dir.filePath(name));
        // Holds in both directions: the second report has the new title and the first does not.
        // string_view makes this a comparison of text and not of pointers.
        QCOMPARE(QString::fromStdString(parts.at("word/header1.xml")).contains(title),
                 name == std::string_view("two.docx"));
    }

    // Each start of the fake wrote its profile folder into a file named after its process number.
    // The two must differ, because LibreOffice runs one instance for each user profile.
    QStringList profiles;
    for (const QString& f : QDir(meet).entryList({"profile.*"}, QDir::Files)) {
        QFile note(QDir(meet).filePath(f));
        QVERIFY(note.open(QIODevice::ReadOnly));
        profiles << QString::fromUtf8(note.readAll()).trimmed();
    }
    QCOMPARE(profiles.size(), 2);
    QVERIFY2(profiles[0] != profiles[1], qPrintable(profiles.join(" | ")));
}

void TestCli::reportReplacesFilesOnlyWhenComplete()
{
    // A fake LibreOffice that writes half a PDF and fails, or, once the flag
    // file is there, converts.
    testkit::FakePrograms fakes(false);
    const QString works = fakes.file("works");
    // Each start first writes "%PDF half" as the result, since printf turns %% into %. Without the
    // flag file it then fails with code 3, leaving the half file behind; with it, the whole
    // document overwrites that.
    QVERIFY(fakes.add("soffice", "f=${7##*/}; printf '%%PDF half' > \"$6/${f%.*}.pdf\"\n"
                                 "[ -f '" + works.toUtf8() + "' ] || exit 3\n"
                                 "cp \"$7\" \"$6/${f%.*}.pdf\"\n"));
    QProcessEnvironment env = no_display();
    env.insert("PATH", fakes.folder());
    const auto content = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
    };
    // True only if all seven bytes of the marker were written.
    const auto earlier = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::WriteOnly) && f.write("earlier") == 7;
    };

    // The conversion fails: the new Word file is delivered, the earlier PDF
    // stays whole (and is said to be the earlier one), nothing else is left.
    const QDir dir(path("replace"));
    QVERIFY(QDir().mkpath(dir.path()));
    QVERIFY(earlier(dir.filePath("r.docx")) && earlier(dir.filePath("r.pdf")));
    Run r = run_tervalo({"report", SAMPLE, "--out", dir.path(), "--name", "r"}, env);
    // Code 1 although the Word file was delivered: a script must learn that not everything it
    // asked for was made.
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains("«\u2068r.pdf\u2069»"), qPrintable(r.err));
    // The file held the word "earlier" before the run, so being a Word package shows that it was
    // replaced.
    QVERIFY(is_docx(dir.filePath("r.docx")));
    QCOMPARE(content(dir.filePath("r.pdf")), QByteArray("earlier"));
    QCOMPARE(dir.entryList(QDir::Files | QDir::Hidden), (QStringList{"r.docx", "r.pdf"}));

    // The Word file cannot take its place (a folder is there): a failure,
    // and the PDF of the same name is not replaced either.
    QVERIFY(earlier(works));
    const QDir taken(path("taken"));
    // The folder has one inside it, so it is not empty and a plain rename cannot put a file in its
    // place.
    QVERIFY(QDir().mkpath(taken.filePath("r.docx/inside")));
    QVERIFY(earlier(taken.filePath("r.pdf")));
    r = run_tervalo({"report", SAMPLE, "--out", taken.path(), "--name", "r"}, env);
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains("جایگزین نشد"), qPrintable(r.err));
    QCOMPARE(content(taken.filePath("r.pdf")), QByteArray("earlier"));
    // The folder r.docx is not listed, because the filter takes files only.
    QCOMPARE(taken.entryList(QDir::Files | QDir::Hidden), QStringList{"r.pdf"});

    // Both made: the files are replaced without a question, as scripts expect.
    r = run_tervalo({"report", SAMPLE, "--out", dir.path(), "--name", "r"}, env);
    QVERIFY2(r.code == 0, qPrintable(r.err));
    // The fake PDF is a copy of the Word file, a ZIP archive, and so begins with PK. Neither the
    // earlier text nor the half file does.
    QVERIFY(content(dir.filePath("r.pdf")).startsWith("PK"));
    QCOMPARE(dir.entryList(QDir::Files | QDir::Hidden), (QStringList{"r.docx", "r.pdf"}));
}

void TestCli::batchOfProjects()
{
    // Three projects, the middle one not a project: the other two are
    // written, each named after its file and the same as its report made
    // alone; the failure is named; no scratch file stays behind.
    const QString in = path("batch_in");
    QVERIFY(QDir().mkpath(in));
    QVERIFY(QFile::copy(SAMPLE, in + "/alpha.json"));
    Doc other = project::read_file(SAMPLE.toStdString());
    other["info"]["title"] = "پروژهٔ دیگر";
    other["site"]["amax"] = 0.25;
    project::write_file((in + "/beta.json").toStdString(), other);
    QFile broken(path("broken.json"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("{ not json");
    broken.close();

    const QString out = path("batch_out");
    // The faulty project stands between two good ones, so beta.docx shows that the batch went on
    // after the failure.
    const Run r = run_tervalo({"report", in + "/alpha.json", path("broken.json"), in + "/beta.json", "--docx",
                               "--out", out}, no_display());
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains("broken.json"), qPrintable(r.err));
    const QDir dir(out);
    QCOMPARE(dir.entryList(QDir::Files | QDir::Hidden), (QStringList{"alpha.docx", "beta.docx"}));
    // Only the files written are listed, in the order of the arguments.
    QCOMPARE(r.out, dir.filePath("alpha.docx") + "\n" + dir.filePath("beta.docx") + "\n");

    // A folder stands for its projects; all succeed.
    const QString out2 = path("batch_out2");
    const Run f = run_tervalo({"report", in, "--docx", "--out", out2}, no_display());
    QVERIFY2(f.code == 0, qPrintable(f.err));
    QCOMPARE(QDir(out2).entryList(QDir::Files | QDir::Hidden), (QStringList{"alpha.docx", "beta.docx"}));

    for (const char* name : {"alpha", "beta"}) {
        const QString alone = path("batch_alone");
        // A single report would get the default name Liquefaction_Report.docx, so --name gives it
        // the name it has in the batch.
        const Run one = run_tervalo({"report", in + "/" + name + ".json", "--docx", "--out", alone, "--name", name},
                                    no_display());
        QVERIFY2(one.code == 0, qPrintable(one.err));
        const auto single = docx_test::read_package(QDir(alone).filePath(QString(name) + ".docx"));
        QVERIFY(single.count("word/document.xml") == 1);
        for (const QString& folder : {out, out2})
            QVERIFY2(docx_test::read_package(QDir(folder).filePath(QString(name) + ".docx")) == single, name);
    }
    // One name cannot serve two reports, so this is refused as a usage error.
    QCOMPARE(run_tervalo({"report", in + "/alpha.json", in + "/beta.json", "--name", "x"}).code, 2);
}

void TestCli::batchPdfsFromOneOfficeStartPerShare()
{
    // The fake LibreOffice notes each start and converts every document it
    // is given (arguments 7 on) into the folder of argument 6.
    testkit::FakePrograms fakes(false);
    const QString log = path("office_starts.log");
    // Six arguments come before the documents. The script logs the number of its arguments, one
    // line for each start, then drops those six and converts the rest.
    QVERIFY(fakes.add("soffice", "echo \"$#\" >> '" + log.toUtf8() + "'\n"
                                 "out=\"$6\"; shift 6\n"
                                 "for f in \"$@\"; do b=${f##*/}; cp \"$f\" \"$out/${b%.*}.pdf\"; done\n"));
    QProcessEnvironment env = no_display();
    env.insert("PATH", fakes.folder());

    const QString in = path("pdf_in");
    QVERIFY(QDir().mkpath(in));
    QStringList args{"report"};
    for (const char* name : {"one", "two", "three"}) {
        QVERIFY(QFile::copy(SAMPLE, in + "/" + name + ".json"));
        args << in + "/" + name + ".json";
    }
    const QString out = path("pdf_out");
    const Run r = run_tervalo(args + QStringList{"--pdf", "--out", out}, env);
    QVERIFY2(r.code == 0, qPrintable(r.err));
    // One start for each share of the documents (LibreOffice lays out on one
    // core): an office a core, no more than the three documents (nor four),
    // one when the cores are unknown; the shares as even as they can be.
    const unsigned cores = std::thread::hardware_concurrency();
    // With eight cores min(8, 3) gives three starts; with two cores there are two.
    const int offices = cores == 0 ? 1 : int(std::min(cores, 3u));
    QFile starts(log);
    QVERIFY(starts.open(QIODevice::ReadOnly));
    const QStringList counts = QString::fromUtf8(starts.readAll()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(int(counts.size()), offices);
    QList<int> shares;
    // Taking off the six leading arguments leaves the number of documents in that start: a logged
    // 8 means two.
    for (const QString& count : counts)
        shares << count.toInt() - 6;
    // The starts may log in any order, so the shares are sorted before they are compared.
    std::sort(shares.begin(), shares.end());
    const QList<int> even[] = {{3}, {1, 2}, {1, 1, 1}};
    // The list at offices - 1 is the even split for that many starts, for example one and two
    // documents for two.
    QCOMPARE(shares, even[offices - 1]);
    const QDir dir(out);
    // With --pdf the Word files needed for the conversion must not remain.
    QCOMPARE(dir.entryList(QDir::Files | QDir::Hidden), (QStringList{"one.pdf", "three.pdf", "two.pdf"}));
    QVERIFY(r.out.contains(dir.filePath("two.pdf") + "\n"));
}

void TestCli::siteJsonIsEachBoreholesResult()
{
    const Run r = run_tervalo({"analyze", "--json", path("site.json")});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    const Doc j = Doc::parse(r.out.toStdString());
    QCOMPARE(j["boreholes"].size(), std::size_t(2));
    // Each borehole's result is that of its project analysed alone.
    for (const auto& [i, file] : {std::pair{0, "bh01.json"}, std::pair{1, "bh02.json"}}) {
        const Doc alone = Doc::parse(run_tervalo({"analyze", "--json", path(file)}).out.toStdString());
        // A copy, so that erasing the name leaves j whole for the checks after the loop.
        Doc hole = j["boreholes"][std::size_t(i)];
        QCOMPARE(hole["name"].get<std::string>(), std::string(i == 0 ? "BH-01" : "BH-02"));
        // The name has to be the first member, so a reader of the file sees at once whose result
        // follows.
        QCOMPARE(hole.begin().key(), std::string("name"));
        hole.erase("name");
        QVERIFY2(hole == alone, file);
    }
    // Guards the comparisons above: if both boreholes gave the same result, a mix-up of the two
    // would go unnoticed.
    QVERIFY(j["boreholes"][0] != j["boreholes"][1]);
    // The site summary: the magnitudes of the sample; each borehole's
    // numbers are its own consequences; the governing one has the larger LPI.
    const Doc& s = j["site"];
    // The elevation that the project does not give appears as null and is not left out.
    QVERIFY(s["boreholes"][0] == Doc({{"name", "BH-01"}, {"chainage", 0.0}, {"elevation", nullptr}}));
    QVERIFY(s["mags"] == j["boreholes"][0]["site"]["mags"]);
    for (const auto& M : s["mags"]) {
        const std::string m = engine::mag_key(M.get<double>());
        const Doc& at = s["by_M"][m];
        for (const char* method : {"nceer", "ib"}) {
            double lpi[2];
            for (std::size_t i = 0; i < 2; ++i) {
                const Doc& own = j["boreholes"][i]["consequences"][m][method];
                const Doc& summed = at["boreholes"][i][method];
                lpi[i] = own["lpi"].get<double>();
                QCOMPARE(summed["lpi"].get<double>(), lpi[i]);
                QVERIFY(summed["settle"] == own["settle"]);
                QVERIFY(summed["zones"] == own["zones"]);
                QVERIFY(summed["thickness"] == own["thickness"]);
            }
            // With equal values either borehole could be named, so a tie is not checked.
            if (lpi[0] != lpi[1])
                QCOMPARE(at["governing"][method].get<std::string>(), std::string(lpi[0] > lpi[1] ? "BH-01" : "BH-02"));
        }
        QVERIFY(at["verdict"].is_string());
    }
}

void TestCli::siteCsvAndSummaryHaveABoreholeColumn()
{
    const Run csv = run_tervalo({"analyze", path("site.json"), "--csv"});
    QVERIFY2(csv.code == 0, qPrintable(csv.err));
    QStringList lines = csv.out.split('\n');
    QCOMPARE(lines.takeLast(), QString());
    QCOMPARE(lines.takeFirst(), QString("borehole,depth_m,status,FS_NCEER_M6,FS_IB_M6,FS_NCEER_M6.5,FS_IB_M6.5,FS_NCEER_M7,FS_IB_M7"));
    // Each borehole's rows are its own project's rows after its name.
    QStringList expected;
    for (const auto& [name, file] : {std::pair{"BH-01", "bh01.json"}, std::pair{"BH-02", "bh02.json"}}) {
        QStringList own = run_tervalo({"analyze", path(file), "--csv"}).out.split('\n', Qt::SkipEmptyParts);
        // Drops the header of the borehole's own table; the site's table has a single header,
        // checked above.
        own.removeFirst();
        for (const QString& line : own)
            expected << QString(name) + "," + line;
    }
    QCOMPARE(lines, expected);

    const Run text = run_tervalo({"analyze", path("site.json")});
    QVERIFY2(text.code == 0, qPrintable(text.err));
    // The line end before the words makes sure that they begin a line and that the boreholes' own
    // lines come first.
    const qsizetype site_at = text.out.indexOf("\nSite summary");
    QVERIFY(site_at > 0);
    const QString own = run_tervalo({"analyze", path("bh02.json")}).out;
    QString second;
    for (const QString& line : text.out.left(site_at).split('\n', Qt::SkipEmptyParts)) {
        // Each line starts with the name padded to nine characters, five for "BH-01" and four
        // blanks; mid(9) below takes them off.
        QVERIFY2(line.startsWith("BH-01    ") || line.startsWith("BH-02    "), qPrintable(line));
        if (line.startsWith("BH-02"))
            second += line.mid(9) + "\n";
    }
    // The borehole's lines are its own project's summary, blank lines aside.
    QCOMPARE(second, QString(own).replace("\n\n", "\n"));
    const QString site = text.out.mid(site_at);
    // Every borehole that gives the site's verdict is named.
    QVERIFY2(QRegularExpression("\n M7\\.0  site verdict [A-Z]+ \\(BH-0[12](, BH-0[12])?\\)\n").match(site).hasMatch(),
             qPrintable(site));
    QVERIFY2(QRegularExpression("\n  BH-02    I&B ").match(site).hasMatch(), qPrintable(site));
    QVERIFY2(site.contains("  governing: NCEER BH-0"), qPrintable(site));
}

void TestCli::importIntoOneBorehole()
{
    QFile sheet(path("layers.csv"));
    QVERIFY(sheet.open(QIODevice::WriteOnly));
    sheet.write("top,bot,uscs,gamma,desc\n0,4,SM,18.5,sand\n4,12,CL,19,clay\n");
    sheet.close();
    const Run r = run_tervalo({"import", path("site.json"), "layers", path("layers.csv"), "--borehole", "BH-02",
                               "--out", path("imported.json")});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    const Doc before = project::read_file(path("site.json").toStdString());
    Doc after = project::read_file(path("imported.json").toStdString());
    // A reference into after. The checks through it have to come before the old layers are put
    // back below, since it would then show those.
    const Doc& layers = after["boreholes"][1]["layers"];
    QCOMPARE(layers.size(), std::size_t(2));
    QCOMPARE(layers[1]["bot"].get<double>(), 12.0);
    QCOMPARE(layers[1]["uscs"].get<std::string>(), std::string("CL"));
    // Nothing else changed: the other borehole, the unknown members.
    after["boreholes"][1]["layers"] = before["boreholes"][1]["layers"];
    // With the layers put back the two documents must be equal, including survey and driller,
    // which the program does not know.
    QVERIFY(after == before);

    // Without a borehole, or with one the site lacks: nothing written.
    for (const QStringList& extra : {QStringList{}, QStringList{"--borehole", "BH-7"}}) {
        // The first round names no borehole and is told to choose one; the second names one the
        // site lacks, which the message repeats.
        const Run refused = run_tervalo(QStringList{"import", path("site.json"), "layers", path("layers.csv"), "--out",
                                                    path("refused.json")} + extra);
        QCOMPARE(refused.code, 1);
        QVERIFY2(refused.err.contains(extra.isEmpty() ? "یکی را با" : "«⁨BH-7⁩»"), qPrintable(refused.err));
        QVERIFY(!QFileInfo::exists(path("refused.json")));
    }
}

void TestCli::reportOfOneBorehole()
{
    // The report of a borehole of the site is the report of that borehole
    // as a project of its own (in a file of the same name, which the
    // report names), byte for byte; by default named after both.
    const Run site = run_tervalo({"report", path("site.json"), "--borehole", "BH-02", "--docx", "--out",
                                  path("one_of_site")}, no_display());
    QVERIFY2(site.code == 0, qPrintable(site.err));
    // The default name joins the project file's name and the borehole's.
    const QString made = QDir(path("one_of_site")).filePath("site_BH-02.docx");
    QCOMPARE(site.out, made + "\n");
    QVERIFY(QDir().mkpath(path("alone")));
    // Copied under the name site.json because the report prints the name of its project file,
    // which would otherwise differ.
    QVERIFY(QFile::copy(path("bh02.json"), path("alone/site.json")));
    const Run alone = run_tervalo({"report", path("alone/site.json"), "--docx", "--out", path("one_alone"), "--name",
                                   "site_BH-02"}, no_display());
    QVERIFY2(alone.code == 0, qPrintable(alone.err));
    const auto a = docx_test::read_package(made);
    // Makes sure that there is a document to compare, as two empty packages would be equal too.
    QVERIFY(a.count("word/document.xml") == 1);
    QVERIFY(a == docx_test::read_package(QDir(path("one_alone")).filePath("site_BH-02.docx")));
}

void TestCli::reportOfSite()
{
    // A site without --borehole: one report, a chapter for each borehole.
    const Run r = run_tervalo({"report", path("site.json"), "--docx", "--out", path("site_report")}, no_display());
    QVERIFY2(r.code == 0, qPrintable(r.err));
    const QString made = QDir(path("site_report")).filePath("Liquefaction_Report.docx");
    QCOMPARE(r.out, made + "\n");
    // The text of the document, runs joined.
    const auto package = docx_test::read_package(made);
    // Collects the characters outside the tags. A heading may be split over several runs, a Latin
    // name such as BH-01 being one of its own, so it can be found only once the pieces are joined.
    std::string xml;
    bool in_tag = false;
    for (char c : package.at("word/document.xml")) {
        if (c == '<' || c == '>')
            in_tag = c == '<';
        else if (!in_tag)
            xml += c;
    }
    // The numbers pin the order of the chapters: the boreholes as they stand in the file, then the
    // comparison.
    for (const char* heading : {"۴. گمانهٔ \u2068BH-01\u2069", "۵. گمانهٔ \u2068BH-02\u2069",
                                "۶. مقایسه گمانه‌ها و نتیجه برای ساختگاه"})
        QVERIFY2(xml.find(heading) != std::string::npos, heading);
}

// Creates a QCoreApplication and no GUI application, so the test program runs without a display;
// the tests that need that state set it for the child.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
