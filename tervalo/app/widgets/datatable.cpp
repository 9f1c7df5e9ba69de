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
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>

#include <set>
#include <utility>

namespace app {

namespace {

/// Counts one change made of many cell changes while it lives.
struct Batch {
    int& depth;
    explicit Batch(int& d) : depth(d) { ++depth; }
    ~Batch() { --depth; }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
};

/// The text of cell (\p row, \p column) in \p texts; empty outside.
QString text_at(const TableTexts& texts, int row, int column)
{
    return row < texts.size() ? texts[row].value(column) : QString();
}

/// The rows of \p texts that hold some text, trimmed: what the project sees.
TableTexts filled_rows(const TableTexts& texts)
{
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

} // namespace

QList<QStringList> split_tsv(const QString& text)
{
    QString plain = text;
    plain.remove(u'\r');
    QList<QStringList> rows;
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
    if (kind == ColumnKind::Pi && trimmed.toUpper() == u"NP")
        return trimmed;
    if (const auto v = numtext::parse(trimmed.toStdString(), numtext::Groups::accept))
        return QString::fromStdString(numtext::shortest(*v));
    return trimmed;
}

engine::ProjectDocument cell_value(const QString& text, ColumnKind kind)
{
    const std::string s = text.toStdString();
    switch (kind) {
    case ColumnKind::Text:
        return s;
    case ColumnKind::Pi:
        if (text.toUpper() == u"NP")
            return "NP";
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

    // A row header selects its row (Ctrl adds it to the selection). The
    // view's own handling looks for the row's first cell at the far end of
    // the viewport, which in right-to-left layout lies past the last column.
    disconnect(verticalHeader(), SIGNAL(sectionPressed(int)), this, SLOT(selectRow(int)));
    connect(verticalHeader(), &QHeaderView::sectionPressed, this, [this](int row) {
        if (row < 0 || row >= rowCount() || columnCount() == 0)
            return;
        const bool add = QApplication::keyboardModifiers() & Qt::ControlModifier;
        selectionModel()->setCurrentIndex(model()->index(row, 0), QItemSelectionModel::NoUpdate);
        selectionModel()->select(QItemSelection(model()->index(row, 0), model()->index(row, columnCount() - 1)),
                                 add ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect);
    });

    // A blank row is no record: inserted rows are always blank, and removing
    // rows is an edit only when one of them holds text.
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (marking_ || restoring_)
            return;
        _mark(item);
        emit edited();
        if (batch_ == 0)
            _record(TableEdit::Cell);
    });
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) {
                for (int row = first; row <= last && !removing_text_; ++row) {
                    bool blank = true;
                    row_texts(row, &blank);
                    removing_text_ = !blank;
                }
            });
    connect(model(), &QAbstractItemModel::rowsRemoved, this, [this] {
        if (std::exchange(removing_text_, false) && !restoring_)
            emit edited();
    });
}

void DataTable::keyPressEvent(QKeyEvent* event)
{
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
    if (text.isEmpty())
        return {};
    const project::Column by_kind{c.key, {}, c.width, c.kind, {}, {}};
    return project::check_cell(c.limits ? *c.limits : by_kind, cell_value(text, c.kind));
}

} // namespace

bool DataTable::unreadable(int row, int column) const
{
    if (column < 0 || column >= int(columns_.size()))
        return false;
    const QTableWidgetItem* it = item(row, column);
    return judge(columns_[column], it ? it->text().trimmed() : QString()).verdict == project::Verdict::NotNumber;
}

void DataTable::_mark(QTableWidgetItem* it)
{
    if (!it || it->column() < 0 || it->column() >= int(columns_.size()))
        return;
    const project::CellCheck check = judge(columns_[it->column()], it->text().trimmed());
    const bool ok = check.verdict == project::Verdict::Ok;
    const bool warn = check.verdict == project::Verdict::Unusual;
    const QString tip = ok ? QString() : ui::cell_problem_tip(QString::fromStdString(check.problem), warn);
    const QVariant fill = ok ? QVariant() : QVariant(QBrush(QColor((warn ? UNUSUAL_CELL_FILL : BAD_CELL_FILL).toString())));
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
    const int row0 = std::max(currentRow(), 0);
    const int col0 = std::max(currentColumn(), 0);
    int dropped = 0;
    {
        const Batch batch(batch_); // the whole paste is one change
        if (row0 + lines.size() > rowCount())
            setRowCount(row0 + int(lines.size()));
        for (int i = 0; i < lines.size(); ++i) {
            const QStringList& values = lines[i];
            dropped += std::max(0, int(values.size()) - (columnCount() - col0));
            for (int j = 0; j < values.size() && col0 + j < columnCount(); ++j) {
                auto* cell = new QTableWidgetItem(pasted_text(values[j], columns_[col0 + j].kind));
                cell->setTextAlignment(Qt::AlignCenter);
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
    _insert_at(currentRow() >= 0 ? currentRow() + 1 : rowCount(), TableEdit::AddRow);
}

void DataTable::insert_row_above()
{
    _insert_at(currentRow() >= 0 ? currentRow() : 0, TableEdit::InsertRow);
}

void DataTable::_insert_at(int row, TableEdit what)
{
    insertRow(row);
    _record(what);
    setCurrentCell(row, 0);
    setFocus(Qt::OtherFocusReason); // typing goes into the new row
}

void DataTable::ensure_row()
{
    if (rowCount() > 0)
        return;
    insertRow(0);
    recorded_ = texts();
}

void DataTable::del_rows()
{
    std::set<int, std::greater<>> rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        rows.insert(index.row());
    {
        const Batch batch(batch_);
        for (int row : rows)
            removeRow(row);
    }
    _record(TableEdit::DeleteRows);
}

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
    if (now == recorded_)
        return;
    // Rows that did not change share their texts with the last record, so
    // that a long history of small edits of a long table stays small.
    for (qsizetype row = 0; row < std::min(now.size(), recorded_.size()); ++row)
        if (now[row] == recorded_[row])
            now[row] = recorded_[row];
    const TableTexts before = std::exchange(recorded_, std::move(now));
    emit changed(before, recorded_, what);
}

void DataTable::restore(const TableTexts& target)
{
    const TableTexts from = texts();
    {
        const bool was = std::exchange(restoring_, true);
        setRowCount(int(target.size()));
        for (int row = 0; row < rowCount(); ++row) {
            for (int col = 0; col < columnCount(); ++col) {
                const QString text = text_at(target, row, col);
                QTableWidgetItem* it = item(row, col);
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
    int head = 0;
    while (head < n_from && head < n_to && from[head] == to[head])
        ++head;
    int tail = 0;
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
        if (last_col < 0) {
            first_col = 0;
            last_col = columnCount() - 1;
        }
    }
    const int row = std::min(head, rowCount() - 1);
    setCurrentCell(row, first_col);
    if (last >= head)
        selectionModel()->select(QItemSelection(model()->index(head, first_col), model()->index(last, last_col)),
                                 QItemSelectionModel::ClearAndSelect);
    scrollTo(model()->index(row, first_col));
}

void DataTable::set_data(const engine::ProjectDocument& records)
{
    _fill(records);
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
        if (!blank && seen++ == index)
            return row;
    }
    return -1;
}

engine::ProjectDocument DataTable::get_data() const
{
    engine::ProjectDocument records = engine::ProjectDocument::array();
    for (int row = 0; row < rowCount(); ++row) {
        bool blank = false;
        const QStringList texts = row_texts(row, &blank);
        if (blank)
            continue;
        engine::ProjectDocument record = engine::ProjectDocument::object();
        for (int col = 0; col < int(columns_.size()); ++col) {
            const ColumnDef& c = columns_[col];
            if (texts[col].isEmpty())
                record[c.key] = c.kind == ColumnKind::Text ? engine::ProjectDocument("") : engine::ProjectDocument();
            else
                record[c.key] = cell_value(texts[col], c.kind);
        }
        records.push_back(std::move(record));
    }
    return records;
}

} // namespace app
