#include "app/pages/tablepage.h"

#include "app/icons.h"

#include "app/pages/pagekit.h"
#include "app/ui_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

std::vector<ColumnDef> layer_columns()
{
    using K = ColumnKind;
    return {
        {"top", ui::s(ui::COL_TOP), 110, K::Num},
        {"bot", ui::s(ui::COL_BOT), 110, K::Num},
        {"uscs", ui::s(ui::COL_LAYER_USCS), 130, K::Text},
        {"gamma", ui::s(ui::COL_GAMMA), 150, K::Num},
        {"desc", ui::s(ui::COL_DESC), 300, K::Text},
    };
}

std::vector<ColumnDef> sample_columns()
{
    using K = ColumnKind;
    return {
        {"depth", ui::s(ui::COL_DEPTH_SAMPLE), 75, K::Num},
        {"uscs", ui::s(ui::COL_USCS), 70, K::Text},
        {"gravel", ui::s(ui::COL_GRAVEL), 70, K::Num},
        {"sand", ui::s(ui::COL_SAND), 70, K::Num},
        {"silt", ui::s(ui::COL_SILT), 70, K::Num},
        {"clay", ui::s(ui::COL_CLAY), 70, K::Num},
        {"fc", ui::s(ui::COL_FC), 70, K::Num},
        {"d10", ui::s(ui::COL_D10), 80, K::Num},
        {"d30", ui::s(ui::COL_D30), 80, K::Num},
        {"d50", ui::s(ui::COL_D50), 80, K::Num},
        {"d60", ui::s(ui::COL_D60), 80, K::Num},
        {"ll", ui::s(ui::COL_LL), 65, K::Num},
        {"pi", ui::s(ui::COL_PI), 65, K::Pi},
        {"w", ui::s(ui::COL_W), 65, K::Num},
        {"f005", ui::s(ui::COL_F005), 150, K::Num},
    };
}

std::vector<ColumnDef> spt_columns()
{
    using K = ColumnKind;
    return {
        {"depth", ui::s(ui::COL_DEPTH_SPT), 90, K::Num},
        {"n1", ui::s(ui::COL_N1), 120, K::Num},
        {"n2", ui::s(ui::COL_N2), 120, K::Num},
        {"n3", ui::s(ui::COL_N3), 120, K::Num},
        {"n", ui::s(ui::COL_N), 140, K::Num},
        {"fc", ui::s(ui::COL_SPT_FC), 130, K::Num},
    };
}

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
