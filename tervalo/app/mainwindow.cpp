/*
 * Keeps the open project in step with the pages that show it. collect reads the shown borehole
 * from the widgets, file_document lays that over site_, and _show_document goes the other way. For
 * a project with a list of boreholes site_ holds the whole and borehole_ the shown index;
 * otherwise site_ is null and the widgets hold the project. Changes to the list of boreholes go
 * through _change_site as undoable commands. commit_edits comes before a document is read for
 * checking or saving, so that a value still being typed is included.
 */
#include "app/mainwindow.h"

#include "app/editstack.h"
#include "app/helpwindow.h"
#include "app/pages/importdialog.h"
#include "app/pages/infopage.h"
#include "app/paths.h"
#include "app/pages/reportpage.h"
#include "app/pages/results_texts.h"
#include "app/pages/resultspage.h"
#include "app/pages/sitepage.h"
#include "app/pages/tablepage.h"
#include "app/pages/siteresultspage.h"
#include "app/project/boreholeops.h"
#include "app/recentfiles.h"
#include "app/recovery.h"
#include "app/windowmemory.h"
#include "app/style.h"
#include "app/ui_texts.h"
#include "app/widgets/boreholebar.h"
#include "app/widgets/datatable.h"
#include "app/widgets/numedit.h"
#include "engine/boreholes.h"
#include "engine/input.h"
#include "app/project/datadir.h"
#include "app/project/letters.h"
#include "app/project/loadrules.h"
#include "app/project/projectfile.h"
#include "numtext/digits.h"
#include "app/project/columns.h"
#include "app/project/validate.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QStackedWidget>
#include <QStatusBar>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>

namespace app {

namespace {

// In milliseconds, for short confirmations of a finished action; notices that need longer reading
// give their own time.
constexpr int STATUS_MS = 6000;

// The message bytes are read as UTF-8, so whatever throws towards this window has to word its
// message in UTF-8.
QString error_text(const std::exception& e) { return QString::fromUtf8(e.what()); }

} // namespace

// A null dialogs gets the standard Dialogs and an empty sample path the project's own sample.
// _build has to run before _menus, which reads nav, edits, borehole_bar and the pages, and both
// before a project is loaded into the widgets.
MainWindow::MainWindow(std::unique_ptr<Dialogs> dialogs, const std::filesystem::path& sample, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs ? std::move(dialogs) : std::make_unique<Dialogs>()),
      sample_(sample.empty() ? project::sample_path() : sample)
{
    place_window(*this);
    setLayoutDirection(Qt::RightToLeft);
    // Opened before the pages: the report page reads its folder from it.
    settings = new QSettings(ui::s(ui::APP_NAME), ui::s(ui::APP_NAME), this);
    // The callbacks read the window's state when they are called, so they follow later loads and
    // saves. The first one goes through the page widgets, which _build creates.
    recovery = new RecoveryCopy({[this] { return file_document(); }, [this] { return is_modified(); }, [this] { return path; }},
                                {}, this);
    connect(recovery, &RecoveryCopy::notice, this, [this](const QString& text) { statusBar()->showMessage(text, 15000); });
    _build();
    _menus();

    try {
        load_project(project::read_file(sample_));
        // Set after load_project, which lowers the flag and writes the title without it; hence
        // also the second title update. path stays unset, so a save of the sample asks for a file
        // name.
        sample_shown_ = true;
        _update_title();
        statusBar()->showMessage(ui::s(ui::STARTUP_STATUS));
    } catch (const std::exception& e) {
        load_project(project::new_template());
        // The template's site values are marked as defaults, so that checked_project asks about
        // them before an analysis.
        site_page->mark_defaults();
        statusBar()->showMessage(ui::sample_missing_status(error_text(e)));
    }
}

MainWindow::~MainWindow() = default;

// ---- frame --------------------------------------------------------------

QWidget* MainWindow::_header()
{
    auto* header = new QFrame;
    header->setObjectName(QStringLiteral("Header"));
    header->setFixedHeight(74);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(24, 8, 24, 8);

    auto* logo = new QLabel;
    // A logo file that cannot be read gives a null pixmap, and the header simply goes without the
    // picture.
    const QPixmap pixmap(qt_path(project::assets_dir() / "logo_128.png"));
    if (!pixmap.isNull())
        logo->setPixmap(pixmap.scaled(46, 46, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    row->addWidget(logo);
    row->addSpacing(10);

    auto* titles = new QVBoxLayout;
    auto* title = new QLabel(ui::header_title());
    title->setObjectName(QStringLiteral("HeaderTitle"));
    auto* sub = new QLabel(ui::s(ui::HEADER_SUB));
    sub->setObjectName(QStringLiteral("HeaderSub"));
    titles->addWidget(title);
    titles->addWidget(sub);
    row->addLayout(titles);
    row->addStretch(1);

    open_btn_header = new QPushButton(icon(Icon::Open, u"#FFFFFF"), ui::s(ui::BTN_OPEN));
    save_btn_header = new QPushButton(icon(Icon::Save, u"#FFFFFF"), ui::s(ui::BTN_SAVE));
    run_btn_header = new QPushButton(icon(Icon::Run, u"#FFFFFF"), ui::s(ui::BTN_RUN));
    for (QPushButton* b : {open_btn_header, save_btn_header, run_btn_header}) {
        b->setStyleSheet(HEADER_BUTTON_QSS.toString());
        row->addWidget(b);
    }
    return header;
}

// Builds the frame, then the pages, then the undo history, and last the connections between them.
// The order matters: the page pointers must exist before _add_page and the watches take them, and
// edits must exist before a signal can reach commit_edits.
void MainWindow::_build()
{
    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_header());

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    // The side column: the pages, and under them the boreholes.
    auto* side = new QWidget;
    side->setFixedWidth(230);
    auto* side_column = new QVBoxLayout(side);
    side_column->setContentsMargins(0, 0, 0, 0);
    side_column->setSpacing(0);
    nav = new QListWidget;
    nav->setObjectName(QStringLiteral("Sidebar"));
    borehole_bar = new BoreholeBar(*dialogs_);
    side_column->addWidget(nav, 3);
    side_column->addWidget(borehole_bar, 2);
    stack = new QStackedWidget;
    body->addWidget(side);
    body->addWidget(stack, 1);
    column->addLayout(body, 1);
    setCentralWidget(central);

    info_page = new InfoPage;
    site_page = new SitePage;
    layers_page = new TablePage(ui::s(ui::LAYERS_TITLE), ui::s(ui::LAYERS_HINT), layer_columns());
    samples_page = new TablePage(ui::s(ui::SAMPLES_TITLE), ui::s(ui::SAMPLES_HINT), sample_columns(),
                                 ui::s(ui::SAMPLES_NOTE));
    spt_page = new TablePage(ui::s(ui::SPT_TITLE), ui::s(ui::SPT_HINT), spt_columns(), ui::s(ui::SPT_NOTE));
    t_layers = layers_page->table();
    t_samples = samples_page->table();
    t_spt = spt_page->table();
    spt_page->set_row_note(&spt_n_note); // the N of the current row, beside its increments
    results_page = new ResultsPage(*dialogs_);
    report_page = new ReportPage(*settings, *dialogs_);
    site_results_page = new SiteResultsPage(*dialogs_);

    nav->setIconSize(QSize(20, 20));
    _add_page(Page::Info, Icon::Info, ui::s(ui::NAV_INFO), info_page);
    _add_page(Page::Site, Icon::Site, ui::s(ui::NAV_SITE), site_page);
    _add_page(Page::Layers, Icon::Layers, ui::s(ui::NAV_LAYERS), layers_page);
    _add_page(Page::Samples, Icon::Samples, ui::s(ui::NAV_SAMPLES), samples_page);
    _add_page(Page::Spt, Icon::Spt, ui::s(ui::NAV_SPT), spt_page);
    _add_page(Page::Results, Icon::Results, ui::s(ui::NAV_RESULTS), results_page);
    _add_page(Page::Report, Icon::Report, ui::s(ui::NAV_REPORT), report_page);
    // Its entry is hidden by _update_borehole_bar while the project has no list of boreholes.
    _add_page(Page::SiteResults, Icon::Results, ui::s(ui::NAV_SITE_RESULTS), site_results_page);

    // Every edit of the pages goes into the undo history; undo and redo show
    // the page they change.
    edits = new EditStack(this);
    info_page->watch_edits(*edits);
    site_page->watch_edits(*edits);
    for (DataTable* t : {t_layers, t_samples, t_spt})
        edits->watch(t);
    // A command is undone on the borehole it was made on.
    edits->set_place([this] { return borehole_; }, [this](std::size_t i) { _switch_to(i); });
    // pages_ holds the scroll areas, which are ancestors of every widget on their page, so the
    // page of a changed widget is found by ancestry. The page already current is left alone, as
    // show_page would move the focus to its table.
    edits->set_reveal([this](QWidget* changed) {
        for (const auto& [page, scroll] : pages_)
            if (scroll->isAncestorOf(changed) && current_page() != page)
                show_page(page);
    });
    // Back at the loaded or saved state: nothing left to save.
    connect(edits->undo_stack(), &QUndoStack::cleanChanged, this, [this](bool clean) {
        // Only the step to clean is handled here; becoming modified is the task of _edited.
        // Undoing back to the saved state therefore takes the mark off the title.
        if (clean && modified_) {
            modified_ = false;
            _update_title();
        }
    });

    // Connected only now, because the slot calls commit_edits, which uses the tables, site_page
    // and edits.
    connect(nav, &QListWidget::currentRowChanged, this, &MainWindow::_show_entry);
    show_page(Page::Info);

    // Edits anywhere mark the project as changed; nothing is collected here.
    connect(info_page, &InfoPage::edited, this, &MainWindow::_edited);
    connect(site_page, &SitePage::edited, this, &MainWindow::_edited);
    connect(site_page, &SitePage::clear_own_requested, this, &MainWindow::clear_own_value);
    connect(site_page, &SitePage::share_own_requested, this, &MainWindow::share_own_value);
    connect(info_page, &InfoPage::edited, this, [this] {
        // While a document is being shown, info_page may already hold the new name and the rest
        // not; the callers of _show_document refresh the bar themselves afterwards.
        if (!loading_)
            _update_borehole_bar(); // the particulars' borehole name is the shown borehole's
    });
    connect(site_page, &SitePage::adjusted, this,
            [this](const QString& message) { statusBar()->showMessage(message, 12000); });
    for (DataTable* t : {t_layers, t_samples, t_spt}) {
        connect(t, &DataTable::edited, this, &MainWindow::_edited);
        connect(t, &DataTable::notice, this, [this](const QString& text) { statusBar()->showMessage(text, 10000); });
        t->set_confirm([this](const QString& question) {
            return dialogs_->confirm_removal(this, ui::s(ui::DELETE_ROWS_TITLE), question);
        });
    }

    // The analysis and report pages take the checked project from here and
    // report back through the status bar.
    results_page->set_source([this] { return checked_project(); });
    // The results page gets the shown borehole alone, while the report page may get the whole
    // site, see checked_report_project.
    report_page->set_source([this] { return checked_report_project(); });
    // This source is unchecked and asks the user nothing, unlike the one above.
    report_page->set_project_source([this] { return file_document(); });
    report_page->set_file_source([this] { return path.value_or(QString()); });
    report_page->set_borehole_source([this] { return info_page->info.at("borehole")->text(); });
    connect(results_page, &ResultsPage::status_message, statusBar(), &QStatusBar::showMessage);
    connect(report_page, &ReportPage::status_message, statusBar(), &QStatusBar::showMessage);
    connect(results_page, &ResultsPage::analysis_shown, this, [this] { show_page(Page::Results); });
    // A report is made from current results only: the analysis runs again
    // first when the project has changed since it last ran.
    connect(results_page, &ResultsPage::freshness_changed, report_page,
            [this](bool current) { report_page->set_stale(!current); });
    // With current results analyse() is not called at all; otherwise its return value is the
    // answer.
    report_page->set_refresh([this] { return results_page->is_current() || results_page->analyse(); });

    // The boreholes: the bar asks, the window makes each change a command.
    borehole_bar->set_name_check([this](int i, const QString& name) {
        // The name is tested against file_document(), not site_, because site_ does not yet hold
        // what has been typed for the shown borehole.
        return project::name_fault(file_document(), std::size_t(i), name.toStdString());
    });
    borehole_bar->set_holds_data([this](int i) { return project::holds_data(file_document(), std::size_t(i)); });
    connect(borehole_bar, &BoreholeBar::chosen, this, [this](int i) { show_borehole(std::size_t(i)); });
    connect(borehole_bar, &BoreholeBar::add_requested, this, &MainWindow::add_borehole);
    connect(borehole_bar, &BoreholeBar::duplicate_requested, this,
            [this](int i) { duplicate_borehole(std::size_t(i)); });
    connect(borehole_bar, &BoreholeBar::rename_requested, this,
            [this](int i, const QString& name) { rename_borehole(std::size_t(i), name); });
    connect(borehole_bar, &BoreholeBar::remove_requested, this, [this](int i) { remove_borehole(std::size_t(i)); });
    connect(borehole_bar, &BoreholeBar::position_requested, this,
            [this](int i, const QString& key, std::optional<double> value) {
                // A project without a list of boreholes has no positions to set. A negative index
                // becomes a huge std::size_t in the cast and fails the range test as well.
                if (site_.is_null() || std::size_t(i) >= engine::borehole_count(site_))
                    return;
                _change_site(ui::s(ui::UNDO_BH_POSITION),
                             project::set_position(file_document(), std::size_t(i), key.toStdString(), value), borehole_);
            });
    connect(borehole_bar, &BoreholeBar::move_requested, this,
            [this](int from, int to) { move_borehole(std::size_t(from), std::size_t(to)); });

    // The site's comparison analyses every borehole, once, when asked.
    // The same check as the site's report: the shown borehole, then every one.
    site_results_page->set_source([this] { return checked_report_project(); });
    connect(site_results_page, &SiteResultsPage::status_message, statusBar(), &QStatusBar::showMessage);
    connect(site_results_page, &SiteResultsPage::analysis_shown, this, [this] { show_page(Page::SiteResults); });

    connect(open_btn_header, &QPushButton::clicked, this, &MainWindow::open_project);
    connect(save_btn_header, &QPushButton::clicked, this, &MainWindow::save_project);
    connect(run_btn_header, &QPushButton::clicked, results_page, &ResultsPage::run_analysis);
}

// Adds an entry to the list and its page to the stack. The stack holds the scroll area, not the
// page itself, so current_page compares scroll areas and page_widget steps down to the page
// inside.
void MainWindow::_add_page(Page id, Icon symbol, const QString& text, QWidget* page)
{
    auto* item = new QListWidgetItem(icon(symbol), text, nav);
    item->setSizeHint(QSize(200, 46));
    // The only link from an entry to its page: _show_entry, show_page and _update_borehole_bar all
    // read this value back.
    item->setData(Qt::UserRole, int(id));
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(page);
    stack->addWidget(scroll);
    pages_[id] = scroll;
}

void MainWindow::_show_entry(int row)
{
    // Before the page changes, so that a value still being typed enters the history while its own
    // page is shown. A row of -1 has no item, and the page then stays as it is.
    commit_edits();
    // The entry names its page, so the list's order need not be the stack's.
    if (const QListWidgetItem* item = nav->item(row)) {
        const Page page = Page(item->data(Qt::UserRole).toInt());
        stack->setCurrentWidget(pages_.at(page));
        _focus_table(page);
    }
}

void MainWindow::_focus_table(Page page)
{
    DataTable* table = page == Page::Layers ? t_layers
                       : page == Page::Samples ? t_samples
                       : page == Page::Spt ? t_spt
                                           : nullptr;
    if (!table)
        return;
    if (table->rowCount() == 0)
        table->ensure_row(); // a blank row is no edit, and gives the keys a cell
    // A current cell that is still valid is kept, so coming back to a table page returns to the
    // same place.
    if (!table->currentIndex().isValid())
        table->setCurrentCell(0, 0);
    table->setFocus(Qt::OtherFocusReason);
}

// Goes through nav, so that the marked entry and the visible page agree. A change of row also runs
// _show_entry, which commits open edits; when the row was current already no signal comes, and
// open edits stay open.
void MainWindow::show_page(Page page)
{
    for (int row = 0; row < nav->count(); ++row)
        if (Page(nav->item(row)->data(Qt::UserRole).toInt()) == page) {
            nav->setCurrentRow(row);
            stack->setCurrentWidget(pages_.at(page)); // also when the row was current already
            _focus_table(page);
            return;
        }
}

Page MainWindow::current_page() const
{
    for (const auto& [id, scroll] : pages_)
        if (stack->currentWidget() == scroll)
            return id;
    return Page::Info; // not reached: every stacked widget is a page
}

QWidget* MainWindow::page_widget(Page page) const
{
    return pages_.at(page)->widget();
}

// Needs _build to have run. Shortcuts, menu entries and header buttons lead to the same methods,
// so an action behaves alike wherever it is started.
void MainWindow::_menus()
{
    QMenu* file = menuBar()->addMenu(ui::s(ui::MENU_FILE));
    act_new = file->addAction(ui::s(ui::ACT_NEW));
    act_new->setShortcut(QKeySequence::New);
    act_open = file->addAction(ui::s(ui::ACT_OPEN));
    act_open->setShortcut(QKeySequence::Open);
    menu_recent = file->addMenu(ui::s(ui::MENU_RECENT));
    recent = new RecentFiles(*settings, menu_recent, this);
    connect(recent, &RecentFiles::chosen, this, &MainWindow::open_recent);
    act_save = file->addAction(ui::s(ui::ACT_SAVE));
    act_save->setShortcut(QKeySequence::Save);
    act_save_as = file->addAction(ui::s(ui::ACT_SAVE_AS));
    act_save_as->setShortcut(QKeySequence::SaveAs);
    file->addSeparator();
    menu_import = file->addMenu(icon(Icon::Import), ui::s(ui::MENU_IMPORT));
    // The lambda takes table by an init-capture, because before C++20 a structured binding cannot
    // be captured by its name.
    for (auto [table, text] : {std::pair{import::Table::Layers, ui::ACT_IMPORT_LAYERS},
                               std::pair{import::Table::Samples, ui::ACT_IMPORT_SAMPLES},
                               std::pair{import::Table::Spt, ui::ACT_IMPORT_SPT}})
        connect(menu_import->addAction(ui::s(text)), &QAction::triggered, this,
                [this, table = table] { import_rows(table); });
    file->addSeparator();
    act_sample = file->addAction(ui::s(ui::ACT_SAMPLE));
    file->addSeparator();
    act_quit = file->addAction(ui::s(ui::ACT_QUIT));
    act_quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    // The analysis, the report and the pages, each with its key.
    QMenu* analysis = menuBar()->addMenu(ui::s(ui::MENU_ANALYSIS));
    act_run = analysis->addAction(icon(Icon::Run), ui::s(ui::ACT_RUN));
    act_run->setShortcut(QKeySequence(Qt::Key_F5));
    act_run_site = analysis->addAction(icon(Icon::Results), ui::s(ui::ACT_RUN_SITE));
    act_run_site->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F5));
    act_report = analysis->addAction(icon(Icon::Report), ui::s(ui::ACT_REPORT));
    act_report->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    analysis->addSeparator();
    act_next_page = analysis->addAction(ui::s(ui::ACT_NEXT_PAGE));
    act_next_page->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    act_prev_page = analysis->addAction(ui::s(ui::ACT_PREV_PAGE));
    act_prev_page->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    QMenu* pages = analysis->addMenu(ui::s(ui::MENU_PAGES));
    // The limit of 9 keeps Qt::Key_1 + row within the digit keys: row 0 gets Ctrl+1 and row 8
    // would get Ctrl+9.
    for (int row = 0; row < nav->count() && row < 9; ++row) {
        QAction* go = pages->addAction(nav->item(row)->icon(), nav->item(row)->text());
        go->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + row)));
        go->setShortcutContext(Qt::WindowShortcut);
        connect(go, &QAction::triggered, this, [this, row] {
            // Tested when the key is pressed, not when the menu is built, because the site results
            // entry is hidden and shown as projects change.
            if (!nav->item(row)->isHidden())
                nav->setCurrentRow(row);
        });
    }
    for (QAction* a : {act_run, act_run_site, act_report, act_next_page, act_prev_page})
        a->setShortcutContext(Qt::WindowShortcut);
    connect(act_run, &QAction::triggered, results_page, &ResultsPage::run_analysis);
    connect(act_run_site, &QAction::triggered, this, [this] {
        if (is_site())
            site_results_page->run_analysis();
    });
    connect(act_report, &QAction::triggered, this, [this] {
        // A value still in an open editor has to reach the project before the report page asks
        // whether the results are current.
        commit_edits();
        report_page->generate();
    });
    // The next (previous) entry shown; hidden entries are passed over.
    const auto step = [this](int by) {
        // There is no wrapping round: from row 6, with the last row 7 hidden, a step of +1 finds
        // nothing and the page stays.
        for (int row = nav->currentRow() + by; row >= 0 && row < nav->count(); row += by)
            if (!nav->item(row)->isHidden()) {
                nav->setCurrentRow(row);
                return;
            }
    };
    connect(act_next_page, &QAction::triggered, this, [step] { step(+1); });
    connect(act_prev_page, &QAction::triggered, this, [step] { step(-1); });

    QMenu* edit = menuBar()->addMenu(ui::s(ui::MENU_EDIT));
    act_undo = edit->addAction(icon(Icon::Undo), ui::s(ui::ACT_UNDO));
    act_undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    act_redo = edit->addAction(icon(Icon::Redo), ui::s(ui::ACT_REDO));
    act_redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    QUndoStack* history = edits->undo_stack();
    // The history starts empty, and the signals connected below come only on a change, so the
    // first state is set by hand.
    act_undo->setEnabled(false);
    act_redo->setEnabled(false);
    connect(history, &QUndoStack::canUndoChanged, act_undo, &QAction::setEnabled);
    connect(history, &QUndoStack::canRedoChanged, act_redo, &QAction::setEnabled);
    connect(history, &QUndoStack::undoTextChanged, act_undo,
            [this](const QString& change) { act_undo->setText(ui::undo_entry(ui::ACT_UNDO, change)); });
    connect(history, &QUndoStack::redoTextChanged, act_redo,
            [this](const QString& change) { act_redo->setText(ui::undo_entry(ui::ACT_REDO, change)); });
    connect(act_undo, &QAction::triggered, this, [this] {
        // Text still in an editor becomes a command of its own first, so it is the first thing
        // undone, and the editor is closed before the table changes under it.
        commit_edits();
        edits->undo();
    });
    connect(act_redo, &QAction::triggered, this, [this] {
        commit_edits();
        edits->redo();
    });

    QMenu* boreholes = menuBar()->addMenu(ui::s(ui::MENU_BOREHOLES));
    // The menu takes the bar's own QAction objects, so enabling or disabling one there shows in
    // the menu too.
    for (QAction* a : borehole_bar->menu_actions()) {
        boreholes->addAction(a);
        if (a == borehole_bar->act_down)
            boreholes->addSeparator();
    }

    QMenu* help = menuBar()->addMenu(ui::s(ui::MENU_HELP));
    act_guide = help->addAction(icon(Icon::Help), ui::s(ui::ACT_GUIDE));
    act_guide->setShortcut(QKeySequence::HelpContents);
    act_about = help->addAction(ui::s(ui::ACT_ABOUT));
    connect(act_guide, &QAction::triggered, this, &MainWindow::show_guide);

    connect(act_new, &QAction::triggered, this, &MainWindow::new_project);
    connect(act_open, &QAction::triggered, this, &MainWindow::open_project);
    connect(act_save, &QAction::triggered, this, &MainWindow::save_project);
    connect(act_save_as, &QAction::triggered, this, &MainWindow::save_as);
    connect(act_sample, &QAction::triggered, this, &MainWindow::reload_sample);
    connect(act_quit, &QAction::triggered, this, &MainWindow::close);
    connect(act_about, &QAction::triggered, this, &MainWindow::about);
}

void MainWindow::about()
{
    dialogs_->about(this, ui::s(ui::ABOUT_TITLE), ui::about_text());
}

void MainWindow::show_guide()
{
    // Made at the first request and then kept; raising and activating bring an already open guide
    // back to the front.
    if (!guide_)
        guide_ = new HelpWindow(this);
    guide_->show();
    guide_->raise();
    guide_->activateWindow();
}

// ---- project <-> widgets ------------------------------------------------

engine::ProjectDocument MainWindow::collect() const
{
    // Holds the shown borehole only, with no list of boreholes, even when the project is a site.
    // file_document builds the whole.
    engine::ProjectDocument doc = engine::ProjectDocument::object();
    doc["info"] = info_page->values();
    doc["site"] = site_page->values();
    doc["layers"] = t_layers->get_data();
    doc["samples"] = t_samples->get_data();
    doc["spt"] = t_spt->get_data();
    // Where typed and pasted text enters the project: Arabic yeh and kaf,
    // from an Arabic keyboard layout, become the Persian letters.
    project::persian_letters(doc);
    return doc;
}

// The document as it would be saved. Without a list of boreholes it is collect() itself; otherwise
// it is a copy of site_ with the shown borehole replaced by what the widgets hold. site_ itself is
// not changed, so the callers that want to keep the result assign it.
engine::ProjectDocument MainWindow::file_document() const
{
    if (site_.is_null())
        return collect();
    engine::ProjectDocument view = collect();
    // Values not edited since shown go back as the site gave them, so that
    // the fields' reading (rounding, the three magnitudes) makes no value
    // the borehole's own.
    view["site"] = site_page->unchanged_since_shown(engine::member(engine::borehole_view(site_, borehole_), "site"));
    // Repeated although collect() has done it, because the site member was replaced on the way and
    // has not been through the conversion.
    project::persian_letters(view);
    engine::ProjectDocument site = engine::with_borehole(site_, borehole_, view);
    // Done last, on the site with the view already laid in, so that the view cannot put back an
    // own value the user has given up.
    for (const std::string& key : site_page->back_to_shared())
        site = project::clear_own_value(site, borehole_, key);
    return site;
}

// Fills the widgets from one borehole's document. A site has to be reduced with
// engine::borehole_view first, since the tables are read from the top level of doc.
void MainWindow::_show_document(const engine::ProjectDocument& doc)
{
    // The setters may signal edits that no user made; while the flag is up, _edited ignores them.
    // Lowering it in the destructor covers a setter that throws too, after which a flag left up
    // would hide every later edit.
    struct Loading {
        bool& flag;
        explicit Loading(bool& f) : flag(f) { flag = true; }
        ~Loading() { flag = false; }
    };
    const Loading guard(loading_);
    info_page->set_values(doc);
    site_page->set_values(project::load_site(doc));
    t_layers->set_data(engine::member(doc, "layers"));
    t_samples->set_data(engine::member(doc, "samples"));
    t_spt->set_data(engine::member(doc, "spt"));
}

// Refreshes all that depends on the list of boreholes: names and position in the bar, the site
// analysis action and the site results entry. site_ and borehole_ must already agree with each
// other, as both are used to index the list.
void MainWindow::_update_borehole_bar()
{
    const QString typed = info_page->info.at("borehole")->text().trimmed();
    QStringList names;
    if (site_.is_null()) {
        names.append(typed.isEmpty() ? ui::s(ui::BH_UNNAMED) : typed);
    } else {
        for (std::size_t i = 0; i < engine::borehole_count(site_); ++i)
            names.append(QString::fromStdString(engine::borehole_name(site_, i)));
        // The shown borehole is renamed by its particulars as the file will be.
        if (project::name_fault(site_, borehole_, typed.toStdString()) == project::NameFault::None)
            names[int(borehole_)] = typed;
    }
    borehole_bar->set_boreholes(names, int(borehole_), !site_.is_null());
    // For a single borehole a null document stands in, so no missing list is indexed. The
    // conditional yields a temporary, which the reference keeps alive to the end of the function.
    const engine::ProjectDocument& hole =
        site_.is_null() ? engine::ProjectDocument() : engine::member(site_, "boreholes")[borehole_];
    borehole_bar->set_position(engine::num(engine::member(hole, "chainage")), engine::num(engine::member(hole, "elevation")));
    // The action is made in _menus, later than the connections in _build that can lead here.
    if (act_run_site)
        act_run_site->setEnabled(!site_.is_null());
    for (int row = 0; row < nav->count(); ++row)
        if (Page(nav->item(row)->data(Qt::UserRole).toInt()) == Page::SiteResults)
            nav->item(row)->setHidden(site_.is_null());
    // The entry of this page has just been hidden, so staying would leave a page the list no
    // longer offers.
    if (site_.is_null() && current_page() == Page::SiteResults)
        show_page(Page::Results);
}

void MainWindow::_update_site_marks()
{
    // With no other borehole nothing is shared, and empty arguments take away the marks left from
    // a site shown before.
    if (site_.is_null()) {
        site_page->set_shared(engine::ProjectDocument(), {});
        return;
    }
    // For each member, the other boreholes that keep a value of their own.
    std::map<std::string, QStringList> keepers;
    // With three boreholes and the first shown, a member that both others keep for themselves gets
    // the names of the second and the third.
    for (std::size_t j = 0; j < engine::borehole_count(site_); ++j)
        if (j != borehole_)
            for (const std::string& key : project::own_site_keys(site_, j))
                keepers[key].append(QString::fromStdString(engine::borehole_name(site_, j)));
    site_page->set_shared(engine::member(site_, "site"), project::own_site_keys(site_, borehole_), keepers);
}

// Replaces the whole project, history and recovery copy included, so callers settle unsaved edits
// first. site_ and borehole_ are set before the marks and the bar are refreshed, which read them.
// path is left alone: a caller that changes it does so afterwards and updates the title again.
void MainWindow::load_project(const engine::ProjectDocument& loaded)
{
    // A site: the widgets show its first borehole; the whole is kept.
    site_ = engine::has_boreholes(loaded) ? loaded : engine::ProjectDocument();
    borehole_ = 0;
    _show_document(site_.is_null() ? loaded : engine::borehole_view(loaded, 0));
    _update_site_marks();
    _update_borehole_bar();
    // After the widgets are filled, so that the old project's commands are gone and filling the
    // pages is no step to undo.
    edits->reset();
    sample_shown_ = false;
    accepted_warnings_.clear();
    results_page->set_stale();
    site_results_page->clear();
    _mark_clean();
}

// Shows another borehole of the same site without asking or committing. show_borehole uses it for
// the user's choice, and the undo history uses it to return to the borehole of a command.
void MainWindow::_switch_to(std::size_t i)
{
    if (site_.is_null() || i >= engine::borehole_count(site_))
        return;
    // The widgets' values go back into site_ while borehole_ still names their borehole. With the
    // two assignments swapped, they would be written over borehole i.
    site_ = file_document();
    borehole_ = i;
    _show_document(engine::borehole_view(site_, i));
    _update_site_marks();
    _update_borehole_bar();
    // The history is not reset here as in load_project, because its commands may belong to any of
    // the boreholes.
    edits->rebase();
    accepted_warnings_.clear();
    // These results belong to the borehole just left. The site's comparison covers all boreholes
    // and is not touched by a mere change of view.
    results_page->set_stale();
}

void MainWindow::show_borehole(std::size_t i)
{
    if (site_.is_null() || i == borehole_ || i >= engine::borehole_count(site_)) {
        _update_borehole_bar(); // the bar shows the borehole shown
        return;
    }
    // _switch_to reads the widgets as they stand, so a value still in an editor has to be taken in
    // before it.
    commit_edits();
    _switch_to(i);
    statusBar()->showMessage(
        ui::borehole_shown_status(QString::fromStdString(engine::borehole_name(site_, i)),
                                  QString::fromStdString(numtext::fa_int(static_cast<long long>(i + 1))),
                                  QString::fromStdString(numtext::fa_int(static_cast<long long>(engine::borehole_count(site_))))),
        STATUS_MS);
}

// Puts a whole document in place, as the undo and redo of _change_site need it. The document may
// have no list of boreholes, for instance when the first added borehole is undone; the window then
// goes back to its single form with index 0.
void MainWindow::_set_site(const engine::ProjectDocument& doc, std::size_t i)
{
    site_ = engine::has_boreholes(doc) ? doc : engine::ProjectDocument();
    // The index is held within the list: asked for 3 of three boreholes, the last one, 2, is
    // shown.
    borehole_ = site_.is_null() ? 0 : std::min(i, engine::borehole_count(site_) - 1);
    _show_document(site_.is_null() ? doc : engine::borehole_view(site_, borehole_));
    _update_site_marks();
    _update_borehole_bar();
    edits->rebase();
    accepted_warnings_.clear();
    // Called after _show_document has lowered loading_, otherwise it would do nothing. When an
    // undo lands on the saved state, the stack signals that it is clean after the command has run,
    // and the mark goes again.
    _edited();
    if (!site_.is_null())
        statusBar()->showMessage(
            ui::borehole_shown_status(QString::fromStdString(engine::borehole_name(site_, borehole_)),
                                      QString::fromStdString(numtext::fa_int(static_cast<long long>(borehole_ + 1))),
                                      QString::fromStdString(numtext::fa_int(static_cast<long long>(engine::borehole_count(site_))))),
            STATUS_MS);
}

// Turns a change of the site into one command with its text. after is the complete new document
// and shown the index to show with it. The widgets are changed only through the two functions
// handed to the history, so doing, undoing and redoing share _set_site.
void MainWindow::_change_site(const QString& text, const engine::ProjectDocument& after, std::size_t shown)
{
    commit_edits();
    const engine::ProjectDocument before = file_document();
    // A change that alters nothing makes no command and leaves the project unmodified.
    if (after == before)
        return;
    const std::size_t was = borehole_;
    // Both documents are captured by value, so the command does not depend on what site_ holds
    // when it is undone much later.
    edits->push_site(text, [this, before, was] { _set_site(before, was); },
                     [this, after, shown] { _set_site(after, shown); });
}

void MainWindow::add_borehole()
{
    // Committed before the site is read, because after is built from that reading. _change_site
    // takes its own reading as before, and the two must differ by the new borehole alone.
    commit_edits();
    const engine::ProjectDocument site = project::as_site(file_document());
    // The count before the addition is the index of a borehole placed at the end: with two
    // boreholes, 2. A single-borehole project is first turned into a site by as_site.
    _change_site(ui::s(ui::UNDO_BH_ADD), project::add_borehole(site), engine::borehole_count(site));
}

void MainWindow::duplicate_borehole(std::size_t i)
{
    commit_edits();
    const engine::ProjectDocument site = project::as_site(file_document());
    if (i >= engine::borehole_count(site))
        return;
    // Shows the place directly after the original, so copying borehole 0 shows index 1.
    _change_site(ui::s(ui::UNDO_BH_DUPLICATE), project::duplicate_borehole(site, i), i + 1);
}

void MainWindow::rename_borehole(std::size_t i, const QString& name)
{
    commit_edits();
    if (site_.is_null() || i >= engine::borehole_count(site_))
        return;
    const engine::ProjectDocument site = file_document();
    // Tested here as well as in the bar, since the method can be called without the bar and the
    // commit above may have changed the shown borehole's name.
    if (project::name_fault(site, i, name.toStdString()) != project::NameFault::None)
        return;
    _change_site(ui::s(ui::UNDO_BH_RENAME), project::rename_borehole(site, i, name.toStdString()), borehole_);
}

void MainWindow::remove_borehole(std::size_t i)
{
    commit_edits();
    // The last remaining borehole cannot be removed, which also keeps n - 2 below from wrapping
    // round.
    if (site_.is_null() || i >= engine::borehole_count(site_) || engine::borehole_count(site_) < 2)
        return;
    // The shown borehole stays shown; in place of a deleted one, the next.
    const std::size_t n = engine::borehole_count(site_);
    // With three boreholes: 2 shown and 0 removed gives 1; 1 shown and 1 removed stays 1, now the
    // former third; 2 shown and 2 removed gives min(2, 1) = 1.
    const std::size_t shown = borehole_ < i ? borehole_ : borehole_ > i ? borehole_ - 1 : std::min(i, n - 2);
    _change_site(ui::s(ui::UNDO_BH_DELETE), project::remove_borehole(file_document(), i), shown);
}

void MainWindow::move_borehole(std::size_t from, std::size_t to)
{
    commit_edits();
    if (site_.is_null() || from >= engine::borehole_count(site_) || to >= engine::borehole_count(site_) || from == to)
        return;
    // The shown borehole stays shown, where it now stands.
    std::size_t shown = borehole_;
    // Moving 0 to 3 while 2 is shown closes the gap before it, so it becomes 1. Moving 3 to 1
    // while 1 is shown pushes it on to 2. A move wholly on one side of it changes nothing.
    if (borehole_ == from)
        shown = to;
    else if (from < borehole_ && to >= borehole_)
        --shown;
    else if (from > borehole_ && to <= borehole_)
        ++shown;
    _change_site(ui::s(ui::UNDO_BH_MOVE), project::move_borehole(file_document(), from, to), shown);
}

void MainWindow::clear_own_value(const QString& key, const QString& name)
{
    commit_edits();
    if (site_.is_null())
        return;
    _change_site(ui::undo_clear_own(name), project::clear_own_value(file_document(), borehole_, key.toStdString()),
                 borehole_);
}

// Makes the shown borehole's own value the shared one. The boreholes that have values of their own
// are named in the status text, so they are gathered from the site as it was before the change.
void MainWindow::share_own_value(const QString& key, const QString& name)
{
    commit_edits();
    if (site_.is_null())
        return;
    const engine::ProjectDocument site = file_document();
    const std::string k = key.toStdString();
    QStringList keepers;
    for (const std::size_t j : project::others_with_own(site, borehole_, k))
        keepers.append(QString::fromStdString(engine::borehole_name(site, j)));
    const engine::ProjectDocument after = project::share_own_value(site, borehole_, k);
    // _change_site would also stop here, but the status text below would then report a change that
    // was not made.
    if (after == site)
        return;
    _change_site(ui::undo_share_own(name), after, borehole_);
    // After _change_site, because _set_site writes a status text of its own that would replace
    // this one.
    statusBar()->showMessage(ui::share_own_status(name, keepers), STATUS_MS);
}

// Takes the user to the cell a message is about. A table name other than "layers" or "samples" is
// taken as the SPT table.
void MainWindow::_point_at(const project::FaultRow& fault)
{
    const bool layers = fault.table == "layers";
    const bool samples = fault.table == "samples";
    DataTable* table = layers ? t_layers : samples ? t_samples : t_spt;
    // fault.row counts records, which leave out blank rows, so it is translated to the row on the
    // screen. The result may be negative; the page is then shown without a cell chosen.
    const int row = table->row_of_record(fault.row);
    show_page(layers ? Page::Layers : samples ? Page::Samples : Page::Spt);
    if (row < 0)
        return;
    // Stays at the first column when the fault names none, or one the table does not have.
    int column = 0;
    for (int c = 0; c < int(table->columns().size()); ++c)
        if (table->columns()[std::size_t(c)].key == fault.column)
            column = c;
    table->setCurrentCell(row, column);
    table->scrollTo(table->model()->index(row, column));
    const QString number = QString::fromStdString(numtext::fa_int(row + 1));
    const std::string_view name = project::table_columns(fault.table).name;
    // A fault of a whole row has no column and gets a row message; for the SPT table a cell is
    // named in any case.
    statusBar()->showMessage(fault.column.empty() && fault.table != "spt"
                                 ? ui::fault_row_status(layers, number)
                                 : ui::bad_cell_status(QString::fromUtf8(name.data(), qsizetype(name.size())), number,
                                                       table->columns()[std::size_t(column)].header),
                             10000);
}

// The check for a report: first the shown borehole with all its questions, then, when the report
// is to cover the site, every borehole's data. Returns nothing as soon as one check fails or the
// user stops.
std::optional<engine::ProjectDocument> MainWindow::checked_report_project()
{
    std::optional<engine::ProjectDocument> shown = checked_project();
    if (!shown)
        return std::nullopt;
    // Read after checked_project, which has committed the open edits.
    engine::ProjectDocument site = file_document();
    if (!reportjob::reports_site(site))
        return shown;
    QStringList errors;
    // No row numbering is passed, unlike in checked_project: the tables hold only the shown
    // borehole and could not number the rows of the others.
    for (const std::string& m : project::validate(site))
        errors.append(QString::fromStdString(m));
    if (!errors.isEmpty()) {
        dialogs_->warning(this, ui::s(ui::INCOMPLETE_TITLE), ui::listed(errors));
        return std::nullopt;
    }
    return site;
}

// Checks the shown borehole in order of weight: errors stop it, unusual values and untouched
// defaults need a yes, and layer warnings are only shown in the status bar. Where a check stops
// it, the user is taken to a place to correct, and nothing is returned.
std::optional<engine::ProjectDocument> MainWindow::checked_project()
{
    commit_edits();
    const engine::ProjectDocument doc = collect();
    // Messages name the rows of the tables, which count the blank rows
    // that the document leaves out.
    const project::RowNumber row = [this](std::string_view table, std::size_t i) {
        // With one blank row on top, record 0 stands in table row 1 and is called row 2 in the
        // message.
        const DataTable* t = table == "layers" ? t_layers : table == "samples" ? t_samples : t_spt;
        return std::size_t(t->row_of_record(i) + 1);
    };
    const auto lines = [](const std::vector<std::string>& messages) {
        QStringList out;
        for (const std::string& m : messages)
            out.append(QString::fromStdString(m));
        return out;
    };
    // All errors are listed together, but the cursor can go to one place only, the first.
    if (const QStringList errors = lines(project::validate(doc, row)); !errors.isEmpty()) {
        dialogs_->warning(this, ui::s(ui::INCOMPLETE_TITLE), ui::listed(errors));
        if (const auto fault = project::first_fault_row(doc))
            _point_at(*fault);
        return std::nullopt;
    }
    // Unusual values go on once the user has said they are right.
    const std::vector<project::Finding> findings = project::table_findings(doc, row);
    QStringList fresh;
    const project::Finding* first = nullptr;
    for (const project::Finding& f : findings) {
        const QString m = QString::fromStdString(f.message);
        // Acceptance is remembered by the text of the message, so a warning whose wording changes
        // is asked about again. The list is emptied when another project or borehole is shown.
        if (f.severity != project::Severity::Warning || accepted_warnings_.contains(m))
            continue;
        fresh.append(m);
        first = first ? first : &f;
    }
    if (first) {
        if (!dialogs_->question(this, ui::s(ui::UNUSUAL_TITLE), ui::unusual_question(ui::listed(fresh)))) {
            _point_at({first->table, first->index, first->column});
            return std::nullopt;
        }
        // Only after a yes; a refused warning has to come up again at the next run.
        accepted_warnings_.append(fresh);
    }
    // Site values still at the program's defaults go on once confirmed.
    if (const QStringList defaults = site_page->default_names(); !defaults.isEmpty()) {
        if (!dialogs_->question(this, ui::s(ui::DEFAULTS_TITLE), ui::defaults_question(ui::listed(defaults)))) {
            show_page(Page::Site);
            site_page->default_fields().front()->line_edit()->setFocus(Qt::OtherFocusReason);
            return std::nullopt;
        }
        site_page->confirm_defaults();
    }
    // Tests outside every layer are analysed with the last one: said, not
    // stopped.
    if (const QStringList warnings = lines(project::layer_warnings(doc)); !warnings.isEmpty())
        statusBar()->showMessage(warnings.join(u' '), 15000);
    return doc;
}

// ---- unsaved edits ------------------------------------------------------

bool MainWindow::is_modified() const
{
    // An open cell editor counts as a change before its text has reached the table.
    return modified_ || t_layers->editing() || t_samples->editing() || t_spt->editing();
}

// Brings every value still being typed into the project and the history. It comes before saving,
// checking, stepping through the history and changing page or borehole.
void MainWindow::commit_edits()
{
    for (DataTable* t : {t_layers, t_samples, t_spt})
        t->commit_editor();
    site_page->commit();
    // Last, because committing the editors above can itself produce edits that the history still
    // has to take in.
    edits->flush();
}

// Runs at each edit. Results go stale and the recovery copy is told every time, while the title
// changes only with the first edit since the last clean state.
void MainWindow::_edited()
{
    if (loading_)
        return;
    results_page->set_stale();
    site_results_page->set_stale();
    recovery->changed();
    if (modified_)
        return;
    modified_ = true;
    _update_title();
}

// Called when the project equals its source, after a load or a successful write. The recovery copy
// is dropped here, so calling it before a write has succeeded would throw away the only other
// copy.
void MainWindow::_mark_clean()
{
    // This may signal the change and reset modified_ through the connection in _build. When the
    // stack was clean already no signal comes, so the flag and title are also set below.
    edits->undo_stack()->setClean();
    recovery->clear();
    modified_ = false;
    _update_title();
}

void MainWindow::_update_title()
{
    setWindowTitle(ui::titled(path ? QFileInfo(*path).fileName() : QString(), sample_shown_));
    setWindowFilePath(path.value_or(QString()));
    // Qt shows its modified mark where the window title carries the [*] placeholder.
    setWindowModified(modified_);
}

// True means the caller may replace or close the project. The edits are committed first, since one
// in an open editor may be the only change there is.
bool MainWindow::_maybe_save()
{
    commit_edits();
    if (!is_modified())
        return true;
    switch (dialogs_->ask_unsaved(this)) {
    case UnsavedChoice::Save:
        // A cancelled file dialog or a failed write returns false, so the project that could not
        // be saved stays open.
        return save_project();
    case UnsavedChoice::Discard:
        return true;
    case UnsavedChoice::Cancel:
        break;
    }
    return false;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A report job still running is finished first: the page closes the
    // window when its end arrives (the job may be waiting for this thread
    // to draw a chart, so nothing here waits for it).
    if (report_page->defer_close(this)) {
        statusBar()->showMessage(ui::s(ui::report::FINISHING), 8000);
        event->ignore();
        return;
    }
    if (_maybe_save()) {
        recovery->clear(); // saved, or the edits let go
        // Reached only when the window really closes; a cancelled close stores nothing and keeps
        // the recovery copy.
        remember_window(*this, int(current_page()), *settings);
        event->accept();
    } else {
        event->ignore();
    }
}

// ---- file actions -------------------------------------------------------

void MainWindow::new_project()
{
    if (!_maybe_save())
        return;
    load_project(project::new_template());
    site_page->mark_defaults(); // the template's site values are no one's data
    statusBar()->showMessage(ui::s(ui::NEW_PROJECT_STATUS));
    // After load_project, which has written the title with the old path; hence the title update
    // that follows.
    path.reset();
    _update_title();
    // The report page asks for the file through the source set in _build, so it is told only once
    // path has its new value.
    report_page->follow_project();
    show_page(Page::Info);
}

void MainWindow::open_project()
{
    if (!_maybe_save())
        return;
    const QString chosen = dialogs_->open_file(this, ui::s(ui::OPEN_TITLE), ui::s(ui::OPEN_FILTER));
    if (!chosen.isEmpty())
        open_path(chosen);
}

// Does not ask about unsaved edits; open_project and open_recent do that before calling. When the
// file cannot be read, the project on the screen stays as it was and false is returned.
bool MainWindow::open_path(const QString& file)
{
    engine::ProjectDocument doc;
    try {
        // Read and checked whole before any widget changes.
        doc = project::read_file(fs_path(file));
    } catch (const std::exception& e) {
        dialogs_->critical(this, ui::s(ui::ERROR_TITLE), error_text(e));
        return false;
    }
    load_project(doc);
    path = file;
    _update_title();
    report_page->follow_project();
    recent->add(file);
    if (site_.is_null())
        statusBar()->showMessage(ui::opened_status(file), STATUS_MS);
    else
        statusBar()->showMessage(ui::opened_site_status(
            file, QString::fromStdString(numtext::fa_int(static_cast<long long>(engine::borehole_count(site_)))),
            QString::fromStdString(engine::borehole_name(site_, borehole_))));
    return true;
}

void MainWindow::open_recent(const QString& file)
{
    // A missing file leaves the list before anything is asked about unsaved edits, as the open
    // project is not touched.
    if (!QFileInfo::exists(file)) {
        recent->remove(file);
        dialogs_->warning(this, ui::s(ui::RECENT_MISSING_TITLE), ui::recent_missing(file));
        return;
    }
    if (_maybe_save())
        open_path(file);
}

// Replaces the whole content of one table with the imported rows. No rows returned means the
// import was not carried through, and the table is kept; an empty list of rows would replace it.
void MainWindow::import_rows(import::Table table)
{
    const std::optional<engine::ProjectDocument> rows = ask_import(this, *dialogs_, *settings, table);
    if (!rows)
        return;
    DataTable* target = table == import::Table::Layers ? t_layers : table == import::Table::Samples ? t_samples : t_spt;
    target->replace_data(*rows);
    // Calling this more than once for one change does no harm: the results are marked stale again,
    // and the title is left alone after the first time.
    _edited();
    show_page(table == import::Table::Layers ? Page::Layers : table == import::Table::Samples ? Page::Samples : Page::Spt);
    statusBar()->showMessage(ui::imported_status(QString::fromStdString(numtext::fa_int(static_cast<long long>(rows->size())))), STATUS_MS);
}

bool MainWindow::save_project()
{
    commit_edits();
    // A new project and the sample have no path, so the first save asks for a name and the sample
    // file is not written over.
    if (!path)
        return save_as();
    return _write(*path);
}

// Returns false when the dialog is cancelled or the write fails, which _maybe_save passes on as a
// reason to stop.
bool MainWindow::save_as()
{
    commit_edits();
    const QString chosen = dialogs_->save_file(this, ui::s(ui::SAVE_TITLE), ui::s(ui::SAVE_PROPOSED),
                                               ui::s(ui::SAVE_FILTER));
    if (chosen.isEmpty() || !_write(chosen))
        return false;
    // Only after the write has succeeded, so a failure leaves the project tied to its former file.
    // _write has already set the title with the old path, so it is set again.
    path = chosen;
    sample_shown_ = false;
    _update_title();
    report_page->follow_project();
    return true;
}

// Writes the document and only then marks the project clean. On failure the modified mark and the
// recovery copy remain, and the user can try another place.
bool MainWindow::_write(const QString& file)
{
    commit_edits();
    const engine::ProjectDocument doc = file_document();
    try {
        project::write_file(fs_path(file), doc);
    } catch (const std::exception& e) {
        dialogs_->critical(this, ui::s(ui::ERROR_TITLE), error_text(e));
        return false;
    }
    // site_ catches up with what the widgets held and the file now contains. A single borehole has
    // no second copy to bring up to date.
    if (!site_.is_null())
        site_ = doc;
    _mark_clean();
    recent->add(file);
    statusBar()->showMessage(ui::saved_status(file), STATUS_MS);
    return true;
}

// Loads a copy left by an earlier run, when the user chooses one, and ties it to the file it came
// from. Returns false when nothing was restored, with the open project unchanged.
bool MainWindow::offer_recovery()
{
    const std::optional<Restored> restored = offer_left_copies(this, *dialogs_, recovery->folder());
    if (!restored)
        return false;
    load_project(restored->project);
    path = restored->left.file;
    // Not the file's content: modified, also after undoing every later edit.
    edits->undo_stack()->resetClean();
    // load_project has marked the project clean, so this call sets the flag and, with path already
    // in place, brings the title up to date.
    _edited();
    recovery->tick();
    // Last, when the restored project is loaded and the window's own recovery has been told of it.
    RecoveryCopy::discard(restored->left);
    statusBar()->showMessage(ui::s(ui::RECOVERED_STATUS));
    return true;
}

// Goes back to the sample in place of the open project. If the file cannot be read, the project,
// its path and its title stay as they were.
void MainWindow::reload_sample()
{
    if (!_maybe_save())
        return;
    try {
        load_project(project::read_file(sample_));
    } catch (const std::exception& e) {
        dialogs_->critical(this, ui::s(ui::ERROR_TITLE), error_text(e));
        return;
    }
    // After load_project, which lowers this flag, and before the title is written from it.
    sample_shown_ = true;
    path.reset();
    _update_title();
    report_page->follow_project();
}

} // namespace app
