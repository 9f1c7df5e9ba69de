/**
 * \file windowmemory.h
 * \brief The window's size, position and last page, kept between runs.
 */
#pragma once

#include <optional>

class QSettings;
class QWidget;

namespace app {

/// Saves \p window's geometry and \p page (the page's number) in \p settings.
void remember_window(const QWidget& window, int page, QSettings& settings);

/**
 * Gives \p window its saved geometry (when one was saved) and returns the
 * saved page number, if any.
 */
std::optional<int> recall_window(QWidget& window, const QSettings& settings);

} // namespace app
