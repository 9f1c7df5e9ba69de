#include "app/pages/tablepage.h"

#include "app/icons.h"

#include "app/pages/pagekit.h"
#include "app/project/cellcheck.h"
#include "app/ui_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

namespace {

QString utf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

/// The window's columns of the project table \p key, each bound to its row
/// of the column table for its limits.
std::vector<ColumnDef> columns_of(std::string_view key)
{
    std::vector<ColumnDef> out;
    for (const project::Column& c : project::table_columns(key).columns)
        out.push_back({std::string(c.key), utf8(c.header), c.width, c.kind, utf8(c.about), utf8(c.unit),
                       utf8(project::accepted_values(c)), &c});
    return out;
}

} // namespace

std::vector<ColumnDef> layer_columns() { return columns_of("layers"); }

std::vector<ColumnDef> sample_columns() { return columns_of("samples"); }

std::vector<ColumnDef> spt_columns() { return columns_of("spt"); }

TablePage::TablePage(const QString& title, const QString& hint, std::vector<ColumnDef> columns,
                     const QString& note, QWidget* parent)
    : QWidget(parent), table_(new DataTable(std::move(columns)))
{
    auto* layout = page_layout(this);
    _title(layout, title, hint);

    auto* bar = new QHBoxLayout;
    auto* above = new QPushButton(icon(Icon::AddRow), ui::s(ui::BTN_INSERT_ABOVE));
    auto* add = new QPushButton(icon(Icon::AddRow), ui::s(ui::BTN_ADD_ROW));
    auto* del = new QPushButton(icon(Icon::DeleteRows), ui::s(ui::BTN_DEL_ROWS));
    auto* paste = new QPushButton(icon(Icon::Paste), ui::s(ui::BTN_PASTE));
    bar->addWidget(above);
    bar->addWidget(add);
    bar->addWidget(del);
    bar->addWidget(paste);
    bar->addStretch();
    layout->addLayout(bar);
    connect(above, &QPushButton::clicked, table_, &DataTable::insert_row_above);
    connect(add, &QPushButton::clicked, table_, &DataTable::add_row);
    connect(del, &QPushButton::clicked, table_, &DataTable::del_rows);
    connect(paste, &QPushButton::clicked, table_, &DataTable::paste);

    layout->addWidget(table_, 1);

    if (!note.isEmpty()) {
        auto* label = new QLabel(note);
        label->setObjectName(QStringLiteral("PageHint"));
        label->setWordWrap(true);
        layout->addWidget(label);
    }
}

} // namespace app
