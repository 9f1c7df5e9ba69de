// The consequences part of the report equals `analyze --json`: its table per
// magnitude and method, the verdict sentence per magnitude and the reason of
// an empty profile; for the sample, a site where nothing liquefies, and a
// site with every test above the water table.

#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <fstream>
#include <map>

#include "docx_reader.h"
#include "engine/result_json.h"
#include "numtext/parse.h"
#include "report_docx/report/build_report.h"
#include "report_docx/report/numfmt.h"
#include "report_docx/text.h"

using Json = nlohmann::ordered_json;
using testdocx::strip_zwnj;

namespace {

// The stream goes straight to the parser, so the analysis under test starts from the same JSON
// text that lies on disk, with no editing step between.
engine::ProjectDocument read_project(const std::string& path)
{
    std::ifstream in(path);
    return engine::ProjectDocument::parse(in);
}

// Throws instead of returning a substitute, so a dash or stray text in a numeric cell stops the
// test and cannot be compared as if it were a figure.
double number(const std::string& text)
{
    const std::optional<double> x = numtext::parse(text);
    if (!x)
        throw std::runtime_error("not a number: " + text);
    return *x;
}

// half_unit is half of the last printed digit: 0.005 for two decimals, 0.05 for one. The extra
// 1e-9 absorbs binary rounding when a value lies exactly halfway, so 3.745 may be shown as 3.74 or
// as 3.75.
bool near(const std::string& text, double expected, double half_unit)
{
    return std::abs(number(text) - expected) <= half_unit + 1e-9;
}

// Text with n separators gives n + 1 parts, and text without one comes back whole as a single
// part. The separator is a string because the dash between zone ends takes several bytes in UTF-8.
std::vector<std::string> split(const std::string& s, const std::string& sep)
{
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t at = s.find(sep); at != std::string::npos; at = s.find(sep, from)) {
        out.push_back(s.substr(from, at - from));
        from = at + sep.size();
    }
    out.push_back(s.substr(from));
    return out;
}

// Maps the class names used in the JSON to the labels shown in the table. Lookups use at(), so a
// class name that is not listed here throws and does not pass as an empty label.
const std::map<std::string, std::string> CLASS_LABEL{
    {"very low", "خیلی کم"}, {"low", "کم"}, {"high", "زیاد"}, {"very high", "خیلی زیاد"}};

}  // namespace

class TestConsequencesReport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void equalsJson_data();
    void equalsJson();

private:
    QTemporaryDir dir_;
    report_docx::PngBytes png_;
};

void TestConsequencesReport::initTestCase()
{
    QVERIFY(dir_.isValid());
    png_.bytes = testdocx::white_png();
}

// The expected reason is written without zero-width non-joiners because it is searched in body
// text that strip_zwnj has already been through.
void TestConsequencesReport::equalsJson_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("liquefies");
    QTest::addColumn<QString>("reason");
    const QString data = TERVALO_SOURCE_DIR "/tests/data/consequences/";
    QTest::newRow("sample") << TERVALO_SOURCE_DIR "/tervalo/sample_project.json" << true << "";
    QTest::newRow("nothing liquefies") << data + "no_liquefaction.json" << false << "";
    QTest::newRow("every test above the water table")
        << data + "all_dry.json" << false
        << "همه مقادیر این جدول صفر است، زیرا همه آزمایشهای نفوذ استاندارد در تراز آب زیرزمینی یا بالای آن هستند.";
}

// One analysis result feeds both the JSON and the report, so a difference found here comes from
// how the report selects, scales or prints a value, not from a second calculation.
void TestConsequencesReport::equalsJson()
{
    QFETCH(QString, file);
    QFETCH(bool, liquefies);
    QFETCH(QString, reason);
    const engine::ProjectDocument project = read_project(file.toStdString());
    const engine::AnalysisResult res = engine::analyze(project);
    const Json json = engine::to_json(res);
    const std::filesystem::path out = dir_.filePath(QTest::currentDataTag() + QString(".docx")).toStdString();
    report_docx::build_report(project, res, {png_, png_, png_}, out);
    const testdocx::Docx d = testdocx::read_docx(out);

    const testdocx::TableInfo* t = d.table("پیامدهای روانگرایی برای هر بزرگا");
    QVERIFY(t);
    const std::vector<double>& mags = res.site.mags;
    // One header row, then two rows for each magnitude. The row arithmetic in the loop relies on
    // this count.
    QCOMPARE(t->rows.size(), 1 + 2 * mags.size());
    double lpi_sum = 0.0;
    for (std::size_t row = 1; row < t->rows.size(); ++row) {
        // Rows come in pairs, NCEER first. Row 4 gives (4 - 1) / 2 = 1, the second magnitude, and
        // (4 - 1) % 2 = 1, the I&B row.
        const double M = mags[(row - 1) / 2];
        const bool ib = (row - 1) % 2 == 1;
        const Json& j = json["consequences"][engine::mag_key(M)][ib ? "ib" : "nceer"];
        const auto& cells = t->rows[row];
        QCOMPARE(cells.size(), std::size_t(9));
        // The search is for the ASCII hyphen, so the long dash of an empty cell and the shorter
        // one between zone ends do not count as minus signs.
        for (const auto& c : cells)  // never NaN, never negative
            QVERIFY2(c.text.find('-') == std::string::npos && c.text.find("nan") == std::string::npos,
                     c.text.c_str());
        QCOMPARE(cells[0].text, "M = " + report_docx::short_num(M));
        QCOMPARE(cells[1].text, std::string(ib ? "I&B" : "NCEER"));

        const Json& zones = j["zones"];
        if (zones.empty()) {
            QCOMPARE(cells[2].text, std::string("—"));
        } else {
            // A cell holds one zone per line, top and bottom joined by a dash, in the same order
            // as the JSON array.
            const auto shown = split(cells[2].text, "\n");
            QCOMPARE(shown.size(), zones.size());
            for (std::size_t k = 0; k < zones.size(); ++k) {
                const auto ends = split(shown[k], "–");
                QCOMPARE(ends.size(), std::size_t(2));
                QVERIFY(near(ends[0], zones[k][0].get<double>(), 0.005));
                QVERIFY(near(ends[1], zones[k][1].get<double>(), 0.005));
            }
        }
        QVERIFY(near(cells[3].text, j["thickness"].get<double>(), 0.005));
        if (j["crust"].is_null())
            QCOMPARE(cells[4].text, std::string("—"));
        else
            QVERIFY(near(cells[4].text, j["crust"].get<double>(), 0.005));
        QVERIFY(near(cells[5].text, j["lpi"].get<double>(), 0.005));
        QCOMPARE(cells[6].text, CLASS_LABEL.at(j["lpi_class"].get<std::string>()));
        // The expected colour is worked out from the unrounded index, and both the index cell and
        // the class cell must carry it.
        const std::string fill = engine::lpi_class_hex(engine::lpi_class(j["lpi"].get<double>()));
        QCOMPARE(cells[5].fill, fill);
        QCOMPARE(cells[6].fill, fill);
        // The JSON value is multiplied by 100 for the table, which prints one decimal: 0.0834
        // becomes 8.34 and is shown as 8.3, within 0.05.
        QVERIFY(near(cells[7].text, 100.0 * j["settle"].get<double>(), 0.05));
        // The largest PL in percent, for the one method that gives it.
        if (ib)
            QVERIFY(near(cells[8].text, 100.0 * j["PL_max"].get<double>(), 0.05));
        else
            QCOMPARE(cells[8].text, std::string("—"));
        lpi_sum += j["lpi"].get<double>();
    }
    // One positive index in one row is enough to make the sum positive; a site where nothing
    // liquefies must give zero in each row.
    QCOMPARE(lpi_sum > 0.0, liquefies);

    // One verdict sentence per magnitude, with the table's figures.
    std::vector<std::string> verdicts;
    // Only bullets that name the potential index are kept, so the other bullets of the report do
    // not disturb the count of one sentence per magnitude.
    for (const std::string& b : d.bullets())
        if (b.find("شاخص پتانسیل روانگرایی") != std::string::npos)
            verdicts.push_back(strip_zwnj(b));
    QCOMPARE(verdicts.size(), mags.size());
    for (std::size_t k = 0; k < mags.size(); ++k) {
        QVERIFY(verdicts[k].starts_with("بزرگای " + report_docx::short_fa(mags[k]) + ": "));
        const Json& c = json["consequences"][engine::mag_key(mags[k])];
        // The figure is taken from the table cell itself and turned into Persian digits, so
        // sentence and table must show the same rounding. For k = 1 and "ib" the row is 1 + 2 + 1
        // = 4. A method with a zero index is passed over, as the sentence for a quiet magnitude
        // need not repeat the figure.
        for (const char* m : {"nceer", "ib"})
            if (c[m]["lpi"].get<double>() > 0)
                QVERIFY2(verdicts[k].find(numtext::fa(t->rows[1 + 2 * k + (m[0] == 'i')][5].text)) != std::string::npos,
                         verdicts[k].c_str());
    }

    const bool has_reason = strip_zwnj(d.body_text).find(reason.toStdString()) != std::string::npos;
    QVERIFY(reason.isEmpty() || has_reason);
}

QTEST_GUILESS_MAIN(TestConsequencesReport)
#include "tst_consequences_report.moc"
