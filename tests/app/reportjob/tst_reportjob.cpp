// The report job on its own: the rules of a request, the formats and what is
// delivered, the converter's options, cancellation; and the window's worker
// and `tervalo report` writing the same document for the same project.
#include "app/project/datadir.h"
#include "app/project/projectfile.h"
#include "app/reportjob/reportjob.h"
#include "app/reportjob/report_day.h"
#include "app/reportjob/texts.h"
#include "app/reportworker.h"
#include "engine/boreholes.h"

#include "docx_testkit.h"
#include "fake_programs.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>
#include <stop_token>
#include <thread>

using reportjob::Outcome;
using reportjob::Request;

namespace {

const QString SAMPLE = QStringLiteral(TERVALO_SOURCE_DIR "/tervalo/sample_project.json");

QString file_text(QStringView v) { return v.toString(); }

// A writer that leaves a small file and announces the report's own steps.
void quick_writer(const reportjob::Prepared&, const QString& docx, const report_docx::Progress& progress)
{
    for (int p : {30, 45, 55, 65, 75, 85, 95})
        progress(p, "step");
    QFile f(docx);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + docx.toStdString());
    f.write("PK");
}

pdf_export::ConvertResult copying(const QString& docx, const QString& pdf, const pdf_export::ConvertOptions&)
{
    return {QFile::copy(docx, pdf), QStringLiteral("FakeOffice")};
}

pdf_export::ConvertResult failing(const QString&, const QString&, const pdf_export::ConvertOptions&)
{
    return {false, QStringLiteral("no office here")};
}

QStringList files(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QByteArray content(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

} // namespace

class TestReportJob : public QObject {
    Q_OBJECT

    reportjob::Prepared sample_;  // the sample project, prepared once
    std::unique_ptr<QTemporaryDir> out_;

private slots:
    void initTestCase();
    void cleanupTestCase() { qunsetenv("SOURCE_DATE_EPOCH"); }
    void init();

    void request_rules_data();
    void request_rules();
    void folder_rules();
    void formats_data();
    void formats();
    void converter_options();
    void preparer_date_data();
    void preparer_date();
    void report_fonts_reach_the_converter();
    void names_data();
    void names();
    void existing_files_data();
    void existing_files();
    void cancel_leaves_no_file_data();
    void cancel_leaves_no_file();
    void earlier_files_data();
    void earlier_files();
    void figure_failure_leaves_no_file();
    void worker_and_cli_write_the_same_document();
    void site_analysed_and_drawn_per_borehole();
};

void TestReportJob::initTestCase()
{
    // Every report here, and those of the program started below, is made on
    // one fixed day: 2024-03-20 00:00 UTC, 1403/01/01 in the Solar Hijri
    // calendar. Documents made a moment apart stay equal across midnight.
    qputenv("SOURCE_DATE_EPOCH", "1710892800");
    QList<int> steps;
    sample_ = reportjob::prepare(project::read_file(SAMPLE.toStdString()),
                                 [&](int p, const QString&) { steps << p; });
    QCOMPARE(steps, (QList<int>{4, 12}));
    QCOMPARE(QSize(sample_.fs.width, sample_.fs.height), QSize(2500, 1320));
    // Each figure's PNG, encoded on a pool thread, has the size it is
    // placed with.
    for (const report_docx::PendingPng* figure : {&sample_.gradation, &sample_.fs, &sample_.settlement}) {
        const report_docx::PngSize px = report_docx::png_size(figure->png.get().bytes);
        QCOMPARE(QSize(int(px.width), int(px.height)), QSize(figure->width, figure->height));
    }
    // Provenance for the document control: no file given, the program as
    // --version prints it, the day (Solar Hijri, then ISO).
    QVERIFY(sample_.provenance.project_file.empty());
    QCOMPARE(QString::fromStdString(sample_.provenance.program), QStringLiteral("Tervalo 1.0")); // tst_cli: --version
    QCOMPARE(QString::fromStdString(sample_.provenance.date),
             QStringLiteral("\u2066۱۴۰۳/۰۱/۰۱\u2069 (\u20662024-03-20\u2069)"));
    QCOMPARE(QString::fromStdString(sample_.provenance.prepared_date), QStringLiteral("۱۴۰۳/۰۸/۱۵"));
    // Without a fixed day, or with one that is not a count of seconds, it is
    // today, read between two looks at the clock.
    for (const char* fixed : {"", "yesterday", "-5"}) {
        qputenv("SOURCE_DATE_EPOCH", fixed);
        const QDate before = QDate::currentDate();
        const QDate day = reportjob::report_day();
        const QDate after = QDate::currentDate();
        QVERIFY2(day == before || day == after, fixed);
    }
    qputenv("SOURCE_DATE_EPOCH", "86399");
    QCOMPARE(reportjob::report_day(), QDate(1970, 1, 1));
    qputenv("SOURCE_DATE_EPOCH", "1710892800");
    const reportjob::Prepared named =
        reportjob::prepare(project::read_file(SAMPLE.toStdString()), {}, SAMPLE);
    QCOMPARE(QString::fromStdString(named.provenance.project_file), QStringLiteral("sample_project.json"));
}

void TestReportJob::preparer_date_data()
{
    QTest::addColumn<QVariant>("typed");  // the info's date, or none
    QTest::addColumn<QString>("expected");
    // The report is made on 2024-03-20, 1403/01/01 in the Solar Hijri calendar.
    const QString made = QStringLiteral("\u2066۱۴۰۳/۰۱/۰۱\u2069");
    QTest::newRow("later Solar Hijri date kept") << QVariant("۱۴۰۳/۰۸/۱۵") << "۱۴۰۳/۰۸/۱۵";
    QTest::newRow("the same day kept") << QVariant("1403/1/1") << "1403/1/1";
    QTest::newRow("later Gregorian date kept") << QVariant("2024-04-02") << "2024-04-02";
    QTest::newRow("older date: the day it was made") << QVariant("۱۴۰۲/۱۲/۲۹") << made;
    QTest::newRow("older Gregorian date") << QVariant("2023.11.05") << made;
    QTest::newRow("not a date") << QVariant("پاییز ۱۴۰۳") << made;
    QTest::newRow("impossible day") << QVariant("1403/13/40") << made;
    QTest::newRow("no date") << QVariant() << made;
}

void TestReportJob::preparer_date()
{
    QFETCH(QVariant, typed);
    QFETCH(QString, expected);
    engine::ProjectDocument project;
    project["info"]["author"] = "x";
    if (typed.isValid())
        project["info"]["date"] = typed.toString().toStdString();
    QCOMPARE(QString::fromStdString(reportjob::preparer_date(project, QDate(2024, 3, 20))), expected);
}

void TestReportJob::init()
{
    out_ = std::make_unique<QTemporaryDir>();
    QVERIFY(out_->isValid());
}

void TestReportJob::request_rules_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("docx");
    QTest::addColumn<bool>("pdf");
    QTest::addColumn<QString>("name");     // the file name, when accepted
    QTest::addColumn<QString>("refusal");  // part of the reason, when refused

    QTest::newRow("as typed") << "site A" << true << true << "site A" << "";
    QTest::newRow("blank") << "" << true << false << "Liquefaction_Report" << "";
    QTest::newRow("spaces only") << " \t " << false << true << "Liquefaction_Report" << "";
    QTest::newRow("padded") << "  site A report \t" << true << true << "site A report" << "";
    QTest::newRow("dots are a name") << ".." << true << false << ".." << "";
    QTest::newRow("slash") << "reports/site" << true << true << "" << "«reports/site»";
    QTest::newRow("backslash") << " ..\\site" << true << true << "" << "«..\\site»";
    QTest::newRow("no format") << "site" << false << false << "" << "Word یا PDF";
}

void TestReportJob::request_rules()
{
    QFETCH(QString, typed);
    QFETCH(bool, docx);
    QFETCH(bool, pdf);
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    const Request request{out_->path(), typed, docx, pdf};
    const QString why = reportjob::refusal(request);
    if (refusal.isEmpty()) {
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QCOMPARE(reportjob::file_name(typed), name);
        const Outcome out = reportjob::write(sample_, request, {}, {}, {quick_writer, copying});
        QCOMPARE(QFileInfo(out.pdf.isEmpty() ? out.docx : out.pdf).completeBaseName(), name);
        return;
    }
    QVERIFY2(why.contains(refusal), qPrintable(why));
    // The job itself refuses, whoever calls it, and writes nothing.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             reportjob::write(sample_, request, {}, {}, {quick_writer, copying}));
    QVERIFY(QDir(out_->path()).isEmpty());
}

void TestReportJob::folder_rules()
{
    // A relative folder is made with its parents; the paths delivered are
    // absolute and clean.
    const QString cwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(out_->path()));
    const Outcome out = reportjob::write(sample_, {"a/./b/", "r", true, false}, {}, {}, {quick_writer, {}});
    QVERIFY(QDir::setCurrent(cwd));
    QCOMPARE(out.docx, out_->path() + "/a/b/r.docx");
    QVERIFY(QFileInfo(out.docx).isFile());

    // No folder, or one that cannot be made: the folder named as given.
    QFile blocker(out_->filePath("taken"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    for (const QString& folder : {QString(), out_->filePath("taken/sub")}) {
        try {
            reportjob::write(sample_, {folder, "r", true, false}, {}, {}, {quick_writer, {}});
            QFAIL("the job ran without its folder");
        } catch (const std::runtime_error& e) {
            QCOMPARE(QString::fromUtf8(e.what()), file_text(reportjob::texts::FOLDER_FAILED).arg(folder));
        }
    }
}

void TestReportJob::formats_data()
{
    QTest::addColumn<bool>("docx");
    QTest::addColumn<bool>("pdf");
    QTest::addColumn<bool>("office");          // the converter works
    QTest::addColumn<QStringList>("delivered"); // files named in the outcome
    QTest::addColumn<QStringList>("left");      // files in the folder
    QTest::addColumn<QString>("message");
    QTest::addColumn<QList<int>>("steps");

    const QList<int> word{24, 36, 44, 52, 60, 68, 76, 100};
    const QList<int> both{24, 36, 44, 52, 60, 68, 76, 85, 100};
    const QString made = "فایل PDF با استفاده از FakeOffice ساخته شد.";
    QTest::newRow("Word only") << true << false << true << QStringList{"r.docx"} << QStringList{"r.docx"} << ""
                               << word;
    QTest::newRow("both") << true << true << true << QStringList{"r.docx", "r.pdf"}
                          << QStringList{"r.docx", "r.pdf"} << made << both;
    QTest::newRow("both, no office") << true << true << false << QStringList{"r.docx"} << QStringList{"r.docx"}
                                     << "no office here" << both;
    QTest::newRow("PDF only") << false << true << true << QStringList{"r.pdf"} << QStringList{"r.pdf"} << made
                              << both;
    QTest::newRow("PDF only, no office: the Word file stays")
        << false << true << false << QStringList{"r.docx"} << QStringList{"r.docx"} << "no office here" << both;
}

void TestReportJob::formats()
{
    QFETCH(bool, docx);
    QFETCH(bool, pdf);
    QFETCH(bool, office);
    QFETCH(QStringList, delivered);
    QFETCH(QStringList, left);
    QFETCH(QString, message);
    QFETCH(QList<int>, steps);
    QList<int> seen;
    const Outcome out = reportjob::write(sample_, {out_->path(), "r", docx, pdf},
                                         [&](int p, const QString&) { seen << p; }, {},
                                         {quick_writer, office ? copying : failing});
    QStringList named;
    for (const QString& path : {out.docx, out.pdf})
        if (!path.isEmpty()) {
            QCOMPARE(QFileInfo(path).absolutePath(), out_->path());
            named << QFileInfo(path).fileName();
        }
    QCOMPARE(named, delivered);
    QCOMPARE(files(out_->path()), left);
    QCOMPARE(out.message, message);
    QCOMPARE(out.pdf_failed, pdf && !office);
    QCOMPARE(seen, steps);
}

void TestReportJob::converter_options()
{
    // The converter gets the program's fonts and a stop it can heed.
    pdf_export::ConvertOptions seen;
    std::stop_source stop;
    reportjob::write(sample_, {out_->path(), "r", true, true}, {}, stop.get_token(),
                     {quick_writer, [&](const QString& d, const QString& p, const pdf_export::ConvertOptions& o) {
                          seen = o;
                          return copying(d, p, o);
                      }});
    QCOMPARE(QDir(seen.font_dir).canonicalPath(),
             QDir(QString::fromStdU16String(project::assets_dir().u16string())).canonicalPath());
    QVERIFY(QFileInfo::exists(QDir(seen.font_dir).filePath("Vazirmatn-Regular.ttf")));
    QVERIFY(!seen.stop.stop_requested());
    stop.request_stop();
    QVERIFY(seen.stop.stop_requested());
}

void TestReportJob::report_fonts_reach_the_converter()
{
    // Fails as soon as the fonts the report names and the substitutes that
    // LibreOffice is given part ways: every font of the report's Persian text
    // is replaced in the converter's profile, by the family that the files
    // put there really hold. A fake LibreOffice keeps a copy of its profile.
    const QString snapshot = out_->filePath("profile");
    Outcome out;
    {
        testkit::FakePrograms fakes;
        QVERIFY(fakes.add("soffice", "cp -R \"${1#-env:UserInstallation=file://}/user\" '" + snapshot.toUtf8()
                                         + "'\nf=${7##*/}; cp \"$7\" \"$6/${f%.*}.pdf\"\n"));
        out = reportjob::write(sample_, {out_->filePath("out"), "r", true, true});
    }
    QVERIFY2(!out.pdf_failed, qPrintable(out.message));

    // The fonts of Persian text in the document, and those its font table declares.
    const auto parts = docx_test::read_package(out.docx);
    QSet<QString> persian;
    for (const char* name : {"word/styles.xml", "word/document.xml", "word/header1.xml", "word/footer1.xml"}) {
        pugi::xml_document part;
        QVERIFY(part.load_string(parts.at(name).c_str()));
        for (const pugi::xpath_node& fonts : part.select_nodes("//w:rFonts[@w:cs]"))
            persian << QString::fromUtf8(fonts.node().attribute("w:cs").value());
    }
    QVERIFY(!persian.isEmpty());
    QSet<QString> declared;
    pugi::xml_document table;
    QVERIFY(table.load_string(parts.at("word/fontTable.xml").c_str()));
    for (const pugi::xpath_node& font : table.select_nodes("//w:font"))
        declared << QString::fromUtf8(font.node().attribute("w:name").value());
    QVERIFY2(declared.contains(persian), qPrintable(QStringList(persian.values()).join(", ")));

    // The replacement table of the profile.
    QFile xcu(QDir(snapshot).filePath("registrymodifications.xcu"));
    QVERIFY(xcu.open(QIODevice::ReadOnly));
    const QString registry = QString::fromUtf8(xcu.readAll());
    QMap<QString, QString> replaced;
    const QRegularExpression pair(
        "\"ReplaceFont\"[^>]*><value>([^<]*)</value>.*?\"SubstituteFont\"[^>]*><value>([^<]*)</value>");
    for (const auto& m : pair.globalMatch(registry))
        replaced.insert(m.captured(1), m.captured(2));
    for (const QString& font : persian) {
        QVERIFY2(replaced.contains(font), qPrintable(font + " is not replaced in: " + registry));
        // The substitute is a family that the profile's font files hold.
        QStringList families;
        for (const QString& file : QDir(QDir(snapshot).filePath("fonts")).entryList(QDir::Files)) {
            const int id = QFontDatabase::addApplicationFont(QDir(snapshot).filePath("fonts/" + file));
            families << QFontDatabase::applicationFontFamilies(id);
        }
        QVERIFY2(families.contains(replaced.value(font)), qPrintable(families.join(", ")));
    }
}

void TestReportJob::cancel_leaves_no_file_data()
{
    QTest::addColumn<int>("at");        // the job's percent at which the stop comes; -1 before it starts
    QTest::addColumn<bool>("earlier");  // an earlier report lies at the .docx and .pdf paths
    QTest::newRow("before the job") << -1 << false;
    QTest::newRow("while writing") << 44 << false;
    QTest::newRow("while writing, over an earlier report") << 60 << true;
    QTest::newRow("while converting") << 85 << false;
    QTest::newRow("while converting, over an earlier report") << 85 << true;
}

void TestReportJob::cancel_leaves_no_file()
{
    QFETCH(int, at);
    QFETCH(bool, earlier);
    const QString folder = out_->filePath("out");
    if (earlier) {
        QVERIFY(QDir().mkpath(folder));
        for (const char* name : {"r.docx", "r.pdf"}) {
            QFile f(QDir(folder).filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("earlier ") + name);
        }
    }
    std::stop_source stop;
    if (at < 0)
        stop.request_stop();
    bool converted = false;
    // The real writer; a converter that has begun its PDF when it sees the stop.
    const reportjob::Converter partial = [&](const QString&, const QString& pdf,
                                             const pdf_export::ConvertOptions& options) {
        converted = true;
        QFile f(pdf);
        if (f.open(QIODevice::WriteOnly))
            f.write("%PDF partial");
        return pdf_export::ConvertResult{!options.stop.stop_requested(), QStringLiteral("x")};
    };
    QVERIFY_THROWS_EXCEPTION(reportjob::Cancelled,
                             reportjob::write(sample_, {folder, "r", true, true},
                                              [&](int p, const QString&) {
                                                  if (p == at)
                                                      stop.request_stop();
                                              },
                                              stop.get_token(), {{}, partial}));
    QCOMPARE(converted, at == 85);
    // Nothing new stays, and the earlier report is as it was.
    QCOMPARE(files(folder), earlier ? (QStringList{"r.docx", "r.pdf"}) : QStringList());
    if (earlier) {
        for (const char* name : {"r.docx", "r.pdf"})
            QCOMPARE(content(QDir(folder).filePath(name)), QByteArray("earlier ") + name);
    }
}

void TestReportJob::names_data()
{
    QTest::addColumn<QString>("file");      // the project file; empty: unsaved
    QTest::addColumn<QString>("borehole");
    QTest::addColumn<QString>("name");      // the name proposed

    QTest::newRow("file stem first") << "/p/Site A.v2.json" << "BH-1" << "Site A.v2";
    QTest::newRow("unsaved: the borehole") << "" << "  BH-1 " << "BH-1";
    QTest::newRow("unsaved, no borehole") << "" << "" << "Liquefaction_Report";
    QTest::newRow("Persian borehole, its non-joiner kept")
        << "" << "گمانهٔ شمارهٔ ۱ می\u200cدان" << "گمانهٔ شمارهٔ ۱ می\u200cدان";
    QTest::newRow("characters Windows forbids") << "" << "a<b>c:d\"e/f\\g|h?i*j" << "a_b_c_d_e_f_g_h_i_j";
    QTest::newRow("white space made one space") << "" << "BH\t 2\n\n3" << "BH 2 3";
    QTest::newRow("control character") << "" << QString("BH") + QChar(1) + "4" << "BH_4";
    QTest::newRow("direction marks dropped") << "" << "\u2067BH\u200f-5\u2069" << "BH-5";
    QTest::newRow("dots and spaces at the end") << "" << "BH 6. . " << "BH 6";
    QTest::newRow("only dots: the default") << "" << "..." << "Liquefaction_Report";
    QTest::newRow("device name") << "" << "con" << "con_";
    QTest::newRow("device name with extension") << "" << "LPT3.txt" << "LPT3_.txt";
    QTest::newRow("not a device name") << "" << "COM10" << "COM10";
    QTest::newRow("long name cut") << "" << QString(150, QChar(0x0628)) << QString(reportjob::NAME_LIMIT, QChar(0x0628));
}

void TestReportJob::names()
{
    QFETCH(QString, file);
    QFETCH(QString, borehole);
    QFETCH(QString, name);
    const QString proposed = reportjob::default_name(file, borehole);
    QCOMPARE(proposed, name);
    // Always a name the job takes as it is.
    QVERIFY(reportjob::refusal({out_->path(), proposed, true, false}).isEmpty());
    QCOMPARE(reportjob::file_name(proposed), proposed);
}

void TestReportJob::existing_files_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<bool>("docx");
    QTest::addColumn<bool>("pdf");
    QTest::addColumn<QStringList>("found");  // names; "*" marks "only if the PDF fails"

    QTest::newRow("nothing there") << QStringList{"other.docx"} << true << true << QStringList{};
    QTest::newRow("Word file, Word asked for") << QStringList{"r.docx"} << true << false << QStringList{"r.docx"};
    QTest::newRow("PDF there, Word alone asked for") << QStringList{"r.pdf"} << true << false << QStringList{};
    QTest::newRow("both") << QStringList{"r.docx", "r.pdf"} << true << true << QStringList{"r.docx", "r.pdf"};
    QTest::newRow("PDF alone: the Word file only if the PDF fails")
        << QStringList{"r.docx", "r.pdf"} << false << true << QStringList{"r.pdf", "r.docx*"};
}

void TestReportJob::existing_files()
{
    QFETCH(QStringList, present);
    QFETCH(bool, docx);
    QFETCH(bool, pdf);
    QFETCH(QStringList, found);
    for (const QString& name : present) {
        QFile f(out_->filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QStringList seen;
    for (const reportjob::Existing& e : reportjob::existing_files({out_->path(), " r ", docx, pdf})) {
        QCOMPARE(QFileInfo(e.path).absolutePath(), out_->path());
        seen << QFileInfo(e.path).fileName() + (e.only_if_pdf_fails ? "*" : "");
    }
    QCOMPARE(seen, found);
}

void TestReportJob::earlier_files_data()
{
    QTest::addColumn<bool>("docx");
    QTest::addColumn<bool>("pdf");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("delivered");  // new files at their places
    QTest::addColumn<QStringList>("kept");       // earlier files as they were
    QTest::addColumn<QString>("thrown");         // part of the failure; empty: the job succeeds
    QTest::addColumn<QString>("message");        // part of the outcome's message

    const QStringList both{"گمانهٔ ۱.docx", "گمانهٔ ۱.pdf"};
    const QString kept_pdf = "فایل PDF پیشین («\u2068گمانهٔ ۱.pdf\u2069») دست نخورده ماند";
    QTest::newRow("both replaced") << true << true << "" << both << QStringList{} << "" << "FakeOffice";
    QTest::newRow("PDF alone: the earlier Word file stays")
        << false << true << "" << QStringList{"گمانهٔ ۱.pdf"} << QStringList{"گمانهٔ ۱.docx"} << "" << "FakeOffice";
    QTest::newRow("writer fails half-way") << true << true << "writer" << QStringList{} << both << "disk gone" << "";
    QTest::newRow("converter fails with half a PDF")
        << true << true << "converter" << QStringList{"گمانهٔ ۱.docx"} << QStringList{"گمانهٔ ۱.pdf"} << "" << kept_pdf;
    QTest::newRow("Word file's place is a folder")
        << true << true << "docx place" << QStringList{} << QStringList{"گمانهٔ ۱.pdf"} << "جایگزین نشد" << "";
    QTest::newRow("PDF's place is a folder")
        << true << true << "pdf place" << QStringList{"گمانهٔ ۱.docx"} << QStringList{} << ""
        << "«\u2068گمانهٔ ۱.pdf\u2069» جایگزین نشد";
}

void TestReportJob::earlier_files()
{
    // A Persian folder and name, over an earlier report whose files differ
    // from anything the job writes.
    QFETCH(bool, docx);
    QFETCH(bool, pdf);
    QFETCH(QString, fault);
    QFETCH(QStringList, delivered);
    QFETCH(QStringList, kept);
    QFETCH(QString, thrown);
    QFETCH(QString, message);
    const QString folder = out_->filePath("گزارش\u200cها");
    const QDir dir(folder);
    QVERIFY(QDir().mkpath(folder));
    QStringList earlier;
    for (const QString name : {"گمانهٔ ۱.docx", "گمانهٔ ۱.pdf"}) {
        const bool taken = (fault == "docx place" && name.endsWith(".docx")) || (fault == "pdf place" && name.endsWith(".pdf"));
        if (taken) {
            QVERIFY(QDir().mkpath(dir.filePath(name + "/inside")));
            continue;
        }
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("earlier " + name.toUtf8());
        earlier << name;
    }

    reportjob::Parts parts{quick_writer, copying};
    if (fault == "writer")
        parts.writer = [](const reportjob::Prepared& p, const QString& docx, const report_docx::Progress& progress) {
            quick_writer(p, docx, progress);
            throw std::runtime_error("disk gone");
        };
    if (fault == "converter")
        parts.converter = [](const QString&, const QString& pdf, const pdf_export::ConvertOptions&) {
            QFile f(pdf);
            if (f.open(QIODevice::WriteOnly))
                f.write("%PDF half");
            return pdf_export::ConvertResult{false, QStringLiteral("office crashed")};
        };
    std::optional<Outcome> out;
    try {
        out = reportjob::write(sample_, {folder, "گمانهٔ ۱", docx, pdf}, {}, {}, parts);
        QVERIFY2(thrown.isEmpty(), "the job succeeded");
    } catch (const std::exception& e) {
        QVERIFY2(!thrown.isEmpty() && QString::fromUtf8(e.what()).contains(thrown), e.what());
    }
    if (out) {
        QStringList named;
        for (const QString& path : {out->docx, out->pdf})
            if (!path.isEmpty())
                named << QFileInfo(path).fileName();
        QCOMPARE(named, delivered);
        QVERIFY2(out->message.contains(message), qPrintable(out->message));
    }
    for (const QString& name : delivered)
        QCOMPARE(content(dir.filePath(name)), QByteArray("PK"));
    for (const QString& name : kept)
        QCOMPARE(content(dir.filePath(name)), "earlier " + name.toUtf8());
    // No new file stays beside them, under any name.
    QStringList left = earlier;
    for (const QString& name : delivered)
        if (!left.contains(name))
            left << name;
    left.sort();
    QCOMPARE(files(folder), left);
}

// run writes while it draws; when a figure cannot be drawn (here: run is
// not on the GUI thread) the writer gives up for want of it, nothing stays
// in the folder and the drawing's failure is what run throws.
void TestReportJob::figure_failure_leaves_no_file()
{
    const QString folder = out_->filePath("out");
    const engine::ProjectDocument project = project::read_file(SAMPLE.toStdString());
    QString what;
    std::thread elsewhere([&] {
        try {
            reportjob::run(project, {folder, "r", true, false});
        } catch (const std::logic_error& e) {
            what = QString::fromUtf8(e.what());
        } catch (const std::exception& e) {
            what = QStringLiteral("unexpected: ") + QString::fromUtf8(e.what());
        }
    });
    elsewhere.join();
    QVERIFY2(what.contains(QLatin1String("GUI thread")), qPrintable(what));
    QCOMPARE(files(folder), QStringList());
}

void TestReportJob::worker_and_cli_write_the_same_document()
{
#ifndef TERVALO_EXE
    QSKIP("the program is not built here");
#else
    const QString by_window = out_->filePath("window");
    const QString by_cli = out_->filePath("cli");

    // The window names the project file it saved, as the command line does.
    app::ReportWorker worker(reportjob::prepare(project::read_file(SAMPLE.toStdString()), {}, SAMPLE),
                             {by_window, "same", true, false});
    QSignalSpy done(&worker, &app::ReportWorker::done);
    worker.start();
    QVERIFY(done.wait(300000));
    QVERIFY2(done.at(0).at(0).toBool(), qPrintable(done.at(0).at(3).toString()));

    QProcess cli;
    cli.start(QStringLiteral(TERVALO_EXE), {"report", SAMPLE, "--out", by_cli, "--name", "same", "--docx"});
    QVERIFY(cli.waitForFinished(300000));
    QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());

    const auto a = docx_test::read_package(QDir(by_window).filePath("same.docx"));
    const auto b = docx_test::read_package(QDir(by_cli).filePath("same.docx"));
    QVERIFY(a.count("word/document.xml"));
    QVERIFY(a.at("word/document.xml") == b.at("word/document.xml"));
    QCOMPARE(a.size(), b.size());
    QVERIFY(a.count("word/media/image2.png"));
#endif
}

// A site of two boreholes: each analysed as the project of its own that
// borehole_view makes (the same factors of safety, its own water table),
// each with its three figures and the site with its cross-section; the
// document is the site's.
void TestReportJob::site_analysed_and_drawn_per_borehole()
{
    const engine::ProjectDocument sample = project::read_file(SAMPLE.toStdString());
    engine::ProjectDocument site = {{"info", sample["info"]}, {"site", sample["site"]}, {"boreholes", engine::ProjectDocument::array()}};
    site["boreholes"].push_back({{"name", "BH-01"}, {"layers", sample["layers"]}, {"samples", sample["samples"]},
                                 {"spt", sample["spt"]}});
    site["boreholes"].push_back({{"name", "BH-02"}, {"site", {{"gwt", 4.0}}}, {"layers", sample["layers"]},
                                 {"samples", sample["samples"]}, {"spt", sample["spt"]}});
    QVERIFY(reportjob::reports_site(site));
    const reportjob::Prepared prepared = reportjob::prepare(site);
    QCOMPARE(prepared.results.size(), std::size_t(2));
    QCOMPARE(prepared.figures.size(), std::size_t(2));
    QCOMPARE(prepared.summary.boreholes.size(), std::size_t(2));
    for (std::size_t i = 0; i < 2; ++i) {
        const engine::AnalysisResult alone = engine::analyze(engine::borehole_view(site, i));
        QCOMPARE(prepared.results[i].site.gwt, i == 0 ? 2.0 : 4.0);
        QCOMPARE(prepared.results[i].trig.size(), alone.trig.size());
        for (std::size_t t = 0; t < alone.trig.size(); ++t)
            for (const auto& [M, pair] : alone.trig[t].by_M) {
                QCOMPARE(prepared.results[i].trig[t].by_M.at(M).nceer.FS, pair.nceer.FS);
                QCOMPARE(prepared.results[i].trig[t].by_M.at(M).ib.FS, pair.ib.FS);
            }
    }
    const report_docx::PendingPng& fs = std::get<report_docx::PendingPng>(prepared.figures[1].fs);
    QCOMPARE(QSize(fs.width, fs.height), QSize(2500, 1320));
    const report_docx::PngSize px = report_docx::png_size(prepared.section.png.get().bytes);
    QCOMPARE(QSize(int(px.width), int(px.height)), QSize(2500, 1600));

    // A site of one borehole is reported as that borehole, as a project of
    // its own.
    engine::ProjectDocument one = site;
    one["boreholes"].erase(0);
    QVERIFY(!reportjob::reports_site(one));
    const reportjob::Prepared alone = reportjob::prepare(one);
    QVERIFY(alone.results.empty());
    QCOMPARE(alone.project.dump(), engine::borehole_view(one, 0).dump());
    QCOMPARE(alone.analysis.site.gwt, 4.0);

    QTemporaryDir dir;
    const Outcome out = reportjob::write(prepared, {dir.path(), "site", true, false});
    const std::string xml = docx_test::read_package(out.docx).at("word/document.xml");
    QVERIFY(xml.find("BH-02") != std::string::npos);
    QVERIFY(xml.find("Heading3") != std::string::npos);  // the boreholes' sections
}

QTEST_MAIN(TestReportJob)
#include "tst_reportjob.moc"
