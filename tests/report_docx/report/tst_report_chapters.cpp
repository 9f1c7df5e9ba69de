// The cover and chapters 1 to 7 written from hand-made analysis results, so
// that every branch of the report is reached with known numbers.

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <regex>
#include <sstream>

#include "docx_reader.h"
#include "expected_texts.h"
#include "shared_tools.h"
#include "report_docx/r.h"
#include "report_docx/report/chapters.h"
#include "report_docx/report/equations.h"
#include "report_docx/report/vocabulary.h"

using namespace report_docx;
using testdocx::Docx;
using testdocx::strip_zwnj;

namespace {

engine::MethodPair methods(std::optional<double> fs_n, std::optional<double> fs_i, std::optional<double> crr = 0.2)
{
    engine::MethodPair p;
    p.nceer.se = 45.2;
    p.nceer.N160 = 9.44;
    p.nceer.Ncs = 12.04;
    p.nceer.rd = 0.977;
    p.nceer.CSR = 0.2531;
    p.nceer.CRR = crr;
    p.nceer.MSF = 1.77;
    p.nceer.FS = fs_n;
    p.ib.FS = fs_i;
    return p;
}

/// Codes separated by blanks.
std::vector<std::string> codes(const char* text)
{
    // Reading with >> treats a run of blanks as one separator, so no empty code can arise. The
    // callers index the result with at(), which makes a list that is too short throw.
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string c; in >> c;)
        out.push_back(c);
    return out;
}

// The string of exemptions must hold four codes in the order a, b, c, d. Fewer codes throw through
// at(), while further ones would be ignored.
engine::Check2800Result check2800(double depth, const char* fig, std::optional<int> inS, std::optional<int> inVS,
                                  const char* A, bool sat, const char* exemptions, const char* result,
                                  std::optional<double> n160, const char* uscs)
{
    engine::Check2800Result c;
    c.depth = depth;
    c.fig = fig;
    c.inS = inS;
    c.inVS = inVS;
    c.A = A;
    c.sat = sat;
    const auto e = codes(exemptions);
    c.E_a = e.at(0);
    c.E_b = e.at(1);
    c.E_c = e.at(2);
    c.E_d = e.at(3);
    c.result = result;
    c.n160 = n160;
    c.uscs = uscs;
    return c;
}

// The criteria string must hold seven codes: the three C fields first, then the four G fields. As
// in check2800, a missing code throws through at().
engine::CheckM7Result checkm7(double depth, const char* coh, std::optional<double> f005, std::optional<double> ll,
                              std::optional<double> w, const char* criteria, const char* result, const char* uscs)
{
    engine::CheckM7Result c;
    c.depth = depth;
    c.coh = coh;
    c.f005 = f005;
    c.ll = ll;
    c.w = w;
    // The ratio exists only when both values do. The sample at 6.5 m has w = 22 and ll = 28, so
    // wll is 0.786, which the table of control values must print as 0.79.
    if (ll && w)
        c.wll = *w / *ll;
    const auto k = codes(criteria);
    c.C1 = k.at(0);
    c.C2 = k.at(1);
    c.C3 = k.at(2);
    c.G1 = k.at(3);
    c.G2 = k.at(4);
    c.G3 = k.at(5);
    c.G4 = k.at(6);
    c.result = result;
    c.uscs = uscs;
    return c;
}

/// A site with seven layers that between them take every status, and tests,
/// samples and zones that reach every conditional block of the report.
/// `liquefies` false gives the quiet variant: no depth below 1, no cohesive
/// or conditional sample, no borderline layer, no thin layer.
engine::AnalysisResult make_result(bool liquefies)
{
    // The variants share the geometry, the SPT records and the evaluate flag of each layer. They
    // differ in some layer statuses and test counts, the FS of the layers, the zones, the
    // consequences and the M7 checks of two samples.
    engine::AnalysisResult res;
    res.site.gwt = 2;
    res.site.df = 1.5;
    res.site.amax = 0.35;
    res.site.mags = {6, 6.5, 7};

    struct L {
        double top, bot;
        const char *uscs, *st2800, *stm7;
        bool evaluate;
        int n_spt;
        std::optional<double> fs_n, fs_i;
    };
    // Each row drives particular expectations below. The clay at 8–11.5 m has 0.9 against 1.1, so
    // the methods disagree. The sand at 13–17 m is evaluated although its status is "-", and has
    // no FS in the loud variant. The last layer has 1.1 and 1.2, above 1 but with a small margin.
    // Changing a depth here also changes the layer names that the tests expect.
    const std::vector<L> layers{
        {0, 2, "FILL", "DRY", "DRY", false, 0, {}, {}},
        {2, 5.5, "SP-SM", "S", "S", true, 2, 0.8, 0.95},
        {5.5, 8, "SM", liquefies ? "B" : "NS", "NS", false, 0, {}, {}},
        {8, 11.5, "CL", "NS", liquefies ? "C" : "NS", true, liquefies ? 1 : 2, 0.9, 1.1},
        {11.5, 13, "SP", "NS", "NS", false, 0, {}, {}},
        {13, 17, "SW", "-", "-", true, liquefies ? 0 : 2, {}, {}},
        {17, 20, "SC", "S", "S", true, 2, 1.1, 1.2},
    };
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const L& l = layers[i];
        engine::LayerResult lr;
        lr.top = l.top;
        lr.bot = l.bot;
        lr.uscs = l.uscs;
        // The second layer alone has no description, which is how the layer table is made to print
        // a dash in that column.
        lr.desc = i == 1 ? "" : "ماسه لای‌دار";
        lr.idx = static_cast<int>(i);
        lr.st2800 = l.st2800;
        lr.stm7 = l.stm7;
        lr.evaluate = l.evaluate;
        lr.n_spt = l.n_spt;
        lr.n_samples = 1;
        // The same pair is stored for each magnitude. The quiet variant gets 1.3 and 1.4
        // everywhere, high enough to avoid the small-margin verdict as well as the liquefiable
        // one.
        for (double M : res.site.mags)
            lr.fs[M] = {liquefies ? l.fs_n : std::optional<double>(1.3),
                        liquefies ? l.fs_i : std::optional<double>(1.4), false};
        // A layer that is not evaluated must not keep FS values, or the summary table would have
        // minima to show where a dash is expected.
        if (!l.evaluate)
            lr.fs.clear();
        // The site and the result each hold the layers, in the same order. SPT records refer to a
        // layer by its index, so a test that removes layers has to clear both lists.
        res.site.layers.push_back(lr);
        res.layers.push_back(lr);
    }

    // Adds one SPT record. The three blow counts are stored as a real number, a zero and an empty
    // text, so that a single row shows how each form is printed: 12.0 as 12, the other two as
    // dashes.
    const auto spt = [&](double depth, double N, const char* status, int layer, engine::MethodPair p) {
        engine::SptRecord t;
        t.depth = depth;
        t.N = N;
        t.n1 = 12.0;
        t.n2 = engine::ProjectDocument(0);
        t.n3 = engine::ProjectDocument("");
        t.FC = 8;
        t.layer = layer;
        // The code is dereferenced without a check, so a caller must pass one that
        // engine::test_status knows.
        t.status = *engine::test_status(status);
        // Only an evaluated test carries results by magnitude. Tests that later change a status to
        // something else clear by_M to keep this rule.
        if (t.status == engine::TestStatus::Evaluated)
            for (double M : res.site.mags)
                t.by_M[M] = p;
        res.trig.push_back(t);
    };
    // The six records cover the kinds of row in a results table: above the water table, both
    // methods below 1, no NCEER value beside a 0.996, a layer that is not evaluated, the two
    // methods on either side of 1, and both methods a little above 1. The row numbers used in
    // cells_data follow this order.
    spt(1.5, 8, "DRY", 0, {});
    spt(3.0, 5, "EV", 1, methods(0.8, 0.7));
    spt(4.5, 24, "EV", 1, methods({}, 0.996, std::nullopt));
    spt(6.5, 10, "NS", 2, {});
    spt(9.0, 14, "EV", 3, methods(1.3, 0.9));
    spt(18.0, 40, "EV", 6, methods(1.1, 1.2));

    if (liquefies) {
        // LPI 12.5 (high) and 16.2 (very high) at M 6, nothing at M 7.
        engine::ProfilePair m6;
        // In these initialisers the fourth item is the list of zones and the fifth their total
        // thickness, which must agree: 3.75 - 2.0 = 1.75 here, and 1.75 + 3.5 = 5.25 for the two
        // zones of the other method. The third is printed times 100, so 0.052 reads 5.2 cm.
        m6.nceer = {12.5, engine::LpiClass::High, 0.052, {{2.0, 3.75}}, 1.75, 2.0, std::nullopt};
        m6.ib = {16.2, engine::LpiClass::VeryHigh, 0.0834, {{2.0, 3.75}, {8.0, 11.5}}, 5.25, 2.0, 0.9};
        engine::ProfilePair m65;
        // Only the I&B side is filled. The NCEER side keeps its defaults, so one method finds a
        // zone and the other none, which the verdict for M 6.5 has to call borderline.
        m65.ib = {3.1, engine::LpiClass::Low, 0.012, {{8.0, 11.5}}, 3.5, 8.0, 0.6};
        res.consequences[6] = m6;
        res.consequences[6.5] = m65;
        res.consequences[7] = {};
        // Unlike the intervals in the consequences, these are single test depths, listed for NCEER
        // first and then for I&B.
        res.zones[6] = {{3.0}, {3.0, 9.0}};
        res.zones[6.5] = {{}, {9.0, 9.0}};
        res.zones[7] = {};
    } else {
        // The quiet variant has an entry in zones for each magnitude but none in consequences.
        // Chapter 6 is still expected to write a sentence per magnitude with a zero index and zero
        // settlement.
        for (double M : res.site.mags)
            res.zones[M] = {};
    }

    // Samples and their two checks lie in three parallel vectors: the same index means the same
    // sample. Pushing them together here keeps them aligned, and a test that empties one has to
    // empty all three.
    const auto sample = [&](const char* json, engine::Check2800Result c, engine::CheckM7Result m) {
        res.samples.push_back(engine::ProjectDocument::parse(json));
        res.s2800.push_back(c);
        res.sm7.push_back(m);
    };
    // This sample lies at 1.0 m while the foundation is at 1.5 m, which gives the -0.5 expected in
    // the table of condition B. Its "NP" and its null d10 are printed as NP and as a dash.
    sample(R"({"depth": 1.0, "uscs": "SM", "clay": 4, "silt": 20, "fc": 24, "pi": "NP", "d10": null})",
           check2800(1.0, "A", {}, {}, "?", false, "N NA NA N", "NS", {}, "SM"),
           checkm7(1.0, "N", {}, {}, {}, "Y Y Y Y Y ? Y", "NS", "SM"));
    sample(R"({"depth": 3.0, "uscs": "SP-SM", "clay": 2, "silt": 6, "fc": 8, "pi": null, "d10": 0.1})",
           check2800(3.0, "B", 100, 88, "Y", true, "N NA N N", "S", 9.44, "SP-SM"),
           checkm7(3.0, "N", {}, {}, {}, "Y Y Y Y Y Y Y", "S", "SP-SM"));
    // In the loud variant this sample has unknown behaviour and a conditional result. It then
    // joins the sample at 9 m in the table of cohesive values, where it is the first row. In the
    // quiet variant both are non-cohesive and that table is left out.
    sample(R"({"depth": 6.5, "uscs": "SM", "clay": 6, "silt": 28, "fc": 34, "pi": null})",
           check2800(6.5, "A", 60, 20, "B", true, "N N NA N", "B", 12.3, "SM"),
           checkm7(6.5, liquefies ? "?" : "N", {}, 28, 22, "Y Y N Y Y ? Y", liquefies ? "C" : "NS", "SM"));
    sample(R"({"depth": 9.0, "uscs": "CL", "clay": 30, "silt": 56, "fc": 86, "pi": 22, "f005": 42})",
           check2800(9.0, "A", 10, 0, "N", true, "Y N NA N", "NS", 14.0, "CL"),
           checkm7(9.0, liquefies ? "Y" : "N", 42, 38, 24, "N N N Y Y N Y", "NS", "CL"));
    return res;
}

// The markup in the title lets the quiet report show that a title may hold an inline equation.
// Without with_title the key is absent, not empty, and the report falls back on its standard
// title.
engine::ProjectDocument make_info(bool with_title)
{
    auto info = engine::ProjectDocument::parse(R"({"project": "مجتمع یاس", "address": "رشت", "client": "تعاونی",
        "source": "گزارش ۱۸۷", "borehole": "BH-02", "company": "خاک‌آزما", "author": "", "date": "۱۴۰۳/۰۸/۱۵"})");
    if (with_title)
        info["title"] = "عنوان {{FS}}";
    return info;
}

}  // namespace

// The two results and the documents made from them are built once in initTestCase and then only
// read. A test that needs other data copies loud_ or quiet_, changes the copy and writes a
// document of its own, so the tests do not depend on each other, apart from the last one.
class TestReportChapters : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyReportTextAppears();
    void tablesAreNumberedInOrder_data();
    void tablesAreNumberedInOrder();
    void cover_data();
    void cover();
    void cells_data();
    void cells();
    void chapter3Bullets();
    void chapter4ClosingBullets_data();
    void chapter4ClosingBullets();
    void conditionalNamesWhatIsMissing_data();
    void conditionalNamesWhatIsMissing();
    void equationsAndDeepRdNote();
    void equalMagnitudesKeptApartInEnteredOrder();
    void comparisonWithoutEvaluatedTests();
    void occurrenceAndConclusion_data();
    void occurrenceAndConclusion();
    void nothingEvaluatedOrAssessed();
    void unassessedLayerTestsNotCalledNonSusceptible();
    void depthsOutsideLayersNoted();
    void noTableWithHeaderOnly();
    void recommendations_data();
    void recommendations();
    // Qt Test runs the slots in the order of their declaration. This one stays last because it
    // checks the paths that the earlier tests have collected in written_.
    void allWrittenReportsAreValid();

private:
    Docx write(const QString& name, const std::function<void(R&)>& content);
    void whole_report(R& r, const engine::AnalysisResult& res, const engine::ProjectDocument& info);

    QTemporaryDir dir_;
    report_docx::PngBytes png_;
    engine::AnalysisResult loud_, quiet_;
    Docx loud_doc_, quiet_doc_;
    QStringList written_;
};

// Fills a fresh R through the callback, saves it, and returns what a reader finds in the saved
// file, so the tests judge the document on disk and not the state of the writer.
Docx TestReportChapters::write(const QString& name, const std::function<void(R&)>& content)
{
    R r;
    content(r);
    const QString path = dir_.filePath(name + ".docx");
    r.save(path.toStdString());
    // The path is kept for the final validation. Writing twice under one name replaces the file,
    // and both entries then lead to the later document.
    written_ << path;
    return testdocx::read_docx(path.toStdString());
}

// All chapters go into the same R, in reading order, because the numbers of tables, figures and
// equations run on from one chapter to the next. Swapping two calls would change the captions that
// tablesAreNumberedInOrder expects. Chapter 5 is written in two steps, the method before the
// results.
void TestReportChapters::whole_report(R& r, const engine::AnalysisResult& res, const engine::ProjectDocument& info)
{
    r.header_footer(header_text(info));
    write_cover(r, info);
    write_chapter1(r, res);
    write_chapter2(r, res);
    write_chapter3(r, res, png_);
    write_chapter4(r, res);
    write_chapter5_method(r, res);
    write_chapter5_results(r, res, png_);
    write_chapter6(r, res, png_);
    write_chapter7(r, res);
}

// The loud report gets no title and the quiet one gets one, so the two documents together show
// both forms of the cover and header as well as the conditional blocks of the chapters.
void TestReportChapters::initTestCase()
{
    QVERIFY(dir_.isValid());
    png_.bytes = testdocx::white_png();
    loud_ = make_result(true);
    quiet_ = make_result(false);
    loud_doc_ = write("loud", [&](R& r) { whole_report(r, loud_, make_info(false)); });
    quiet_doc_ = write("quiet", [&](R& r) { whole_report(r, quiet_, make_info(true)); });
}

void TestReportChapters::everyReportTextAppears()
{
    // The two reports are joined because some sentences belong to only one of them: a text counts
    // as present if either report shows it.
    const std::string text = strip_zwnj(loud_doc_.body_text + loud_doc_.header + "\n" + quiet_doc_.body_text);
    // Matches the two kinds of insertion in a text: inline equation markup in double braces and a
    // named value in single braces. What is inserted depends on the data, so only the fixed words
    // around it are compared.
    static const std::regex cut(R"(\{\{[^}]+\}\}|\{[A-Za-z]+\})");
    for (std::string_view expected : EXPECTED_TEXTS) {
        std::string s = testdocx::visible(std::string(expected));
        // Bold markers are formatting and do not appear in the text of the document, so each pair
        // of asterisks is removed before the comparison.
        for (std::size_t pos = s.find("**"); pos != std::string::npos; pos = s.find("**"))
            s.erase(pos, 2);
        // The index -1 makes the iterator return the stretches between matches: "a {layer} b"
        // gives "a " and " b". Each stretch has to appear in a report, but not necessarily next to
        // its neighbour.
        for (std::sregex_token_iterator it(s.begin(), s.end(), cut, -1), end; it != end; ++it) {
            const std::string piece = *it;
            // A stretch of blanks alone would be found in almost any text and prove nothing.
            if (piece.find_first_not_of(' ') == std::string::npos)
                continue;
            if (text.find(piece) == std::string::npos)
                QFAIL(qPrintable("missing from the report: " + QString::fromStdString(piece)));
        }
    }
    // Non-joiners stand only between two Persian letters.
    const QString all = QString::fromStdString(loud_doc_.body_text + quiet_doc_.body_text);
    // Walks over each U+200C in the unstripped text, resuming one character further on. The test
    // for both ends comes first because the characters before and after are then read.
    for (qsizetype i = all.indexOf(QChar(0x200C)); i >= 0; i = all.indexOf(QChar(0x200C), i + 1)) {
        QVERIFY(i > 0 && i + 1 < all.size());
        QVERIFY2(all[i - 1].script() == QChar::Script_Arabic && all[i + 1].script() == QChar::Script_Arabic,
                 qPrintable(all.mid(i - 10, 20)));
    }
}

void TestReportChapters::tablesAreNumberedInOrder_data()
{
    // The two rows differ by one table, that of the cohesive values. Without it the tables that
    // follow move up by one, so the M7 layer table is number 11 in the loud report and 10 in the
    // quiet one.
    QTest::addColumn<bool>("loud");
    QTest::addColumn<int>("captions");
    QTest::addColumn<QString>("after_cohesive");
    // Each magnitude has a results table and, with evaluated tests, one of
    // the Idriss and Boulanger method's own values.
    QTest::newRow("with cohesive samples: 21 tables") << true << 21 << "جدول ۱۱ – نتیجه بررسی";
    QTest::newRow("all samples non-cohesive: 20 tables") << false << 20 << "جدول ۱۰ – نتیجه بررسی";
}

void TestReportChapters::tablesAreNumberedInOrder()
{
    QFETCH(bool, loud);
    QFETCH(int, captions);
    QFETCH(QString, after_cohesive);
    const Docx& d = loud ? loud_doc_ : quiet_doc_;
    QStringList found;
    // Tables without a caption, such as the one on the cover, take no number and are left out of
    // the count.
    for (const auto& t : d.tables)
        if (!t.caption.empty())
            found << QString::fromStdString(t.caption);
    QCOMPARE(found.size(), captions);
    // The position in the document fixes the number: the caption at index 0 must carry 1, in
    // Persian digits, and so on without a gap or a repeat.
    for (int i = 0; i < found.size(); ++i)
        QVERIFY2(found[i].startsWith("جدول " + QString::fromStdString(fa(i + 1)) + " – "), qPrintable(found[i]));
    QVERIFY(found.filter(after_cohesive).size() == 1);
    QVERIFY(found.filter(after_cohesive)[0].contains("مبحث هفتم"));
    // the consequences table comes last, after the summary
    QVERIFY(found.back().contains("پیامدهای روانگرایی"));
    QVERIFY(found[found.size() - 2].contains("خلاصه نتایج"));
    // Figures, pictures and numbered equations do not depend on the variant, in contrast to the
    // tables. Of the 30 numbered equations, 22 stand in the method part of chapter 5.
    QCOMPARE(d.figure_captions.size(), std::size_t(3));
    QCOMPARE(d.pictures, 3);
    QCOMPARE(d.equation_numbers.size(), std::size_t(30));
}

void TestReportChapters::cover_data()
{
    QTest::addColumn<QString>("info");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("author");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("header");
    const QStringList seven{"پروژه", "نشانی", "کارفرما", "داده‌های مبنا", "گمانه", "تهیه‌کننده", "تاریخ"};
    // The row for the firm is inserted at index 5, as the sixth label. It is expected only when
    // the firm is given, so the author and the date then move down by one.
    QStringList eight = seven;
    eight.insert(5, "شرکت / دفتر");
    QTest::newRow("firm sixth, no title")
        << R"({"project": "یاس", "company": "خاک‌آزما", "author": "احمدی"})" << eight << "احمدی"
        << "بررسی استعداد و ارزیابی وقوع روانگرایی خاک" << "گزارش روانگرایی – یاس";
    QTest::newRow("empty firm, empty author, empty title")
        << R"({"title": "", "project": "یاس", "company": "", "author": ""})" << seven << "—" << ""
        << " – یاس";
    QTest::newRow("no info at all") << "null" << seven << "—" << "بررسی استعداد و ارزیابی وقوع روانگرایی خاک"
                                    << "گزارش روانگرایی – ";
    // The header keeps to one line: a long project name is cut at a blank
    // with an ellipsis, and a long title too when both are long.
    const auto words = [](const char* w, int n) { return QStringList(n, QString::fromUtf8(w)).join(' '); };
    // Twenty words of three letters with 19 blanks make 79 characters, followed by the ellipsis.
    // The cut falls between words, and the short title is left whole.
    QTest::newRow("long project name shortened")
        << QString(R"({"title": "گزارش", "project": "%1"})").arg(words("الف", 40)) << seven << "—" << "گزارش"
        << "گزارش – " + words("الف", 20) + "…";
    // When both are long both are cut: 27 one-letter words with 26 blanks make 53 characters, and
    // 8 three-letter words with 7 blanks make 31. The cover still shows the full title.
    QTest::newRow("long title and project shortened")
        << QString(R"({"title": "%1", "project": "%2"})").arg(words("ب", 40), words("الف", 40)) << seven << "—"
        << words("ب", 40) << words("ب", 27) + "… – " + words("الف", 8) + "…";
    // On the cover the markup becomes an equation, which is not part of the paragraph text, so
    // only "T " remains there. The header keeps the markup as typed.
    QTest::newRow("title markup is for the cover only")
        << R"({"title": "T {{FS}}", "project": "P {{FS}}"})" << seven << "—" << "T " << "T {{FS}} – P {{FS}}";
}

void TestReportChapters::cover()
{
    QFETCH(QString, info);
    QFETCH(QStringList, labels);
    QFETCH(QString, author);
    QFETCH(QString, title);
    QFETCH(QString, header);
    const auto doc = engine::ProjectDocument::parse(info.toStdString());
    // The tag of the data row serves as file name, with blanks and commas replaced, so that each
    // cover is kept as a separate file for the final validation.
    const Docx d = write(QString("cover_%1").arg(QTest::currentDataTag()).replace(' ', '_').replace(',', '_'),
                         [&](R& r) {
                             r.header_footer(header_text(doc));
                             write_cover(r, doc);
                         });
    QCOMPARE(d.tables.size(), std::size_t(1));
    const auto& rows = d.tables[0].rows;
    // The table has one row above the labelled ones, hence the + 1 here and in the row lookups
    // that follow.
    QCOMPARE(rows.size(), std::size_t(labels.size() + 1));
    for (int i = 0; i < labels.size(); ++i)
        QCOMPARE(QString::fromStdString(rows[i + 1][0].text), labels[i]);
    // The row is found through its label, since its position depends on whether the firm is shown.
    QCOMPARE(QString::fromStdString(rows[labels.indexOf("تهیه‌کننده") + 1][1].text), author);
    QCOMPARE(QString::fromStdString(d.paragraphs.at(6).text), title);  // after five spacers and the kicker
    QCOMPARE(QString::fromStdString(d.header), header);
    // Counts the equations in the title paragraph: one if the info contains the markup, otherwise
    // none.
    QCOMPARE(d.paragraphs.at(6).equations, info.contains("{{FS}}") ? 1 : 0);
}

void TestReportChapters::cells_data()
{
    // Each row names a cell of the loud report. The caption is a part of the table's caption, and
    // row and column count from zero without the header row.
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fill");
    // Rows alternate between these two backgrounds, white for even and the band for odd numbers. A
    // cell without a flag has to keep the background of its row, while a flagged one shows its
    // signal colour instead.
    const QString white = "FFFFFF", band = "F5F8FB";
    // chapter 2
    QTest::newRow("fill layer class is a dash") << "لایه‌بندی خاک" << 0 << 3 << "—" << white;
    QTest::newRow("missing description is a dash") << "لایه‌بندی خاک" << 1 << 4 << "—" << band;
    // make_result sets no unit weight, so the figure expected here is the default that a layer
    // starts with.
    QTest::newRow("default unit weight") << "لایه‌بندی خاک" << 1 << 5 << "18.50" << band;
    QTest::newRow("PI non-plastic") << "رطوبت نمونه‌ها" << 0 << 12 << "NP" << white;
    QTest::newRow("PI not reported") << "رطوبت نمونه‌ها" << 1 << 12 << "—" << band;
    QTest::newRow("PI value") << "رطوبت نمونه‌ها" << 3 << 12 << "22" << band;
    QTest::newRow("missing D10") << "رطوبت نمونه‌ها" << 0 << 8 << "—" << white;
    QTest::newRow("D10 three decimals") << "رطوبت نمونه‌ها" << 1 << 8 << "0.100" << band;
    // The dash that opens this caption text ties the match to the start of the table's name, just
    // after its number, so a caption that has the same words further on is not taken.
    QTest::newRow("stored real blow count") << "– نتایج آزمایش نفوذ" << 0 << 1 << "12" << white;
    QTest::newRow("zero blow count") << "– نتایج آزمایش نفوذ" << 0 << 2 << "—" << white;
    QTest::newRow("empty blow count") << "– نتایج آزمایش نفوذ" << 0 << 3 << "—" << white;
    QTest::newRow("N in short form") << "– نتایج آزمایش نفوذ" << 2 << 4 << "24" << white;
    QTest::newRow("fill layer keeps its class") << "– نتایج آزمایش نفوذ" << 0 << 6 << "FILL" << white;
    // chapter 3
    QTest::newRow("no band share") << "نتیجه انطباق" << 0 << 3 << "—" << white;
    // Missing data is not a verdict: the cell keeps the background of its row, while a sample
    // inside, on the edge of or outside the band is coloured.
    QTest::newRow("insufficient data unflagged") << "نتیجه انطباق" << 0 << 5 << "داده ناکافی" << white;
    QTest::newRow("figure B") << "نتیجه انطباق" << 1 << 2 << "ب" << band;
    QTest::newRow("inside the band red") << "نتیجه انطباق" << 1 << 5 << "داخل محدوده" << C_RED;
    QTest::newRow("borderline band yellow") << "نتیجه انطباق" << 2 << 5 << "مرزی" << C_YEL;
    QTest::newRow("outside the band green") << "نتیجه انطباق" << 3 << 5 << "خارج از محدوده" << C_GRN;
    QTest::newRow("above the foundation") << "کنترل شرط ب" << 0 << 6 << "-0.5" << white;
    QTest::newRow("no (N1)60") << "کنترل شرط ب" << 0 << 5 << "—" << white;
    QTest::newRow("dry sample unflagged") << "کنترل شرط ب" << 0 << 7 << "خیر" << white;
    QTest::newRow("saturated sample unflagged") << "کنترل شرط ب" << 1 << 7 << "بله" << band;
    QTest::newRow("exemption not applicable") << "کنترل شرط ب" << 0 << 9 << "کاربرد ندارد" << white;
    // An exemption that applies is marked orange and one that does not apply keeps the row's
    // background. The codes come from the string given to check2800, here "Y N NA N" for the
    // sample at 9 m, so the first is yes and the second no.
    QTest::newRow("exemption applies orange") << "کنترل شرط ب" << 3 << 8 << "بله" << C_ORG;
    QTest::newRow("exemption fails unflagged") << "کنترل شرط ب" << 3 << 9 << "خیر" << band;
    QTest::newRow("sample not susceptible green") << "کنترل شرط ب" << 0 << 12 << "غیرمستعد" << C_GRN;
    QTest::newRow("sample susceptible red") << "کنترل شرط ب" << 1 << 12 << "مستعد" << C_RED;
    // The name is composed from the soil class and the depths: "SP-SM" from 2 to 5.5 m becomes the
    // sand of 2 to 5.5 metres. The first column has a background of its own.
    QTest::newRow("layer name") << "بر اساس استاندارد ۲۸۰۰" << 1 << 0 << "ماسه ۲ تا ۵٫۵ متر" << "DCE6F1";
    QTest::newRow("dry layer unflagged") << "بر اساس استاندارد ۲۸۰۰" << 0 << 3 << "بالای تراز آب" << white;
    QTest::newRow("layer without samples") << "بر اساس استاندارد ۲۸۰۰" << 5 << 3 << "ارزیابی نشده (بدون نمونه)" << band;
    // chapter 4
    QTest::newRow("non-cohesive C1 dash") << "کنترل معیارهای" << 0 << 3 << "—" << white;
    QTest::newRow("undetermined G3") << "کنترل معیارهای" << 0 << 8 << "نامشخص" << white;
    QTest::newRow("cohesive C1 not met orange") << "کنترل معیارهای" << 3 << 3 << "خیر" << C_ORG;
    QTest::newRow("behaviour unknown") << "کنترل معیارهای" << 2 << 2 << "نامشخص" << white;
    QTest::newRow("conditional yellow") << "کنترل معیارهای" << 2 << 10 << "مشروط" << C_YEL;
    // Row 0 of this table is the sample at 6.5 m, not the first sample of the site, because the
    // two non-cohesive samples above it are left out.
    QTest::newRow("cohesive values of ? sample") << "مقادیر کنترلی" << 0 << 4 << "0.79" << white;
    QTest::newRow("cohesive f005") << "مقادیر کنترلی" << 1 << 1 << "42.0" << band;
    QTest::newRow("M7 layer conditional") << "بر اساس مبحث هفتم" << 3 << 3 << "مشروط" << C_YEL;
    // chapter 5
    QTest::newRow("magnitudes value") << "پارامترهای ورودی" << 0 << 2 << "6 ، 6.5 ، 7" << white;
    QTest::newRow("energy ratio remark") << "پارامترهای ورودی" << 4 << 3 << "ضریب انرژی برابر ۱٫۰۰" << white;
    QTest::newRow("rod remark") << "پارامترهای ورودی" << 6 << 3 << "طول میله برابر عمق به‌اضافه ۱ متر" << white;
    QTest::newRow("amax value") << "پارامترهای ورودی" << 1 << 2 << "0.35 g" << band;
    // A test above the water table keeps its row in the results table, but its calculated values
    // are dashes and both verdict cells are grey with the reason in words.
    QTest::newRow("dry test dashes") << "بزرگای ۶" << 0 << 9 << "—" << white;
    QTest::newRow("dry test grey NCEER") << "بزرگای ۶" << 0 << 11 << "بالای تراز آب" << C_GRY;
    QTest::newRow("dry test grey I&B") << "بزرگای ۶" << 0 << 12 << "بالای تراز آب" << C_GRY;
    QTest::newRow("effective stress") << "بزرگای ۶" << 1 << 3 << "45" << band;
    QTest::newRow("clean-sand count") << "بزرگای ۶" << 1 << 5 << "12.0" << band;
    QTest::newRow("CSR three decimals") << "بزرگای ۶" << 1 << 7 << "0.253" << band;
    QTest::newRow("FS below 1 red") << "بزرگای ۶" << 1 << 11 << "0.80" << C_RED;
    // An absent CRR is written NL without a colour, while the absent FS of the same test is NL in
    // green: only the verdict is flagged.
    QTest::newRow("CRR NL keeps the fill") << "بزرگای ۶" << 2 << 8 << "NL" << white;
    QTest::newRow("FS NL green") << "بزرگای ۶" << 2 << 11 << "NL" << C_GRN;
    // Below 1 is never printed as 1.00, and the fill follows the value.
    QTest::newRow("0.996 prints 0.99 red") << "بزرگای ۶" << 2 << 12 << "0.99" << C_RED;
    QTest::newRow("not evaluated grey") << "بزرگای ۶" << 3 << 11 << "غیرمستعد" << C_GRY;
    // Row 4 is the test at 9 m, where NCEER gives 1.3 and I&B 0.9, so the same line has a green
    // cell beside a red one.
    QTest::newRow("FS 1.25 or more green") << "بزرگای ۶٫۵" << 4 << 11 << "1.30" << C_GRN;
    // This table lists evaluated tests only: 3, 4.5, 9 and 18 m. The test at 6.5 m is skipped,
    // which puts 9 m in row 2.
    QTest::newRow("comparison first evaluated") << "عمق‌های ارزیابی‌شده" << 0 << 0 << "3" << white;
    QTest::newRow("comparison skips non-evaluated") << "عمق‌های ارزیابی‌شده" << 2 << 0 << "9" << white;
    // With three magnitudes and two methods the columns are the depth and six values, so column 6
    // is I&B at M 7.
    QTest::newRow("comparison last column") << "عمق‌های ارزیابی‌شده" << 1 << 6 << "0.99" << C_RED;
    // chapter 6
    QTest::newRow("summary dry layer") << "خلاصه نتایج" << 0 << 6 << "بالای تراز آب" << white;
    QTest::newRow("summary dry dash") << "خلاصه نتایج" << 0 << 3 << "—" << white;
    // The pair is NCEER first, then I&B, and comes from the values stored with the layer, not from
    // the lowest SPT record, whose I&B value is 0.7.
    QTest::newRow("summary minima") << "خلاصه نتایج" << 1 << 4 << "0.80 / 0.95" << band;
    QTest::newRow("summary liquefiable") << "خلاصه نتایج" << 1 << 6 << "روانگرا" << C_RED;
    QTest::newRow("summary not susceptible") << "خلاصه نتایج" << 2 << 6 << "غیرمستعد" << C_GRN;
    // The clay has 0.9 with one method and 1.1 with the other. One value below 1 is not enough to
    // call the layer liquefiable; the disagreement makes it borderline.
    QTest::newRow("summary borderline") << "خلاصه نتایج" << 3 << 6 << "مرزی" << C_YEL;
    // An evaluated layer without a test inside it has no minima and no verdict.
    QTest::newRow("summary no evaluated test") << "خلاصه نتایج" << 5 << 5 << "—" << band;
    QTest::newRow("summary layer without a test") << "خلاصه نتایج" << 5 << 6 << "بدون آزمایش" << band;
    // Both values, 1.1 and 1.2, are at least 1 but below 1.25, so the layer is neither liquefiable
    // nor given a green cell.
    QTest::newRow("summary small margin") << "خلاصه نتایج" << 6 << 6 << "حاشیه اطمینان کم" << C_YEL;
}

void TestReportChapters::cells()
{
    QFETCH(QString, caption);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, text);
    QFETCH(QString, fill);
    const auto* t = loud_doc_.table(caption.toStdString());
    QVERIFY2(t, qPrintable(caption));
    // The cells are reached with operator[], which does not check its index, so both bounds are
    // tested first. The + 1 steps over the header row.
    QVERIFY(row + 1 < int(t->rows.size()));
    QVERIFY(col < int(t->rows[row + 1].size()));
    const auto& c = t->rows[row + 1][col];
    QCOMPARE(QString::fromStdString(c.text), text);
    QCOMPARE(QString::fromStdString(c.fill), fill);
}

void TestReportChapters::chapter3Bullets()
{
    const Docx d = write("chapter3", [&](R& r) { write_chapter3(r, loud_, png_); });
    const std::vector<std::string> bullets = d.bullets();
    // Three introductory bullets come first, then one for each of six layers. The seventh layer,
    // the dry fill at the top, gets none.
    QCOMPARE(bullets.size(), std::size_t(3 + 6));
    QCOMPARE(bullets[3], fill(txt::ch3::LAYER_S, {{"layer", "ماسه ۲ تا ۵٫۵ متر"}}));
    QCOMPARE(bullets[4], fill(txt::ch3::LAYER_B, {{"layer", "ماسه ۵٫۵ تا ۸ متر"}}));
    QCOMPARE(bullets[5], fill(txt::ch3::LAYER_NS, {{"layer", "رس ۸ تا ۱۱٫۵ متر"}}));
    QCOMPARE(bullets[6], fill(txt::ch3::LAYER_NS, {{"layer", "ماسه ۱۱٫۵ تا ۱۳ متر"}}));
    QCOMPARE(bullets[7], fill(txt::ch3::LAYER_NO_SAMPLE, {{"layer", "ماسه ۱۳ تا ۱۷ متر"}}));
    QCOMPARE(bullets[8], fill(txt::ch3::LAYER_S, {{"layer", "ماسه ۱۷ تا ۲۰ متر"}}));
    QCOMPARE(d.figure_captions.size(), std::size_t(1));
    // Written on its own, the chapter starts the numbering afresh, so its figure is number 1.
    QVERIFY(d.figure_captions[0].starts_with("شکل ۱ – "));
}

// The last two columns are the expected numbers of bullets. A borderline layer is mentioned only
// if M7 finds it not susceptible, since "S" or "C" there already settles how it is treated.
// However many layers qualify, each kind of bullet appears once.
void TestReportChapters::chapter4ClosingBullets_data()
{
    QTest::addColumn<QStringList>("stm7");
    QTest::addColumn<QStringList>("st2800");
    QTest::addColumn<int>("conditional");
    QTest::addColumn<int>("border");
    QTest::newRow("neither") << QStringList{"S", "NS"} << QStringList{"S", "NS"} << 0 << 0;
    QTest::newRow("conditional only") << QStringList{"C", "NS"} << QStringList{"S", "NS"} << 1 << 0;
    QTest::newRow("two borderline layers, one bullet") << QStringList{"NS", "NS"} << QStringList{"B", "B"} << 0 << 1;
    QTest::newRow("borderline but susceptible by M7") << QStringList{"S", "C"} << QStringList{"B", "B"} << 1 << 0;
    QTest::newRow("both") << QStringList{"C", "NS"} << QStringList{"S", "B"} << 1 << 1;
}

void TestReportChapters::chapter4ClosingBullets()
{
    QFETCH(QStringList, stm7);
    QFETCH(QStringList, st2800);
    QFETCH(int, conditional);
    QFETCH(int, border);
    engine::AnalysisResult res = quiet_;
    // Two layers are kept from the quiet variant and only their two statuses are replaced; their
    // depths and classes stay as make_result set them.
    res.layers.resize(2);
    for (int i = 0; i < 2; ++i) {
        res.layers[i].stm7 = stm7[i].toStdString();
        res.layers[i].st2800 = st2800[i].toStdString();
    }
    const Docx d = write(QString("chapter4_%1_%2").arg(conditional).arg(border), [&](R& r) { write_chapter4(r, res); });
    const auto bullets = d.bullets();
    // The samples are still the quiet ones, none of them conditional, so the sentence takes its
    // general wording even where a layer is marked "C". The expected text is built from the same
    // list to match.
    const std::string conditional_text = conditional_sentence(res.sm7);
    QCOMPARE(std::count(bullets.begin(), bullets.end(), conditional_text), conditional);
    QCOMPARE(std::count(bullets.begin(), bullets.end(), std::string(txt::ch4::BORDER_NOT_EVALUATED)), border);
    // The total rules out any other bullet in the chapter, which the two separate counts would not
    // notice.
    QCOMPARE(int(bullets.size()), conditional + border);
    if (conditional && border)
        QCOMPARE(bullets[0], conditional_text);
}

void TestReportChapters::conditionalNamesWhatIsMissing_data()
{
    // Per conditional sample: behaviour (coh), C2 (LL known?), C3 (w known?), G3 (PI where FC > 35 %).
    QTest::addColumn<QStringList>("coh");
    QTest::addColumn<QStringList>("c2");
    QTest::addColumn<QStringList>("c3");
    QTest::addColumn<QStringList>("g3");
    QTest::addColumn<QString>("missing");
    QTest::newRow("only PI: not the Atterberg limits")
        << QStringList{"?"} << QStringList{"Y"} << QStringList{"Y"} << QStringList{"Y"}
        << QString::fromUtf8("شاخص خمیری (PI) ریزدانه");
    // For a non-cohesive sample only the plasticity index is named, although three criteria are
    // open: the unknown codes of C2 and C3 matter only for a clay.
    QTest::newRow("PI of a fine soil above 35 %") << QStringList{"N"} << QStringList{"?"} << QStringList{"?"}
                                                 << QStringList{"?"} << QString::fromUtf8("شاخص خمیری (PI) ریزدانه");
    // With C2 and C3 both open, only LL is asked for. The water content is named in the next row,
    // where C2 is known and C3 alone is open.
    QTest::newRow("LL of a clay") << QStringList{"Y"} << QStringList{"?"} << QStringList{"?"}
                                  << QStringList{"Y"} << "حد روانی (LL)";
    QTest::newRow("water content of a clay") << QStringList{"Y"} << QStringList{"Y"} << QStringList{"?"}
                                             << QStringList{"Y"} << "رطوبت طبیعی (w)";
    // The gaps of all conditional samples are merged into one list: the first sample lacks PI, the
    // second LL, and the sentence joins them with "and".
    QTest::newRow("all three over two samples")
        << QStringList{"?", "Y"} << QStringList{"Y", "?"} << QStringList{"Y", "Y"} << QStringList{"Y", "Y"}
        << "شاخص خمیری (PI) ریزدانه و حد روانی (LL)";
    QTest::newRow("no conditional sample named") << QStringList{} << QStringList{} << QStringList{}
                                                 << QStringList{} << "حدود اتربرگ ریزدانه";
}

void TestReportChapters::conditionalNamesWhatIsMissing()
{
    QFETCH(QStringList, coh);
    QFETCH(QStringList, c2);
    QFETCH(QStringList, c3);
    QFETCH(QStringList, g3);
    QFETCH(QString, missing);
    // Only the fields that decide the wording are set; the rest of each check keeps its defaults.
    std::vector<engine::CheckM7Result> checks(coh.size());
    for (qsizetype i = 0; i < coh.size(); ++i) {
        checks[i].result = "C";
        checks[i].coh = coh[i].toStdString();
        checks[i].C2 = c2[i].toStdString();
        checks[i].C3 = c3[i].toStdString();
        checks[i].G3 = g3[i].toStdString();
    }
    // A sample that is not conditional adds nothing.
    engine::CheckM7Result plain;
    plain.result = "NS";
    plain.coh = "?";
    plain.C2 = plain.C3 = plain.G3 = "?";
    checks.push_back(plain);
    const std::string sentence = conditional_sentence(checks);
    QVERIFY2(sentence.starts_with("برای لایه‌های «مشروط»، " + missing.toStdString() + " گزارش نشده است"),
             sentence.c_str());
}

void TestReportChapters::equationsAndDeepRdNote()
{
    const Docx d = write("chapter5_method", [&](R& r) { write_chapter5_method(r, loud_); });
    QCOMPARE(d.equation_numbers.size(), std::size_t(22));
    // Written alone, the chapter numbers its equations from 1. The first 14 are compared one by
    // one, with Persian digits in round brackets.
    for (std::size_t i = 0; i < 14; ++i)
        QCOMPARE(d.equation_numbers[i], "(" + fa(int(i) + 1) + ")");
    // The note on rd below 23 m follows equation (4) and takes no number.
    const auto note = std::find_if(d.paragraphs.begin(), d.paragraphs.end(),
                                   [](const auto& p) { return p.text.find("۲۳ متر") != std::string::npos; });
    QVERIFY(note != d.paragraphs.end());
    // Four displayed equations must precede the note, which places it directly after number 4. Its
    // own two equations, for 23 to 30 m and for more than 30 m, stand inside the text and are
    // counted separately.
    QCOMPARE(note->display_equations_before, 4);
    QCOMPARE(note->equations, 2);
    QVERIFY(note->math_text.find("0.744−0.008 z") != std::string::npos);
    QVERIFY(note->math_text.find("23<z≤30 m") != std::string::npos);
    QVERIFY(note->math_text.find("=0.5") != std::string::npos);
    QVERIFY(note->math_text.find("z>30 m") != std::string::npos);

    // Blanks that space an equation's parts (two or more in a row) stand in
    // normal-text runs (m:nor), whose blanks a PDF converter keeps.
    namespace eq = equations;
    int spaced = 0;
    for (const auto& fragments : {eq::rd_shallow(), eq::rd_middle(), eq::rd_deep(), eq::rd_deepest(), eq::n160(),
                                  eq::fines_mid(), eq::fines_high(), eq::crr(), eq::msf_ib()}) {
        const pugi::xml_document math = omath(fragments);
        // Looks at each text run of the equation at any depth. A run without a double blank needs
        // no special setting and is passed over.
        for (pugi::xpath_node x : math.select_nodes(".//m:t")) {
            const std::string t = x.node().text().get();
            if (t.find("  ") == std::string::npos)
                continue;
            ++spaced;
            QVERIFY2(x.node().parent().child("m:rPr").child("m:nor"), t.c_str());
        }
    }
    // The exact count keeps the loop honest: if the spacing vanished from the equations, no run
    // would be checked and the test would otherwise pass.
    QCOMPARE(spaced, 10);
}

void TestReportChapters::equalMagnitudesKeptApartInEnteredOrder()
{
    engine::AnalysisResult res = loud_;
    // Results are stored in maps keyed by magnitude, where 7 can occur once and 6.5 sorts before
    // it. The report must therefore walk the entered list, which has a repeat and is not sorted,
    // to give three tables in this order.
    res.site.mags = {7, 7, 6.5};
    const Docx d = write("equal_magnitudes", [&](R& r) {
        write_chapter5_results(r, res, png_);
        write_chapter6(r, res, png_);
    });
    QStringList results;
    for (const auto& t : d.tables)
        if (t.caption.find("محاسبه ضریب اطمینان") != std::string::npos)
            results << QString::fromStdString(t.caption).section("بزرگای ", 1);
    QCOMPARE(results, (QStringList{"۷", "۷", "۶٫۵"}));
    const auto* compare = d.table("عمق‌های ارزیابی‌شده");
    QVERIFY(compare);
    // The depth column plus two methods for each of three entries makes seven, so the repeated
    // magnitude has its own pair of columns.
    QCOMPARE(compare->rows[0].size(), std::size_t(7));
    QCOMPARE(compare->rows[0][1].text, std::string("M = 7\nNCEER"));
    QCOMPARE(compare->rows[0][3].text, std::string("M = 7\nNCEER"));
    QCOMPARE(compare->rows[0][6].text, std::string("M = 6.5\nI&B"));
    const auto* summary = d.table("خلاصه نتایج");
    QVERIFY(summary);
    QCOMPARE(summary->rows[0].size(), std::size_t(7));
    // The verdict column belongs to the magnitude entered last, here 6.5, and not to the largest
    // one.
    QCOMPARE(summary->rows[0][6].text, std::string("نتیجه (M = 6.5)"));
    QCOMPARE(summary->rows[0][3].text, std::string("M = 7\nNCEER / I&B"));
    QCOMPARE(summary->rows[0][4].text, summary->rows[0][3].text);
    std::vector<std::string> occurrence;
    for (const auto& b : d.bullets())
        if (b.starts_with("بزرگای"))
            occurrence.push_back(b);
    // the consequence sentences, then the occurrence bullets
    QCOMPARE(occurrence.size(), std::size_t(6));
    // The groups start at 0 and 3. In each, the first two bullets belong to the repeated magnitude
    // and must be identical, and the third belongs to 6.5.
    for (std::size_t k : {0, 3}) {
        QCOMPARE(occurrence[k], occurrence[k + 1]);
        QVERIFY(occurrence[k + 2].starts_with("بزرگای ۶٫۵: "));
    }
}

void TestReportChapters::comparisonWithoutEvaluatedTests()
{
    engine::AnalysisResult res = quiet_;
    // Each record is turned into a dry one by hand. The results by magnitude have to go as well,
    // since only evaluated tests carry them.
    for (auto& t : res.trig) {
        t.status = engine::TestStatus::AboveWater;
        t.by_M.clear();
    }
    const Docx d = write("no_evaluated_test", [&](R& r) { write_chapter5_results(r, res, png_); });
    // No table whose every row says "above the water table", no empty
    // profile chart and no comparison: one sentence with the reason.
    QVERIFY(d.tables.empty());
    QCOMPARE(d.pictures, 0);
    QVERIFY(strip_zwnj(d.body_text).find("وقوع روانگرایی برای هیچ عمقی ارزیابی نشده است، زیرا همه آزمایشهای نفوذ "
                                         "استاندارد در تراز آب زیرزمینی یا بالای آن هستند؛ از این رو جدول نتایج و "
                                         "نمودار ضریب اطمینان با عمق ارائه نشده است.")
            != std::string::npos);
}

void TestReportChapters::occurrenceAndConclusion_data()
{
    // Texts without zero-width non-joiners.
    QTest::addColumn<bool>("loud");
    // verdicts are the paragraphs that open the chapter, bullets all its bullets from first to
    // last, and conclusion the closing paragraph. All are compared as whole texts and in order.
    QTest::addColumn<QStringList>("verdicts");
    QTest::addColumn<QStringList>("bullets");
    QTest::addColumn<QString>("conclusion");
    // The layer without a sample is evaluated but never called susceptible.
    const QString evaluated =
        "لایههای ماسه ۲ تا ۵٫۵ متر، رس ۸ تا ۱۱٫۵ متر، ماسه ۱۷ تا ۲۰ متر بر اساس "
        "استاندارد ۲۸۰۰ و/یا مبحث هفتم مستعد روانگرایی هستند و ارزیابی وقوع برای آنها انجام شده است.";
    // These layer sentences hold for both variants because they follow the evaluate flag and the
    // "-" status, which the variants share. The clay is therefore named among the evaluated layers
    // even in the quiet one, where both of its statuses are "NS".
    const QString unsampled =
        "استعداد روانگرایی لایه ماسه ۱۳ تا ۱۷ متر ارزیابی نشده است (بدون نمونه)؛ به احتیاط، وقوع روانگرایی "
        "برای آزمایشهای نفوذ استاندارد درون آن ارزیابی شده است.";
    const QString not_susceptible = "لایههای ماسه ۵٫۵ تا ۸ متر، ماسه ۱۱٫۵ تا ۱۳ متر مستعد روانگرایی نیستند.";
    const QString none = "بزرگای %1: در هیچ عمقی ضریب اطمینان کمتر از ۱ به دست نیامده است.";
    const QString quiet_consequence = "بزرگای %1: با هیچیک از دو روش ناحیه روانگرایی به دست نیامده است؛ "
                                      "شاخص پتانسیل روانگرایی و نشست برآوردی صفر است.";
    const QString quiet_verdict = "بزرگای %1: وقوع روانگرایی انتظار نمیرود؛ ضریب اطمینان همه عمقهای "
                                  "ارزیابیشده با هر دو روش دستکم ۱ است.";
    // The same description of the zones is used twice, in the opening verdict and in the
    // occurrence bullet, so the two places cannot drift apart unnoticed.
    const QString m6_where = "با روش NCEER، ناحیه ۲ تا ۳٫۷۵ متر (ضخامت ۱٫۷۵ متر) روانگراست؛ با روش Idriss و "
                             "Boulanger، ناحیههای ۲ تا ۳٫۷۵ و ۸ تا ۱۱٫۵ متر (ضخامت کل ۵٫۲۵ متر) روانگراست";
    const QString m65_where = "با روش NCEER ناحیه روانگرایی به دست نیامده است؛ با روش Idriss و Boulanger، "
                              "ناحیه ۸ تا ۱۱٫۵ متر (ضخامت ۳٫۵ متر) روانگراست";
    // The figures come from make_result: 12.5 is printed as 12.50, 0.052 as 5.2 cm and 0.0834 as
    // 8.3 cm. M 7 has an empty entry in the consequences, so the loud report also contains one
    // quiet sentence of each kind.
    QTest::newRow("liquefiable zones")
        << true
        << QStringList{
               "بزرگای ۶: وقوع روانگرایی انتظار میرود؛ " + m6_where + ". شدت آن با روش NCEER شاخص پتانسیل "
               "روانگرایی ۱۲٫۵۰ (رده زیاد) و نشست برآوردی ۵٫۲ سانتیمتر و با روش Idriss و Boulanger شاخص "
               "پتانسیل روانگرایی ۱۶٫۲۰ (رده خیلی زیاد) و نشست برآوردی ۸٫۳ سانتیمتر است.",
               // one method finds a zone, the other none: borderline
               "بزرگای ۶٫۵: نتیجه مرزی است، زیرا دو روش با هم اختلاف دارند؛ " + m65_where + ". شدت آن با روش NCEER شاخص پتانسیل "
               "روانگرایی ۰٫۰۰ (رده خیلی کم) و نشست برآوردی ۰٫۰ سانتیمتر و با روش Idriss و Boulanger شاخص "
               "پتانسیل روانگرایی ۳٫۱۰ (رده کم) و نشست برآوردی ۱٫۲ سانتیمتر است.",
               quiet_verdict.arg("۷"),
           }
        << QStringList{
               "بزرگای ۶: شاخص پتانسیل روانگرایی با روش NCEER ۱۲٫۵۰ (رده زیاد) و با روش Idriss و Boulanger "
               "۱۶٫۲۰ (رده خیلی زیاد) است و نشست برآوردی بهترتیب ۵٫۲ و ۸٫۳ سانتیمتر است.",
               "بزرگای ۶٫۵: شاخص پتانسیل روانگرایی با روش NCEER ۰٫۰۰ (رده خیلی کم) و با روش Idriss و Boulanger "
               "۳٫۱۰ (رده کم) است و نشست برآوردی بهترتیب ۰٫۰ و ۱٫۲ سانتیمتر است.",
               quiet_consequence.arg("۷"),
               evaluated,
               unsampled,
               not_susceptible,
               "بزرگای ۶: " + m6_where + ".",
               "بزرگای ۶٫۵: " + m65_where + ".",
               none.arg("۷"),
           }
        // As the summary table: the clay (0.9 / 1.1) is borderline, not liquefiable.
        << "بر اساس نتایج، لایه ماسه ۲ تا ۵٫۵ متر در دستکم یکی از سطوح بزرگای مورد بررسی روانگراست.";
    // With no zone at any magnitude the conclusion is a positive statement about all evaluated
    // depths, instead of a list of liquefiable layers that would be empty.
    QTest::newRow("no depth below 1: a positive conclusion")
        << false
        << QStringList{quiet_verdict.arg("۶"), quiet_verdict.arg("۶٫۵"), quiet_verdict.arg("۷")}
        << QStringList{
               quiet_consequence.arg("۶"),
               quiet_consequence.arg("۶٫۵"),
               quiet_consequence.arg("۷"),
               evaluated,
               unsampled,
               not_susceptible,
               none.arg("۶"),
               none.arg("۶٫۵"),
               none.arg("۷"),
           }
        << "بر اساس نتایج، ضریب اطمینان همه عمقهای ارزیابیشده با هر دو روش و در همه سطوح بزرگای مورد بررسی "
           "دستکم ۱ است؛ بنابراین وقوع روانگرایی در لایههای ارزیابیشده انتظار نمیرود.";
}

void TestReportChapters::occurrenceAndConclusion()
{
    QFETCH(bool, loud);
    QFETCH(QStringList, verdicts);
    QFETCH(QStringList, bullets);
    QFETCH(QString, conclusion);
    const Docx d = write(loud ? "chapter6_loud" : "chapter6_quiet",
                         [&](R& r) { write_chapter6(r, loud ? loud_ : quiet_, png_); });
    QStringList got;
    for (const auto& b : d.bullets())
        got << QString::fromStdString(strip_zwnj(b));
    QCOMPARE(got, bullets);
    // The verdict paragraphs open the chapter, before the summary table.
    QStringList head;
    // Collects the ordinary paragraphs up to the first one that begins with the word for "table",
    // the caption of the summary. A verdict placed after the table would be missing from the list.
    for (const auto& p : d.paragraphs) {
        if (p.text.starts_with("جدول"))
            break;
        if (p.style.find("Heading") == std::string::npos && !p.text.empty())
            head << QString::fromStdString(strip_zwnj(p.text));
    }
    QCOMPARE(head, verdicts);
    const auto it = std::find_if(d.paragraphs.begin(), d.paragraphs.end(),
                                 [](const auto& p) { return p.text.starts_with("بر اساس نتایج"); });
    QVERIFY(it != d.paragraphs.end());
    QCOMPARE(QString::fromStdString(strip_zwnj(it->text)), conclusion);
    const std::string borderline = "در لایه رس ۸ تا ۱۱٫۵ متر دو روش با هم اختلاف دارند (مرزی)";
    // The sentence about the clay on which the methods disagree must be present in the loud report
    // and absent from the quiet one, so one comparison covers both directions.
    QCOMPARE(strip_zwnj(d.body_text).find(borderline) != std::string::npos, loud);
}

void TestReportChapters::nothingEvaluatedOrAssessed()
{
    // Every test above the water table, and the fill at the top below it
    // without a sample: said so, never declared non-susceptible.
    engine::AnalysisResult res = quiet_;
    // Raising the water to 0.5 m puts most of the fill at 0–2 m below it, so the fill can no
    // longer be described as dry. Nothing is recalculated from this value: the statuses of tests
    // and layers are set by hand below.
    res.site.gwt = 0.5;
    for (auto& t : res.trig) {
        t.status = engine::TestStatus::AboveWater;
        t.by_M.clear();
    }
    res.layers[0].st2800 = res.layers[0].stm7 = "-";
    res.zones.clear();
    const Docx d = write("nothing_evaluated", [&](R& r) { write_chapter6(r, res, png_); });
    const std::string text = strip_zwnj(d.body_text);
    // The same reason has to be given in three places: the verdict at the start, the sentence on
    // occurrence and the note on the consequences table, whose values are all zero.
    const std::string reason = "همه آزمایشهای نفوذ استاندارد در تراز آب زیرزمینی یا بالای آن هستند";
    QVERIFY(text.find("وقوع روانگرایی برای هیچ عمقی ارزیابی نشده است، زیرا " + reason) != std::string::npos);
    QVERIFY(text.find("ارزیابی وقوع روانگرایی برای هیچ عمقی انجام نشد، زیرا " + reason) != std::string::npos);
    QVERIFY(text.find("همه مقادیر این جدول صفر است، زیرا " + reason) != std::string::npos);
    // The reassuring sentence that all factors are at least 1 must not appear, because with no
    // evaluated depth it would say something that was never calculated.
    QVERIFY(text.find("دستکم ۱ است") == std::string::npos);
    QVERIFY(text.find("استعداد روانگرایی لایه خاک دستی ۰ تا ۲ متر ارزیابی نشده است") != std::string::npos);
    // Other layers may well be called non-susceptible here; the fill, which was not assessed, must
    // not be among them.
    for (const auto& b : d.bullets())
        if (b.find("مستعد روانگرایی نیست") != std::string::npos)
            QVERIFY2(b.find("خاک دستی") == std::string::npos, b.c_str());
    // No layer table whose rows would only repeat the bullets above, and no
    // empty settlement chart.
    QVERIFY(!d.table("خلاصه نتایج"));
    QCOMPARE(d.pictures, 0);
    QVERIFY(text.find("چون هیچ عمقی ارزیابی نشده است، نمودار نشست با عمق ترسیم نشده است.") != std::string::npos);
}

void TestReportChapters::unassessedLayerTestsNotCalledNonSusceptible()
{
    // Two tests that were not evaluated: one in a layer that was not
    // assessed (a fill without a sample), one in a non-susceptible layer.
    engine::AnalysisResult res = quiet_;
    QVERIFY(res.trig.size() >= 2 && res.layers.size() >= 2);
    res.layers[0].evaluate = res.layers[1].evaluate = false;
    res.layers[0].st2800 = res.layers[0].stm7 = "-";
    res.layers[1].st2800 = res.layers[1].stm7 = "NS";
    for (std::size_t i : {0, 1}) {
        // Both records get the same status, so the status alone cannot separate the two cases. The
        // report has to look at the layer each test lies in: "-" means not assessed, "NS" not
        // susceptible.
        res.trig[i].status = engine::TestStatus::NotSusceptible;
        res.trig[i].layer = int(i);
        res.trig[i].by_M.clear();
    }
    const Docx d = write("unassessed_layer", [&](R& r) { write_chapter5_results(r, res, png_); });
    const auto* results = d.table("بزرگای ۷");
    QVERIFY(results);
    // Row 1 is the first test, after the header. Columns 11 and 12 are the verdicts of NCEER and
    // I&B, and both need the wording for a layer that was not assessed.
    QCOMPARE(strip_zwnj(results->rows[1][12].text), std::string("ارزیابی نشده"));
    QCOMPARE(strip_zwnj(results->rows[1][11].text), std::string("ارزیابی نشده"));
    QCOMPARE(results->rows[2][12].text, std::string("غیرمستعد"));
}

void TestReportChapters::depthsOutsideLayersNoted()
{
    // Layers 0–2 m and 4–8 m: tests at 3 (gap), 9 and 18 m (below), samples
    // at 3 (gap) and 9 m (below); the analysis gave them to the last layer,
    // and chapter 2 says so under the table they belong to.
    engine::AnalysisResult res = quiet_;
    QVERIFY(res.site.layers.size() >= 2);
    // The number of layers is kept because the SPT records point to indices up to 6. All become
    // 4–8 m and the first is then set to 0–2 m, which leaves a gap from 2 to 4 m and nothing below
    // 8 m.
    for (engine::Layer& l : res.site.layers)  // as many layers as the tests name
        l.top = 4, l.bot = 8;
    res.site.layers[0].top = 0, res.site.layers[0].bot = 2;
    const Docx d = write("outside_layers", [&](R& r) { write_chapter2(r, res); });
    const std::string text = strip_zwnj(d.body_text);
    // Returns the position of a sentence and not just whether it exists, since the order of the
    // positions is checked afterwards. A missing sentence is named in a warning, because the check
    // that follows could not say which one failed.
    const auto at = [&](const char* sentence) {
        const std::size_t pos = text.find(strip_zwnj(sentence));
        if (pos == std::string::npos)
            qWarning("missing: %s", sentence);
        return pos;
    };
    const std::size_t spt_heading = at("۲-۳. نتایج آزمایش نفوذ استاندارد");
    const std::size_t sample_gap = at("نمونهٔ عمق ۳ متر در فاصلهٔ میان لایه‌ها است و با آخرین لایه (۴ تا ۸ متر) ارزیابی شده است.");
    const std::size_t sample_below = at("نمونهٔ عمق ۹ متر پایین‌تر از کف آخرین لایه (۸ متر) است و با همان لایه ارزیابی شده است.");
    const std::size_t spt_gap = at("آزمایش نفوذ استاندارد عمق ۳ متر در فاصلهٔ میان لایه‌ها است");
    // Two tests, at 9 and 18 m, lie below the last layer and share one sentence in the plural,
    // while the single sample at 9 m has a sentence in the singular.
    const std::size_t spt_below = at("۱۸ متر پایین‌تر از کف آخرین لایه (۸ متر) هستند و با همان لایه ارزیابی شده‌اند.");
    for (std::size_t pos : {spt_heading, sample_gap, sample_below, spt_gap, spt_below})
        QVERIFY(pos != std::string::npos);
    // The heading of the SPT section divides the chapter: notes on samples must stand before it
    // and notes on tests after it.
    QVERIFY(sample_gap < spt_heading && sample_below < spt_heading);
    QVERIFY(spt_gap > spt_heading && spt_below > spt_heading);
    QVERIFY(text.find(strip_zwnj("آزمایش‌های نفوذ استاندارد عمق ۹")) != std::string::npos);

    // Every depth inside a layer: no such note.
    const Docx inside = write("inside_layers", [&](R& r) { write_chapter2(r, quiet_); });
    QVERIFY(strip_zwnj(inside.body_text).find(strip_zwnj("آخرین لایه")) == std::string::npos);
}

void TestReportChapters::noTableWithHeaderOnly()
{
    // No layer, no sample, no SPT test: a sentence stands for each table.
    engine::AnalysisResult res = quiet_;
    // Both layer lists and the three parallel sample lists are emptied together, so no index or
    // pairing is left that points to a missing entry. The whole report is then written, as each
    // chapter has to cope with empty input.
    res.layers.clear();
    res.site.layers.clear();
    res.samples.clear();
    res.s2800.clear();
    res.sm7.clear();
    res.trig.clear();
    res.zones.clear();
    const Docx d = write("no_rows", [&](R& r) { whole_report(r, res, make_info(false)); });
    // The check covers all tables of the document, the one on the cover included, and names the
    // caption of a table that has only its header.
    for (const auto& t : d.tables)
        QVERIFY2(t.rows.size() > 1, t.caption.c_str());
    const std::string text = strip_zwnj(d.body_text);
    for (const char* sentence : {"هیچ لایهای برای ساختگاه وارد نشده است.", "هیچ نمونهای با عمق مشخص وارد نشده است.",
                                 "هیچ آزمایش نفوذ استاندارد قابل استفادهای وارد نشده است."})
        QVERIFY2(text.find(sentence) != std::string::npos, sentence);
    QVERIFY(text.find("وقوع روانگرایی برای هیچ عمقی ارزیابی نشده است، زیرا هیچ آزمایش نفوذ استاندارد قابل "
                      "استفادهای وارد نشده است؛ از این رو جدول نتایج") != std::string::npos);
}

void TestReportChapters::recommendations_data()
{
    QTest::addColumn<bool>("loud");
    QTest::addColumn<QStringList>("starts");
    // The third item names the two evaluated layers whose n_spt is below 2 in the loud variant:
    // the clay with 1 and the sand at 13–17 m with 0. In the quiet variant both have 2, nothing
    // liquefies and no sample is conditional, so the first three items disappear and the remaining
    // two are numbered from 1 again.
    QTest::newRow("every item") << true
                                << QStringList{"۱. طراحی پی", "۲. حدود اتربرگ",
                                               "۳. قضاوت درباره لایه‌های رس ۸ تا ۱۱٫۵ متر، ماسه ۱۳ تا ۱۷ متر بر",
                                               "۴. در صورت انتخاب پی عمیق", "۵. راندمان چکش"};
    QTest::newRow("only the two standing items") << false
                                                 << QStringList{"۱. در صورت انتخاب پی عمیق", "۲. راندمان چکش"};
}

void TestReportChapters::recommendations()
{
    QFETCH(bool, loud);
    QFETCH(QStringList, starts);
    const Docx d = write(loud ? "chapter7_loud" : "chapter7_quiet", [&](R& r) { write_chapter7(r, loud ? loud_ : quiet_); });
    // An item is recognised by its leading number: digitValue understands Persian digits and gives
    // -1 for other characters. Headings also begin with a number and are therefore excluded by
    // their style.
    QStringList items;
    for (const auto& p : d.paragraphs)
        if (p.style.find("Heading") == std::string::npos && !p.text.empty() &&
            QString::fromStdString(p.text).at(0).digitValue() >= 1)
            items << QString::fromStdString(p.text);
    QCOMPARE(items.size(), starts.size());
    for (int i = 0; i < starts.size(); ++i)
        QVERIFY2(items[i].startsWith(starts[i]), qPrintable(items[i]));
}

void TestReportChapters::allWrittenReportsAreValid()
{
    std::vector<std::string> paths;
    for (const QString& path : written_)
        paths.push_back(path.toStdString());
    // All files are handed over in one call. An empty result means that the validator was not
    // found, and the test is then skipped, not failed; otherwise the pair holds the outcome and
    // the message to print.
    const auto verdict = testdocx::validate_docx(paths);
    if (!verdict)
        QSKIP(qPrintable("docx-validate not found under " + testkit::shared_dir() + "/tools; validation skipped"));
    QVERIFY2(verdict->first, verdict->second.c_str());
}

QTEST_GUILESS_MAIN(TestReportChapters)
#include "tst_report_chapters.moc"
