// A large project (200 layers, 1,000 samples, 5,000 SPT rows) through every
// stage without a failure: the file is saved and read, opened in the window
// and collected back unchanged in size, analysed from the window, drawn, and
// written as the report, which opens as a well-formed package. Time and
// memory of each stage are measured in bench/reliability, not here.
#include "stress_project.h"

#include "docx_testkit.h"
#include "fake_dialogs.h"

#include "app/mainwindow.h"
#include "app/pages/resultspage.h"
#include "app/project/projectfile.h"
#include "app/project/validate.h"
#include "app/widgets/datatable.h"
#include "charts/charts.h"
#include "engine/analysis.h"
#include "engine/result_json.h"
#include "app/reportjob/reportjob.h"

#include <QImage>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <pugixml.hpp>

namespace fs = std::filesystem;
using Doc = engine::ProjectDocument;

namespace {

// Built on the first call and kept for the whole run, so the cost of generating the project is
// paid once. It is handed out as a const reference, so no test can change what a later one reads.
const Doc& big()
{
    static const Doc doc = stress::project();
    return doc;
}

// Walks arrays and objects recursively and stops at the first NaN or infinity. Integers, strings,
// booleans, nulls and empty containers pass, as only floating-point values are tested.
bool all_finite(const Doc& v)
{
    if (v.is_number_float())
        return std::isfinite(v.get<double>());
    if (v.is_structured())
        for (const auto& e : v)
            if (!all_finite(e))
                return false;
    return true;
}

} // namespace

// Qt Test runs the private slots in declaration order, with initTestCase first. The tests do not
// depend on each other: the two that use stress.tervalo.json each write it before reading it.
class TestStress : public QObject {
    Q_OBJECT

private slots:
    // The window saves recent files and settings.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void fileRoundTrip();
    void windowOpensAnalysesAndCollects();
    void figures();
    void report();

private:
    QTemporaryDir dir_;
};

void TestStress::fileRoundTrip()
{
    const fs::path file = dir_.filePath("stress.tervalo.json").toStdString();
    project::write_file(file, big());
    const Doc back = project::read_file(file);
    // Comparing the dumped text covers every key and value in one check, where comparing sizes
    // would miss a changed number.
    QCOMPARE(back.dump(), big().dump());
    QVERIFY(project::validate(back).empty());
}

void TestStress::windowOpensAnalysesAndCollects()
{
    const QString file = dir_.filePath("stress.tervalo.json");
    project::write_file(file.toStdString(), big());
    // The window takes ownership of the dialogs through the unique_ptr. The raw pointer is kept to
    // queue answers and read the boxes, and may be used only while w is alive.
    auto* fake = new FakeDialogs;
    app::MainWindow w{std::unique_ptr<app::Dialogs>(fake)};
    // The answer must be queued before open_project() runs, since that call asks for the file.
    fake->open_answers.enqueue(file);
    w.open_project();
    QCOMPARE(w.t_spt->rowCount(), 5000);
    QCOMPARE(w.t_samples->rowCount(), 1000);
    QCOMPARE(w.t_layers->rowCount(), 200);
    const Doc collected = w.collect();
    QCOMPARE(collected["spt"].size(), std::size_t(5000));
    QCOMPARE(collected["samples"].size(), std::size_t(1000));
    QCOMPARE(collected["layers"].size(), std::size_t(200));

    // The spy has to be connected before the analysis starts, or it would miss the signal.
    QSignalSpy shown(w.results_page, &app::ResultsPage::analysis_shown);
    w.results_page->run_analysis();
    // Checked before the signal count, so that a failed analysis reports the text of its box and
    // not just a wrong count.
    for (const ShownBox& box : fake->boxes)
        QVERIFY2(box.kind != "critical" && box.kind != "warning", qPrintable(box.title + ": " + box.text));
    // No event loop is run in between, so the signal must come before run_analysis() returns.
    QCOMPARE(shown.count(), 1);
    QCOMPARE(w.results_page->table()->rowCount(), 200);
}

void TestStress::figures()
{
    const engine::AnalysisResult result = engine::analyze(big());
    // One triggering result for each SPT row.
    QCOMPARE(result.trig.size(), std::size_t(5000));
    QVERIFY(all_finite(engine::to_json(result)));
    for (const char* name : {"fs.png", "grad.png"}) {
        const fs::path png = dir_.filePath(name).toStdString();
        if (std::string_view(name) == "fs.png")
            charts::fig_fs(result, png);
        else
            charts::fig_gradation(result, png);
        // Reading the picture back proves more than that the file exists: the image is null when
        // it is missing or cannot be decoded.
        const QImage image(QString::fromStdString(png.string()));
        QVERIFY2(!image.isNull(), name);
    }
}

void TestStress::report()
{
    const QString out = reportjob::run(big(), {dir_.path(), "stress", true, false}).docx;
    QCOMPARE(out, dir_.filePath("stress.docx"));
    const auto parts = docx_test::read_package(out);
    const std::string& xml = parts.at("word/document.xml");
    pugi::xml_document doc;
    QVERIFY(doc.load_buffer(xml.data(), xml.size()));
    QVERIFY(doc.select_nodes("//w:tbl").size() > 10);
}

// The window and its widgets need a GUI application, which this macro creates.
QTEST_MAIN(TestStress)
#include "tst_stress.moc"
