// What a checking engineer needs beyond the chapters, on a real analysis of
// a small project: the calculation appendix with every intermediate value,
// fines contents borrowed from another layer flagged with their source, the
// document control and the references.

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include "docx_reader.h"
#include "engine/analysis.h"
#include "engine/triggering.h"
#include "engine/verdict.h"
#include "numtext/format.h"
#include "report_docx/report/build_report.h"
#include "report_docx/report/numfmt.h"
#include "report_docx/report/vocabulary.h"

using namespace report_docx;
using testdocx::Docx;
using testdocx::strip_zwnj;

namespace {

/// Water at 2 m; a silty sand 2–8 m with its own sample, a clay 8–12 m with
/// a sample of 86 % fines, and a sand 12–16 m without any sample, so that its
/// tests borrow the clay's fines content.  Three magnitudes.
engine::ProjectDocument project()
{
    return engine::ProjectDocument::parse(R"({
      "info": {"title": "آزمون", "project": "p", "author": "A. Karimi", "date": "1403/05/01"},
      "site": {"gwt": 2, "df": 1, "amax": 0.35, "mags": [7, 6, 6.5]},
      "layers": [
        {"top": 0, "bot": 2, "uscs": "SM", "gamma": 18},
        {"top": 2, "bot": 8, "uscs": "SM", "gamma": 19},
        {"top": 8, "bot": 12, "uscs": "CL", "gamma": 19},
        {"top": 12, "bot": 16, "uscs": "SP", "gamma": 19.5}],
      "samples": [
        {"depth": 4, "uscs": "SM", "gravel": 0, "sand": 80, "silt": 15, "clay": 5, "fc": 20, "pi": "NP",
         "d10": 0.05, "d30": 0.09, "d50": 0.15, "d60": 0.18},
        {"depth": 10, "uscs": "CL", "sand": 14, "silt": 50, "clay": 36, "fc": 86, "ll": 40, "pi": 20, "w": 30}],
      "spt": [
        {"depth": 1.5, "n": 6},
        {"depth": 3, "n": 5},
        {"depth": 6, "n": 9},
        {"depth": 10, "n": 8},
        {"depth": 13, "n": 12},
        {"depth": 15, "n": 30}]})");
}

const std::string& cell(const testdocx::TableInfo& t, std::size_t row, std::size_t col)
{
    return t.rows.at(row).at(col).text;
}

}  // namespace

class TestReportAppendix : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void appendixHoldsEveryIntermediate();
    void appendixTablesNumberedApart();
    void borrowedFinesFlagged();
    void documentControlAndReferences();
    void significantDigits_data();
    void significantDigits();
    void otherKindsOfSite_data();
    void otherKindsOfSite();

private:
    QTemporaryDir dir_;
    engine::AnalysisResult res_;
    Docx doc_;
};

void TestReportAppendix::initTestCase()
{
    QVERIFY(dir_.isValid());
    const PngBytes png{testdocx::white_png()};
    const engine::ProjectDocument p = project();
    res_ = engine::analyze(p);
    const std::filesystem::path out = dir_.filePath("r.docx").toStdString();
    build_report(p, res_, {png, png, png}, out, {}, {"site A.tvl", "Tervalo 9.9", "۱۴۰۵/۰۹/۲۴"});
    doc_ = testdocx::read_docx(out);
    const auto verdict = testdocx::validate_docx({out.string()});
    if (verdict)
        QVERIFY2(verdict->first, verdict->second.c_str());
}

void TestReportAppendix::appendixHoldsEveryIntermediate()
{
    const auto* nceer = doc_.table("مقادیر میانی روش NCEER");
    const auto* ib = doc_.table("مقادیر میانی روش Idriss");
    QVERIFY(nceer && ib);
    std::vector<const engine::SptRecord*> evaluated;
    for (const auto& t : res_.trig)
        if (t.status == engine::TestStatus::Evaluated)
            evaluated.push_back(&t);
    QVERIFY(evaluated.size() >= 3 && evaluated.size() < res_.trig.size());  // 1.5 m is above the water table
    QCOMPARE(nceer->rows.size(), evaluated.size() + 1);
    QCOMPARE(ib->rows.size(), evaluated.size() + 1);
    // NCEER: z, σv, σ'v, rd, CSR, CR, N60, CN, (N1)60, α, β, (N1)60cs,
    // CRR7.5, MSF, Kσ, CRR, FS at the first magnitude, the others.
    QCOMPARE(nceer->rows[0].size(), std::size_t(18));
    QCOMPARE(ib->rows[0].size(), std::size_t(17));  // ΔN in place of α and β
    QVERIFY(cell(*nceer, 0, 16).find("M = 7") != std::string::npos);  // the first magnitude as entered

    const double first = res_.site.mags.front();
    for (std::size_t i = 0; i < evaluated.size(); ++i) {
        const engine::SptRecord& t = *evaluated[i];
        const engine::MethodResult& n = t.by_M.at(first).nceer;
        const std::size_t row = i + 1;
        QCOMPARE(cell(*nceer, row, 0), short_num(t.depth));
        QCOMPARE(cell(*nceer, row, 1), sig(n.sv));
        QCOMPARE(cell(*nceer, row, 2), sig(n.se));
        QCOMPARE(cell(*nceer, row, 3), sig(n.rd));
        QCOMPARE(cell(*nceer, row, 4), sig(n.CSR));
        QCOMPARE(cell(*nceer, row, 5), sig(engine::cr_rod(t.depth + res_.site.stickup)));
        QCOMPARE(cell(*nceer, row, 6), sig(n.N60));
        QCOMPARE(cell(*nceer, row, 7), sig(n.CN));
        QCOMPARE(cell(*nceer, row, 8), sig(n.N160));
        QCOMPARE(cell(*nceer, row, 9), sig(n.alpha));
        QCOMPARE(cell(*nceer, row, 10), sig(n.beta));
        QCOMPARE(cell(*nceer, row, 11), sig(n.Ncs));
        QCOMPARE(cell(*nceer, row, 13), sig(n.MSF));
        QCOMPARE(cell(*nceer, row, 14), sig(n.Ks));
        if (n.CRR) {
            QCOMPARE(cell(*nceer, row, 12), sig(*n.CRR));
            QCOMPARE(cell(*nceer, row, 15), sig(*n.CRR * n.MSF * n.Ks));
            QCOMPARE(cell(*nceer, row, 16), numtext::fixed_below(*n.FS, 3, {1.0, engine::MARGIN}));
        } else {
            QCOMPARE(cell(*nceer, row, 12), std::string("NL"));
            QCOMPARE(cell(*nceer, row, 16), std::string("NL"));
        }
        QCOMPARE(nceer->rows[row][16].fill, fs_fill(n.FS));
        // The other magnitudes one line each, in the entered order 6, 6.5.
        const std::string others = cell(*ib, row, 16);
        const auto fs6 = t.by_M.at(6.0).ib.FS, fs65 = t.by_M.at(6.5).ib.FS;
        const std::string expected = "M6: " + (fs6 ? numtext::fixed_below(*fs6, 3, {1.0, engine::MARGIN}) : "NL") +
                                     "\nM6.5: " +
                                     (fs65 ? numtext::fixed_below(*fs65, 3, {1.0, engine::MARGIN}) : "NL");
        QCOMPARE(others, expected);
        QCOMPARE(cell(*ib, row, 9), sig(t.by_M.at(first).ib.alpha));  // ΔN
    }
}

void TestReportAppendix::appendixTablesNumberedApart()
{
    std::vector<std::string> chapter, appendix;
    for (const auto& t : doc_.tables) {
        if (t.caption.empty())
            continue;
        (t.caption.starts_with("جدول پ-") ? appendix : chapter).push_back(t.caption);
    }
    QCOMPARE(appendix.size(), std::size_t(2));
    QVERIFY(appendix[0].starts_with("جدول پ-۱ – "));
    QVERIFY(appendix[1].starts_with("جدول پ-۲ – "));
    for (std::size_t i = 0; i < chapter.size(); ++i)
        QVERIFY(chapter[i].starts_with("جدول " + fa(int(i) + 1) + " – "));
}

void TestReportAppendix::borrowedFinesFlagged()
{
    // 13 and 15 m lie in the sand 12–16 m, which has no sample: their 86 %
    // comes from the clay sample at 10 m, and says so.
    const auto* spt = doc_.table("نتایج آزمایش نفوذ استاندارد");
    QVERIFY(spt);
    std::vector<std::string> fc;
    for (std::size_t r = 1; r < spt->rows.size(); ++r)
        fc.push_back(cell(*spt, r, 5));
    // 1.5 m (a dry crust without a sample) borrows from the sand's sample at 4 m.
    QCOMPARE(fc, (std::vector<std::string>{"20.0*", "20.0", "20.0", "86.0", "86.0*", "86.0*"}));
    // The same in the results tables (13 m is evaluated: a layer without
    // samples is).
    const auto* results = doc_.table("بزرگای ۷");
    QVERIFY(results);
    QCOMPARE(cell(*results, 5, 2), std::string("86.0*"));
    QCOMPARE(cell(*results, 3, 2), std::string("20.0"));

    const std::string note = strip_zwnj(fill(txt::ch2::NOTE_FC_OTHER_LAYER_MANY,
                                             {{"tests", "۱۳، ۱۵"}, {"depth", "۱۰"}, {"layer", "رس ۸ تا ۱۲ متر"}}));
    int found = 0;
    for (const auto& p : doc_.paragraphs)
        found += strip_zwnj(p.text) == note;
    QCOMPARE(found, 2);  // after the SPT table and after the results tables
    const std::string dry = strip_zwnj(fill(txt::ch2::NOTE_FC_OTHER_LAYER_ONE,
                                            {{"tests", "۱٫۵"}, {"depth", "۴"}, {"layer", "ماسه ۲ تا ۸ متر"}}));
    found = 0;
    for (const auto& p : doc_.paragraphs)
        found += strip_zwnj(p.text) == dry;
    QCOMPARE(found, 1);  // a dry test appears in chapter 2 only
}

void TestReportAppendix::documentControlAndReferences()
{
    const std::string all = strip_zwnj(doc_.body_text);
    QVERIFY(all.find("site A.tvl") != std::string::npos);
    QVERIFY(all.find("Tervalo 9.9") != std::string::npos);
    QVERIFY(all.find("۱۴۰۵/۰۹/۲۴") != std::string::npos);
    const auto sign = std::find_if(doc_.tables.begin(), doc_.tables.end(), [](const auto& t) {
        return !t.rows.empty() && t.rows[0].size() == 4 && t.rows[0][2].text == std::string(txt::control::COL_SIGNATURE);
    });
    QVERIFY(sign != doc_.tables.end());
    QCOMPARE(sign->rows.size(), std::size_t(4));  // prepared, checked, approved
    QCOMPARE(sign->rows[1][1].text, std::string("A. Karimi"));
    // Every reference appears once, the papers the analysis relies on among them.
    for (const auto& ref : txt::refs::LIST)
        QVERIFY2(all.find(strip_zwnj(std::string(ref.text))) != std::string::npos, std::string(ref.text).c_str());
    for (const char* key : {"Youd, T. L.", "Idriss, I. M., and Boulanger, R. W. (2008)",
                            "Boulanger, R. W., and Idriss, I. M. (2014)", "Iwasaki, T., Tatsuoka",
                            "Ishihara, K., and Yoshimine"})
        QVERIFY2(all.find(key) != std::string::npos, key);
}

void TestReportAppendix::significantDigits_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("text");
    QTest::newRow("small ratio") << 0.253149 << "0.2531";
    QTest::newRow("stress") << 123.456 << "123.5";
    QTest::newRow("whole one keeps its zeros") << 1.0 << "1.000";
    QTest::newRow("large") << 12345.6 << "12346";
    QTest::newRow("rounds up a decade") << 9.99996 << "10.000";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative") << -0.0123456 << "-0.01235";
}

void TestReportAppendix::significantDigits()
{
    QFETCH(double, x);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(sig(x)), text);
}

void TestReportAppendix::otherKindsOfSite_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("deep borehole") << "deep_borehole.json";
    QTest::newRow("all clay") << "all_clay.json";
    QTest::newRow("nothing liquefies") << "nothing_liquefies.json";
}

void TestReportAppendix::otherKindsOfSite()
{
    // Each kind of site gives a valid report whose appendix holds one row per
    // evaluated test and method, or says that nothing was evaluated.
    QFETCH(QString, file);
    QFile in(QStringLiteral(TERVALO_SOURCE_DIR "/tests/report_docx/report/data/") + file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const engine::ProjectDocument p = engine::ProjectDocument::parse(in.readAll().toStdString());
    const engine::AnalysisResult res = engine::analyze(p);
    const PngBytes png{testdocx::white_png()};
    const std::filesystem::path out = dir_.filePath(file + ".docx").toStdString();
    build_report(p, res, {png, png, png}, out, {}, {file.toStdString(), "Tervalo", "—"});
    const Docx d = testdocx::read_docx(out);
    const auto evaluated = std::count_if(res.trig.begin(), res.trig.end(), [](const engine::SptRecord& t) {
        return t.status == engine::TestStatus::Evaluated;
    });
    const auto* nceer = d.table("مقادیر میانی روش NCEER");
    if (evaluated == 0) {
        QVERIFY(!nceer);
        QVERIFY(strip_zwnj(d.body_text).find(strip_zwnj(std::string(txt::appendix::NONE_EVALUATED))) !=
                std::string::npos);
    } else {
        QVERIFY(nceer);
        QCOMPARE(long(nceer->rows.size()), long(evaluated) + 1);
        QCOMPARE(long(d.table("مقادیر میانی روش Idriss")->rows.size()), long(evaluated) + 1);
    }
    const auto verdict = testdocx::validate_docx({out.string()});
    if (verdict)
        QVERIFY2(verdict->first, verdict->second.c_str());
}

QTEST_GUILESS_MAIN(TestReportAppendix)
#include "tst_report_appendix.moc"
