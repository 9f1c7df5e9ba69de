/**
 * \file reportpage.h
 * \brief The report page (Page::Report): output folder, file name and
 *   formats, and the background report job with its progress bar and log.
 */
#pragma once

#include "app/pages/resultspage.h"
#include "app/reportworker.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSettings;
class QTextEdit;
class QTimer;

namespace app {

class Dialogs;

class ReportPage : public QWidget {
    Q_OBJECT
public:
    /// Key of the persisted output folder in the settings store: the folder
    /// of the last job, proposed for a project not saved yet.
    static constexpr const char* OUT_DIR_KEY = "out_dir";
    /// Key of the folder and name of each saved project's last report, most
    /// recent first: a list of [project file, folder, name].
    static constexpr const char* OUTPUTS_KEY = "report_outputs";
    /// The most projects whose folder and name are kept.
    static constexpr int OUTPUTS_KEPT = 100;

    /**
     * \param settings the window's settings store; `out_dir` is read from it
     *   here and written by every job that passes its checks.
     * \param dialogs message boxes, the folder dialog and the desktop opener.
     */
    ReportPage(QSettings& settings, Dialogs& dialogs, QWidget* parent = nullptr);
    ~ReportPage() override;

    /// The window's checked project (see DocumentSource).
    void set_source(DocumentSource source) { source_ = std::move(source); }
    /// The project file as saved (empty when unsaved), named in the report;
    /// the folder and name proposed for the report follow it.
    void set_file_source(std::function<QString()> file) { file_ = std::move(file); }
    /// The borehole of the particulars as typed: the name proposed for the
    /// report of a project not saved yet.
    void set_borehole_source(std::function<QString()> borehole) { borehole_ = std::move(borehole); }
    /// The project as its file holds it (unchecked): the page says from it
    /// whether the report is the site's (reportjob::reports_site) or one
    /// borehole's. Not set: one borehole's.
    void set_project_source(std::function<engine::ProjectDocument()> project) { project_ = std::move(project); }
    /// What the next report covers: the site or one borehole.
    QLabel* scope_label() const { return scope_; }

    /**
     * Proposes the folder and name for the current project: for a saved
     * project those of its last report, or else its file's folder and a
     * name from the project (reportjob::default_name); for an unsaved one the
     * folder of the last report (or Documents in the home folder) and a name
     * from the borehole. When the project file is the same as last time,
     * only a field the user has not changed since it was proposed follows.
     * Called when the page is shown, before a job, and by the window when its
     * project file changes.
     */
    void follow_project();
    /// Brings the analysis results up to date before a job starts; a job
    /// starts only when it gives true. Not set: no check.
    void set_refresh(std::function<bool()> refresh) { refresh_ = std::move(refresh); }
    /// Shows or hides the banner saying the results are out of date.
    void set_stale(bool stale);
    /// The out-of-date banner.
    QLabel* stale_banner() const { return banner_; }
    /// Parts of the jobs started from now on; an empty member keeps the
    /// job's default (used by tests).
    void set_job_parts(reportjob::Parts parts) { parts_ = std::move(parts); }

    /// A report job is running: generate has started it and its done has
    /// not been handled yet.
    bool busy() const { return busy_; }

    /**
     * Lets \p window close only once the running job has ended, so that the
     * report is finished rather than cut off.
     * \return false when no job runs (the window may close now); true when
     *   one does: the page logs that the report is being finished and closes
     *   \p window when done arrives, without asking to open the result.
     */
    bool defer_close(QWidget* window);

    void choose_dir();
    void generate();
    /// Stops the running job, and with it the PDF converter; the job
    /// removes what it had written, the files it would have replaced stay as
    /// they were, and the page says that it was cancelled and resets the bar.
    void cancel();

    QLineEdit* out_dir_edit() const { return out_dir; }
    QLineEdit* out_name_edit() const { return out_name; }
    QCheckBox* docx_box() const { return c_docx; }
    QCheckBox* pdf_box() const { return c_pdf; }
    QPushButton* generate_button() const { return gen_btn; }
    QPushButton* open_button() const { return open_btn; }
    /// Enabled while a job runs.
    QPushButton* cancel_button() const { return cancel_btn; }
    QProgressBar* progress_bar() const { return prog; }
    /// Seconds since the running (or last) job started.
    QLabel* elapsed_label() const { return elapsed_; }
    QTextEdit* log_view() const { return log; }
    /// The most recently started job, or null before the first.
    ReportWorker* current_worker() const { return worker.get(); }

signals:
    /// A timed status-bar message for the window.
    void status_message(const QString& text, int timeout_ms);
    /// The end of a job has been handled (after the last step of _done).
    void job_finished(bool ok);

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Output {
        QString dir;
        QString name;
    };
    /// The folder and name proposed for the project saved as \p file
    /// (empty: unsaved); see follow_project.
    Output _proposed(const QString& file) const;
    /// Keeps \p dir and \p name as those of \p file's last report.
    void _remember(const QString& file, const QString& dir, const QString& name);
    /// Asks before the files \p found are replaced, naming them; true when
    /// there are none or the user agrees.
    bool _may_replace(const std::vector<reportjob::Existing>& found);
    void _cancelled(const QString& message);
    void _progress(int percent, const QString& message);
    void _done(bool ok, const QString& docx, const QString& pdf, const QString& message);
    void _log(const QString& line);
    /// Shows the elapsed seconds beside the progress bar while a job runs.
    void _tick();

    QSettings& settings_;
    Dialogs& dialogs_;
    DocumentSource source_;
    std::function<QString()> file_;
    std::function<QString()> borehole_;
    std::function<engine::ProjectDocument()> project_;
    /// The project file the fields were last proposed for, and what was
    /// proposed; absent before the first proposal.
    std::optional<QString> followed_;
    Output proposed_;
    /// The running job replaces earlier files.
    bool replacing_ = false;
    std::function<bool()> refresh_;
    reportjob::Parts parts_;
    bool busy_ = false;
    QPointer<QWidget> close_after_;

    QLineEdit* out_dir = nullptr;
    QLineEdit* out_name = nullptr;
    QCheckBox* c_docx = nullptr;
    QCheckBox* c_pdf = nullptr;
    QPushButton* gen_btn = nullptr;
    QPushButton* open_btn = nullptr;
    QPushButton* cancel_btn = nullptr;
    QTimer* ticker_ = nullptr;
    QLabel* elapsed_ = nullptr;
    QElapsedTimer clock_;
    QProgressBar* prog = nullptr;
    QTextEdit* log = nullptr;
    QLabel* banner_ = nullptr;
    QLabel* scope_ = nullptr;
    std::unique_ptr<ReportWorker> worker;
};

} // namespace app
