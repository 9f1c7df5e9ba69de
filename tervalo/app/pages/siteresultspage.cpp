/*
 * Runs the engine over a project's boreholes and lays the outcome out as a verdict table, a
 * comparison table and a cross-section figure. The button calls run_analysis, which goes through
 * analyse to show_summary; that fills both tables and then hands the same data to _show_section.
 * The flags has_results_ and stale_ say whether what is shown still counts: show_summary renews
 * them, set_stale greys the content out, and clear empties the page. The figure's widgets are
 * created the first time a section can be drawn and are reused from then on.
 */
#include "app/pages/siteresultspage.h"
#include "app/widgets/cells.h"

#include "app/diagnostic.h"
#include "app/dialogs.h"
#include "app/pages/pagekit.h"
#include "app/pages/results_texts.h"
#include "app/qnumbers.h"
#include "app/style.h"
#include "app/ui_texts.h"
#include "app/widgets/consequencestable.h"
#include "charts/fig_section.h"
#include "engine/verdict.h"

#include <qcustomplot.h>

#include <QColor>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>

namespace app {

namespace {

namespace txt = ui::results;
namespace st = ui::site_results;

QString s(QStringView v) { return v.toString(); }

// The engine's colour is bare hex digits; QColor needs the leading '#' to read them as RGB.
QColor fill_of(engine::Fill f) { return QColor(QLatin1Char('#') + QLatin1String(engine::fill_hex(f))); }

QString mag_text(double M) { return ui::ltr(fixed_text(M, 2)); }

// An absent index and one past the last borehole both give the "none" text, so callers can pass a
// governing index on without checking it first.
QString name_of(const engine::SiteSummary& summary, std::optional<std::size_t> i)
{
    if (!i || *i >= summary.boreholes.size())
        return s(txt::CSQ_NONE);
    return ui::isolated(QString::fromStdString(summary.boreholes[*i].name));
}

/// A table that fits its rows: no scrolling of its own inside the page.
QTableWidget* make_table(int columns, const QStringList& headers)
{
    auto* table = new QTableWidget(0, columns);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setVisible(false);
    table->setHorizontalHeaderLabels(headers);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // With the scroll bar off, rows below the widget's edge could not be reached, so fit_height
    // has to follow each change of the rows.
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return table;
}

// Call it once the rows are filled, as it adds up their present heights. A header of 30, a frame
// of 1 and four rows of 25 give 30 + 2 + 100 = 132, and the table is fixed at 134.
void fit_height(QTableWidget* table)
{
    int h = table->horizontalHeader()->height() + 2 * table->frameWidth();
    for (int row = 0; row < table->rowCount(); ++row)
        h += table->rowHeight(row);
    table->setFixedHeight(h + 2);
}

} // namespace

SiteResultsPage::SiteResultsPage(Dialogs& dialogs, QWidget* parent) : QWidget(parent), dialogs_(dialogs)
{
    auto* layout = page_layout(this);
    _title(layout, s(st::TITLE), s(st::HINT));

    auto* run_row = new QHBoxLayout;
    auto* run = new QPushButton(s(st::RUN));
    run->setObjectName(QStringLiteral("Primary"));
    run_row->addWidget(run);
    run_row->addStretch(1);
    layout->addLayout(run_row);
    connect(run, &QPushButton::clicked, this, &SiteResultsPage::run_analysis);

    banner_ = new QLabel(s(st::STALE));
    banner_->setWordWrap(true);
    banner_->setStyleSheet(STALE_BANNER_QSS.toString());
    banner_->hide();
    layout->addWidget(banner_);

    auto* verdict_box = new QGroupBox(s(st::GROUP_VERDICTS));
    auto* verdict_layout = new QVBoxLayout(verdict_box);
    // Headers are matched to columns by position while cells are set by enum value, so this list
    // must keep the order of VerdictColumn. The comparison table below depends on Column in the
    // same way.
    verdicts_ = make_table(VerdictColumnCount, {s(txt::CSQ_COL_MAG), s(st::COL_SITE_VERDICT), s(st::COL_VERDICT_FROM),
                                                s(st::COL_GOV_NCEER), s(st::COL_GOV_IB)});
    verdict_layout->addWidget(verdicts_);
    layout->addWidget(verdict_box);

    auto* table_box = new QGroupBox(s(st::GROUP_TABLE));
    auto* table_layout = new QVBoxLayout(table_box);
    table_ = make_table(ColumnCount, {s(txt::CSQ_COL_MAG), s(st::COL_BOREHOLE), s(txt::CSQ_COL_METHOD),
                                      s(txt::CSQ_COL_ZONES), s(txt::CSQ_COL_THICKNESS), s(txt::CSQ_COL_LPI),
                                      s(txt::CSQ_COL_SETTLE), s(st::COL_FS_MIN), s(st::COL_VERDICT),
                                      s(st::COL_GOVERNING)});
    // Zones takes the width left over by the other columns, which stay as wide as their contents.
    table_->horizontalHeader()->setSectionResizeMode(Zones, QHeaderView::Stretch);
    table_layout->addWidget(table_);
    layout->addWidget(table_box);

    section_box_ = new QGroupBox(s(st::GROUP_SECTION));
    section_layout_ = new QVBoxLayout(section_box_);
    section_pending_ = new QLabel(s(st::SECTION_PENDING));
    section_pending_->setObjectName(QStringLiteral("PageHint"));
    section_pending_->setAlignment(Qt::AlignCenter);
    section_pending_->setMinimumHeight(120);
    section_layout_->addWidget(section_pending_);
    layout->addWidget(section_box_);
    layout->addStretch(1);
    // Has to come last: clear() uses the banner, both tables and the placeholder label without
    // testing them for null.
    clear();
}

QString SiteResultsPage::verdict_label(std::optional<engine::Verdict> v)
{
    if (!v)
        return s(st::V_NONE);
    switch (*v) {
    case engine::Verdict::Liquefiable: return s(st::V_LIQ);
    case engine::Verdict::Borderline: return s(st::V_BORDER);
    case engine::Verdict::SmallMargin: return s(st::V_MARGIN);
    case engine::Verdict::Safe: return s(st::V_OK);
    case engine::Verdict::NoLiquefaction: return s(st::V_NL);
    }
    // Reached only by a value outside the enumerators above. Having no default label lets a
    // compiler warn when a new verdict is not handled here.
    return {};
}

void SiteResultsPage::run_analysis()
{
    if (!analyse())
        return;
    // Emitted here and not in analyse(), so a direct call of analyse() fills the page without
    // asking the window to switch to it.
    emit analysis_shown();
    emit status_message(s(st::STATUS_DONE), 6000);
}

bool SiteResultsPage::analyse()
{
    // The source shows the "داده ناقص" box itself when checking fails.
    const std::optional<engine::ProjectDocument> doc = source_ ? source_() : std::nullopt;
    // A page whose source was never set leaves by the same quiet way as a failed check.
    if (!doc)
        return false;
    std::vector<engine::AnalysisResult> results;
    engine::SiteSummary summary;
    try {
        results = engine::analyze_boreholes(*doc);
        summary = engine::summarize(engine::borehole_labels(*doc), results);
        // Inside the try block, so that an exception while filling the tables or drawing the
        // figure also ends in the message box and a false result.
        show_summary(summary, results);
    } catch (...) {
        dialogs_.critical(this, s(txt::BOX_FAILED), diagnostic(std::current_exception()));
        return false;
    }
    return true;
}

void SiteResultsPage::show_summary(const engine::SiteSummary& summary,
                                   const std::vector<engine::AnalysisResult>& results)
{
    std::vector<double> mags;
    for (const engine::SiteAtM& at : summary.mags)
        mags.push_back(at.M);
    const std::optional<double> design = engine::design_magnitude(mags);

    verdicts_->clearContents();
    verdicts_->setRowCount(int(summary.mags.size()));
    for (int row = 0; row < int(summary.mags.size()); ++row) {
        const engine::SiteAtM& at = summary.mags[std::size_t(row)];
        // The comparison is exact: a row gets the design label only if design_magnitude returned
        // that very value.
        verdicts_->setItem(row, VMag, centred(design && at.M == *design ? s(st::DESIGN_MAG).arg(mag_text(at.M))
                                                                       : mag_text(at.M)));
        QTableWidgetItem* verdict = centred(verdict_label(at.verdict));
        if (at.verdict)
            verdict->setBackground(fill_of(engine::fill(*at.verdict)));
        QFont bold = verdict->font();
        bold.setBold(true);
        verdict->setFont(bold);
        verdicts_->setItem(row, VSite, verdict);
        QStringList giving;
        // Several boreholes can share the site's verdict; their names are joined in one cell, and
        // an empty list falls back to the "none" text.
        for (std::size_t b : engine::giving_verdict(at))
            giving << name_of(summary, b);
        verdicts_->setItem(row, VFrom, centred(giving.isEmpty() ? name_of(summary, std::nullopt) : giving.join(u"، ")));
        verdicts_->setItem(row, VGovNceer, centred(name_of(summary, at.governing_nceer)));
        verdicts_->setItem(row, VGovIb, centred(name_of(summary, at.governing_ib)));
    }
    fit_height(verdicts_);

    // Magnitude, then borehole, then method: the boreholes of one
    // magnitude are read one under another.
    table_->clearContents();
    // clearContents() leaves merged cells as they are; spans of an earlier run would hide cells
    // when the number of boreholes differs.
    table_->clearSpans();
    // Two rows, one per method, for each borehole at each magnitude: 3 magnitudes and 4 boreholes
    // make 24 rows. The loops below must advance row by exactly 2 per borehole to match.
    table_->setRowCount(int(2 * summary.mags.size() * summary.boreholes.size()));
    int row = 0;
    for (const engine::SiteAtM& at : summary.mags) {
        const int mag_row = row;
        for (std::size_t b = 0; b < summary.boreholes.size(); ++b) {
            const int hole_row = row;
            // A list shorter than the site's boreholes counts as "not evaluated at this
            // magnitude". Mixing an element with nullopt makes the conditional yield a temporary,
            // which the reference keeps alive for the whole iteration; the method pointers below
            // point into it.
            const std::optional<engine::BoreholeAtM>& hole = b < at.boreholes.size() ? at.boreholes[b] : std::nullopt;
            table_->setItem(row, Borehole, centred(ui::isolated(QString::fromStdString(summary.boreholes[b].name))));
            if (!hole) {
                table_->setItem(row, Method, centred(s(st::NOT_AT_M)));
                // The message covers both method rows and the columns from Method to the end, 10 -
                // 2 = 8 of them.
                table_->setSpan(row, Method, 2, ColumnCount - Method);
                table_->setSpan(row, Borehole, 2, 1);
                row += 2;
                continue;
            }
            const std::pair<QStringView, const engine::BoreholeMethod*> methods[]{{txt::CSQ_NCEER, &hole->nceer},
                                                                                 {txt::CSQ_IB, &hole->ib}};
            for (const auto& [name, m] : methods) {
                // The address tells which method this row is for. An empty governing index never
                // equals b, so no borehole is marked then.
                const bool governing = (m == &hole->nceer ? at.governing_nceer : at.governing_ib) == b;
                table_->setItem(row, Method, centred(s(name)));
                table_->setItem(row, Zones, centred(ConsequencesTable::zones_text(m->zones)));
                table_->setItem(row, Thickness, centred(ConsequencesTable::depth_text(m->thickness)));
                // Negative values are shown as zero. On a tie std::max returns its first argument,
                // so -0.0 also becomes 0.0 and no minus sign appears. The class still comes from
                // the engine, not from the clamped number.
                QTableWidgetItem* lpi = centred(s(txt::CSQ_LPI).arg(ui::ltr(fixed_number(std::max(0.0, m->lpi), 2)),
                                                                     ConsequencesTable::class_label(m->lpi_class)));
                lpi->setBackground(QColor(QLatin1Char('#') + QLatin1String(engine::lpi_class_hex(m->lpi_class))));
                table_->setItem(row, Lpi, lpi);
                table_->setItem(row, Settle, centred(ConsequencesTable::settlement_text(m->settle)));
                // The test is on the borehole's verdict, not the method's: without one, both rows
                // say "none" and stay uncoloured whatever fs_min holds.
                QTableWidgetItem* fs = centred(hole->verdict ? ui::ltr(QString::fromStdString(engine::fs_text(m->fs_min)))
                                                             : s(txt::CSQ_NONE));
                if (hole->verdict)
                    fs->setBackground(fill_of(engine::fs_fill(m->fs_min)));
                table_->setItem(row, FsMin, fs);
                QTableWidgetItem* mark = centred(governing ? s(st::GOVERNING) : QString());
                if (governing) {
                    mark->setToolTip(s(st::GOVERNING_TIP));
                    // The borehole's verdict and the mark are not in the table yet, so item()
                    // returns null for them and they are skipped. That is why the mark is made
                    // bold separately below.
                    for (int col = Method; col < ColumnCount; ++col)
                        if (QTableWidgetItem* it = table_->item(row, col)) {
                            QFont bold = it->font();
                            bold.setBold(true);
                            it->setFont(bold);
                        }
                    QFont bold = mark->font();
                    bold.setBold(true);
                    mark->setFont(bold);
                }
                table_->setItem(row, Governing, mark);
                ++row;
            }
            QTableWidgetItem* verdict = centred(verdict_label(hole->verdict));
            if (hole->verdict)
                verdict->setBackground(fill_of(engine::fill(*hole->verdict)));
            // The verdict belongs to the borehole, not to a method, so it is set once in the first
            // of its two rows and merged over both; row has already moved past them.
            table_->setItem(hole_row, BoreholeVerdict, verdict);
            table_->setSpan(hole_row, BoreholeVerdict, 2, 1);
            table_->setSpan(hole_row, Borehole, 2, 1);
        }
        table_->setItem(mag_row, Mag, centred(mag_text(at.M)));
        // With 4 boreholes starting at row 8, row ends at 16 and the magnitude spans 8 rows.
        if (row > mag_row + 1)
            table_->setSpan(mag_row, Mag, row - mag_row, 1);
    }
    fit_height(table_);

    _show_section(summary, results);
    // Reached only when the tables and the figure were filled without an exception; from here on
    // the effects of set_stale are undone.
    has_results_ = true;
    stale_ = false;
    banner_->hide();
    table_->setEnabled(true);
    verdicts_->setEnabled(true);
    section_box_->setEnabled(true);
}

void SiteResultsPage::_show_section(const engine::SiteSummary& summary,
                                    const std::vector<engine::AnalysisResult>& results)
{
    std::vector<double> mags;
    for (const engine::SiteAtM& at : summary.mags)
        mags.push_back(at.M);
    const std::optional<double> design = engine::design_magnitude(mags);
    // Without a design magnitude, or with a result count that differs from the borehole count, an
    // earlier figure is hidden and the placeholder shown instead.
    if (!design || results.size() != summary.boreholes.size()) {
        if (section_)
            section_scroll_->hide();
        section_pending_->show();
        return;
    }
    // The plot and its scroll area are created together, so testing section_ answers for both.
    if (!section_) {
        section_ = new QCustomPlot;
        section_->setLayoutDirection(Qt::LeftToRight); // the figure's axes read left to right
        // The figure's proportions at the page's usual width.
        // At the size the figure is laid out for, so that every text fits
        // as in the report; a narrower page scrolls it sideways.
        section_->setFixedSize(charts::SECTION_SIZE);
        section_scroll_ = new QScrollArea;
        section_scroll_->setFrameShape(QFrame::NoFrame);
        section_scroll_->setLayoutDirection(Qt::LeftToRight); // scrolled from the figure's left edge
        // The scroll area takes ownership of the plot, and the layout gives the scroll area its
        // parent, so neither is deleted by hand.
        section_scroll_->setWidget(section_);
        section_scroll_->setAlignment(Qt::AlignHCenter);
        section_scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Leaves room for the horizontal scroll bar, which would otherwise cover the figure's foot
        // with no vertical bar to reach it. A figure 500 high and a bar of 16 give 520.
        section_scroll_->setFixedHeight(charts::SECTION_SIZE.height()
                                        + section_scroll_->horizontalScrollBar()->sizeHint().height() + 4);
        section_layout_->addWidget(section_scroll_);
    }
    // Each run passes the same plot object, so build_section must replace what an earlier run
    // drew.
    charts::build_section(*section_, summary, results, *design);
    section_->replot();
    section_pending_->hide();
    section_scroll_->show();
}

void SiteResultsPage::set_stale()
{
    // Recorded even with nothing shown; the banner and the greying need results to refer to, and
    // the next show_summary resets the flag.
    stale_ = true;
    if (!has_results_)
        return;
    banner_->show();
    table_->setEnabled(false);
    verdicts_->setEnabled(false);
    section_box_->setEnabled(false);
}

void SiteResultsPage::clear()
{
    has_results_ = false;
    stale_ = false;
    banner_->hide();
    table_->clearContents();
    table_->clearSpans();
    table_->setRowCount(0);
    verdicts_->clearContents();
    verdicts_->setRowCount(0);
    fit_height(table_);
    fit_height(verdicts_);
    section_pending_->show();
    // The plot is only hidden, so section() stays non-null after a clear.
    if (section_)
        section_scroll_->hide();
}

} // namespace app
