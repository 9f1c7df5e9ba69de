/**
 * \file gui_thread.h
 * \brief Runs chart drawing on the GUI thread, from whichever thread asks.
 *
 * A figure is a QCustomPlot, which is a widget, and widgets may only be
 * created and used on the GUI thread. A chart function called on the GUI
 * thread therefore draws directly; called on any other thread it hands the
 * drawing to the GUI thread and blocks until it is done, then encodes and
 * writes the PNG on its own thread.
 *
 * Rule for every caller: nothing on the GUI thread may wait for a thread that
 * may be drawing a chart (QThread::wait, a blocking queued call, a mutex the
 * worker holds). The worker waits for the GUI thread's event loop, so such a
 * wait never ends. The GUI thread must be running its event loop while a
 * worker draws. In particular, a report job's thread must have finished
 * (not merely been asked to quit) before the window's destructor waits for it.
 */
#pragma once

#include <functional>

namespace charts {

/**
 * Calls \p work on the GUI thread and returns when it has finished. On the
 * GUI thread itself \p work runs directly. An exception thrown by \p work is
 * rethrown to the caller on the caller's thread.
 *
 * \throws std::logic_error when no QApplication exists (widgets cannot be
 *   created at all, and a hand-over would never be served).
 */
void on_gui_thread(const std::function<void()>& work);

} // namespace charts
