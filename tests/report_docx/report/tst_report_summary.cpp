// The summary at the front of the report against the tables it sums up:
// per magnitude its smallest factors of safety are the smallest of the
// layer table's, its verdict follows the layer table's rule applied to them,
// and its LPI, class, settlement and largest PL are the consequences
// table's cells; its zones are chapter 6's.  Also: more than four zones are
// counted, not listed; a project with nothing to evaluate says so in place
// of tables and charts that would hold nothing.

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "docx_reader.h"
#include "numtext/parse.h"
#include "report_docx/report/build_report.h"

using testdocx::Docx;
using testdocx::strip_zwnj;
using testdocx::visible;

namespace {

engine::ProjectDocument read_project(const std::string& path)
{
    std::ifstream in(path);
    return engine::ProjectDocument::parse(in);
}

std::string clean(const std::string& s) { return strip_zwnj(visible(s)); }

std::string first_line(const std::string& s) { return s.substr(0, s.find('\n')); }
std::string second_line(const std::string& s)
{
    const auto at = s.find('\n');
    return at == std::string::npos ? std::string() : s.substr(at + 1);
}

/// A printed factor of safety; absent for "NL" and "—".
std::optional<double> fs_of(const std::string& text) { return numtext::parse(clean(text)); }

/// The smaller of two printed factors, either absent.
std::optional<double> smaller(std::optional<double> a, std::optional<double> b)
{
    if (!a)
        return b;
    if (!b)
        return a;
    return std::min(*a, *b);
}

/// The verdict rule in words: every present factor below 1 liquefiable, some
/// borderline, none but the smallest below 1.25 small margin, otherwise
/// not liquefiable (also when neither method gives a factor).
std::string verdict_by_hand(std::optional<double> n, std::optional<double> i)
{
    const int present = (n ? 1 : 0) + (i ? 1 : 0);
    const int below = (n && *n < 1 ? 1 : 0) + (i && *i < 1 ? 1 : 0);
    if (present > 0 && below == present)
        return "روانگرا";
    if (below > 0)
        return "مرزی";
    if (present > 0 && *smaller(n, i) < 1.25)
        return "حاشیه اطمینان کم";
    return "غیرروانگرا";
}

const std::string SUMMARY = "خلاصه نتایج برای هر بزرگا";

}  // namespace

class TestReportSummary : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void agreesWithChapterSix_data();
    void agreesWithChapterSix();
    void manyZonesCounted();
    void nothingToEvaluate_data();
    void nothingToEvaluate();

private:
    Docx write(const QString& name, const engine::ProjectDocument& project);

    QTemporaryDir dir_;
    report_docx::PngBytes png_;
    std::vector<std::string> written_;
};

void TestReportSummary::initTestCase()
{
    QVERIFY(dir_.isValid());
    png_.bytes = testdocx::white_png();
}

Docx TestReportSummary::write(const QString& name, const engine::ProjectDocument& project)
{
    const engine::AnalysisResult res = engine::analyze(project);
    const std::filesystem::path out = dir_.filePath(name + ".docx").toStdString();
    report_docx::build_report(project, res, {png_, png_, png_}, out);
    written_.push_back(out.string());
    return testdocx::read_docx(out);
}

void TestReportSummary::agreesWithChapterSix_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("sample") << TERVALO_SOURCE_DIR "/tervalo/sample_project.json";
    QTest::newRow("deep borehole") << TERVALO_SOURCE_DIR "/tests/report_docx/report/data/deep_borehole.json";
    QTest::newRow("nothing liquefies") << TERVALO_SOURCE_DIR "/tests/report_docx/report/data/nothing_liquefies.json";
}

void TestReportSummary::agreesWithChapterSix()
{
    QFETCH(QString, file);
    const engine::ProjectDocument project = read_project(file.toStdString());
    const Docx d = write(QTest::currentDataTag(), project);
    const testdocx::TableInfo* s = d.table(SUMMARY);
    const testdocx::TableInfo* layers = d.table("خلاصه نتایج برای لایه‌ها");
    const testdocx::TableInfo* csq = d.table("پیامدهای روانگرایی برای هر بزرگا و روش");
    QVERIFY(s && layers && csq);
    // The summary comes first.
    QVERIFY(d.document_xml.rfind(SUMMARY) < d.document_xml.rfind("۱. مقدمه"));

    const std::size_t n_mags = s->rows.size() - 1;
    QVERIFY(n_mags > 0);
    QCOMPARE(csq->rows.size(), 1 + 2 * n_mags);
    for (std::size_t k = 0; k < n_mags; ++k) {
        const auto& row = s->rows[k + 1];
        QCOMPARE(row.size(), std::size_t(9));
        QCOMPARE(clean(row[0].text), clean(csq->rows[1 + 2 * k][0].text));
        // Smallest factors: the smallest of the layer table's "NCEER / I&B" cells.
        std::optional<double> n, i;
        for (std::size_t l = 1; l < layers->rows.size(); ++l) {
            const std::string cell = clean(layers->rows[l].at(3 + k).text);
            const auto slash = cell.find(" / ");
            if (slash == std::string::npos)
                continue;
            n = smaller(n, fs_of(cell.substr(0, slash)));
            i = smaller(i, fs_of(cell.substr(slash + 3)));
        }
        QCOMPARE(fs_of(first_line(row[1].text)), n);
        QCOMPARE(fs_of(first_line(row[2].text)), i);
        if (n)
            QVERIFY2(clean(second_line(row[1].text)).starts_with("عمق "), row[1].text.c_str());
        QCOMPARE(clean(row[3].text), strip_zwnj(verdict_by_hand(n, i)));
        // Consequences: the table's cells, NCEER row then I&B row.
        const auto& cn = csq->rows[1 + 2 * k];
        const auto& ci = csq->rows[2 + 2 * k];
        QCOMPARE(clean(row[4].text), clean(cn[5].text + "\n" + cn[6].text));
        QCOMPARE(clean(row[5].text), clean(ci[5].text + "\n" + ci[6].text));
        QCOMPARE(clean(row[6].text), clean(cn[7].text));
        QCOMPARE(clean(row[7].text), clean(ci[7].text));
        QCOMPARE(clean(row[8].text), clean(ci[8].text));
    }
    // Its zone sentences, the first bullet of each magnitude, are chapter 6's:
    // each stands twice among the bullets.
    const std::vector<std::string> bullets = d.bullets();
    std::size_t seen = 0;
    for (const std::string& b : bullets)
        if (seen < n_mags && b.starts_with("بزرگای ")) {
            ++seen;
            QVERIFY2(std::count(bullets.begin(), bullets.end(), b) == 2, b.c_str());
        }
    QCOMPARE(seen, n_mags);

    const auto valid = testdocx::validate_docx({written_.back()});
    if (valid)
        QVERIFY2(valid->first, valid->second.c_str());
}

void TestReportSummary::manyZonesCounted()
{
    // One sand layer without a sample below water at 1 m; tests every 2 m
    // from 2 to 18 m, loose (N 5) and dense (N 40) by turns.  Each loose test
    // stands for the stretch to halfway to its neighbours, below water:
    // 1–3, 5–7, 9–11, 13–15 and 17–20 m, five zones, 11 m in all.
    engine::ProjectDocument project = engine::ProjectDocument::parse(R"({
      "site": {"gwt": 1, "amax": 0.35, "mags": [7.5]},
      "layers": [{"top": 0, "bot": 20, "uscs": "SP", "gamma": 19}], "samples": [],
      "spt": [{"depth": 2, "n": 5}, {"depth": 4, "n": 40}, {"depth": 6, "n": 5}, {"depth": 8, "n": 40},
              {"depth": 10, "n": 5}, {"depth": 12, "n": 40}, {"depth": 14, "n": 5}, {"depth": 16, "n": 40},
              {"depth": 18, "n": 5}]})");
    const Docx d = write("many_zones", project);
    const std::string sentence =
        "بزرگای ۷٫۵: با هر دو روش، ۵ ناحیه میان عمق ۱ و ۲۰ متر (ضخامت کل ۱۱ متر؛ فهرست آن‌ها در جدول "
        "«پیامدهای روانگرایی برای هر بزرگا و روش» آمده است) روانگراست.";
    int found = 0;
    for (const std::string& b : d.bullets())
        if (clean(b) == strip_zwnj(sentence))
            ++found;
    QCOMPARE(found, 2);  // the summary and chapter 6
}

void TestReportSummary::nothingToEvaluate_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("reason");
    QTest::newRow("all clay") << TERVALO_SOURCE_DIR "/tests/report_docx/report/data/all_clay.json"
                              << "هیچ آزمایشی زیر تراز آب در لایه‌ای که ارزیابی وقوع برای آن انجام می‌شود "
                                 "قرار ندارد";
    QTest::newRow("water table below every test")
        << "" << "همه آزمایش‌های نفوذ استاندارد در تراز آب زیرزمینی یا بالای آن هستند";
}

void TestReportSummary::nothingToEvaluate()
{
    QFETCH(QString, project);
    QFETCH(QString, reason);
    // A loose sand with its sample, the water table at 12 m below both tests.
    const engine::ProjectDocument doc =
        project.isEmpty() ? engine::ProjectDocument::parse(R"({
          "site": {"gwt": 12, "amax": 0.35, "mags": [7.5]},
          "layers": [{"top": 0, "bot": 15, "uscs": "SP", "gamma": 18}],
          "samples": [{"depth": 5, "uscs": "SP", "fc": 4}],
          "spt": [{"depth": 4, "n": 6}, {"depth": 8, "n": 7}]})")
                          : read_project(project.toStdString());
    const Docx d = write(QTest::currentDataTag(), doc);
    const std::string body = strip_zwnj(d.body_text);
    const auto has = [&body](const std::string& part) { return body.find(strip_zwnj(part)) != std::string::npos; };
    // The summary and chapter 5 say why, once each.
    QVERIFY(has("وقوع روانگرایی برای هیچ عمقی ارزیابی نشده است، زیرا " + reason.toStdString()
                + "؛ از این رو ضریب اطمینان، ناحیه روانگرا و پیامدی برای گزارش وجود ندارد."));
    QVERIFY(has("وقوع روانگرایی برای هیچ عمقی ارزیابی نشده است، زیرا " + reason.toStdString()
                + "؛ از این رو جدول نتایج و نمودار ضریب اطمینان با عمق ارائه نشده است."));
    QVERIFY(has("چون هیچ عمقی ارزیابی نشده است، نمودار نشست با عمق ترسیم نشده است."));
    // No table of factors of safety, summary or layer verdicts…
    for (const char* caption : {"محاسبه ضریب اطمینان در برابر روانگرایی", "و احتمال روانگرایی – بزرگای",
                                "ضریب اطمینان در عمق‌های ارزیابی‌شده", "خلاصه نتایج برای لایه‌ها",
                                "خلاصه نتایج برای هر بزرگا"})
        QVERIFY2(!d.table(caption), caption);
    // …and no chart of them: the gradation figure alone remains.
    QCOMPARE(d.pictures, 1);
    for (const std::string& caption : d.figure_captions)
        QVERIFY2(clean(caption).find("ضریب اطمینان") == std::string::npos
                     && clean(caption).find("نشست") == std::string::npos,
                 caption.c_str());
    const auto valid = testdocx::validate_docx({written_.back()});
    if (valid)
        QVERIFY2(valid->first, valid->second.c_str());
}

QTEST_GUILESS_MAIN(TestReportSummary)
#include "tst_report_summary.moc"
