/*
 * Runs a callable on the thread that owns the QApplication, directly or through a queued call that
 * blocks.
 */
#include "charts/gui_thread.h"

#include <QApplication>
#include <QMetaObject>
#include <QThread>

#include <exception>
#include <stdexcept>

namespace charts {

void on_gui_thread(const std::function<void()>& work)
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app)
        throw std::logic_error("charts: drawing a figure needs a QApplication; none exists");

    // A blocking queued call to the thread's own event loop would deadlock.
    if (QThread::currentThread() == app->thread()) {
        work();
        return;
    }

    // Exceptions must not cross Qt's event loop: carry them back by hand.
    std::exception_ptr failure;
    // Capturing by reference is sound because this call returns only after the lambda has run.
    const bool queued = QMetaObject::invokeMethod(
        app,
        [&work, &failure] {
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (!queued)
        throw std::runtime_error("charts: the GUI thread did not accept the drawing request");
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace charts
