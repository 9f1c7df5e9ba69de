/*
 * Runs the liquefaction analysis on the document that source_ delivers and shows the outcome as
 * counter cards, a layer table, test details, consequences, two report pictures and an interactive
 * chart. Control runs from run_analysis() through analyse() to _show_results(), which hands one
 * result to the table, the cards, the child widgets and _draw_chart(). The page keeps no copy of
 * the result itself: the table exports read the cells back, and the chart exports ask the live
 * chart. The flags has_results_ and stale_ record whether there is something to show and whether
 * it still matches the input; set_stale() dims the old results and a successful analyse() enables
 * them again.
 */
#include "app/pages/resultspage.h"
#include "app/widgets/cells.h"

#include "app/icons.h"
#include "app/tableexport.h"
#include "app/widgets/chartview.h"

#include "app/diagnostic.h"
#include "app/qnumbers.h"
#include "app/dialogs.h"
#include "app/pages/pagekit.h"
#include "app/project/validate.h"
#include "app/pages/results_texts.h"
#include "app/style.h"
#include "app/ui_texts.h"
#include "app/widgets/consequencestable.h"
#include "app/widgets/sptdetails.h"
#include "charts/fig_fs.h"
#include "charts/fig_settlement.h"

#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QTabWidget>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QStringList>
#include <QTableWidget>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace app {
namespace {

namespace txt = ui::results;

QString s(QStringView v) { return v.toString(); }

// Goes through UTF-16, so a path with Persian letters does not depend on the narrow character
// encoding of the platform.
std::filesystem::path to_path(const QString& p)
{
    return std::filesystem::path(p.toStdU16String());
}

/// The colour of a cell fill.
QColor colour(engine::Fill fill)
{
    // fill_hex() gives the digits without the leading '#', which is why it is added here and again
    // in the legend's style text.
    return QColor(QLatin1Char('#') + QLatin1String(engine::fill_hex(fill)));
}

// Same order as the captions in the constructor. The position matters, because index 2 and up are
// treated as magnitude cards, and the spelling matters, because _show_results() looks the labels
// up by these keys.
const char* const STAT_KEYS[] = {"sus", "ev", "m1", "m2", "m3"};

// Turns the engine's Standard 2800 code into its Persian label. A code not listed here is shown as
// it came, so a new code stays visible instead of giving an empty cell.
QString label_2800(const std::string& code)
{
    if (code == "S") return s(txt::S2800_S);
    if (code == "B") return s(txt::S2800_B);
    if (code == "NS") return s(txt::S2800_NS);
    if (code == "DRY") return s(txt::ST_DRY);
    if (code == "-") return s(txt::ST_NONE);
    return QString::fromStdString(code);
}

// Kept apart from label_2800() because the codes differ: Part 7 has "C" (conditional) where
// Standard 2800 has "B" (borderline), and "S" reads differently in the two.
QString label_m7(const std::string& code)
{
    if (code == "S") return s(txt::M7_S);
    if (code == "C") return s(txt::M7_C);
    if (code == "NS") return s(txt::M7_NS);
    if (code == "DRY") return s(txt::ST_DRY);
    if (code == "-") return s(txt::ST_NONE);
    return QString::fromStdString(code);
}

// Hands the NL placeholder to the engine's formatter for a factor that is absent. The text crosses
// as UTF-8 in both directions.
QString fnum(const std::optional<double>& x)
{
    return QString::fromStdString(engine::fs_text(x, s(txt::NL).toStdString()));
}

QString layer_name(const engine::LayerResult& layer)
{
    const QString uscs = QString::fromStdString(layer.uscs);
    // The comparison ignores case, so "fill" and "FILL" both get the Persian name; another soil
    // kind keeps the spelling it was entered with.
    const QString kind = uscs.toUpper() == QLatin1String("FILL") ? s(txt::FILL) : uscs;
    // All three values go into one arg() call, which replaces them in a single pass. With chained
    // calls, a percent sign and digit inside the soil kind could be taken for a placeholder.
    return s(txt::LAYER_NAME)
        .arg(fa(short_number(layer.top)), fa(short_number(layer.bot)), kind);
}

// Moves \p from onto \p to, replacing whatever entry \p to names: rename(2)
// replaces a planted symbolic link itself instead of following it.
void replace_file(const QString& from, const QString& to)
{
    std::error_code ec;
    // The overload with an error code does not throw, which leaves room to delete the source file
    // before the failure is reported.
    std::filesystem::rename(to_path(from), to_path(to), ec);
    if (ec) {
        QFile::remove(from);
        throw std::filesystem::filesystem_error("cannot put the chart preview in place",
                                                to_path(to), ec);
    }
}

} // namespace

// Builds all widgets once. Later runs only fill them, so what depends on the magnitudes (captions,
// table columns) starts with general names and is set again by _show_results().
ResultsPage::ResultsPage(Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs)
{
    QVBoxLayout* v = page_layout(this);

    auto* top = new QHBoxLayout;
    auto* heading = new QVBoxLayout;
    _title(heading, ui::s(ui::RESULTS_TITLE), ui::s(ui::RESULTS_HINT));
    top->addLayout(heading, 1);
    auto* run = new QPushButton(icon(Icon::Run, u"#FFFFFF"), s(txt::RUN));
    run->setObjectName(QStringLiteral("Primary"));
    connect(run, &QPushButton::clicked, this, &ResultsPage::run_analysis);
    top->addWidget(run, 0, Qt::AlignTop);
    v->addLayout(top);

    banner_ = new QLabel(ui::s(ui::RESULTS_STALE));
    banner_->setObjectName(QStringLiteral("StaleBanner"));
    banner_->setStyleSheet(STALE_BANNER_QSS.toString());
    banner_->setWordWrap(true);
    banner_->hide();
    v->addWidget(banner_);

    // A label separate from the stale banner, since both can be visible at once: layer warnings
    // belong to the last analysis, the banner to changes made after it.
    warnings_ = new QLabel;
    warnings_->setObjectName(QStringLiteral("LayerWarnings"));
    warnings_->setStyleSheet(STALE_BANNER_QSS.toString());
    warnings_->setWordWrap(true);
    warnings_->hide();
    v->addWidget(warnings_);

    auto* stats = new QHBoxLayout;
    const QStringView captions[] = {txt::STAT_SUS, txt::STAT_EV, txt::STAT_M1, txt::STAT_M2,
                                    txt::STAT_M3};
    for (int i = 0; i < 5; ++i) {
        auto [card, value] = _stat(s(captions[i]));
        // The value label is kept for later runs; the card frame goes into cards_ so that
        // set_stale() and analyse() can switch it off and on.
        st.insert(QLatin1String(STAT_KEYS[i]), value);
        // the card's second label is its caption
        captions_.insert(QLatin1String(STAT_KEYS[i]), card->findChildren<QLabel*>().at(1));
        // The magnitude cards list zones: smaller type, wider cards.
        const bool zones = i >= 2;
        if (zones) {
            // Replaces the object name "StatValue" given by _stat(), so style rules for that name
            // no longer apply to this label.
            value->setObjectName(QStringLiteral("StatZones"));
            value->setWordWrap(true);
        }
        // The stretch factors add up to 1 + 1 + 2 + 2 + 2 = 8, so a counter card aims at an eighth
        // of the row and a magnitude card at a quarter.
        stats->addWidget(card, zones ? 2 : 1);
        cards_.append(card);
    }
    v->addLayout(stats);

    auto* table_box = new QGroupBox(s(txt::GROUP_TABLE));
    auto* table_layout = new QVBoxLayout(table_box);
    // Three fixed columns and three magnitudes. _fill_table() sets the column count again from the
    // magnitudes actually analysed. Zero rows is also the sign the export methods use for "no run
    // yet".
    res_table = new QTableWidget(0, 6);
    // Named before the first run; the magnitudes' own values come with it.
    res_table->setHorizontalHeaderLabels({s(txt::COL_LAYER), s(txt::COL_2800), s(txt::COL_M7), ui::mag_label(1).chopped(1),
                                          ui::mag_label(2).chopped(1), ui::mag_label(3).chopped(1)});
    res_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    res_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    res_table->verticalHeader()->setVisible(false);
    res_table->setMinimumHeight(170);
    table_layout->addWidget(res_table);
    table_layout->addWidget(_legend());
    auto* table_bar = new QHBoxLayout;
    auto* csv = new QPushButton(icon(Icon::Export), s(txt::TABLE_CSV));
    auto* copy = new QPushButton(icon(Icon::Copy), s(txt::TABLE_COPY));
    connect(csv, &QPushButton::clicked, this, &ResultsPage::save_table_csv);
    connect(copy, &QPushButton::clicked, this, &ResultsPage::copy_table);
    table_bar->addWidget(csv);
    table_bar->addWidget(copy);
    table_bar->addStretch();
    table_layout->addLayout(table_bar);
    v->addWidget(table_box);

    auto* details_box = new QGroupBox(s(txt::GROUP_DETAILS));
    auto* details_layout = new QVBoxLayout(details_box);
    details_ = new SptDetails;
    details_layout->addWidget(details_);
    v->addWidget(details_box);

    auto* consequences_box = new QGroupBox(s(txt::GROUP_CONSEQUENCES));
    auto* consequences_layout = new QVBoxLayout(consequences_box);
    consequences_ = new ConsequencesTable;
    consequences_layout->addWidget(consequences_);
    v->addWidget(consequences_box);

    auto* chart_box = new QGroupBox(s(txt::GROUP_CHART));
    auto* chart_layout = new QVBoxLayout(chart_box);
    // Holds the placeholder text until _draw_chart() sets a pixmap, which replaces the text. The
    // settlement label beside it simply starts empty.
    chart = new QLabel(s(txt::CHART_PLACEHOLDER));
    chart->setAlignment(Qt::AlignCenter);
    chart->setMinimumHeight(380);
    live_ = new ChartView;
    chart_tabs_ = new QTabWidget;
    // The report's two pictures side by side: the factor of safety and the
    // settlement with depth.
    auto* pictures = new QWidget;
    auto* pictures_layout = new QHBoxLayout(pictures);
    pictures_layout->setContentsMargins(0, 0, 0, 0);
    pictures_layout->addWidget(chart);
    settle_chart_ = new QLabel;
    settle_chart_->setAlignment(Qt::AlignCenter);
    pictures_layout->addWidget(settle_chart_);
    chart_tabs_->addTab(pictures, s(txt::TAB_PICTURE));
    chart_tabs_->addTab(live_, s(txt::TAB_LIVE));
    chart_layout->addWidget(chart_tabs_);
    auto* chart_bar = new QHBoxLayout;
    auto* png = new QPushButton(icon(Icon::Export), s(txt::CHART_PNG));
    auto* copy_chart_btn = new QPushButton(icon(Icon::Copy), s(txt::CHART_COPY));
    connect(png, &QPushButton::clicked, this, [this] { save_chart(false); });
    connect(copy_chart_btn, &QPushButton::clicked, this, &ResultsPage::copy_chart);
    chart_bar->addWidget(png);
    // The SVG button exists only where the chart view can write SVG, so save_chart(true) is not
    // offered elsewhere.
    if (ChartView::can_save_svg()) {
        auto* svg = new QPushButton(icon(Icon::Export), s(txt::CHART_SVG));
        connect(svg, &QPushButton::clicked, this, [this] { save_chart(true); });
        chart_bar->addWidget(svg);
    }
    chart_bar->addWidget(copy_chart_btn);
    chart_bar->addStretch();
    chart_layout->addLayout(chart_bar);
    v->addWidget(chart_box);
}

// Makes one counter card and returns the frame with its value label. The caption label is not
// returned; the constructor finds it among the card's children.
std::pair<QFrame*, QLabel*> ResultsPage::_stat(const QString& caption)
{
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("Stat"));
    auto* v = new QVBoxLayout(card);
    auto* value = new QLabel(s(txt::STAT_EMPTY));
    value->setObjectName(QStringLiteral("StatValue"));
    value->setAlignment(Qt::AlignCenter);
    auto* label = new QLabel(caption);
    label->setObjectName(QStringLiteral("StatLabel"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true); // five cards side by side fit a narrow window
    // The value must be added before the caption. The labels become children of the card as they
    // are added, and the constructor takes the second QLabel child as the caption; swapped, a run
    // would write the magnitude over the zones.
    v->addWidget(value);
    v->addWidget(label);
    return {card, value};
}

QWidget* ResultsPage::_legend()
{
    auto* legend = new QLabel;
    legend->setObjectName(QStringLiteral("Legend"));
    legend->setWordWrap(true);
    // A swatch is four non-breaking blanks on a coloured background. It takes its colour from
    // fill_hex() like the table cells, so legend and table cannot drift apart.
    const auto swatch = [](engine::Fill f, QStringView text) {
        return QStringLiteral("<span style=\"background:#%1\">&nbsp;&nbsp;&nbsp;&nbsp;</span>&nbsp;%2")
            .arg(QLatin1String(engine::fill_hex(f)), text.toString().toHtmlEscaped());
    };
    // The last two entries explain placeholders and have no fill. They are escaped as well,
    // because the joined string is shown as rich text.
    const QStringList parts{swatch(engine::Fill::Liquefiable, txt::LEGEND_LIQUEFIABLE),
                            swatch(engine::Fill::Warning, txt::LEGEND_WARNING),
                            swatch(engine::Fill::Safe, txt::LEGEND_SAFE),
                            swatch(engine::Fill::NotEvaluated, txt::LEGEND_GREY),
                            s(txt::LEGEND_NL).toHtmlEscaped(), s(txt::LEGEND_DASH).toHtmlEscaped()};
    legend->setText(parts.join(QStringLiteral("&nbsp;&nbsp;&nbsp; ")));
    return legend;
}

// Leaves 150 pixels for the surroundings and keeps the result between 600 and 1000: a stack 900
// wide gives 750, one of 700 gives 600 and one of 1300 gives 1000.
int ResultsPage::chart_width(int stack_width)
{
    return std::min(1000, std::max(600, stack_width - 150));
}

QString ResultsPage::preview_path()
{
    return QDir(QDir::tempPath()).filePath(QStringLiteral("tervalo_preview.png"));
}

// The button's entry point. analyse() alone refreshes the page; the signal analysis_shown and the
// status message follow only when it succeeded, since a failure has already been reported.
void ResultsPage::run_analysis()
{
    if (!analyse())
        return;
    emit analysis_shown();
    emit status_message(s(txt::STATUS_DONE), 6000);
}

void ResultsPage::set_stale()
{
    // Read before stale_ changes, so the signal below goes out only if the page was current when
    // the call came.
    const bool was_current = is_current();
    stale_ = true;
    // Before the first successful run there is nothing to dim, and the banner would speak of
    // results that do not exist.
    if (has_results_) {
        banner_->show();
        res_table->setEnabled(false);
        consequences_->setEnabled(false);
        details_->setEnabled(false);
        for (QFrame* card : cards_)
            card->setEnabled(false);
        // Disabling the tab widget disables its pages too, both the report pictures and the live
        // chart.
        chart_tabs_->setEnabled(false);
    }
    if (was_current)
        emit freshness_changed(false);
}

// Returns true only when a new result is fully on the page. The flags, the banner and
// freshness_changed are touched after the last step that reports a failure, so a failed run does
// not mark the page as current.
bool ResultsPage::analyse()
{
    // The source shows the "داده ناقص" box itself when validation fails.
    const std::optional<engine::ProjectDocument> doc = source_ ? source_() : std::nullopt;
    // Covers both an unset source_ and a source that delivered no document; no further message is
    // shown here.
    if (!doc)
        return false;

    engine::AnalysisResult result;
    try {
        result = engine::analyze(*doc);
    } catch (...) {
        // No widget has been changed yet, so the results of an earlier run stay on the page as
        // they were.
        dialogs_.critical(this, s(txt::BOX_FAILED), diagnostic(std::current_exception()));
        return false;
    }

    // A failure while filling the page or drawing the chart must not escape
    // into the event loop: it is shown, and the page switch is skipped.
    try {
        _show_results(result);
    } catch (...) {
        dialogs_.critical(this, ui::s(ui::ERROR_TITLE),
                          s(txt::SHOW_FAILED) + QLatin1Char('\n')
                              + diagnostic(std::current_exception()));
        return false;
    }
    // The warnings come from the input document, not from the result, and are joined one to a
    // line. The label is hidden when there are none.
    QStringList warnings;
    for (const std::string& w : project::layer_warnings(*doc))
        warnings.append(QString::fromStdString(w));
    warnings_->setText(warnings.join(QLatin1Char('\n')));
    warnings_->setVisible(!warnings.isEmpty());
    // From here on the steps undo what set_stale() did; a widget dimmed there needs its
    // counterpart here.
    has_results_ = true;
    stale_ = false;
    banner_->hide();
    res_table->setEnabled(true);
    consequences_->setEnabled(true);
    details_->setEnabled(true);
    for (QFrame* card : cards_)
        card->setEnabled(true);
    chart_tabs_->setEnabled(true);
    // Sent after each successful run, even if the page was already current, unlike the signal in
    // set_stale().
    emit freshness_changed(true);
    return true;
}

void ResultsPage::_show_results(const engine::AnalysisResult& result)
{
    const std::vector<double>& mags = result.site.mags;

    const auto sus = std::count_if(result.layers.begin(), result.layers.end(),
                                   [](const auto& l) { return l.evaluate; });
    const auto ev = std::count_if(result.trig.begin(), result.trig.end(),
                                  [](const auto& r) { return r.status == engine::TestStatus::Evaluated; });
    // The keys must match STAT_KEYS, since these lookups do not check for a missing label.
    st[QStringLiteral("sus")]->setText(QString::number(sus));
    st[QStringLiteral("ev")]->setText(QString::number(ev));

    const QString mag_keys[] = {QStringLiteral("m1"), QStringLiteral("m2"), QStringLiteral("m3")};
    // At most three cards are filled, while the table gets a column for each magnitude: with four
    // magnitudes the fourth appears in the table but not on a card.
    for (std::size_t i = 0; i < 3 && i < mags.size(); ++i) {
        engine::ProfilePair pair;
        // The map is searched with the exact double from the site's list. Without an entry, the
        // card is written from a default-constructed pair.
        if (const auto it = result.consequences.find(mags[i]); it != result.consequences.end())
            pair = it->second;
        st[mag_keys[i]]->setText(zones_card(pair));
        captions_[mag_keys[i]]->setText(s(txt::STAT_MAG).arg(fa(short_number(mags[i]))));
    }

    _fill_table(result);
    consequences_->show_result(result);
    details_->show_result(result);
    // Can throw, for instance when the temporary folder is not writable. The live chart comes
    // after it, so in that case the live chart keeps its earlier figure.
    _draw_chart(result);
    live_->show_result(result);
}

// Writes one line per method, NCEER first. The thickness is taken from the engine's result and not
// summed from the zones here; the number of zones only chooses between the wordings "thickness"
// and "total thickness".
QString ResultsPage::zones_card(const engine::ProfilePair& pair)
{
    const auto line = [](QStringView method, const engine::ProfileConsequences& c) {
        QString zones = s(txt::CARD_NO_ZONE);
        if (!c.zones.empty())
            zones = s(c.zones.size() == 1 ? txt::CARD_ONE_ZONE : txt::CARD_ZONES)
                        .arg(ConsequencesTable::zones_text(c.zones),
                             ui::ltr(ConsequencesTable::depth_text(c.thickness)));
        return s(txt::CARD_LINE).arg(ui::ltr(method.toString()), zones);
    };
    return line(txt::CARD_NCEER, pair.nceer) + QLatin1Char('\n') + line(txt::CARD_IB, pair.ib);
}

void ResultsPage::save_table_csv()
{
    if (res_table->rowCount() == 0) {
        emit status_message(s(txt::NOTHING_YET), 6000);
        return;
    }
    // An empty name means that no file was chosen, and the method then ends without a message.
    const QString file = dialogs_.save_file(this, s(txt::SAVE_TABLE_TITLE), s(txt::TABLE_PROPOSED), s(txt::CSV_FILTER));
    if (file.isEmpty())
        return;
    // save_csv() returns the error text on failure and nothing on success. The rows are read from
    // the table widget, so the file follows the cells on the page.
    if (const auto error = save_csv(file, table_rows(*res_table))) {
        dialogs_.critical(this, ui::s(ui::ERROR_TITLE), s(txt::NOT_SAVED).arg(ui::shown_path(file)) + u'\n' + *error);
        return;
    }
    emit status_message(s(txt::SAVED).arg(ui::shown_path(file)), 6000);
}

void ResultsPage::copy_table()
{
    if (res_table->rowCount() == 0) {
        emit status_message(s(txt::NOTHING_YET), 6000);
        return;
    }
    // Tab-separated text, which spreadsheets paste into separate cells.
    QApplication::clipboard()->setText(to_tsv(table_rows(*res_table)));
    emit status_message(s(txt::COPIED), 4000);
}

// Saves the figure of the live chart, not the report pictures in the other tab; the flag picks the
// proposed name, the file filter and the writer together.
void ResultsPage::save_chart(bool svg)
{
    if (!live_->has_figure()) {
        emit status_message(s(txt::NOTHING_YET), 6000);
        return;
    }
    const QString file = dialogs_.save_file(this, s(txt::SAVE_CHART_TITLE),
                                            s(svg ? txt::CHART_PROPOSED_SVG : txt::CHART_PROPOSED_PNG),
                                            s(svg ? txt::SVG_FILTER : txt::PNG_FILTER));
    if (file.isEmpty())
        return;
    if (!(svg ? live_->save_svg_file(file) : live_->save_png_file(file))) {
        dialogs_.critical(this, ui::s(ui::ERROR_TITLE), s(txt::NOT_SAVED).arg(ui::shown_path(file)));
        return;
    }
    emit status_message(s(txt::SAVED).arg(ui::shown_path(file)), 6000);
}

void ResultsPage::copy_chart()
{
    if (!live_->has_figure()) {
        emit status_message(s(txt::NOTHING_YET), 6000);
        return;
    }
    live_->copy_image();
    emit status_message(s(txt::COPIED), 4000);
}

// Rebuilds the table from the result: one row per layer, three fixed columns, then one column per
// magnitude. Two magnitudes give five columns, with the factors in columns 3 and 4.
void ResultsPage::_fill_table(const engine::AnalysisResult& result)
{
    const std::vector<double>& mags = result.site.mags;

    res_table->clearContents();
    res_table->setColumnCount(3 + int(mags.size()));
    QStringList headers{s(txt::COL_LAYER), s(txt::COL_2800), s(txt::COL_M7)};
    for (double m : mags)
        headers << s(txt::COL_MAG).arg(short_number(m));
    res_table->setHorizontalHeaderLabels(headers);
    res_table->setRowCount(int(result.layers.size()));

    for (int row = 0; row < int(result.layers.size()); ++row) {
        const engine::LayerResult& layer = result.layers[std::size_t(row)];
        res_table->setItem(row, 0, centred(layer_name(layer)));
        res_table->setItem(row, 1, centred(label_2800(layer.st2800)));
        res_table->setItem(row, 2, centred(label_m7(layer.stm7)));
        for (int k = 0; k < int(mags.size()); ++k) {
            QTableWidgetItem* cell;
            // Tested first, so a layer outside the evaluation gets the dash even if tests lie
            // inside it. The next case separates an evaluated layer that has no test.
            if (!layer.evaluate) {
                cell = centred(s(txt::NOT_EVALUATED));
                cell->setBackground(colour(engine::Fill::NotEvaluated));
            } else if (layer.n_spt == 0) {
                // No verdict without a test inside the layer.
                cell = centred(s(txt::NO_TEST));
                cell->setBackground(colour(engine::Fill::NotEvaluated));
            } else {
                // Stays default-constructed when the layer has no entry for this magnitude.
                engine::LayerFs fs;
                if (auto it = layer.fs.find(mags[std::size_t(k)]); it != layer.fs.end())
                    fs = it->second;
                cell = centred(s(txt::FS_PAIR).arg(fnum(fs.nceer), fnum(fs.ib)));
                // One colour for the pair: the verdict is formed from both factors together, not
                // from the first one shown.
                cell->setBackground(colour(engine::fill(engine::verdict(fs.nceer, fs.ib))));
            }
            // The table takes ownership of the item, so nothing here deletes it; clearContents()
            // frees the old ones on the next run.
            res_table->setItem(row, 3 + k, cell);
        }
    }
    res_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Every layer in view: the table grows with its rows (the page scrolls).
    res_table->resizeRowsToContents();
    // Needs the row heights set just above. With a header of 30, ten rows of 30 and a frame of 1
    // the sum is 30 + 300 + 2 + 4 = 336; three such rows give 126, and the minimum of 170 applies.
    const int rows_height = res_table->horizontalHeader()->sizeHint().height()
        + res_table->verticalHeader()->length() + 2 * res_table->frameWidth() + 4;
    res_table->setMinimumHeight(std::max(170, rows_height));
}

int ResultsPage::_stack_width() const
{
    // The page sits in a scroll area inside the window's page stack.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        // The nearest stack above the page wins. The page's own width is the fallback when it has
        // no such ancestor.
        if (qobject_cast<QStackedWidget*>(w))
            return w->width();
    }
    return width();
}

void ResultsPage::_draw_chart(const engine::AnalysisResult& result)
{
    // Drawn first: a failure here leaves no file behind.
    const QImage settlement = charts::render_settlement(result);

    // The chart is drawn into a new file of our own and then moved over the
    // fixed name, so that an entry planted at that name in a shared temporary
    // folder cannot redirect the write.
    QString drawn;
    {
        QTemporaryFile tmp(QDir(QDir::tempPath()).filePath(
            QStringLiteral("tervalo_preview-XXXXXX.png")));
        // The file must outlive this object, because the chart is written to it by name and it is
        // renamed later. From here on, deleting it on failure is the job of this method and of
        // replace_file().
        tmp.setAutoRemove(false);
        if (!tmp.open())
            throw std::runtime_error("cannot create a file in the temporary folder: "
                                     + tmp.errorString().toStdString());
        // The unique name exists once the file is open and has to be copied before the block ends.
        // Leaving the block closes the file, so the chart writer does not meet an open handle.
        drawn = tmp.fileName();
    }
    QImage image;
    try {
        // This chart is written to a file, so it is loaded back for the label, whereas the
        // settlement chart arrives as an image.
        charts::fig_fs(result, to_path(drawn));
        if (!image.load(drawn))
            throw std::runtime_error("cannot read the chart image " + drawn.toStdString());
    } catch (...) {
        // Removes the unfinished file and passes the failure on to analyse(), which shows it.
        QFile::remove(drawn);
        throw;
    }

    // The two charts share the chart width side by side at one height (and
    // so one depth scale): the factor-of-safety chart takes its part of it.
    const int w = chart_width(_stack_width());
    // Shares the width in proportion to the pictures: with w = 800 and widths of 1200 and 800,
    // this one gets 800 * 1200 / 2000 = 480. If both are equally high, the other comes out 320
    // wide. The casts avoid integer division, which would give 0.
    const int fs_w = qRound(w * double(image.width()) / double(image.width() + settlement.width()));
    const QPixmap fs = QPixmap::fromImage(image).scaledToWidth(fs_w, Qt::SmoothTransformation);
    settle_chart_->setPixmap(
        QPixmap::fromImage(settlement).scaledToHeight(fs.height(), Qt::SmoothTransformation));
    chart->setPixmap(fs);
    // Comes last because the labels already hold their own pixmaps and do not need the file. Both
    // names lie in the same temporary folder, so the rename need not cross file systems.
    replace_file(drawn, preview_path());
}

} // namespace app
