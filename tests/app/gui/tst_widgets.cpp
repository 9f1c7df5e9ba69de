// NumEdit and DataTable: reading, clamping and showing numbers; clipboard
// exchange; keys; rows; and the conversion of cells to and from records.
#include "app/widgets/datatable.h"
#include "app/widgets/numedit.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

using app::ColumnKind;
using app::DataTable;
using app::NumEdit;
using Doc = engine::ProjectDocument;

// Exercises the number field and the table directly, with no main window around them, and compares
// what they show with what they hand back as values. Table tests put text in through helper
// functions, the clipboard or records, then read it back from the cells or as records, so both
// directions of the conversion are covered. The clipboard and the default locale belong to the
// whole process, so they are put back after each test. The two metatype declarations let records
// and column kinds travel through QVariant, which the columns of test data need.
Q_DECLARE_METATYPE(Doc)
Q_DECLARE_METATYPE(app::ColumnKind)

namespace {

// One column each of the number, plasticity and text kinds. The order is relied on throughout:
// tests address depth, pi and desc as columns 0, 1 and 2, and the first string is the key in the
// records.
std::vector<app::ColumnDef> three_columns()
{
    return {{"depth", "depth", 80, ColumnKind::Num},
            {"pi", "pi", 80, ColumnKind::Pi},
            {"desc", "desc", 80, ColumnKind::Text}};
}

void fill(DataTable& t, const QList<QStringList>& rows)
{
    // The rows must exist before items can be placed in them. A list shorter than the columns
    // leaves the rest of its row without items, which several tests use on purpose: {"0"} fills
    // column 0 and leaves 1 and 2 bare. The table owns the items it is given.
    t.setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            t.setItem(r, c, new QTableWidgetItem(rows[r][c]));
}

QString text_at(const DataTable& t, int row, int col)
{
    const QTableWidgetItem* it = t.item(row, col);
    return it ? it->text() : QStringLiteral("<none>");
}

// Types \p text key by key, as a keyboard with any layout would.
void type_text(QWidget* w, const QString& text)
{
    // The key code stays unknown, so only the text of the event carries the character, and ۷ is
    // typed as easily as 7. One press is sent per UTF-16 unit, with no release.
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
    }
}

QLocale locale_named(const QString& name) { return name == u"C" ? QLocale::c() : QLocale(name); }

} // namespace

// QTest runs each private slot as a test, apart from cleanup and the slots ending in _data. A slot
// such as paste_data fills a table, and paste then runs once for each row of it, fetching columns
// by name; the names and types in QFETCH must therefore match those given to addColumn.
class TestWidgets : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test and after each data row. Without it a row run under fa_IR would leave
    // that locale to the tests that follow, and text left by one paste could reach another.
    void cleanup()
    {
        QLocale::setDefault(QLocale::c());
        QApplication::clipboard()->clear();
    }

    // ---- NumEdit ----------------------------------------------------------
    void fixed_text_data();
    void fixed_text();
    void reading_data();
    void reading();
    void editing_finished_shows_clamped_reading_data();
    void editing_finished_shows_clamped_reading();
    void set_value_does_not_clamp();
    void unit_label();

    // ---- DataTable --------------------------------------------------------
    void split_tsv_data();
    void split_tsv();
    void copy_first_range();
    void copy_without_selection_leaves_clipboard();
    void paste_data();
    void paste();
    void paste_empty_clipboard_does_nothing();
    void delete_key_empties_selected_cells();
    void backspace_in_open_editor_edits_text();
    void add_row_data();
    void add_row();
    void del_rows_removes_every_touched_row();
    void cell_value_data();
    void cell_value();
    void get_data_rows();
    void blow_count_refusal_is_readable();
    void cell_text_data();
    void cell_text();
    void set_data_fills_centred_rows();
    void six_digit_numbers_round_trip();
};

// ---- NumEdit --------------------------------------------------------------

void TestWidgets::fixed_text_data()
{
    // Decimals are an upper limit, not a fixed width: trailing zeros and a bare point are dropped,
    // so 2.0 with two decimals gives "2" and 1.5 gives "1.5".
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("dec");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole value without point") << 2.0 << 2 << "2";
    QTest::newRow("one decimal kept") << 1.5 << 2 << "1.5";
    QTest::newRow("zero") << 0.0 << 2 << "0";
    QTest::newRow("energy ratio 60") << 60.0 << 1 << "60";
    QTest::newRow("pressure 101.3") << 101.3 << 1 << "101.3";
    QTest::newRow("magnitude 6.5") << 6.5 << 2 << "6.5";
    // The double nearest to 2.675 lies slightly below it, so rounding to two decimals goes down to
    // 2.67, not up to 2.68.
    QTest::newRow("rounded from stored double") << 2.675 << 2 << "2.67";
    QTest::newRow("rounded up") << 0.3456 << 3 << "0.346";
    QTest::newRow("no decimals rounds to whole") << 12.6 << 0 << "13";
    // Rounding leaves a negative zero here; neither its sign nor its decimals may show.
    QTest::newRow("tiny negative is zero") << -0.001 << 2 << "0";
    QTest::newRow("more digits than shown") << 1.23456789 << 2 << "1.23";
}

void TestWidgets::fixed_text()
{
    QFETCH(double, value);
    QFETCH(int, dec);
    QFETCH(QString, expected);
    QCOMPARE(app::fixed_text(value, dec), expected);
}

void TestWidgets::reading_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    // Each case runs under both locales with the same expected value, since reading must not
    // depend on the system's language.
    for (const char* loc : {"C", "fa_IR"}) {
        const QString l = QString::fromLatin1(loc);
        // Adds a row tagged with its locale, such as "fa_IR letters read lo", and fills the first
        // column, so the values chained after it start at lo.
        auto row = [&](const char* name) -> QTestData& { return QTest::addRow("%s %s", loc, name) << l; };
        // Text that is empty or does not read gives the lower bound, not zero: with a range of 4.5
        // to 9, "" reads 4.5. A number outside the range gives the nearer bound.
        row("empty groundwater reads lo") << 0.0 << 50.0 << "" << 0.0;
        row("empty magnitude reads lo") << 4.5 << 9.0 << "" << 4.5;
        row("empty acceleration reads lo") << 0.01 << 1.5 << "" << 0.01;
        row("letters read lo") << 30.0 << 100.0 << "abc" << 30.0;
        row("above range reads hi") << 0.0 << 50.0 << "99" << 50.0;
        row("below range reads lo") << 4.5 << 9.0 << "3" << 4.5;
        row("Latin decimal") << 0.0 << 50.0 << "2.75" << 2.75;
        row("comma decimal") << 0.0 << 50.0 << "2,5" << 2.5;
        row("Persian digits and separator") << 0.0 << 50.0 << "۱۲٫۵" << 12.5;
        row("surrounding blanks") << 4.5 << 9.0 << " 7 " << 7.0;
    }
}

void TestWidgets::reading()
{
    QFETCH(QString, locale);
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(QString, text);
    QFETCH(double, expected);
    // Set before the field is made, so that its construction and its reading both happen under the
    // locale being tested.
    QLocale::setDefault(locale_named(locale));
    NumEdit field(lo, hi, 2);
    field.line_edit()->setText(text);
    QCOMPARE(field.value(), expected);
}

void TestWidgets::editing_finished_shows_clamped_reading_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<int>("dec");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    for (const char* loc : {"C", "fa_IR"}) {
        const QString l = QString::fromLatin1(loc);
        // Tags the row and fills in the locale, so the chained values start at lo and end with the
        // text typed and the text shown afterwards.
        auto row = [&](const char* name) -> QTestData& { return QTest::addRow("%s %s", loc, name) << l; };
        row("emptied groundwater shows 0") << 0.0 << 50.0 << 2 << "" << "0";
        row("emptied magnitude shows 4.5") << 4.5 << 9.0 << 2 << "" << "4.5";
        row("emptied acceleration shows 0.01") << 0.01 << 1.5 << 3 << "" << "0.01";
        row("out of range shows nearer bound") << 0.0 << 50.0 << 2 << "99" << "50";
        row("in range shows the value") << 4.5 << 9.0 << 2 << "7.25" << "7.25";
        row("Persian digits show in Latin") << 4.5 << 9.0 << 2 << "۷٫۵" << "7.5";
    }
}

void TestWidgets::editing_finished_shows_clamped_reading()
{
    QFETCH(QString, locale);
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(int, dec);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QLocale::setDefault(locale_named(locale));
    NumEdit field(lo, hi, dec);
    // Starts a third of the way up the range, so the old text is none of the expected ones: 0 to
    // 50 starts at 16.67 and 4.5 to 9 at 6. A field that ignored the edit would fail.
    field.setValue(lo + (hi - lo) / 3);
    QLineEdit* edit = field.line_edit();
    // Select all and Backspace empty the field through a real key, so the rows with nothing to
    // type are still edits by the user.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    type_text(edit, typed);
    QCOMPARE(edit->text(), typed); // the validator let every key through
    // Return ends the edit, and the text is rewritten only now: "99" stood unchanged in the check
    // above and becomes "50", and "۷٫۵" becomes "7.5".
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->text(), shown);
}

void TestWidgets::set_value_does_not_clamp()
{
    NumEdit field(0, 50, 2, "m");
    // The limit applies on reading, not on setting: the field shows 99 while value() returns 50.
    // Shown text and value can therefore differ until an edit ends.
    field.setValue(99);
    QCOMPARE(field.line_edit()->text(), QString("99"));
    QCOMPARE(field.value(), 50.0);
}

void TestWidgets::unit_label()
{
    NumEdit with_unit(0, 50, 2, "kPa");
    QVERIFY(with_unit.unit_label());
    QCOMPARE(with_unit.unit_label()->text(), QString("kPa"));
    QCOMPARE(with_unit.line_edit()->layoutDirection(), Qt::LeftToRight);
    NumEdit without(4.5, 9, 2);
    // A field made without a unit has no label at all, so callers must test the pointer before
    // using it.
    QCOMPARE(without.unit_label(), nullptr);
}

// ---- DataTable ------------------------------------------------------------

void TestWidgets::split_tsv_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QStringList>>("rows");
    // A line with no characters is dropped, but a line of tabs is a row of empty cells: two tabs
    // make three fields. Blanks around values survive here; trimming a number is left to the
    // paste, whose data turns " 5 " into "5".
    QTest::newRow("Windows line ends") << "1\t2\r\n3\t4\r\n" << QList<QStringList>{{"1", "2"}, {"3", "4"}};
    QTest::newRow("empty lines dropped") << "\n\nx\n\n" << QList<QStringList>{{"x"}};
    QTest::newRow("tabs only line kept") << "\t\t\n" << QList<QStringList>{{"", "", ""}};
    QTest::newRow("values untrimmed") << " a \tb" << QList<QStringList>{{" a ", "b"}};
    QTest::newRow("nothing") << "" << QList<QStringList>{};
}

void TestWidgets::split_tsv()
{
    QFETCH(QString, text);
    QFETCH(QList<QStringList>, rows);
    QCOMPARE(app::split_tsv(text), rows);
}

void TestWidgets::copy_first_range()
{
    DataTable t(three_columns());
    fill(t, {{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}});
    // takeItem hands the item over to the caller, hence the delete.
    delete t.takeItem(1, 1); // a cell without an item copies as ""
    // Rows 0 and 1 with all three columns; row 2 stays outside. The copied text has tabs between
    // cells and a line end between rows, but none after the last row.
    t.setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 2), true);
    t.copy();
    QCOMPARE(QApplication::clipboard()->text(), QString("a\tb\tc\nd\t\tf"));
}

void TestWidgets::copy_without_selection_leaves_clipboard()
{
    DataTable t(three_columns());
    fill(t, {{"a", "b", "c"}});
    // Text from elsewhere must survive a copy with nothing selected; writing an empty string would
    // lose it.
    QApplication::clipboard()->setText("kept");
    t.copy();
    QCOMPARE(QApplication::clipboard()->text(), QString("kept"));
}

void TestWidgets::paste_data()
{
    QTest::addColumn<int>("rows_before");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<int>("rows_after");
    QTest::addColumn<QList<QStringList>>("expected"); // whole table, "<none>" for no item
    QTest::addColumn<QList<int>>("marked");           // rows whose depth cell (a number column) does not read
    // A row and column of -1 mean no current cell, and the paste then starts at the first cell.
    // Otherwise it starts at the current cell and adds rows only as needed: three lines from row 1
    // of a two-row table need 1 + 3 = 4 rows, and row 0 stays untouched.
    QTest::newRow("empty table, no current cell, CR LF")
        << 0 << -1 << -1 << "1\t2\r\n3\t4\r\n" << 2
        << QList<QStringList>{{"1", "2", "<none>"}, {"3", "4", "<none>"}} << QList<int>{};
    // From column 1 of three there is room for two values: a and b land, c and d are left out,
    // which is the count of two in the notice.
    QTest::newRow("values past the last column dropped")
        << 1 << 0 << 1 << "a\tb\tc\td" << 1 << QList<QStringList>{{"<none>", "a", "b"}} << QList<int>{};
    QTest::newRow("grows to fit from the anchor row")
        << 2 << 1 << 0 << "x\ny\nz" << 4
        << QList<QStringList>{{"<none>", "<none>", "<none>"}, {"x", "<none>", "<none>"},
                              {"y", "<none>", "<none>"}, {"z", "<none>", "<none>"}}
        << QList<int>{1, 2, 3};
    QTest::newRow("never shrinks; blanks become empty items, values trimmed")
        << 3 << 0 << 0 << " 5 \t\t" << 3
        << QList<QStringList>{{"5", "", ""}, {"<none>", "<none>", "<none>"}, {"<none>", "<none>", "<none>"}}
        << QList<int>{};
    // Numbers are written as typed ones are; text columns keep what came.
    QTest::newRow("Persian digits, decimal and group separators normalised")
        << 0 << -1 << -1 << "۱۲٫۵\t۱٬۲۳۴\t۱۲٫۵\n1,234.5\tnp\t7,5\n7..5\t12,5\t" << 3
        << QList<QStringList>{{"12.5", "1234", "۱۲٫۵"}, {"1234.5", "np", "7,5"}, {"7..5", "12.5", ""}}
        << QList<int>{2};
}

void TestWidgets::paste()
{
    QFETCH(int, rows_before);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, clip);
    QFETCH(int, rows_after);
    QFETCH(QList<QStringList>, expected);
    QFETCH(QList<int>, marked);
    DataTable t(three_columns());
    t.setRowCount(rows_before);
    if (row >= 0)
        t.setCurrentCell(row, col);
    QApplication::clipboard()->setText(clip);
    // The spy has to be in place before the paste, since it records only signals sent after it is
    // made.
    QSignalSpy notice(&t, &DataTable::notice);
    t.paste();
    QCOMPARE(t.rowCount(), rows_after);
    // Values past the last column are left out, and the table says so.
    QCOMPARE(notice.count(), QTest::currentDataTag() == QByteArray("values past the last column dropped") ? 1 : 0);
    if (!notice.isEmpty())
        QCOMPARE(notice.at(0).at(0).toString(), QStringLiteral("۲ مقدار چسبانده نشد: از خانهٔ جاری تا پایان جدول فقط ۲ ستون جا دارد."));
    for (int r = 0; r < expected.size(); ++r)
        for (int c = 0; c < 3; ++c) {
            QCOMPARE(text_at(t, r, c), expected[r][c]);
            // Only the pasted block is checked for alignment. With no current cell, row and col
            // are -1, and the maximum with 0 makes the block start at the first cell.
            if (t.item(r, c) && r >= std::max(row, 0) && c >= std::max(col, 0))
                QCOMPARE(t.item(r, c)->textAlignment(), int(Qt::AlignCenter)); // as loaded cells
        }
    // A pasted number that does not read is marked as a typed one is: the
    // cell says so when the pointer rests on it, and the table knows it.
    for (int r = 0; r < t.rowCount(); ++r) {
        // Covers rows the paste did not touch as well: a depth cell without an item must count as
        // readable.
        QCOMPARE(t.unreadable(r, 0), marked.contains(r));
        if (t.item(r, 0))
            QCOMPARE(!t.item(r, 0)->toolTip().isEmpty(), marked.contains(r));
    }
}

void TestWidgets::paste_empty_clipboard_does_nothing()
{
    DataTable t(three_columns());
    fill(t, {{"a", "b", "c"}});
    t.setCurrentCell(0, 0);
    // An empty clipboard gives no rows to write, so the current cell must keep its "a" rather than
    // be emptied.
    QApplication::clipboard()->setText(QString());
    t.paste();
    QCOMPARE(t.rowCount(), 1);
    QCOMPARE(text_at(t, 0, 0), QString("a"));
}

void TestWidgets::delete_key_empties_selected_cells()
{
    for (Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace}) {
        DataTable t(three_columns());
        fill(t, {{"a", "b", "c"}, {"d", "e", "f"}});
        // Columns 1 and 2 only, so neither row is wholly selected: the cells become empty and both
        // rows stay. With whole rows selected, Delete removes the rows instead, as the undo tests
        // show.
        t.setRangeSelected(QTableWidgetSelectionRange(0, 1, 1, 2), true);
        QTest::keyClick(&t, key);
        QCOMPARE(t.rowCount(), 2);
        QCOMPARE(text_at(t, 0, 0), QString("a"));
        QCOMPARE(text_at(t, 0, 1), QString(""));
        QCOMPARE(text_at(t, 1, 2), QString(""));
        QCOMPARE(text_at(t, 1, 0), QString("d"));
    }
}

void TestWidgets::backspace_in_open_editor_edits_text()
{
    DataTable t(three_columns());
    fill(t, {{"abc", "x", "y"}});
    // The editor is found through the keyboard focus below, so the table has to be on screen
    // first.
    t.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t));
    t.setCurrentCell(0, 0);
    // The whole row is selected so that a Backspace taken by the table instead of the editor would
    // show: it would empty "x" and "y" too.
    t.setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 2), true);
    t.editItem(t.item(0, 0));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    // The editor may open with its text selected, and Backspace would then clear all of it. With
    // no selection and the cursor at the end, one character goes: "abc" becomes "ab".
    editor->deselect();
    editor->end(false);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QCOMPARE(editor->text(), QString("ab"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits through a queued call
    QCOMPARE(text_at(t, 0, 0), QString("ab"));
    QCOMPARE(text_at(t, 0, 1), QString("x")); // the other selected cells kept
}

void TestWidgets::add_row_data()
{
    // The new row goes below the current one, at current + 1; with no current row it goes to the
    // end, which is index 4 in a table of four rows.
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("inserted_at");
    QTest::newRow("no current row appends") << -1 << 4;
    QTest::newRow("row 2 current inserts at 3") << 2 << 3;
    QTest::newRow("last row current appends after it") << 3 << 4;
}

void TestWidgets::add_row()
{
    QFETCH(int, current);
    QFETCH(int, inserted_at);
    DataTable t(three_columns());
    fill(t, {{"0"}, {"1"}, {"2"}, {"3"}});
    // Column 1 is made current so that the later check for column 0 proves that the cursor moved
    // to the start of the new row.
    if (current >= 0)
        t.setCurrentCell(current, 1);
    t.add_row();
    QCOMPARE(t.rowCount(), 5);
    QCOMPARE(text_at(t, inserted_at, 0), QString("<none>"));
    QCOMPARE(t.currentRow(), inserted_at);
    QCOMPARE(t.currentColumn(), 0);
    QStringList order;
    for (int r = 0; r < 5; ++r)
        order.append(text_at(t, r, 0));
    // With the new row taken out, the old rows must still be in their order.
    order.removeAt(inserted_at);
    QCOMPARE(order, QStringList({"0", "1", "2", "3"}));
}

void TestWidgets::del_rows_removes_every_touched_row()
{
    DataTable t(three_columns());
    fill(t, {{"0"}, {"1"}, {"2"}, {"3"}, {"4"}});
    t.del_rows(); // nothing selected: nothing happens
    QCOMPARE(t.rowCount(), 5);
    // The second selection adds to the first, so rows 1 and 3 are both touched. Row 1 is touched
    // only at a cell without an item, which a list of selected items would not contain. Indexes
    // shift as rows go: removing 1 and then 3 from the top down would take the row "4" and leave
    // "3" behind.
    t.setRangeSelected(QTableWidgetSelectionRange(1, 2, 1, 2), true); // a cell without item
    t.setRangeSelected(QTableWidgetSelectionRange(3, 0, 3, 0), true);
    t.del_rows();
    QCOMPARE(t.rowCount(), 3);
    QCOMPARE(text_at(t, 0, 0), QString("0"));
    QCOMPARE(text_at(t, 1, 0), QString("2"));
    QCOMPARE(text_at(t, 2, 0), QString("4"));
}

void TestWidgets::cell_value_data()
{
    QTest::addColumn<ColumnKind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Doc>("expected");
    QTest::newRow("num decimal comma") << ColumnKind::Num << "2,5" << Doc(2.5);
    QTest::newRow("num Persian twelve") << ColumnKind::Num << "۱۲" << Doc(12.0);
    // What does not read as a number is kept as typed, never lost.
    QTest::newRow("num letters kept as typed") << ColumnKind::Num << "x7" << Doc("x7");
    // Group separators are not removed here. The paste does that before the text reaches a cell,
    // so "1,234.5" pasted in a number column becomes "1234.5", while the same text given directly
    // stays a string.
    QTest::newRow("num thousands separator kept as typed") << ColumnKind::Num << "1,234.5" << Doc("1,234.5");
    QTest::newRow("num refusal notation kept exactly") << ColumnKind::Num << "50/10" << Doc("50/10");
    QTest::newRow("num placeholder kept") << ColumnKind::Num << "—" << Doc("—");
    // The one spelling that is changed: "np" is stored in capitals, whereas "N.P." stays exactly
    // as it was typed.
    QTest::newRow("pi np") << ColumnKind::Pi << "np" << Doc("NP");
    QTest::newRow("pi number") << ColumnKind::Pi << "12" << Doc(12.0);
    QTest::newRow("pi N.P. kept as text") << ColumnKind::Pi << "N.P." << Doc("N.P.");
    QTest::newRow("pi question mark kept") << ColumnKind::Pi << "?" << Doc("?");
    QTest::newRow("text as typed") << ColumnKind::Text << "SM" << Doc("SM");
    QTest::newRow("blows Persian twelve") << ColumnKind::Blows << "۱۲" << Doc(12.0);
    QTest::newRow("blows refusal kept as typed") << ColumnKind::Blows << "50/10" << Doc("50/10");
    QTest::newRow("blows R kept as typed") << ColumnKind::Blows << "R" << Doc("R");
    QTest::newRow("blows too few for a refusal kept as typed") << ColumnKind::Blows << "10/10" << Doc("10/10");
    QTest::newRow("blows letter o kept as typed") << ColumnKind::Blows << "1O" << Doc("1O");
}

void TestWidgets::cell_value()
{
    QFETCH(ColumnKind, kind);
    QFETCH(QString, text);
    QFETCH(Doc, expected);
    const Doc got = app::cell_value(text, kind);
    // Compared as dumped text so that a failure prints both values.
    QCOMPARE(QString::fromStdString(got.dump()), QString::fromStdString(expected.dump()));
    QCOMPARE(got.is_number_float(), expected.is_number_float()); // numbers are doubles: 12 is 12.0
}

void TestWidgets::blow_count_refusal_is_readable()
{
    // The window reads a blow count as the analysis does: refusal notation
    // is readable, unmarked, and stays in the project as typed; a mistyped
    // count is kept as typed too, but marked. The same notation in a plain
    // number column is no number.
    DataTable t({{"depth", "depth", 80, ColumnKind::Num}, {"n3", "n3", 80, ColumnKind::Blows}});
    // fill places plain items, so the marks checked below come from the table itself. Row 3 has
    // refusal notation in the depth column and "R" in the blow column: the first must be
    // unreadable and the second readable.
    fill(t, {{"4", "50/8cm"}, {"5", ">50"}, {"6", "1O"}, {"50/10", "R"}});
    QVERIFY(!t.unreadable(0, 1) && !t.unreadable(1, 1) && !t.unreadable(3, 1));
    QVERIFY(t.item(0, 1)->toolTip().isEmpty() && t.item(3, 1)->toolTip().isEmpty());
    QVERIFY(t.unreadable(2, 1));
    QVERIFY(!t.item(2, 1)->toolTip().isEmpty());
    QVERIFY(t.unreadable(3, 0));
    const Doc rows = t.get_data();
    QVERIFY(rows[0]["n3"] == Doc("50/8cm"));
    QVERIFY(rows[1]["n3"] == Doc(">50"));
    QVERIFY(rows[2]["n3"] == Doc("1O"));
    QVERIFY(rows[3]["n3"] == Doc("R"));
}

void TestWidgets::get_data_rows()
{
    DataTable t(three_columns());
    fill(t, {{"  ", " ", "   "},           // only spaces: skipped
             {"", "", " sand, loose "},    // only a description: read, null depth
             {"abc", "", ""},              // letters in a number cell: kept
             {" 3 ", "NP", ""}});
    t.setRowCount(5);                      // a row without items: skipped
    const Doc got = t.get_data();
    // Three records come from five rows, so a record's index is not its row: record 0 is row 1.
    // Empty number and plasticity cells become null, an empty text cell becomes "", and blanks
    // around the text are trimmed.
    const Doc expected = Doc::parse(R"([
        {"depth": null, "pi": null, "desc": "sand, loose"},
        {"depth": "abc", "pi": null, "desc": ""},
        {"depth": 3.0, "pi": "NP", "desc": ""}])");
    QCOMPARE(QString::fromStdString(got.dump()), QString::fromStdString(expected.dump()));
    QCOMPARE(text_at(t, 2, 0), QString("abc")); // reading changes nothing on screen
    QCOMPARE(t.rowCount(), 5);
}

void TestWidgets::cell_text_data()
{
    QTest::addColumn<Doc>("value");
    QTest::addColumn<QString>("expected");
    // Doubles are shown with six significant digits and turn to exponent form when very large or
    // very small. Integers keep all their digits, so 1234567 and 1234567.0 show differently.
    // Strings pass through with their blanks.
    QTest::newRow("null") << Doc() << "";
    QTest::newRow("double with fraction") << Doc(12.5) << "12.5";
    QTest::newRow("whole double") << Doc(2.0) << "2";
    QTest::newRow("six significant digits") << Doc(123.4567891) << "123.457";
    QTest::newRow("a million in exponent form") << Doc(1234567.0) << "1.23457e+06";
    QTest::newRow("tiny in exponent form") << Doc(0.00005) << "5e-05";
    QTest::newRow("integer digits") << Doc(1234567) << "1234567";
    QTest::newRow("string unchanged") << Doc(" NP ") << " NP ";
}

void TestWidgets::cell_text()
{
    QFETCH(Doc, value);
    QFETCH(QString, expected);
    QCOMPARE(app::cell_text(value), expected);
}

void TestWidgets::set_data_fills_centred_rows()
{
    DataTable t(three_columns());
    fill(t, {{"old"}, {"old"}, {"old"}});
    // Replaces the three old rows with two. A key without a column is ignored, and a column
    // without a key gets an item with empty text, not a bare cell, so it can carry the centring
    // checked below.
    t.set_data(Doc::parse(R"([{"depth": 1.5, "pi": 12, "extra": 1}, {"desc": "x"}])"));
    QCOMPARE(t.rowCount(), 2);
    QCOMPARE(text_at(t, 0, 0), QString("1.5"));
    QCOMPARE(text_at(t, 0, 1), QString("12"));
    QCOMPARE(text_at(t, 0, 2), QString(""));
    QCOMPARE(text_at(t, 1, 2), QString("x"));
    QCOMPARE(t.item(1, 0)->textAlignment(), int(Qt::AlignCenter));
    // A value that is not a list counts as no rows: the table is emptied, and the earlier rows do
    // not stay.
    t.set_data(Doc("not a list"));
    QCOMPARE(t.rowCount(), 0);
}

void TestWidgets::six_digit_numbers_round_trip()
{
    DataTable t(three_columns());
    // Records are rebuilt from the text on screen, so digits past the sixth do not come back:
    // 1234567 shows as "1.23457e+06" and reads as 1234570. The exponent form that the table writes
    // must also be readable by it.
    t.set_data(Doc::parse(R"([{"depth": 3.14159265, "pi": 1234567.0}])"));
    QCOMPARE(text_at(t, 0, 0), QString("3.14159"));
    const Doc back = t.get_data();
    QCOMPARE(back[0]["depth"].get<double>(), 3.14159);
    QCOMPARE(back[0]["pi"].get<double>(), 1234570.0);
}

// Supplies main with a QApplication, which widgets and the clipboard need. The moc file is
// included after it because the test class is declared in this source file and not in a header.
QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
