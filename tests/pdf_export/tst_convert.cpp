// The LibreOffice route with fake converters: small shell scripts named
// soffice and libreoffice in a temporary folder that is the whole PATH.
// A fake gets "-env:UserInstallation=URL" "--headless" "--convert-to" PDF_TARGET
// "--outdir" OUTDIR DOCX as $1 .. $7.
#include "pdf_export/convert.h"
#include "pdf_export/soffice_candidates.h"
#include "pdf_export/texts.h"

#include "fake_programs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stop_token>
#include <thread>

using namespace std::chrono_literals;
using pdf_export::ConvertOptions;

namespace {

// The first line of the failure texts checked below; the lines about single attempts follow it.
const QString SENTENCE = QString::fromUtf8(pdf_export::texts::NEEDS_OFFICE);

/// Script body that writes a PDF where LibreOffice would: OUTDIR/<docx base>.pdf.
const QByteArray WRITES = "f=${7##*/}; printf '%%PDF-1.4 fake\\n' > \"$6/${f%.*}.pdf\"\n";

// A file that is missing or cannot be opened reads as empty, so tests for which the difference
// matters ask QFileInfo::exists as well.
QByteArray read_all(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates missing parent folders and replaces earlier content. The file is closed on return, so a
// converter started afterwards sees all of it. A failed QVERIFY2 marks the test as failed but
// leaves only this helper; the calling test goes on.
void write_file(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(content);
}

/// Whether process pid is still running (a zombie counts as ended).
bool running(const QByteArray& pid)
{
    // The entry disappears once the process has ended and been reaped, so an empty read means it
    // is gone.
    const QByteArray stat = read_all(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid.trimmed())));
    if (stat.isEmpty())
        return false;
    // The line reads like "12 (sleep) Z 1 ...". The name in parentheses may itself hold blanks or
    // a ")", so the search runs from the end. Here the ")" is at 9 and the state letter at 9 + 2 =
    // 11.
    const qsizetype close = stat.lastIndexOf(')');
    return close < 0 || stat.mid(close + 2, 1) != "Z";
}

} // namespace

// Puts scripts in place of the office programs, runs the conversion and judges it by three things:
// the returned text, the files left on disk and what the scripts logged. Scripts call /bin/sleep
// and /bin/cp by full path, because the PATH holds nothing but the fakes.
class TestConvert : public QObject {
    Q_OBJECT

private:
    // The fakes, their folder the whole PATH; fresh for every test function.
    std::unique_ptr<testkit::FakePrograms> fakes_;
    // Owned here: made in init() and deleted in cleanup(), which also removes the folder with its
    // files.
    QTemporaryDir* work_ = nullptr; // documents and results

    QString bin(const QString& name) const { return fakes_->file(name); }
    QString work(const QString& name) const { return work_->filePath(name); }

    /// Installs a fake executable; script is its body after "#!/bin/sh".
    void fake(const QString& name, const QByteArray& script, const QByteArray& interpreter = "#!/bin/sh")
    {
        // The interpreter line can be replaced by one that names no existing program; the file is
        // then found as a candidate but cannot be started.
        QVERIFY(fakes_->add(name, interpreter + "\n" + script));
    }

    /// Body that logs its arguments, one a line, to the file log.
    QByteArray logs_to(const QString& log) const
    {
        // The shell's printf repeats its format for every argument, which gives one line each. A
        // new run overwrites the log, and the path stands in single quotes, so it must not contain
        // one.
        return "printf '%s\\n' \"$@\" > '" + log.toUtf8() + "'\n";
    }

private slots:
    // Qt Test calls this before every row of a data table too, so rows do not see each other's
    // programs or files.
    void init()
    {
        fakes_ = std::make_unique<testkit::FakePrograms>();
        work_ = new QTemporaryDir;
        QVERIFY(fakes_->isValid() && work_->isValid());
    }

    void cleanup()
    {
        fakes_.reset(); // the PATH before it comes back
        delete work_;
    }

    void candidates_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("none") << QStringList{} << QStringList{};
        // Installed in the reverse order, so the expected order can only come from the lookup
        // itself.
        QTest::newRow("soffice then libreoffice")
            << QStringList{"libreoffice", "soffice"} << QStringList{"soffice", "libreoffice"};
        QTest::newRow("libreoffice alone") << QStringList{"libreoffice"} << QStringList{"libreoffice"};
    }

    void candidates()
    {
        QFETCH(QStringList, installed);
        QFETCH(QStringList, expected);
        for (const QString& name : installed)
            fake(name, "exit 0");
        QStringList got;
        // Hands out one candidate per call and an empty optional at the end.
        auto candidates = pdf_export::_soffice_candidates();
        while (const auto exe = candidates.next())
            got << *exe;
        QStringList want;
        for (const QString& name : expected)
            want << bin(name);
        QCOMPARE(got, want);
    }

    void candidates_are_looked_up_when_asked_for()
    {
        fake("soffice", "exit 0");
        auto candidates = pdf_export::_soffice_candidates();
        QCOMPARE(candidates.next(), std::optional<QString>(bin("soffice")));
        // Added after the first candidate has been handed out; a list gathered at the start would
        // miss it.
        fake("libreoffice", "exit 0");
        QCOMPARE(candidates.next(), std::optional<QString>(bin("libreoffice")));
        QCOMPARE(candidates.next(), std::nullopt);
    }

    // Outcomes of the attempts. A stale file is at pdf beforehand: it must
    // never pass for a result.
    void outcomes_data()
    {
        QTest::addColumn<QByteArray>("soffice");     // "" = not installed
        QTest::addColumn<QByteArray>("libreoffice"); // "" = not installed
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("lines"); // patterns of the failure lines, or the engine

        // A soffice value starting with "#!" is taken by outcomes() as the interpreter line, not
        // as a script body.
        const QByteArray no_shell = "#!/nonexistent/interpreter\n";
        QTest::newRow("no LibreOffice: the sentence alone")
            << QByteArray() << QByteArray() << false << QStringList{};
        // The attempt fails because no PDF appears, yet it has no exit code or error to report, so
        // the text holds only the opening sentence.
        QTest::newRow("exit 0 without output adds no line")
            << QByteArray("exit 0") << QByteArray() << false << QStringList{};
        QTest::newRow("non-zero exits: one line each, in order")
            << QByteArray("exit 3") << QByteArray("exit 5") << false
            << QStringList{"^LibreOffice: .*/soffice\\b.*\\b3\\b", "^LibreOffice: .*/libreoffice\\b.*\\b5\\b"};
        // The shell sends the signal to itself, so this run ends by a crash and not by an exit
        // code. Its line must contain the Persian word in the pattern.
        QTest::newRow("cannot start, then crash")
            << no_shell << QByteArray("kill -SEGV $$") << false
            << QStringList{"^LibreOffice: .*/soffice\\b.+", "^LibreOffice: .*/libreoffice\\b.*ناگهانی"};
        // Once a later candidate succeeds, the failure of the earlier one is no longer mentioned:
        // the text is just the engine's name.
        QTest::newRow("failure then success") << QByteArray("exit 1") << WRITES << true
                                              << QStringList{"LibreOffice"};
        QTest::newRow("exit 0 without output then success")
            << QByteArray("exit 0") << WRITES << true << QStringList{"LibreOffice"};
    }

    void outcomes()
    {
        QFETCH(QByteArray, soffice);
        QFETCH(QByteArray, libreoffice);
        QFETCH(bool, ok);
        QFETCH(QStringList, lines);
        // trimmed() takes off the line break, since fake() adds its own after the interpreter
        // line.
        if (soffice.startsWith("#!"))
            fake("soffice", "exit 0", soffice.trimmed());
        else if (!soffice.isEmpty())
            fake("soffice", soffice);
        if (!libreoffice.isEmpty())
            fake("libreoffice", libreoffice);
        write_file(work("report.docx"), "docx");
        write_file(work("report.pdf"), "stale");

        const auto result = pdf_export::convert(work("report.docx"), work("report.pdf"));

        QCOMPARE(result.ok, ok);
        if (ok) {
            QCOMPARE(result.text, lines.first());
            // The fake's content shows that the stale file was replaced; its mere existence would
            // prove nothing.
            QCOMPARE(read_all(work("report.pdf")), QByteArray("%PDF-1.4 fake\n"));
            return;
        }
        // A failed conversion also removes the stale file, so an old PDF cannot be mistaken for a
        // new one.
        QVERIFY(!QFileInfo::exists(work("report.pdf")));
        QVERIFY2(result.text.startsWith(SENTENCE + '\n'), qPrintable(result.text));
        const QString rest = result.text.mid(SENTENCE.size() + 1);
        // Splitting an empty string would give one empty part and a count of 1, so that case is
        // handled apart.
        const QStringList got = rest.isEmpty() ? QStringList{} : rest.split('\n');
        QCOMPARE(got.size(), lines.size());
        for (qsizetype i = 0; i < got.size(); ++i)
            QVERIFY2(QRegularExpression(lines[i]).match(got[i]).hasMatch(), qPrintable(got[i]));
    }

    void document_is_never_replaced()
    {
        // This fake would deliver a PDF, so the failure comes from the paths and not from the
        // program.
        fake("soffice", WRITES);
        write_file(work("report.docx"), "docx");

        const auto result = pdf_export::convert(work("report.docx"), work("report.docx"));

        QVERIFY(!result.ok);
        // The reason is given on a line starting with "PDF: ", and no attempt of LibreOffice is
        // reported.
        QVERIFY2(result.text.startsWith(SENTENCE + "\nPDF: ") && !result.text.contains("LibreOffice: "),
                 qPrintable(result.text));
        QCOMPARE(read_all(work("report.docx")), QByteArray("docx"));
    }

    // Where LibreOffice writes and where the result ends up. The docx folder
    // name would break a command built for a shell.
    void output_placement_data()
    {
        QTest::addColumn<QString>("pdf"); // relative to the work folder
        QTest::addColumn<bool>("relative_paths");
        QTest::newRow("same folder, same name: nothing moved") << "in a;b $(touch pwned)/report.pdf" << false;
        // The program names its output after the document, so report.pdf has to be moved to
        // final.pdf afterwards.
        QTest::newRow("same folder, other name") << "in a;b $(touch pwned)/final.pdf" << false;
        QTest::newRow("other folder, other name") << "out 'x'/final.pdf" << false;
        QTest::newRow("relative paths made absolute") << "out 'x'/final.pdf" << true;
    }

    void output_placement()
    {
        QFETCH(QString, pdf);
        QFETCH(bool, relative_paths);
        const QString log = work("args.log");
        fake("soffice", logs_to(log) + WRITES);
        const QString docx = work("in a;b $(touch pwned)/report.docx");
        write_file(docx, "docx");
        write_file(work(pdf), "stale");
        // The converter is expected to write straight into the folder of the final PDF, so this
        // path also gives the --outdir value checked below.
        const QString target = QFileInfo(work(pdf)).absoluteFilePath();
        const QString outdir = QFileInfo(target).absolutePath();
        const QString saved_cwd = QDir::currentPath();
        // Relative paths are resolved against the current folder, so it is switched to the work
        // folder for the call.
        if (relative_paths)
            QDir::setCurrent(work_->path());

        const auto result = relative_paths ? pdf_export::convert(QDir(work_->path()).relativeFilePath(docx), pdf)
                                           : pdf_export::convert(docx, target);
        // Restored before the first check, because a failing QCOMPARE returns at once and would
        // leave the later tests in the wrong folder.
        QDir::setCurrent(saved_cwd);

        QCOMPARE(result.ok, true);
        QCOMPARE(result.text, QStringLiteral("LibreOffice"));
        QCOMPARE(read_all(target), QByteArray("%PDF-1.4 fake\n"));
        QStringList args = QString::fromUtf8(read_all(log)).split('\n', Qt::SkipEmptyParts);
        // The profile folder differs from run to run, so only the start of this argument is
        // checked. It is then taken off and the rest compared exactly.
        QVERIFY(!args.isEmpty() && args.takeFirst().startsWith("-env:UserInstallation=file://"));
        // PDF/A-2b, tagged
        QCOMPARE(args, (QStringList{"--headless", "--convert-to",
                                    R"(pdf:writer_pdf_Export:{"SelectPdfVersion":{"type":"long","value":"2"},)"
                                    R"("UseTaggedPDF":{"type":"boolean","value":"true"},)"
                                    R"("ReduceImageResolution":{"type":"boolean","value":"false"},)"
                                    R"("UseLosslessCompression":{"type":"boolean","value":"true"}})",
                                    "--outdir", outdir, QFileInfo(docx).absoluteFilePath()}));
        // The file under the program's own name must be gone after the move, not left beside the
        // result.
        if (QFileInfo(target).fileName() != "report.pdf")
            QVERIFY(!QFileInfo::exists(QDir(outdir).filePath("report.pdf")));
        // Two files, the document and its PDF, when both share the folder; otherwise the document
        // alone. Stray files would raise the count.
        QCOMPARE(QDir(QFileInfo(docx).absolutePath()).entryList(QDir::Files).size(),
                 QFileInfo(target).absolutePath() == QFileInfo(docx).absolutePath() ? 2 : 1);
        // A shell that expanded the folder name would have run its touch command and created this
        // file, in the work folder or in the current one.
        QVERIFY(!QFileInfo::exists(work("pwned")) && !QFileInfo::exists("pwned"));
    }

    // A run past the limit is stopped with everything it started, and the
    // next candidate is tried.
    void time_limit_stops_the_run()
    {
        const QString pidfile = work("child.pid");
        // Starts a child of its own and waits for it, so that stopping the script alone would
        // leave a process behind. The child's number goes to a file for the check at the end.
        fake("soffice", "/bin/sleep 60 &\necho $! > '" + pidfile.toUtf8() + "'\nwait\n");
        fake("libreoffice", "exit 4");
        write_file(work("report.docx"), "docx");
        ConvertOptions options;
        // Far below the 60 s that the child sleeps, so the run can only end in time by being
        // stopped.
        options.timeout = 2s;

        const auto result = pdf_export::convert(work("report.docx"), work("report.pdf"), options);

        QVERIFY(!result.ok);
        const QStringList lines = result.text.split('\n');
        // The opening sentence, the time limit of soffice and the exit code 4 of libreoffice.
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines[1].startsWith("LibreOffice: ") && lines[1].contains(bin("soffice"))
                     && lines[1].contains(" 2 ثانیه"),
                 qPrintable(lines[1]));
        QVERIFY2(lines[2].startsWith("LibreOffice: ") && lines[2].contains(" 4 "), qPrintable(lines[2]));
        const QByteArray pid = read_all(pidfile);
        QVERIFY(!pid.isEmpty());
        // Checks repeatedly for a few seconds, since the child may take a moment to disappear
        // after it is killed.
        QTRY_VERIFY(!running(pid));
    }

    // A stop request ends the running LibreOffice with everything it
    // started, tries no further candidate and leaves no PDF, not even the
    // part one had written; a request made before the call runs nothing.
    void stop_request_data()
    {
        QTest::addColumn<bool>("while_running");
        QTest::newRow("while LibreOffice runs") << true;
        QTest::newRow("before the call") << false;
    }

    void stop_request()
    {
        QFETCH(bool, while_running);
        const QString pidfile = work("child.pid");
        // The partial PDF is written before the child's number, so once that file exists there is
        // a partial result to clean up.
        fake("soffice", "f=${7##*/}; printf '%%PDF-1.4 partial' > \"$6/${f%.*}.pdf\"\n"
                        "/bin/sleep 60 &\necho $! > '" + pidfile.toUtf8() + "'\nwait\n");
        // This one would succeed and leave a log, so a missing second.log shows that it was not
        // tried.
        fake("libreoffice", logs_to(work("second.log")) + WRITES);
        write_file(work("report.docx"), "docx");
        std::stop_source source;
        ConvertOptions options;
        options.stop = source.get_token();
        if (!while_running)
            source.request_stop();

        // convert() blocks this thread, so the request has to come from another one. It waits for
        // the child's number to appear, at most 6000 x 10 ms = 60 s. If the stop was requested
        // before, the loop ends at once and the second request has no effect.
        std::thread stopper([&] {
            // Bounded: without the child the stop comes after 60 s anyway.
            for (int i = 0; i < 6000 && !source.stop_requested() && !QFileInfo::exists(pidfile); ++i)
                std::this_thread::sleep_for(10ms);
            source.request_stop();
        });
        const auto result = pdf_export::convert(work("report.docx"), work("report.pdf"), options);
        // Joined before any check: a failing QVERIFY returns, and destroying a thread that is
        // still joinable ends the program.
        stopper.join();

        QVERIFY(!result.ok);
        const QStringList lines = result.text.split('\n');
        QCOMPARE(lines.first(), SENTENCE);
        QCOMPARE(lines.last(), QString::fromUtf8(pdf_export::texts::CANCELLED));
        // The sentence, the line about soffice and the cancellation; without a started run the
        // middle line is missing.
        QCOMPARE(lines.size(), while_running ? 3 : 2);
        QVERIFY(!QFileInfo::exists(work("report.pdf")));
        QVERIFY(!QFileInfo::exists(work("second.log")));
        // The fake writes this file when it runs, so its absence proves that nothing was started.
        QCOMPARE(QFileInfo::exists(pidfile), while_running);
        if (while_running) {
            QVERIFY2(lines[1].startsWith("LibreOffice: ") && lines[1].contains(bin("soffice")),
                     qPrintable(lines[1]));
            QTRY_VERIFY(!running(read_all(pidfile)));
        }
    }

    // Each run has a profile of its own, removed afterwards, carrying the
    // substitute font when a fonts folder is given.
    void private_profile_data()
    {
        QTest::addColumn<bool>("with_fonts");
        QTest::newRow("fonts folder given") << true;
        QTest::newRow("no fonts folder") << false;
    }

    void office_count_data()
    {
        // The expected count is the smallest of documents, cores and 4, but at least 1: 5
        // documents on 2 cores give 2, and 20 on 16 give 4. A core count of 0 stands for unknown,
        // as std::thread::hardware_concurrency reports it.
        QTest::addColumn<int>("documents");
        QTest::addColumn<int>("cores");
        QTest::addColumn<int>("expected");
        QTest::newRow("no document") << 0 << 4 << 1;
        QTest::newRow("one document") << 1 << 8 << 1;
        QTest::newRow("one a core") << 5 << 2 << 2;
        QTest::newRow("no more than the documents") << 3 << 8 << 3;
        QTest::newRow("no more than four") << 20 << 16 << 4;
        QTest::newRow("four cores, five documents") << 5 << 4 << 4;
        QTest::newRow("cores unknown") << 3 << 0 << 1;
    }

    void office_count()
    {
        QFETCH(int, documents);
        QFETCH(int, cores);
        QFETCH(int, expected);
        QCOMPARE(int(pdf_export::office_count(std::size_t(documents), unsigned(cores))), expected);
    }

    void batch_shared_among_offices()
    {
        // Every run writes the PDFs of all its documents and logs, a line a
        // document, the profile it was given.
        const QString log = work("runs.log");
        // shift 6 drops the options, which leaves only the documents, however many this run was
        // given. The log is opened for appending because several runs share it.
        fake("soffice", "p=$1; out=$6; shift 6\nfor d in \"$@\"; do f=${d##*/}; printf '%%PDF-1.4 fake\\n' > "
                        "\"$out/${f%.*}.pdf\"; echo \"$p $f\" >> '"
                            + log.toUtf8() + "'; done\n");
        std::vector<pdf_export::Conversion> items;
        for (int i = 1; i <= 5; ++i) {
            write_file(work(QStringLiteral("d%1.docx").arg(i)), "docx");
            items.push_back({work(QStringLiteral("d%1.docx").arg(i)), work(QStringLiteral("pdf/d%1.pdf").arg(i))});
        }
        QVERIFY(QDir().mkpath(work("pdf")));

        const auto results = pdf_export::convert_all(items);

        QCOMPARE(results.size(), items.size());
        // Results stand in the order of the items, whichever office handled them.
        for (std::size_t i = 0; i < items.size(); ++i) {
            QVERIFY2(results[i].ok, qPrintable(results[i].text));
            QVERIFY(QFileInfo::exists(items[i].pdf));
        }
        // Each document went to exactly one office; there were as many
        // offices, each with its own profile, as the machine's cores allow.
        QStringList documents;
        QSet<QString> profiles;
        // Each line is the profile argument, a blank and the document's name, so the first blank
        // separates the two.
        for (const QString& line : QString::fromUtf8(read_all(log)).split('\n', Qt::SkipEmptyParts)) {
            profiles.insert(line.section(' ', 0, 0));
            documents << line.section(' ', 1);
        }
        // The order of the log depends on which run was faster, so the names are sorted before
        // comparing. A document converted twice or not at all would change the list.
        documents.sort();
        QCOMPARE(documents, QStringList({"d1.docx", "d2.docx", "d3.docx", "d4.docx", "d5.docx"}));
        // One a core, at least one, no more than the 5 documents or 4 offices.
        const unsigned cores = std::thread::hardware_concurrency();
        // Five documents exceed the limit of four, so only the cores matter: 2 cores give 2
        // profiles, 8 give 4, and an unknown count of 0 gives 1.
        QCOMPARE(profiles.size(), qsizetype(std::clamp(cores, 1u, 4u)));
    }

    void private_profile()
    {
        QFETCH(bool, with_fonts);
        const QString snapshot = work("snapshot");
        // The profile is gone once convert() returns, so the fake copies it while it runs and
        // notes its path for the check that it was removed.
        fake("soffice", "p=${1#-env:UserInstallation=file://}\n/bin/cp -R \"$p\" '" + snapshot.toUtf8()
                            + "'\necho \"$p\" > '" + work("profile.log").toUtf8() + "'\n" + WRITES);
        write_file(work("report.docx"), "docx");
        ConvertOptions options;
        // The second replacement brings no file, so it is left out.
        options.replacements = {{"B Nazanin", "Vazirmatn", {"Vazirmatn-Regular.ttf", "Vazirmatn-Bold.ttf"}},
                                {"B Lotus", "Nowhere", {"Nowhere.ttf"}}};
        if (with_fonts) {
            write_file(work("fonts/Vazirmatn-Regular.ttf"), "regular");
            write_file(work("fonts/Vazirmatn-Bold.ttf"), "bold");
            // Belongs to no replacement, so it must not turn up in the profile although it lies in
            // the same folder.
            write_file(work("fonts/Other.ttf"), "other");
            options.font_dir = work("fonts");
        }

        const auto result = pdf_export::convert(work("report.docx"), work("report.pdf"), options);

        QVERIFY2(result.ok, qPrintable(result.text));
        const QString profile = QString::fromUtf8(read_all(work("profile.log"))).trimmed();
        QVERIFY(!profile.isEmpty() && QFileInfo(profile).isAbsolute());
        QVERIFY(!QFileInfo::exists(profile));
        const QDir user(snapshot + "/user");
        // entryList sorts by name, hence Bold before Regular. A fonts folder that does not exist
        // lists as empty too.
        QCOMPARE(QDir(user.filePath("fonts")).entryList(QDir::Files),
                 with_fonts ? QStringList({"Vazirmatn-Bold.ttf", "Vazirmatn-Regular.ttf"}) : QStringList());
        const QByteArray xcu = read_all(user.filePath("registrymodifications.xcu"));
        QCOMPARE(xcu.contains("<value>B Nazanin</value>") && xcu.contains("<value>Vazirmatn</value>"), with_fonts);
        // Neither name of the replacement without a file may appear, or the text would be mapped
        // to a font that is not there.
        QVERIFY(!xcu.contains("B Lotus") && !xcu.contains("Nowhere"));
        // With or without fonts, digits take the shapes of their text's language.
        QVERIFY(xcu.contains(R"(<prop oor:name="CTLTextNumerals" oor:op="fuse"><value>3</value></prop>)"));
        // Pictures as they are; no first-start self-tests.
        QVERIFY(xcu.contains(R"(<item oor:path="/org.openoffice.Office.Common/Filter/PDF/Export"><prop oor:name="ReduceImageResolution" oor:op="fuse"><value>false</value></prop><prop oor:name="UseLosslessCompression" oor:op="fuse"><value>true</value></prop></item>)"));
        QVERIFY(xcu.contains(R"(<item oor:path="/org.openoffice.Setup/Product"><prop oor:name="ooSetupLastVersion" oor:op="fuse"><value>999.9</value></prop></item>)"));
        if (with_fonts)
            QCOMPARE(read_all(user.filePath("fonts/Vazirmatn-Bold.ttf")), QByteArray("bold"));
    }
};

// Provides a core application object without a graphical one, so the tests run without a display.
QTEST_GUILESS_MAIN(TestConvert)
#include "tst_convert.moc"
