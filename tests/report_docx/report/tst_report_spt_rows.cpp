// Every SPT row of a project reaches the report: the tests with what was
// typed, refusals shown as refusals, and the rows that give no N with their
// reason; read back from the written document.

#include <QTemporaryDir>
#include <QTest>

#include <string>

#include "docx_reader.h"
#include "shared_tools.h"
#include "engine/analysis.h"
#include "report_docx/r.h"
#include "report_docx/report/chapters.h"
#include "report_docx/report/vocabulary.h"

using namespace report_docx;
using testdocx::Docx;
using testdocx::strip_zwnj;

namespace {

/// Rows 1–7: a clean test, a refusal in the third increment, a blank third
/// increment, a mistyped third increment, a direct N without a depth, a
/// refusal written as N, and a mistyped N that the increments replace.
const char* PROJECT = R"({
  "site": {"gwt": 1, "amax": 0.3, "mags": [7.0]},
  "layers": [{"top": 0, "bot": 12, "uscs": "SM", "gamma": 19}],
  "samples": [{"depth": 4, "uscs": "SM", "fc": 20}],
  "spt": [
    {"depth": 2, "n1": 3, "n2": 4, "n3": 5},
    {"depth": 4, "n1": 20, "n2": 35, "n3": "50/8cm"},
    {"depth": 5, "n1": 4, "n2": 6, "n3": null, "fc": 18},
    {"depth": 6, "n1": 5, "n2": 7, "n3": "1O"},
    {"depth": "", "n": 12},
    {"depth": 8, "n": "R"},
    {"depth": 9, "n": "2l", "n2": 9, "n3": 11}]})";

bool has(const std::string& text, const std::string& part)
{
    return strip_zwnj(text).find(strip_zwnj(testdocx::visible(part))) != std::string::npos;
}

}  // namespace

class TestReportSptRows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyRowWithWhatWasTyped_data();
    void everyRowWithWhatWasTyped();
    void rowsLeftOutAreGrey();
    void refusalAndLeftOutRowsExplained();
    void refusalMarkedInTheResults();
    void cleanProjectKeepsTheTableAsItWas();
    void writtenReportsAreValid();

private:
    Docx write(const QString& name, const engine::AnalysisResult& res);

    QTemporaryDir dir_;
    PngBytes png_;
    engine::AnalysisResult res_;
    Docx doc_;
    const testdocx::TableInfo* table_ = nullptr;
    QStringList written_;
};

Docx TestReportSptRows::write(const QString& name, const engine::AnalysisResult& res)
{
    R r;
    write_chapter2(r, res);
    write_chapter5_results(r, res, png_);
    const QString path = dir_.filePath(name + ".docx");
    r.save(path.toStdString());
    written_ << path;
    return testdocx::read_docx(path.toStdString());
}

void TestReportSptRows::initTestCase()
{
    QVERIFY(dir_.isValid());
    png_.bytes = testdocx::white_png();
    res_ = engine::analyze(engine::ProjectDocument::parse(PROJECT));
    doc_ = write("spt_rows", res_);
    table_ = doc_.table(std::string(txt::ch2::CAP_SPT));
    QVERIFY(table_);
}

void TestReportSptRows::everyRowWithWhatWasTyped_data()
{
    QTest::addColumn<int>("index"); // data row, in depth order, no depth last
    QTest::addColumn<QStringList>("cells"); // depth, n1, n2, n3, N, FC, layer
    QTest::addColumn<QString>("remark");     // a part of the remark, "" for none
    QTest::newRow("clean") << 0 << QStringList{"2", "3", "4", "5", "9", "20.0", "SM"} << "";
    QTest::newRow("refusal in the third")
        << 1 << QStringList{"4", "20", "35", "50/8cm", "امتناع\n50", "20.0", "SM"} << "امتناع؛";
    QTest::newRow("blank third")
        << 2 << QStringList{"5", "4", "6", "—", "ارزیابی نشد", "18", "SM"} << "ضربات ۱۵ سانتی‌متر سوم وارد نشده است.";
    QTest::newRow("mistyped third")
        << 3 << QStringList{"6", "5", "7", "1O", "ارزیابی نشد", "—", "SM"} << "نه عدد است و نه نشانهٔ امتناع";
    QTest::newRow("refusal as N, as typed") << 4 << QStringList{"8", "—", "—", "—", "امتناع\nR", "20.0", "SM"}
                                           << "امتناع؛ \u2066N = 50\u2069 منظور شده است.";
    QTest::newRow("mistyped N passed over")
        << 5 << QStringList{"9", "—", "9", "11", "20", "20.0", "SM"} << "در \u2066N\u2069 به کار نرفته است";
    QTest::newRow("no depth, its N as typed")
        << 6 << QStringList{"—", "—", "—", "—", "12\nارزیابی نشد", "—", "—"} << "عمق آزمایش وارد نشده است.";
}

void TestReportSptRows::everyRowWithWhatWasTyped()
{
    QFETCH(int, index);
    QFETCH(QStringList, cells);
    QFETCH(QString, remark);
    QCOMPARE(table_->rows.size(), std::size_t(1 + 7)); // header and every input row
    QCOMPARE(table_->rows[0].size(), std::size_t(8));   // with the remark column
    const auto& row = table_->rows.at(static_cast<std::size_t>(index) + 1);
    for (int c = 0; c < cells.size(); ++c)
        QCOMPARE(QString::fromStdString(strip_zwnj(row.at(c).text)), strip_zwnj(cells[c].toStdString()).c_str());
    const std::string got = row.at(7).text;
    if (remark.isEmpty())
        QVERIFY2(got.empty(), got.c_str());
    else
        QVERIFY2(has(got, remark.toStdString()), got.c_str());
    if (index == 3) // the typed text, isolated, in the reason
        QVERIFY(doc_.document_xml.find("\u20681O\u2069") != std::string::npos);
}

void TestReportSptRows::rowsLeftOutAreGrey()
{
    for (std::size_t i = 1; i < table_->rows.size(); ++i) {
        const bool left_out = i == 3 || i == 4 || i == 7;
        for (const auto& cell : table_->rows[i])
            QVERIFY2((cell.fill == C_GRY) == left_out, (std::to_string(i) + ": " + cell.fill).c_str());
    }
}

void TestReportSptRows::refusalAndLeftOutRowsExplained()
{
    const std::string text = doc_.body_text;
    QVERIFY(has(text, "امتناع: آزمایشی که در یکی از مراحل ۱۵ سانتی‌متری با ۵۰ ضربه یا بیشتر"));
    QVERIFY(has(text, "عدد نفوذ استاندارد ۵۰ منظور شده است"));
    QVERIFY(has(text, "۳ ردیف از آزمایش‌های واردشده عمق یا عدد نفوذ استاندارد معتبری ندارد"));
}

void TestReportSptRows::refusalMarkedInTheResults()
{
    // The per-depth results hold the evaluated tests only, a refusal as ≥50.
    const auto* results = doc_.table("بزرگای ۷");
    QVERIFY(results);
    QCOMPARE(results->rows.size(), std::size_t(1 + 4));
    QStringList n;
    for (std::size_t i = 1; i < results->rows.size(); ++i)
        n << QString::fromStdString(results->rows[i][1].text);
    QCOMPARE(n, (QStringList{"9", "≥50", "≥50", "20"}));
}

void TestReportSptRows::cleanProjectKeepsTheTableAsItWas()
{
    engine::ProjectDocument project = engine::ProjectDocument::parse(PROJECT);
    project["spt"] = engine::ProjectDocument::parse(R"([{"depth": 2, "n1": 3, "n2": 4, "n3": 5}])");
    const Docx d = write("clean", engine::analyze(project));
    const auto* t = d.table(std::string(txt::ch2::CAP_SPT));
    QVERIFY(t);
    QCOMPARE(t->rows[0].size(), std::size_t(7)); // no remark column
    QVERIFY(!has(d.body_text, "امتناع") && !has(d.body_text, "ارزیابی نشد"));
}

void TestReportSptRows::writtenReportsAreValid()
{
    std::vector<std::string> paths;
    for (const QString& path : written_)
        paths.push_back(path.toStdString());
    const auto verdict = testdocx::validate_docx(paths);
    if (!verdict)
        QSKIP(qPrintable("docx-validate not found under " + testkit::shared_dir() + "/tools; validation skipped"));
    QVERIFY2(verdict->first, verdict->second.c_str());
}

QTEST_GUILESS_MAIN(TestReportSptRows)
#include "tst_report_spt_rows.moc"
