// build_report end to end on the sample project: the real analysis, both
// figures, the whole document, its progress and its temporary folder.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <fstream>
#include <thread>

#include "docx_reader.h"
#include "expected_texts.h"
#include "shared_tools.h"
#include "report_docx/report/build_report.h"
#include "report_docx/report/numfmt.h"
#include "report_docx/text.h"

using report_docx::build_report;

namespace {

engine::ProjectDocument sample_project()
{
    std::ifstream in(TERVALO_SOURCE_DIR "/tervalo/sample_project.json");
    return engine::ProjectDocument::parse(in);
}

}  // namespace

class TestBuildReport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sampleReport();
    void onWorkerThread();
    void failureLeavesNothingBehind_data();
    void failureLeavesNothingBehind();

private:
    QStringList leftovers() const { return QDir(tmp_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

    QTemporaryDir dir_;
    QString tmp_;  // the temporary folder the report sees
};

void TestBuildReport::initTestCase()
{
    QVERIFY(dir_.isValid());
    tmp_ = dir_.filePath("tmp");
    QVERIFY(QDir().mkpath(tmp_));
    qputenv("TMPDIR", QFile::encodeName(tmp_));
    QCOMPARE(QDir::tempPath(), tmp_);
}

void TestBuildReport::sampleReport()
{
    const engine::ProjectDocument project = sample_project();
    const engine::ProjectDocument before = project;
    const std::filesystem::path out = dir_.filePath("sample.docx").toStdString();
    std::vector<std::pair<int, std::string>> steps;
    const engine::AnalysisResult res =
        build_report(project, out, [&](int p, const std::string& m) { steps.emplace_back(p, m); });

    QVERIFY(project == before);
    QVERIFY(!res.layers.empty());
    QCOMPARE(steps.size(), EXPECTED_PROGRESS.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        QCOMPARE(steps[i].first, EXPECTED_PROGRESS[i].first);
        QCOMPARE(testdocx::strip_zwnj(steps[i].second), std::string(EXPECTED_PROGRESS[i].second));
    }
    QVERIFY2(leftovers().isEmpty(), qPrintable(leftovers().join(", ")));

    const testdocx::Docx d = testdocx::read_docx(out);
    const bool cohesive = std::any_of(res.sm7.begin(), res.sm7.end(),
                                      [](const engine::CheckM7Result& c) { return c.coh != "N"; });
    std::vector<std::string> captions;
    for (const auto& t : d.tables)
        if (!t.caption.empty())
            captions.push_back(t.caption);
    QCOMPARE(captions.size(), std::size_t(cohesive ? 17 : 16));
    for (std::size_t i = 0; i < captions.size(); ++i)
        QVERIFY(captions[i].starts_with("جدول " + report_docx::fa(int(i) + 1) + " – "));
    QCOMPARE(d.pictures, 2);
    QCOMPARE(d.figure_captions.size(), std::size_t(2));
    QCOMPARE(d.equation_numbers.size(), std::size_t(14));
    QCOMPARE(d.equation_numbers.back(), std::string("(۱۴)"));

    // Results tables follow the magnitudes; rows follow the SPT records.
    std::size_t k = 0;
    for (const auto& t : d.tables) {
        if (t.caption.find("محاسبه ضریب اطمینان") == std::string::npos)
            continue;
        QVERIFY(k < res.site.mags.size());
        QVERIFY(t.caption.ends_with("بزرگای " + report_docx::short_fa(res.site.mags[k])));
        QCOMPARE(t.rows.size(), res.trig.size() + 1);
        ++k;
    }
    QCOMPARE(k, res.site.mags.size());

    // The sample names its firm: eight particulars, the firm sixth.
    const auto& cover = d.tables.front();
    QVERIFY(cover.caption.empty());
    QCOMPARE(cover.rows.size(), std::size_t(9));
    QCOMPARE(cover.rows[6][0].text, std::string("شرکت / دفتر"));
    const auto& info = project["info"];
    QCOMPARE(d.header, info["title"].get<std::string>() + " – " + info["project"].get<std::string>());

    const auto verdict = testdocx::validate_docx({out.string()});
    if (!verdict)
        QSKIP(qPrintable("docx-validate not found under " + testkit::shared_dir() + "/tools; validation skipped"));
    QVERIFY2(verdict->first, verdict->second.c_str());
}

void TestBuildReport::onWorkerThread()
{
    // As the report job runs it: the figures are handed to this (GUI) thread,
    // which keeps its event loop going until the worker is done.
    const std::filesystem::path out = dir_.filePath("worker.docx").toStdString();
    std::atomic<bool> done = false;
    std::atomic<int> steps_on_worker = 0;
    std::string error;
    QThread* gui = QThread::currentThread();
    std::thread worker([&] {
        try {
            build_report(sample_project(), out, [&](int, const std::string&) {
                if (QThread::currentThread() != gui)
                    ++steps_on_worker;
            });
        } catch (const std::exception& e) {
            error = e.what();
        }
        done = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(done, 300000);
    worker.join();
    QVERIFY2(error.empty(), error.c_str());
    QCOMPARE(steps_on_worker.load(), 9);
    QCOMPARE(testdocx::read_docx(out).pictures, 2);
    QVERIFY(leftovers().isEmpty());
}

void TestBuildReport::failureLeavesNothingBehind_data()
{
    QTest::addColumn<bool>("broken_project");
    QTest::addColumn<bool>("missing_folder");
    QTest::newRow("analysis fails: earlier file kept") << true << false;
    QTest::newRow("save fails: folder missing") << false << true;
}

void TestBuildReport::failureLeavesNothingBehind()
{
    QFETCH(bool, broken_project);
    QFETCH(bool, missing_folder);
    engine::ProjectDocument project = sample_project();
    if (broken_project)
        project.erase("site");
    const QString path = missing_folder ? dir_.filePath("no/such/folder/out.docx") : dir_.filePath("kept.docx");
    if (!missing_folder) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("earlier report");
    }
    QVERIFY_THROWS_EXCEPTION(std::exception, build_report(project, path.toStdString()));
    QVERIFY2(leftovers().isEmpty(), qPrintable(leftovers().join(", ")));
    if (missing_folder) {
        QVERIFY(!QFile::exists(path));
    } else {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("earlier report"));
    }
}

QTEST_MAIN(TestBuildReport)
#include "tst_build_report.moc"
