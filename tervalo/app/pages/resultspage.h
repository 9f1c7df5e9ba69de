/**
 * \file resultspage.h
 * \brief The analysis page (Page::Results): runs the analysis on the
 *   window's project and shows five cards (two counts, and the liquefiable
 *   zones at each of the three magnitudes), the colour-coded layer summary,
 *   the consequences of liquefaction (ConsequencesTable), the values of
 *   every SPT depth (SptDetails), and the
 *   factor-of-safety chart with the settlement-with-depth chart beside it.
 */
#pragma once

#include "engine/analysis.h"
#include "engine/document.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QFrame;
class QLabel;
class QTableWidget;
class QTabWidget;

namespace app {

class ChartView;
class ConsequencesTable;
class Dialogs;
class SptDetails;

/// The window's project, collected and validated; empty when validation
/// failed (the window has then shown its "داده ناقص" box).
using DocumentSource = std::function<std::optional<engine::ProjectDocument>()>;

class ResultsPage : public QWidget {
    Q_OBJECT
public:
    explicit ResultsPage(Dialogs& dialogs, QWidget* parent = nullptr);

    void set_source(DocumentSource source) { source_ = std::move(source); }

    /// The run-analysis action of the header button "تحلیل" and of this
    /// page's own button: takes the checked project, analyses it on this
    /// thread and shows the result. A failure is shown in a message box and
    /// leaves the page as it was.
    void run_analysis();
    /// Runs the analysis as run_analysis does, without showing the page or
    /// a status message; true when the page now shows fresh results.
    bool analyse();

    /// The project changed: results shown so far are out of date. The page
    /// shows a banner over them and mutes them until the next run.
    void set_stale();
    /// The page shows the results of the project as it is now.
    bool is_current() const { return has_results_ && !stale_; }
    /// The out-of-date banner (hidden while the results are current).
    QLabel* stale_banner() const { return banner_; }
    /// The warnings of the last run about tests that lie in no layer
    /// (project::layer_warnings), one a line; hidden when there are none.
    QLabel* layer_warnings() const { return warnings_; }

    /**
     * Fills counters, table and chart from \p result. Counters whose
     * position has no magnitude keep their value and caption.
     * \throws when the chart cannot be drawn, read or put in place; what was
     *   filled before stays.
     */
    void _show_results(const engine::AnalysisResult& result);

    /// Width (px) of the two charts side by side for a page stack
    /// \p stack_width px wide: min(1000, max(600, stack_width − 150)), leaving room beside
    /// them for the page and box margins, the spacing between them and the
    /// page's scroll bar, so that the page needs no horizontal scrolling. The
    /// factor-of-safety chart takes 2500 / (2500 + 1500) of it.
    static int chart_width(int stack_width);
    /// The preview image, "tervalo_preview.png" in the system temporary folder.
    static QString preview_path();

    /**
     * The text of a magnitude card: a line per method (NCEER, then I&B)
     * with its liquefiable zones from \p pair — each an isolated interval
     * "top–bot" in m — and their thickness, or that it has none.
     */
    static QString zones_card(const engine::ProfilePair& pair);

    /// Value label of the counter \p key ("sus", "ev", "m1", "m2", "m3");
    /// the magnitude cards show zones_card.
    QLabel* stat_value(const QString& key) const { return st.value(key); }
    /// Caption label of the counter \p key.
    QLabel* stat_caption(const QString& key) const { return captions_.value(key); }
    QTableWidget* table() const { return res_table; }
    QLabel* chart_label() const { return chart; }
    /// The live chart (zoom, pan, export).
    ChartView* chart_view() const { return live_; }

    /// Asks for a file and saves the results table there as CSV (UTF-8 with BOM).
    void save_table_csv();
    /// Puts the results table on the clipboard as tab-separated text.
    void copy_table();
    /// Asks for a file and saves the live chart there as PNG or (\p svg) SVG.
    void save_chart(bool svg);
    /// Puts the live chart on the clipboard as an image.
    void copy_chart();
    ConsequencesTable* consequences() const { return consequences_; }
    /// Every SPT depth with N, (N1)60cs, CSR, CRR and FS by both methods.
    SptDetails* details() const { return details_; }
    /// The settlement chart, as high as the factor-of-safety chart.
    QLabel* settlement_label() const { return settle_chart_; }

signals:
    /// A timed status-bar message for the window.
    void status_message(const QString& text, int timeout_ms);
    /// A run succeeded: the window shows this page.
    void analysis_shown();
    /// is_current() changed to \p current.
    void freshness_changed(bool current);

private:
    std::pair<QFrame*, QLabel*> _stat(const QString& caption);
    /// The key to the table: its fills, "NL" and "—".
    QWidget* _legend();
    void _fill_table(const engine::AnalysisResult& result);
    void _draw_chart(const engine::AnalysisResult& result);
    int _stack_width() const;

    Dialogs& dialogs_;
    DocumentSource source_;

    QMap<QString, QLabel*> st;
    QMap<QString, QLabel*> captions_;
    QList<QFrame*> cards_; ///< the five counters, muted with the results
    QTableWidget* res_table = nullptr;
    QLabel* chart = nullptr;
    QLabel* banner_ = nullptr;
    QLabel* warnings_ = nullptr;
    bool has_results_ = false;
    bool stale_ = false;
    QTabWidget* chart_tabs_ = nullptr;
    ChartView* live_ = nullptr;
    ConsequencesTable* consequences_ = nullptr;
    SptDetails* details_ = nullptr;
    QLabel* settle_chart_ = nullptr;
};

} // namespace app
