/*
 * Shows project records as centred text cells, turns the cells back into records, and reports
 * changes as before and after snapshots of the whole table. Typing, pasting, clearing, sorting and
 * the row commands alter cells first and then reach _record, which compares the table's texts with
 * recorded_ and emits changed. The itemChanged handler marks the touched cell and emits edited;
 * batch_ holds back its recording while many cells change, and marking_ and restoring_ silence it.
 * Loading and restore set recorded_ themselves, so they are not reported as changes. Column keys
 * such as top, bot, depth and n1 decide sorting and a new row's first values.
 */
#include "app/widgets/datatable.h"

#include "app/qnumbers.h"
#include "app/style.h"
#include "app/project/cellcheck.h"
#include "app/ui_texts.h"
#include "engine/input.h"
#include "numtext/digits.h"
#include "numtext/format.h"
#include "numtext/parse.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

namespace app {

namespace {

/// Counts one change made of many cell changes while it lives.
struct Batch {
    // Refers to the table's own counter, so nested batches add up and the count drops again on
    // every way out of the scope.
    int& depth;
    explicit Batch(int& d) : depth(d) { ++depth; }
    ~Batch() { --depth; }
    // A copy would lower the count in its destructor without having raised it.
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
};

/// The text of cell (\p row, \p column) in \p texts; empty outside.
QString text_at(const TableTexts& texts, int row, int column)
{
    // A row past the end and a column past the end both give an empty text, so texts with fewer
    // rows or shorter rows can be compared cell by cell. The row must not be negative.
    return row < texts.size() ? texts[row].value(column) : QString();
}

/// The rows of \p texts that hold some text, trimmed: what the project sees.
TableTexts filled_rows(const TableTexts& texts)
{
    // restore compares two such lists, so a difference in blank rows or in outer spaces does not
    // count as an edit.
    TableTexts out;
    for (const QStringList& row : texts) {
        QStringList trimmed;
        bool blank = true;
        for (const QString& t : row) {
            trimmed.append(t.trimmed());
            blank = blank && trimmed.back().isEmpty();
        }
        if (!blank)
            out.append(trimmed);
    }
    return out;
}

/// The number a cell text reads as; none for blank or unreadable text.
std::optional<double> number_in(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return engine::num(t.toStdString());
}

/// The key of the column that gives a row's depth: a layer's top, a
/// sample's or a test's depth; "" when there is none.
std::string_view depth_key(const std::vector<ColumnDef>& columns)
{
    // The first match in column order wins. The view points into that column's key, so it is valid
    // only as long as the columns are.
    for (const ColumnDef& c : columns)
        if (c.key == "top" || c.key == "depth")
            return c.key;
    return {};
}

/// True when the depths in column \p col that read never decrease down
/// the rows of \p texts.
bool depth_ordered(const TableTexts& texts, int col)
{
    // A table without a depth column counts as ordered, so it cannot raise the out-of-order
    // notice.
    if (col < 0)
        return true;
    std::optional<double> last;
    for (const QStringList& row : texts) {
        const std::optional<double> d = number_in(row.value(col));
        // A depth that does not read is skipped without forgetting the last good one: 1, blank, 3,
        // 2 fails at 2 because 3 is still remembered.
        if (!d)
            continue;
        // Equal depths pass, so 1, 1, 2 is in order.
        if (last && *d < *last)
            return false;
        last = d;
    }
    return true;
}

/// The SPT step used after a single test, m.
constexpr double FIRST_SPT_STEP = 1.5;

} // namespace

// The layer rule is tried first and ends the function, so a table with both top and bot never
// reaches the SPT rule. A table that fits neither rule gets an empty list.
std::vector<std::pair<std::string, QString>> row_start(const std::vector<ColumnDef>& columns,
                                                       const QStringList& above, const QStringList& above2)
{
    const auto column = [&](std::string_view key) {
        for (int i = 0; i < int(columns.size()); ++i)
            if (columns[std::size_t(i)].key == key)
                return i;
        return -1;
    };
    const auto read = [](const QStringList& row, int col) {
        // QStringList::value gives an empty text on an empty list, so a row above that does not
        // exist reads as no number.
        return col < 0 ? std::nullopt : number_in(row.value(col));
    };
    std::vector<std::pair<std::string, QString>> out;
    const int top = column("top");
    const int bot = column("bot");
    if (top >= 0 && bot >= 0) {
        // A layer above with bot 4 starts the new one at top 4; if bot is blank or unreadable, top
        // stays empty.
        if (const auto b = read(above, bot))
            out.emplace_back("top", short_number(*b));
        return out;
    }
    const int depth = column("depth");
    if (depth >= 0 && column("n1") >= 0) {
        if (const auto d1 = read(above, depth)) {
            const auto d2 = read(above2, depth);
            // Depths 4 then 6 give a step of 2 and a new depth of 8. If the row before is missing,
            // unreadable or not shallower than the last, the fixed step is used: 6 gives 7.5.
            const double step = d2 && *d1 > *d2 ? *d1 - *d2 : FIRST_SPT_STEP;
            out.emplace_back("depth", short_number(*d1 + step));
        }
    }
    return out;
}

QList<QStringList> split_tsv(const QString& text)
{
    QString plain = text;
    // Line ends of CR LF become plain LF, so no carriage return sticks to the last value of a
    // line.
    plain.remove(u'\r');
    QList<QStringList> rows;
    // A line of TABs alone is not empty and still makes a row of empty values, while a blank row
    // of a one-column copy is an empty line and drops out.
    for (const QString& line : plain.split(u'\n', Qt::SkipEmptyParts))
        rows.append(line.split(u'\t'));
    return rows;
}

QString join_tsv(const QList<QStringList>& rows)
{
    QStringList lines;
    lines.reserve(rows.size());
    for (const QStringList& row : rows)
        lines.append(row.join(u'\t'));
    return lines.join(u'\n');
}

QString cell_text(const engine::ProjectDocument& v)
{
    if (v.is_null())
        return {};
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    if (v.is_number_float())
        return short_number(v.get<double>());
    // Unsigned numbers are taken before the signed case, so one beyond the signed 64-bit range
    // keeps its value.
    if (v.is_number_unsigned())
        return QString::number(v.get<std::uint64_t>());
    if (v.is_number_integer())
        return QString::number(v.get<std::int64_t>());
    // A value no column expects (true, a list…) is shown as written, not lost.
    return QString::fromStdString(v.dump());
}

QString pasted_text(const QString& text, ColumnKind kind)
{
    const QString trimmed = text.trimmed();
    if (kind == ColumnKind::Text || trimmed.isEmpty())
        return trimmed;
    // The mark is recognised in any letter case but stays in the cell as typed; cell_value writes
    // it in capitals into the record.
    if (kind == ColumnKind::Pi && trimmed.toUpper() == u"NP")
        return trimmed;
    if (const auto v = numtext::parse(trimmed.toStdString(), numtext::Groups::accept))
        return QString::fromStdString(numtext::shortest(*v));
    return trimmed;
}

// Expects trimmed text, as row_texts and the judging code pass it. A Text column returns before
// any number is tried, so "12" there stays a string.
engine::ProjectDocument cell_value(const QString& text, ColumnKind kind)
{
    const std::string s = text.toStdString();
    switch (kind) {
    case ColumnKind::Text:
        return s;
    case ColumnKind::Pi:
        if (text.toUpper() == u"NP")
            return "NP";
        // A text that is neither the mark nor a number goes into the record as a string, which
        // leaves the judging of it to check_cell.
        if (auto v = engine::num(s))
            return *v;
        return s;
    case ColumnKind::Blows: // refusal notation stays as typed, as any text
    case ColumnKind::Num:
        break;
    }
    if (auto v = engine::num(s))
        return *v;
    return s;
}

// The base class is built before columns_, so the column count is read from the parameter before
// the move empties it.
DataTable::DataTable(std::vector<ColumnDef> columns, QWidget* parent)
    : QTableWidget(0, int(columns.size()), parent), columns_(std::move(columns))
{
    QStringList headers;
    for (const ColumnDef& c : columns_)
        headers.append(c.header);
    setHorizontalHeaderLabels(headers);
    for (int i = 0; i < int(columns_.size()); ++i) {
        setColumnWidth(i, columns_[i].width);
        const ColumnDef& c = columns_[i];
        if (!c.about.isEmpty())
            horizontalHeaderItem(i)->setToolTip(ui::column_tooltip(c.header, c.about, c.unit, c.range));
    }
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setDefaultSectionSize(28);
    verticalHeader()->setVisible(true);
    setAlternatingRowColors(true);
    setStyleSheet(DATA_TABLE_QSS.toString());
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A cell typed into an empty place is centred as loaded and pasted ones are.
    auto* prototype = new QTableWidgetItem;
    prototype->setTextAlignment(Qt::AlignCenter);
    setItemPrototype(prototype);
    _commands();

    // A row header selects its row (Ctrl adds it to the selection). The
    // view's own handling looks for the row's first cell at the far end of
    // the viewport, which in right-to-left layout lies past the last column.
    disconnect(verticalHeader(), SIGNAL(sectionPressed(int)), this, SLOT(selectRow(int)));
    connect(verticalHeader(), &QHeaderView::sectionPressed, this, [this](int row) {
        if (row < 0 || row >= rowCount() || columnCount() == 0)
            return;
        // The current cell is moved with NoUpdate first, so the selection changes only in the
        // select call, where Ctrl decides between adding the row and replacing the selection.
        const bool add = QApplication::keyboardModifiers() & Qt::ControlModifier;
        selectionModel()->setCurrentIndex(model()->index(row, 0), QItemSelectionModel::NoUpdate);
        selectionModel()->select(QItemSelection(model()->index(row, 0), model()->index(row, columnCount() - 1)),
                                 add ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect);
    });

    // A blank row is no record: inserted rows are always blank, and removing
    // rows is an edit only when one of them holds text.
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // _mark changes the item's look, which raises itemChanged again; without the marking_ test
        // that would emit edited a second time. During a restore or a sort the caller reports once
        // at the end.
        if (marking_ || restoring_)
            return;
        _mark(item);
        emit edited();
        // Inside a batch the cell is still marked and edited still goes out, but the record is
        // left to the code that opened the batch, so a paste becomes one change and not one per
        // cell.
        if (batch_ == 0)
            _record(TableEdit::Cell);
    });
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) {
                // The texts can be read only before the rows go, so the answer is kept in
                // removing_text_ for the rowsRemoved handler. The loop stops at the first row that
                // holds text.
                for (int row = first; row <= last && !removing_text_; ++row) {
                    bool blank = true;
                    row_texts(row, &blank);
                    removing_text_ = !blank;
                }
            });
    connect(model(), &QAbstractItemModel::rowsRemoved, this, [this] {
        // The flag is cleared before restoring_ is tested, so a removal during a restore leaves
        // nothing behind for the next removal.
        if (std::exchange(removing_text_, false) && !restoring_)
            emit edited();
    });
}

void DataTable::_commands()
{
    // Builds one action, with its keys, tooltip and slot, and adds it to the table. The first key
    // in the list is the one named in the tooltip.
    const auto command = [this](QStringView text, QStringView what, QList<QKeySequence> keys, QStringView more,
                                void (DataTable::*slot)()) {
        auto* act = new QAction(ui::s(text), this);
        act->setShortcuts(keys);
        // The shortcut also works while a child of the table, such as an open cell editor, has the
        // focus. That is why the row commands call commit_editor first.
        act->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        act->setShortcutVisibleInContextMenu(true);
        QString key_text = keys.isEmpty() ? QString() : keys.first().toString(QKeySequence::NativeText);
        act->setToolTip(key_text.isEmpty() ? ui::s(what) : ui::command_tip(what, ui::key_hint(key_text) + ui::s(more)));
        connect(act, &QAction::triggered, this, slot);
        addAction(act);
        return act;
    };
    // Return and the keypad's Enter are different keys in Qt, so both are listed.
    act_add_row = command(ui::BTN_ADD_ROW, ui::TIP_ADD_ROW,
                          {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)},
                          ui::KEYS_DOWN_ON_LAST, &DataTable::add_row);
    act_insert_above = command(ui::BTN_INSERT_ABOVE, ui::TIP_INSERT_ABOVE,
                               {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Return),
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Enter)},
                               {}, &DataTable::insert_row_above);
    act_del_rows = command(ui::BTN_DEL_ROWS, ui::TIP_DEL_ROWS, {QKeySequence(Qt::CTRL | Qt::Key_Delete)}, {},
                           &DataTable::del_rows);
    act_copy = command(ui::ACT_COPY_CELLS, ui::ACT_COPY_CELLS, {QKeySequence::Copy}, {}, &DataTable::copy);
    act_paste = command(ui::BTN_PASTE, ui::TIP_PASTE, {QKeySequence::Paste}, {}, &DataTable::paste);
    // Without a depth column act_sort stays null, so code that uses it must test it.
    if (!depth_key(columns_).empty())
        act_sort = command(ui::ACT_SORT_ROWS, ui::ACT_SORT_ROWS, {}, {}, &DataTable::sort_by_depth);
    // The context menu lists the table's actions in the order in which they were added above.
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

int DataTable::_column(std::string_view key) const
{
    for (int i = 0; i < int(columns_.size()); ++i)
        if (columns_[std::size_t(i)].key == key)
            return i;
    return -1;
}

void DataTable::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+Tab leaves the table, as Tab leaves any other widget.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && (event->modifiers() & Qt::ControlModifier)) {
        commit_editor();
        // Shift with Tab usually arrives as Backtab, but Tab with the Shift modifier is taken as
        // backwards too.
        const bool back = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        // The call names QWidget because the item view's own version refuses to move the focus
        // while Tab moves between cells.
        QWidget::focusNextPrevChild(!back);
        return;
    }
    // Down on the last row, when it holds values, goes on into a new row.
    if (event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier && rowCount() > 0
        && currentRow() == rowCount() - 1) {
        // The open text must be in its cell before the row is tested, or a row with its first
        // value still in the editor would count as blank.
        commit_editor();
        bool blank = true;
        row_texts(currentRow(), &blank);
        if (!blank) {
            const int col = currentColumn();
            add_row();
            // add_row makes the first empty cell current; Down should stay in its column, so the
            // current cell is set again.
            if (col >= 0)
                setCurrentCell(rowCount() - 1, col);
            return;
        }
    }
    if (event->matches(QKeySequence::Paste)) {
        paste();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && state() != EditingState) {
        // Whole rows selected (a row header clicked): Delete removes them.
        if (event->key() == Qt::Key_Delete && !selectionModel()->selectedRows().isEmpty()) {
            del_rows();
            return;
        }
        {
            // The scope ends before _record, so the batch is over when slots of changed run. Each
            // setText still passes through itemChanged, which clears the cell's mark.
            const Batch batch(batch_);
            for (QTableWidgetItem* item : selectedItems())
                item->setText(QString());
        }
        _record(TableEdit::Clear);
        return;
    }
    QTableWidget::keyPressEvent(event);
}

namespace {

/// The judgement of \p text in column \p c: by its project column when it
/// has one, else by its kind alone.
project::CellCheck judge(const ColumnDef& c, const QString& text)
{
    // An empty cell is not checked and gets a default result.
    if (text.isEmpty())
        return {};
    // Stands in for a project column when the definition has no limits, so that the check has the
    // key and the kind to go by.
    const project::Column by_kind{c.key, {}, c.width, c.kind, {}, {}};
    return project::check_cell(c.limits ? *c.limits : by_kind, cell_value(text, c.kind));
}

} // namespace

bool DataTable::unreadable(int row, int column) const
{
    if (column < 0 || column >= int(columns_.size()))
        return false;
    // item gives null for a cell never filled and for a row outside the table; both are judged as
    // empty text.
    const QTableWidgetItem* it = item(row, column);
    return judge(columns_[column], it ? it->text().trimmed() : QString()).verdict == project::Verdict::NotNumber;
}

void DataTable::_mark(QTableWidgetItem* it)
{
    if (!it || it->column() < 0 || it->column() >= int(columns_.size()))
        return;
    // Any verdict other than Ok or Unusual gets the fill for bad cells; Unusual gets the milder
    // warning fill and wording.
    const project::CellCheck check = judge(columns_[it->column()], it->text().trimmed());
    const bool ok = check.verdict == project::Verdict::Ok;
    const bool warn = check.verdict == project::Verdict::Unusual;
    const QString tip = ok ? QString() : ui::cell_problem_tip(QString::fromStdString(check.problem), warn);
    const QVariant fill = ok ? QVariant() : QVariant(QBrush(QColor((warn ? UNUSUAL_CELL_FILL : BAD_CELL_FILL).toString())));
    // Skips cells that already look right, which spares the view needless change signals.
    if (it->data(Qt::BackgroundRole) == fill && it->toolTip() == tip)
        return;
    marking_ = true;
    it->setData(Qt::BackgroundRole, fill);
    it->setToolTip(tip);
    marking_ = false;
}

void DataTable::commit_editor()
{
    if (!editing())
        return;
    // The open editor is the one widget the delegate has put on the viewport.
    for (QWidget* editor : viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (editor->isVisible()) {
            // The text is committed before the editor closes, since closing alone would lose it.
            // The commit raises itemChanged, so a typed value is recorded as a Cell change before
            // the calling command does its own work. NoHint keeps the current cell where it is.
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
            return;
        }
    }
}

void DataTable::copy()
{
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty())
        return;
    const QTableWidgetSelectionRange& r = ranges.first();
    QList<QStringList> rows;
    for (int row = r.topRow(); row <= r.bottomRow(); ++row) {
        QStringList values;
        for (int col = r.leftColumn(); col <= r.rightColumn(); ++col) {
            const QTableWidgetItem* it = item(row, col);
            // A missing item gives an empty value, so the later values of the row keep their
            // columns.
            values.append(it ? it->text() : QString());
        }
        rows.append(values);
    }
    QApplication::clipboard()->setText(join_tsv(rows));
}

void DataTable::paste()
{
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    const QList<QStringList> lines = split_tsv(text);
    // With no current cell both indexes are -1, and the paste starts at the top left.
    const int row0 = std::max(currentRow(), 0);
    const int col0 = std::max(currentColumn(), 0);
    int dropped = 0;
    {
        const Batch batch(batch_); // the whole paste is one change
        // Rows are only added, never cut: pasting 3 lines at row 4 of a 5-row table makes 7 rows.
        if (row0 + lines.size() > rowCount())
            setRowCount(row0 + int(lines.size()));
        for (int i = 0; i < lines.size(); ++i) {
            const QStringList& values = lines[i];
            // With 5 columns and the paste starting at column 3, a line of 4 values has room for 2
            // and drops 2. The sum runs over the pasted lines, and empty values count too.
            dropped += std::max(0, int(values.size()) - (columnCount() - col0));
            for (int j = 0; j < values.size() && col0 + j < columnCount(); ++j) {
                auto* cell = new QTableWidgetItem(pasted_text(values[j], columns_[col0 + j].kind));
                cell->setTextAlignment(Qt::AlignCenter);
                // The table takes ownership of the new item and deletes the one it replaces.
                setItem(row0 + i, col0 + j, cell);
                _mark(cell);
            }
        }
    }
    _record(TableEdit::Paste);
    if (dropped > 0)
        emit notice(ui::paste_dropped(QString::fromStdString(numtext::fa_int(dropped)),
                                      QString::fromStdString(numtext::fa_int(columnCount() - col0))));
}

void DataTable::add_row()
{
    commit_editor();
    // A blank last row (the one a new table offers) is the row to fill:
    // another blank row after it would stay blank.
    bool blank = rowCount() > 0;
    // row_texts overwrites blank, so the starting value matters only for an empty table, where it
    // is false and a row is added.
    if (blank)
        row_texts(rowCount() - 1, &blank);
    if (blank) {
        setCurrentCell(rowCount() - 1, 0);
        setFocus(Qt::OtherFocusReason);
        return;
    }
    _insert_at(rowCount(), TableEdit::AddRow);
}

void DataTable::insert_row_above()
{
    // With no current cell the row goes in at the top, which also works for an empty table.
    _insert_at(currentRow() >= 0 ? currentRow() : 0, TableEdit::InsertRow);
}

void DataTable::_insert_at(int row, TableEdit what)
{
    commit_editor();
    bool blank = true;
    // Read before insertRow, while the row indexes still mean the rows above. The blank result is
    // not used.
    const QStringList above = row > 0 ? row_texts(row - 1, &blank) : QStringList();
    const QStringList above2 = row > 1 ? row_texts(row - 2, &blank) : QStringList();
    // Above another row a new SPT depth would be a guess; a new layer
    // still starts where the one above it ends.
    std::vector<std::pair<std::string, QString>> start = row_start(columns_, above, above2);
    if (what == TableEdit::InsertRow)
        std::erase_if(start, [](const auto& p) { return p.first != "top"; });
    {
        const Batch batch(batch_);
        insertRow(row);
        for (const auto& [key, text] : start) {
            auto* cell = new QTableWidgetItem(text);
            cell->setTextAlignment(Qt::AlignCenter);
            setItem(row, _column(key), cell);
            _mark(cell);
        }
    }
    // A row without text is still a change, because the number of rows differs, but it raises no
    // edited signal.
    _record(what);
    // The first cell left to fill takes the keys.
    int col = 0;
    // Stops at the last column even if that is filled. A layer row with its top set puts the
    // cursor on the next empty cell.
    while (col < columnCount() - 1 && item(row, col) && !item(row, col)->text().isEmpty())
        ++col;
    setCurrentCell(row, col);
    setFocus(Qt::OtherFocusReason); // typing goes into the new row
}

bool DataTable::in_depth_order() const { return depth_ordered(texts(), _column(depth_key(columns_))); }

void DataTable::sort_by_depth()
{
    commit_editor();
    const int col = _column(depth_key(columns_));
    if (col < 0)
        return;
    TableTexts rows = texts();
    // Rows with values by depth (unreadable depths last), blank rows after.
    const auto rank = [col](const QStringList& row) {
        bool blank = true;
        for (const QString& t : row)
            blank = blank && t.trimmed().isEmpty();
        const std::optional<double> d = number_in(row.value(col));
        return std::pair{blank ? 2 : d ? 0 : 1, d.value_or(0.0)};
    };
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const QStringList& a, const QStringList& b) { return rank(a) < rank(b); });
    {
        // Silences the itemChanged handler while rows are half moved; _mark is therefore called by
        // hand below. The old value is put back afterwards, not plain false, so an outer restore
        // stays in force.
        const bool was = std::exchange(restoring_, true);
        for (int row = 0; row < rowCount(); ++row)
            for (int c = 0; c < columnCount(); ++c) {
                const QString text = text_at(rows, row, c);
                QTableWidgetItem* it = item(row, c);
                if (it && it->text() == text)
                    continue;
                if (!it) {
                    it = new QTableWidgetItem(text);
                    it->setTextAlignment(Qt::AlignCenter);
                    setItem(row, c, it);
                } else {
                    it->setText(text);
                }
                _mark(it);
            }
        restoring_ = was;
    }
    const TableTexts before = recorded_;
    _record(TableEdit::Sort);
    // A table already in order leaves recorded_ as it was, so neither changed nor edited is
    // emitted.
    if (recorded_ != before)
        emit edited();
}

void DataTable::ensure_row()
{
    if (rowCount() > 0)
        return;
    insertRow(0);
    // Takes the blank row into the record, so the next real change does not show it as added.
    recorded_ = texts();
}

void DataTable::del_rows()
{
    commit_editor();
    // Held from the highest row down, without repeats for several cells of one row. Removing row 5
    // before row 2 keeps both numbers right; the other way round, row 5 would have become row 4.
    std::set<int, std::greater<>> rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        rows.insert(index.row());
    int with_values = 0;
    for (int row : rows) {
        bool blank = true;
        row_texts(row, &blank);
        with_values += blank ? 0 : 1;
    }
    // Blank rows do not count, so one filled row and several blank ones go unasked. A refusal
    // leaves the rows in place.
    if (with_values > 1 && confirm_
        && !confirm_(ui::delete_rows_question(QString::fromStdString(numtext::fa_int(with_values)))))
        return;
    {
        const Batch batch(batch_);
        for (int row : rows)
            removeRow(row);
    }
    _record(TableEdit::DeleteRows);
}

// Each row has one text per column, untrimmed, with "" for a missing item, so a cell never filled
// and an emptied one compare equal.
TableTexts DataTable::texts() const
{
    TableTexts out;
    out.reserve(rowCount());
    for (int row = 0; row < rowCount(); ++row) {
        QStringList cells;
        cells.reserve(columnCount());
        for (int col = 0; col < columnCount(); ++col) {
            const QTableWidgetItem* it = item(row, col);
            cells.append(it ? it->text() : QString());
        }
        out.append(cells);
    }
    return out;
}

void DataTable::_record(TableEdit what)
{
    TableTexts now = texts();
    // Commands that altered nothing, such as clearing empty cells, end here without a signal.
    if (now == recorded_)
        return;
    // Rows that did not change share their texts with the last record, so
    // that a long history of small edits of a long table stays small.
    for (qsizetype row = 0; row < std::min(now.size(), recorded_.size()); ++row)
        if (now[row] == recorded_[row])
            now[row] = recorded_[row];
    // recorded_ holds the new texts before changed goes out, so a slot that leads back here
    // compares with the current state.
    const TableTexts before = std::exchange(recorded_, std::move(now));
    emit changed(before, recorded_, what);
    const int col = _column(depth_key(columns_));
    // The notice comes only when this change broke the order, not again on each later edit of a
    // table already out of order.
    if (depth_ordered(before, col) && !depth_ordered(recorded_, col))
        emit notice(ui::s(ui::ROWS_OUT_OF_ORDER));
}

void DataTable::restore(const TableTexts& target)
{
    // Kept to find afterwards which cells changed and whether any record did.
    const TableTexts from = texts();
    {
        const bool was = std::exchange(restoring_, true);
        setRowCount(int(target.size()));
        for (int row = 0; row < rowCount(); ++row) {
            for (int col = 0; col < columnCount(); ++col) {
                const QString text = text_at(target, row, col);
                QTableWidgetItem* it = item(row, col);
                // Cells whose text is already right are left alone with their marks, so only the
                // differing ones are rewritten and judged.
                if (it && it->text() == text)
                    continue;
                if (!it) {
                    it = new QTableWidgetItem(text);
                    it->setTextAlignment(Qt::AlignCenter);
                    setItem(row, col, it);
                } else {
                    it->setText(text);
                }
                _mark(it);
            }
        }
        restoring_ = was;
    }
    // Makes the restored state the new starting point, so the next _record does not report the
    // restore as part of another change.
    recorded_ = texts();
    _point_at_change(from, recorded_);
    if (filled_rows(from) != filled_rows(recorded_))
        emit edited();
}

void DataTable::_point_at_change(const TableTexts& from, const TableTexts& to)
{
    if (rowCount() == 0 || columnCount() == 0)
        return;
    // Rows alike at both ends stayed; the rows between them changed.
    const int n_from = int(from.size());
    const int n_to = int(to.size());
    // From A B C D to A X C D, head is 1 and tail is 2, so last is 4 - 2 - 1 = 1 and row 1 alone
    // changed. From A B C to A C, head and tail are both 1 and last is 0, below head: rows only
    // went away.
    int head = 0;
    while (head < n_from && head < n_to && from[head] == to[head])
        ++head;
    int tail = 0;
    // The limits keep a row from being counted at both ends: from A A to A, head takes the one row
    // left and tail stays 0.
    while (tail < n_from - head && tail < n_to - head && from[n_from - 1 - tail] == to[n_to - 1 - tail])
        ++tail;
    const int last = n_to - tail - 1; // below head when rows only went away
    int first_col = 0;
    int last_col = columnCount() - 1;
    if (last >= head) {
        // Only the columns that changed, row by row (a row that is new or
        // moved differs wherever it holds text).
        first_col = columnCount();
        last_col = -1;
        for (int row = head; row <= last; ++row)
            for (int col = 0; col < columnCount(); ++col)
                if (text_at(from, row, col) != text_at(to, row, col)) {
                    first_col = std::min(first_col, col);
                    last_col = std::max(last_col, col);
                }
        // Happens when the added rows are blank, as no column then differs; the whole width is
        // selected instead.
        if (last_col < 0) {
            first_col = 0;
            last_col = columnCount() - 1;
        }
    }
    // When the last rows were removed, head lies past the end, so the row that is now last becomes
    // current.
    const int row = std::min(head, rowCount() - 1);
    // Must come before the select call, because setting the current cell makes a selection of its
    // own.
    setCurrentCell(row, first_col);
    if (last >= head)
        selectionModel()->select(QItemSelection(model()->index(head, first_col), model()->index(last, last_col)),
                                 QItemSelectionModel::ClearAndSelect);
    scrollTo(model()->index(row, first_col));
}

void DataTable::set_data(const engine::ProjectDocument& records)
{
    _fill(records);
    // Loading is not a change: _fill recorded nothing, and taking the texts here makes the loaded
    // rows the base for the next change.
    recorded_ = texts();
}

void DataTable::replace_data(const engine::ProjectDocument& records)
{
    _fill(records);
    _record(TableEdit::Import);
}

void DataTable::_fill(const engine::ProjectDocument& records)
{
    const Batch batch(batch_);
    // Drops the old rows and their items first, so no text of the former data can stay behind.
    // Anything but an array leaves the table empty.
    setRowCount(0);
    if (!records.is_array())
        return;
    setRowCount(int(records.size()));
    for (int row = 0; row < int(records.size()); ++row) {
        for (int col = 0; col < int(columns_.size()); ++col) {
            auto* cell = new QTableWidgetItem(cell_text(engine::member(records[row], columns_[col].key)));
            cell->setTextAlignment(Qt::AlignCenter);
            setItem(row, col, cell);
            _mark(cell);
        }
    }
}

// blank must point to a bool; it is set afresh here, so the caller's starting value does not
// matter.
QStringList DataTable::row_texts(int row, bool* blank) const
{
    QStringList texts;
    *blank = true;
    for (int col = 0; col < int(columns_.size()); ++col) {
        const QTableWidgetItem* it = item(row, col);
        texts.append(it ? it->text().trimmed() : QString());
        *blank = *blank && texts.back().isEmpty();
    }
    return texts;
}

int DataTable::row_of_record(std::size_t index) const
{
    std::size_t seen = 0;
    for (int row = 0; row < rowCount(); ++row) {
        bool blank = false;
        row_texts(row, &blank);
        // seen goes up only on rows that hold text. With rows blank, A, blank, B, index 1 passes A
        // with seen at 0 and finds B at row 3.
        if (!blank && seen++ == index)
            return row;
    }
    return -1;
}

engine::ProjectDocument DataTable::get_data() const
{
    engine::ProjectDocument records = engine::ProjectDocument::array();
    for (int row = 0; row < rowCount(); ++row)
        if (engine::ProjectDocument r = record(row); !r.is_null())
            records.push_back(std::move(r));
    return records;
}

engine::ProjectDocument DataTable::record(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    bool blank = false;
    const QStringList texts = row_texts(row, &blank);
    if (blank)
        return {};
    engine::ProjectDocument record = engine::ProjectDocument::object();
    for (int col = 0; col < int(columns_.size()); ++col) {
        const ColumnDef& c = columns_[col];
        // Empty cells still get their member, "" in a Text column and null in the others, so each
        // record has the same keys. cell_text shows both as an empty cell again.
        if (texts[col].isEmpty())
            record[c.key] = c.kind == ColumnKind::Text ? engine::ProjectDocument("") : engine::ProjectDocument();
        else
            record[c.key] = cell_value(texts[col], c.kind);
    }
    return record;
}

} // namespace app
