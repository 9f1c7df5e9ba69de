/*
 * Shows stored test results as a table, one row per test, for the magnitude picked in the combo
 * box. show_result() copies the tests and magnitudes, so a later change of the combo box can
 * refill the table without the result object. Both paths end in _fill(), which rebuilds all rows;
 * the combo box index doubles as the index into site_mags_, so the two lists must keep the same
 * order.
 */
#include "app/widgets/sptdetails.h"
#include "app/widgets/cells.h"

#include "app/pages/results_texts.h"
#include "app/qnumbers.h"
#include "app/ui_texts.h"
#include "engine/verdict.h"

#include <QColor>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace app {

namespace {

namespace txt = ui::results;

QString s(QStringView v) { return v.toString(); }

/// A computed value as the results show it: Latin digits, \p decimals
/// decimals, isolated left to right.
QString value_text(double x, int decimals) { return ui::ltr(fixed_number(x, decimals)); }

QColor fill_colour(engine::Fill fill) { return QColor(QLatin1Char('#') + QLatin1String(engine::fill_hex(fill))); }

QString optional_text(const std::optional<double>& x, int decimals)
{
    return x ? value_text(*x, decimals) : ui::ltr(s(txt::NL));
}

} // namespace

SptDetails::SptDetails(QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    auto* label = new QLabel(s(txt::DETAILS_MAG));
    mags_ = new QComboBox;
    label->setBuddy(mags_);
    bar->addWidget(label);
    bar->addWidget(mags_);
    bar->addStretch();
    column->addLayout(bar);

    table_ = new QTableWidget(0, ColumnCount);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->setVisible(false);
    // In the order of the Column enum; the four method headings appear twice.
    const QStringView headers[ColumnCount] = {txt::DET_DEPTH, txt::DET_N,   txt::DET_NCS, txt::DET_CSR, txt::DET_CRR,
                                              txt::DET_FS,    txt::DET_NCS, txt::DET_CSR, txt::DET_CRR, txt::DET_FS};
    QStringList labels;
    for (int c = 0; c < ColumnCount; ++c) {
        QString h = s(headers[c]);
        // The second line tells the repeated headings apart: columns 2 to 5 get the first method's
        // name, 6 to 9 the second's.
        if (c >= NcsNceer)
            h += QLatin1Char('\n') + ui::ltr(s(c < NcsIb ? txt::CARD_NCEER : txt::CARD_IB));
        labels.append(h);
    }
    table_->setHorizontalHeaderLabels(labels);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->horizontalHeader()->setMinimumSectionSize(56);
    table_->setMinimumHeight(120);
    column->addWidget(table_);
    connect(mags_, &QComboBox::currentIndexChanged, this, [this] { _fill(); });
}

void SptDetails::show_result(const engine::AnalysisResult& result)
{
    tests_ = result.trig;
    // With unchanged magnitudes the combo box is left alone, so the user's choice survives a new
    // result.
    if (site_mags_ != result.site.mags) {
        site_mags_ = result.site.mags;
        // Otherwise clear() and the first addItem() would each run _fill() on a half-built list.
        // The call at the end does it once.
        const QSignalBlocker quiet(mags_);
        mags_->clear();
        for (double m : site_mags_)
            mags_->addItem(ui::ltr(QStringLiteral("M = ") + short_number(m)));
        mags_->setCurrentIndex(0);
    }
    _fill();
}

void SptDetails::_fill()
{
    const int k = mags_->currentIndex();
    table_->clearContents();
    // clearContents() leaves spans in place, so a row merged last time would stay merged under an
    // evaluated test.
    table_->clearSpans();
    table_->setRowCount(int(tests_.size()));
    for (int row = 0; row < int(tests_.size()); ++row) {
        const engine::SptRecord& t = tests_[std::size_t(row)];
        table_->setItem(row, Depth, centred(value_text(t.depth, 2)));
        table_->setItem(row, N, centred(ui::ltr(short_number(t.N)) + (t.refusal ? s(txt::DET_REFUSAL) : QString())));
        const engine::MethodPair* pair = nullptr;
        // The index is -1 when the combo box is empty; pair then stays null and the row reads as
        // not evaluated. The lookup is by exact double, so a magnitude must equal the key in by_M
        // to be found.
        if (k >= 0 && k < int(site_mags_.size()))
            if (const auto it = t.by_M.find(site_mags_[std::size_t(k)]); it != t.by_M.end())
                pair = &it->second;
        if (t.status != engine::TestStatus::Evaluated || !pair) {
            const QString why = s(t.status == engine::TestStatus::AboveWater ? txt::ST_DRY : txt::DET_NOT_EVALUATED);
            QTableWidgetItem* cell = centred(why);
            cell->setBackground(fill_colour(engine::Fill::NotEvaluated));
            table_->setItem(row, NcsNceer, cell);
            // One cell covers all method columns, 10 - 2 = 8 of them.
            table_->setSpan(row, NcsNceer, 1, ColumnCount - NcsNceer);
            continue;
        }
        // Fills four adjacent columns from first on, so each method's columns must stay together
        // in the enum as Ncs, CSR, CRR, FS.
        const auto put = [&](int first, const engine::MethodResult& m) {
            table_->setItem(row, first, centred(value_text(m.Ncs, 1)));
            table_->setItem(row, first + 1, centred(value_text(m.CSR, 3)));
            table_->setItem(row, first + 2, centred(optional_text(m.CRR, 3)));
            QTableWidgetItem* fs = centred(optional_text(m.FS, 2));
            fs->setBackground(fill_colour(engine::fs_fill(m.FS)));
            table_->setItem(row, first + 3, fs);
        };
        put(NcsNceer, pair->nceer);
        put(NcsIb, pair->ib);
    }
    table_->resizeRowsToContents();
    // Measured after the rows are resized, since length() sums their heights. The table is made
    // tall enough to show its rows without scrolling: a header of 40, rows totalling 150 and a
    // frame of 1 give 40 + 150 + 2 + 4 = 196, while an empty table falls back to 120.
    const int height = table_->horizontalHeader()->sizeHint().height() + table_->verticalHeader()->length()
        + 2 * table_->frameWidth() + 4;
    table_->setMinimumHeight(std::max(120, height));
}

} // namespace app
