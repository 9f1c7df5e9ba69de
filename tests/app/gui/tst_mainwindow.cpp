// The main window: start-up, navigation, the widgets <-> project mapping
// with its load rules, the file actions with answered dialogs, and the
// protection of unsaved edits.
#include "fake_dialogs.h"

#include <QComboBox>

#include "app/mainwindow.h"
#include "engine/boreholes.h"
#include "app/pages/infopage.h"
#include "app/pages/reportpage.h"
#include "app/pages/resultspage.h"
#include "app/pages/siteresultspage.h"
#include "app/widgets/boreholebar.h"
#include "app/pages/sitepage.h"
#include "app/pages/tablepage.h"
#include "app/paths.h"
#include "app/recentfiles.h"
#include "app/project/datadir.h"
#include "app/project/projectfile.h"
#include "app/project/validate.h"
#include "app/ui_texts.h"
#include "app/widgets/datatable.h"
#include "app/widgets/numedit.h"
#include "engine/site_params.h"

#include <QApplication>
#include <QComboBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QValidator>

#include <fstream>
#include <map>
#include <memory>

using app::MainWindow;
using app::Page;
using app::UnsavedChoice;
using Doc = engine::ProjectDocument;
namespace ui = app::ui;

// Test data columns hold their values type-erased, so the application types used as columns are
// declared as metatypes here, at global scope and ahead of the first addColumn or QFETCH: Page for
// the navigation rows, UnsavedChoice for the rows of unsaved_edits_prompt.
Q_DECLARE_METATYPE(Doc)
Q_DECLARE_METATYPE(app::UnsavedChoice)
Q_DECLARE_METATYPE(app::Page)

namespace {

// The two literals are joined at compile time, so TERVALO_SOURCE_DIR has to be defined by the
// build as a quoted string. The result does not depend on how the test is started.
const std::filesystem::path FIXTURE = TERVALO_SOURCE_DIR "/tests/app/gui/fixture_project.json";

/// A window on the fixture project with answered dialogs.
struct Fixture {
    // Not owned: the object is handed over to the window in the constructor, so this pointer is
    // good only while the window lives.
    FakeDialogs* dialogs;
    std::unique_ptr<MainWindow> window;

    // The given file takes the part of the program's sample project. A window built this way
    // therefore starts with the fixture's data but without a file path, and its first save asks
    // for a name.
    explicit Fixture(const std::filesystem::path& sample = FIXTURE)
    {
        auto fake = std::make_unique<FakeDialogs>();
        // The address has to be taken before the move on the next line, because fake is null
        // afterwards. Through it a test queues answers and reads what was asked.
        dialogs = fake.get();
        window = std::make_unique<MainWindow>(std::move(fake), sample);
    }
    // Splits the two roles by syntax: "w->" reaches the main window itself, "w." the helpers of
    // this struct and the fake dialogs.
    MainWindow* operator->() const { return window.get(); }
    QString status() const { return window->statusBar()->currentMessage(); }
    QString info(const char* key) const { return window->info_page->info.at(key)->text(); }
};

/// The title as the window system shows it: Qt's "[*]" becomes "*" while
/// the window is marked modified.
QString shown_title(const MainWindow& w)
{
    QString title = w.windowTitle();
    // windowTitle() returns the string as it was set, placeholder included, so the mark has to be
    // worked out here. A modified window titled "a[*] – b" gives "a* – b"; a title set without the
    // placeholder never gains a star and fails the comparison.
    return title.replace("[*]", w.isWindowModified() ? "*" : "");
}

/// The expected shown title: the file's name (isolated) or "untitled", the
/// mark, the program.
QString expected_title(const QString& file_name, bool modified)
{
    // U+2068 and U+2069 isolate the file name, so a Latin name does not reorder the Persian text
    // around it. The star that may follow stands outside the isolate.
    const QString name = file_name.isEmpty() ? QString("پروژه بی\u200cنام") : "\u2068" + file_name + "\u2069";
    return name + (modified ? "*" : "") + " – کاسپیلا – Tervalo 1.0";
}

/// The expected shown title of the sample project, which has no file.
QString expected_sample_title(bool modified)
{
    // The whole name part differs from that of an untitled project, which is how the tests tell a
    // loaded sample from a new project; neither has a file path.
    return QString("پروژهٔ نمونه (فقط برای آشنایی؛ ذخیره با نام تازه)") + (modified ? "*" : "")
        + " – کاسپیلا – Tervalo 1.0";
}

QString read_text(const QString& file)
{
    // A file that cannot be opened gives a null string, and that compares equal to an empty one.
    // Callers should therefore expect some definite content, not emptiness.
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void write_text(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    // A failing QVERIFY returns from this helper only: the test is marked as failed, yet its
    // caller runs on. The file is flushed and closed when f goes out of scope.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QString dumped(const Doc& d) { return QString::fromStdString(d.dump()); }

/// The page widget the window should show for \p page.
QWidget* built_page(const MainWindow& w, Page page)
{
    // There is no default branch, so a compiler that checks switches can point out a page added to
    // the enum but not here. Such a page would give null and fail the comparisons in check_shown.
    switch (page) {
    case Page::Info: return w.info_page;
    case Page::Site: return w.site_page;
    case Page::Layers: return w.layers_page;
    case Page::Samples: return w.samples_page;
    case Page::Spt: return w.spt_page;
    case Page::Results: return w.results_page;
    case Page::Report: return w.report_page;
    case Page::SiteResults: return w.site_results_page;
    }
    return nullptr;
}

/// The side-list entries in order, each with the page it names.
const std::pair<Page, QStringView> ENTRIES[] = {
    {Page::Info, u"مشخصات پروژه"}, {Page::Site, u"ساختگاه و زلزله"}, {Page::Layers, u"لایه\u200cبندی"},
    {Page::Samples, u"آزمایش\u200cهای طبقه\u200cبندی"}, {Page::Spt, u"آزمایش SPT"},
    {Page::Results, u"تحلیل و نتایج"}, {Page::Report, u"تولید گزارش"}, {Page::SiteResults, u"نتایج ساختگاه"}};

/// The page shown is \p page: its entry selected, its widget in the stack.
void check_shown(const MainWindow& w, Page page)
{
    // Four views of the same fact have to agree: the current page, the widget in the stack, the
    // lookup by page and the selected entry. The entry is compared by its text and not by its row,
    // so the check still holds after the list is reordered.
    QCOMPARE(w.current_page(), page);
    // The stack holds a scroll area around each page and not the page itself, so the page is
    // reached through widget().
    const auto* scroll = qobject_cast<const QScrollArea*>(w.stack->currentWidget());
    QVERIFY(scroll);
    QCOMPARE(scroll->widget(), built_page(w, page));
    QCOMPARE(w.page_widget(page), built_page(w, page));
    for (const auto& [entry_page, text] : ENTRIES)
        if (entry_page == page)
            QCOMPARE(w.nav->currentItem()->text(), text.toString());
}

// A string_view need not end in a null character, so the length is passed along with the pointer.
QString utf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

/// The labels that name \p field (form rows and grid cells set it as buddy).
QStringList labels_of(const QWidget& page, const QWidget* field)
{
    // All matches are returned instead of the first, so that comparing with a one-element list
    // catches both a field without a label and a field with two.
    QStringList out;
    for (const QLabel* label : page.findChildren<QLabel*>())
        if (label->buddy() == field)
            out.append(label->text());
    return out;
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls a slot ending in _data
// first, to fill the rows of the test it is named after. Each test builds a Fixture or a SitePage
// of its own, so no window state passes from one to the next.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the other slots, and so before any window exists. Test mode moves the
    // standard locations to separate test folders, which keeps the user's own files there out of
    // the run.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void startup_with_the_sample_project();
    void startup_without_a_sample_opens_a_new_project();
    void navigation_data();
    void navigation();
    void reordered_side_list_keeps_pages_by_name();
    void frame_and_about();

    void site_page_follows_the_parameter_table_data();
    void site_page_follows_the_parameter_table();
    void site_page_fines_rule();
    void magnitudes_padding_data();
    void magnitudes_padding();
    void site_defaults_and_clamping();
    void info_load_rules_data();
    void info_load_rules();
    void round_trip_through_saved_file();

    void new_project_loads_template();
    void new_project_marks_defaults_until_confirmed();
    void save_untitled_asks_and_cancel_writes_nothing();
    void save_as_then_save();
    void open_project();
    void a_site_keeps_every_borehole();
    void bad_file_leaves_project_data();
    void bad_file_leaves_project();
    void failed_save_keeps_the_old_file();
    void reload_sample_makes_project_untitled();

    void title_marks_unsaved_edits();
    void an_edit_is_unsaved_until_saved_data();
    void an_edit_is_unsaved_until_saved();
    void unsaved_edits_prompt_data();
    void unsaved_edits_prompt();
    void validation_messages_before_analysis();
    void validation_points_at_the_row();
    void validation_names_an_unreadable_depth();
};

void TestMainWindow::startup_with_the_sample_project()
{
    // The sample is read a second time, apart from the window, so the row counts below are
    // compared with the file and not with fixed numbers that would go stale when the sample
    // changes.
    const Doc sample = project::read_file(project::sample_path());
    Fixture w(project::sample_path());
    QCOMPARE(shown_title(*w.window), expected_sample_title(false));
    QVERIFY(w->windowFilePath().isEmpty());
    // 1320 × 840 where the screen has room, otherwise the screen's free area
    // less 16 × 48 for the window manager's frame; the frame centred in it.
    const QRect free = w->screen()->availableGeometry();
    // With a free area of 1920 × 1040 the size stays 1320 × 840 and the offset below is (292, 76).
    // With 1280 × 720 it shrinks to 1264 × 672 and the offset is (0, 0), the frame allowance using
    // up the rest.
    const QSize size = QSize(1320, 840).boundedTo(free.size() - QSize(16, 48));
    QCOMPARE(w->size(), size);
    QCOMPARE(w->pos(), free.topLeft() + QPoint((free.width() - size.width() - 16) / 2,
                                                (free.height() - size.height() - 48) / 2));
    QCOMPARE(w->layoutDirection(), Qt::RightToLeft);
    check_shown(*w.window, Page::Info);
    QCOMPARE(w.status(), QString("پروژهٔ نمونه بارگذاری شد، برای آشنایی. پروژهٔ خود را با «پروژه جدید» "
                                 "(\u2066Ctrl+N\u2069) آغاز کنید یا نمونه را با نام تازه ذخیره کنید."));
    QCOMPARE(w->t_layers->rowCount(), int(sample["layers"].size()));
    QCOMPARE(w->t_samples->rowCount(), int(sample["samples"].size()));
    QCOMPARE(w->t_spt->rowCount(), int(sample["spt"].size()));
    QVERIFY(!w->file_path());
    QVERIFY(!w->is_modified());
    // The sample on disk has to pass validation as the window collects it, otherwise a newcomer's
    // first analysis would end in a message about missing data.
    QVERIFY(project::validate(w->collect()).empty());
}

void TestMainWindow::startup_without_a_sample_opens_a_new_project()
{
    QTemporaryDir dir;
    // The folder is new and empty, so the path is certain not to exist. The window has to come up
    // all the same, with the title text of the new-project template and empty tables.
    Fixture w(app::fs_path(dir.filePath("missing.json")));
    QCOMPARE(w.info("title"), QString("بررسی استعداد و ارزیابی وقوع روانگرایی خاک"));
    QCOMPARE(w->t_layers->rowCount(), 0);
    // No claim that the sample loaded: it says a new project was opened instead.
    QVERIFY2(w.status().startsWith("پروژه نمونه خوانده نشد؛ پروژه جدیدی باز شد. "), qPrintable(w.status()));
}

void TestMainWindow::navigation_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<Page>("page");
    // The row number is also the index into ENTRIES, so "row 2" expects Page::Layers. A new page
    // needs an entry there, a higher bound here, the two counts of 8 in navigation() and the 7
    // used for the reversed list.
    for (int row = 7; row >= 0; --row)
        QTest::addRow("row %d", row) << row << ENTRIES[row].first;
}

void TestMainWindow::navigation()
{
    QFETCH(int, row);
    QFETCH(Page, page);
    Fixture w;
    QCOMPARE(w->nav->count(), 8);
    QCOMPARE(w->stack->count(), 8);
    // The site's comparison is offered for a site only.
    QCOMPARE(w->nav->item(7)->isHidden(), !w->is_site());
    QCOMPARE(w->nav->item(row)->text(), ENTRIES[row].second.toString());
    w->nav->setCurrentRow(row); // choosing the entry
    check_shown(*w.window, page);
    auto* scroll = qobject_cast<QScrollArea*>(w->stack->currentWidget());
    // Without widgetResizable the page would keep its own size inside the scroll area instead of
    // following the width of the window.
    QVERIFY(scroll && scroll->widgetResizable());
    auto* title = scroll->widget()->findChild<QLabel*>("PageTitle");
    QVERIFY(title && !title->text().isEmpty());
    QVERIFY(scroll->widget()->findChild<QLabel*>("PageHint"));

    // Going to the first page in between makes the next call really switch pages; otherwise it
    // would pass merely because the page was already shown.
    w->show_page(Page::Info);
    w->show_page(page); // naming the page
    check_shown(*w.window, page);
}

void TestMainWindow::reordered_side_list_keeps_pages_by_name()
{
    Fixture w;
    // Each round takes the last item and puts it at position row: A B C becomes C A B, then C B A,
    // and the last round changes nothing. The count is the same whenever the loop condition is
    // tested, since each item taken is put back.
    for (int row = 0; row < w->nav->count(); ++row) // reverse the list
        w->nav->insertItem(row, w->nav->takeItem(w->nav->count() - 1));
    QCOMPARE(w->nav->item(0)->text(), QString("نتایج ساختگاه"));

    for (const auto& [page, text] : ENTRIES) {
        w->show_page(page);
        check_shown(*w.window, page);
    }
    for (int row = 0; row < w->nav->count(); ++row) {
        w->nav->setCurrentRow(row);
        // After the reversal row r holds entry 7 - r: row 0 leads to the site results and row 7 to
        // the project particulars.
        check_shown(*w.window, ENTRIES[7 - row].first);
    }

    // The actions name their pages too: the validation fault, New, the analysis.
    Doc doc = w->collect();
    // Kept so that the same document can be mended below. An empty layer bottom is a fault
    // validation reports, which sends the window to the layers page; with the value restored the
    // run ends on the results page.
    const Doc bot = doc["layers"][0]["bot"];
    doc["layers"][0]["bot"] = nullptr;
    w->load_project(doc);
    w->run_btn_header->click();
    check_shown(*w.window, Page::Layers);
    doc["layers"][0]["bot"] = bot;
    w->load_project(doc);
    w->run_btn_header->click();
    QCOMPARE(w.dialogs->boxes.size(), 1); // only the incomplete-data box of the first run
    check_shown(*w.window, Page::Results);
    w->new_project();
    check_shown(*w.window, Page::Info);
}

void TestMainWindow::frame_and_about()
{
    Fixture w;
    auto* header = w->findChild<QWidget*>("Header");
    QVERIFY(header);
    // The header holds its title, and the side list its longest entry,
    // whole (the sizes themselves are the layout's to choose).
    const QLabel* header_title = w->findChild<QLabel*>("HeaderTitle");
    QCOMPARE(header_title->text(), QString("کاسپیلا  |  Tervalo"));
    // Heights and widths are settled only once the window has been laid out, so it is shown and
    // waited for before anything is measured.
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    QVERIFY2(header->height() >= header_title->sizeHint().height() && header_title->height() >= header_title->sizeHint().height(),
             qPrintable(QString("%1 / %2").arg(header_title->height()).arg(header_title->sizeHint().height())));
    QCOMPARE(w->nav->objectName(), QString("Sidebar"));
    // The viewport is the part of the list that can show text, without its frame. It has to be at
    // least as wide as the widest entry asks for, or that entry would be cut off.
    QVERIFY2(w->nav->viewport()->width() >= w->nav->sizeHintForColumn(0),
             qPrintable(QString("%1 < %2").arg(w->nav->viewport()->width()).arg(w->nav->sizeHintForColumn(0))));
    QCOMPARE(w->open_btn_header->text(), QString("باز کردن"));
    QVERIFY(!w->open_btn_header->icon().isNull());

    w->act_about->trigger();
    QCOMPARE(w.dialogs->boxes.size(), 1);
    QCOMPARE(w.dialogs->boxes[0].kind, QString("about"));
    QCOMPARE(w.dialogs->boxes[0].title, QString("درباره برنامه"));
    QVERIFY(w.dialogs->boxes[0].text.startsWith("<b>کاسپیلا – Tervalo 1.0</b><br><br>"));
    QVERIFY(w.dialogs->boxes[0].text.endsWith("مسئولیت نهایی با مشاور ژئوتکنیک است."));
}

void TestMainWindow::site_page_follows_the_parameter_table_data()
{
    // The rows come from the engine's table, so a parameter added there is tested without a change
    // here. Its key becomes the row name through data(), which requires keys that end in a null
    // character, as whole string literals do.
    QTest::addColumn<int>("row");
    for (int row = 0; row < int(engine::SITE_PARAMS.size()); ++row)
        QTest::newRow(engine::SITE_PARAMS[row].key.data()) << row;
}

void TestMainWindow::site_page_follows_the_parameter_table()
{
    QFETCH(int, row);
    const engine::SiteParam& p = engine::SITE_PARAMS[row];
    // The page is built without a main window, so what is compared below is its state before any
    // project has been loaded into it.
    app::SitePage page;
    const std::vector<app::NumEdit*> fields = page.fields(p.key);
    QCOMPARE(int(fields.size()), p.fields);
    for (int n = 0; n < int(fields.size()); ++n) {
        const app::NumEdit* field = fields[n];
        QCOMPARE(field->lo(), p.lo);
        QCOMPARE(field->hi(), p.hi);
        QCOMPARE(field->decimals(), p.decimals);
        // The limits are kept in two places, the field and the validator of its line edit. Both
        // have to follow the table, or typing would accept a different range from the one the
        // field applies when read.
        const auto* validator = qobject_cast<const QDoubleValidator*>(field->line_edit()->validator());
        QVERIFY(validator);
        QCOMPARE(validator->bottom(), p.lo);
        QCOMPARE(validator->top(), p.hi);
        QCOMPARE(validator->decimals(), p.decimals);
        if (p.unit.empty())
            QVERIFY(!field->unit_label());
        else
            QCOMPARE(field->unit_label()->text(), utf8(p.unit));
        // The magnitude fields are numbered rows; every other field shows its own label.
        const QString label = p.fields == 1 ? utf8(p.label) + ':' : QStringList{"سطح ۱:", "سطح ۲:", "سطح ۳:"}.at(n);
        // Comparing the whole list demands exactly one label for the field. The numbered labels
        // above stop at three, so a parameter with more fields than that needs more of them.
        QCOMPARE(labels_of(page, field), QStringList{label});
    }
    // The named field is the member's field (loading fills it by name).
    const std::map<std::string_view, app::NumEdit* app::SitePage::*> named = {
        {"gwt", &app::SitePage::s_gwt}, {"df", &app::SitePage::s_df}, {"amax", &app::SitePage::s_amax},
        {"er", &app::SitePage::s_er}, {"cb", &app::SitePage::s_cb}, {"cs", &app::SitePage::s_cs},
        {"stickup", &app::SitePage::s_stick}, {"f", &app::SitePage::s_f}, {"pa", &app::SitePage::s_pa}};
    // The pointers are compared, not the values. A single-field parameter missing from the map
    // makes at() throw, so a new one has to be entered there too.
    for (int n = 0; n < int(fields.size()); ++n)
        QCOMPARE(fields[n], p.fields == 1 ? page.*named.at(p.key) : page.s_mags[n]);

    // The page's record takes the member from these fields and no other:
    // only they show the top of the range, every other field reads its bottom.
    for (app::NumEdit* field : fields)
        field->setValue(p.hi);
    // On the "gwt" row, for example, gwt reads 50, the top of its range, while the untouched pa
    // reads 90, the bottom of its own. A value taken from the wrong field would therefore show in
    // one of the two.
    const Doc site = page.values();
    for (const engine::SiteParam& q : engine::SITE_PARAMS) {
        const Doc& value = site.at(std::string(q.key));
        const Doc expected = q.fields == 1 ? Doc(q.key == p.key ? q.hi : q.lo)
                                           : Doc(std::vector<double>(q.fields, q.key == p.key ? q.hi : q.lo));
        QCOMPARE(dumped(value), dumped(expected));
    }
}

void TestMainWindow::site_page_fines_rule()
{
    app::SitePage page;
    QCOMPARE(page.s_fc_missing->count(), 2);
    QCOMPARE(page.s_fc_missing->itemText(0), QString("نزدیک\u200cترین نمونه (روال معمول آیین\u200cنامه\u200cها)"));
    QCOMPARE(page.s_fc_missing->itemText(1), QString("ماسهٔ تمیز (\u2066FC = 0\u2069، محافظه\u200cکارانه)"));
    QCOMPARE(labels_of(page, page.s_fc_missing), QStringList{"درصد ریزدانه در لایهٔ بدون نمونه:"});
    // A file's choice is shown and written back; an old file without it
    // reads as the nearest sample.
    page.set_values(project::load_site(Doc::parse(R"({"site": {"fc_missing": "clean"}})")));
    // Index 0 of the list stands for "nearest" and index 1 for "clean". The order matters, because
    // the choice is set and checked by index in this test.
    QCOMPARE(page.s_fc_missing->currentIndex(), 1);
    QCOMPARE(page.values().at("fc_missing").get<std::string>(), std::string("clean"));
    // The spy starts while "clean" is selected, so the load that follows really changes the
    // selection back to "nearest". That makes the count of zero meaningful; the later change of
    // index is counted as an edit.
    QSignalSpy edited(&page, &app::SitePage::edited);
    page.set_values(project::load_site(Doc::parse(R"({"site": {}})")));
    QCOMPARE(edited.count(), 0); // loading is no edit
    QCOMPARE(page.values().at("fc_missing").get<std::string>(), std::string("nearest"));
    page.s_fc_missing->setCurrentIndex(1);
    QCOMPARE(edited.count(), 1);
}

void TestMainWindow::magnitudes_padding_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QList<double>>("shown");
    // The load rules themselves are the project's (tst_loadrules); these rows
    // show the window shows and collects what they give.
    QTest::newRow("one magnitude") << R"({"mags": [7.5]})" << QList<double>{7.5, 6.0, 6.5};
    // Both rows fit one picture: the defaults 6.0, 6.5, 7.0 are appended to what the file gives
    // and the first three are kept. One value 7.5 leads to 7.5, 6.0, 6.5. Here Persian digits read
    // as 7.2, the unreadable "x" becomes 6.0, and the first default fills the third place.
    QTest::newRow("texts read with num") << R"({"mags": ["۷٫۲", "x"]})" << QList<double>{7.2, 6.0, 6.0};
}

void TestMainWindow::magnitudes_padding()
{
    QFETCH(QString, site);
    QFETCH(QList<double>, shown);
    Fixture w;
    // Only the site is given, so the rest of the project takes its load defaults, and the
    // magnitudes are checked twice: as shown in the fields and as collected again.
    Doc doc = Doc::object();
    doc["site"] = Doc::parse(site.toStdString());
    w->load_project(doc);
    const Doc mags = w->collect()["site"]["mags"];
    QCOMPARE(int(mags.size()), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(w->site_page->s_mags[i]->value(), shown[i]);
        QCOMPARE(mags[i].get<double>(), shown[i]);
    }
}

void TestMainWindow::site_defaults_and_clamping()
{
    Fixture w;
    w->load_project(Doc::object()); // no site at all: every load default
    const Doc site = w->collect()["site"];
    // These are the defaults for members missing from a file, and they are not those of a new
    // project: the template has 2.0, 1.5 and 0.35 where gwt, df and amax are 1.0, 1.0 and 0.3
    // here.
    const Doc expected = Doc::parse(R"({"gwt": 1.0, "df": 1.0, "amax": 0.3, "mags": [6.0, 6.5, 7.0],
        "er": 60.0, "cb": 1.0, "cs": 1.0, "stickup": 1.0, "f": 0.7, "pa": 101.3, "fc_missing": "nearest"})");
    QCOMPARE(dumped(site), dumped(expected));
    QCOMPARE(w->site_page->s_er->line_edit()->text(), QString("60"));
    QCOMPARE(w->site_page->s_mags[0]->line_edit()->text(), QString("6"));

    // Shown as loaded (rounded to the field's decimals), clamped when read.
    w->load_project(Doc::parse(R"({"site": {"gwt": 99, "amax": 0.12345, "pa": "80"}})"));
    QCOMPARE(w->site_page->s_gwt->line_edit()->text(), QString("99"));
    QCOMPARE(w->site_page->s_amax->line_edit()->text(), QString("0.123"));
    // Loading and reading treat the values differently. The water table still shows 99 but is
    // collected as 50; 0.12345 has already been rounded to the three decimals of its field; the
    // text "80" is read as a number and raised to the lower limit 90.
    const Doc clamped = w->collect()["site"];
    QCOMPARE(clamped["gwt"].get<double>(), 50.0);
    QCOMPARE(clamped["amax"].get<double>(), 0.123);
    QCOMPARE(clamped["pa"].get<double>(), 90.0);
}

void TestMainWindow::info_load_rules_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    // The rules are the project's (tst_loadrules); the window follows them.
    QTest::newRow("text kept untrimmed") << R"("  BH-1 ")" << "  BH-1 ";
    QTest::newRow("zero is empty") << "0" << "";
}

void TestMainWindow::info_load_rules()
{
    QFETCH(QString, value);
    QFETCH(QString, shown);
    Fixture w;
    Doc doc = Doc::object();
    // The column holds JSON text, so that one row can give a string with its quotes and another
    // the bare number 0. Writing through a missing "info" creates it, with borehole as its only
    // member.
    doc["info"]["borehole"] = Doc::parse(value.toStdString());
    w->load_project(doc);
    QCOMPARE(w.info("borehole"), shown);
    QCOMPARE(w.info("title"), QString()); // missing members empty their fields
    QCOMPARE(QString::fromStdString(w->collect()["info"]["borehole"].get<std::string>()), shown);
}

void TestMainWindow::round_trip_through_saved_file()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("round.tervalo.json");
    Fixture w;
    app::DataTable* t = w->t_samples;
    const int base = t->rowCount();
    // One plasticity text for each way of saving it: "np" becomes "NP", "12" a floating-point
    // number, "?" stays as typed and an empty cell becomes null.
    const QStringList pis = {"np", "12", "?", ""};
    t->setRowCount(base + int(pis.size()) + 1);
    for (int i = 0; i < pis.size(); ++i) {
        // A depth from 5 to 8 keeps these rows from being blank, so even the one with an empty
        // plasticity cell is saved.
        t->setItem(base + i, 0, new QTableWidgetItem(QString::number(5 + i)));
        t->setItem(base + i, 12, new QTableWidgetItem(pis[i]));
    }
    t->setItem(base + int(pis.size()), 3, new QTableWidgetItem("   ")); // spaces only: not written
    w->t_layers->item(1, 3)->setText("19.1234567");                    // more than six digits
    w->info_page->info.at("client")->setText("کارفرمای نمونه\u200cای ");
    const Doc before = w->collect();

    w.dialogs->save_answers.enqueue(file);
    QVERIFY(w->save_as());
    const Doc saved = project::read_file(app::fs_path(file));
    QCOMPARE(dumped(saved), dumped(before));
    const Doc& samples = saved["samples"];
    // Five rows were added and four are saved: the one holding only spaces is left out.
    QCOMPARE(int(samples.size()), base + 4);
    QCOMPARE(dumped(samples[base]["pi"]), QString(R"("NP")"));
    QVERIFY(samples[base + 1]["pi"].is_number_float());
    QCOMPARE(dumped(samples[base + 2]["pi"]), QString(R"("?")"));
    QVERIFY(samples[base + 3]["pi"].is_null());
    QVERIFY(read_text(file).contains(R"("pi": 12.0)"));

    w.dialogs->unsaved_answers.enqueue(UnsavedChoice::Discard);
    w->new_project();
    w.dialogs->open_answers.enqueue(file);
    w->open_project();
    Doc reopened = w->collect();
    // Text put straight into a cell is saved in full, but a cell filled from a file shows six
    // significant digits, so 19.1234567 is collected as 19.1235 after reopening. The original
    // value is then put back, so that the rest of the two documents can be compared whole.
    QCOMPARE(reopened["layers"][1]["gamma"].get<double>(), 19.1235); // six significant digits
    reopened["layers"][1]["gamma"] = before["layers"][1]["gamma"];
    QCOMPARE(dumped(reopened), dumped(before));
}

void TestMainWindow::new_project_loads_template()
{
    Fixture w;
    QTemporaryDir dir;
    w.dialogs->save_answers.enqueue(dir.filePath("p.tervalo.json"));
    // Saving first gives the window a file path and no unsaved edits, and the samples page is
    // chosen next. New then has something to change: it has to drop the path and return to the
    // first page, without a prompt.
    QVERIFY(w->save_as());
    w->show_page(Page::Samples);
    w->new_project();
    QCOMPARE(w.dialogs->unsaved_asked, 0); // nothing to lose
    QVERIFY(!w->file_path());
    check_shown(*w.window, Page::Info);
    const Doc doc = w->collect();
    QCOMPARE(doc["site"]["gwt"].get<double>(), 2.0);
    QCOMPARE(doc["site"]["df"].get<double>(), 1.5);
    QCOMPARE(doc["site"]["amax"].get<double>(), 0.35);
    const Doc templated = Doc::parse(R"({"gwt": 2.0, "df": 1.5, "amax": 0.35, "mags": [6.0, 6.5, 7.0],
        "er": 60.0, "cb": 1.0, "cs": 1.0, "stickup": 1.0, "f": 0.7, "pa": 101.3, "fc_missing": "nearest"})");
    QCOMPARE(dumped(doc["site"]), dumped(templated)); // every field as templated
    QCOMPARE(w.info("title"), QString("بررسی استعداد و ارزیابی وقوع روانگرایی خاک"));
    QCOMPARE(w.info("project"), QString());
    // Row counts cannot be negative, so a sum of zero means all three tables are empty.
    QCOMPARE(w->t_layers->rowCount() + w->t_samples->rowCount() + w->t_spt->rowCount(), 0);
}

void TestMainWindow::new_project_marks_defaults_until_confirmed()
{
    Fixture w;
    w->show();
    QApplication::setActiveWindow(w.window.get());
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    // The focus is looked up at each key press because the program itself moves it, as when a
    // refused run puts it in the first default field. The window takes the key when nothing has
    // the focus, and needs to be active for there to be a focus widget at all.
    const auto key = [&](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : w.window.get(), k, mods);
    };
    QVERIFY(w->site_page->default_fields().empty()); // the sample's values are its own

    key(Qt::Key_N, Qt::ControlModifier);
    // Every site field holds the program's default, and says so.
    const std::vector<app::NumEdit*> marked = w->site_page->default_fields();
    // Nine single fields and three magnitudes make twelve. The choice about missing fines is a
    // list and not a number field, so it is not counted.
    QCOMPARE(int(marked.size()), 12);
    QVERIFY2(w.status().contains(QString("پیش\u200cفرض")), qPrintable(w.status()));
    for (app::NumEdit* field : marked) {
        QCOMPARE(field->line_edit()->property("fromDefault").toBool(), true);
        QVERIFY(field->line_edit()->toolTip().startsWith(QString("<b>پیش\u200cفرض</b>")));
    }
    QPushButton* confirm = nullptr;
    for (QPushButton* b : w->site_page->findChildren<QPushButton*>())
        if (b->text() == QString("تأیید مقدارهای پیش\u200cفرض"))
            confirm = b;
    // isVisibleTo asks whether the button would show if its page did. Plain visibility would be
    // false here, since New has gone to the first page.
    QVERIFY(confirm && confirm->isVisibleTo(w->site_page));

    // A project to analyse, with the site left at its defaults: asked first.
    const Doc fixture = project::read_file(FIXTURE);
    // The tables are filled directly, because loading the fixture as a project would replace the
    // site values as well and end the marks under test.
    w->t_layers->replace_data(fixture["layers"]);
    w->t_samples->replace_data(fixture["samples"]);
    w->t_spt->replace_data(fixture["spt"]);
    const QString gwt = QString::fromUtf8(engine::site_param("gwt").label.data(),
                                          qsizetype(engine::site_param("gwt").label.size()));
    key(Qt::Key_F5);
    QCOMPARE(w.dialogs->questions().size(), 1);
    QVERIFY(w.dialogs->questions()[0].text.contains(gwt));
    QCOMPARE(w->current_page(), Page::Site); // No: the first default field takes the keys
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->site_page->s_gwt->line_edit()));
    // The three keys go to the water table field, where the refused run left the focus: the
    // default 2 is selected, replaced by 3 and committed. That confirms this one field and leaves
    // eleven marked.
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_3);
    key(Qt::Key_Return);
    QVERIFY(!w->site_page->s_gwt->from_default());
    QCOMPARE(int(w->site_page->default_fields().size()), 11);

    // Asked again for the others only; Yes confirms them and analyses.
    w.dialogs->question_answers.enqueue(true);
    key(Qt::Key_F5);
    QCOMPARE(w.dialogs->questions().size(), 2);
    QVERIFY(!w.dialogs->questions()[1].text.contains(gwt));
    QCOMPARE(w->current_page(), Page::Results);
    QVERIFY(w->site_page->default_fields().empty());
    QVERIFY(!confirm->isVisibleTo(w->site_page));
    // A third run asks nothing, so the count of questions stays at two: a confirmed default stays
    // confirmed.
    key(Qt::Key_F5);
    QCOMPARE(w.dialogs->questions().size(), 2);

    QTemporaryDir dir;
    w.dialogs->save_answers.enqueue(dir.filePath("new.tervalo.json"));
    key(Qt::Key_S, Qt::ControlModifier);
    const Doc saved = project::read_file(app::fs_path(dir.filePath("new.tervalo.json")));
    QCOMPARE(saved["site"]["gwt"].get<double>(), 3.0);
    QCOMPARE(saved["site"]["amax"].get<double>(), 0.35); // confirmed as it was

    // The sample again: titled as the sample, nothing marked.
    w->new_project();
    QCOMPARE(int(w->site_page->default_fields().size()), 12);
    w->act_sample->trigger();
    QVERIFY(w->site_page->default_fields().empty());
    QCOMPARE(shown_title(*w.window), expected_sample_title(false));
}

void TestMainWindow::save_untitled_asks_and_cancel_writes_nothing()
{
    // Run from an empty working folder: a cancelled dialog must not leave
    // the proposed name written there, nor listed among the recent files.
    QTemporaryDir dir;
    // The working folder belongs to the whole process. It is set back before the first check that
    // could end the test early, which is why the result of the save is held in a variable and only
    // tested after that.
    const QString cwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    Fixture w;
    const QString status = w.status();
    const QStringList recent = w->recent->files();
    const bool saved = w->save_project(); // the dialog is cancelled
    QVERIFY(QDir::setCurrent(cwd));
    QVERIFY(!saved);
    // One title in the list shows that the dialog was really opened, so the save stopped at the
    // cancelled dialog and not before it.
    QCOMPARE(w.dialogs->save_titles, QStringList{"ذخیره پروژه"});
    QVERIFY(!w->file_path());
    QCOMPARE(w.status(), status);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(w->recent->files(), recent);
    QVERIFY(w.dialogs->boxes.isEmpty());
}

void TestMainWindow::save_as_then_save()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("site.tervalo.json"); // no extension is added to a chosen name
    const QString bare = dir.filePath("bare");
    Fixture w;
    w.dialogs->save_answers.enqueue(file);
    w->save_btn_header->click(); // untitled: asks for a name
    // file_path() is empty for an untitled project; value_or turns that into an empty string, so a
    // missing path fails as a plain difference of text.
    QCOMPARE(w->file_path().value_or(""), file);
    QCOMPARE(w.status(), QString("ذخیره شد: ") + QChar(0x2066) + file + QChar(0x2069)); // path isolated LTR
    QVERIFY(!w->is_modified());

    w->info_page->info.at("author")->setText("مهندس");
    w->act_save->trigger(); // titled: writes without asking
    // The number of titles counts the save dialogs. It is still one after the second save, so that
    // save went straight to the known file.
    QCOMPARE(w.dialogs->save_titles.size(), 1);
    QCOMPARE(QString::fromStdString(project::read_file(app::fs_path(file))["info"]["author"].get<std::string>()),
             QString("مهندس"));

    w.dialogs->save_answers.enqueue(bare);
    QVERIFY(w->save_as());
    QVERIFY(QFile::exists(bare));
    QCOMPARE(w->file_path().value_or(""), bare);
}

void TestMainWindow::open_project()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("other.json");
    Doc doc = project::read_file(FIXTURE);
    doc["info"]["project"] = "پروژه دیگر";
    // Removes the element at index 1, the second of the fixture's two layers. The single row
    // expected below can then come only from this file.
    doc["layers"].erase(1);
    project::write_file(app::fs_path(file), doc);

    Fixture w;
    const QString status = w.status();
    // No answer has been queued, which the fake dialog treats as cancelled. The status text and
    // the missing file path have to stay as they were.
    w->open_btn_header->click(); // cancelled
    QCOMPARE(w.dialogs->open_asked, 1);
    QCOMPARE(w.status(), status);
    QVERIFY(!w->file_path());

    w.dialogs->open_answers.enqueue(file);
    w->act_open->trigger();
    QCOMPARE(w.info("project"), QString("پروژه دیگر"));
    QCOMPARE(w->t_layers->rowCount(), 1);
    QCOMPARE(w->file_path().value_or(""), file);
    QCOMPARE(w.status(), QString("پروژه باز شد: ") + QChar(0x2066) + file + QChar(0x2069));
    QVERIFY(!w->is_modified());
}

void TestMainWindow::a_site_keeps_every_borehole()
{
    // A site of two boreholes opened, edited and saved: the pages show the
    // first; the second, the members the window does not show and the
    // shared values come back as they were, edits reach the first only.
    QTemporaryDir dir;
    const QString file = dir.filePath("site.tervalo.json");
    const Doc fixture = project::read_file(FIXTURE);
    Doc second = fixture["layers"];
    // The only difference between the layers of the two boreholes, so that showing or saving one
    // in place of the other is noticed.
    second[0]["bot"] = 3.0;
    Doc site = {{"info", fixture["info"]}, {"site", fixture["site"]}, {"survey", {{"line", "A-A"}}},
                {"boreholes", Doc::array()}};
    site["boreholes"].push_back({{"name", "BH-01"}, {"chainage", 0.0}, {"layers", fixture["layers"]},
                                 {"samples", fixture["samples"]}, {"spt", fixture["spt"]}});
    // This borehole has site values of its own for two members only, and a member the window does
    // not show. Both have to survive a save untouched, without the two being filled up to a full
    // site.
    site["boreholes"].push_back({{"name", "BH-02"}, {"chainage", 40.0}, {"site", {{"gwt", 4.0}, {"er", 72.0}}},
                                 {"layers", second}, {"samples", fixture["samples"]}, {"spt", Doc::array()},
                                 {"driller", "شرکت حفاری"}});
    project::write_file(app::fs_path(file), site);

    Fixture w;
    QVERIFY(w->open_path(file));
    QCOMPARE(w.info("borehole"), QString("BH-01"));
    QCOMPARE(w->t_layers->rowCount(), int(fixture["layers"].size()));
    QVERIFY2(w.status().contains("۲ گمانه") && w.status().contains("\u2068BH-01\u2069"), qPrintable(w.status()));
    // What the pages show is the first borehole's own project.
    QCOMPARE(dumped(w->collect()["layers"]), dumped(fixture["layers"]));
    // The report is the whole site's, and the report page says so.
    w->report_page->follow_project();
    QVERIFY2(w->report_page->scope_label()->text().startsWith("گزارش ساختگاه: هر ۲ گمانه"),
             qPrintable(w->report_page->scope_label()->text()));

    w->t_layers->item(0, 1)->setText("2.5");
    QVERIFY(w->save_project());
    const Doc saved = project::read_file(app::fs_path(file));
    QCOMPARE(saved["boreholes"].size(), std::size_t(2));
    QCOMPARE(dumped(saved["boreholes"][1]), dumped(site["boreholes"][1]));
    QCOMPARE(dumped(saved["site"]), dumped(site["site"]));
    QCOMPARE(dumped(saved["survey"]), dumped(site["survey"]));
    // The tables of a site belong under its boreholes. One at the top level would mean that the
    // shown borehole had been written in the form of a single project.
    QVERIFY(!saved.contains("layers"));
    const Doc& first = saved["boreholes"][0];
    QCOMPARE(first["name"].get<std::string>(), std::string("BH-01"));
    QCOMPARE(first["chainage"].get<double>(), 0.0);
    QCOMPARE(first["layers"][0]["bot"].get<double>(), 2.5);
    QCOMPARE(dumped(engine::borehole_view(saved, 0)["layers"]), dumped(w->collect()["layers"]));
    QVERIFY(!w->is_modified());

    // Saved again without an edit, and through a recovery copy's document:
    // the same file.
    QVERIFY(w->save_project());
    QCOMPARE(dumped(project::read_file(app::fs_path(file))), dumped(saved));
    QCOMPARE(dumped(w->file_document()), dumped(saved));

    // The selector shows the other borehole: its own values, its edits kept
    // through switching back and forth, unsaved until saved.
    QCOMPARE(w->borehole_bar->names(), QStringList({"BH-01", "BH-02"}));
    QVERIFY(w->borehole_bar->is_site());
    w->show_borehole(1);
    QCOMPARE(w->current_borehole(), std::size_t(1));
    QCOMPARE(w->borehole_bar->current(), 1);
    QCOMPARE(w.info("borehole"), QString("BH-02"));
    // The water table comes from the borehole's own site values, which go before those the
    // boreholes share.
    QCOMPARE(w->collect()["site"]["gwt"].get<double>(), 4.0);
    QCOMPARE(w->t_spt->rowCount(), 0);
    QVERIFY(!w->is_modified());
    w->t_layers->item(0, 3)->setText("20.5");
    QVERIFY(w->is_modified());
    w->show_borehole(0);
    // Switching takes the edit along without saving it, so the project still counts as modified
    // although the borehole now shown is not the edited one.
    QVERIFY(w->is_modified());
    QCOMPARE(w->t_layers->item(0, 1)->text(), QString("2.5")); // the first borehole's own
    w->show_borehole(1);
    QCOMPARE(w->t_layers->item(0, 3)->text(), QString("20.5"));
    QVERIFY(w->save_project());
    QVERIFY(!w->is_modified());
    const Doc again = project::read_file(app::fs_path(file));
    QCOMPARE(again["boreholes"][1]["layers"][0]["gamma"].get<double>(), 20.5);
    QCOMPARE(dumped(again["boreholes"][0]), dumped(saved["boreholes"][0]));
    // The collected site of this borehole has all members, but only the two it had of its own may
    // be written back. Otherwise later changes to the shared values would no longer reach it.
    QCOMPARE(dumped(again["boreholes"][1]["site"]), dumped(site["boreholes"][1]["site"]));
    QCOMPARE(again["boreholes"][1]["driller"].get<std::string>(), std::string("شرکت حفاری"));

    // A one-borehole project opened after it is saved in today's form.
    w.dialogs->unsaved_answers.enqueue(UnsavedChoice::Discard);
    w->new_project();
    QVERIFY(!w->file_document().contains("boreholes"));
    QVERIFY(!w->borehole_bar->is_site());
    QCOMPARE(w->borehole_bar->names().size(), 1);
}

void TestMainWindow::bad_file_leaves_project_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: the file does not exist
    // The four contents fail at different depths: text that is cut off, valid JSON that is no
    // object, an object with a table of the wrong type, and no file at all. Each has to leave the
    // window as it was.
    QTest::newRow("not JSON") << QByteArray("{ \"info\": ");
    QTest::newRow("JSON but not a project") << QByteArray("[1, 2, 3]");
    QTest::newRow("a table that is not a list") << QByteArray(R"({"layers": {"top": 1}})");
    QTest::newRow("missing file") << QByteArray();
}

void TestMainWindow::bad_file_leaves_project()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString good = dir.filePath("good.tervalo.json");
    const QString bad = dir.filePath("bad.json");
    if (!content.isEmpty())
        write_text(bad, content);

    Fixture w;
    w.dialogs->save_answers.enqueue(good);
    QVERIFY(w->save_as());
    w->info_page->info.at("date")->setText("edited, unsaved");
    const Doc before = w->collect();
    const QString status = w.status();

    // The prompt is answered with leave to drop the edits, yet they have to be there afterwards:
    // the open project may be replaced only once the new file has been read.
    w.dialogs->unsaved_answers.enqueue(UnsavedChoice::Discard);
    w.dialogs->open_answers.enqueue(bad);
    w->open_project();
    QCOMPARE(w.dialogs->boxes.size(), 1);
    QCOMPARE(w.dialogs->boxes[0].kind, QString("critical"));
    QCOMPARE(w.dialogs->boxes[0].title, QString("خطا"));
    QVERIFY(!w.dialogs->boxes[0].text.isEmpty());
    QCOMPARE(dumped(w->collect()), dumped(before));
    QCOMPARE(w->file_path().value_or(""), good);
    QCOMPARE(w.status(), status);
}

void TestMainWindow::failed_save_keeps_the_old_file()
{
    QTemporaryDir dir;
    // A name so long that the replacement file beside it cannot be created.
    const QString file = dir.filePath(QString(245, u'p') + ".json");
    {
        // The inner block closes the stream, so the old content is on disk before the save is
        // tried.
        std::ofstream old(app::fs_path(file));
        old << "old content";
    }
    // The name has 250 characters and can itself be created, as this shows. A longer name beside
    // it goes past the 255 that common file systems allow, so it is the replacement file that
    // fails.
    QVERIFY(QFile::exists(file));
    Fixture w;
    w->info_page->info.at("client")->setText("changed");
    w.dialogs->save_answers.enqueue(file);
    QVERIFY(!w->save_as());
    QCOMPARE(read_text(file), QString("old content"));
    QCOMPARE(w.dialogs->boxes.size(), 1);
    QCOMPARE(w.dialogs->boxes[0].title, QString("خطا"));
    QVERIFY(!w->file_path()); // the failed name is not taken on
    QVERIFY(w->is_modified());
    QCOMPARE(shown_title(*w.window), expected_sample_title(true));
    // The old file is the only one left, hidden files counted too.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no leftovers
}

void TestMainWindow::reload_sample_makes_project_untitled()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("opened.json");
    Doc doc = project::read_file(FIXTURE);
    doc["info"]["project"] = "opened";
    project::write_file(app::fs_path(file), doc);

    Fixture w;
    w.dialogs->open_answers.enqueue(file);
    w->open_project();
    QCOMPARE(w->file_path().value_or(""), file);
    // Chosen so that staying can be seen: reloading the sample keeps the current page, where New
    // goes back to the first.
    w->show_page(Page::Layers);
    const QString status = w.status();
    w->act_sample->trigger();
    QVERIFY(!w->file_path());
    QCOMPARE(w.info("project"), QString("ساختمان نمونه"));
    check_shown(*w.window, Page::Layers);
    QCOMPARE(w.status(), status);

    // The dialog gets no answer, so the save ends as cancelled. The member read back below is
    // still "opened", which shows that the sample was not written over the file opened before.
    QVERIFY(!w->save_project()); // asks for a name instead of overwriting the opened file
    QCOMPARE(w.dialogs->save_titles.size(), 1);
    QCOMPARE(QString::fromStdString(project::read_file(app::fs_path(file))["info"]["project"].get<std::string>()),
             QString("opened"));
}

void TestMainWindow::title_marks_unsaved_edits()
{
    QTemporaryDir dir;
    Fixture w;
    w->t_samples->add_row(); // an empty row is no change to the project
    QVERIFY(!w->is_modified());
    // The row just added has become the current one, so selecting the current row removes that one
    // and no row with data.
    w->t_samples->selectRow(w->t_samples->currentRow());
    w->t_samples->del_rows(); // nor is removing it
    QVERIFY(!w->is_modified());
    QCOMPARE(shown_title(*w.window), expected_sample_title(false));

    QLineEdit* edit = w->info_page->info.at("address");
    const QString was = edit->text();
    edit->setText(was + "x");
    QVERIFY(w->is_modified());
    QCOMPARE(shown_title(*w.window), expected_sample_title(true));
    edit->setText(was); // back to the loaded text: still an edit, nothing is compared
    QCOMPARE(shown_title(*w.window), expected_sample_title(true));

    w.dialogs->save_answers.enqueue(dir.filePath("t.tervalo.json"));
    QVERIFY(w->save_as());
    QCOMPARE(shown_title(*w.window), expected_title("t.tervalo.json", false));
    QCOMPARE(w->windowFilePath(), dir.filePath("t.tervalo.json"));
    w->t_spt->add_row();
    w->t_spt->setItem(w->t_spt->rowCount() - 1, 0, new QTableWidgetItem("9"));
    QCOMPARE(shown_title(*w.window), expected_title("t.tervalo.json", true));

    QVERIFY(w->save_project());
    QVERIFY(!w->is_modified());
    w->site_page->s_gwt->line_edit()->setText("7");
    QVERIFY(w->is_modified());
    QCOMPARE(shown_title(*w.window), expected_title("t.tervalo.json", true));

    // A file opened names the window, isolated even with a space and Persian
    // letters; a new project is untitled again.
    const QString named = dir.filePath("گمانه 2.tervalo.json");
    project::write_file(named.toStdString(), project::read_file(FIXTURE));
    w.dialogs->unsaved_answers.enqueue(app::UnsavedChoice::Discard);
    QVERIFY(w->open_path(named));
    QCOMPARE(w->windowFilePath(), named);
    QCOMPARE(shown_title(*w.window), expected_title("گمانه 2.tervalo.json", false));
    w->new_project();
    QVERIFY(w->windowFilePath().isEmpty());
    QCOMPARE(shown_title(*w.window), expected_title({}, false));
}

void TestMainWindow::an_edit_is_unsaved_until_saved_data()
{
    QTest::addColumn<QString>("edit");
    // Each name is both the row's tag and the text compared in the test. The last branch there has
    // no condition, so a name added here without a branch of its own would run as a paste.
    for (const char* edit : {"particulars typed", "site field typed", "magnitude typed", "cell typed",
                             "cell cleared with Delete", "rows with text deleted", "pasted"})
        QTest::newRow(edit) << edit;
}

void TestMainWindow::an_edit_is_unsaved_until_saved()
{
    QFETCH(QString, edit);
    QTemporaryDir dir;
    Fixture w;
    w->show();
    w.dialogs->save_answers.enqueue(dir.filePath("p.tervalo.json"));
    // Saved first, so the test starts from an unmodified project with a file. The later save then
    // needs no second answer from the dialog.
    QVERIFY(w->save_as());
    QVERIFY(!w->is_modified());

    app::DataTable* t = w->t_layers;
    const auto type = [](QLineEdit* line, const QString& text) {
        line->selectAll();
        QTest::keyClicks(line, text);
    };
    if (edit == "particulars typed") {
        type(w->info_page->info.at("author"), "A. Karimi");
    } else if (edit == "site field typed") {
        type(w->site_page->s_gwt->line_edit(), "3.5");
    } else if (edit == "magnitude typed") {
        type(w->site_page->s_mags[2]->line_edit(), "8");
    } else if (edit == "cell typed") {
        t->item(0, 3)->setText("20"); // what the cell editor commits
    } else if (edit == "cell cleared with Delete") {
        t->setCurrentCell(0, 4);
        // The cell has to hold text beforehand, or Delete would change nothing and the test would
        // prove nothing.
        QVERIFY(!t->item(0, 4)->text().isEmpty());
        QTest::keyClick(t, Qt::Key_Delete);
        QVERIFY(t->item(0, 4)->text().isEmpty());
    } else if (edit == "rows with text deleted") {
        t->selectRow(0);
        t->del_rows();
    } else {
        // The tab separates two cells, so the paste fills the top and the bottom of the last
        // layer, starting from the cell made current below.
        QApplication::clipboard()->setText("30\t35");
        t->setCurrentCell(t->rowCount() - 1, 0);
        t->paste();
    }
    QVERIFY(w->is_modified());
    QVERIFY(w->isWindowModified());
    // No answer is queued, so the prompt counts as cancelled and the window has to stay open.
    // After the save the same call closes it, and the number of prompts stays at one.
    w->close(); // asked, and cancelled
    QCOMPARE(w.dialogs->unsaved_asked, 1);
    QVERIFY(w->isVisible());

    QVERIFY(w->save_project());
    QVERIFY(!w->is_modified());
    QVERIFY(!w->isWindowModified());
    QVERIFY(!shown_title(*w.window).contains('*'));
    w->close(); // nothing to ask
    QCOMPARE(w.dialogs->unsaved_asked, 1);
    QVERIFY(!w->isVisible());
}

void TestMainWindow::unsaved_edits_prompt_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<UnsavedChoice>("answer");
    // Four actions with three answers each give twelve rows, with tags such as "open discard".
    for (const char* action : {"new", "open", "sample", "close"}) {
        QTest::addRow("%s cancel", action) << action << UnsavedChoice::Cancel;
        QTest::addRow("%s discard", action) << action << UnsavedChoice::Discard;
        QTest::addRow("%s save", action) << action << UnsavedChoice::Save;
    }
}

void TestMainWindow::unsaved_edits_prompt()
{
    QFETCH(QString, action);
    QFETCH(UnsavedChoice, answer);
    QTemporaryDir dir;
    const QString saved = dir.filePath("saved.tervalo.json");
    const QString other = dir.filePath("other.tervalo.json");
    Doc doc = project::read_file(FIXTURE);
    doc["info"]["project"] = "other";
    project::write_file(app::fs_path(other), doc);

    Fixture w;
    w->show();
    w->info_page->info.at("project")->setText("edited");
    // The answers for all three dialogs are queued whatever the row. A dialog opened against
    // expectation then goes through and is caught by the checks below, on the saved file and on
    // the count of open dialogs.
    w.dialogs->unsaved_answers.enqueue(answer);
    w.dialogs->save_answers.enqueue(saved);
    w.dialogs->open_answers.enqueue(other);

    if (action == "new")
        w->act_new->trigger();
    else if (action == "open")
        w->act_open->trigger();
    else if (action == "sample")
        w->act_sample->trigger();
    else
        w->act_quit->trigger();

    QCOMPARE(w.dialogs->unsaved_asked, 1);
    const bool proceeds = answer != UnsavedChoice::Cancel;
    // The file may exist only after Save; the edited name read from it shows that the edits were
    // written before the action replaced the project.
    QCOMPARE(QFile::exists(saved), answer == UnsavedChoice::Save);
    if (answer == UnsavedChoice::Save) {
        const Doc written = project::read_file(app::fs_path(saved));
        QCOMPARE(QString::fromStdString(written["info"]["project"].get<std::string>()), QString("edited"));
    }
    if (action == "close") {
        QCOMPARE(w->isVisible(), !proceeds);
        // The remaining checks look at the project that replaced the edited one, and closing does
        // not replace it.
        return;
    }
    // The name stays "edited" only when the prompt was cancelled. Otherwise it is empty, "other"
    // or the sample's, depending on the action.
    QCOMPARE(w.info("project") == "edited", !proceeds);
    QCOMPARE(w.dialogs->open_asked, action == "open" && proceeds ? 1 : 0);
    if (proceeds)
        QVERIFY(!w->is_modified());
}

void TestMainWindow::validation_messages_before_analysis()
{
    Fixture w;
    w->run_btn_header->click(); // the fixture passes validation
    QVERIFY(w.dialogs->boxes.isEmpty());

    w->new_project(); // no layers, no samples, no SPT
    // A page other than the first, so that staying on it can be told apart from a jump there.
    w->show_page(Page::Spt);
    w->run_btn_header->click();
    QCOMPARE(w.dialogs->boxes.size(), 1);
    const ShownBox& box = w.dialogs->boxes[0];
    QCOMPARE(box.kind, QString("warning"));
    QCOMPARE(box.title, QString("داده ناقص"));
    const QString zwnj(QChar(0x200C));
    const QStringList expected = {"هیچ لایه" + zwnj + "ای تعریف نشده است.",
                                  "هیچ نمونه" + zwnj + "ای وارد نشده است.",
                                  "هیچ آزمایش SPT معتبری وارد نشده است."};
    // All faults are gathered into one box, a line for each, instead of stopping at the first.
    QCOMPARE(box.text, expected.join('\n'));
    check_shown(*w.window, Page::Spt); // no row to point at: the run stays where it was
}

void TestMainWindow::validation_points_at_the_row()
{
    // The message names no row, so the window selects it. Blank rows, which
    // the project leaves out, still count in the table.
    Fixture w;
    engine::ProjectDocument doc = w->collect();
    // A bottom equal to the top makes the second layer zero metres thick, a fault that belongs to
    // a single row.
    doc["layers"][1]["bot"] = doc["layers"][1]["top"];
    w->load_project(doc);
    w->t_layers->insertRow(0);
    w->run_btn_header->click();
    QCOMPARE(w.dialogs->boxes.size(), 1);
    check_shown(*w.window, Page::Layers);
    // The faulty layer is number 1 in the project, counted from zero. The blank row above moves it
    // to table row 2, and the status bar counts from one and says row 3.
    QCOMPARE(w->t_layers->currentRow(), 2);
    QVERIFY2(w->statusBar()->currentMessage().contains(QStringLiteral("ردیف ۳ جدول لایه")),
             qPrintable(w->statusBar()->currentMessage()));

    // Collecting leaves the blank row out, so index 1 is the second layer again. A bottom of 100
    // mends it, and the emptied sample depth becomes the fault to be found.
    doc = w->collect();
    doc["layers"][1]["bot"] = 100.0;
    doc["samples"][0]["depth"] = nullptr;
    w->load_project(doc);
    w->results_page->run_analysis();
    check_shown(*w.window, Page::Samples);
    QCOMPARE(w->t_samples->currentRow(), 0);
    QVERIFY(w->statusBar()->currentMessage().contains(QStringLiteral("ردیف ۱ جدول آزمایش")));
}

void TestMainWindow::validation_names_an_unreadable_depth()
{
    // Letters in a depth cell are kept as typed; the message says the depth
    // is not a number, as the command line does, and names the table row (a
    // blank row above counts) where the status bar points.
    Fixture w;
    engine::ProjectDocument doc = w->collect();
    doc["samples"][0]["depth"] = "abc";
    w->load_project(doc);
    w->t_samples->insertRow(0);
    // The blank row is not collected, so the unreadable depth is still that of the first sample
    // here, while the messages below count it as row 2 of the table.
    QVERIFY(w->collect()["samples"][0]["depth"] == engine::ProjectDocument("abc"));
    w->run_btn_header->click();
    QCOMPARE(w.dialogs->boxes.size(), 1);
    QCOMPARE(w.dialogs->boxes[0].text,
             QStringLiteral("جدول آزمایش‌های طبقه‌بندی، ردیف ۲، ستون «⁨عمق (m)⁩»: «⁨abc⁩» عدد نیست."));
    QCOMPARE(w->nav->currentRow(), 3);
    QCOMPARE(w->t_samples->currentRow(), 1);
    QVERIFY(w->statusBar()->currentMessage().contains(QStringLiteral("ردیف ۲، ستون")));

    // An emptied cell keeps the message of an empty depth.
    w->t_samples->item(1, 0)->setText(QString());
    w->run_btn_header->click();
    QCOMPARE(w.dialogs->boxes.size(), 2);
    QCOMPARE(w.dialogs->boxes[1].text, QStringLiteral("عمق یکی از نمونه‌ها خالی است."));
}

// Creates the QApplication that widgets need and runs the slots. The moc file has to be included
// after it, because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
