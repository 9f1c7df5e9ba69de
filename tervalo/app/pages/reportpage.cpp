/*
 * Lets the user choose where a report goes and runs the job that writes it. generate checks the
 * input, prepares the data on the GUI thread and hands it to a ReportWorker, whose queued signals
 * come back to _progress and _done. busy_ spans that whole stretch: it blocks a second job, keeps
 * follow_project from touching the fields and makes defer_close hold the window. Every job that
 * sets it has to end in _done, which clears it. Folders and names are kept in the settings and
 * proposed again by follow_project.
 */
#include "app/pages/reportpage.h"

#include "app/icons.h"

#include "app/diagnostic.h"
#include "app/dialogs.h"
#include "app/pages/pagekit.h"
#include "app/pages/results_texts.h"
#include "app/style.h"
#include "app/reportjob/texts.h"
#include "app/ui_texts.h"
#include "engine/boreholes.h"
#include "numtext/digits.h"
#include "report_docx/fonts.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <QVariant>
#include <QVBoxLayout>

namespace app {
namespace {

namespace txt = ui::report;

QString s(QStringView v) { return v.toString(); }

} // namespace

ReportPage::ReportPage(QSettings& settings, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), settings_(settings), dialogs_(dialogs)
{
    QVBoxLayout* v = page_layout(this);
    _title(v, ui::s(ui::REPORT_TITLE), ui::s(ui::REPORT_HINT));

    banner_ = new QLabel(ui::s(ui::REPORT_STALE));
    banner_->setObjectName(QStringLiteral("StaleBanner"));
    banner_->setStyleSheet(STALE_BANNER_QSS.toString());
    banner_->setWordWrap(true);
    banner_->hide();
    v->addWidget(banner_);

    scope_ = new QLabel(s(txt::SCOPE_BOREHOLE));
    scope_->setObjectName(QStringLiteral("ReportScope"));
    scope_->setWordWrap(true);
    v->addWidget(scope_);

    auto* box = new QGroupBox(s(txt::GROUP_OUTPUT));
    auto* grid = new QGridLayout(box);
    out_dir = new QLineEdit;
    // Paths and file names read left to right, even when the interface around them runs right to
    // left.
    out_dir->setLayoutDirection(Qt::LeftToRight);
    auto* choose = new QPushButton(s(txt::CHOOSE_DIR));
    connect(choose, &QPushButton::clicked, this, &ReportPage::choose_dir);
    grid->addWidget(new QLabel(s(txt::LABEL_DIR)), 0, 0);
    grid->addWidget(out_dir, 0, 1);
    grid->addWidget(choose, 0, 2);

    out_name = new QLineEdit;
    out_name->setLayoutDirection(Qt::LeftToRight);
    grid->addWidget(new QLabel(s(txt::LABEL_NAME)), 1, 0);
    grid->addWidget(out_name, 1, 1);

    auto* formats = new QHBoxLayout;
    c_docx = new QCheckBox(s(txt::CHECK_DOCX));
    c_pdf = new QCheckBox(s(txt::CHECK_PDF));
    c_docx->setChecked(true);
    c_pdf->setChecked(true);
    formats->addWidget(c_docx);
    formats->addWidget(c_pdf);
    formats->addStretch();
    grid->addLayout(formats, 2, 1);
    v->addWidget(box);

    auto* buttons = new QHBoxLayout;
    gen_btn = new QPushButton(icon(Icon::Report, u"#FFFFFF"), s(txt::GENERATE));
    gen_btn->setObjectName(QStringLiteral("Primary"));
    connect(gen_btn, &QPushButton::clicked, this, &ReportPage::generate);
    open_btn = new QPushButton(icon(Icon::FolderOut), s(txt::OPEN_DIR));
    // Reads the field at the time of the click, so a folder typed but not yet used by a job is the
    // one opened.
    connect(open_btn, &QPushButton::clicked, this,
            [this] { dialogs_.open_local(out_dir->text()); });
    cancel_btn = new QPushButton(s(txt::CANCEL));
    cancel_btn->setEnabled(false);
    connect(cancel_btn, &QPushButton::clicked, this, &ReportPage::cancel);
    buttons->addWidget(gen_btn);
    buttons->addWidget(cancel_btn);
    buttons->addWidget(open_btn);
    buttons->addStretch();
    v->addLayout(buttons);

    prog = new QProgressBar;
    prog->setRange(0, 100);
    prog->setValue(0);
    elapsed_ = new QLabel;
    elapsed_->setObjectName(QStringLiteral("PageHint"));
    auto* bar_row = new QHBoxLayout;
    bar_row->addWidget(prog, 1);
    bar_row->addWidget(elapsed_);
    v->addLayout(bar_row);
    // Runs only during a job: generate starts it and _done stops it.
    ticker_ = new QTimer(this);
    ticker_->setInterval(1000);
    connect(ticker_, &QTimer::timeout, this, &ReportPage::_tick);

    log = new QTextEdit;
    log->setReadOnly(true);
    log->setMinimumHeight(220);
    v->addWidget(log);

    auto* note = new QLabel(s(txt::NOTE).arg(QString::fromUtf8(report_docx::FA_FONT)));
    note->setObjectName(QStringLiteral("PageHint"));
    note->setWordWrap(true);
    v->addWidget(note);
    v->addStretch();

    // No source is set yet at this point, so this proposes the folder and name of an unsaved
    // project from the settings alone. The setters do not refresh the page themselves.
    follow_project();
}

ReportPage::~ReportPage()
{
    // A job still running is stopped (in the worker's destructor) before the
    // page goes, and removes what it wrote; its end is no longer handled here.
    if (worker)
        worker->disconnect(this);
}

bool ReportPage::defer_close(QWidget* window)
{
    if (!busy_)
        return false;
    // A repeated attempt to close while the job runs is deferred again but logged once.
    if (!close_after_)
        _log(s(txt::FINISHING));
    close_after_ = window;
    return true;
}

void ReportPage::set_stale(bool stale)
{
    banner_->setVisible(stale);
}

void ReportPage::showEvent(QShowEvent* event)
{
    follow_project();
    QWidget::showEvent(event);
}

ReportPage::Output ReportPage::_proposed(const QString& file) const
{
    // Sources are optional; an unset one counts as an empty text.
    const QString borehole = borehole_ ? borehole_() : QString();
    if (!file.isEmpty()) {
        const QString project = QFileInfo(file).absoluteFilePath();
        // Entries are matched by absolute path, and one that does not hold exactly three texts is
        // skipped. With [/p/a, /out, r1] stored, the project /p/a gets folder /out and name r1.
        for (const QVariant& entry : settings_.value(QLatin1String(OUTPUTS_KEY)).toList()) {
            const QStringList kept = entry.toStringList();
            if (kept.size() == 3 && kept[0] == project)
                return {kept[1], kept[2]};
        }
        return {QFileInfo(file).absolutePath(), reportjob::default_name(file, borehole)};
    }
    const QString key = QLatin1String(OUT_DIR_KEY);
    // Tests for the key rather than for an empty value: the default folder is used only while no
    // job has stored one.
    return {settings_.contains(key) ? settings_.value(key).toString()
                                    : QDir(QDir::homePath()).filePath(s(txt::DEFAULT_DIR)),
            reportjob::default_name(QString(), borehole)};
}

void ReportPage::_remember(const QString& file, const QString& dir, const QString& name)
{
    const QString project = QFileInfo(file).absoluteFilePath();
    // The new entry goes first and the project's older one is left out below, which keeps the list
    // most recent first and without duplicates.
    QVariantList kept{QVariant(QStringList{project, dir, name})};
    for (const QVariant& entry : settings_.value(QLatin1String(OUTPUTS_KEY)).toList()) {
        // Checked before adding, so the new entry counts towards the limit: with 100 other
        // projects stored, the first 99 stay and the last is dropped.
        if (kept.size() >= OUTPUTS_KEPT)
            break;
        const QStringList old = entry.toStringList();
        if (old.size() == 3 && old[0] != project)
            kept << entry;
    }
    settings_.setValue(QLatin1String(OUTPUTS_KEY), kept);
}

void ReportPage::follow_project()
{
    // The fields stay as they are during a job; _done calls this again once busy_ is cleared.
    if (busy_)
        return;
    const engine::ProjectDocument project = project_ ? project_() : engine::ProjectDocument();
    scope_->setText(reportjob::reports_site(project)
                        ? s(txt::SCOPE_SITE).arg(QString::fromStdString(
                              numtext::fa_int(static_cast<long long>(engine::borehole_count(project)))))
                        : s(txt::SCOPE_BOREHOLE));
    const QString file = file_ ? file_() : QString();
    const Output now = _proposed(file);
    // followed_ is absent before the first call and an absent value differs from any text, even
    // the empty one of an unsaved project, so the first call always fills both fields.
    if (followed_ != file) {
        // Another project: its own folder and name.
        out_dir->setText(now.dir);
        out_name->setText(now.name);
    } else {
        // The same project: what the user typed stays.
        if (out_dir->text() == proposed_.dir)
            out_dir->setText(now.dir);
        if (out_name->text() == proposed_.name)
            out_name->setText(now.name);
    }
    followed_ = file;
    // Stored even when a typed text was kept, so the next comparison is with the newest proposal.
    proposed_ = now;
}

bool ReportPage::_may_replace(const std::vector<reportjob::Existing>& found)
{
    if (found.empty())
        return true;
    QStringList names;
    for (const reportjob::Existing& file : found) {
        const QString name = ui::isolated(QFileInfo(file.path).fileName());
        // each line right to left (a right-to-left mark first), its name
        // isolated in it
        names << QChar(0x200F) + (file.only_if_pdf_fails ? s(txt::IF_PDF_FAILS).arg(name) : name);
    }
    const QString folder = ui::shown_path(QFileInfo(found.front().path).absolutePath());
    // Both values go into one arg call, which fills the places in a single pass; a "%2" within the
    // folder's name is therefore not taken for a place to fill.
    const QString text = s(found.size() == 1 ? txt::ASK_REPLACE_ONE : txt::ASK_REPLACE_MANY)
                             .arg(folder, names.join(QLatin1Char('\n')));
    return dialogs_.question(this, s(txt::BOX_REPLACE), text);
}

void ReportPage::choose_dir()
{
    const QString chosen = dialogs_.existing_directory(this, s(txt::DIALOG_DIR), out_dir->text());
    // Empty means the dialog was cancelled, and the current folder stays.
    if (!chosen.isEmpty())
        out_dir->setText(chosen);
}

void ReportPage::generate()
{
    if (busy_)
        return;
    // Has to come before the fields are read, since it may still change them if the project's file
    // is a different one now.
    follow_project();
    // Runs before source_, so the document is fetched after the results have been brought up to
    // date.
    if (refresh_ && !refresh_())
        return;
    // The source shows the "داده ناقص" box itself when validation fails.
    const std::optional<engine::ProjectDocument> doc = source_ ? source_() : std::nullopt;
    if (!doc)
        return;
    // The folder exactly as typed; the job trims the name and checks both.
    reportjob::Request request{out_dir->text(), out_name->text(), c_docx->isChecked(),
                               c_pdf->isChecked()};
    if (const QString why = reportjob::refusal(request); !why.isEmpty()) {
        dialogs_.information(this, s(txt::BOX_OUTPUT), why);
        return;
    }

    // Files of the report's name are replaced only when the user agrees.
    const std::vector<reportjob::Existing> earlier = reportjob::existing_files(request);
    if (!_may_replace(earlier))
        return;
    // Kept for _cancelled, which mentions the earlier files only when there were some.
    replacing_ = !earlier.empty();

    // Stored before the job starts, so the choice is remembered even if the job then fails or is
    // cancelled.
    settings_.setValue(QLatin1String(OUT_DIR_KEY), request.folder);
    // The name is kept as typed. _proposed returns this entry from now on, so the typed values
    // become the proposal.
    if (const QString file = file_ ? file_() : QString(); !file.isEmpty())
        _remember(file, request.folder, out_name->text());
    settings_.sync();

    // Set before the preparation below, which reports progress while it runs. From here every path
    // must reach _done, or the page would stay busy.
    busy_ = true;
    gen_btn->setEnabled(false);
    cancel_btn->setEnabled(true);
    log->clear();
    prog->setRange(0, 100);
    prog->setValue(0);
    clock_.start();
    ticker_->start();
    // Shows zero seconds at once instead of the last job's time until the first timeout.
    _tick();

    // The previous job has emitted done, so its thread has ended or is
    // ending; a failure before the new worker starts is not taken for its.
    worker.reset();

    // The analysis and the figures are drawn here, on the GUI thread; the
    // worker then needs nothing from this thread.
    reportjob::Prepared prepared;
    try {
        prepared = reportjob::prepare(
            *doc, [this](int percent, const QString& message) { _progress(percent, message); },
            file_ ? file_() : QString());
    } catch (...) {
        // Ends like a failed job: after generate has returned.
        const QString why = explain(std::current_exception());
        // Queued with the page as context, so the call is dropped if the page is destroyed first.
        // worker is null here, which makes _done treat this as a failure and not as a cancelled
        // job.
        QMetaObject::invokeMethod(
            this, [this, why] { _done(false, QString(), QString(), why); }, Qt::QueuedConnection);
        return;
    }

    // Both arguments are moved from, so neither prepared nor request may be read after this line.
    worker = std::make_unique<ReportWorker>(std::move(prepared), std::move(request));
    // The parts and both connections must be in place before start, or early signals could be
    // missed.
    worker->set_parts(parts_);
    connect(worker.get(), &ReportWorker::progress, this, &ReportPage::_progress,
            Qt::QueuedConnection);
    connect(worker.get(), &ReportWorker::done, this, &ReportPage::_done, Qt::QueuedConnection);
    worker->start();
}

void ReportPage::cancel()
{
    // There is no worker while the data is being prepared, and cancelling then has no effect. This
    // only asks the job to stop; the page stays busy until _done handles its end.
    if (busy_ && worker)
        worker->cancel();
}

void ReportPage::_tick()
{
    // The seconds keep moving while one long step (the PDF conversion) runs.
    const QString seconds = QString::fromStdString(numtext::fa_int(clock_.elapsed() / 1000));
    elapsed_->setText(s(txt::PROGRESS_ELAPSED).arg(seconds));
}

void ReportPage::_log(const QString& line)
{
    // Plain text, one paragraph per line (a diagnostic may hold "<" or "&").
    QTextCursor cursor(log->document());
    // A separate cursor at the end, so the text goes there wherever the user has clicked in the
    // log.
    cursor.movePosition(QTextCursor::End);
    // The first line uses the empty document's own paragraph; a new block here would leave a blank
    // line on top.
    if (!log->document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(line);
    // The log follows its last line.
    log->moveCursor(QTextCursor::End);
    log->ensureCursorVisible();
    log->verticalScrollBar()->setValue(log->verticalScrollBar()->maximum());
}

void ReportPage::_progress(int percent, const QString& message)
{
    // The conversion tells nothing until it ends: the bar shows activity.
    if (message == s(reportjob::texts::STEP_PDF))
        prog->setRange(0, 0);
    else
        prog->setRange(0, 100);
    prog->setValue(percent);
    _log(s(txt::LOG_STEP).arg(message));
}

void ReportPage::_cancelled(const QString& message)
{
    _log(message);
    if (replacing_)
        _log(s(txt::LOG_KEPT));
    prog->setValue(0);
    emit status_message(message, 8000);
}

void ReportPage::_done(bool ok, const QString& docx, const QString& pdf, const QString& message)
{
    // The job state is reset before any box is shown, because a modal box runs an event loop in
    // which other page code may be called.
    busy_ = false;
    gen_btn->setEnabled(true);
    cancel_btn->setEnabled(false);
    ticker_->stop();
    prog->setRange(0, 100);
    // Copied and then cleared so that the next job does not inherit the waiting window. The copy
    // is a QPointer and turns null if the window is destroyed while a box is open.
    const QPointer<QWidget> closing = close_after_;
    close_after_.clear();

    // Cancelling counts only when the job did not succeed: one that finished before the request
    // took effect is reported as done.
    if (!ok && worker && worker->was_cancelled()) {
        _cancelled(message);
    } else if (!ok) {
        _log(s(txt::LOG_ERROR));
        _log(message);
        dialogs_.critical(this, ui::s(ui::ERROR_TITLE), s(txt::FAILED));
    } else {
        if (!docx.isEmpty()) {
            _log(s(txt::LOG_DOCX));
            _log(ui::ltr(docx));
        }
        if (!pdf.isEmpty()) {
            _log(s(txt::LOG_PDF));
            _log(ui::ltr(pdf));
        }
        if (!message.isEmpty())
            _log(message);
        emit status_message(s(txt::STATUS_DONE), 8000);

        // With both formats written, the PDF is the one offered for opening.
        const QString target = pdf.isEmpty() ? docx : pdf;
        if (!target.isEmpty() && !closing
            && dialogs_.question(this, s(txt::BOX_READY), s(txt::ASK_OPEN)))
            dialogs_.open_local(target);
    }
    emit job_finished(ok);
    // The project file may have changed while the job ran.
    follow_project();
    // Queued so the window closes after this handler has returned. busy_ is already false, so
    // defer_close lets it go this time, whether the job succeeded or not.
    if (closing)
        QMetaObject::invokeMethod(closing.data(), &QWidget::close, Qt::QueuedConnection);
}

} // namespace app
