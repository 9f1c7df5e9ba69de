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
        {"top", ui::s(ui::COL_TOP), 110, K::Num, ui::s(ui::ABOUT_TOP), ui::s(ui::UNIT_M), ui::s(ui::RANGE_DEPTH)},
        {"bot", ui::s(ui::COL_BOT), 110, K::Num, ui::s(ui::ABOUT_BOT), ui::s(ui::UNIT_M), ui::s(ui::RANGE_BOT)},
        {"uscs", ui::s(ui::COL_LAYER_USCS), 130, K::Text, ui::s(ui::ABOUT_LAYER_USCS), {}, ui::s(ui::RANGE_USCS)},
        {"gamma", ui::s(ui::COL_GAMMA), 150, K::Num, ui::s(ui::ABOUT_GAMMA), ui::s(ui::UNIT_GAMMA), ui::s(ui::RANGE_GAMMA)},
        {"desc", ui::s(ui::COL_DESC), 300, K::Text, ui::s(ui::ABOUT_DESC), {}, ui::s(ui::RANGE_TEXT)},
    };
}

std::vector<ColumnDef> sample_columns()
{
    using K = ColumnKind;
    return {
        {"depth", ui::s(ui::COL_DEPTH_SAMPLE), 75, K::Num, ui::s(ui::ABOUT_SAMPLE_DEPTH), ui::s(ui::UNIT_M), ui::s(ui::RANGE_DEPTH)},
        {"uscs", ui::s(ui::COL_USCS), 70, K::Text, ui::s(ui::ABOUT_SAMPLE_USCS), {}, ui::s(ui::RANGE_SAMPLE_USCS)},
        {"gravel", ui::s(ui::COL_GRAVEL), 70, K::Num, ui::s(ui::ABOUT_GRAVEL), ui::s(ui::UNIT_PERCENT), ui::s(ui::RANGE_PERCENT)},
        {"sand", ui::s(ui::COL_SAND), 70, K::Num, ui::s(ui::ABOUT_SAND), ui::s(ui::UNIT_PERCENT), ui::s(ui::RANGE_PERCENT)},
        {"silt", ui::s(ui::COL_SILT), 70, K::Num, ui::s(ui::ABOUT_SILT), ui::s(ui::UNIT_PERCENT), ui::s(ui::RANGE_PERCENT)},
        {"clay", ui::s(ui::COL_CLAY), 70, K::Num, ui::s(ui::ABOUT_CLAY), ui::s(ui::UNIT_PERCENT), ui::s(ui::RANGE_PERCENT)},
        {"fc", ui::s(ui::COL_FC), 70, K::Num, ui::s(ui::ABOUT_FC), ui::s(ui::UNIT_PERCENT), ui::s(ui::RANGE_PERCENT)},
        {"d10", ui::s(ui::COL_D10), 80, K::Num, ui::s(ui::ABOUT_D10), ui::s(ui::UNIT_MM), ui::s(ui::RANGE_SIZE)},
        {"d30", ui::s(ui::COL_D30), 80, K::Num, ui::s(ui::ABOUT_D30), ui::s(ui::UNIT_MM), ui::s(ui::RANGE_SIZE)},
        {"d50", ui::s(ui::COL_D50), 80, K::Num, ui::s(ui::ABOUT_D50), ui::s(ui::UNIT_MM), ui::s(ui::RANGE_SIZE)},
        {"d60", ui::s(ui::COL_D60), 80, K::Num, ui::s(ui::ABOUT_D60), ui::s(ui::UNIT_MM), ui::s(ui::RANGE_SIZE)},
        {"ll", ui::s(ui::COL_LL), 65, K::Num, ui::s(ui::ABOUT_LL), ui::s(ui::UNIT_PERCENT), ui::s(ui::RANGE_NONNEGATIVE)},
        {"pi", ui::s(ui::COL_PI), 65, K::Pi, ui::s(ui::ABOUT_PI), ui::s(ui::UNIT_PERCENT), ui::s(ui::RANGE_PI)},
        {"w", ui::s(ui::COL_W), 65, K::Num, ui::s(ui::ABOUT_W), ui::s(ui::UNIT_PERCENT), ui::s(ui::RANGE_NONNEGATIVE)},
        {"f005", ui::s(ui::COL_F005), 150, K::Num, ui::s(ui::ABOUT_F005), ui::s(ui::UNIT_PERCENT), ui::s(ui::RANGE_OPTIONAL_F005)},
    };
}

std::vector<ColumnDef> spt_columns()
{
    using K = ColumnKind;
    return {
        {"depth", ui::s(ui::COL_DEPTH_SPT), 90, K::Num, ui::s(ui::ABOUT_SPT_DEPTH), ui::s(ui::UNIT_M), ui::s(ui::RANGE_DEPTH)},
        {"n1", ui::s(ui::COL_N1), 120, K::Blows, ui::s(ui::ABOUT_N1), ui::s(ui::UNIT_BLOWS), ui::s(ui::RANGE_BLOWS)},
        {"n2", ui::s(ui::COL_N2), 120, K::Blows, ui::s(ui::ABOUT_N2), ui::s(ui::UNIT_BLOWS), ui::s(ui::RANGE_BLOWS)},
        {"n3", ui::s(ui::COL_N3), 120, K::Blows, ui::s(ui::ABOUT_N3), ui::s(ui::UNIT_BLOWS), ui::s(ui::RANGE_BLOWS)},
        {"n", ui::s(ui::COL_N), 140, K::Blows, ui::s(ui::ABOUT_N), ui::s(ui::UNIT_BLOWS), ui::s(ui::RANGE_OPTIONAL_BLOWS)},
        {"fc", ui::s(ui::COL_SPT_FC), 130, K::Num, ui::s(ui::ABOUT_SPT_FC), ui::s(ui::UNIT_PERCENT), ui::s(ui::RANGE_OPTIONAL_FC)},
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
