// Editing the project through the keyboard as a user does: open cell
// editors are committed before anything reads the project, unreadable cells
// and adjusted site fields are shown and block nothing silently, results
// go out of date with every edit. Driven by real key events on a shown
// window; saved files are read back.
#include "fake_dialogs.h"
#include "savedwindow.h"

#include "app/mainwindow.h"
#include "app/pages/infopage.h"
#include "app/pages/reportpage.h"
#include "app/pages/resultspage.h"
#include "app/pages/sitepage.h"
#include "app/pages/tablepage.h"
#include "app/project/projectfile.h"
#include "app/paths.h"
#include "app/qnumbers.h"
#include "app/ui_texts.h"
#include "app/widgets/datatable.h"
#include "app/widgets/numedit.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

using app::MainWindow;
using app::Page;
using app::UnsavedChoice;
using Doc = engine::ProjectDocument;
namespace ui = app::ui;

Q_DECLARE_METATYPE(app::Page)

namespace {

using keys::key;
using keys::type;

const std::filesystem::path& FIXTURE = GUI_FIXTURE;

using Window = SavedWindow<>;

/// Types \p text into \p field over its old text and leaves it with Return.
void retype(const MainWindow& w, app::NumEdit* field, const QString& text)
{
    field->line_edit()->setFocus();
    QTest::keyClick(field->line_edit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field->line_edit(), Qt::Key_Backspace);
    type(w, text);
    QTest::keyClick(field->line_edit(), Qt::Key_Return);
}

/// Relative luminance of a colour (WCAG 2).
double luminance(const QColor& c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

enum class Mark { Refused, Unusual };

/// The cell stands out as a user must see it: a fill of its own, clearly
/// tinted (not the table's white or pale alternate rows), red for a value
/// the analysis refuses and amber for one it only asks about, with the
/// cell's text readable on it (contrast at least 4.5:1).
void check_marked(const QTableWidgetItem* cell, Mark mark)
{
    QVERIFY(cell->data(Qt::BackgroundRole).isValid());
    const QColor fill = cell->background().color();
    const QString says = fill.name() + " for «" + cell->text() + "»";
    QVERIFY2(fill.alpha() == 255 && fill.hsvSaturation() >= 40, qPrintable(says));
    const int hue = fill.hsvHue();
    if (mark == Mark::Refused)
        QVERIFY2(hue >= 330 || hue <= 15, qPrintable("not red: " + says));
    else
        QVERIFY2(hue >= 30 && hue <= 60, qPrintable("not amber: " + says));
    const QColor text = cell->foreground().style() == Qt::NoBrush ? QColor(Qt::black) : cell->foreground().color();
    const double lf = luminance(fill), lt = luminance(text);
    QVERIFY2((std::max(lf, lt) + 0.05) / (std::min(lf, lt) + 0.05) >= 4.5, qPrintable(says));
}

app::DataTable* table_of(const MainWindow& w, Page page)
{
    return page == Page::Layers ? w.t_layers : page == Page::Samples ? w.t_samples : w.t_spt;
}

} // namespace

class TestEditing : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void keyboard_path_saves_a_cell_typed_without_enter();
    void quit_asks_while_a_cell_editor_is_open();
    void every_action_commits_the_open_editor_data();
    void every_action_commits_the_open_editor();
    void unreadable_cell_is_marked_and_blocks_analysis_data();
    void unreadable_cell_is_marked_and_blocks_analysis();
    void mistyped_cell_is_saved_as_typed_and_reopened_marked();
    void impossible_value_blocks_analysis();
    void unusual_value_is_asked_once();
    void adjusted_site_field_says_so_data();
    void adjusted_site_field_says_so();
    void results_go_out_of_date_with_every_edit();
    void report_is_made_from_current_results();
    void rows_by_header_delete_and_insert();
    void arabic_letters_typed_become_persian();
    void pages_and_commands_by_keys();
};

void TestEditing::pages_and_commands_by_keys()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
    // Ctrl+1 … Ctrl+7 go to the pages in their order.
    const Page order[] = {Page::Info, Page::Site, Page::Layers, Page::Samples, Page::Spt, Page::Results, Page::Report};
    for (int i : {6, 2, 5, 0, 4, 1, 3}) {
        key(*w.w, Qt::Key(Qt::Key_1 + i), Qt::ControlModifier);
        QCOMPARE(w->current_page(), order[i]);
    }
    // The analysis menu lists the run and the report with their keys.
    QMenu* analysis = nullptr;
    for (QAction* a : w->menuBar()->actions())
        if (a->menu() && a->text() == ui::s(ui::MENU_ANALYSIS))
            analysis = a->menu();
    QVERIFY(analysis);
    QVERIFY(analysis->actions().contains(w->act_run));
    QVERIFY(analysis->actions().contains(w->act_report));
    QCOMPARE(w->act_run->shortcut(), QKeySequence(Qt::Key_F5));
    QCOMPARE(w->act_report->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
}

void TestEditing::keyboard_path_saves_a_cell_typed_without_enter()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
    QCOMPARE(w->current_page(), Page::Info);
    key(*w.w, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(w->current_page(), Page::Site);
    key(*w.w, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(w->current_page(), Page::Layers);
    // The table has the keys, on its first cell.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->t_layers));
    QCOMPARE(w->t_layers->currentRow(), 0);
    QCOMPARE(w->t_layers->currentColumn(), 0);

    type(*w.w, "0.5");
    QVERIFY(w->t_layers->editing());
    QVERIFY(w->is_modified()); // the open editor is an unsaved change

    key(*w.w, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(w.saved()["layers"][0]["top"].get<double>(), 0.5);
    QVERIFY(!w->is_modified());
    QVERIFY(w->statusBar()->currentMessage().startsWith(QStringLiteral("ذخیره شد")));

    // And back with Ctrl+PgUp.
    key(*w.w, Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(w->current_page(), Page::Site);
}

void TestEditing::quit_asks_while_a_cell_editor_is_open()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
    w->show_page(Page::Spt);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->t_spt));
    type(*w.w, "9");
    QVERIFY(w->t_spt->editing());

    key(*w.w, Qt::Key_Q, Qt::ControlModifier); // asked; the fake answers Cancel
    QCOMPARE(w.dialogs->unsaved_asked, 1);
    QVERIFY(w->isVisible());
    QCOMPARE(w->t_spt->item(0, 0)->text(), QStringLiteral("9"));

    w.dialogs->unsaved_answers.enqueue(UnsavedChoice::Save);
    key(*w.w, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(w.dialogs->unsaved_asked, 2);
    QVERIFY(!w->isVisible());
    QCOMPARE(w.saved()["spt"][0]["depth"].get<double>(), 9.0);
}

void TestEditing::every_action_commits_the_open_editor_data()
{
    QTest::addColumn<QString>("action");
    for (const char* action : {"save as", "page change", "analyse", "new", "report"})
        QTest::newRow(action) << action;
}

void TestEditing::every_action_commits_the_open_editor()
{
    // The unit weight of the second layer, typed and left open each time.
    QFETCH(QString, action);
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
    w->show_page(Page::Layers);
    w->t_layers->setCurrentCell(1, 3);
    type(*w.w, "21");
    QVERIFY(w->t_layers->editing());

    if (action == "save as") {
        const QString other = w.dir.filePath("other.tervalo.json");
        w.dialogs->save_answers.enqueue(other);
        w->act_save_as->trigger(); // from the menu: its key differs between desktops
        QCOMPARE(w.dialogs->save_titles.size(), 2);
        QCOMPARE(project::read_file(app::fs_path(other))["layers"][1]["gamma"].get<double>(), 21.0);
    } else if (action == "page change") {
        key(*w.w, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(w->current_page(), Page::Samples);
        QVERIFY(w->is_modified());
    } else if (action == "analyse") {
        key(*w.w, Qt::Key_F5);
        QVERIFY(w.dialogs->boxes.isEmpty());
        QVERIFY(w->results_page->is_current());
        QCOMPARE(w->results_page->table()->rowCount(), 2);
    } else if (action == "new") {
        key(*w.w, Qt::Key_N, Qt::ControlModifier); // asked, and cancelled
        QCOMPARE(w.dialogs->unsaved_asked, 1);
    } else {
        w->report_page->set_job_parts({[](const reportjob::Prepared&, const QString&,
                                          const report_docx::Progress&) {
                                           throw std::runtime_error("not needed here");
                                       },
                                       {},
                                       {}});
        w->report_page->pdf_box()->setChecked(false);
        w->report_page->out_dir_edit()->setText(w.dir.path());
        QSignalSpy finished(w->report_page, &app::ReportPage::job_finished);
        w->report_page->generate(); // its button takes the focus: the keys reach the action
        QVERIFY(finished.wait(20000));
        QVERIFY(w->results_page->is_current());
    }
    QVERIFY(!w->t_layers->editing());
    QCOMPARE(w->t_layers->item(1, 3)->text(), QStringLiteral("21"));
    QCOMPARE(w->collect()["layers"][1]["gamma"].get<double>(), 21.0);
}

void TestEditing::unreadable_cell_is_marked_and_blocks_analysis_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("letter in a unit weight")
        << Page::Layers << 1 << 3 << "x7"
        << "جدول لایه‌بندی، ردیف ۲، ستون «⁨وزن مخصوص (⁦kN/m³⁩)⁩»: «⁨x7⁩» عدد نیست.";
    QTest::newRow("two points in a blow count")
        << Page::Spt << 0 << 1 << "7..5"
        << "جدول آزمایش SPT، ردیف ۱، ستون «⁨ضربات ⁦۱۵ cm⁩ اول⁩»: «⁨7..5⁩» عدد نیست.";
    QTest::newRow("fines content") << Page::Samples << 0 << 6 << "2o"
                                   << "جدول آزمایش‌های طبقه‌بندی، ردیف ۱، ستون «⁨⁦FC %⁩⁩»: "
                                      "«⁨2o⁩» عدد نیست.";
}

void TestEditing::unreadable_cell_is_marked_and_blocks_analysis()
{
    QFETCH(Page, page);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
    app::DataTable* t = table_of(*w.w, page);
    w->show_page(page);
    t->setCurrentCell(row, column);
    type(*w.w, typed);
    key(*w.w, Qt::Key_Return);

    QTableWidgetItem* cell = t->item(row, column);
    QCOMPARE(cell->text(), typed);
    check_marked(cell, Mark::Refused);
    QVERIFY(cell->toolTip().contains(typed));

    w->show_page(Page::Info);
    key(*w.w, Qt::Key_F5);
    QCOMPARE(w.dialogs->boxes.size(), 1);
    QCOMPARE(w.dialogs->boxes[0].kind, QStringLiteral("warning"));
    QCOMPARE(w.dialogs->boxes[0].text, message);
    QVERIFY(!w->results_page->is_current());
    QCOMPARE(w->current_page(), page);
    QCOMPARE(t->currentRow(), row);
    QCOMPARE(t->currentColumn(), column);

    // Corrected, the mark goes and the analysis runs.
    type(*w.w, "16");
    key(*w.w, Qt::Key_Return);
    QVERIFY(!cell->data(Qt::BackgroundRole).isValid());
    QVERIFY(cell->toolTip().isEmpty());
    key(*w.w, Qt::Key_F5);
    QCOMPARE(w.dialogs->boxes.size(), 1);
    QVERIFY(w->results_page->is_current());
}

void TestEditing::mistyped_cell_is_saved_as_typed_and_reopened_marked()
{
    // "x7" typed into a depth cell and saved by the keyboard: the file holds
    // the text, reopening shows it marked, and the analysis refuses it.
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
    w->show_page(Page::Samples);
    w->t_samples->setFocus();
    w->t_samples->setCurrentCell(0, 0);
    type(*w.w, "x7");
    key(*w.w, Qt::Key_Return);
    key(*w.w, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!w->is_modified());

    QFile file(w.file);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("\"depth\": \"x7\""));
    const Doc saved = w.saved();
    QVERIFY(saved["samples"][0]["depth"] == Doc("x7"));
    QVERIFY(saved["samples"][0]["sand"] == Doc(70.0)); // the rest of the row as it was

    w->new_project();
    QCOMPARE(w->t_samples->rowCount(), 0);
    QVERIFY(w->open_path(w.file));
    QTableWidgetItem* cell = w->t_samples->item(0, 0);
    QCOMPARE(cell->text(), QStringLiteral("x7"));
    check_marked(cell, Mark::Refused);
    QVERIFY(cell->toolTip().contains(QStringLiteral("x7")));

    w->show_page(Page::Info);
    key(*w.w, Qt::Key_F5);
    QCOMPARE(w.dialogs->boxes.size(), 1);
    QCOMPARE(w.dialogs->boxes[0].title, QStringLiteral("داده ناقص"));
    QCOMPARE(w.dialogs->boxes[0].text,
             QStringLiteral("جدول آزمایش‌های طبقه‌بندی، ردیف ۱، ستون «⁨عمق (m)⁩»: «⁨x7⁩» عدد نیست."));
    QVERIFY(!w->results_page->is_current());
    QCOMPARE(w->current_page(), Page::Samples);
    QCOMPARE(w->t_samples->currentRow(), 0);
    QCOMPARE(w->t_samples->currentColumn(), 0);
    // Saved again unmended, the text is still there.
    QVERIFY(w->save_project());
    QVERIFY(w.saved()["samples"][0]["depth"] == Doc("x7"));
}

void TestEditing::impossible_value_blocks_analysis()
{
    // A number that cannot be right is marked as it is typed and named when
    // the analysis is asked for; the command line says the same (project
    // validation tests).
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
    w->show_page(Page::Spt);
    w->t_spt->setFocus();
    w->t_spt->setCurrentCell(1, 2);
    type(*w.w, "99999999");
    key(*w.w, Qt::Key_Return);
    QTableWidgetItem* cell = w->t_spt->item(1, 2);
    check_marked(cell, Mark::Refused);
    QVERIFY(cell->toolTip().contains(QStringLiteral("ممکن نیست")));

    w->show_page(Page::Info);
    key(*w.w, Qt::Key_F5);
    QCOMPARE(w.dialogs->boxes.size(), 1);
    QCOMPARE(w.dialogs->boxes[0].text,
             QStringLiteral("جدول آزمایش SPT، ردیف ۲، ستون «⁨ضربات ⁦۱۵ cm⁩ دوم⁩»: مقدار "
                            "⁦۹۹۹۹۹۹۹۹⁩ ممکن نیست؛ بیشترین مقدار ⁦۱۰۰۰⁩ است."));
    QVERIFY(w.dialogs->questions().isEmpty());
    QVERIFY(!w->results_page->is_current());
    QCOMPARE(w->current_page(), Page::Spt);
    QCOMPARE(w->t_spt->currentRow(), 1);
    QCOMPARE(w->t_spt->currentColumn(), 2);
    QVERIFY(w->statusBar()->currentMessage().contains(QStringLiteral("ردیف ۲، ستون")));
}

void TestEditing::unusual_value_is_asked_once()
{
    // A unit weight of 26 is possible but rare: marked, asked about before
    // the analysis; No points at it, Yes runs, and it is not asked again.
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
    w->show_page(Page::Layers);
    w->t_layers->setFocus();
    w->t_layers->setCurrentCell(0, 3);
    type(*w.w, "26");
    key(*w.w, Qt::Key_Return);
    QTableWidgetItem* cell = w->t_layers->item(0, 3);
    check_marked(cell, Mark::Unusual);
    const QString warning = QStringLiteral("جدول لایه‌بندی، ردیف ۱، ستون «⁨وزن مخصوص (⁦kN/m³⁩)⁩»: "
                                           "مقدار ⁦۲۶⁩ غیرعادی است؛ معمولاً بین ⁦۱۲⁩ و ⁦۲۴⁩ است.");

    w->show_page(Page::Info);
    key(*w.w, Qt::Key_F5); // answered No
    QCOMPARE(w.dialogs->questions().size(), 1);
    QVERIFY(w.dialogs->questions()[0].text.startsWith(warning + "\n\n"));
    QCOMPARE(w.dialogs->boxes.size(), 1); // the question, and no message box
    QVERIFY(!w->results_page->is_current());
    QCOMPARE(w->current_page(), Page::Layers);
    QCOMPARE(w->t_layers->currentColumn(), 3);

    w.dialogs->question_answers.enqueue(true);
    key(*w.w, Qt::Key_F5);
    QCOMPARE(w.dialogs->questions().size(), 2);
    QVERIFY(w->results_page->is_current());

    // Another edit: the accepted value is not asked about again.
    w->show_page(Page::Layers);
    w->t_layers->setFocus();
    w->t_layers->setCurrentCell(1, 4);
    type(*w.w, "z");
    key(*w.w, Qt::Key_Return);
    QVERIFY(!w->results_page->is_current());
    key(*w.w, Qt::Key_F5);
    QCOMPARE(w.dialogs->questions().size(), 2);
    QVERIFY(w->results_page->is_current());
}

void TestEditing::adjusted_site_field_says_so_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("kept");
    QTest::addColumn<QString>("status");
    // The fields' labels as the page shows them.
    const std::map<QString, QString> labels{{"gwt", "عمق آب زیرزمینی از سطح زمین"},
                                            {"mags", "بزرگای زلزله"},
                                            {"pa", "فشار جو (Pa)"}};
    const auto label = [&labels](const char* key) { return labels.at(key); };
    QTest::newRow("water table above its range")
        << "gwt" << 0 << "80" << 50.0
        << "«" + label("gwt") + "»: مقدار \u206680\u2069 خارج از بازهٔ مجاز است؛ \u206650\u2069 نگه داشته شد.";
    QTest::newRow("magnitude above its range")
        << "mags" << 0 << "12" << 9.0
        << "«" + label("mags") + " – سطح ۱»: مقدار \u206612\u2069 خارج از بازهٔ مجاز است؛ \u20669\u2069 نگه داشته شد.";
    QTest::newRow("emptied magnitude")
        << "mags" << 2 << "" << 4.5 << "«" + label("mags") + " – سطح ۳»: خالی ماند؛ \u20664.5\u2069 نگه داشته شد.";
    QTest::newRow("pressure below its range")
        << "pa" << 0 << "7" << 90.0
        << "«" + label("pa") + "»: مقدار \u20667\u2069 خارج از بازهٔ مجاز است؛ \u206690\u2069 نگه داشته شد.";
}

void TestEditing::adjusted_site_field_says_so()
{
    QFETCH(QString, member);
    QFETCH(int, index);
    QFETCH(QString, typed);
    QFETCH(double, kept);
    QFETCH(QString, status);
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
    w->show_page(Page::Site);
    app::NumEdit* field = w->site_page->fields(member.toStdString()).at(std::size_t(index));
    app::NumEdit* other = w->site_page->s_df;

    retype(*w.w, field, typed);
    QCOMPARE(w->statusBar()->currentMessage(), status);
    QVERIFY(field->marked());
    QVERIFY(!field->line_edit()->styleSheet().isEmpty());
    QVERIFY(!field->line_edit()->toolTip().isEmpty());
    QCOMPARE(field->value(), kept);

    // Still marked after other edits and a save, which keeps the value shown.
    retype(*w.w, other, "2");
    QVERIFY(field->marked());
    key(*w.w, Qt::Key_S, Qt::ControlModifier);
    const Doc site = w.saved()["site"];
    QCOMPARE((member == "mags" ? site["mags"][std::size_t(index)] : site[member.toStdString()]).get<double>(), kept);
    QVERIFY(field->marked());

    // Typing in it again ends the mark; a value in range makes none.
    retype(*w.w, field, app::fixed_text(kept, 2));
    QVERIFY(!field->marked());
    QVERIFY(field->line_edit()->styleSheet().isEmpty());
    QCOMPARE(field->line_edit()->toolTip(), field->toolTip()); // the field's own description again
}

void TestEditing::results_go_out_of_date_with_every_edit()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
    app::ResultsPage* results = w->results_page;
    const auto stale_shown = [&] {
        return results->stale_banner()->isVisibleTo(results) && !results->table()->isEnabled()
            && w->report_page->stale_banner()->isVisibleTo(w->report_page);
    };
    key(*w.w, Qt::Key_F5);
    QVERIFY(results->is_current());
    QVERIFY(!stale_shown());
    QVERIFY(!w->report_page->stale_banner()->isVisibleTo(w->report_page));

    // A cell edit.
    w->show_page(Page::Spt);
    type(*w.w, "3.5");
    key(*w.w, Qt::Key_Return);
    QVERIFY(stale_shown());
    key(*w.w, Qt::Key_F5);
    QVERIFY(!stale_shown());

    // A second edit after a save, when the project is unmodified again.
    key(*w.w, Qt::Key_S, Qt::ControlModifier);
    retype(*w.w, w->site_page->s_amax, "0.4");
    QVERIFY(stale_shown());
    key(*w.w, Qt::Key_F5);
    QVERIFY(!stale_shown());

    // New.
    key(*w.w, Qt::Key_S, Qt::ControlModifier);
    key(*w.w, Qt::Key_N, Qt::ControlModifier);
    QVERIFY(stale_shown());
    QVERIFY(!results->is_current());
}

void TestEditing::report_is_made_from_current_results()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
    key(*w.w, Qt::Key_F5);
    const QString before = w->results_page->table()->item(1, 3)->text();
    // A denser, weaker second layer changes its factors of safety.
    w->show_page(Page::Spt);
    w->t_spt->setCurrentCell(0, 2);
    type(*w.w, "1");
    key(*w.w, Qt::Key_Return);
    QVERIFY(!w->results_page->is_current());

    w->report_page->out_dir_edit()->setText(w.dir.path());
    w->report_page->pdf_box()->setChecked(false);
    w->report_page->set_job_parts({[](const reportjob::Prepared&, const QString& docx,
                                      const report_docx::Progress&) {
                                       QFile f(docx);
                                       if (!f.open(QIODevice::WriteOnly))
                                           throw std::runtime_error("cannot write");
                                       f.write("PK");
                                   },
                                   {},
                                   {}});
    QSignalSpy finished(w->report_page, &app::ReportPage::job_finished);
    w->show_page(Page::Report);
    w->report_page->generate_button()->click();
    QVERIFY(w->results_page->is_current());
    QVERIFY(w->results_page->table()->item(1, 3)->text() != before);
    QVERIFY(!w->report_page->stale_banner()->isVisibleTo(w->report_page));
    QCOMPARE(w->current_page(), Page::Report); // the run does not leave the page
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.at(0).at(0).toBool(), true);
}

void TestEditing::rows_by_header_delete_and_insert()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
    w->show_page(Page::Spt);
    app::DataTable* t = w->t_spt;
    QCOMPARE(t->rowCount(), 2);

    // A click on the row header selects the row; Delete removes it.
    QHeaderView* rows = t->verticalHeader();
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                      QPoint(rows->width() / 2, rows->sectionViewportPosition(0) + rows->sectionSize(0) / 2));
    QCOMPARE(t->selectionModel()->selectedRows().size(), 1);
    key(*w.w, Qt::Key_Delete);
    QCOMPARE(t->rowCount(), 1);
    QCOMPARE(t->item(0, 0)->text(), QStringLiteral("4.5"));

    // Delete on a single cell empties it and keeps the row.
    t->setCurrentCell(0, 5);
    key(*w.w, Qt::Key_Delete);
    QCOMPARE(t->rowCount(), 1);

    // Insert above, and add below: the new row's first cell takes the keys.
    const auto click_button = [&](QStringView text) {
        for (QPushButton* b : w->spt_page->findChildren<QPushButton*>())
            if (b->text() == text.toString())
                QTest::mouseClick(b, Qt::LeftButton);
    };
    t->setCurrentCell(0, 2);
    click_button(ui::BTN_INSERT_ABOVE);
    QCOMPARE(t->rowCount(), 2);
    QCOMPARE(t->currentRow(), 0);
    QCOMPARE(t->currentColumn(), 0);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(t));
    type(*w.w, "2");
    // Added after the last row, 2.5 m on as from 2 m to 4.5 m; the blows
    // of its first increment are typed next.
    click_button(ui::BTN_ADD_ROW);
    QCOMPARE(t->rowCount(), 3);
    QCOMPARE(t->currentRow(), 2);
    QCOMPARE(t->currentColumn(), 1);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(t));
    type(*w.w, "3");
    key(*w.w, Qt::Key_S, Qt::ControlModifier);
    const Doc spt = w.saved()["spt"];
    QCOMPARE(spt.size(), std::size_t(3));
    QCOMPARE(spt[0]["depth"].get<double>(), 2.0);
    QCOMPARE(spt[1]["depth"].get<double>(), 4.5);
    QCOMPARE(spt[2]["depth"].get<double>(), 7.0);
    QCOMPARE(spt[2]["n1"].get<double>(), 3.0);
}

void TestEditing::arabic_letters_typed_become_persian()
{
    // An Arabic keyboard layout types yeh and kaf in their Arabic forms; the
    // project keeps the Persian letters, in a table cell and in a field alike.
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
    const QString arabic = QString::fromUtf16(u"\u0643\u064A\u0644 \u0643\u0645\u064A");
    const auto type_text = [](const QString& text) {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    };
    QLineEdit* client = w->info_page->info.at("client");
    client->setFocus();
    type_text(arabic);
    w->show_page(Page::Layers);
    w->t_layers->setCurrentCell(1, 4);
    type_text(arabic);
    QVERIFY(w->t_layers->editing());
    key(*w.w, Qt::Key_S, Qt::ControlModifier);
    const Doc saved = w.saved();
    const std::string persian = "کیل کمی";
    QCOMPARE(saved["info"]["client"].get<std::string>(), persian);
    QCOMPARE(saved["layers"][1]["desc"].get<std::string>(), persian);
    QVERIFY(w->collect() == saved);
}

QTEST_MAIN(TestEditing)
#include "tst_editing.moc"
