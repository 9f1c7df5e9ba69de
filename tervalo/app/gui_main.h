/**
 * \file gui_main.h
 * \brief Start-up of the desktop window.
 */
#pragma once

#include <QString>

#include <filesystem>
#include <optional>

class QApplication;

namespace app {

/// Runs the desktop program: sets up the application, shows the main window
/// with the sample project and returns the event loop's exit code.
int run_window(int argc, char** argv);

/// Sets the application's name, window icon, right-to-left layout, interface
/// font and style sheet (everything start-up does before the window).
void setup_application(QApplication& app);

/**
 * Registers the interface fonts found in \p assets and sets the application
 * font to the first installed family of Vazirmatn, Vazir, IRANSans,
 * B Nazanin, Segoe UI, Tahoma, DejaVu Sans (point size 10).
 * \return the chosen family, or empty when none is installed (the toolkit's
 *   default font then stays).
 */
std::optional<QString> _pick_font(QApplication& app, const std::filesystem::path& assets);

} // namespace app
