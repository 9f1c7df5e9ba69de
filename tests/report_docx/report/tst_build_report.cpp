// The report end to end on the sample project: the real analysis, both
// figures drawn from it, the whole document and its progress; written on a
// thread of its own; and what a failure leaves.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <fstream>
#include <string_view>
#include <vector>

#include <pugixml.hpp>
#include <thread>

#include "charts/charts.h"
#include "charts/render.h"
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

report_docx::PngBytes png(const QImage& image)
{
    return {charts::encode_png(image).toStdString()};
}

/// The figures of res, drawn here on the GUI thread.
report_docx::Figures draw(const engine::AnalysisResult& res)
{
    return {png(charts::render_gradation(res)), png(charts::render_fs(res)),
            png(charts::render_settlement(res))};
}

/// The whole report of project, as the report job makes it.
void write_whole(const engine::ProjectDocument& project, const std::filesystem::path& out,
                 const report_docx::Progress& progress = {})
{
    const engine::AnalysisResult res = engine::analyze(project);
    build_report(project, res, draw(res), out, progress);
}

bool latin_letter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

/// True when the UTF-8 text holds a Persian letter (the Arabic block
/// without its digits and number signs).
bool persian_letters(std::string_view s)
{
    const QString q = QString::fromUtf8(s.data(), qsizetype(s.size()));
    return std::any_of(q.begin(), q.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return u >= 0x0600 && u <= 0x06FF && !(u >= 0x0660 && u <= 0x066C) && !(u >= 0x06F0 && u <= 0x06F9);
    });
}

/// The Latin runs of the right-to-left paragraphs of a part (document or
/// header) that would not read in order: a run with a Latin letter that is
/// marked right to left, also holds Persian letters, is not isolated (U+2066 or
/// U+2068 … U+2069), or is followed in its paragraph by a text run that
/// does not start with a right-to-left mark (U+200F).  Each as "paragraph
/// text ⟨run⟩".
std::vector<std::string> misread_latin_runs(const std::string& xml)
{
    pugi::xml_document doc;
    if (!doc.load_string(xml.c_str()))
        return {"part is not well-formed"};
    std::vector<std::string> out;
    for (pugi::xpath_node pn : doc.select_nodes("//w:p[w:pPr/w:bidi]")) {
        const pugi::xml_node p = pn.node();
        std::string text;
        std::vector<pugi::xml_node> items;  // text runs and equations, in order
        for (pugi::xml_node c : p.children()) {
            const std::string_view name = c.name();
            if (name == "w:r" && c.child("w:t")) {
                items.push_back(c);
                text += c.child("w:t").text().get();
            } else if (name == "m:oMath") {
                items.push_back(c);
            }
        }
        if (!persian_letters(text))
            continue;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (std::string_view(items[i].name()) != "w:r")
                continue;
            const std::string_view t = items[i].child("w:t").text().get();
            if (std::none_of(t.begin(), t.end(), [](char c) { return latin_letter(static_cast<unsigned char>(c)); }))
                continue;
            const pugi::xml_node rtl = items[i].child("w:rPr").child("w:rtl");
            const bool marked_rtl = rtl && std::string_view(rtl.attribute("w:val").as_string("1")) != "0";
            const bool isolated = (t.starts_with("\u2066") || t.starts_with("\u2068")) && t.ends_with("\u2069");
            bool bad = marked_rtl || persian_letters(t) || !isolated;
            if (!bad && i + 1 < items.size() && std::string_view(items[i + 1].name()) == "w:r") {
                const std::string_view next = items[i + 1].child("w:t").text().get();
                bad = !next.starts_with("\u200F") && !next.starts_with("\u2066");  // or another Latin run
            }
            if (bad)
                out.push_back(text + " \u27E8" + std::string(t) + "\u27E9");
        }
    }
    return out;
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
    const auto progress = [&](int p, const std::string& m) { steps.emplace_back(p, m); };
    const engine::AnalysisResult res = engine::analyze(project);
    build_report(project, res, draw(res), out, progress);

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
    std::vector<std::string> captions, appendix;
    for (const auto& t : d.tables)
        if (!t.caption.empty())
            (t.caption.starts_with("جدول پ-") ? appendix : captions).push_back(t.caption);
    QCOMPARE(appendix.size(), std::size_t(2));  // the calculation appendix, numbered apart
    // the summary at the front, the chapters' tables (with the Idriss and
    // Boulanger table of each magnitude), then the consequences table
    QCOMPARE(captions.size(), std::size_t(cohesive ? 19 : 18) + res.site.mags.size());
    for (std::size_t i = 0; i < captions.size(); ++i)
        QVERIFY(captions[i].starts_with("جدول " + report_docx::fa(int(i) + 1) + " – "));
    QCOMPARE(d.pictures, 3);
    QCOMPARE(d.figure_captions.size(), std::size_t(3));
    // Each figure at its width in body order: the gradation 16 cm, the
    // factor-of-safety profile 17 cm, the settlement 13 cm (360000 EMU a cm).
    std::vector<std::string> widths;
    for (std::size_t at = d.document_xml.find("<wp:extent cx=\""); at != std::string::npos;
         at = d.document_xml.find("<wp:extent cx=\"", at + 1)) {
        const std::size_t from = at + std::string("<wp:extent cx=\"").size();
        widths.push_back(d.document_xml.substr(from, d.document_xml.find('"', from) - from));
    }
    QCOMPARE(widths, (std::vector<std::string>{"5760000", "6120000", "4680000"}));
    QCOMPARE(d.equation_numbers.size(), std::size_t(30));
    QCOMPARE(d.equation_numbers[13], std::string("(۱۴)"));
    QCOMPARE(d.equation_numbers.back(), std::string("(۳۰)"));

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
    // The document properties name the report, its project and borehole, and its author.
    pugi::xml_document core;
    QVERIFY(core.load_string(d.core_xml.c_str()));
    const pugi::xml_node props = core.child("cp:coreProperties");
    QCOMPARE(std::string(props.child_value("dc:title")), info["title"].get<std::string>());
    QCOMPARE(std::string(props.child_value("dc:subject")), "مجتمع مسکونی ۱۰ طبقه یاس – BH-02");
    QCOMPARE(std::string(props.child_value("dc:creator")), "مهندس سارا احمدی");

    // The contents list every heading, table and figure, each line linked to
    // a bookmark around its paragraph and showing its page through a
    // PAGEREF field, in the contents before chapter 1.
    std::size_t headings = 0;
    for (const auto& p : d.paragraphs)
        headings += p.style == "Heading1" || p.style == "Heading2";
    const std::size_t lines = headings + captions.size() + appendix.size() + d.figure_captions.size();
    std::size_t refs = 0;
    for (std::size_t at = d.document_xml.find("PAGEREF _Toc"); at != std::string::npos;
         at = d.document_xml.find("PAGEREF _Toc", at + 1)) {
        ++refs;
        const std::size_t end = d.document_xml.find(' ', at + 8);
        const std::string name = d.document_xml.substr(at + 8, end - at - 8);
        QVERIFY2(d.document_xml.find("w:name=\"" + name + "\"") != std::string::npos, name.c_str());
    }
    QCOMPARE(refs, lines);
    QVERIFY(headings > 10);
    const auto title_at = [&](std::string_view text) {
        for (std::size_t i = 0; i < d.paragraphs.size(); ++i)
            if (testdocx::strip_zwnj(d.paragraphs[i].text) == testdocx::strip_zwnj(std::string(text)))
                return i;
        return d.paragraphs.size();
    };
    const std::size_t chapter1 = title_at("۱. مقدمه");
    QVERIFY(title_at("فهرست مطالب") < title_at("فهرست جدول‌ها"));
    QVERIFY(title_at("فهرست جدول‌ها") < title_at("فهرست شکل‌ها"));
    QVERIFY(title_at("فهرست شکل‌ها") < chapter1);

    // Every Latin name, symbol and unit in Persian text reads in order:
    // a left-to-right run of its own, and what follows it in the sentence
    // held there by a right-to-left mark ("روش NCEER ۴٫۸۹", not
    // "روش ۴٫۸۹ NCEER"; "Boulanger (۲۰۰۸)", not "(۲۰۰۸) Boulanger").
    std::vector<std::string> misread = misread_latin_runs(d.document_xml);
    for (const std::string& m : misread_latin_runs(d.header_xml))
        misread.push_back(m);
    QVERIFY2(misread.empty(), misread.empty() ? "" : (std::to_string(misread.size()) + " runs, first: " + misread.front()).c_str());
    QVERIFY(d.document_xml.find(">\u2066Boulanger\u2069</w:t>") != std::string::npos);

    const auto verdict = testdocx::validate_docx({out.string()});
    if (!verdict)
        QSKIP(qPrintable("docx-validate not found under " + testkit::shared_dir() + "/tools; validation skipped"));
    QVERIFY2(verdict->first, verdict->second.c_str());
}

void TestBuildReport::onWorkerThread()
{
    // As the report job runs it: the figures are drawn here, then the
    // document is written on another thread while this one serves no events.
    const std::filesystem::path out = dir_.filePath("worker.docx").toStdString();
    const engine::ProjectDocument project = sample_project();
    const engine::AnalysisResult res = engine::analyze(project);
    const report_docx::Figures figures = draw(res);
    int steps_on_worker = 0;
    std::string error;
    QThread* gui = QThread::currentThread();
    std::thread worker([&] {
        try {
            build_report(project, res, figures, out, [&](int, const std::string&) {
                if (QThread::currentThread() != gui)
                    ++steps_on_worker;
            });
        } catch (const std::exception& e) {
            error = e.what();
        }
    });
    worker.join();
    QVERIFY2(error.empty(), error.c_str());
    QCOMPARE(steps_on_worker, 7);
    QCOMPARE(testdocx::read_docx(out).pictures, 3);
    QVERIFY(leftovers().isEmpty());
}

void TestBuildReport::failureLeavesNothingBehind_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("missing_folder");
    QTest::newRow("analysis fails: earlier file kept") << "project" << false;
    QTest::newRow("save fails: folder missing") << "" << true;
    QTest::newRow("figure not a PNG: earlier file kept") << "figure" << false;
    QTest::newRow("stopped between steps: earlier file kept") << "progress" << false;
}

void TestBuildReport::failureLeavesNothingBehind()
{
    QFETCH(QString, fault);
    QFETCH(bool, missing_folder);
    engine::ProjectDocument project = sample_project();
    if (fault == "project")
        project.erase("site");
    const QString path = missing_folder ? dir_.filePath("no/such/folder/out.docx") : dir_.filePath("kept.docx");
    if (!missing_folder) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("earlier report");
    }
    const std::filesystem::path out = path.toStdString();
    if (fault == "figure") {
        const engine::AnalysisResult res = engine::analyze(project);
        report_docx::Figures figures = draw(res);
        figures.fs = report_docx::PngBytes{"not a picture"};
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, build_report(project, res, figures, out));
    } else if (fault == "progress") {
        // How the report job gives up: its progress callback throws.
        const auto stop_at_75 = [](int p, const std::string&) {
            if (p == 75)
                throw std::out_of_range("stopped");
        };
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, write_whole(project, out, stop_at_75));
    } else {
        QVERIFY_THROWS_EXCEPTION(std::exception, write_whole(project, out));
    }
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
