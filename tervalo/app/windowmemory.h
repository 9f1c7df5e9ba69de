/**
 * \file windowmemory.h
 * \brief The window's size, position and last page, kept between runs.
 */
#pragma once

#include <optional>

class QScreen;
class QSettings;
class QSize;
class QWidget;

namespace app {

/// The window's size before any was saved: 1320 × 840, or less where the
/// \p screen's free area is smaller, so that the whole window shows with
/// the frame the window manager puts around it (title bar and borders,
/// FRAME_ALLOWANCE).
QSize default_window_size(const QScreen* screen);

/// Gives \p window its size before any was saved (default_window_size) and
/// puts it, frame included, in the middle of its screen's free area.
void place_window(QWidget& window);

/// Saves \p window's geometry and \p page (the page's number) in \p settings.
void remember_window(const QWidget& window, int page, QSettings& settings);

/**
 * Gives \p window its saved geometry (when one was saved) and returns the
 * saved page number, if any.
 */
std::optional<int> recall_window(QWidget& window, const QSettings& settings);

} // namespace app
