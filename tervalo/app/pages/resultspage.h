/**
 * \file resultspage.h
 * \brief The analysis page (Page::Results): runs the analysis on the
 *   window's project and shows five counters, the colour-coded layer summary,
 *   the consequences of liquefaction (ConsequencesTable), and the
 *   factor-of-safety chart with the settlement-with-depth chart beside it.
 */
#pragma once

#include "engine/analysis.h"
#include "engine/document.h"

#include <QMap>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QFrame;
class QLabel;
class QTableWidget;

namespace app {

class ConsequencesTable;
class Dialogs;

/// The window's project, collected and validated; empty when validation
/// failed (the window has then shown its "داده ناقص" box).
using DocumentSource = std::function<std::optional<engine::ProjectDocument>()>;

class ResultsPage : public QWidget {
    Q_OBJECT
public:
    explicit ResultsPage(Dialogs& dialogs, QWidget* parent = nullptr);

    void set_source(DocumentSource source) { source_ = std::move(source); }

    /// The run-analysis action of the header button "▶ تحلیل" and of this
    /// page's own button: takes the checked project, analyses it on this
    /// thread and shows the result. A failure is shown in a message box and
    /// leaves the page as it was.
    void run_analysis();

    /**
     * Fills counters, table and chart from \p result. Counters whose
     * position has no magnitude keep their value and caption.
     * \throws when the chart cannot be drawn, read or put in place; what was
     *   filled before stays.
     */
    void _show_results(const engine::AnalysisResult& result);

    /// Width (px) of the two charts side by side for a page stack
    /// \p stack_width px wide: min(1000, max(600, stack_width − 120)). The
    /// factor-of-safety chart takes 2500 / (2500 + 1500) of it.
    static int chart_width(int stack_width);
    /// The preview image, "tervalo_preview.png" in the system temporary folder.
    static QString preview_path();

    /// Value label of the counter \p key ("sus", "ev", "m1", "m2", "m3").
    QLabel* stat_value(const QString& key) const { return st.value(key); }
    /// Caption label of the counter \p key.
    QLabel* stat_caption(const QString& key) const { return captions_.value(key); }
    QTableWidget* table() const { return res_table; }
    QLabel* chart_label() const { return chart; }
    ConsequencesTable* consequences() const { return consequences_; }
    /// The settlement chart, as high as the factor-of-safety chart.
    QLabel* settlement_label() const { return settle_chart_; }

signals:
    /// A timed status-bar message for the window.
    void status_message(const QString& text, int timeout_ms);
    /// A run succeeded: the window shows this page.
    void analysis_shown();

private:
    std::pair<QFrame*, QLabel*> _stat(const QString& caption);
    void _fill_table(const engine::AnalysisResult& result);
    void _draw_chart(const engine::AnalysisResult& result);
    int _stack_width() const;

    Dialogs& dialogs_;
    DocumentSource source_;

    QMap<QString, QLabel*> st;
    QMap<QString, QLabel*> captions_;
    QTableWidget* res_table = nullptr;
    QLabel* chart = nullptr;
    ConsequencesTable* consequences_ = nullptr;
    QLabel* settle_chart_ = nullptr;
};

} // namespace app
