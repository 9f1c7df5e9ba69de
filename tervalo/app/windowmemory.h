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
/// \p screen's free area is smaller, so that the whole window shows.
QSize default_window_size(const QScreen* screen);

/// Saves \p window's geometry and \p page (the page's number) in \p settings.
void remember_window(const QWidget& window, int page, QSettings& settings);

/**
 * Gives \p window its saved geometry (when one was saved) and returns the
 * saved page number, if any.
 */
std::optional<int> recall_window(QWidget& window, const QSettings& settings);

} // namespace app
