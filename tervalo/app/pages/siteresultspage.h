/**
 * \file siteresultspage.h
 * \brief The site results page (Page::SiteResults): every borehole of a
 *   site side by side, from engine::SiteSummary: the site's verdict per
 *   magnitude with the borehole it comes from and the governing boreholes,
 *   the comparison table (magnitude × borehole × method: liquefiable zones
 *   and their thickness, LPI and class, settlement, smallest factor of
 *   safety, the borehole's verdict, the governing borehole marked), and the
 *   cross-section through the boreholes at the design magnitude.
 *
 * The site is analysed when the page is asked for results (its button, or
 * analyse()), once for every borehole; showing another borehole analyses
 * nothing. An edit anywhere makes the results out of date (set_stale).
 */
#pragma once

#include "app/pages/resultspage.h" // DocumentSource
#include "engine/analysis.h"
#include "engine/site_summary.h"

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QCustomPlot;
class QGroupBox;
class QLabel;
class QScrollArea;
class QTableWidget;
class QVBoxLayout;

namespace app {

class Dialogs;

class SiteResultsPage : public QWidget {
    Q_OBJECT
public:
    /// The comparison table's columns.
    enum Column { Mag, Borehole, Method, Zones, Thickness, Lpi, Settle, FsMin, BoreholeVerdict, Governing, ColumnCount };
    /// The verdict table's columns.
    enum VerdictColumn { VMag, VSite, VFrom, VGovNceer, VGovIb, VerdictColumnCount };

    explicit SiteResultsPage(Dialogs& dialogs, QWidget* parent = nullptr);

    /// The whole site, collected and checked; empty when checking failed.
    void set_source(DocumentSource source) { source_ = std::move(source); }

    /// Analyses the site and shows this page; a failure is said in a box.
    void run_analysis();
    /// Analyses every borehole of the source's site (engine::analyze_boreholes,
    /// engine::summarize) and shows the summary; true when shown.
    bool analyse();
    /// Fills the tables (and the figure) from \p summary of \p results.
    void show_summary(const engine::SiteSummary& summary, const std::vector<engine::AnalysisResult>& results);

    /// The project changed: the results shown are out of date.
    void set_stale();
    /// A project was loaded: nothing shown.
    void clear();
    bool is_current() const { return has_results_ && !stale_; }

    QTableWidget* table() const { return table_; }
    QTableWidget* verdicts() const { return verdicts_; }
    QLabel* stale_banner() const { return banner_; }
    /// The cross-section's box.
    QGroupBox* section_box() const { return section_box_; }
    /// The cross-section at the design magnitude (charts::build_section);
    /// null until a summary with results has been shown.
    QCustomPlot* section() const { return section_; }

    /// The label of a verdict; absent: no evaluated test.
    static QString verdict_label(std::optional<engine::Verdict> v);

signals:
    void status_message(const QString& text, int timeout_ms);
    /// A run from the page's button succeeded: the window shows this page.
    void analysis_shown();

private:
    void _show_section(const engine::SiteSummary& summary, const std::vector<engine::AnalysisResult>& results);

    Dialogs& dialogs_;
    DocumentSource source_;
    QLabel* banner_ = nullptr;
    QTableWidget* verdicts_ = nullptr;
    QTableWidget* table_ = nullptr;
    QGroupBox* section_box_ = nullptr;
    QVBoxLayout* section_layout_ = nullptr;
    QLabel* section_pending_ = nullptr;
    QCustomPlot* section_ = nullptr;
    QScrollArea* section_scroll_ = nullptr; ///< the figure at its own size, scrolled sideways when wider
    bool has_results_ = false;
    bool stale_ = false;
};

} // namespace app
