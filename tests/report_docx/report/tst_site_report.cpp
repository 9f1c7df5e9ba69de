// The report of a site of three boreholes, each taken from another project
// (one that liquefies, one where nothing does, one of clay where nothing is
// evaluated), against the one-borehole reports of the same boreholes: each
// borehole's chapter holds the tables of its own report, the comparison
// table's cells are the boreholes' consequences and results as their own
// reports print them, the site's verdict is the most severe borehole's, and
// the contents name every borehole.

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "docx_reader.h"
#include "engine/boreholes.h"
#include "numtext/parse.h"
#include "report_docx/report/build_report.h"
#include "report_docx/report/chapters.h"

using testdocx::Docx;
using testdocx::TableInfo;
using testdocx::strip_zwnj;
using testdocx::visible;

namespace {

engine::ProjectDocument read_project(const std::string& path)
{
    std::ifstream in(path);
    return engine::ProjectDocument::parse(in);
}

std::string clean(const std::string& s) { return strip_zwnj(visible(s)); }

/// A caption without its number: what follows "جدول n – ".
std::string caption_text(const std::string& caption)
{
    const std::string dash = " – ";
    const auto at = caption.find(dash);
    return at == std::string::npos ? caption : caption.substr(at + dash.size());
}

bool is_appendix(const TableInfo& t) { return clean(t.caption).starts_with("جدول پ-"); }

/// Every cell's text of \p t, header first.
std::vector<std::vector<std::string>> cells(const TableInfo& t)
{
    std::vector<std::vector<std::string>> out;
    for (const auto& row : t.rows) {
        out.emplace_back();
        for (const auto& c : row)
            out.back().push_back(clean(c.text));
    }
    return out;
}

/// The tables a borehole's chapter (or, with \p appendix, the appendix)
/// holds: in a one-borehole report every captioned table but the summary at
/// the front, the criteria and the input parameters, which a site report
/// gives once.
std::vector<TableInfo> borehole_tables(const Docx& d, bool appendix)
{
    static const std::vector<std::string> shared{"خلاصه نتایج برای هر بزرگا",
                                                 "معافیت‌های بند ۶-۳-۱-۲-۱ استاندارد ۲۸۰۰",
                                                 "معیارهای بند ۷-۷-۳-۱-۱ مبحث هفتم",
                                                 "پارامترهای ورودی ارزیابی وقوع روانگرایی"};
    std::vector<TableInfo> out;
    for (const TableInfo& t : d.tables) {
        const std::string c = strip_zwnj(caption_text(clean(t.caption)));
        if (c.empty() || is_appendix(t) != appendix)
            continue;  // the cover's and the document control's tables, or the other part
        if (std::any_of(shared.begin(), shared.end(), [&](const std::string& s) { return c == strip_zwnj(s); }))
            continue;
        out.push_back(t);
    }
    return out;
}

/// Persian digits of a short number as the report prints magnitudes.
std::string fa_mag(double M)
{
    const std::map<double, std::string> known{{6.0, "۶"}, {6.5, "۶٫۵"}, {7.0, "۷"}};
    return known.at(M);
}

std::optional<double> number(const std::string& text) { return numtext::parse(clean(text)); }

/// The verdict rule in words, for the smallest factors of two methods.
std::string verdict_by_hand(std::optional<double> n, std::optional<double> i)
{
    const int present = (n ? 1 : 0) + (i ? 1 : 0);
    const int below = (n && *n < 1 ? 1 : 0) + (i && *i < 1 ? 1 : 0);
    if (present > 0 && below == present)
        return "روانگرا";
    if (below > 0)
        return "مرزی";
    if (present > 0 && std::min(n.value_or(9), i.value_or(9)) < 1.25)
        return "حاشیه اطمینان کم";
    return "غیرروانگرا";
}

int severity(const std::string& verdict)
{
    const std::vector<std::string> order{"غیرروانگرا", "حاشیه اطمینان کم", "مرزی", "روانگرا"};
    return static_cast<int>(std::find(order.begin(), order.end(), verdict) - order.begin());
}

const std::vector<std::string> NAMES{"BH-01", "BH-02", "BH-03"};
const std::vector<double> MAGS{6.0, 6.5, 7.0};

}  // namespace

class TestSiteReport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void boreholeChaptersAreTheirOwnReports();
    void comparisonIsTheBoreholesOwnNumbers();
    void siteVerdictIsTheMostSevereBorehole();
    void headingsNumberedPerBorehole();
    void outsideTestNoteNamesTheBoreholeSummary();
    void siteVerdictNamesEveryBoreholeThatGivesIt();
    void documentIsValid();

private:
    QTemporaryDir dir_;
    engine::ProjectDocument site_;
    Docx site_docx_;
    std::string site_path_;
    std::vector<Docx> alone_;  ///< the one-borehole report of each borehole
};

void TestSiteReport::initTestCase()
{
    QVERIFY(dir_.isValid());
    const std::string data = TERVALO_SOURCE_DIR "/tests/report_docx/report/data/";
    const std::vector<engine::ProjectDocument> sources{read_project(TERVALO_SOURCE_DIR "/tervalo/sample_project.json"),
                                                       read_project(data + "nothing_liquefies.json"),
                                                       read_project(data + "all_clay.json")};
    // The site shares the first project's site; each borehole keeps its
    // own project's values where they differ.
    site_ = engine::ProjectDocument::object();
    site_["info"] = sources[0]["info"];
    site_["info"].erase("borehole");
    site_["site"] = sources[0]["site"];
    site_["boreholes"] = engine::ProjectDocument::array();
    for (std::size_t i = 0; i < sources.size(); ++i) {
        engine::ProjectDocument hole{{"name", NAMES[i]}, {"chainage", 20.0 * double(i)}};
        engine::ProjectDocument own = engine::ProjectDocument::object();
        for (const auto& [key, value] : sources[i]["site"].items())
            if (site_["site"][key] != value)
                own[key] = value;
        if (!own.empty())
            hole["site"] = own;
        for (const char* table : {"layers", "samples", "spt"})
            hole[table] = sources[i][table];
        site_["boreholes"].push_back(hole);
    }
    QVERIFY(site_["boreholes"][1].contains("site"));  // BH-02 has its own water table

    const std::string png = testdocx::white_png();
    const report_docx::Figures figures{report_docx::PngBytes{png}, report_docx::PngBytes{png},
                                       report_docx::PngBytes{png}};
    std::vector<engine::AnalysisResult> results;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const engine::ProjectDocument view = engine::borehole_view(site_, i);
        results.push_back(engine::analyze(view));
        const std::string out = dir_.filePath(QString("alone_%1.docx").arg(i)).toStdString();
        report_docx::build_report(view, results.back(), figures, out);
        alone_.push_back(testdocx::read_docx(out));
    }
    const engine::SiteSummary summary = engine::summarize(engine::borehole_labels(site_), results);
    site_path_ = dir_.filePath("site.docx").toStdString();
    report_docx::build_site_report(site_, results, summary, std::vector<report_docx::Figures>(3, figures),
                                   report_docx::PngBytes{png}, site_path_);
    site_docx_ = testdocx::read_docx(site_path_);
}

void TestSiteReport::boreholeChaptersAreTheirOwnReports()
{
    // The borehole chapters hold, borehole after borehole, the tables of
    // each borehole's own report (numbers aside), and so does the appendix.
    for (bool appendix : {false, true}) {
        std::vector<TableInfo> expected;
        for (const Docx& d : alone_)
            for (const TableInfo& t : borehole_tables(d, appendix))
                expected.push_back(t);
        std::vector<TableInfo> got;
        for (const TableInfo& t : borehole_tables(site_docx_, appendix)) {
            const std::string c = strip_zwnj(caption_text(clean(t.caption)));
            if (c.starts_with(strip_zwnj("خلاصه نتایج گمانه‌ها")) || c == strip_zwnj("مقایسه گمانه‌ها برای هر بزرگا و روش"))
                continue;  // the site's own
            got.push_back(t);
        }
        QCOMPARE(got.size(), expected.size());
        QVERIFY(!expected.empty());
        for (std::size_t k = 0; k < got.size(); ++k) {
            QCOMPARE(caption_text(clean(got[k].caption)), caption_text(clean(expected[k].caption)));
            QCOMPARE(cells(got[k]), cells(expected[k]));
        }
    }
}

void TestSiteReport::comparisonIsTheBoreholesOwnNumbers()
{
    const TableInfo* cmp = site_docx_.table("مقایسه گمانه");
    QVERIFY(cmp);
    const auto rows = cells(*cmp);
    QCOMPARE(rows.size(), std::size_t(1 + MAGS.size() * NAMES.size() * 2));
    std::size_t r = 1;
    for (double M : MAGS)
        for (std::size_t b = 0; b < NAMES.size(); ++b) {
            const Docx& own = alone_[b];
            const auto csq = cells(*own.table("پیامدهای روانگرایی برای هر بزرگا و روش"));
            // Smallest factor of each method at M from the borehole's results
            // table, when it has one (a borehole with nothing evaluated has none).
            const TableInfo* results = own.table("محاسبه ضریب اطمینان در برابر روانگرایی – بزرگای " + fa_mag(M));
            std::optional<double> least[2];
            std::string least_text[2] = {"—", "—"};
            if (results) {
                for (int m = 0; m < 2; ++m) {
                    least_text[m] = "NL";
                    for (const auto& row : cells(*results))
                        if (const auto fs = number(row.at(11 + m)); fs && (!least[m] || *fs < *least[m])) {
                            least[m] = fs;
                            least_text[m] = row.at(11 + m);
                        }
                }
            }
            const std::string verdict = results ? verdict_by_hand(least[0], least[1]) : "بدون نتیجه";
            for (int m = 0; m < 2; ++m, ++r) {
                const auto& row = rows.at(r);
                const std::string method = m == 0 ? "NCEER" : "I&B";
                const auto own_row = std::find_if(csq.begin(), csq.end(), [&](const auto& c) {
                    return c.at(0) == "M = " + numtext::shortest(M) && c.at(1) == method;
                });
                QVERIFY(own_row != csq.end());
                QCOMPARE(row.at(0), own_row->at(0));
                QCOMPARE(row.at(1), NAMES[b]);
                QCOMPARE(row.at(2), method);
                QCOMPARE(row.at(3), own_row->at(2));  // zones
                QCOMPARE(row.at(4), own_row->at(3));  // thickness
                QCOMPARE(row.at(5), own_row->at(5));  // LPI
                QCOMPARE(row.at(6), own_row->at(6));  // class
                QCOMPARE(row.at(7), own_row->at(7));  // settlement
                QCOMPARE(row.at(8), least_text[m]);
                // largest PL; none where nothing was evaluated
                QCOMPARE(row.at(9), results ? own_row->at(8) : std::string("—"));
                QCOMPARE(row.at(10), verdict);
            }
        }
}

void TestSiteReport::siteVerdictIsTheMostSevereBorehole()
{
    // At the design magnitude (the last): the most severe verdict of BH-01
    // and BH-02 from their own results tables; BH-03 has none and says so.
    const double M = MAGS.back();
    std::string worst;
    std::string from;
    for (std::size_t b = 0; b < 2; ++b) {
        const auto results = cells(*alone_[b].table("محاسبه ضریب اطمینان در برابر روانگرایی – بزرگای " + fa_mag(M)));
        std::optional<double> least[2];
        for (const auto& row : results)
            for (int m = 0; m < 2; ++m)
                if (const auto fs = number(row.at(11 + m)); fs && (!least[m] || *fs < *least[m]))
                    least[m] = fs;
        const std::string v = verdict_by_hand(least[0], least[1]);
        if (worst.empty() || severity(v) > severity(worst)) {
            worst = v;
            from = NAMES[b];
        }
    }
    QCOMPARE(worst, std::string("روانگرا"));  // the sample liquefies at M = 7
    const std::string expected = "بزرگای ۷: نتیجه ساختگاه «" + worst + "» است، نتیجه گمانهٔ " + from + ".";
    int found = 0;
    for (const std::string& bullet : site_docx_.bullets()) {
        const std::string b = clean(bullet);
        if (!b.starts_with(strip_zwnj(expected)))
            continue;
        ++found;
        QVERIFY2(b.find(strip_zwnj("گمانهٔ BH-03 در بزرگای ۷ هیچ عمق ارزیابی‌شده‌ای ندارد و نتیجه‌ای ندارد")) !=
                     std::string::npos,
                 b.c_str());
    }
    QCOMPARE(found, 2);  // in the summary at the front and in the site chapter
}

void TestSiteReport::headingsNumberedPerBorehole()
{
    // Chapter 4 is the first borehole's; each borehole's chapter is in the
    // contents, and its parts and sections are numbered within it.
    const auto& ps = site_docx_.paragraphs;
    const auto index_of = [&](const std::string& text, const std::string& style) {
        for (std::size_t i = 0; i < ps.size(); ++i)
            if (clean(ps[i].text) == strip_zwnj(text) && (style.empty() || ps[i].style == style))
                return static_cast<long>(i);
        return -1L;
    };
    // The contents: the text before the first chapter's heading.
    const std::string& xml = site_docx_.document_xml;
    std::string contents;
    bool in_tag = false;
    for (char c : xml.substr(0, xml.find("w:val=\"Heading1\""))) {
        if (c == '<' || c == '>')
            in_tag = c == '<';
        else if (!in_tag)
            contents += c;
    }
    contents = clean(contents);
    const std::vector<std::string> numbers{"۴", "۵", "۶"};
    for (std::size_t b = 0; b < NAMES.size(); ++b) {
        const std::string heading = numbers[b] + ". گمانهٔ " + NAMES[b];
        const long at = index_of(heading, "Heading1");
        QVERIFY2(at > 0, heading.c_str());
        QVERIFY2(contents.find(strip_zwnj(heading)) != std::string::npos, "the contents name the borehole");
        QVERIFY(index_of(numbers[b] + "-۱. داده‌های ژئوتکنیکی ساختگاه", "Heading2") > at);
        QVERIFY(index_of(numbers[b] + "-۱-۱. لایه‌بندی و تراز آب زیرزمینی", "Heading3") > at);
        QVERIFY(index_of(numbers[b] + "-۴. ارزیابی وقوع روانگرایی", "Heading2") > at);
        QVERIFY(index_of(numbers[b] + "-۴-۱. نتایج محاسبات", "Heading3") > at);
        QVERIFY(index_of(numbers[b] + "-۵-۱. پیامدهای روانگرایی", "Heading3") > at);
    }
    QVERIFY(index_of("۷. مقایسه گمانه‌ها و نتیجه برای ساختگاه", "Heading1") > 0);
    QVERIFY(index_of("۸. توصیه‌ها", "Heading1") > 0);
    // The shared chapters once: the methods' and the consequences'
    // equations stand once, as in a one-borehole report.
    QVERIFY(index_of("۳-۱. مبانی روش", "Heading2") > 0);
    QCOMPARE(site_docx_.equation_numbers.size(), alone_[0].equation_numbers.size());
    // BH-02 states its own water table against the shared one; BH-01 has none.
    const std::string text = clean(site_docx_.body_text);
    QVERIFY(text.find(strip_zwnj("تراز آب زیرزمینی: 3 m (مشترک: 2 m)")) != std::string::npos);
    QVERIFY(text.find(strip_zwnj("همه پارامترهای ورودی این گمانه همان پارامترهای مشترک بخش ۳-۶ است.")) !=
            std::string::npos);
    // The notes point to the borehole's own consequences and to the shared
    // equations.
    QVERIFY(text.find(strip_zwnj("احتمال روانگرایی همان عمق (بخش ۴-۵-۱) است")) != std::string::npos);
    QVERIFY(text.find(strip_zwnj("روابط همان روابط فصل ۳ است.")) != std::string::npos);
    QVERIFY(text.find(strip_zwnj("(بخش ۶-۱)")) == std::string::npos);
    // Each borehole's figures as in its own report, and the cross-section.
    QCOMPARE(site_docx_.pictures, alone_[0].pictures + alone_[1].pictures + alone_[2].pictures + 1);
}

void TestSiteReport::outsideTestNoteNamesTheBoreholeSummary()
{
    // BH-02 (chapter 5) gains a test at 13 m, below its last layer (3–12 m):
    // the note under its SPT table points to the layers' summary of its own
    // chapter, part 5-5; its one-borehole report keeps pointing to chapter 6.
    engine::ProjectDocument site = site_;
    site["boreholes"][1]["spt"].push_back(engine::ProjectDocument{{"depth", 13.0}, {"n", 40.0}, {"fc", nullptr}});
    const std::string png = testdocx::white_png();
    const report_docx::Figures figures{report_docx::PngBytes{png}, report_docx::PngBytes{png},
                                       report_docx::PngBytes{png}};
    std::vector<engine::AnalysisResult> results;
    for (std::size_t i = 0; i < NAMES.size(); ++i)
        results.push_back(engine::analyze(engine::borehole_view(site, i)));
    const std::string path = dir_.filePath("site_outside.docx").toStdString();
    report_docx::build_site_report(site, results, engine::summarize(engine::borehole_labels(site), results),
                                   std::vector<report_docx::Figures>(3, figures), report_docx::PngBytes{png}, path);
    const std::string alone_path = dir_.filePath("alone_outside.docx").toStdString();
    report_docx::build_report(engine::borehole_view(site, 1), results[1], figures, alone_path);

    const std::string note = "در نتیجهٔ هیچ لایه‌ای (کمینهٔ ضریب اطمینان لایه در جدول خلاصهٔ ";
    const std::string text = clean(testdocx::read_docx(path).body_text);
    const std::size_t chapter = text.find(strip_zwnj("۵. گمانهٔ BH-02"));
    const std::size_t at = text.find(strip_zwnj(note + "بخش ۵-۵) به حساب نیامده است."));
    QVERIFY(chapter != std::string::npos);
    QVERIFY(at != std::string::npos && at > chapter);
    QVERIFY(text.find(strip_zwnj("۵-۵. جمع‌بندی")) > at);
    QVERIFY(text.find(strip_zwnj("فصل ۶")) == std::string::npos);
    const std::string alone = clean(testdocx::read_docx(alone_path).body_text);
    QVERIFY(alone.find(strip_zwnj(note + "فصل ۶) به حساب نیامده است.")) != std::string::npos);
}

void TestSiteReport::siteVerdictNamesEveryBoreholeThatGivesIt()
{
    // BH-03 made a copy of BH-01: both liquefy at M = 7, and the site's
    // verdict names both, not only the first.
    engine::ProjectDocument site = site_;
    site["boreholes"][2] = site_["boreholes"][0];
    site["boreholes"][2]["name"] = "BH-03";
    site["boreholes"][2]["chainage"] = 40.0;
    std::vector<engine::AnalysisResult> results;
    for (std::size_t i = 0; i < NAMES.size(); ++i)
        results.push_back(engine::analyze(engine::borehole_view(site, i)));
    const engine::SiteSummary summary = engine::summarize(engine::borehole_labels(site), results);
    const auto at7 = std::find_if(summary.mags.begin(), summary.mags.end(),
                                  [](const engine::SiteAtM& m) { return m.M == 7.0; });
    QVERIFY(at7 != summary.mags.end());
    QCOMPARE(clean(report_docx::site_verdict_sentence(summary, *at7)),
             strip_zwnj("بزرگای ۷: نتیجه ساختگاه «روانگرا» است، نتیجه گمانه‌های BH-01، BH-03."));
}

void TestSiteReport::documentIsValid()
{
    const auto checked = testdocx::validate_docx({site_path_});
    if (!checked)
        QSKIP("the shared validator is not there");
    QVERIFY2(checked->first, checked->second.c_str());
}

QTEST_GUILESS_MAIN(TestSiteReport)
#include "tst_site_report.moc"
