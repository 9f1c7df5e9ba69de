#include "app/reportworker.h"

#include "app/diagnostic.h"
#include "app/reportjob/texts.h"

#include <utility>

namespace app {

ReportWorker::ReportWorker(reportjob::Prepared prepared, reportjob::Request request,
                           QObject* parent)
    : QThread(parent), prepared_(std::move(prepared)), request_(std::move(request))
{
}

ReportWorker::~ReportWorker()
{
    // The job never waits for this thread, so a plain wait ends.
    cancel();
    wait();
}

void ReportWorker::run()
{
    try {
        const reportjob::Outcome out = reportjob::write(
            prepared_, request_,
            [this](int percent, const QString& message) { emit progress(percent, message); },
            stop_.get_token(), parts_);
        emit done(true, out.docx, out.pdf, out.message);
    } catch (...) {
        // Whatever a stopped job ends with, it ended because it was stopped.
        if (stop_.stop_requested()) {
            cancelled_ = true;
            emit done(false, QString(), QString(), reportjob::texts::CANCELLED.toString());
        } else {
            emit done(false, QString(), QString(), explain(std::current_exception()));
        }
    }
}

} // namespace app
