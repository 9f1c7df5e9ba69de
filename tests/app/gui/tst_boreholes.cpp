// The boreholes of a site in the window: the bar's operations, their undo
// and redo, undo across boreholes, saving, import, the site page's marks.
#include "savedwindow.h"

#include "app/editstack.h"
#include "app/pages/importdialog.h"
#include "app/pages/infopage.h"
#include "app/pages/sitepage.h"
#include "app/recovery.h"
#include "app/widgets/boreholebar.h"
#include "app/widgets/datatable.h"
#include "app/widgets/numedit.h"
#include "engine/boreholes.h"

#include <QFile>
#include <QLineEdit>
#include <QApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>

#include <functional>

using app::MainWindow;
using Doc = engine::ProjectDocument;

namespace {

/// Answers the import dialog as the test says.
struct ImportingDialogs : FakeDialogs {
    std::function<bool(app::ImportDialog&)> on_dialog;
    bool run_dialog(QDialog& dialog) override
    {
        auto* import = qobject_cast<app::ImportDialog*>(&dialog);
        return import && on_dialog && on_dialog(*import);
    }
};

/// Three boreholes made of the GUI fixture: BH-01 as the fixture, BH-02
/// with its own water table and energy ratio and a thicker first layer,
/// BH-03 without tests.
Doc three_boreholes()
{
    const Doc fixture = project::read_file(GUI_FIXTURE);
    Doc site = {{"info", fixture["info"]}, {"site", fixture["site"]}, {"boreholes", Doc::array()}};
    site["info"]["borehole"] = "BH-01";
    site["boreholes"].push_back({{"name", "BH-01"}, {"chainage", 0.0}, {"layers", fixture["layers"]},
                                 {"samples", fixture["samples"]}, {"spt", fixture["spt"]}});
    Doc layers = fixture["layers"];
    layers[0]["bot"] = 3.0;
    layers[1]["top"] = 3.0;
    site["boreholes"].push_back({{"name", "BH-02"}, {"chainage", 40.0}, {"site", {{"gwt", 4.0}, {"er", 72.0}}},
                                 {"layers", layers}, {"samples", fixture["samples"]}, {"spt", fixture["spt"]}});
    site["boreholes"].push_back({{"name", "BH-03"}, {"chainage", 80.0}, {"layers", fixture["layers"]},
                                 {"samples", Doc::array()}, {"spt", Doc::array()}});
    return site;
}

/// A window on the three boreholes, opened from their file.
template <class D = FakeDialogs>
struct Site {
    D* dialogs;
    std::unique_ptr<MainWindow> w;
    QTemporaryDir dir;
    QString file;
    Doc written;
    Site()
    {
        auto fake = std::make_unique<D>();
        dialogs = fake.get();
        w = std::make_unique<MainWindow>(std::move(fake), GUI_FIXTURE);
        file = dir.filePath("site.tervalo.json");
        written = three_boreholes();
        project::write_file(app::fs_path(file), written);
        written = project::read_file(app::fs_path(file)); // as the file holds it
        if (!w->open_path(file))
            qFatal("the site did not open");
    }
    MainWindow* operator->() const { return w.get(); }
    QUndoStack* history() const { return w->edits->undo_stack(); }
    void undo() const { w->act_undo->trigger(); }
    void redo() const { w->act_redo->trigger(); }
};

QStringList names(const Doc& site)
{
    QStringList out;
    for (std::size_t i = 0; i < engine::borehole_count(site); ++i)
        out << QString::fromStdString(engine::borehole_name(site, i));
    return out;
}

const Doc& by_name(const Doc& site, const char* name)
{
    return site["boreholes"][*engine::find_borehole(site, name)];
}

QString dumped(const Doc& d) { return QString::fromStdString(d.dump()); }

/// Types \p text into a site field and ends the edit, as leaving it does.
void type_into(MainWindow& w, app::NumEdit* field, const QString& text)
{
    field->line_edit()->setFocus();
    field->line_edit()->selectAll();
    QTest::keyClicks(field->line_edit(), text);
    w.commit_edits();
}

} // namespace

class TestBoreholes : public QObject {
    Q_OBJECT
private slots:
    void switching_without_edits_changes_nothing();
    void operation_undo_redo_data();
    void operation_undo_redo();
    void one_borehole_becomes_a_site_and_back();
    void undo_after_switching_stays_on_its_borehole();
    void save_and_reopen_keep_order_and_names();
    void rename_refuses_blank_and_taken_names();
    void deleting_a_borehole_that_holds_data_asks();
    void inherited_values_are_marked();
    void own_value_made_the_sites_names_who_keeps_theirs();
    void removal_question_offers_no_first();
    void import_goes_into_the_shown_borehole();
    void recovery_copy_holds_every_borehole();
    void position_along_the_section();
};

void TestBoreholes::switching_without_edits_changes_nothing()
{
    // Showing each borehole in turn reads and puts back its fields: nothing
    // becomes a borehole's own, nothing is modified, nothing is history.
    Site s;
    QCOMPARE(s->borehole_bar->names(), QStringList({"BH-01", "BH-02", "BH-03"}));
    for (std::size_t i : {1, 2, 0, 2, 1}) {
        s->show_borehole(i);
        QCOMPARE(s->current_borehole(), i);
        QCOMPARE(s->borehole_bar->current(), int(i));
        QCOMPARE(s->info_page->info.at("borehole")->text(), names(s.written)[int(i)]);
    }
    QCOMPARE(dumped(s->file_document()), dumped(s.written));
    QVERIFY(!s->is_modified());
    QCOMPARE(s.history()->count(), 0);
    // The bar's keys go from one to the next.
    s->borehole_bar->act_next->trigger();
    QCOMPARE(s->current_borehole(), std::size_t(2));
    s->borehole_bar->act_prev->trigger();
    s->borehole_bar->act_prev->trigger();
    QCOMPARE(s->current_borehole(), std::size_t(0));
}

void TestBoreholes::operation_undo_redo_data()
{
    // Each operation on BH-02 (shown): the names after it and the borehole
    // shown after it.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("shown");
    QTest::newRow("add") << "add" << QStringList{"BH-01", "BH-02", "BH-03", "BH-04"} << 3;
    QTest::newRow("duplicate") << "duplicate" << QStringList{"BH-01", "BH-02", "BH-04", "BH-03"} << 2;
    QTest::newRow("rename") << "rename" << QStringList{"BH-01", "گمانه ۲", "BH-03"} << 1;
    QTest::newRow("delete") << "delete" << QStringList{"BH-01", "BH-03"} << 1;
    QTest::newRow("up") << "up" << QStringList{"BH-02", "BH-01", "BH-03"} << 0;
    QTest::newRow("down") << "down" << QStringList{"BH-01", "BH-03", "BH-02"} << 2;
    QTest::newRow("clear own value") << "clear" << QStringList{"BH-01", "BH-02", "BH-03"} << 1;
    QTest::newRow("own value for the site") << "share" << QStringList{"BH-01", "BH-02", "BH-03"} << 1;
}

void TestBoreholes::operation_undo_redo()
{
    QFETCH(QString, operation);
    QFETCH(QStringList, after);
    QFETCH(int, shown);
    Site s;
    s->show_borehole(1);
    // An unsaved edit first: the operation keeps it, undo keeps it.
    s->t_layers->item(0, 3)->setText("20.5");
    s->commit_edits();
    const Doc before = s->file_document();
    QCOMPARE(by_name(before, "BH-02")["layers"][0]["gamma"].get<double>(), 20.5);
    const int entries = s.history()->count();

    s.dialogs->answer_yes = true; // deleting a borehole with data is asked
    app::BoreholeBar& bar = *s->borehole_bar;
    if (operation == "add")
        bar.act_add->trigger();
    else if (operation == "duplicate")
        bar.act_duplicate->trigger();
    else if (operation == "rename")
        bar.rename(1, "  گمانه ۲ ");
    else if (operation == "delete")
        bar.act_delete->trigger();
    else if (operation == "up")
        bar.act_up->trigger();
    else if (operation == "down")
        bar.act_down->trigger();
    else if (operation == "share")
        s->site_page->share_button("gwt")->click();
    else
        s->site_page->clear_button("gwt")->click();

    const Doc done = s->file_document();
    QCOMPARE(names(done), after);
    QCOMPARE(s->current_borehole(), std::size_t(shown));
    QCOMPARE(bar.names(), after);
    QCOMPARE(bar.current(), shown);
    QCOMPARE(s.history()->count(), entries + 1);
    QVERIFY(s->is_modified());
    QVERIFY(s->isWindowModified());
    // What the operation did, beyond the names.
    if (operation == "duplicate") {
        Doc copy = by_name(done, "BH-04");
        copy["name"] = "BH-02";
        QCOMPARE(dumped(copy), dumped(by_name(before, "BH-02")));
    } else if (operation == "clear") {
        QVERIFY(!by_name(done, "BH-02")["site"].contains("gwt"));
        QCOMPARE(s->site_page->s_gwt->value(), 2.5); // the shared value
    } else if (operation == "share") {
        // BH-02's 4 m is the site's now; BH-02 takes it as shared.
        QCOMPARE(done["site"]["gwt"].get<double>(), 4.0);
        QVERIFY(!by_name(done, "BH-02")["site"].contains("gwt"));
        QCOMPARE(by_name(done, "BH-02")["site"]["er"].get<double>(), 72.0);
        QCOMPARE(s->site_page->s_gwt->value(), 4.0);
        QVERIFY(s->site_page->is_inherited("gwt"));
        Doc rest = done["site"];
        rest["gwt"] = before["site"]["gwt"];
        QCOMPARE(dumped(rest), dumped(before["site"])); // nothing else of the shared values
    } else if (operation == "add") {
        QCOMPARE(s->t_layers->get_data().size(), std::size_t(0));
        QCOMPARE(s->site_page->s_gwt->value(), 2.5);
    }
    for (const char* other : {"BH-01", "BH-03"})
        if (engine::find_borehole(done, other))
            QCOMPARE(dumped(by_name(done, other)), dumped(by_name(before, other)));

    // Undo: exactly the site before, BH-02 shown; redo: exactly after.
    s.undo();
    QCOMPARE(dumped(s->file_document()), dumped(before));
    QCOMPARE(s->current_borehole(), std::size_t(1));
    QCOMPARE(s->t_layers->item(0, 3)->text(), QString("20.5"));
    s.redo();
    QCOMPARE(dumped(s->file_document()), dumped(done));
    QCOMPARE(s->current_borehole(), std::size_t(shown));
    // Back to the file: nothing left to save.
    s.undo();
    s.undo();
    QCOMPARE(dumped(s->file_document()), dumped(s.written));
    QVERIFY(!s->is_modified());
}

void TestBoreholes::one_borehole_becomes_a_site_and_back()
{
    SavedWindow<FakeDialogs> w; // the fixture, one borehole "BH-1"
    const Doc flat = w->file_document();
    QVERIFY(!w->is_site());
    QCOMPARE(w->borehole_bar->names(), QStringList{"BH-1"});
    QVERIFY(!w->borehole_bar->act_delete->isEnabled());
    QVERIFY(!w->borehole_bar->act_rename->isEnabled());

    w->borehole_bar->act_add->trigger();
    QVERIFY(w->is_site());
    const Doc site = w->file_document();
    QCOMPARE(names(site), QStringList({"BH-1", "BH-01"}));
    QCOMPARE(w->current_borehole(), std::size_t(1));
    // The data became the first borehole's.
    QCOMPARE(dumped(engine::borehole_view(site, 0)["layers"]), dumped(flat["layers"]));
    QCOMPARE(dumped(engine::borehole_view(site, 0)["site"]), dumped(flat["site"]));
    QVERIFY(w->is_modified());

    w.dialogs->answer_yes = true;
    w->show_borehole(0);
    w->borehole_bar->act_delete->trigger(); // BH-1, with data: asked
    QCOMPARE(w.dialogs->questions().size(), 1);
    QCOMPARE(names(w->file_document()), QStringList{"BH-01"});
    QVERIFY(w->is_site()); // a site of one
    QVERIFY(!w->borehole_bar->act_delete->isEnabled()); // the last stays
    QVERIFY(w->save_project());
    // A site of one is written in the one-borehole form.
    const Doc saved = w.saved();
    QVERIFY(!saved.contains("boreholes"));
    QCOMPARE(saved["info"]["borehole"].get<std::string>(), std::string("BH-01"));
    QCOMPARE(saved["layers"].size(), std::size_t(0));

    // Every step undone: the one-borehole project as it was.
    w->act_undo->trigger();
    w->act_undo->trigger();
    QVERIFY(!w->is_site());
    QCOMPARE(dumped(w->file_document()), dumped(flat));
    QCOMPARE(w->borehole_bar->names(), QStringList{"BH-1"});
    w->act_redo->trigger();
    QCOMPARE(dumped(w->file_document()), dumped(site));
}

void TestBoreholes::undo_after_switching_stays_on_its_borehole()
{
    Site s;
    // BH-01: a cell and the water table; BH-03: a cell; then BH-02 moved to
    // the top and BH-01 deleted between them.
    s->t_layers->item(0, 3)->setText("17.5");
    type_into(*s.w, s->site_page->s_gwt, "3.25");
    s->show_borehole(2);
    s->t_layers->item(1, 3)->setText("21");
    s->commit_edits();
    s->show_borehole(1);
    s->borehole_bar->act_up->trigger(); // BH-02 first
    const Doc edited = s->file_document();
    QCOMPARE(names(edited), QStringList({"BH-02", "BH-01", "BH-03"}));
    QCOMPARE(by_name(edited, "BH-01")["site"]["gwt"].get<double>(), 3.25);
    QCOMPARE(by_name(edited, "BH-01")["layers"][0]["gamma"].get<double>(), 17.5);
    QCOMPARE(by_name(edited, "BH-03")["layers"][1]["gamma"].get<double>(), 21.0);
    s.dialogs->answer_yes = true;
    s->show_borehole(1);
    s->borehole_bar->act_delete->trigger(); // BH-01 goes
    QCOMPARE(names(s->file_document()), QStringList({"BH-02", "BH-03"}));
    s->show_borehole(0);

    // Each undo lands on the borehole its edit was made on; the others keep
    // exactly what they hold.
    s.undo(); // the delete
    QCOMPARE(dumped(s->file_document()), dumped(edited));
    s.undo(); // the move
    QCOMPARE(names(s->file_document()), QStringList({"BH-01", "BH-02", "BH-03"}));
    s->show_borehole(1);
    s.undo(); // BH-03's cell, wherever the pages were
    QCOMPARE(s->current_borehole(), std::size_t(2));
    QCOMPARE(s->t_layers->item(1, 3)->text(), QString("19"));
    Doc now = s->file_document();
    QCOMPARE(dumped(by_name(now, "BH-03")), dumped(by_name(s.written, "BH-03")));
    QCOMPARE(dumped(by_name(now, "BH-01")), dumped(by_name(edited, "BH-01")));
    s.undo(); // BH-01's water table
    QCOMPARE(s->current_borehole(), std::size_t(0));
    QCOMPARE(s->site_page->s_gwt->value(), 2.5);
    s.undo(); // BH-01's cell
    QCOMPARE(dumped(s->file_document()), dumped(s.written));
    QVERIFY(!s->is_modified());

    // Redone from another borehole: the same site as before the undos.
    s->show_borehole(2);
    for (int i = 0; i < 4; ++i)
        s.redo();
    QCOMPARE(dumped(s->file_document()), dumped(edited));
}

void TestBoreholes::save_and_reopen_keep_order_and_names()
{
    Site s;
    s->borehole_bar->act_add->trigger();             // BH-04, shown
    s->borehole_bar->rename(3, "BH-0");              // renamed
    s->borehole_bar->act_up->trigger();              // before BH-03
    s->borehole_bar->act_up->trigger();              // before BH-02
    s->t_layers->setRowCount(1);
    s->t_layers->item(0, 0) ? void() : s->t_layers->setItem(0, 0, new QTableWidgetItem);
    s->t_layers->item(0, 0)->setText("0");
    s->commit_edits();
    const QStringList order{"BH-01", "BH-0", "BH-02", "BH-03"};
    QCOMPARE(names(s->file_document()), order);
    QVERIFY(s->save_project());
    QVERIFY(!s->is_modified());

    Site again; // another window
    QVERIFY(again->open_path(s.file));
    QCOMPARE(again->borehole_bar->names(), order);
    QCOMPARE(dumped(again->file_document()), dumped(s->file_document()));
    // The others kept every member, chainage included.
    QCOMPARE(dumped(by_name(again->file_document(), "BH-02")), dumped(by_name(s.written, "BH-02")));
}

void TestBoreholes::rename_refuses_blank_and_taken_names()
{
    Site s;
    s->show_borehole(1);
    const int entries = s.history()->count();
    s->borehole_bar->rename(1, "   ");
    s->borehole_bar->rename(1, " BH-03");
    // Through the list's own editor, as F2 or a double click opens it.
    s->borehole_bar->list()->item(1)->setText("BH-01");
    QCoreApplication::processEvents(); // the name is asked for once the editor has closed
    QCOMPARE(s.dialogs->boxes.size(), 3);
    QCOMPARE(s.dialogs->boxes[0].kind, QString("warning"));
    QVERIFY2(s.dialogs->boxes[0].text.contains("خالی"), qPrintable(s.dialogs->boxes[0].text));
    QVERIFY2(s.dialogs->boxes[1].text.contains("\u2068BH-03\u2069") && s.dialogs->boxes[1].text.contains("یکتا"),
             qPrintable(s.dialogs->boxes[1].text));
    QVERIFY(s.dialogs->boxes[2].text.contains("\u2068BH-01\u2069"));
    QCOMPARE(s->borehole_bar->names(), QStringList({"BH-01", "BH-02", "BH-03"}));
    QCOMPARE(s->borehole_bar->list()->item(1)->text(), QString("BH-02"));
    QCOMPARE(s.history()->count(), entries);
    QVERIFY(!s->is_modified());

    s->borehole_bar->list()->item(1)->setText("BH-2a");
    QCoreApplication::processEvents();
    QCOMPARE(names(s->file_document()), QStringList({"BH-01", "BH-2a", "BH-03"}));
    QCOMPARE(s->info_page->info.at("borehole")->text(), QString("BH-2a"));
    QCOMPARE(s.dialogs->boxes.size(), 3);
}

void TestBoreholes::deleting_a_borehole_that_holds_data_asks()
{
    Site s;
    s->show_borehole(2);
    s.dialogs->question_answers.enqueue(false);
    s->borehole_bar->act_delete->trigger();
    QCOMPARE(s.dialogs->questions().size(), 1);
    QVERIFY(s.dialogs->questions()[0].text.contains("\u2068BH-03\u2069"));
    QVERIFY(s.dialogs->questions()[0].defaults_to_no); // asked as a removal: Enter keeps the borehole
    QCOMPARE(names(s->file_document()), QStringList({"BH-01", "BH-02", "BH-03"}));
    QVERIFY(!s->is_modified());

    // An empty borehole goes without a question.
    s->borehole_bar->act_add->trigger();
    s->borehole_bar->act_delete->trigger();
    QCOMPARE(s.dialogs->questions().size(), 1);
    QCOMPARE(names(s->file_document()), QStringList({"BH-01", "BH-02", "BH-03"}));
    QCOMPARE(s->current_borehole(), std::size_t(2));
}

void TestBoreholes::own_value_made_the_sites_names_who_keeps_theirs()
{
    Site s;
    app::SitePage& page = *s->site_page;
    // BH-03 gives itself a water table too; BH-02 (4 m) makes its own the site's.
    s->show_borehole(2);
    type_into(*s.w, page.s_gwt, "6");
    s->show_borehole(1);
    QToolButton* share = page.share_button("gwt");
    QVERIFY(share->isVisibleTo(&page));
    QVERIFY(!page.share_button("amax")->isVisibleTo(&page)); // only beside an own value
    QVERIFY(share->toolTip().contains("\u2068BH-03\u2069"));
    QVERIFY(!share->toolTip().contains("BH-01"));
    QVERIFY(!page.share_button("er")->toolTip().contains("BH-03")); // nobody else has an er

    const Doc before = s->file_document();
    share->click();
    const Doc after = s->file_document();
    QCOMPARE(after["site"]["gwt"].get<double>(), 4.0);
    QCOMPARE(by_name(after, "BH-03")["site"]["gwt"].get<double>(), 6.0);
    QVERIFY(s->statusBar()->currentMessage().contains("\u2068BH-03\u2069"));
    // BH-01 takes the new shared value.
    s->show_borehole(0);
    QCOMPARE(page.s_gwt->value(), 4.0);
    QVERIFY(page.is_inherited("gwt"));
    s->show_borehole(2);
    QCOMPARE(page.s_gwt->value(), 6.0);
    QCOMPARE(page.badge_text("gwt"), QString("مشترک: \u20664\u2069"));

    // One step of the history, from whichever borehole is shown.
    s.undo();
    QCOMPARE(dumped(s->file_document()), dumped(before));
    QCOMPARE(s->current_borehole(), std::size_t(1));
    s.redo();
    QCOMPARE(dumped(s->file_document()), dumped(after));
}

void TestBoreholes::removal_question_offers_no_first()
{
    // The window's own box: No is the default and the escape, so Enter keeps.
    bool default_no = false;
    bool escape_no = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        default_no = box->defaultButton() == box->button(QMessageBox::No);
        escape_no = box->escapeButton() == box->button(QMessageBox::No);
        QTest::keyClick(box, Qt::Key_Return);
    });
    QWidget parent;
    QVERIFY(!app::PageDialogs::standard().confirm_removal(&parent, "حذف", "حذف شود؟"));
    QVERIFY(default_no);
    QVERIFY(escape_no);
}

void TestBoreholes::inherited_values_are_marked()
{
    Site s;
    app::SitePage& page = *s->site_page;
    // BH-01 takes every value from the shared ones.
    for (const char* key : {"gwt", "er", "amax", "mags", "fc_missing"}) {
        QVERIFY2(page.is_inherited(key), key);
        QCOMPARE(page.badge_text(key), QString("مشترک"));
        QVERIFY(!page.clear_button(key)->isVisibleTo(&page));
    }
    QVERIFY(page.s_gwt->line_edit()->property("inherited").toBool());

    // BH-02 gives itself gwt and er: shown beside the shared values.
    s->show_borehole(1);
    QVERIFY(page.is_own("gwt") && page.is_own("er"));
    QVERIFY(page.is_inherited("amax"));
    QCOMPARE(page.s_gwt->value(), 4.0);
    QCOMPARE(page.badge_text("gwt"), QString("مشترک: \u20662.5\u2069"));
    QCOMPARE(page.badge_text("er"), QString("مشترک: \u206660\u2069"));
    QVERIFY(page.clear_button("gwt")->isVisibleTo(&page));
    QVERIFY(!page.s_gwt->line_edit()->property("inherited").toBool());

    // An edited value is the borehole's own at once, and in the file.
    type_into(*s.w, page.s_amax, "0.4");
    QVERIFY(page.is_own("amax"));
    QCOMPARE(by_name(s->file_document(), "BH-02")["site"]["amax"].get<double>(), 0.4);
    QCOMPARE(s->file_document()["site"]["amax"].get<double>(), 0.35); // the shared value stays

    // Cleared: the shared value, marked inherited; undone: own again.
    page.clear_button("gwt")->click();
    QVERIFY(page.is_inherited("gwt"));
    QCOMPARE(page.s_gwt->value(), 2.5);
    QVERIFY(page.is_own("amax")); // the other own values stay
    s.undo();
    QVERIFY(page.is_own("gwt"));
    QCOMPARE(page.s_gwt->value(), 4.0);

    // A project of one borehole has no marks.
    s.dialogs->unsaved_answers.enqueue(app::UnsavedChoice::Discard);
    s->new_project();
    QVERIFY(!page.is_inherited("gwt") && !page.is_own("gwt"));
    QCOMPARE(page.badge_text("gwt"), QString());
}

void TestBoreholes::import_goes_into_the_shown_borehole()
{
    Site<ImportingDialogs> s;
    const QString csv = s.dir.filePath("spt.csv");
    QFile f(csv);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("depth,n1,n2,n3\n1.5,2,3,4\n3,5,6,7\n");
    f.close();
    s->show_borehole(2);
    s.dialogs->open_answers.enqueue(csv);
    s.dialogs->on_dialog = [](app::ImportDialog& d) {
        d.accept();
        return d.result() == QDialog::Accepted;
    };
    s->import_rows(import::Table::Spt);
    const Doc done = s->file_document();
    QCOMPARE(by_name(done, "BH-03")["spt"].size(), std::size_t(2));
    QCOMPARE(by_name(done, "BH-03")["spt"][1]["n3"].get<double>(), 7.0);
    for (const char* other : {"BH-01", "BH-02"})
        QCOMPARE(dumped(by_name(done, other)), dumped(by_name(s.written, other)));
    // Undone from another borehole: BH-03 only.
    s->show_borehole(0);
    s.undo();
    QCOMPARE(dumped(s->file_document()), dumped(s.written));
}

void TestBoreholes::recovery_copy_holds_every_borehole()
{
    // The recovery copy keeps a borehole operation with the edits before it,
    // and a project of boreholes is read back from it whole.
    Site s;
    s->show_borehole(2);
    s->t_layers->item(0, 3)->setText("16.5");
    s->borehole_bar->act_duplicate->trigger();
    s->recovery->tick();
    const QString copy = s->recovery->copy_path();
    QVERIFY(QFile::exists(copy));
    Doc kept = project::read_file(app::fs_path(copy));
    kept.erase("recovery"); // where the copy came from
    QCOMPARE(dumped(kept), dumped(s->file_document()));
    QCOMPARE(names(kept), QStringList({"BH-01", "BH-02", "BH-03", "BH-04"}));
    QCOMPARE(by_name(kept, "BH-04")["layers"][0]["gamma"].get<double>(), 16.5);
}

void TestBoreholes::position_along_the_section()
{
    Site s;
    s->show_borehole(1);
    QLineEdit* chainage = s->borehole_bar->chainage_field();
    QLineEdit* elevation = s->borehole_bar->elevation_field();
    QCOMPARE(chainage->text(), QString("40"));
    QCOMPARE(elevation->text(), QString());
    const auto enter = [](QLineEdit* field, const QString& text) {
        field->setText(text);
        emit field->editingFinished();
        QCoreApplication::processEvents();
    };
    enter(chainage, "۵۵٫۵"); // Persian digits read as typed
    enter(elevation, "1210");
    Doc done = s->file_document();
    QCOMPARE(by_name(done, "BH-02")["chainage"].get<double>(), 55.5);
    QCOMPARE(by_name(done, "BH-02")["elevation"].get<double>(), 1210.0);
    QCOMPARE(dumped(by_name(done, "BH-01")), dumped(by_name(s.written, "BH-01")));
    QVERIFY(s->is_modified());
    QCOMPARE(chainage->text(), QString("55.5"));

    // Not a number: said, nothing changed; blank: no chainage.
    enter(chainage, "abc");
    QCOMPARE(s.dialogs->boxes.size(), 1);
    QCOMPARE(chainage->text(), QString("55.5"));
    enter(chainage, "");
    QVERIFY(!by_name(s->file_document(), "BH-02").contains("chainage"));

    // Each change one step of the history, shown on the borehole's fields.
    s->show_borehole(0);
    s.undo();
    QCOMPARE(s->current_borehole(), std::size_t(1));
    QCOMPARE(chainage->text(), QString("55.5"));
    s.undo();
    s.undo();
    QCOMPARE(dumped(s->file_document()), dumped(s.written));
    QCOMPARE(chainage->text(), QString("40"));
}

QTEST_MAIN(TestBoreholes)
#include "tst_boreholes.moc"
