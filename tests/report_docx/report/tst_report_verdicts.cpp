// How the report words a layer without a sample, a fines content that came
// from another layer and decides the outcome, the project's fines-content
// rule, the verdict rule of the summary table and the values that let a
// reader redo each factor of safety; read back from documents written from
// the analysis of small projects.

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

/// Two sand layers below water at 2 m; the upper one has no sample, the
/// lower one a sample at 15 m with 35 % fines. The test at 6 m, N 20, takes
/// its fines content from that sample: with 35 % the NCEER clean-sand count
/// is 5 + 1.2 × 22.12 = 31.5, non-liquefiable; with clean sand it is 22.12,
/// CRR 0.2437 and FS = 0.2437 × 0.99964 / 0.3310 = 0.736 (M 7.5).
const char* PROJECT = R"({
  "site": {"gwt": 2, "amax": 0.35, "mags": [7.5]},
  "layers": [{"top": 0, "bot": 10, "uscs": "SM", "gamma": 19},
             {"top": 10, "bot": 20, "uscs": "SM", "gamma": 19}],
  "samples": [{"depth": 15, "uscs": "SM", "fc": 35}],
  "spt": [{"depth": 6, "n": 20}]})";

const std::string UPPER = "ماسه ۰ تا ۱۰ متر";

bool has(const std::string& text, const std::string& part)
{
    return strip_zwnj(text).find(strip_zwnj(part)) != std::string::npos;
}

bool has_bullet(const Docx& d, const std::string& text)
{
    for (const std::string& b : d.bullets())
        if (strip_zwnj(b) == strip_zwnj(text))
            return true;
    return false;
}

}  // namespace

class TestReportVerdicts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void layerWithoutSampleIsNotAssessed();
    void borrowedFinesThatDecideAreNamed();
    void cleanRuleStatedAndUsed();
    void verdictRuleUnderTheSummary();
    void borderlineWordedAsTheTable();
    void ownValuesOfBothMethods();
    void writtenReportsAreValid();

private:
    Docx write(const QString& name, const engine::AnalysisResult& res);

    QTemporaryDir dir_;
    PngBytes png_;
    engine::AnalysisResult nearest_, clean_;
    Docx near_doc_, clean_doc_;
    QStringList written_;
};

Docx TestReportVerdicts::write(const QString& name, const engine::AnalysisResult& res)
{
    R r;
    write_chapter3(r, res, png_);
    write_chapter4(r, res);
    write_chapter5_method(r, res);
    write_chapter5_results(r, res, png_);
    write_chapter6(r, res, png_);
    const QString path = dir_.filePath(name + ".docx");
    r.save(path.toStdString());
    written_ << path;
    return testdocx::read_docx(path.toStdString());
}

void TestReportVerdicts::initTestCase()
{
    QVERIFY(dir_.isValid());
    png_.bytes = testdocx::white_png();
    engine::ProjectDocument doc = engine::ProjectDocument::parse(PROJECT);
    nearest_ = engine::analyze(doc);
    near_doc_ = write("nearest", nearest_);
    doc["site"]["fc_missing"] = "clean";
    clean_ = engine::analyze(doc);
    clean_doc_ = write("clean", clean_);
}

void TestReportVerdicts::layerWithoutSampleIsNotAssessed()
{
    const Docx& d = near_doc_;
    // Chapters 3 and 4 say so per code; the layer tables label it.
    QVERIFY(has_bullet(d, "استعداد روانگرایی لایه " + UPPER
                              + " طبق استاندارد ۲۸۰۰ ارزیابی نشده است، زیرا نمونه‌ای از آن در دست نیست."));
    QVERIFY(has_bullet(d, "استعداد روانگرایی لایه " + UPPER
                              + " طبق مبحث هفتم ارزیابی نشده است، زیرا نمونه‌ای از آن در دست نیست."));
    const auto* summary = d.table("خلاصه نتایج برای لایه‌ها");
    QVERIFY(summary);
    QCOMPARE(strip_zwnj(summary->rows.at(1).at(0).text), strip_zwnj(UPPER));
    QCOMPARE(strip_zwnj(summary->rows.at(1).at(1).text), strip_zwnj("ارزیابی نشده (بدون نمونه)"));
    QCOMPARE(strip_zwnj(summary->rows.at(1).at(2).text), strip_zwnj("ارزیابی نشده (بدون نمونه)"));
    // Chapter 6 never calls it susceptible: its own bullet instead.
    QVERIFY(has_bullet(d, "استعداد روانگرایی لایه " + UPPER
                              + " ارزیابی نشده است (بدون نمونه)؛ به احتیاط، وقوع روانگرایی برای آزمایش‌های نفوذ "
                                "استاندارد درون آن ارزیابی شده است."));
    for (const std::string& b : d.bullets())
        QVERIFY2(!(has(b, UPPER) && has(b, "مستعد روانگرایی هستند")), b.c_str());
}

void TestReportVerdicts::borrowedFinesThatDecideAreNamed()
{
    const std::string decides =
        "ریزدانه آزمایش عمق ۶ متر از نمونه‌ای بیرون از لایه آن (یا مقدار پیش‌فرض) گرفته شده است و همین مقدار "
        "نتیجه را تعیین می‌کند: با ماسه تمیز (FC = 0) ضریب اطمینان آن در بزرگای ۷٫۵ دست‌کم با یکی از دو "
        "روش کمتر از ۱ می‌شود. این نتیجه تا تعیین ریزدانه آن لایه با آزمایش قطعی نیست.";
    QVERIFY(has(near_doc_.body_text, decides));
    // Next to the verdict: the paragraph right after the magnitude's verdict.
    std::size_t verdict = 0;
    for (std::size_t i = 0; i < near_doc_.paragraphs.size() && verdict == 0; ++i)
        if (near_doc_.paragraphs[i].text.starts_with("بزرگای ۷٫۵:"))
            verdict = i;
    QVERIFY(verdict > 0);
    QVERIFY(has(near_doc_.paragraphs.at(verdict + 1).text, decides));
    // The rule used, stated in chapter 5.
    QVERIFY(has(near_doc_.body_text,
                "ریزدانه آزمایشی که خود ریزدانه ندارد از نزدیک‌ترین نمونه همان لایه گرفته شده است؛ برای لایه‌ای که "
                "نمونه‌ای با ریزدانه ندارد، به انتخاب کاربر، از نزدیک‌ترین نمونه لایه‌های دیگر (روال معمول "
                "آیین‌نامه‌ها) و اگر هیچ نمونه‌ای ریزدانه نداشته باشد ۱۵ درصد."));
    // The clean rule borrows nothing, so nothing is said.
    QVERIFY(!has(clean_doc_.body_text, "همین مقدار نتیجه را تعیین می‌کند"));
}

void TestReportVerdicts::cleanRuleStatedAndUsed()
{
    const Docx& d = clean_doc_;
    QVERIFY(has(d.body_text, "به انتخاب کاربر، ماسه تمیز (FC = 0، محافظه‌کارانه)."));
    QVERIFY(has(d.body_text, "لایه آزمایش عمق ۶ متر نمونه‌ای با ریزدانه ندارد و برای آن ماسه تمیز "
                             "(FC = 0) فرض شده است."));
    const auto* results = d.table("محاسبه ضریب اطمینان در برابر روانگرایی");
    QVERIFY(results);
    QCOMPARE(results->rows.at(1).at(2).text, std::string("0.0"));
    QCOMPARE(results->rows.at(1).at(11).text, std::string("0.74"));  // FS 0.736
    // The nearest rule: 35 % from the lower layer's sample, marked, and NL.
    const auto* near = near_doc_.table("محاسبه ضریب اطمینان در برابر روانگرایی");
    QVERIFY(near);
    QCOMPARE(near->rows.at(1).at(2).text, std::string("35.0*"));
    QCOMPARE(near->rows.at(1).at(11).text, std::string("NL"));
}

void TestReportVerdicts::verdictRuleUnderTheSummary()
{
    const std::string rule =
        "«مرزی» یعنی دو روش در این بزرگا با هم اختلاف دارند: یکی کمتر از ۱ و دیگری ۱ یا بیشتر (NL)؛ «حاشیه "
        "اطمینان کم» یعنی هیچ‌یک کمتر از ۱ نیست ولی کمترین آن‌ها کمتر از ۱٫۲۵ است";
    for (const Docx* d : {&near_doc_, &clean_doc_}) {
        // Equations are left out of a paragraph's text: NL stands as a gap.
        std::string text = strip_zwnj(d->body_text);
        QVERIFY2(has(text, "ستون نتیجه داوری بزرگای ۷٫۵ از همین دو کمینه است"), text.c_str());
        std::string expected = strip_zwnj(rule);
        expected.replace(expected.find("(NL)"), 4, "()");
        QVERIFY(has(text, expected));
    }
    // The lower layer has no test inside it: no verdict, not "not liquefiable".
    const auto* summary = near_doc_.table("خلاصه نتایج برای لایه‌ها");
    QVERIFY(summary);
    const auto& lower = summary->rows.at(2);
    if (nearest_.layers.at(1).evaluate) {
        QCOMPARE(lower.back().text, std::string("بدون آزمایش"));
        QCOMPARE(lower.at(3).text, std::string("—"));
    }
}

void TestReportVerdicts::borderlineWordedAsTheTable()
{
    // Clean sand: NCEER 0.736 and I&B below 1 too at 6 m (I&B (N1)60cs 21.6,
    // CRR 0.228, Kσ 1.043, CSR 0.329: FS 0.72): both methods, "liquefiable".
    QVERIFY(has(clean_doc_.body_text, "بزرگای ۷٫۵: وقوع روانگرایی انتظار می‌رود"));
    const auto* summary = clean_doc_.table("خلاصه نتایج برای لایه‌ها");
    QVERIFY(summary);
    QCOMPARE(strip_zwnj(summary->rows.at(1).back().text), strip_zwnj("روانگرا"));
    QVERIFY(has(clean_doc_.body_text, "بر اساس نتایج، لایه " + UPPER
                                          + " در دست‌کم یکی از سطوح بزرگای مورد بررسی روانگراست."));
    // With 35 % fines: NCEER NL, I&B 1.09 at 6 m; no zone, nothing liquefies.
    QVERIFY(has(near_doc_.body_text, "بزرگای ۷٫۵: وقوع روانگرایی انتظار نمی‌رود"));
    QVERIFY(has(near_doc_.body_text, "بزرگای ۷٫۵: در هیچ عمقی ضریب اطمینان کمتر از ۱ به دست نیامده است."));
    QVERIFY(!has(near_doc_.body_text, "بر اساس نتایج، لایه " + UPPER));
}

void TestReportVerdicts::ownValuesOfBothMethods()
{
    const auto* results = clean_doc_.table("محاسبه ضریب اطمینان در برابر روانگرایی");
    QVERIFY(results);
    // depth, N, FC, σ'v, (N1)60, (N1)60cs, rd, CSR, CRR7.5, MSF, Kσ, FS ×2
    QCOMPARE(results->rows.at(0).size(), std::size_t(13));
    QCOMPARE(strip_zwnj(results->rows.at(0).at(10).text), std::string("Kσ"));
    QCOMPARE(results->rows.at(1).at(10).text, std::string("1.000"));  // σ'v below Pa: capped at 1
    const auto* ib = clean_doc_.table("و احتمال روانگرایی");
    QVERIFY(ib);
    QCOMPARE(ib->rows.size(), std::size_t(2));
    // depth, FC, (N1)60, ΔN, (N1)60cs, rd, CSR, CRR7.5, MSF, Kσ, FS, PL
    QCOMPARE(ib->rows.at(0).size(), std::size_t(12));
    const auto& row = ib->rows.at(1);
    QCOMPARE(row.at(3).text, std::string("0.00"));  // ΔN of clean sand
    QCOMPARE(row.at(4).text, std::string("21.6"));  // (N1)60cs by the iteration on m
    QCOMPARE(row.at(5).text, std::string("0.949")); // rd of the worked example's depth and M
    QCOMPARE(row.at(9).text, std::string("1.043")); // Kσ = 1 − 0.1420 ln(74.76 / 101.3)
    // PL = Φ(−(ln 0.72085 + 0.13) / 0.13) = Φ(1.5179) = 93.5 %.
    QCOMPARE(row.at(11).text, std::string("93.5"));
    // The consequences table gives the largest PL, the I&B row only.
    const auto* csq = clean_doc_.table("پیامدهای روانگرایی برای هر بزرگا و روش");
    QVERIFY(csq);
    QCOMPARE(csq->rows.at(1).back().text, std::string("—"));
    QCOMPARE(csq->rows.at(2).back().text, row.at(11).text);
}

void TestReportVerdicts::writtenReportsAreValid()
{
    std::vector<std::string> paths;
    for (const QString& p : written_)
        paths.push_back(p.toStdString());
    const auto verdict = testdocx::validate_docx(paths);
    if (!verdict)
        QSKIP(qPrintable("docx-validate not found under " + testkit::shared_dir() + "/tools; validation skipped"));
    QVERIFY2(verdict->first, verdict->second.c_str());
}

QTEST_MAIN(TestReportVerdicts)
#include "tst_report_verdicts.moc"
