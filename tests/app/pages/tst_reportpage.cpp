// The report page and its job, on a real worker thread: progress, log,
// formats, names, the remembered folder, and the failure path.
#include "app/pages/reportpage.h"

#include "app/reportworker.h"
#include "engine/error.h"
#include "report_docx/fonts.h"
#include "fake_dialogs.h"
#include "fake_programs.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QTextEdit>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <future>
#include <memory>
#include <thread>

using engine::ProjectDocument;

namespace {

// Generous bound for one real report; the test never depends on the time.
constexpr int JOB_LIMIT_MS = 180000;

// One layer, one sample and two SPT depths. Each call parses a new document, so a test may alter
// its copy, as failure_is_logged does with amax, without touching the others.
ProjectDocument valid_project()
{
    return ProjectDocument::parse(R"({
      "info": {"title": "t"},
      "site": {"gwt": 1.0, "df": 1.0, "amax": 0.35, "mags": [6.0, 6.5, 7.0], "er": 60.0,
               "cb": 1.0, "cs": 1.0, "stickup": 1.0, "f": 0.7, "pa": 101.3},
      "layers": [{"top": 0.0, "bot": 10.0, "uscs": "SM", "gamma": 19.0, "desc": ""}],
      "samples": [{"depth": 3.0, "uscs": "SM", "gravel": 0.0, "sand": 70.0, "silt": 25.0,
                   "clay": 5.0, "fc": 30.0, "d10": 0.01, "d30": 0.05, "d50": 0.15,
                   "d60": 0.2, "ll": null, "pi": "NP", "w": 25.0}],
      "spt": [{"depth": 2.0, "n1": null, "n2": null, "n3": null, "n": 4.0, "fc": null},
              {"depth": 4.0, "n1": null, "n2": null, "n3": null, "n": 6.0, "fc": null}]
    })");
}

// A converter that copies the .docx to the .pdf, as a working office would.
pdf_export::ConvertResult copying_converter(const QString& docx, const QString& pdf,
                                            const pdf_export::ConvertOptions&)
{
    // QFile::copy does not overwrite, so a file already at pdf has to go first or the conversion
    // would report failure.
    QFile::remove(pdf);
    return {QFile::copy(docx, pdf), QStringLiteral("FakeOffice")};
}

// Leaves no file and returns a message in place of a converter's name; pdf_only expects that
// message as the last line of the log.
pdf_export::ConvertResult failing_converter(const QString&, const QString&,
                                            const pdf_export::ConvertOptions&)
{
    return {false, QStringLiteral("no office here")};
}

// A writer that leaves a small file and announces the report's steps after
// the analysis and the figures.
void quick_builder(const reportjob::Prepared&, const QString& docx,
                   const report_docx::Progress& progress)
{
    // These seven steps and the two announced before the writer make nine lines in the log, the
    // count that pdf_only relies on when it skips to the result.
    for (int p : {30, 45, 55, 65, 75, 85, 95})
        progress(p, "step " + std::to_string(p));
    QFile f(docx);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + docx.toStdString());
    // replace_question looks for these two bytes to tell a new file from an earlier one;
    // copying_converter carries them over into the PDF.
    f.write("PK");
}

// Takes the first argument of each recorded signal, in the order they were emitted.
QList<int> percents(const QSignalSpy& spy)
{
    QList<int> out;
    for (const auto& args : spy)
        out << args.at(0).toInt();
    return out;
}

/// \p path as the log shows it: isolated left to right.
QString ltr(const QString& path) { return QStringLiteral("\u2066") + path + QStringLiteral("\u2069"); }

// An empty log gives a list with one empty string, not an empty list, because split keeps empty
// parts.
QStringList lines(const QTextEdit* log)
{
    return log->toPlainText().split(QLatin1Char('\n'));
}

/// \p text isolated in the direction of its first letter, as names are, on
/// a line of its own that runs right to left.
QString isolated(const QString& text) { return QStringLiteral("\u2068") + text + QStringLiteral("\u2069"); }
// The right-to-left mark comes first because a line takes its base direction from its first strong
// character, which in a Latin file name would make it run left to right.
QString name_line(const QString& name) { return QStringLiteral("\u200f") + isolated(name); }

// A short write counts as failure too. The file is closed when f goes out of scope, so its bytes
// are there for the page once this returns.
bool write_file(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// An unreadable file gives a marker text instead of an empty array, so it cannot pass for an empty
// file and a failed comparison shows the cause.
QByteArray read_file(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

} // namespace

// Every test function gets a new page, an empty output folder and cleared settings from init, and
// cleanup takes them down again. Most tests then replace the writer or the converter through
// set_job_parts, start a job and compare the log, the recorded dialogs and the files in the
// folder. Members are destroyed in reverse order, so page_ goes before the dialogs and settings it
// was built with.
class TestReportPage : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> out_;
    std::unique_ptr<QSettings> settings_;
    FakeDialogs dialogs_;
    std::unique_ptr<app::ReportPage> page_;

    // Starts a job and waits for its end to be handled.
    void run_job(app::ReportPage& page)
    {
        // Connected before the job starts, so the signal is counted however soon it comes.
        QSignalSpy finished(&page, &app::ReportPage::job_finished);
        page.generate();
        // A check that fails in this helper returns from the helper only; the test is marked as
        // failed, but its caller runs on.
        QVERIFY(page.busy());
        QVERIFY(!page.generate_button()->isEnabled());
        // wait() runs an event loop, through which the worker thread's signals reach the page.
        // Merely sleeping here would leave the page busy.
        QVERIFY(finished.wait(JOB_LIMIT_MS));
        QVERIFY(!page.busy());
        QVERIFY(page.generate_button()->isEnabled());
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void progress_mapping_data();
    void progress_mapping();
    void word_only_real_report();
    void both_formats_with_converter();
    void pdf_only_data();
    void pdf_only();
    void file_name_data();
    void file_name();
    void folder_created_and_remembered();
    void no_format_changes_nothing();
    void note_names_the_report_font();
    void scope_says_site_or_borehole_data();
    void scope_says_site_or_borehole();
    void failure_is_logged_data();
    void failure_is_logged();
    void close_waits_for_the_job();
    void name_with_folder_refused_data();
    void name_with_folder_refused();
    void worker_destroyed_while_converting();
    void cancel_keeps_the_earlier_report();
    void failure_keeps_the_earlier_report();
    void replace_question_data();
    void replace_question();
    void proposal_follows_the_project();
    void conversion_shows_activity_and_seconds();
};

void TestReportPage::initTestCase()
{
    // Points QStandardPaths at locations kept for tests. The switch holds for the whole process,
    // so setting it once is enough.
    QStandardPaths::setTestModeEnabled(true);
}

void TestReportPage::init()
{
    out_ = std::make_unique<QTemporaryDir>();
    QVERIFY(out_->isValid());
    settings_ = std::make_unique<QSettings>(QStringLiteral("Tervalo"), QStringLiteral("Tervalo"));
    // The store outlives the process, so an out_dir left by an earlier run could otherwise change
    // the folder the page proposes.
    settings_->clear();
    // Empties boxes and opened by assignment, so dialogs_ remains the same object and a reference
    // to it stays valid.
    dialogs_ = FakeDialogs();
    dialogs_.answer_yes = true; // the engineer agrees unless a test says otherwise
    page_ = std::make_unique<app::ReportPage>(*settings_, dialogs_);
    page_->set_source([] { return std::optional(valid_project()); });
    // Set by hand so that reports land in the temporary folder, which is deleted with its contents
    // in cleanup.
    page_->out_dir_edit()->setText(out_->path());
}

void TestReportPage::cleanup()
{
    // The page goes first because it was built on *settings_, which is freed further down.
    page_.reset();
    settings_->clear();
    settings_.reset();
    out_.reset();
}

// A writer's percentage is scaled by 0.8 and cut to a whole number: 15 becomes 12, 55 becomes 44,
// and 99 gives 79.2, shown as 79. Even a writer that reaches 100 stops at 80. The last 100 in each
// expected list belongs to no step; the worker adds it at the end.
void TestReportPage::progress_mapping_data()
{
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<QList<int>>("shown");
    QTest::newRow("the report's nine steps")
        << QList<int>{5, 15, 30, 45, 55, 65, 75, 85, 95}
        << QList<int>{4, 12, 24, 36, 44, 52, 60, 68, 76, 100};
    QTest::newRow("cut toward zero") << QList<int>{0, 1, 4, 99, 100} << QList<int>{0, 0, 3, 79, 80, 100};
}

void TestReportPage::progress_mapping()
{
    QFETCH(QList<int>, steps);
    QFETCH(QList<int>, shown);
    // The prepared project can stay empty because the writer set below ignores it.
    app::ReportWorker worker(reportjob::Prepared{}, {out_->path(), "r", true, false});
    // The steps are copied into the lambda, since the worker calls it from its own thread.
    worker.set_parts({[steps](const reportjob::Prepared&, const QString&,
                              const report_docx::Progress& progress) {
                          for (int p : steps)
                              progress(p, "x");
                      },
                      {}});
    QSignalSpy progress(&worker, &app::ReportWorker::progress);
    QSignalSpy done(&worker, &app::ReportWorker::done);
    worker.start();
    QVERIFY(done.wait(JOB_LIMIT_MS));
    QCOMPARE(percents(progress), shown);
}

// Sets no job parts, so the real analysis, figures and writer run; the other tests of the page
// mostly use quick_builder for speed.
void TestReportPage::word_only_real_report()
{
    page_->pdf_box()->setChecked(false);
    QSignalSpy status(page_.get(), &app::ReportPage::status_message);
    run_job(*page_);

    const QString docx = QDir(out_->path()).filePath("Liquefaction_Report.docx");
    QVERIFY(QFileInfo(docx).isFile());
    QVERIFY(!QFileInfo::exists(QDir(out_->path()).filePath("Liquefaction_Report.pdf")));
    QCOMPARE(page_->progress_bar()->value(), 100);

    const QStringList log = lines(page_->log_view());
    // Nine report steps, the closing line, then a caption and the path of the Word file: 12 lines.
    QCOMPARE(log.size(), 9 + 1 + 2);
    for (int i = 0; i < 9; ++i)
        QVERIFY2(log[i].startsWith(QStringLiteral("• ")) && log[i].size() > 2, qPrintable(log[i]));
    QCOMPARE(log[9], QStringLiteral("• پایان"));
    QCOMPARE(log[10], QStringLiteral("فایل Word ذخیره شد:"));
    QCOMPARE(log[11], ltr(docx));

    QCOMPARE(status.count(), 1);
    QCOMPARE(status.at(0).at(0).toString(), QStringLiteral("گزارش تولید شد."));
    QCOMPARE(status.at(0).at(1).toInt(), 8000);
    QCOMPARE(dialogs_.boxes.size(), 1);
    QCOMPARE(dialogs_.boxes[0].kind, QStringLiteral("question"));
    QCOMPARE(dialogs_.boxes[0].title, QStringLiteral("گزارش آماده است"));
    QCOMPARE(dialogs_.boxes[0].text, QStringLiteral("گزارش تولید شد. آیا باز شود؟"));
    // The fake answered yes to the question above, so the report was opened, and just once.
    QCOMPARE(dialogs_.opened, QStringList{docx});
}

void TestReportPage::both_formats_with_converter()
{
    // A fake LibreOffice on the search path, run by the real converter.
    {
        testkit::FakePrograms fakes;
        // The script takes the argument after --outdir as the folder and the last argument as the
        // document, then copies the document there with its extension replaced:
        // Liquefaction_Report.docx becomes Liquefaction_Report.pdf.
        QVERIFY(fakes.add("soffice", "out=; prev=; last=\n"
                                     "for a in \"$@\"; do [ \"$prev\" = --outdir ] && out=$a; prev=$a; last=$a; done\n"
                                     "b=$(basename \"$last\")\n"
                                     "cp \"$last\" \"$out/${b%.*}.pdf\"\n"));
        // Refuses the offer to open the report, so opened has to stay empty below.
        dialogs_.answer_yes = false;
        run_job(*page_);
    }

    const QDir dir(out_->path());
    const QString docx = dir.filePath("Liquefaction_Report.docx");
    const QString pdf = dir.filePath("Liquefaction_Report.pdf");
    QVERIFY(QFileInfo(docx).isFile());
    QVERIFY(QFileInfo(pdf).isFile());

    const QStringList log = lines(page_->log_view());
    // Nine steps, the conversion and closing lines, then two captions with their paths and the
    // line that names the converter: 16 lines.
    QCOMPARE(log.size(), 9 + 2 + 5);
    QCOMPARE(log[9], QStringLiteral("• تبدیل به PDF"));
    QCOMPARE(log[10], QStringLiteral("• پایان"));
    QCOMPARE(log.mid(11), (QStringList{"فایل Word ذخیره شد:", ltr(docx), "فایل PDF ذخیره شد:", ltr(pdf),
                                       "فایل PDF با استفاده از LibreOffice ساخته شد."}));
    QCOMPARE(dialogs_.boxes.last().kind, QStringLiteral("question"));
    QVERIFY(dialogs_.opened.isEmpty());
}

void TestReportPage::pdf_only_data()
{
    QTest::addColumn<bool>("working");
    QTest::newRow("working converter") << true;
    QTest::newRow("no converter") << false;
}

// The Word file is the converter's input even when only a PDF is wanted. It has to disappear after
// a successful conversion, and it is kept as the result when the conversion fails.
void TestReportPage::pdf_only()
{
    QFETCH(bool, working);
    page_->docx_box()->setChecked(false);
    page_->set_job_parts({quick_builder, working ? copying_converter : failing_converter});
    QSignalSpy done_args(page_.get(), &app::ReportPage::job_finished);
    run_job(*page_);

    const QDir dir(out_->path());
    const QString docx = dir.filePath("Liquefaction_Report.docx");
    const QString pdf = dir.filePath("Liquefaction_Report.pdf");
    // Skips the nine steps, the conversion line and the closing line, 11 in all, and leaves what
    // the job says about its files.
    const QStringList tail = lines(page_->log_view()).mid(11);
    if (working) {
        QCOMPARE(dir.entryList(QDir::Files), QStringList{"Liquefaction_Report.pdf"});
        QCOMPARE(tail, (QStringList{"فایل PDF ذخیره شد:", ltr(pdf),
                                    "فایل PDF با استفاده از FakeOffice ساخته شد."}));
        QCOMPARE(dialogs_.opened, QStringList{pdf});
    } else {
        QCOMPARE(dir.entryList(QDir::Files), QStringList{"Liquefaction_Report.docx"});
        QCOMPARE(tail, (QStringList{"فایل Word ذخیره شد:", ltr(docx), "no office here"}));
        QCOMPARE(dialogs_.opened, QStringList{docx});
    }
    // Holds in both rows: a failed conversion that still yields the Word file counts as a finished
    // job, not as an error.
    QCOMPARE(done_args.at(0).at(0).toBool(), true);
}

// Text that is blank after trimming falls back to the default name. Otherwise outer spaces and
// tabs are cut, and those inside the name stay.
void TestReportPage::file_name_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("file");
    QTest::newRow("blank") << "" << "Liquefaction_Report.docx";
    QTest::newRow("spaces only") << "   " << "Liquefaction_Report.docx";
    QTest::newRow("padded") << "  site A report \t" << "site A report.docx";
}

void TestReportPage::file_name()
{
    QFETCH(QString, typed);
    page_->pdf_box()->setChecked(false);
    page_->out_name_edit()->setText(typed);
    page_->set_job_parts({quick_builder, {}});
    run_job(*page_);
    // Joining the whole listing checks the name and also that no second file was left, as a second
    // one would add a "|" to the text.
    QTEST(QDir(out_->path()).entryList(QDir::Files).join('|'), "file");
}

void TestReportPage::folder_created_and_remembered()
{
    // None of the three levels exists yet, so the job has to make the whole chain.
    const QString folder = out_->filePath("a/b/c");
    page_->out_dir_edit()->setText(folder);
    page_->pdf_box()->setChecked(false);
    page_->set_job_parts({quick_builder, {}});
    run_job(*page_);
    QVERIFY(QFileInfo(QDir(folder).filePath("Liquefaction_Report.docx")).isFile());

    // the next window opens its own store
    page_.reset();
    // Destroying the old store writes its pending changes, so the one opened next reads what the
    // page saved.
    settings_.reset();
    settings_ = std::make_unique<QSettings>(QStringLiteral("Tervalo"), QStringLiteral("Tervalo"));
    app::ReportPage next(*settings_, dialogs_);
    QCOMPARE(next.out_dir_edit()->text(), folder);
}

void TestReportPage::no_format_changes_nothing()
{
    page_->docx_box()->setChecked(false);
    page_->pdf_box()->setChecked(false);
    // The text and the bar's 40 are planted so that a refused request which clears the log or
    // resets the bar would be noticed.
    page_->log_view()->setPlainText("earlier");
    page_->progress_bar()->setValue(40);
    // Called directly because run_job expects the page to become busy, which must not happen here.
    page_->generate();

    QVERIFY(!page_->busy());
    QCOMPARE(dialogs_.boxes.size(), 1);
    QCOMPARE(dialogs_.boxes[0].kind, QStringLiteral("information"));
    QCOMPARE(dialogs_.boxes[0].title, QStringLiteral("خروجی"));
    QCOMPARE(dialogs_.boxes[0].text,
             QStringLiteral("حداقل یکی از قالب\u200cهای Word یا PDF را انتخاب کنید."));
    // A refused request must not become the remembered folder either.
    QVERIFY(!settings_->contains("out_dir"));
    QCOMPARE(page_->log_view()->toPlainText(), QStringLiteral("earlier"));
    QCOMPARE(page_->progress_bar()->value(), 40);
    QVERIFY(!page_->current_worker());
}

void TestReportPage::note_names_the_report_font()
{
    QStringList hints;
    // The hint labels share one object name, so all of them are collected and the expected
    // sentence is looked for among them. The font's name comes from report_docx, so the note has
    // to follow a change of the font.
    for (const QLabel* label : page_->findChildren<QLabel*>(QStringLiteral("PageHint")))
        hints << label->text();
    QVERIFY2(hints.contains(QStringLiteral("برای تولید PDF، Microsoft Word (ویندوز) یا LibreOffice باید نصب باشد. "
                                           "فونت گزارش «%1» است.")
                                .arg(QString::fromUtf8(report_docx::FA_FONT))),
             qPrintable(hints.join('\n')));
}

void TestReportPage::scope_says_site_or_borehole_data()
{
    QTest::addColumn<int>("boreholes");  // 0: a project without `boreholes`
    QTest::addColumn<QString>("scope");
    QTest::newRow("one borehole") << 0 << QStringLiteral("گزارش یک گمانه.");
    QTest::newRow("a site of one borehole is that borehole's") << 1 << QStringLiteral("گزارش یک گمانه.");
    QTest::newRow("a site of three")
        << 3
        << QStringLiteral("گزارش ساختگاه: هر ۳ گمانه در یک سند، با مقایسهٔ گمانه\u200cها، نتیجه برای ساختگاه و "
                          "مقطع گمانه\u200cها.");
}

// Builds a project of several boreholes out of the plain one by moving its layers, samples and
// tests into each borehole, while info and site stay at the top. With 0 the document is left
// without the boreholes key.
void TestReportPage::scope_says_site_or_borehole()
{
    QFETCH(int, boreholes);
    QFETCH(QString, scope);
    ProjectDocument project = valid_project();
    if (boreholes > 0) {
        // The three values are copied here, before the erase calls below remove them from the
        // project.
        ProjectDocument hole = {{"layers", project["layers"]}, {"samples", project["samples"]}, {"spt", project["spt"]}};
        project.erase("layers");
        project.erase("samples");
        project.erase("spt");
        project["boreholes"] = ProjectDocument::array();
        for (int i = 0; i < boreholes; ++i) {
            // The same object serves for every borehole: push_back copies it, so only the name
            // differs, BH-1, BH-2 and so on.
            hole["name"] = "BH-" + std::to_string(i + 1);
            project["boreholes"].push_back(hole);
        }
    }
    page_->set_project_source([project] { return project; });
    page_->follow_project();
    QCOMPARE(page_->scope_label()->text(), scope);
}

void TestReportPage::failure_is_logged_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("first_line");
    QTest::addColumn<int>("bar");  // the progress bar's last value; -1: not checked
    // The log tells each failure in Persian, never by an exception's type.
    QTest::newRow("folder cannot be made") << "folder" << "ساختن پوشه «" << -1;
    // The writer announces 30 before it throws, and 30 * 0.8 = 24 stays on the bar. The angle
    // brackets must reach the log as text and not be taken for markup.
    QTest::newRow("writer fails with context") << "writer" << "<CSR> is zero" << 24;
    // The analysis runs on the GUI thread, before any worker.
    QTest::newRow("analysis fails") << "analysis" << "نسبت تنش" << 4;
    // Also stops at 24, but with an exception that is not an engine::Error, so the log gives a
    // general sentence first and the exception's own text after it.
    QTest::newRow("unexpected fault") << "unexpected" << "کار با خطای پیش" << 24;
}

// Breaks the job at one of four places and then applies the same checks to each: an error heading
// in the log with a readable reason below it, one critical box, no closing line and nothing
// opened.
void TestReportPage::failure_is_logged()
{
    QFETCH(QString, fault);
    QFETCH(QString, first_line);
    QFETCH(int, bar);
    if (fault == "folder") {
        // A plain file stands where a folder is needed, so "taken/sub" cannot be created whatever
        // rights the user has.
        const QString blocker = out_->filePath("taken");
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        page_->out_dir_edit()->setText(blocker + "/sub");
    } else if (fault == "writer") {
        page_->set_job_parts(
            {[](const reportjob::Prepared&, const QString&, const report_docx::Progress& progress) {
                 progress(30, "first");
                 // The first argument must not show up in the log. The frame added afterwards is
                 // listed above the one given here, so the context reads from the outside in.
                 engine::Error e("ZeroCSR", "<CSR> is zero", "SPT test at 3 m");
                 e.add_frame("analysis");
                 throw e;
             },
             copying_converter});
    } else if (fault == "unexpected") {
        page_->set_job_parts(
            {[](const reportjob::Prepared&, const QString&, const report_docx::Progress& progress) {
                 progress(30, "first");
                 throw std::out_of_range("map::at");
             },
             copying_converter});
    } else {
        // Reached for "analysis". No job parts are set, as the fault comes before a writer is
        // called; the bar stops at 4, the first step's 5 scaled by 0.8.
        page_->set_source([] {
            ProjectDocument calm = valid_project();
            calm["site"]["amax"] = 0.0;  // valid, but the cyclic stress ratio is zero
            return std::optional(calm);
        });
    }
    run_job(*page_);

    const QStringList log = lines(page_->log_view());
    const int at = log.indexOf(QStringLiteral("خطا:"));
    QVERIFY2(at >= 0, qPrintable(log.join('\n')));
    // value() gives an empty string past the end of the list, so a missing line fails the check
    // instead of reading out of range.
    QVERIFY2(log.value(at + 1).startsWith(first_line), qPrintable(log.value(at + 1)));
    if (fault == "writer")
        QCOMPARE(log.mid(at + 1), (QStringList{"<CSR> is zero", "  ↳ analysis", "  ↳ SPT test at 3 m"}));
    // Two lines below the heading, after the general sentence, stands the technical detail with
    // the exception's text isolated left to right.
    if (fault == "unexpected")
        QCOMPARE(log.mid(at + 2), (QStringList{QStringLiteral("جزئیات فنی: ") + ltr("map::at")}));
    for (const QString& line : log.mid(at + 1))
        QVERIFY2(!line.contains(QStringLiteral("std::")) && !line.contains(QStringLiteral("Error:"))
                     && !line.contains(QStringLiteral("ZeroCSR")),
                 qPrintable(line));
    if (bar >= 0)
        QCOMPARE(page_->progress_bar()->value(), bar);
    QVERIFY(!log.contains(QStringLiteral("• پایان")));
    QCOMPARE(dialogs_.boxes.size(), 1);
    QCOMPARE(dialogs_.boxes[0].kind, QStringLiteral("critical"));
    QCOMPARE(dialogs_.boxes[0].title, QStringLiteral("خطا"));
    QCOMPARE(dialogs_.boxes[0].text,
             QStringLiteral("تولید گزارش با خطا مواجه شد. جزئیات در کادر گزارش آمده است."));
    // answer_yes is true here, so an offer to open a report would have left a path in opened.
    QVERIFY(dialogs_.opened.isEmpty());
}

// Covers closing the window during a job: the page asks for the close to be put off, lets the
// report finish and then closes the window itself.
void TestReportPage::close_waits_for_the_job()
{
    // The writer blocks on this promise, so the page stays busy for just as long as the checks
    // need, without any timing.
    std::promise<void> release;
    // The lambda captures it by copy, which a shared_future allows and a plain future does not.
    std::shared_future<void> released = release.get_future().share();
    page_->pdf_box()->setChecked(false);
    page_->set_job_parts({[released](const reportjob::Prepared& p, const QString& docx,
                                     const report_docx::Progress& progress) {
                              released.wait();
                              quick_builder(p, docx, progress);
                          },
                          {}});
    QWidget window;
    window.show();
    // With no job running there is nothing to wait for, so the window may close at once.
    QVERIFY(!page_->defer_close(&window));

    QSignalSpy finished(page_.get(), &app::ReportPage::job_finished);
    page_->generate();
    // True tells the caller to keep the window open; the page remembers it and closes it once the
    // job has ended.
    QVERIFY(page_->defer_close(&window));
    QVERIFY(page_->log_view()->toPlainText().contains(QStringLiteral("گزارش در حال تکمیل است")));
    QVERIFY(window.isVisible());

    // Should a check above fail first, the promise's destructor makes the future ready as well, so
    // the worker is not left waiting.
    release.set_value();
    QVERIFY(finished.wait(JOB_LIMIT_MS));
    // The window need not be closed yet when the signal arrives, so this keeps processing events
    // until it is.
    QTRY_VERIFY(!window.isVisible());
    QVERIFY(QFileInfo(QDir(out_->path()).filePath("Liquefaction_Report.docx")).isFile());
    // a closing window is not asked about opening the report
    QVERIFY(dialogs_.boxes.isEmpty());
}

void TestReportPage::name_with_folder_refused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("slash") << "reports/site A";
    // A backslash is refused like a slash, even where the system would allow it in a file name.
    // The outer spaces show that the message quotes the trimmed name.
    QTest::newRow("backslash") << "  ..\\site A ";
}

void TestReportPage::name_with_folder_refused()
{
    // Refused before anything changes, as when no format is chosen.
    QFETCH(QString, typed);
    page_->out_name_edit()->setText(typed);
    page_->log_view()->setPlainText("earlier");
    // The refusal comes within this call, so the page is already idle when the next line runs.
    page_->generate();

    QVERIFY(!page_->busy());
    QVERIFY(page_->generate_button()->isEnabled());
    QCOMPARE(dialogs_.boxes.size(), 1);
    QCOMPARE(dialogs_.boxes[0].kind, QStringLiteral("information"));
    QCOMPARE(dialogs_.boxes[0].title, QStringLiteral("خروجی"));
    QVERIFY2(dialogs_.boxes[0].text.contains(typed.trimmed()), qPrintable(dialogs_.boxes[0].text));
    QVERIFY(!settings_->contains("out_dir"));
    QCOMPARE(page_->log_view()->toPlainText(), QStringLiteral("earlier"));
    QVERIFY(!page_->current_worker());
    // Not even the folder "reports" may have been made.
    QVERIFY(QDir(out_->path()).isEmpty());
}

// Destroys a worker in the middle of a conversion. The destructor has to stop the external
// program, remove the job's files and report the end, all without running this thread's event
// loop.
void TestReportPage::worker_destroyed_while_converting()
{
    // A fake LibreOffice that has begun its PDF and would take ten minutes.
    testkit::FakePrograms fakes;
    // Its existence tells that the conversion has begun, and its content lets the test look for
    // the process afterwards.
    const QString pidfile = fakes.file("office.pid");
    // Relies on the converter's argument order: the sixth is the output folder and the seventh the
    // document. The script writes part of a PDF, starts a long sleep in the background, stores
    // that process's id and waits for it.
    QVERIFY(fakes.add("soffice", "f=${7##*/}; printf partial > \"$6/${f%.*}.pdf\"\n"
                                 "sleep 600 &\n"
                                 "echo $! > '" + pidfile.toUtf8() + "'\n"
                                 "wait\n"));

    // Anything that spins this thread's event loop would run this.
    bool events_served = false;
    QString message;
    {
        auto worker = std::make_unique<app::ReportWorker>(reportjob::prepare(valid_project()),
                                                          reportjob::Request{out_->path(), "r", true, true});
        QSignalSpy done(worker.get(), &app::ReportWorker::done);
        worker->start();
        // Sleeps instead of running the event loop. 18000 waits of 10 ms make 180 s, the same
        // bound as JOB_LIMIT_MS.
        for (int i = 0; i < 18000 && !QFileInfo::exists(pidfile); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        QVERIFY(QFileInfo::exists(pidfile));
        // the partial PDF is made beside, under a name of its own
        QCOMPARE(QDir(out_->path()).entryList({"*.pdf"}, QDir::Files | QDir::Hidden).size(), 1);
        // The final name must stay unused until the PDF is complete.
        QVERIFY(!QFileInfo::exists(QDir(out_->path()).filePath("r.pdf")));
        QMetaObject::invokeMethod(
            qApp, [&events_served] { events_served = true; }, Qt::QueuedConnection);
        worker.reset();  // stops the job and waits for it, and nothing else
        QVERIFY(!events_served);
        // The end is reported once, during the destruction, and as a failure. The message is
        // copied out because the spy lives only in this block.
        QCOMPARE(done.count(), 1);
        QCOMPARE(done.at(0).at(0).toBool(), false);
        message = done.at(0).at(3).toString();
    }

    QVERIFY2(message.contains(QStringLiteral("لغو")), qPrintable(message));
    // No file of the job stays, whole or partial, and the office is gone.
    QCOMPARE(QDir(out_->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QFile pid(pidfile);
    QVERIFY(pid.open(QIODevice::ReadOnly));
    const QString proc = QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid.readAll().trimmed()));
    // A process that was killed can remain as a zombie until its parent collects it, so state Z
    // counts as gone too. The check is repeated because that may take a moment; where there is no
    // /proc, it passes at once.
    QTRY_VERIFY(!QFileInfo::exists(proc) || [&] {
        QFile stat(proc);
        return stat.open(QIODevice::ReadOnly) && stat.readAll().contains(") Z ");
    }());
    // Shows that the queued call was really pending: it runs as soon as events are processed, so
    // the flag being false earlier meant that no event loop had run.
    QCoreApplication::processEvents();
    QVERIFY(events_served);
}

void TestReportPage::cancel_keeps_the_earlier_report()
{
    // An earlier report of the same name, and a converter that has begun its
    // PDF and runs until it is stopped.
    const QDir dir(out_->path());
    // In alphabetical order, as entryList returns its names, so the list can be compared with the
    // folder's content directly.
    const QStringList names{"Liquefaction_Report.docx", "Liquefaction_Report.pdf"};
    for (const QString& name : names)
        QVERIFY(write_file(dir.filePath(name), "earlier " + name.toUtf8()));
    page_->set_job_parts({quick_builder, [](const QString&, const QString& pdf,
                                            const pdf_export::ConvertOptions& options) {
                              QFile f(pdf);
                              if (f.open(QIODevice::WriteOnly))
                                  f.write("%PDF");
                              f.close();
                              // Ends on a stop request or after 4000 waits of 5 ms, about 20 s, so
                              // a cancellation that does not arrive fails the test instead of
                              // hanging it.
                              for (int i = 0; i < 4000 && !options.stop.stop_requested(); ++i)
                                  QThread::msleep(5);
                              return pdf_export::ConvertResult{false, QStringLiteral("stopped")};
                          }});
    QVERIFY(!page_->cancel_button()->isEnabled());
    QSignalSpy finished(page_.get(), &app::ReportPage::job_finished);
    QSignalSpy status(page_.get(), &app::ReportPage::status_message);
    page_->show();
    // The click is handled before this returns, and the fake answers the question within it, so
    // the box can be checked on the next line.
    QTest::mouseClick(page_->generate_button(), Qt::LeftButton);
    QCOMPARE(dialogs_.boxes.size(), 1);  // agreed to replace them
    QCOMPARE(dialogs_.boxes[0].kind, QStringLiteral("question"));
    QVERIFY(page_->cancel_button()->isEnabled());
    // The earlier PDF and the new one, which is written beside it under another name until the job
    // succeeds.
    QTRY_COMPARE(dir.entryList({"*.pdf"}, QDir::Files | QDir::Hidden).size(), 2);  // the new PDF begun
    // With a maximum of 0, QProgressBar shows activity instead of a percentage; the page does this
    // while the converter runs.
    QTRY_COMPARE(page_->progress_bar()->maximum(), 0);
    // Cancelled from the keyboard.
    page_->cancel_button()->setFocus();
    QTest::keyClick(page_->cancel_button(), Qt::Key_Space);
    QVERIFY(finished.wait(JOB_LIMIT_MS));

    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QVERIFY(!page_->cancel_button()->isEnabled());
    QVERIFY(page_->generate_button()->isEnabled());
    // Told as a cancellation, not as an error: no box, the bar back at 0.
    QCOMPARE(dialogs_.boxes.size(), 1);
    QCOMPARE(page_->progress_bar()->maximum(), 100);
    QCOMPARE(page_->progress_bar()->value(), 0);
    // The last two lines are taken from the end because the number of lines before them depends on
    // how far the job came.
    QCOMPARE(lines(page_->log_view()).mid(lines(page_->log_view()).size() - 2),
             (QStringList{"ساختن گزارش لغو شد.", "فایل\u200cهای قبلی گزارش دست نخورده ماندند."}));
    QVERIFY(!page_->log_view()->toPlainText().contains(QStringLiteral("خطا:")));
    QCOMPARE(status.size(), 1);
    QCOMPARE(status.at(0).at(0).toString(), QStringLiteral("ساختن گزارش لغو شد."));
    // The earlier report as it was, and nothing else.
    QCOMPARE(dir.entryList(QDir::Files | QDir::Hidden), names);
    for (const QString& name : names)
        QCOMPARE(read_file(dir.filePath(name)), "earlier " + name.toUtf8());

    // The log follows its last line.
    page_->resize(600, 500);
    page_->show();
    page_->cancel(); // nothing runs: no effect
    page_->set_job_parts({[](const reportjob::Prepared& p, const QString& docx,
                             const report_docx::Progress& progress) {
                              // Sixty extra lines make the log taller than its view. Without them
                              // there would be no range to scroll, and the check of the bar's
                              // position would prove nothing.
                              for (int i = 0; i < 60; ++i)
                                  progress(30, "step");
                              quick_builder(p, docx, progress);
                          },
                          copying_converter});
    // This job finds the earlier files as well; the fake still agrees to replace them.
    run_job(*page_);
    QScrollBar* bar = page_->log_view()->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QTRY_COMPARE(bar->value(), bar->maximum());
}

void TestReportPage::failure_keeps_the_earlier_report()
{
    // The writer fails half-way through the new report: the error path,
    // and the earlier report as it was.
    const QDir dir(out_->path());
    const QStringList names{"Liquefaction_Report.docx", "Liquefaction_Report.pdf"};
    for (const QString& name : names)
        QVERIFY(write_file(dir.filePath(name), "earlier " + name.toUtf8()));
    page_->set_job_parts({[](const reportjob::Prepared& p, const QString& docx,
                             const report_docx::Progress& progress) {
                              // The new Word file is fully written when the exception comes, so
                              // this shows that it is not put in place of the earlier one before
                              // the job has succeeded.
                              quick_builder(p, docx, progress);
                              throw std::runtime_error("the disk is full");
                          },
                          copying_converter});
    run_job(*page_);
    // The question about replacing the files comes first, then the error.
    QCOMPARE(dialogs_.boxes.size(), 2);
    QCOMPARE(dialogs_.boxes[1].kind, QStringLiteral("critical"));
    QVERIFY(page_->log_view()->toPlainText().contains(QStringLiteral("the disk is full")));
    QCOMPARE(dir.entryList(QDir::Files | QDir::Hidden), names);
    for (const QString& name : names)
        QCOMPARE(read_file(dir.filePath(name)), "earlier " + name.toUtf8());
}

void TestReportPage::replace_question_data()
{
    QTest::addColumn<QStringList>("earlier");  // files there before
    QTest::addColumn<bool>("docx");
    QTest::addColumn<bool>("pdf");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("named");    // the names the question gives; empty: not asked

    const QString d = "Liquefaction_Report.docx";
    const QString p = "Liquefaction_Report.pdf";
    // With No, the earlier file has to survive. Only the file that would be replaced is named.
    QTest::newRow("Word file there, No") << QStringList{d} << true << false << false << QStringList{name_line(d)};
    QTest::newRow("both there, Yes") << QStringList{d, p} << true << true << true
                                     << QStringList{name_line(d), name_line(p)};
    // The Word file is replaced only if the conversion fails and the job falls back to it, as in
    // pdf_only, so the question names it with that condition.
    QTest::newRow("PDF alone asked, Word file there, No")
        << QStringList{d} << false << true << false
        << QStringList{name_line(d) + " (فقط اگر ساختن PDF ممکن نشود)"};
    // A Word report does not write the PDF, so the existing one is in no danger and there is
    // nothing to ask.
    QTest::newRow("only a PDF there, Word alone asked: not asked")
        << QStringList{p} << true << false << false << QStringList{};
}

void TestReportPage::replace_question()
{
    QFETCH(QStringList, earlier);
    QFETCH(bool, docx);
    QFETCH(bool, pdf);
    QFETCH(bool, yes);
    QFETCH(QStringList, named);
    const QDir dir(out_->path());
    for (const QString& name : earlier)
        QVERIFY(write_file(dir.filePath(name), "earlier " + name.toUtf8()));
    page_->docx_box()->setChecked(docx);
    page_->pdf_box()->setChecked(pdf);
    page_->set_job_parts({quick_builder, copying_converter});
    page_->log_view()->setPlainText("earlier");
    dialogs_.answer_yes = yes;
    QSignalSpy finished(page_.get(), &app::ReportPage::job_finished);
    // The question is asked and answered inside this call, so after a No the page is idle as soon
    // as it returns.
    page_->generate();

    if (named.isEmpty()) {
        // No question first; the job runs, and the PDF there is not touched.
        QVERIFY(page_->busy());
        QVERIFY(finished.wait(JOB_LIMIT_MS));
        // The one box is the offer to open the finished report, which its title confirms.
        QCOMPARE(dialogs_.boxes.size(), 1);
        QCOMPARE(dialogs_.boxes[0].title, QStringLiteral("گزارش آماده است"));
        QCOMPARE(read_file(dir.filePath(earlier[0])), "earlier " + earlier[0].toUtf8());
        return;
    }
    QVERIFY(!dialogs_.boxes.isEmpty());
    QCOMPARE(dialogs_.boxes[0].kind, QStringLiteral("question"));
    QCOMPARE(dialogs_.boxes[0].title, QStringLiteral("جایگزینی گزارش قبلی"));
    const QString folder = ltr(QDir::toNativeSeparators(out_->path()));
    // One file and several files take different sentences, so the expected text is chosen by the
    // number of names; several names stand on lines of their own.
    QCOMPARE(dialogs_.boxes[0].text,
             named.size() == 1
                 ? QStringLiteral("این فایل در پوشهٔ %1 از پیش هست:\n%2\nگزارش تازه جای آن را بگیرد؟")
                       .arg(folder, named[0])
                 : QStringLiteral("این فایل\u200cها در پوشهٔ %1 از پیش هستند:\n%2\nگزارش تازه جای آن\u200cها را بگیرد؟")
                       .arg(folder, named.join('\n')));
    if (!yes) {
        // Nothing starts, nothing changes.
        QVERIFY(!page_->busy());
        QVERIFY(!page_->current_worker());
        QCOMPARE(dialogs_.boxes.size(), 1);
        QCOMPARE(page_->log_view()->toPlainText(), QStringLiteral("earlier"));
        QVERIFY(!settings_->contains("out_dir"));
        // The list of earlier files doubles as the expected content of the folder, hidden files
        // included, so a leftover temporary file would fail here.
        QCOMPARE(dir.entryList(QDir::Files | QDir::Hidden), earlier);
        for (const QString& name : earlier)
            QCOMPARE(read_file(dir.filePath(name)), "earlier " + name.toUtf8());
        return;
    }
    QVERIFY(finished.wait(JOB_LIMIT_MS));
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    // "PK" comes from quick_builder and reaches the PDF through copying_converter, so both files
    // are shown to be new.
    for (const QString& name : earlier)
        QCOMPARE(read_file(dir.filePath(name)), QByteArray("PK"));
    QCOMPARE(dir.entryList(QDir::Files | QDir::Hidden), earlier);
}

// Takes one page through an unsaved project, a saved one, another, the first again and back to
// unsaved, then opens a second page on the same settings. At each stop the proposed folder and
// name are compared.
void TestReportPage::proposal_follows_the_project()
{
    // The project's file and borehole as the window would give them.
    QString file;
    QString borehole = "BH/7";
    const QString last = out_->filePath("last");
    // Stored before the page is built, as the folder an earlier report would have left behind.
    settings_->setValue("out_dir", last);
    // A page of its own, because page_ was built before out_dir was stored and had a folder set by
    // init.
    auto page = std::make_unique<app::ReportPage>(*settings_, dialogs_);
    page->set_source([] { return std::optional(valid_project()); });
    // Captured by reference, so assigning to file or borehole below acts like the window switching
    // to another project or borehole.
    page->set_file_source([&file] { return file; });
    page->set_borehole_source([&borehole] { return borehole; });
    page->set_job_parts({quick_builder, {}});
    page->pdf_box()->setChecked(false);
    QLineEdit* dir = page->out_dir_edit();
    QLineEdit* name = page->out_name_edit();

    // Unsaved: the last report's folder, a name from the borehole, made safe.
    page->follow_project();
    QCOMPARE(dir->text(), last);
    // The slash of "BH/7" becomes an underscore, since the page refuses a name that contains a
    // folder separator.
    QCOMPARE(name->text(), QStringLiteral("BH_7"));
    // A name not typed by the user follows the borehole when the page shows.
    borehole = "BH-8";
    page->show();
    QCOMPARE(name->text(), QStringLiteral("BH-8"));
    page->hide();
    // A name the user typed stays.
    name->selectAll();
    // Real key events, because setText does not emit textEdited; this way the page can tell the
    // user's own name from its proposal.
    QTest::keyClicks(name, "my report");
    borehole = "BH-9";
    page->show();
    QCOMPARE(name->text(), QStringLiteral("my report"));

    // Saved: the project file's folder and name.
    const QString site = out_->filePath("projects/Site A.json");
    file = site;
    // The name typed for the unsaved project gives way here, as the page now follows another one.
    page->follow_project();
    QCOMPARE(dir->text(), out_->filePath("projects"));
    QCOMPARE(name->text(), QStringLiteral("Site A"));

    // The user's folder and name for this project's report are kept for it.
    dir->selectAll();
    QTest::keyClicks(dir, out_->filePath("reports"));
    name->selectAll();
    QTest::keyClicks(name, "Site A final");
    QSignalSpy finished(page.get(), &app::ReportPage::job_finished);
    QTest::mouseClick(page->generate_button(), Qt::LeftButton);
    QVERIFY(finished.wait(JOB_LIMIT_MS));
    // The folder "reports" did not exist before, so the job has made it at the typed place.
    QVERIFY(QFileInfo(out_->filePath("reports/Site A final.docx")).isFile());

    file = out_->filePath("projects/Other.json");
    // The folder and name typed for "Site A" must not carry over to a project that has none of its
    // own.
    page->follow_project();
    QCOMPARE(dir->text(), out_->filePath("projects"));
    QCOMPARE(name->text(), QStringLiteral("Other"));
    file = site;
    page->follow_project();
    QCOMPARE(dir->text(), out_->filePath("reports"));
    QCOMPARE(name->text(), QStringLiteral("Site A final"));

    // Unsaved again: the last report's folder and the borehole.
    file.clear();
    page->follow_project();
    // "reports" and no longer "last", because the report made above is now the latest. The
    // borehole is still the "BH-9" assigned earlier.
    QCOMPARE(dir->text(), out_->filePath("reports"));
    QCOMPARE(name->text(), QStringLiteral("BH-9"));

    // The next window remembers them too.
    page.reset();
    settings_ = std::make_unique<QSettings>(QStringLiteral("Tervalo"), QStringLiteral("Tervalo"));
    app::ReportPage next(*settings_, dialogs_);
    file = site;
    next.set_file_source([&file] { return file; });
    next.follow_project();
    QCOMPARE(next.out_dir_edit()->text(), out_->filePath("reports"));
    QCOMPARE(next.out_name_edit()->text(), QStringLiteral("Site A final"));
}

void TestReportPage::conversion_shows_activity_and_seconds()
{
    // A converter that runs until the test has seen the bar move and two
    // seconds counted (however slow the machine); the bar then stops.
    auto release = std::make_shared<std::atomic<bool>>(false);
    // The flag is written here and read on the worker's thread, hence atomic. The shared pointer
    // keeps it alive in the lambda even if this function returns early.
    page_->set_job_parts({quick_builder, [release](const QString& docx, const QString& pdf,
                                                   const pdf_export::ConvertOptions& options) {
                              // Also gives up after 6000 waits of 10 ms, about 60 s, or on a stop
                              // request, so a failed check does not leave the job running without
                              // end.
                              for (int i = 0; i < 6000 && !*release && !options.stop.stop_requested(); ++i)
                                  QThread::msleep(10);
                              return copying_converter(docx, pdf, options);
                          }});
    QSignalSpy finished(page_.get(), &app::ReportPage::job_finished);
    page_->generate();
    QTRY_COMPARE(page_->progress_bar()->maximum(), 0); // busy: activity, not a stopped 85 %
    // The label counts in Persian digits. The usual limit of 5 s could be too short on a slow
    // machine, so 30 s are allowed.
    QTRY_COMPARE_WITH_TIMEOUT(page_->elapsed_label()->text(), QStringLiteral("۲ ثانیه"), 30000);
    *release = true;
    QVERIFY(finished.wait(JOB_LIMIT_MS));
    // The maximum must return from 0 to 100, or the bar would go on showing activity after the job
    // has ended.
    QCOMPARE(page_->progress_bar()->maximum(), 100);
    QCOMPARE(page_->progress_bar()->value(), 100);
}

QTEST_MAIN(TestReportPage)
#include "tst_reportpage.moc"
