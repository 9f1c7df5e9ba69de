/*
 * Turns an analysis result into a read-only table, two rows per magnitude, with a note below it
 * for an empty profile. show_result rebuilds the rows on each call and passes the numbers through
 * the static text functions, which clamp negatives to zero and fix the decimals. The table's
 * height is then set from the finished rows, so that step has to stay after the filling.
 */
#include "app/widgets/consequencestable.h"
#include "app/widgets/cells.h"

#include "app/pages/results_texts.h"
#include "app/ui_texts.h"
#include "app/qnumbers.h"

#include <QColor>
#include <QHeaderView>
#include <QLabel>
#include <QStringList>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace app {
namespace {

namespace txt = ui::results;

QString s(QStringView v) { return v.toString(); }

using ui::ltr;

// The switch has no default, so a compiler can warn when an enumerator is added without a text; a
// value outside the enum gives an empty string.
QString reason(engine::EmptyProfile why)
{
    switch (why) {
    case engine::EmptyProfile::NoTest: return s(txt::CSQ_NO_TEST);
    case engine::EmptyProfile::AllAboveWater: return s(txt::CSQ_ALL_DRY);
    case engine::EmptyProfile::NoneEvaluated: return s(txt::CSQ_NONE_EVALUATED);
    }
    return {};
}

} // namespace

ConsequencesTable::ConsequencesTable(QWidget* parent) : QWidget(parent)
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    table_ = new QTableWidget(0, ColumnCount);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->setVisible(false);
    table_->setMinimumHeight(150);
    // The labels are placed by position and must keep the order of the Column enum.
    table_->setHorizontalHeaderLabels({s(txt::CSQ_COL_MAG), s(txt::CSQ_COL_METHOD),
                                       s(txt::CSQ_COL_LPI), s(txt::CSQ_COL_SETTLE),
                                       s(txt::CSQ_COL_ZONES), s(txt::CSQ_COL_THICKNESS),
                                       s(txt::CSQ_COL_CRUST)});
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Has to follow the call above, which sets the mode of all sections and would undo the
    // stretch.
    table_->horizontalHeader()->setSectionResizeMode(Zones, QHeaderView::Stretch);
    v->addWidget(table_);
    note_ = new QLabel;
    note_->setObjectName(QStringLiteral("PageHint"));
    note_->setWordWrap(true);
    note_->hide();
    v->addWidget(note_);
}

QString ConsequencesTable::class_label(engine::LpiClass c)
{
    switch (c) {
    case engine::LpiClass::VeryLow: return s(txt::LPI_VERY_LOW);
    case engine::LpiClass::Low: return s(txt::LPI_LOW);
    case engine::LpiClass::High: return s(txt::LPI_HIGH);
    case engine::LpiClass::VeryHigh: return s(txt::LPI_VERY_HIGH);
    }
    return {};
}

QString ConsequencesTable::lpi_text(const engine::ProfileConsequences& c)
{
    // Negative values and minus zero become 0.0. Both texts go into one arg call, so nothing in
    // the first can be taken for a placeholder of the second.
    return s(txt::CSQ_LPI).arg(ltr(fixed_number(std::max(0.0, c.lpi), 2)), class_label(c.lpi_class));
}

QString ConsequencesTable::settlement_text(double settle_m)
{
    // Clamped in metres, then turned into centimetres: -0.001 gives "0.0" and 0.012 gives "1.2".
    return fixed_number(std::max(0.0, settle_m) * 100.0, 1);
}

QString ConsequencesTable::depth_text(double z) { return fixed_number(std::max(0.0, z), 2); }

QString ConsequencesTable::zones_text(const std::vector<engine::Interval>& zones)
{
    if (zones.empty())
        return s(txt::CSQ_NONE);
    QStringList parts;
    for (const engine::Interval& z : zones)
        parts << ltr(depth_text(z.top) + QStringLiteral("–") + depth_text(z.bot));
    return parts.join(s(txt::CSQ_LIST_SEP));
}

void ConsequencesTable::show_result(const engine::AnalysisResult& result)
{
    const std::vector<double>& mags = result.site.mags;
    table_->clearContents();
    // Magnitudes 6.5 and 7.5 give four rows: 0 and 1 for 6.5, 2 and 3 for 7.5, NCEER first in each
    // pair.
    table_->setRowCount(2 * int(mags.size()));
    int row = 0;
    for (const double M : mags) {
        // Made afresh for each magnitude, so one without an entry shows default values and not
        // those of the magnitude before. The lookup needs exactly the same double as the key.
        engine::ProfilePair pair;
        if (const auto it = result.consequences.find(M); it != result.consequences.end())
            pair = it->second;
        // Points into pair, which lives for this turn of the loop only; the cells keep texts, not
        // these pointers.
        const std::pair<QStringView, const engine::ProfileConsequences*> methods[]{
            {txt::CSQ_NCEER, &pair.nceer}, {txt::CSQ_IB, &pair.ib}};
        for (const auto& [name, c] : methods) {
            table_->setItem(row, Magnitude, centred(s(txt::COL_MAG).arg(short_number(M))));
            table_->setItem(row, Method, centred(s(name)));
            QTableWidgetItem* lpi = centred(lpi_text(*c));
            lpi->setBackground(QColor(QLatin1Char('#')
                                      + QLatin1String(engine::lpi_class_hex(c->lpi_class))));
            table_->setItem(row, Lpi, lpi);
            table_->setItem(row, Settlement, centred(settlement_text(c->settle)));
            table_->setItem(row, Zones, centred(zones_text(c->zones)));
            table_->setItem(row, Thickness, centred(depth_text(c->thickness)));
            // An absent crust shows the "none" text, unlike a crust of zero thickness, which shows
            // "0.00".
            table_->setItem(row, Crust,
                            centred(c->crust ? depth_text(*c->crust) : s(txt::CSQ_NONE)));
            ++row;
        }
    }
    // Every row in view, on any screen: the table grows with its rows (the
    // page scrolls), with room for the scroll bar a narrow window adds.
    table_->resizeRowsToContents();
    // The vertical header is hidden, yet its length is still the sum of the row heights. With a
    // header of 30, four rows of 30, a frame of 1 and a scroll bar of 15, the sum is 30 + 120 + 2
    // + 15 + 4 = 171; without rows it is 51 and the floor of 150 holds.
    table_->setMinimumHeight(std::max(150, table_->horizontalHeader()->sizeHint().height()
                                               + table_->verticalHeader()->length() + 2 * table_->frameWidth()
                                               + table_->horizontalScrollBar()->sizeHint().height() + 4));
    if (const auto why = engine::empty_profile(result)) {
        note_->setText(s(txt::CSQ_EMPTY).arg(reason(*why)));
        note_->show();
    } else {
        // Clears the reason left by an earlier result, as the same table is filled again and
        // again.
        note_->clear();
        note_->hide();
    }
}

} // namespace app
