// The tables by keyboard: rows added, inserted and deleted with keys that
// the buttons, their tooltips and the context menu name; a new row started
// from the rows above it; leaving the table with Ctrl+Tab; the depth order
// told and mended. Driven by real key events on a shown window; saved files
// are read back.
#include "fake_dialogs.h"
#include "savedwindow.h"

#include "app/editstack.h"
#include "app/mainwindow.h"
#include "app/pages/tablepage.h"
#include "app/widgets/datatable.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QUndoStack>

using app::DataTable;
using app::MainWindow;
using app::Page;
using Doc = engine::ProjectDocument;

// Lets a Page be stored in a QTest data column: new_row_by_keys_data writes it with
// addColumn<Page> and new_row_by_keys takes it back with QFETCH.
Q_DECLARE_METATYPE(app::Page)

namespace {

using keys::key;
using keys::type;

using Window = SavedWindow<>;

// Any page other than Layers and Samples yields the SPT table, so call this with one of the three
// table pages only.
DataTable* table_of(const MainWindow& w, Page page)
{
    return page == Page::Layers ? w.t_layers : page == Page::Samples ? w.t_samples : w.t_spt;
}

// The same page mapping as table_of, with the same fall-through to SPT; the two must stay in step,
// or a test would pair one page's buttons with another page's table.
app::TablePage* page_of(const MainWindow& w, Page page)
{
    return page == Page::Layers ? w.layers_page : page == Page::Samples ? w.samples_page : w.spt_page;
}

// A cell that was never given an item reads as a null string, which compares equal to an empty
// one. Tests can therefore check for a blank cell without knowing whether an item exists there.
QString cell(const DataTable* t, int row, int col)
{
    const QTableWidgetItem* it = t->item(row, col);
    return it ? it->text() : QString();
}

} // namespace

// Apart from row_start, which needs no window, the tests build their own Window, so edits made in
// one do not reach the next. A slot ending in _data supplies the rows for the slot of the same
// name. The expected numbers rest on the fixture: layers 0–2 and 2–10 m, and SPT tests at 3 m (4,
// 6, 7 blows) and 4.5 m (5, 7, 9 blows).
class TestTableKeys : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test, so the windows built later resolve the standard paths to
    // Qt's test locations and leave the user's own application data alone.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void row_start_data();
    void row_start();
    void new_row_by_keys_data();
    void new_row_by_keys();
    void new_table_fills_its_blank_row();
    void insert_above_and_undo();
    void delete_asks_for_more_than_one_row();
    void commands_are_named_with_their_keys();
    void tab_order_and_leaving_the_table();
    void paste_by_keys_is_one_change();
    void depth_order_told_and_sorted();
    void spt_page_shows_the_n_of_the_row_data();
    void spt_page_shows_the_n_of_the_row();
};

// Here above is the row directly over the new one and above2 the row over that, as cell texts in
// column order; an empty list means there is no such row. An empty expected means that nothing may
// be filled in.
void TestTableKeys::row_start_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("above");
    QTest::addColumn<QStringList>("above2");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("expected");
    // layers: top, bot, uscs, gamma, desc; spt: depth, n1, n2, n3, n, fc.
    QTest::newRow("layer starts at the bottom above") << "layers" << QStringList{"2", "7.5", "SM", "19", ""}
                                                      << QStringList{} << "top" << "7.5";
    // Text that is not a number is not carried down: the new top stays blank instead of repeating
    // "x7".
    QTest::newRow("layer under an unreadable bottom") << "layers" << QStringList{"2", "x7", "", "", ""}
                                                      << QStringList{} << "top" << "";
    QTest::newRow("first layer") << "layers" << QStringList{} << QStringList{} << "top" << "";
    QTest::newRow("spt after one test: 1.5 m on") << "spt" << QStringList{"3", "4", "6", "7", "", ""}
                                                  << QStringList{} << "depth" << "4.5";
    // The step is taken from the two rows above: 5 - 3 = 2, so the next depth is 5 + 2 = 7.
    QTest::newRow("spt goes on by the last step") << "spt" << QStringList{"5", "", "", "", "", ""}
                                                  << QStringList{"3", "", "", "", "", ""} << "depth" << "7";
    // 1.8 - 1.05 = 0.75, and 1.8 + 0.75 = 2.55. The result is compared as text, so a rounding tail
    // from binary arithmetic would fail this row.
    QTest::newRow("spt decimal step") << "spt" << QStringList{"1.8", "", "", "", "", ""}
                                      << QStringList{"1.05", "", "", "", "", ""} << "depth" << "2.55";
    // The step here would be 3 - 4.5 = -1.5. A step that goes upwards is not continued; the usual
    // 1.5 m is added to the nearest row instead, 3 + 1.5 = 4.5.
    QTest::newRow("spt out of order: 1.5 m on") << "spt" << QStringList{"3", "", "", "", "", ""}
                                                << QStringList{"4.5", "", "", "", "", ""} << "depth" << "4.5";
    // The nearest row decides: with its depth blank, the 3 further up is not used in its place.
    QTest::newRow("spt after a blank depth") << "spt" << QStringList{"", "4", "", "", "", ""}
                                             << QStringList{"3", "", "", "", "", ""} << "depth" << "";
    // The SPT rule would give 4.5 for these depths; samples have to stay blank.
    QTest::newRow("samples: no guess") << "samples" << QStringList{"3", "SM"} << QStringList{"1.5", "SM"} << "depth"
                                       << "";
}

void TestTableKeys::row_start()
{
    QFETCH(QString, table);
    QFETCH(QStringList, above);
    QFETCH(QStringList, above2);
    QFETCH(QString, member);
    QFETCH(QString, expected);
    // Any table name other than "layers" and "spt" selects the sample columns, so a misspelt name
    // in the data would go unnoticed here.
    const std::vector<app::ColumnDef> columns = table == u"layers" ? app::layer_columns()
                                                : table == u"spt"  ? app::spt_columns()
                                                                   : app::sample_columns();
    QString got;
    int named = 0;
    // Counts the members returned as well as looking for the wanted one, so a second, unexpected
    // guess is caught even when the wanted value is right.
    for (const auto& [key, text] : app::row_start(columns, above, above2)) {
        ++named;
        if (key == member.toStdString())
            got = text;
    }
    QCOMPARE(got, expected);
    // A blank expectation requires no entry at all; a member returned with empty text would still
    // count as one and fail.
    QCOMPARE(named, expected.isEmpty() ? 0 : 1); // nothing else is guessed
}

// Key and modifiers are held as plain ints and cast back to their Qt types in new_row_by_keys,
// which saves declaring more metatypes.
void TestTableKeys::new_row_by_keys_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<int>("from_row");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<int>("mods");
    QTest::addColumn<QString>("first_key");  // the member started from the rows above
    QTest::addColumn<double>("first_value");
    QTest::addColumn<QString>("typed_key");  // the member the typing goes into
    // The fixture: layers 0–2 and 2–10 m; SPT at 3 and 4.5 m.
    QTest::newRow("layers, Ctrl+Return on the first row")
        << Page::Layers << 0 << int(Qt::Key_Return) << int(Qt::ControlModifier) << "top" << 10.0 << "bot";
    // The keypad's Enter is a key code of its own, Key_Enter, and carries KeypadModifier, so a
    // shortcut for Key_Return alone would miss it. The depth is 4.5 + (4.5 - 3) = 6.
    QTest::newRow("spt, keypad Ctrl+Enter")
        << Page::Spt << 0 << int(Qt::Key_Enter) << int(Qt::ControlModifier | Qt::KeypadModifier) << "depth" << 6.0
        << "n1";
    // Down adds a row only from the last one, hence the start on row 1, while the Ctrl+Enter cases
    // start on row 0.
    QTest::newRow("spt, Down on the last row")
        << Page::Spt << 1 << int(Qt::Key_Down) << int(Qt::NoModifier) << "depth" << 6.0 << "n1";
}

void TestTableKeys::new_row_by_keys()
{
    QFETCH(Page, page);
    QFETCH(int, from_row);
    QFETCH(int, pressed);
    QFETCH(int, mods);
    QFETCH(QString, first_key);
    QFETCH(double, first_value);
    QFETCH(QString, typed_key);
    Window w;
    // Without an active window there is no focus widget, and the focus checks below would fail
    // whatever the table did.
    QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
    w->show_page(page);
    DataTable* t = table_of(*w.w, page);
    // Column 1 matters for the Down case: the cursor keeps its column there, so the typing lands
    // in n1.
    t->setCurrentCell(from_row, 1);
    key(*w.w, Qt::Key(pressed), Qt::KeyboardModifiers(mods));
    QCOMPARE(t->rowCount(), 3); // after the last row, wherever the cursor was
    QCOMPARE(t->currentRow(), 2);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(t));
    // Typed without choosing a cell, so the value reaches typed_key only if the new row left the
    // cursor on the member after the started one.
    type(*w.w, "14");
    key(*w.w, Qt::Key_Return);
    key(*w.w, Qt::Key_S, Qt::ControlModifier);
    const Doc rows = w.saved()[page == Page::Layers ? "layers" : "spt"];
    QCOMPARE(rows.size(), std::size_t(3));
    // For layers this is 10, the bottom of the last layer, and not 2, the bottom of the layer the
    // cursor was on.
    QCOMPARE(rows[2][first_key.toStdString()].get<double>(), first_value);
    QCOMPARE(rows[2][typed_key.toStdString()].get<double>(), 14.0);

    // Down on a blank last row adds none.
    key(*w.w, Qt::Key_Return, Qt::ControlModifier);
    // The row just added already holds its started value, so it has to be emptied before it counts
    // as blank. Cells without an item are blank as they are and are skipped.
    for (int col = 0; col < t->columnCount(); ++col)
        if (t->item(3, col))
            t->item(3, col)->setText({});
    t->setCurrentCell(3, 0);
    key(*w.w, Qt::Key_Down);
    QCOMPARE(t->rowCount(), 4);
}

void TestTableKeys::new_table_fills_its_blank_row()
{
    // A new project's table offers one blank row: Ctrl+Enter goes there
    // rather than leaving it blank above the typed one.
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
    w->new_project();
    w->show_page(Page::Layers);
    DataTable* t = w->t_layers;
    QCOMPARE(t->rowCount(), 1);
    key(*w.w, Qt::Key_Return, Qt::ControlModifier);
    // The count stays at 1: the command moves the cursor into the blank row and adds nothing.
    QCOMPARE(t->rowCount(), 1);
    QCOMPARE(t->currentRow(), 0);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(t));
    type(*w.w, "0");
    key(*w.w, Qt::Key_Tab);
    type(*w.w, "3");
    key(*w.w, Qt::Key_Return);
    key(*w.w, Qt::Key_Return, Qt::ControlModifier); // now a row after the filled one
    QCOMPARE(t->rowCount(), 2);
    // The first layer was typed as 0 to 3, so the second starts at 3.
    QCOMPARE(cell(t, 1, 0), QStringLiteral("3"));
}

void TestTableKeys::insert_above_and_undo()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
    w->show_page(Page::Layers);
    DataTable* t = w->t_layers;
    // Starts in column 3 so that ending in column 1 shows the command choosing the column rather
    // than keeping the old one.
    t->setCurrentCell(1, 3);
    key(*w.w, Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(t->rowCount(), 3);
    QCOMPARE(t->currentRow(), 1);
    QCOMPARE(t->currentColumn(), 1); // the top is given: the bottom is next
    QCOMPARE(cell(t, 1, 0), QStringLiteral("2"));
    QCOMPARE(cell(t, 2, 0), QStringLiteral("2")); // the layer below, unchanged
    type(*w.w, "5");
    key(*w.w, Qt::Key_Return);
    QCOMPARE(cell(t, 1, 1), QStringLiteral("5"));
    // A typed cell sits as the loaded ones do.
    QCOMPARE(t->item(1, 1)->textAlignment(), t->item(0, 1)->textAlignment());
    // The comparison above would also pass if both cells were aligned wrongly in the same way;
    // this one pins the actual value.
    QCOMPARE(Qt::Alignment(t->item(1, 1)->textAlignment()), Qt::Alignment(Qt::AlignCenter));

    // Undo takes the typed bottom back, then the row; redo brings both.
    key(*w.w, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(cell(t, 1, 1), QString());
    key(*w.w, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(t->rowCount(), 2);
    // Two undos lead back to the state that was loaded, and the window must then count as
    // unmodified.
    QVERIFY(!w->is_modified());
    key(*w.w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    key(*w.w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    key(*w.w, Qt::Key_S, Qt::ControlModifier);
    const Doc layers = w.saved()["layers"];
    QCOMPARE(layers.size(), std::size_t(3));
    QCOMPARE(layers[1]["top"].get<double>(), 2.0);
    QCOMPARE(layers[1]["bot"].get<double>(), 5.0);
    // The old second layer is now the third and still ends at 10: inserting above it changed none
    // of its values.
    QCOMPARE(layers[2]["bot"].get<double>(), 10.0);
}

void TestTableKeys::delete_asks_for_more_than_one_row()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
    w->show_page(Page::Spt);
    DataTable* t = w->t_spt;
    // Two rows: asked, in Persian with the count; No keeps them.
    t->setCurrentCell(0, 2);
    // Shift+Down extends the selection from row 0 to row 1, which makes this a deletion of two
    // rows.
    key(*w.w, Qt::Key_Down, Qt::ShiftModifier);
    // No answer has been queued for this question, and the fake dialog then counts it as a No; the
    // Yes below has to be queued first.
    key(*w.w, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(w.dialogs->questions().size(), 1);
    QVERIFY(w.dialogs->questions()[0].text.contains(QStringLiteral("۲ ردیف")));
    QCOMPARE(t->rowCount(), 2);
    QVERIFY(!w->is_modified());
    // Yes removes both; undo brings them back.
    w.dialogs->question_answers.enqueue(true);
    key(*w.w, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(t->rowCount(), 0);
    key(*w.w, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(w.saved()["spt"].size(), std::size_t(0));
    key(*w.w, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(t->rowCount(), 2);
    // One row: not asked.
    t->clearSelection();
    // The selection is cleared before this, so that rows still selected from the earlier deletion
    // do not turn this into another two-row one.
    t->setCurrentCell(1, 0);
    key(*w.w, Qt::Key_Delete, Qt::ControlModifier);
    // The list of questions keeps growing through the test: still 2, from the No and the Yes
    // above, means that this deletion asked nothing.
    QCOMPARE(w.dialogs->questions().size(), 2);
    QCOMPARE(t->rowCount(), 1);
    key(*w.w, Qt::Key_S, Qt::ControlModifier);
    const Doc rows = w.saved()["spt"];
    QCOMPARE(rows.size(), std::size_t(1));
    QCOMPARE(rows[0]["depth"].get<double>(), 3.0);
}

void TestTableKeys::commands_are_named_with_their_keys()
{
    Window w;
    for (Page page : {Page::Layers, Page::Samples, Page::Spt}) {
        DataTable* t = table_of(*w.w, page);
        // The context menu holds the same commands as the buttons.
        QCOMPARE(t->contextMenuPolicy(), Qt::ActionsContextMenu);
        // Under ActionsContextMenu Qt builds the menu from the widget's own actions, so finding a
        // command in actions() is enough to know that the menu offers it.
        for (QAction* a : {t->act_add_row, t->act_insert_above, t->act_del_rows, t->act_paste, t->act_copy, t->act_sort})
            QVERIFY(t->actions().contains(a));
        // The buttons are told apart by position alone: insert above, add, delete, paste. Adding
        // or reordering buttons on a page means changing the keys list here and the indexes in
        // tab_order_and_leaving_the_table.
        const QList<QPushButton*> buttons = page_of(*w.w, page)->findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 4);
        // "Ctrl+Return" is not a part of "Ctrl+Shift+Return", so swapped tooltips on the first two
        // buttons would be noticed.
        const QStringList keys{"Ctrl+Shift+Return", "Ctrl+Return", "Ctrl+Del", "Ctrl+V"};
        for (int i = 0; i < 4; ++i) {
            QVERIFY2(buttons[i]->toolTip().contains(keys[i]), qPrintable(buttons[i]->toolTip()));
            QCOMPARE(buttons[i]->focusPolicy(), Qt::StrongFocus);
        }
        QVERIFY(buttons[1]->toolTip().contains(QStringLiteral("پایین")));
    }
}

void TestTableKeys::tab_order_and_leaving_the_table()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
    w->show_page(Page::Layers);
    DataTable* t = w->t_layers;
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(t));
    // Tab moves between cells; Ctrl+Tab leaves the table.
    t->setCurrentCell(0, 0);
    key(*w.w, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(t));
    QCOMPARE(t->currentColumn(), 1);
    key(*w.w, Qt::Key_Tab, Qt::ControlModifier);
    QVERIFY(QApplication::focusWidget() != t);
    // Backwards from the table: the buttons, last first, each ringed when
    // it has the focus; Space presses the one focused.
    t->setFocus();
    // Shift+Tab reaches a Qt widget as Key_Backtab with Shift held, so the backward steps send
    // that key and not Key_Tab.
    key(*w.w, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    const QList<QPushButton*> buttons = w->layers_page->findChildren<QPushButton*>();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(buttons[3]));
    key(*w.w, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(buttons[2]));
    key(*w.w, Qt::Key_Backtab, Qt::ShiftModifier);
    QPushButton* add = buttons[1];
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(add));
    // The ring is checked by picture: the button is grabbed with the focus and again after
    // buttons[0] has taken it, and the two images must differ.
    const QImage focused = add->grab().toImage();
    buttons[0]->setFocus();
    QVERIFY(add->grab().toImage() != focused);
    add->setFocus();
    key(*w.w, Qt::Key_Space);
    QCOMPARE(t->rowCount(), 3);
    // After the press the focus is back in the table, so the new row can be typed into straight
    // away.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(t));
}

void TestTableKeys::paste_by_keys_is_one_change()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
    w->show_page(Page::Spt);
    DataTable* t = w->t_spt;
    // Two rows as a spreadsheet copies them, with Persian digits.
    QApplication::clipboard()->setText(QStringLiteral("۶\t۸\t۹\t۱۱\r\n7.5\t9\t10\t12\r\n"));
    t->setCurrentCell(1, 0);
    key(*w.w, Qt::Key_Down); // a new row after the last, at 6 m
    QCOMPARE(t->currentRow(), 2);
    // Down keeps the column even though the depth is already filled in, so the paste starts at the
    // depth and replaces it.
    QCOMPARE(t->currentColumn(), 0);
    // Counted after Down, so the entry for adding that row is left out and the difference belongs
    // to the paste alone.
    const int before = w->edits->undo_stack()->count();
    key(*w.w, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w->edits->undo_stack()->count(), before + 1);
    key(*w.w, Qt::Key_S, Qt::ControlModifier);
    const Doc rows = w.saved()["spt"];
    // The clipboard holds two rows but only row 2 was there to take them; the paste adds the
    // fourth row itself, within the same undo entry.
    QCOMPARE(rows.size(), std::size_t(4));
    QCOMPARE(rows[2]["depth"].get<double>(), 6.0);
    QCOMPARE(rows[2]["n3"].get<double>(), 11.0);
    QCOMPARE(rows[3]["depth"].get<double>(), 7.5);
    QCOMPARE(rows[3]["n1"].get<double>(), 9.0);
}

void TestTableKeys::depth_order_told_and_sorted()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
    w->show_page(Page::Spt);
    DataTable* t = w->t_spt;
    t->setCurrentCell(1, 0);
    // The second test moves from 4.5 m to 1.5 m, above the first one at 3 m, which breaks the
    // order.
    type(*w.w, "1.5");
    key(*w.w, Qt::Key_Return);
    QVERIFY(!t->in_depth_order());
    QVERIFY2(w->statusBar()->currentMessage().contains(QStringLiteral("به ترتیب عمق نیستند")),
             qPrintable(w->statusBar()->currentMessage()));
    t->act_sort->trigger();
    QVERIFY(t->in_depth_order());
    key(*w.w, Qt::Key_S, Qt::ControlModifier);
    Doc rows = w.saved()["spt"];
    QCOMPARE(rows[0]["depth"].get<double>(), 1.5);
    QCOMPARE(rows[0]["n1"].get<double>(), 5.0); // the whole row moved
    QCOMPARE(rows[1]["depth"].get<double>(), 3.0);
    QCOMPARE(rows[1]["n1"].get<double>(), 4.0);
    // The sort is one change of its own.
    key(*w.w, Qt::Key_Z, Qt::ControlModifier);
    // One undo puts the rows back but keeps the typed 1.5, so the sort was not merged with the
    // edit before it.
    QCOMPARE(cell(t, 0, 0), QStringLiteral("3"));
    QCOMPARE(cell(t, 1, 0), QStringLiteral("1.5"));
}

void TestTableKeys::spt_page_shows_the_n_of_the_row_data()
{
    QTest::addColumn<int>("column"); // the cell typed over: n1 1, n2 2, n3 3, n 4
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // The fixture's first test: 4, 6 and 7 blows at 3 m.
    const QString lri = QStringLiteral("\u2066"), pdi = QStringLiteral("\u2069");
    // Typing over the first increment leaves N at 6 + 7 = 13, because that increment is not
    // counted.
    QTest::newRow("second and third increments") << 1 << "9" << lri + "N = 6 + 7 = 13" + pdi;
    QTest::newRow("a new third increment") << 3 << "12" << lri + "N = 6 + 12 = 18" + pdi;
    // An N entered directly takes precedence: the blows 4, 6 and 7 are still in the row but no sum
    // is shown.
    QTest::newRow("N entered") << 4 << "21" << lri + "N = 21" + pdi;
    // For a refusal written as blows/penetration, the blow count alone becomes N, without adding
    // the second increment's 6.
    QTest::newRow("refusal in the third") << 3 << "50/10" << lri + "N = 50" + pdi + " (امتناع)";
}

void TestTableKeys::spt_page_shows_the_n_of_the_row()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
    w->show_page(Page::Spt);
    DataTable* t = w->t_spt;
    QLabel* note = w->spt_page->row_note();
    QVERIFY(note && note->isVisibleTo(w->spt_page));
    t->setCurrentCell(0, column);
    type(*w.w, typed);
    key(*w.w, Qt::Key_Return);
    // The note follows the current row, so row 0 is selected again in case Return moved the cursor
    // on.
    t->setCurrentCell(0, column);
    // Only the beginning is compared; whatever the note says after N is left open.
    QVERIFY2(note->text().startsWith(QStringLiteral("ردیف ۱: ") + expected), qPrintable(note->text()));
    // The second row has its own.
    key(*w.w, Qt::Key_Down);
    QVERIFY2(note->text().startsWith(QStringLiteral("ردیف ۲: \u2066N = 7 + 9 = 16\u2069")), qPrintable(note->text()));
}

QTEST_MAIN(TestTableKeys)
#include "tst_tablekeys.moc"
