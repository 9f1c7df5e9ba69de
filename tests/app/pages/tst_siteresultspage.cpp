// The site results page: the comparison of the boreholes as the summary
// gives it, and a site analysed from the window.
#include "fake_dialogs.h"

#include "app/mainwindow.h"
#include "app/pages/resultspage.h"
#include "app/pages/siteresultspage.h"
#include "app/project/datadir.h"
#include "app/project/projectfile.h"
#include "app/widgets/consequencestable.h"
#include "app/widgets/datatable.h"
#include "charts/fig_section.h"

#include <qcustomplot.h>
#include "engine/boreholes.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>

using app::SiteResultsPage;
using Doc = engine::ProjectDocument;

namespace {

const std::filesystem::path FIXTURE = TERVALO_SOURCE_DIR "/tests/app/gui/fixture_project.json";

QString cell(const QTableWidget* t, int row, int col)
{
    const QTableWidgetItem* item = t->item(row, col);
    return item ? item->text() : QString();
}

QString ltr(const char* text) { return QChar(0x2066) + QString::fromUtf8(text) + QChar(0x2069); }
QString iso(const char* text) { return QChar(0x2068) + QString::fromUtf8(text) + QChar(0x2069); }

/// Two boreholes at 6.5 and 7.5; BH-B is not analysed at 6.5 and has no
/// evaluated test at 7.5.
engine::SiteSummary hand_made()
{
    engine::SiteSummary s;
    s.boreholes = {{"BH-A", 0.0, std::nullopt}, {"BH-B", 30.0, std::nullopt}};
    engine::BoreholeAtM a65;
    a65.nceer = {{{3.0, 4.5}}, 1.5, 6.25, engine::LpiClass::High, 0.052, 0.874, std::nullopt};
    a65.ib = {{}, 0.0, 0.0, engine::LpiClass::VeryLow, 0.0, 1.3, 0.1};
    a65.verdict = engine::Verdict::Borderline;
    engine::SiteAtM m65;
    m65.M = 6.5;
    m65.boreholes = {a65, std::nullopt};
    m65.governing_nceer = 0;
    m65.governing_ib = 0;
    m65.verdict = engine::Verdict::Borderline;
    m65.verdict_from = 0;

    engine::BoreholeAtM a75;
    a75.nceer = {{{2.0, 3.0}, {5.0, 6.5}}, 2.5, 12.5, engine::LpiClass::High, 0.1, 0.5, std::nullopt};
    a75.ib = {{{2.0, 3.0}}, 1.0, 3.0, engine::LpiClass::Low, 0.02, 0.75, 0.6};
    a75.verdict = engine::Verdict::Liquefiable;
    engine::BoreholeAtM b75;
    b75.ib.lpi = 0.5;
    b75.ib.lpi_class = engine::LpiClass::Low;
    engine::SiteAtM m75;
    m75.M = 7.5;
    m75.boreholes = {a75, b75};
    m75.governing_nceer = 0;
    m75.governing_ib = 1;
    m75.verdict = engine::Verdict::Liquefiable;
    m75.verdict_from = 0;
    s.mags = {m65, m75};
    return s;
}

} // namespace

class TestSiteResultsPage : public QObject {
    Q_OBJECT
private slots:
    void table_shows_the_summary();
    void site_analysed_from_the_window();
};

void TestSiteResultsPage::table_shows_the_summary()
{
    FakeDialogs dialogs;
    SiteResultsPage page(dialogs);
    page.show_summary(hand_made(), {});
    using C = SiteResultsPage;
    const QTableWidget* t = page.table();
    // Magnitude × borehole × method: 2 × 2 × 2 rows.
    QCOMPARE(t->rowCount(), 8);
    QCOMPARE(cell(t, 0, C::Mag), ltr("6.5"));
    QCOMPARE(t->rowSpan(0, C::Mag), 4);
    QCOMPARE(cell(t, 4, C::Mag), ltr("7.5"));

    // BH-A at 6.5, NCEER then I&B.
    const QStringList nceer65{iso("BH-A"), "NCEER", ltr("3.00–4.50"), "1.50", ltr("6.25") + " (زیاد)", "5.2",
                              ltr("0.87"), "مرزی", "حاکم"};
    for (int c = C::Borehole; c < C::ColumnCount; ++c)
        QCOMPARE(cell(t, 0, c), nceer65[c - C::Borehole]);
    QCOMPARE(cell(t, 1, C::Method), QString("Idriss–Boulanger"));
    QCOMPARE(cell(t, 1, C::Zones), QString("—"));
    QCOMPARE(cell(t, 1, C::Lpi), ltr("0.00") + " (خیلی کم)");
    QCOMPARE(cell(t, 1, C::FsMin), ltr("1.30"));
    QCOMPARE(cell(t, 1, C::Governing), QString("حاکم"));
    QCOMPARE(t->rowSpan(0, C::BoreholeVerdict), 2);
    QVERIFY(t->item(0, C::Lpi)->font().bold());
    // BH-B was not analysed at 6.5.
    QCOMPARE(cell(t, 2, C::Borehole), iso("BH-B"));
    QCOMPARE(cell(t, 2, C::Method), QString("در این بزرگا تحلیل نشده"));

    // At 7.5: two zones; BH-B without an evaluated test but governing by I&B.
    QCOMPARE(cell(t, 4, C::Zones), ltr("2.00–3.00") + "، " + ltr("5.00–6.50"));
    QCOMPARE(cell(t, 4, C::Settle), QString("10.0"));
    QCOMPARE(cell(t, 4, C::BoreholeVerdict), QString("روانگرا"));
    QCOMPARE(cell(t, 4, C::Governing), QString("حاکم"));
    QCOMPARE(cell(t, 5, C::Governing), QString());
    QCOMPARE(cell(t, 5, C::Settle), QString("2.0"));
    QCOMPARE(cell(t, 6, C::FsMin), QString("—"));
    QCOMPARE(cell(t, 6, C::BoreholeVerdict), QString("بدون آزمایش ارزیابی\u200cشده"));
    QCOMPARE(cell(t, 6, C::Governing), QString());
    QCOMPARE(cell(t, 7, C::Lpi), ltr("0.50") + " (کم)");
    QCOMPARE(cell(t, 7, C::Governing), QString("حاکم"));
    QVERIFY(!t->item(6, C::Lpi)->font().bold());

    // The site's verdict per magnitude, the design magnitude (the last) said.
    const QTableWidget* v = page.verdicts();
    QCOMPARE(v->rowCount(), 2);
    QCOMPARE(cell(v, 0, C::VMag), ltr("6.5"));
    QCOMPARE(cell(v, 0, C::VSite), QString("مرزی"));
    QCOMPARE(cell(v, 1, C::VMag), ltr("7.5") + " (بزرگای طراحی)");
    QCOMPARE(cell(v, 1, C::VSite), QString("روانگرا"));
    QCOMPARE(cell(v, 1, C::VFrom), iso("BH-A"));
    QCOMPARE(cell(v, 1, C::VGovNceer), iso("BH-A"));
    QCOMPARE(cell(v, 1, C::VGovIb), iso("BH-B"));

    // Out of date after an edit; a new project shows nothing.
    page.set_stale();
    QVERIFY(page.stale_banner()->isVisibleTo(&page) && !page.table()->isEnabled());
    page.clear();
    QCOMPARE(page.table()->rowCount(), 0);
}

void TestSiteResultsPage::site_analysed_from_the_window()
{
    // The fixture as BH-01, and BH-02: the same tables with the water table
    // below every test (deepest 4.5 m), so that nothing in it is evaluated:
    // no zone, LPI 0, no settlement, no verdict.
    const Doc fixture = project::read_file(FIXTURE);
    Doc site = {{"info", fixture["info"]}, {"site", fixture["site"]}, {"boreholes", Doc::array()}};
    for (const char* name : {"BH-01", "BH-02"})
        site["boreholes"].push_back({{"name", name}, {"layers", fixture["layers"]}, {"samples", fixture["samples"]},
                                     {"spt", fixture["spt"]}});
    site["boreholes"][1]["site"] = {{"gwt", 20.0}};

    auto fake = std::make_unique<FakeDialogs>();
    app::MainWindow w(std::move(fake), FIXTURE);
    w.load_project(site);
    QVERIFY(!w.nav->item(7)->isHidden());
    w.show_borehole(1);
    QVERIFY(w.site_results_page->analyse());
    const QTableWidget* t = w.site_results_page->table();
    const int mags = int(fixture["site"]["mags"].size());
    QCOMPARE(t->rowCount(), 4 * mags);
    using C = SiteResultsPage;
    for (int m = 0; m < mags; ++m) {
        for (int row : {4 * m + 2, 4 * m + 3}) { // BH-02
            QCOMPARE(cell(t, row, C::Zones), QString("—"));
            QCOMPARE(cell(t, row, C::Thickness), QString("0.00"));
            QCOMPARE(cell(t, row, C::Lpi), ltr("0.00") + " (خیلی کم)");
            QCOMPARE(cell(t, row, C::Settle), QString("0.0"));
            QCOMPARE(cell(t, row, C::FsMin), QString("—"));
        }
        QCOMPARE(cell(t, 4 * m + 2, C::BoreholeVerdict), QString("بدون آزمایش ارزیابی\u200cشده"));
    }
    // The cross-section: a column for each borehole.
    QVERIFY(w.site_results_page->section() && w.site_results_page->section()->isVisibleTo(w.site_results_page));
    int holes = 0;
    for (int i = 0; i < w.site_results_page->section()->itemCount(); ++i)
        holes += w.site_results_page->section()->item(i)->objectName() == charts::SECTION_HOLE;
    QCOMPARE(holes, 2);
    // BH-01 reads as its own analysis on the results page does.
    w.show_borehole(0);
    QVERIFY(w.site_results_page->is_current()); // showing a borehole is no edit
    QVERIFY(w.results_page->analyse());
    const QTableWidget* own = w.results_page->consequences()->table();
    for (int m = 0; m < mags; ++m)
        for (int method = 0; method < 2; ++method) {
            QCOMPARE(cell(t, 4 * m + method, C::Lpi), cell(own, 2 * m + method, app::ConsequencesTable::Lpi));
            QCOMPARE(cell(t, 4 * m + method, C::Settle), cell(own, 2 * m + method, app::ConsequencesTable::Settlement));
            QCOMPARE(cell(t, 4 * m + method, C::Zones), cell(own, 2 * m + method, app::ConsequencesTable::Zones));
        }
    // An edit makes the comparison out of date.
    w.t_layers->item(0, 3)->setText("18.5");
    QVERIFY(!w.site_results_page->is_current());
}

QTEST_MAIN(TestSiteResultsPage)
#include "tst_siteresultspage.moc"
