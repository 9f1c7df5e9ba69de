/**
 * \file reportworker.h
 * \brief The window's report job: the second part of reportjob (the .docx
 *   and, when asked, its PDF) on a thread of its own.
 */
#pragma once

#include "app/reportjob/reportjob.h"

#include <QString>
#include <QThread>

#include <atomic>
#include <stop_token>

namespace app {

/**
 * One report job. The worker is given the prepared project (its analysis and
 * figures, made on the GUI thread by reportjob::prepare) and shares nothing
 * else with the window; it reports only through `progress` and `done`, which
 * reach a receiver on the GUI thread in order. It never waits for the GUI
 * thread.
 *
 * Signals:
 *  - progress(percent, message): one step of reportjob::write;
 *  - done(ok, docx, pdf, message): the end, emitted exactly once; an empty
 *    path means that file was not delivered; on failure (ok false) both
 *    paths are empty and message is the diagnostic.
 *
 * Destroying a running worker asks the job to stop and waits for it; the job
 * then removes what it had written, and the files it would have replaced
 * stay as they were.
 */
class ReportWorker : public QThread {
    Q_OBJECT
public:
    /**
     * \param prepared the job's own analysis and figures.
     * \param request folder exactly as typed, name, the formats asked for.
     */
    ReportWorker(reportjob::Prepared prepared, reportjob::Request request,
                 QObject* parent = nullptr);
    ~ReportWorker() override;

    /// Replaces parts of the job (tests). Only before start().
    void set_parts(reportjob::Parts parts) { parts_ = std::move(parts); }

    /// Asks a running job to stop; it ends with done(false, …) soon after.
    void cancel() { stop_.request_stop(); }
    /// The job has ended because it was asked to stop (set before done is
    /// emitted): its done(false, …) is a cancellation, not a failure.
    bool was_cancelled() const { return cancelled_; }

signals:
    void progress(int percent, const QString& message);
    void done(bool ok, const QString& docx, const QString& pdf, const QString& message);

protected:
    void run() override;

private:
    reportjob::Prepared prepared_;
    reportjob::Request request_;
    reportjob::Parts parts_;
    std::stop_source stop_;
    std::atomic<bool> cancelled_ = false;
};

} // namespace app
