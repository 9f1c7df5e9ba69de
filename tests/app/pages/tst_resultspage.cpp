// The analysis page: counters, captions, the layer table and its colours,
// the chart and its preview file, and the message boxes of a failed run.
#include "app/pages/resultspage.h"
#include "app/qnumbers.h"

#include "app/mainwindow.h"
#include "app/project/datadir.h"
#include "app/project/projectfile.h"
#include "numtext/parse.h"
#include "app/widgets/datatable.h"

#include "fake_dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QSignalSpy>
#include <QScrollArea>
#include <QTableWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>

using engine::AnalysisResult;
using engine::LayerFs;
using engine::LayerResult;
using engine::ProjectDocument;
using Fs = std::optional<double>;

// QTest::addColumn and QFETCH move values through Qt's meta-type system, so the optional factor
// and the project document are declared as meta-types. The macro has to stay at global scope,
// ahead of the first data table that uses the types.
Q_DECLARE_METATYPE(Fs)
Q_DECLARE_METATYPE(ProjectDocument)

namespace {

// Zero width non-joiner, which Persian compound words need. It is invisible in an editor, so
// expected texts splice it in by name instead of hiding it in a literal.
const QString ZWNJ = QStringLiteral("\u200c");
// Directional isolates: left to right, first strong, and their end.
const QString LRI = QStringLiteral("\u2066");
// Used around the soil class, which may come out as Persian or Latin text, so its direction has to
// follow its own first strong letter.
const QString FSI = QStringLiteral("\u2068");
// Closes either kind of isolate. An expected text that leaves it out looks the same on screen but
// fails the comparison.
const QString PDI = QStringLiteral("\u2069");

// A project the analysis accepts: water at 1 m, one sand layer, one sample
// and three SPT tests.
ProjectDocument valid_project(double gamma = 19.0)
{
    // All three SPT depths lie below the water at 1 m, which is why run_shows_results counts three
    // evaluated tests. The default unit weight of 19 passes the analysis;
    // failed_analysis_shows_diagnostic passes 5 to make it fail.
    return ProjectDocument::parse(R"({
      "info": {},
      "site": {"gwt": 1.0, "df": 1.0, "amax": 0.35, "mags": [6.0, 6.5, 7.0], "er": 60.0,
               "cb": 1.0, "cs": 1.0, "stickup": 1.0, "f": 0.7, "pa": 101.3},
      "layers": [{"top": 0.0, "bot": 10.0, "uscs": "SM", "gamma": )"
                                  + std::to_string(gamma) + R"(, "desc": ""}],
      "samples": [{"depth": 3.0, "uscs": "SM", "gravel": 0.0, "sand": 70.0, "silt": 25.0,
                   "clay": 5.0, "fc": 30.0, "d10": 0.01, "d30": 0.05, "d50": 0.15,
                   "d60": 0.2, "ll": null, "pi": "NP", "w": 25.0}],
      "spt": [{"depth": 2.0, "n1": null, "n2": null, "n3": null, "n": 4.0, "fc": null},
              {"depth": 4.0, "n1": null, "n2": null, "n3": null, "n": 6.0, "fc": null},
              {"depth": 6.0, "n1": null, "n2": null, "n3": null, "n": 30.0, "fc": null}]
    })");
}

// Builds a layer without running the engine. Both susceptibility codes start as "-", the code the
// table shows as having no samples, and the factors of safety stay empty until a test fills them
// in.
LayerResult layer(double top, double bot, std::string uscs, bool evaluate = false)
{
    LayerResult l;
    l.top = top;
    l.bot = bot;
    l.uscs = std::move(uscs);
    l.evaluate = evaluate;
    l.st2800 = "-";
    l.stm7 = "-";
    return l;
}

// The smallest result that _show_results is given here. The order of mags decides the order of the
// cards and of the magnitude columns; with no consequences added, a card reports no liquefiable
// zone for either method.
AnalysisResult result_with(std::vector<double> mags)
{
    AnalysisResult r;
    r.site.gwt = 1.0;
    r.site.mags = std::move(mags);
    return r;
}

// A zone as a magnitude card lists it: an isolated "top–bot" in m.
using Zone = std::pair<double, double>;

/// The card line of one method, read back: the zones and the thickness it
/// names (none when it names no zone), and whether it begins with \p method.
struct CardLine {
    bool method_first = false;
    // Depths as printed, rounded to two decimals, so they can be compared with the engine's values
    // only within 0.005.
    std::vector<Zone> zones;
    std::optional<double> thickness;
};

// Relies on the order of the isolated runs: the method name, then the zones, then the thickness.
// For the runs "NCEER", "3.00–4.50", "6.00–7.50" and "3.00" it returns two zones and a thickness
// of 3.0.
CardLine read_card_line(const QString& line, const QString& method)
{
    CardLine out;
    QStringList runs; // the left-to-right isolated runs, in order
    // Each run reaches from its opening mark to the next closing mark, which holds as long as
    // isolates are not nested within a line.
    for (qsizetype at = line.indexOf(LRI); at >= 0; at = line.indexOf(LRI, at + 1))
        runs.append(line.mid(at + 1, line.indexOf(PDI, at) - at - 1));
    out.method_first = line.startsWith(LRI + method + PDI);
    // Text that does not parse becomes -1, a value that matches no depth or thickness in these
    // tests, so a malformed card fails the comparison instead of passing unnoticed.
    const auto number = [](const QString& text) {
        const auto v = numtext::parse(text.toStdString());
        return v ? *v : -1.0;
    };
    // Starts at 1 because run 0 is the method name. The en dash tells a zone from a thickness, and
    // a run without one counts as the thickness only in last place; elsewhere it is dropped.
    for (qsizetype i = 1; i < runs.size(); ++i) {
        const QStringList ends = runs[i].split(QStringLiteral("–"));
        if (ends.size() == 2)
            out.zones.emplace_back(number(ends[0]), number(ends[1]));
        else if (i == runs.size() - 1)
            out.thickness = number(runs[i]);
    }
    return out;
}

// Gives the page's own conversion of a number to Persian digits, for expected texts that should
// follow app::fa.
QString fa_of(const char* latin)
{
    return app::fa(QString::fromLatin1(latin));
}

} // namespace

// Qt Test runs the private slots in order, and a slot ending in _data supplies the rows for the
// slot it is named after. Some tests hand a built result straight to _show_results, which isolates
// the display; others set a source and run the analysis, which also covers validation, signals and
// message boxes.
class TestResultsPage : public QObject {
    Q_OBJECT

    QTemporaryDir tmp_;
    // Records message boxes so that tests can inspect them. The standalone pages share this one
    // object; the tests that build a MainWindow give the window a FakeDialogs of its own.
    FakeDialogs dialogs_;

private slots:
    void initTestCase();
    void init();

    void starts_empty();
    void captions_and_headers_data();
    void captions_and_headers();
    void counters();
    void cards_show_the_engines_zones_data();
    void cards_show_the_engines_zones();
    void short_magnitude_list_keeps_later_cards();
    void magnitude_cells_data();
    void magnitude_cells();
    void layer_labels_data();
    void layer_labels();
    void chart_width_data();
    void chart_width();
    void preview_replaces_planted_link();
    void run_shows_results();
    void header_button_runs_from_any_page();
    void failed_validation_keeps_last_results();
    void failed_analysis_shows_diagnostic();
};

void TestResultsPage::initTestCase()
{
    // The windows built below save recent files and settings.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(tmp_.isValid());
    // The preview goes to the system temporary folder; keep it private.
    qputenv("TMPDIR", QFile::encodeName(tmp_.path()));
    // Confirms that the redirection took effect. Otherwise the preview tests would delete and list
    // files in the real temporary folder. The expected path is canonical because the temporary
    // folder may itself be reached through a symbolic link.
    QCOMPARE(QDir::tempPath(), QDir(tmp_.path()).canonicalPath());
}

// Runs before each test function and each data row. Without the reset, boxes recorded by an
// earlier test would upset the checks for no box or exactly one.
void TestResultsPage::init()
{
    dialogs_ = FakeDialogs();
}

// Before a run the page already has its full shape: three label columns plus three for magnitudes.
// The captions name a level instead of a magnitude, since no magnitude is known yet.
void TestResultsPage::starts_empty()
{
    app::ResultsPage page(dialogs_);
    for (const char* key : {"sus", "ev", "m1", "m2", "m3"})
        QCOMPARE(page.stat_value(key)->text(), QStringLiteral("–"));
    QCOMPARE(page.stat_caption("m1")->text(), "عمق" + ZWNJ + "های روانگرا – سطح ۱");
    QCOMPARE(page.table()->rowCount(), 0);
    QCOMPARE(page.table()->columnCount(), 6);
    QCOMPARE(page.chart_label()->text(), QStringLiteral("برای مشاهده نمودار، تحلیل را اجرا کنید."));
}

void TestResultsPage::captions_and_headers_data()
{
    QTest::addColumn<std::vector<double>>("mags");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QStringList>("captions");

    // Captions use Persian digits and the Persian decimal mark, while the headers keep Latin
    // digits inside a left-to-right isolate. Both drop trailing zeros, so 6.0 reads as 6 but 7.25
    // stays whole.
    const QString c = "عمق" + ZWNJ + "های روانگرا – بزرگای ";
    QTest::newRow("6, 6.5, 7") << std::vector<double>{6.0, 6.5, 7.0}
                               << QStringList{LRI + "M = 6" + PDI, LRI + "M = 6.5" + PDI, LRI + "M = 7" + PDI}
                               << QStringList{c + "۶", c + "۶٫۵", c + "۷"};
    QTest::newRow("7.25, 7.25, 5.5 kept in order with the duplicate")
        << std::vector<double>{7.25, 7.25, 5.5} << QStringList{LRI + "M = 7.25" + PDI, LRI + "M = 7.25" + PDI, LRI + "M = 5.5" + PDI}
        << QStringList{c + "۷٫۲۵", c + "۷٫۲۵", c + "۵٫۵"};
}

void TestResultsPage::captions_and_headers()
{
    QFETCH(std::vector<double>, mags);
    QFETCH(QStringList, headers);
    QFETCH(QStringList, captions);

    app::ResultsPage page(dialogs_);
    page._show_results(result_with(mags));

    QStringList expected{"لایه", "استاندارد ۲۸۰۰", "مبحث هفتم"};
    expected += headers;
    QTableWidget* t = page.table();
    // The count is compared first because QCOMPARE leaves the function on failure, so the loop
    // never asks for a header item that does not exist.
    QCOMPARE(t->columnCount(), expected.size());
    for (int c = 0; c < expected.size(); ++c)
        QCOMPARE(t->horizontalHeaderItem(c)->text(), expected[c]);
    QCOMPARE(page.stat_caption("m1")->text(), captions[0]);
    QCOMPARE(page.stat_caption("m2")->text(), captions[1]);
    QCOMPARE(page.stat_caption("m3")->text(), captions[2]);
}

void TestResultsPage::counters()
{
    AnalysisResult r = result_with({6.0, 6.5, 7.0});
    // The susceptible counter follows the evaluate flag, not the soil class: the SM layer and the
    // layer with an empty class count, the CL layer does not, which gives 2.
    r.layers = {layer(0, 2, "SM", true), layer(2, 4, "CL", false), layer(4, 9, "", true)};
    // Three of these five records have the status EV, and only those make up the expected count of
    // evaluated tests.
    for (const char* status : {"DRY", "EV", "EV", "NS", "EV"}) {
        engine::SptRecord rec;
        rec.status = *engine::test_status(status);
        r.trig.push_back(rec);
    }
    // The magnitude cards show the zones of the consequences, per method:
    // several with their total thickness, one with its thickness, or none.
    r.consequences[6.0].nceer.zones = {{3.0, 4.5}, {6.0, 7.5}};
    r.consequences[6.0].nceer.thickness = 3.0;
    r.consequences[6.0].ib.zones = {{3.0, 4.5}};
    r.consequences[6.0].ib.thickness = 1.5;
    r.consequences[6.5].ib.zones = {{4.25, 5.0}};
    r.consequences[6.5].ib.thickness = 0.75;
    // The depths of `zones` are not what the cards show.
    r.zones[7.0] = {{3.0}, {3.0}};

    app::ResultsPage page(dialogs_);
    page._show_results(r);
    QCOMPARE(page.stat_value("sus")->text(), QStringLiteral("2"));
    QCOMPARE(page.stat_value("ev")->text(), QStringLiteral("3"));
    const QString nceer = LRI + "NCEER" + PDI + ": ";
    const QString ib = LRI + "I&B" + PDI + ": ";
    const QString none = "بدون ناحیهٔ روانگرا";
    // NCEER has two zones, so its line lists both and words the thickness as a total: 1.5 + 1.5 =
    // 3.00. I&B has one zone, so the word for total is left out.
    QCOMPARE(page.stat_value("m1")->text(),
             nceer + LRI + "3.00–4.50" + PDI + "، " + LRI + "6.00–7.50" + PDI + " متر، ضخامت کل " + LRI + "3.00" + PDI
                 + " متر\n" + ib + LRI + "3.00–4.50" + PDI + " متر، ضخامت " + LRI + "1.50" + PDI + " متر");
    // Magnitude 6.5 has zones for I&B alone, which shows that the two lines of a card are filled
    // independently.
    QCOMPARE(page.stat_value("m2")->text(),
             nceer + none + "\n" + ib + LRI + "4.25–5.00" + PDI + " متر، ضخامت " + LRI + "0.75" + PDI + " متر");
    // Magnitude 7.0 has entries in zones but none in consequences, so both methods must report no
    // zone.
    QCOMPARE(page.stat_value("m3")->text(), nceer + none + "\n" + ib + none);
}

void TestResultsPage::cards_show_the_engines_zones_data()
{
    QTest::addColumn<ProjectDocument>("project");
    QTest::addColumn<bool>("liquefies");
    QTest::newRow("the sample") << project::read_file(project::sample_path()) << true;
    // Dense sand under a weak shaking: nothing liquefies.
    ProjectDocument calm = valid_project();
    calm["site"]["amax"] = 0.05;
    for (auto& test : calm["spt"])
        test["n"] = 40.0;
    QTest::newRow("nothing liquefies") << calm << false;
}

// Takes the expected values from a separate engine run on the same project and compares them with
// the text on the cards, so a change in the engine's numbers does not break the test as long as
// the page shows them faithfully.
void TestResultsPage::cards_show_the_engines_zones()
{
    QFETCH(ProjectDocument, project);
    QFETCH(bool, liquefies);
    const AnalysisResult result = engine::analyze(project);
    app::ResultsPage page(dialogs_);
    // The lambda holds its own copy of the project, so the page analyses the same input as the
    // direct engine call above.
    page.set_source([project] { return std::optional(project); });
    QVERIFY(page.analyse());

    const char* keys[] = {"m1", "m2", "m3"};
    bool any_zone = false;
    bool merged_seen = false;
    // There are three cards, so further magnitudes are not looked at, and a shorter list ends the
    // loop early.
    for (std::size_t k = 0; k < 3 && k < result.site.mags.size(); ++k) {
        const engine::ProfilePair& pair = result.consequences.at(result.site.mags[k]);
        const QStringList lines = page.stat_value(keys[k])->text().split('\n');
        QCOMPARE(lines.size(), 2);
        const std::pair<QString, const engine::ProfileConsequences*> methods[] = {{"NCEER", &pair.nceer},
                                                                                 {"I&B", &pair.ib}};
        for (int m = 0; m < 2; ++m) {
            const engine::ProfileConsequences& c = *methods[m].second;
            const CardLine shown = read_card_line(lines[m], methods[m].first);
            QVERIFY2(shown.method_first, qPrintable(lines[m]));
            QCOMPARE(shown.zones.size(), c.zones.size());
            for (std::size_t z = 0; z < c.zones.size(); ++z) {
                // Half of the last printed digit: a depth shown with two decimals can differ from
                // the engine's value by up to 0.005 through rounding.
                QVERIFY2(std::abs(shown.zones[z].first - c.zones[z].top) <= 0.005, qPrintable(lines[m]));
                QVERIFY2(std::abs(shown.zones[z].second - c.zones[z].bot) <= 0.005, qPrintable(lines[m]));
                // Adjacent zones would have been merged into one.
                if (z > 0)
                    QVERIFY(shown.zones[z].first > shown.zones[z - 1].second);
            }
            if (c.zones.empty()) {
                QVERIFY(!shown.thickness);
                QVERIFY(lines[m].endsWith("بدون ناحیهٔ روانگرا"));
            } else {
                QVERIFY(shown.thickness);
                QVERIFY(std::abs(*shown.thickness - c.thickness) <= 0.005);
                // The wording for a total thickness must appear exactly when there is more than
                // one zone to add up.
                QCOMPARE(lines[m].contains("ضخامت کل"), c.zones.size() > 1);
            }
            any_zone = any_zone || !c.zones.empty();
            // A zone made of the intervals of several tests.
            const engine::ZoneDepths& depths = result.zones.at(result.site.mags[k]);
            // More depths below one than zones means that at least one zone covers several tests;
            // three depths in two zones, for example, cannot be one each.
            const std::size_t tests_below_one = (m == 0 ? depths.nceer : depths.ib).size();
            merged_seen = merged_seen || tests_below_one > c.zones.size();
        }
    }
    // Guards against a comparison that passes because nothing was there to compare: the sample
    // must yield a zone somewhere, and the calm project must yield none.
    QCOMPARE(any_zone, liquefies);
    if (liquefies)
        QVERIFY2(merged_seen, "the sample has a zone merged from adjacent tests");
}

// The second result has one magnitude, so only the first card is rewritten while the third keeps
// the caption and text of the first result. The table does follow the new list and shrinks to 3 +
// 1 = 4 columns.
void TestResultsPage::short_magnitude_list_keeps_later_cards()
{
    AnalysisResult first = result_with({6.0, 6.5, 7.0});
    first.consequences[7.0].nceer.zones = {{2.0, 3.0}};
    first.consequences[7.0].nceer.thickness = 1.0;
    AnalysisResult second = result_with({7.5});

    app::ResultsPage page(dialogs_);
    page._show_results(first);
    const QString m3 = page.stat_value("m3")->text();
    QVERIFY2(m3.contains(LRI + "2.00–3.00" + PDI), qPrintable(m3));
    page._show_results(second);
    QCOMPARE(page.stat_caption("m1")->text(), "عمق" + ZWNJ + "های روانگرا – بزرگای ۷٫۵");
    QCOMPARE(page.stat_value("m1")->text(), LRI + "NCEER" + PDI + ": بدون ناحیهٔ روانگرا\n" + LRI + "I&B" + PDI
                                                 + ": بدون ناحیهٔ روانگرا");
    QCOMPARE(page.stat_caption("m3")->text(), "عمق" + ZWNJ + "های روانگرا – بزرگای ۷");
    QCOMPARE(page.stat_value("m3")->text(), m3);
    QCOMPARE(page.table()->columnCount(), 4);
}

void TestResultsPage::magnitude_cells_data()
{
    QTest::addColumn<bool>("evaluate");
    QTest::addColumn<Fs>("nceer");
    QTest::addColumn<Fs>("ib");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("colour");
    // The verdict's limits are the engine's (tst_engine_analysis); a row for
    // each verdict shows the table takes its fill from it.
    QTest::newRow("not evaluated: em dash on grey") << false << Fs(0.5) << Fs(0.5) << "—" << "#ededed";
    // A null factor is printed as NL and does not count against the layer, so two of them give the
    // green fill.
    QTest::newRow("both null: NL / NL, safe") << true << Fs() << Fs() << LRI + "NL / NL" + PDI << "#dff0d8";
    // 0.951 is printed as 0.95, so this row also covers the rounding to two decimals.
    QTest::newRow("both below 1: liquefiable") << true << Fs(0.8) << Fs(0.951) << LRI + "0.80 / 0.95" + PDI << "#f8d7da";
    QTest::newRow("one below 1, other null: liquefiable") << true << Fs(0.9) << Fs() << LRI + "0.90 / NL" + PDI << "#f8d7da";
    QTest::newRow("methods disagree: borderline") << true << Fs(0.9) << Fs(1.1) << LRI + "0.90 / 1.10" + PDI << "#fff3cd";
    // Both factors are at least 1, but the smaller one, 1.20, is below 1.25, which is enough for
    // the yellow fill.
    QTest::newRow("both at least 1, smaller below 1.25") << true << Fs(1.3) << Fs(1.2) << LRI + "1.30 / 1.20" + PDI << "#fff3cd";
    // The smaller factor sits exactly on 1.25, so the limit itself already belongs to the green
    // verdict.
    QTest::newRow("safe") << true << Fs(1.25) << Fs(2.0) << LRI + "1.25 / 2.00" + PDI << "#dff0d8";
}

void TestResultsPage::magnitude_cells()
{
    QFETCH(bool, evaluate);
    QFETCH(Fs, nceer);
    QFETCH(Fs, ib);
    QFETCH(QString, text);
    QFETCH(QString, colour);

    AnalysisResult r = result_with({6.0, 6.5, 7.0});
    LayerResult l = layer(1, 5, "SM", evaluate);
    // The same pair goes in under each magnitude, so the three magnitude columns must show the
    // same text and colour.
    for (double m : r.site.mags)
        l.fs[m] = LayerFs{nceer, ib, std::nullopt};
    r.layers = {l};

    app::ResultsPage page(dialogs_);
    page._show_results(r);
    QTableWidget* t = page.table();
    QCOMPARE(t->rowCount(), 1);
    for (int c = 3; c < 6; ++c) {
        QCOMPARE(t->item(0, c)->text(), text);
        QCOMPARE(t->item(0, c)->background().color().name(), colour);
    }
    for (int c = 0; c < 6; ++c)
        QCOMPARE(t->item(0, c)->textAlignment(), int(Qt::AlignCenter));
    // The label columns must have no brush at all; a white fill would look similar but fail here.
    for (int c = 0; c < 3; ++c)
        QCOMPARE(t->item(0, c)->background().style(), Qt::NoBrush);
}

void TestResultsPage::layer_labels_data()
{
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("bot");
    QTest::addColumn<QString>("uscs");
    QTest::addColumn<QString>("st2800");
    QTest::addColumn<QString>("stm7");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label2800");
    QTest::addColumn<QString>("labelm7");

    // Expects the digits that app::fa produces, while the next row spells out the same depths
    // literally, so a wrong conversion cannot pass both. The two rows also show that the class
    // "fill" is recognised in either case.
    QTest::newRow("fill in lower case, above the water")
        << 0.0 << 2.5 << "fill" << "DRY" << "DRY" << fa_of("0") + " تا " + fa_of("2.5") + " متر – " + FSI + "خاک دستی" + PDI
        << "بالای تراز آب" << "بالای تراز آب";
    QTest::newRow("Fill in mixed case, no samples")
        << 0.0 << 2.5 << "Fill" << "-" << "-" << "۰ تا ۲٫۵ متر – " + FSI + "خاک دستی" + PDI << "بدون نمونه" << "بدون نمونه";
    // The same code S reads differently in the two columns, because each standard has its own word
    // for a susceptible layer.
    QTest::newRow("susceptible by both") << 2.5 << 7.0 << "SM" << "S" << "S"
                                         << "۲٫۵ تا ۷ متر – " + FSI + "SM" + PDI << "مستعد" << "در معرض";
    QTest::newRow("borderline and conditional") << 7.0 << 12.25 << "ML" << "B" << "C"
                                                << "۷ تا ۱۲٫۲۵ متر – " + FSI + "ML" + PDI << "مرزی" << "مشروط";
    // An empty class still leaves its pair of isolates in the name, with nothing between them.
    QTest::newRow("not susceptible, empty class") << 12.0 << 15.0 << "" << "NS" << "NS"
                                                  << "۱۲ تا ۱۵ متر – " + FSI + PDI << "غیرمستعد" << "غیرمستعد";
}

void TestResultsPage::layer_labels()
{
    QFETCH(double, top);
    QFETCH(double, bot);
    QFETCH(QString, uscs);
    QFETCH(QString, st2800);
    QFETCH(QString, stm7);

    AnalysisResult r = result_with({6.0, 6.5, 7.0});
    LayerResult l = layer(top, bot, uscs.toStdString());
    l.st2800 = st2800.toStdString();
    l.stm7 = stm7.toStdString();
    // The layer under test goes second, so the checks on row 1 also confirm that rows follow the
    // order of the layers.
    r.layers = {layer(0, 0.5, "CL"), l};

    app::ResultsPage page(dialogs_);
    page._show_results(r);
    QTableWidget* t = page.table();
    QCOMPARE(t->rowCount(), 2);
    // QTEST takes the expected value from the named column of the current data row, which is why
    // these three columns are not fetched above.
    QTEST(t->item(1, 0)->text(), "name");
    QTEST(t->item(1, 1)->text(), "label2800");
    QTEST(t->item(1, 2)->text(), "labelm7");
}

void TestResultsPage::chart_width_data()
{
    QTest::addColumn<int>("stack_width");
    QTest::addColumn<int>("chart_width");
    // The expected width is the stack's width less 120, held between 600 and 1000: 500 gives 380
    // and is raised to 600, 1500 gives 1380 and is cut to 1000, 900 gives 780.
    QTest::newRow("narrow stack: at least 600") << 500 << 600;
    QTest::newRow("wide stack: at most 1000") << 1500 << 1000;
    QTest::newRow("in between: stack less 120") << 900 << 780;
}

void TestResultsPage::chart_width()
{
    QFETCH(int, stack_width);
    QFETCH(int, chart_width);

    QStackedWidget stack;
    // The scroll area takes ownership of the page and the stack takes ownership of the scroll
    // area, so neither is deleted by hand. The nesting matters because the chart width is expected
    // to follow the stack, not the page itself.
    auto* scroll = new QScrollArea;
    auto* page = new app::ResultsPage(dialogs_);
    scroll->setWidget(page);
    stack.addWidget(scroll);
    stack.resize(stack_width, 600);
    page->_show_results(result_with({6.0, 6.5, 7.0}));

    // The factor-of-safety chart (2500 × 1320) shares the width with the
    // settlement chart (1500 × 1320) beside it; heights follow the aspect ratio.
    const QPixmap shown = page->chart_label()->pixmap();
    // The 4000 is 2500 + 1500, the widths of both charts side by side. For a width of 780 this
    // chart gets 487.5, rounded to 488, and its height becomes 257.66, rounded to 258.
    const int fs_width = qRound(chart_width * 2500.0 / 4000.0);
    QCOMPARE(shown.width(), fs_width);
    QCOMPARE(shown.height(), qRound(fs_width * 1320.0 / 2500.0));
    // Each chart is rounded on its own, so the sum may be off by one: for 780 the parts are 488
    // and 293, together 781.
    QVERIFY(std::abs(shown.width() + page->settlement_label()->pixmap().width() - chart_width) <= 1);
    // The file keeps the full size of the chart, whatever width the label shows it at.
    QImage preview(app::ResultsPage::preview_path());
    QCOMPARE(preview.size(), QSize(2500, 1320));
}

void TestResultsPage::preview_replaces_planted_link()
{
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath("victim.txt");
    QFile f(victim);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("keep me");
    f.close();

    const QString preview = app::ResultsPage::preview_path();
    // An earlier test may have left a preview here, and QFile::link does not overwrite an existing
    // file.
    QFile::remove(preview);
    QVERIFY(QFile::link(victim, preview));

    app::ResultsPage page(dialogs_);
    page._show_results(result_with({6.0, 6.5, 7.0}));

    // The page must put a regular file in place of the link. Writing through the link would leave
    // it standing and overwrite the text file it points to, which the read below would reveal.
    QVERIFY(!QFileInfo(preview).isSymLink());
    QCOMPARE(QImage(preview).size(), QSize(2500, 1320));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("keep me"));
    // nothing of the run is left behind but the preview itself
    QCOMPARE(QDir(QDir::tempPath()).entryList({"tervalo_preview*"}, QDir::Files),
             QStringList{"tervalo_preview.png"});
}

void TestResultsPage::run_shows_results()
{
    app::ResultsPage page(dialogs_);
    page.set_source([] { return std::optional(valid_project()); });
    QSignalSpy shown(&page, &app::ResultsPage::analysis_shown);
    QSignalSpy status(&page, &app::ResultsPage::status_message);

    page.run_analysis();

    QVERIFY(dialogs_.boxes.isEmpty());
    QCOMPARE(shown.count(), 1);
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.at(0).at(0).toString(), QStringLiteral("تحلیل با موفقیت انجام شد."));
    QCOMPARE(status.at(0).at(1).toInt(), 6000);
    QCOMPARE(page.stat_value("sus")->text(), QStringLiteral("1"));
    // The tests at 2, 4 and 6 m are all below this project's water table at 1 m.
    QCOMPARE(page.stat_value("ev")->text(), QStringLiteral("3"));
    QCOMPARE(page.table()->rowCount(), 1);
    QVERIFY(!page.chart_label()->pixmap().isNull());
}

void TestResultsPage::header_button_runs_from_any_page()
{
    auto owned = std::make_unique<FakeDialogs>();
    // The window takes ownership of the dialogs, so a reference is kept before the move. It stays
    // valid because moving the unique_ptr does not move the object, and the window lives to the
    // end of the test.
    FakeDialogs& dialogs = *owned;
    app::MainWindow window(std::move(owned));
    window.t_layers->set_data(valid_project()["layers"]);
    window.t_samples->set_data(valid_project()["samples"]);
    window.t_spt->set_data(valid_project()["spt"]);
    // Starting on another page makes the switch to the results visible to the checks below.
    window.show_page(app::Page::Layers);

    window.run_btn_header->click();

    QVERIFY(dialogs.boxes.isEmpty());
    // The page reported by the window, the selected navigation entry and the widget behind the
    // page must agree after the run.
    QCOMPARE(window.current_page(), app::Page::Results);
    QCOMPARE(window.nav->currentItem()->text(), QStringLiteral("تحلیل و نتایج"));
    QCOMPARE(window.page_widget(app::Page::Results), window.results_page);
    // The tables of valid_project() under the window's site, the sample's:
    // water at 2 m, so the test at 2 m is not evaluated, those at 4 and 6 m are.
    QCOMPARE(window.results_page->stat_value("ev")->text(), QStringLiteral("2"));
}

void TestResultsPage::failed_validation_keeps_last_results()
{
    auto owned = std::make_unique<FakeDialogs>();
    FakeDialogs& dialogs = *owned;
    app::MainWindow window(std::move(owned));
    window.t_layers->set_data(valid_project()["layers"]);
    window.t_samples->set_data(valid_project()["samples"]);
    window.t_spt->set_data(valid_project()["spt"]);
    app::ResultsPage& page = *window.results_page;
    // A successful run first, so that there are results whose survival can be checked after the
    // failed one.
    page.run_analysis();
    QVERIFY(dialogs.boxes.isEmpty());
    const QString ev = QStringLiteral("2"); // water at 2 m (the window's site): the tests at 4 and 6 m
    QCOMPARE(page.stat_value("ev")->text(), ev);
    const QString cell = page.table()->item(0, 3)->text();
    // The key changes when the pixmap is replaced or drawn on again, so an equal key later means
    // that the chart was left untouched.
    const qint64 image_key = page.chart_label()->pixmap().cacheKey();

    // Leaves the results page so that the check on current_page would notice a failed run
    // switching back to it.
    window.show_page(app::Page::Info);
    window.t_layers->set_data(ProjectDocument::array());
    // Created after the successful run, so it counts signals from the failing run alone.
    QSignalSpy shown(&page, &app::ResultsPage::analysis_shown);
    page.run_analysis();

    // The size is compared before the box is read, so a missing box ends the test here and not in
    // an out-of-range access.
    QCOMPARE(dialogs.boxes.size(), 1);
    QCOMPARE(dialogs.boxes[0].kind, QStringLiteral("warning"));
    QCOMPARE(dialogs.boxes[0].title, QStringLiteral("داده ناقص"));
    QCOMPARE(dialogs.boxes[0].text, "هیچ لایه" + ZWNJ + "ای تعریف نشده است.");
    QCOMPARE(shown.count(), 0);
    QCOMPARE(window.current_page(), app::Page::Info);
    QCOMPARE(page.stat_value("ev")->text(), ev);
    QCOMPARE(page.table()->rowCount(), 1);
    QCOMPARE(page.table()->item(0, 3)->text(), cell);
    QCOMPARE(page.chart_label()->pixmap().cacheKey(), image_key);
}

void TestResultsPage::failed_analysis_shows_diagnostic()
{
    app::ResultsPage page(dialogs_);
    // A unit weight below that of water leaves no effective stress below
    // the water table.
    page.set_source([] {
        // With water at the surface the whole profile is submerged. Water weighs about 9.81 kN/m³,
        // so at 2 m the effective stress would be 2 × (5 − 9.81), about −9.6 kPa.
        ProjectDocument doc = valid_project(5.0);
        doc["site"]["gwt"] = 0.0;
        return std::optional(doc);
    });
    QSignalSpy shown(&page, &app::ResultsPage::analysis_shown);
    page.run_analysis();

    QCOMPARE(dialogs_.boxes.size(), 1);
    // The project passes validation and fails inside the engine, so the box is critical, unlike
    // the warning shown for incomplete data.
    QCOMPARE(dialogs_.boxes[0].kind, QStringLiteral("critical"));
    QCOMPARE(dialogs_.boxes[0].title, QStringLiteral("خطا در تحلیل"));
    const QStringList lines = dialogs_.boxes[0].text.split('\n');
    QVERIFY2(lines[0].startsWith(QStringLiteral("EffectiveStress: ")), qPrintable(lines[0]));
    // The first line names the error, and at least two context lines must follow, which makes
    // three.
    QVERIFY2(lines.size() >= 3, "the chain of contexts is listed");
    QVERIFY(lines[1].startsWith(QStringLiteral("  ↳ ")));
    QCOMPARE(shown.count(), 0);
    // No run has succeeded on this page, so it must still look as it does in starts_empty.
    QCOMPARE(page.stat_value("ev")->text(), QStringLiteral("–"));
    QCOMPARE(page.table()->rowCount(), 0);
}

// Supplies a main function with a QApplication, which the widgets need. The moc file is included
// after it because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestResultsPage)
#include "tst_resultspage.moc"
