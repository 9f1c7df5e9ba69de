/*
 * Builds a page around a DataTable, with buttons that trigger the table's own actions and an
 * optional note on the current row. The column lists come from the project's column tables, so
 * headers, units and limits have one source. A page shows a row note only after set_row_note,
 * which connects the table's signals to _update_row_note; spt_n_note has the signature such a note
 * function needs.
 */
#include "app/pages/tablepage.h"

#include "app/icons.h"

#include "app/pages/pagekit.h"
#include "app/project/cellcheck.h"
#include "app/qnumbers.h"
#include "app/ui_texts.h"
#include "engine/input.h"
#include "engine/spt_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

namespace {

// A string_view need not end in a null character, so the length is passed along.
QString utf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

/// The window's columns of the project table \p key, each bound to its row
/// of the column table for its limits.
std::vector<ColumnDef> columns_of(std::string_view key)
{
    std::vector<ColumnDef> out;
    // The last field keeps a pointer to c, so the column table must outlive the definitions made
    // here.
    for (const project::Column& c : project::table_columns(key).columns)
        out.push_back({std::string(c.key), utf8(c.header), c.width, c.kind, utf8(c.about), utf8(c.unit),
                       utf8(project::accepted_values(c)), &c});
    return out;
}

} // namespace

std::vector<ColumnDef> layer_columns() { return columns_of("layers"); }

std::vector<ColumnDef> sample_columns() { return columns_of("samples"); }

std::vector<ColumnDef> spt_columns() { return columns_of("spt"); }

QString spt_n_note(const engine::ProjectDocument& record)
{
    if (!record.is_object())
        return {};
    const engine::SptReading reading = engine::spt_reading(record);
    if (!reading.N)
        return ui::spt_no_n(reading.issue ? utf8(engine::issue_text(*reading.issue)) : QString());
    const QString n = short_number(*reading.N);
    // A refused N is still a number, so this test has to come before the notes that present N as
    // accepted.
    if (reading.refusal)
        return ui::spt_n_refusal(n);
    // A number in "n" is reported as entered; otherwise N is explained by its terms, so n2 = 8 and
    // n3 = 11 are shown with 19.
    if (engine::num(engine::member(record, "n")))
        return ui::spt_n_entered(n);
    const auto term = [&](const char* key) { return short_number(engine::num(engine::member(record, key)).value_or(0.0)); };
    return ui::spt_n_sum(term("n2"), term("n3"), n);
}

TablePage::TablePage(const QString& title, const QString& hint, std::vector<ColumnDef> columns,
                     const QString& note, QWidget* parent)
    : QWidget(parent), table_(new DataTable(std::move(columns)))
{
    auto* layout = page_layout(this);
    _title(layout, title, hint);

    // The table's commands as buttons: the same actions, the same keys (in
    // the tooltips); the buttons come before the table in the Tab order.
    auto* bar = new QHBoxLayout;
    const auto button = [bar](Icon symbol, QAction* act) {
        auto* b = new QPushButton(icon(symbol), act->text());
        b->setToolTip(act->toolTip());
        b->setFocusPolicy(Qt::StrongFocus);
        bar->addWidget(b);
        // Going through the action keeps the button and the keyboard shortcut on one path.
        connect(b, &QPushButton::clicked, act, &QAction::trigger);
    };
    button(Icon::AddRow, table_->act_insert_above);
    button(Icon::AddRow, table_->act_add_row);
    button(Icon::DeleteRows, table_->act_del_rows);
    button(Icon::Paste, table_->act_paste);
    bar->addStretch();
    layout->addLayout(bar);

    layout->addWidget(table_, 1);

    row_note_ = new QLabel;
    row_note_->setObjectName(QStringLiteral("RowNote"));
    row_note_->setWordWrap(true);
    row_note_->hide();
    layout->addWidget(row_note_);

    if (!note.isEmpty()) {
        auto* label = new QLabel(note);
        label->setObjectName(QStringLiteral("PageHint"));
        label->setWordWrap(true);
        layout->addWidget(label);
    }
}

void TablePage::set_row_note(std::function<QString(const engine::ProjectDocument&)> note)
{
    note_ = std::move(note);
    row_note_->show();
    connect(table_, &QTableWidget::currentCellChanged, this, &TablePage::_update_row_note);
    connect(table_, &QTableWidget::itemChanged, this, &TablePage::_update_row_note);
    // Removing rows can change the current row's number or record without an edit, so it needs its
    // own connection.
    connect(table_->model(), &QAbstractItemModel::rowsRemoved, this, &TablePage::_update_row_note);
    _update_row_note();
}

void TablePage::_update_row_note()
{
    if (!note_)
        return;
    // The row is -1 when no cell is current, so the note function must cope with whatever record()
    // gives for it. An empty answer blanks the label; otherwise row 0 is shown as 1.
    const int row = table_->currentRow();
    const QString text = note_(table_->record(row));
    row_note_->setText(text.isEmpty() ? QString() : ui::row_note(fa(QString::number(row + 1)), text));
}

} // namespace app
