#include "app/reportworker.h"

#include "app/diagnostic.h"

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
        emit done(false, QString(), QString(), explain(std::current_exception()));
    }
}

} // namespace app
