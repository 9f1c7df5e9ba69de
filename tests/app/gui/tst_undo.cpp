// Undo and redo of every edit of the pages, driven by real keys on a shown
// window: a cell, a paste, deleted rows, a site field, a particulars field,
// an import; the saved state and the modified mark; a new project starts a
// new history. Saved files are read back.
#include "fake_dialogs.h"
#include "savedwindow.h"

#include "app/editstack.h"
#include "app/mainwindow.h"
#include "app/pages/importdialog.h"
#include "app/pages/infopage.h"
#include "app/pages/resultspage.h"
#include "app/pages/sitepage.h"
#include "app/paths.h"
#include "app/project/projectfile.h"
#include "app/widgets/datatable.h"
#include "app/widgets/numedit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <functional>
#include <memory>

using app::MainWindow;
using app::Page;
using app::TableTexts;
using Doc = engine::ProjectDocument;

namespace {

using keys::key;
using keys::type;

const std::filesystem::path& FIXTURE = GUI_FIXTURE;

/// Dialogs that also answer the import dialog by pressing OK.
struct ImportingDialogs : FakeDialogs {
    bool run_dialog(QDialog& dialog) override
    {
        auto* import = qobject_cast<app::ImportDialog*>(&dialog);
        if (!import)
            return false;
        import->accept();
        return import->result() == QDialog::Accepted;
    }
};

/// The saved window of these tests, with its undo history at hand.
struct Window : SavedWindow<ImportingDialogs> {
    QUndoStack* history() const { return w->edits->undo_stack(); }
};

void undo(const MainWindow& w) { key(w, Qt::Key_Z, Qt::ControlModifier); }
void redo(const MainWindow& w) { key(w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }

/// Types \p text over the text of \p line and ends the edit with Return.
void retype(const MainWindow& w, QLineEdit* line, const QString& text)
{
    line->setFocus();
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(line, Qt::Key_Backspace);
    type(w, text);
    QTest::keyClick(line, Qt::Key_Return);
}

bool marked(const app::DataTable* t, int row, int col)
{
    return t->item(row, col)->data(Qt::BackgroundRole).isValid() && !t->item(row, col)->toolTip().isEmpty();
}

} // namespace

class TestUndo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void cell_edit_undone_and_redone();
    void paste_undone_in_one_step();
    void deleted_rows_come_back_with_their_values();
    void field_edits_undone();
    void import_undone();
    void saved_state_and_modified_mark();
    void new_project_starts_a_new_history();
};

void TestUndo::cell_edit_undone_and_redone()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
    app::DataTable* t = w->t_layers;
    w->show_page(Page::Layers);
    t->setCurrentCell(1, 3);
    const QString old = t->item(1, 3)->text();
    type(*w.w, "21");
    key(*w.w, Qt::Key_Return);
    QCOMPARE(t->item(1, 3)->text(), QStringLiteral("21"));
    QCOMPARE(w.history()->count(), 1);
    QVERIFY(w->act_undo->isEnabled());
    QVERIFY(w->act_undo->text().contains(QStringLiteral("ویرایش خانه")));

    // Undo goes back to the old text and, like an edit, makes the results out of date.
    key(*w.w, Qt::Key_F5);
    QVERIFY(w->results_page->is_current());
    w->show_page(Page::Layers);
    t->setCurrentCell(0, 0);
    undo(*w.w);
    QCOMPARE(t->item(1, 3)->text(), old);
    QCOMPARE(t->currentRow(), 1);
    QCOMPARE(t->currentColumn(), 3);
    QVERIFY(!w->results_page->is_current());
    QVERIFY(w->act_redo->isEnabled());
    redo(*w.w);
    QCOMPARE(t->item(1, 3)->text(), QStringLiteral("21"));
    undo(*w.w);
    key(*w.w, Qt::Key_Y, Qt::ControlModifier); // the other redo key
    QCOMPARE(t->item(1, 3)->text(), QStringLiteral("21"));

    // An unreadable text is marked; its mark goes and comes with it.
    t->setCurrentCell(0, 1);
    type(*w.w, "x7");
    key(*w.w, Qt::Key_Return);
    QVERIFY(marked(t, 0, 1));
    undo(*w.w);
    QCOMPARE(t->item(0, 1)->text(), QStringLiteral("2"));
    QVERIFY(!marked(t, 0, 1));
    redo(*w.w);
    QCOMPARE(t->item(0, 1)->text(), QStringLiteral("x7"));
    QVERIFY(marked(t, 0, 1));

    // Typing into an open cell editor: its own undo, not the project's.
    t->setCurrentCell(0, 4);
    type(*w.w, "ab");
    QVERIFY(t->editing());
    undo(*w.w);
    QVERIFY(t->editing());
    QCOMPARE(t->item(0, 1)->text(), QStringLiteral("x7"));
}

void TestUndo::paste_undone_in_one_step()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
    app::DataTable* t = w->t_spt;
    w->show_page(Page::Spt);
    const TableTexts before = t->texts();
    t->setCurrentCell(1, 1);
    QApplication::clipboard()->setText("۸\t9\t10\n11\t12\t13\n14\t15\t16\n");
    key(*w.w, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(t->rowCount(), 4);
    QCOMPARE(t->item(3, 3)->text(), QStringLiteral("16"));
    QCOMPARE(t->item(1, 1)->text(), QStringLiteral("8"));
    QCOMPARE(w.history()->count(), 1);

    undo(*w.w);
    QCOMPARE(t->texts(), before);
    QVERIFY(!w->is_modified());
    redo(*w.w);
    QCOMPARE(t->rowCount(), 4);
    QCOMPARE(t->item(1, 1)->text(), QStringLiteral("8"));
    // The pasted block is selected.
    QCOMPARE(t->selectedItems().size(), 9);
    key(*w.w, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(w.saved()["spt"].size(), std::size_t(4));
    QCOMPARE(w.saved()["spt"][3]["n3"].get<double>(), 16.0);
}

void TestUndo::deleted_rows_come_back_with_their_values()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
    app::DataTable* t = w->t_layers;
    w->show_page(Page::Layers);
    const TableTexts before = t->texts();
    QCOMPARE(before.size(), 2);
    t->selectAll();
    w.dialogs->question_answers.enqueue(true); // "delete 2 rows?"
    key(*w.w, Qt::Key_Delete); // whole rows selected: removed
    QCOMPARE(t->rowCount(), 0);
    QCOMPARE(w.history()->count(), 1);
    QVERIFY(w->act_undo->text().contains(QStringLiteral("حذف")));

    undo(*w.w);
    QCOMPARE(t->texts(), before);
    QCOMPARE(t->selectedItems().size(), 2 * t->columnCount()); // the rows that came back
    QCOMPARE(t->currentRow(), 0);
    QVERIFY(!w->is_modified());

    // Rows added above and below are undone one by one.
    t->setCurrentCell(1, 0);
    t->insert_row_above();
    t->add_row();
    QCOMPARE(t->rowCount(), 4);
    QCOMPARE(w.history()->count(), 2); // the undone deletion cannot be redone now
    undo(*w.w);
    QCOMPARE(t->rowCount(), 3);
    undo(*w.w);
    QCOMPARE(t->texts(), before);

    // Deleting the row of the second layer and undoing: saved as it was.
    redo(*w.w);
    redo(*w.w);
    QCOMPARE(t->rowCount(), 4);
    QHeaderView* rows = t->verticalHeader();
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                      QPoint(rows->width() / 2, rows->sectionViewportPosition(3) + rows->sectionSize(3) / 2));
    key(*w.w, Qt::Key_Delete);
    QCOMPARE(t->rowCount(), 3);
    undo(*w.w);
    key(*w.w, Qt::Key_S, Qt::ControlModifier);
    // The new rows start where the layers above them end.
    const Doc saved = w.saved()["layers"];
    const Doc fixture = project::read_file(FIXTURE)["layers"];
    QCOMPARE(saved.size(), std::size_t(4));
    QVERIFY(saved[0] == fixture[0]);
    QCOMPARE(saved[1]["top"].get<double>(), 2.0);
    QVERIFY(saved[1]["bot"].is_null());
    QVERIFY(saved[2] == fixture[1]);
    QCOMPARE(saved[3]["top"].get<double>(), 10.0);
}

void TestUndo::field_edits_undone()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
    w->show_page(Page::Site);
    QLineEdit* gwt = w->site_page->s_gwt->line_edit();
    const QString old = gwt->text();
    retype(*w.w, gwt, "7.5");
    QCOMPARE(gwt->text(), QStringLiteral("7.5"));
    // One command for the whole edit, not one per key.
    QCOMPARE(w.history()->count(), 1);

    // The field has ended its edit: the keys undo the project's edit.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(gwt));
    undo(*w.w);
    QCOMPARE(gwt->text(), old);
    QVERIFY(!w->is_modified());
    redo(*w.w);
    QCOMPARE(gwt->text(), QStringLiteral("7.5"));

    // A clamped value: the mark goes with the undo.
    retype(*w.w, gwt, "80");
    QVERIFY(w->site_page->s_gwt->marked());
    undo(*w.w);
    QCOMPARE(gwt->text(), QStringLiteral("7.5"));
    QVERIFY(!w->site_page->s_gwt->marked());

    // A particulars field, undone from another page: its page comes back.
    w->show_page(Page::Info);
    QLineEdit* author = w->info_page->info.at("author");
    retype(*w.w, author, "Karimi");
    w->show_page(Page::Layers);
    undo(*w.w);
    QCOMPARE(w->current_page(), Page::Info);
    QCOMPARE(author->text(), QString());
    QCOMPARE(w.history()->count(), 2); // the edit to 50 was undone, and the author's replaced it

    key(*w.w, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(w.saved()["site"]["gwt"].get<double>(), 7.5);
    QCOMPARE(w.saved()["info"]["author"].get<std::string>(), std::string());
}

void TestUndo::import_undone()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
    const TableTexts before = w->t_spt->texts();
    const QString csv = w.dir.filePath("spt.csv");
    QFile f(csv);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("depth,n1,n2,n3\n1.5,2,3,4\n3,5,6,7\n6,8,9,10\n");
    f.close();
    w.dialogs->open_answers.enqueue(csv);
    w->import_rows(import::Table::Spt);
    QCOMPARE(w->t_spt->rowCount(), 3);
    QCOMPARE(w.history()->count(), 1);

    w->show_page(Page::Info);
    undo(*w.w);
    QCOMPARE(w->current_page(), Page::Spt);
    QCOMPARE(w->t_spt->texts(), before);
    QVERIFY(!w->is_modified());
    redo(*w.w);
    QCOMPARE(w->t_spt->rowCount(), 3);
    QCOMPARE(w->t_spt->item(2, 3)->text(), QStringLiteral("10"));
    key(*w.w, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(w.saved()["spt"].size(), std::size_t(3));
    undo(*w.w);
    key(*w.w, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(w.saved()["spt"] == project::read_file(FIXTURE)["spt"]);
}

void TestUndo::saved_state_and_modified_mark()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
    app::DataTable* t = w->t_layers;
    w->show_page(Page::Layers);

    // Saved → edit → undo: not modified.
    t->setCurrentCell(0, 3);
    type(*w.w, "17");
    key(*w.w, Qt::Key_Return);
    QVERIFY(w->is_modified());
    QVERIFY(w->isWindowModified());
    undo(*w.w);
    QVERIFY(!w->is_modified());
    QVERIFY(!w->isWindowModified());

    // Saved after the edit: undo leaves the saved state, redo comes back to it.
    redo(*w.w);
    QVERIFY(w->isWindowModified());
    key(*w.w, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!w->isWindowModified());
    QCOMPARE(w.saved()["layers"][0]["gamma"].get<double>(), 17.0);
    undo(*w.w);
    QVERIFY(w->is_modified());
    QVERIFY(w->isWindowModified());
    redo(*w.w);
    QVERIFY(!w->is_modified());
    QVERIFY(!w->isWindowModified());

    // A blank row is no edit, and undoing it is none either (a new sample
    // row starts blank).
    w->t_samples->add_row();
    QVERIFY(!w->is_modified());
    undo(*w.w);
    QCOMPARE(w->t_samples->rowCount(), 1);
    QVERIFY(!w->is_modified());
    // A new layer row starts at the bottom above: an edit.
    t->add_row();
    QVERIFY(w->is_modified());
    undo(*w.w);
    QCOMPARE(t->rowCount(), 2);
    QVERIFY(!w->is_modified());

    // A cell editor still open counts as a change, whatever the history says.
    t->setCurrentCell(1, 3);
    type(*w.w, "2");
    QVERIFY(t->editing());
    QVERIFY(w->is_modified());
}

void TestUndo::new_project_starts_a_new_history()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
    w->show_page(Page::Layers);
    w->t_layers->setCurrentCell(0, 0);
    type(*w.w, "1");
    key(*w.w, Qt::Key_Return);
    QCOMPARE(w.history()->count(), 1);

    w.dialogs->unsaved_answers.enqueue(app::UnsavedChoice::Discard);
    key(*w.w, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(w.history()->count(), 0);
    QVERIFY(!w->act_undo->isEnabled());
    const Doc fresh = w->collect();
    undo(*w.w);
    QVERIFY(w->collect() == fresh);
    QVERIFY(!w->is_modified());

    // Opening a project: loading is no edit either.
    QVERIFY(w->open_path(w.file));
    QCOMPARE(w.history()->count(), 0);
    QVERIFY(!w->is_modified());
}

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
