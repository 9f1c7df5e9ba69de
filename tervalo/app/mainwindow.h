/**
 * \file mainwindow.h
 * \brief The main window: header, side navigation, the seven pages, menus,
 *   status bar, and the project file actions.
 *
 * The window is a frame: every page is its own class; the window builds
 * them, wires them together and moves the project between the pages and
 * the project file (collect / load_project).
 */
#pragma once

#include "app/dialogs.h"
#include "app/icons.h"
#include "app/import/tables.h"
#include "app/project/validate.h"
#include "engine/document.h"

#include <QMainWindow>
#include <QString>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>

class QAction;
class QDialog;
class QListWidget;
class QPushButton;
class QScrollArea;
class QSettings;
class QStackedWidget;
class QVBoxLayout;

namespace app {

class BoreholeBar;
class DataTable;
class EditStack;
class InfoPage;
class RecentFiles;
class RecoveryCopy;
class ReportPage;
class ResultsPage;
class SitePage;
class SiteResultsPage;
class TablePage;

/// The window's pages, by what they show. The side list's order is set once,
/// where the pages are added; everything else names the page it wants.
enum class Page { Info, Site, Layers, Samples, Spt, Results, Report, SiteResults };

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    /**
     * Builds the window and loads the sample project \p sample, titled as
     * the sample and without a file (saving asks for one); when it cannot
     * be read, a new project.
     * \param dialogs the dialogs to ask through; the interactive ones when null.
     * \param sample the sample project; project::sample_path() when empty.
     */
    explicit MainWindow(std::unique_ptr<Dialogs> dialogs = nullptr,
                        const std::filesystem::path& sample = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    /// The project the widgets hold, its text with the Persian letters
    /// (project::persian_letters).
    engine::ProjectDocument collect() const;
    /// The project as its file holds it: collect() itself, or, for a
    /// project of several boreholes, the whole site with the shown
    /// borehole's edits put back (engine::with_borehole): saving never
    /// loses a borehole.
    engine::ProjectDocument file_document() const;
    /// Shows borehole \p i of a site on the pages, the shown one's edits
    /// kept first (file_document); unsaved edits stay unsaved. Nothing is
    /// analysed. The undo history stays: its commands remember their
    /// borehole (EditStack). Nothing happens for a project of one borehole
    /// or an index it lacks.
    void show_borehole(std::size_t i);
    /**
     * The borehole operations of the bar, each one command of the undo
     * history that puts the whole project back (EditStack::push_site). A
     * project of one borehole becomes a site when a borehole is added or
     * duplicated (project::as_site); a site left with one borehole stays
     * a site until it is saved (the file takes today's form then,
     * engine::file_form).
     */
    void add_borehole();
    void duplicate_borehole(std::size_t i);
    /// Renames borehole \p i; nothing for a name project::name_fault refuses.
    void rename_borehole(std::size_t i, const QString& name);
    /// Deletes borehole \p i without asking (the bar asks); never the last.
    void remove_borehole(std::size_t i);
    void move_borehole(std::size_t from, std::size_t to);
    /// The shown borehole takes the shared value of the site member \p key again.
    void clear_own_value(const QString& key, const QString& name);
    /// The shown borehole's own value of the site member \p key becomes the
    /// shared one; the other boreholes that have their own keep it.
    void share_own_value(const QString& key, const QString& name);
    /// Whether the project is a site (has `boreholes`, one or more).
    bool is_site() const { return !site_.is_null(); }
    /// The borehole the pages show (0 for a project of one).
    std::size_t current_borehole() const { return borehole_; }
    /// Puts \p doc into the widgets with the load rules; the loaded project
    /// has no unsaved edits. Of a project with boreholes the widgets show
    /// the first borehole (engine::borehole_view); the others are kept as
    /// they are for saving.
    void load_project(const engine::ProjectDocument& doc);
    /// The collected project when it passes validation and the user accepts
    /// its unusual values (asked once for each); otherwise shows the "داده
    /// ناقص" box with the messages, points at the first value at fault and
    /// gives nothing.
    std::optional<engine::ProjectDocument> checked_project();
    /// What a report is made from: checked_project(), or for a site that is
    /// reported whole (reportjob::reports_site) the whole site, once the
    /// shown borehole has passed and every borehole validates (the "داده
    /// ناقص" box names the borehole of each message otherwise).
    std::optional<engine::ProjectDocument> checked_report_project();

    /// True when the project has been edited since it was last loaded or
    /// saved. Any edit counts, even one that restores the earlier text;
    /// adding or removing blank table rows does not. Undo or redo back to
    /// the loaded or saved state clears it.
    /// A cell editor still open counts: its text is not in the project yet.
    bool is_modified() const;
    /// Writes every open editor into the project: a table cell editor into
    /// its cell, a site field typed in into its kept value; each ended edit
    /// goes into the undo history. Every action that reads the project, and
    /// undo and redo, run it first.
    void commit_edits();
    /// The current project file; empty while the project is untitled.
    const std::optional<QString>& file_path() const { return path; }

    void new_project();
    void open_project();
    /// Reads \p file whole and loads it as the current project; on failure
    /// says why and keeps the project shown. True when loaded.
    bool open_path(const QString& file);
    /// Opens \p file from the recent-files menu; a file that is gone is said
    /// so and taken out of the list.
    void open_recent(const QString& file);
    /// Replaces the rows of \p table with rows imported from a .csv or .xlsx
    /// file (the import dialog); nothing changes unless every cell reads.
    void import_rows(import::Table table);
    /// Saves to the current file, or asks for one; true when written.
    bool save_project();
    /// Asks for a file name and saves there; true when written.
    bool save_as();
    void reload_sample();
    /// At start: offers the recovery copies that windows which did not end
    /// cleanly left behind; a restored project keeps its file, counts as
    /// modified and is protected by this window's own copy at once. True
    /// when one was restored.
    bool offer_recovery();
    /// Asks whether to save unsaved edits before they are replaced; true
    /// when the caller may go on.
    bool maybe_save() { return _maybe_save(); }
    void about();
    /// Shows the user guide (F1).
    void show_guide();

    /// Shows \p page and selects its entry in the side list.
    void show_page(Page page);
    /// The page shown.
    Page current_page() const;
    /// The widget of \p page (it sits in its own scroll area in the stack).
    QWidget* page_widget(Page page) const;

    // The window's parts, owned through Qt's parent tree.
    QSettings* settings = nullptr;
    QListWidget* nav = nullptr;
    QStackedWidget* stack = nullptr;
    /// The boreholes beside the pages: the one the pages show, and the
    /// operations on them.
    BoreholeBar* borehole_bar = nullptr;
    QPushButton* open_btn_header = nullptr;
    QPushButton* save_btn_header = nullptr;
    QPushButton* run_btn_header = nullptr;
    InfoPage* info_page = nullptr;
    SitePage* site_page = nullptr;
    TablePage* layers_page = nullptr;
    TablePage* samples_page = nullptr;
    TablePage* spt_page = nullptr;
    ResultsPage* results_page = nullptr;
    ReportPage* report_page = nullptr;
    /// The site's comparison of its boreholes; its side entry is shown for a site.
    SiteResultsPage* site_results_page = nullptr;
    /// Generates the report with the report page's settings, from any page (Ctrl+R).
    QAction* act_report = nullptr;
    DataTable* t_layers = nullptr;
    DataTable* t_samples = nullptr;
    DataTable* t_spt = nullptr;
    QAction* act_new = nullptr;
    QAction* act_open = nullptr;
    QAction* act_save = nullptr;
    QAction* act_save_as = nullptr;
    QAction* act_sample = nullptr;
    QAction* act_quit = nullptr;
    QAction* act_about = nullptr;
    QAction* act_run = nullptr;
    /// Analyses every borehole of a site and shows the comparison (Shift+F5).
    QAction* act_run_site = nullptr;
    QAction* act_next_page = nullptr;
    QAction* act_prev_page = nullptr;
    QAction* act_guide = nullptr;
    QAction* act_undo = nullptr;
    QAction* act_redo = nullptr;
    /// The project's undo history; emptied when a project is loaded.
    EditStack* edits = nullptr;
    QMenu* menu_recent = nullptr;
    QMenu* menu_import = nullptr;
    RecentFiles* recent = nullptr;
    /// The recovery copy of the project while it has unsaved changes.
    RecoveryCopy* recovery = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void _build();
    void _add_page(Page id, Icon icon, const QString& text, QWidget* page);
    void _show_entry(int row);
    void _menus();
    QWidget* _header();

    bool _write(const QString& file);
    /// Puts the one-borehole \p doc into the widgets, as loaded values.
    void _show_document(const engine::ProjectDocument& doc);
    /// Fills the borehole bar from site_ (one entry for a project of one)
    /// and shows the site results' side entry for a site.
    void _update_borehole_bar();
    /// Marks on the site page: which values the shown borehole gives itself.
    void _update_site_marks();
    /// Shows borehole \p i without a command (the edits of the shown one
    /// kept first); the fields' next edits begin here.
    void _switch_to(std::size_t i);
    /// Puts the whole project \p doc (a site, or a project of one
    /// borehole) into the window with borehole \p i shown: an undo or redo
    /// of a borehole operation. Marks the project edited.
    void _set_site(const engine::ProjectDocument& doc, std::size_t i);
    /// One borehole operation: the project becomes \p after with borehole
    /// \p shown on the pages; undo puts back the project as it is now.
    void _change_site(const QString& text, const engine::ProjectDocument& after, std::size_t shown);
    bool _maybe_save();
    void _edited();
    void _mark_clean();
    void _update_title();
    /// Shows the page of the table that \p fault names, selects the row
    /// (its cell, when a column is named) and says so in the status bar.
    void _point_at(const project::FaultRow& fault);
    /// Gives the keyboard to the table of \p page, if it has one, with its
    /// first cell current.
    void _focus_table(Page page);

    QDialog* guide_ = nullptr; ///< the user guide, made when first asked for
    std::unique_ptr<Dialogs> dialogs_;
    std::filesystem::path sample_;
    std::optional<QString> path;
    /// The loaded project when it holds boreholes (null otherwise), as last
    /// loaded or saved; the widgets show borehole borehole_ of it.
    engine::ProjectDocument site_;
    std::size_t borehole_ = 0;
    std::map<Page, QScrollArea*> pages_; ///< each page's scroll area in the stack
    bool modified_ = false; ///< edited since last loaded or saved
    bool loading_ = false;
    /// The sample project is shown: it has no file of its own, and the
    /// title says it is the sample.
    bool sample_shown_ = false;
    /// Unusual values the user has agreed to analyse, by their messages;
    /// forgotten when a project is loaded.
    QStringList accepted_warnings_;
};

} // namespace app
