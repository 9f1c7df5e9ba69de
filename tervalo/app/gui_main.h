/**
 * \file gui_main.h
 * \brief Start-up of the desktop window.
 */
#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>

class QApplication;


namespace app {

class MainWindow;

/// Runs the desktop program: sets up the application, shows the main window
/// with the sample project and returns the event loop's exit code.
int run_window(int argc, char** argv);

/**
 * The project file named in \p args (the application's arguments after Qt
 * took its own options): the first argument after the program's name that
 * is not an option nor the self-test switch's folder.
 */
std::optional<QString> project_argument(const QStringList& args);

/// Opens the project named in \p args in \p window, if any (a file that
/// cannot be read is reported by the window, which keeps its project);
/// unsaved edits (a restored project) are asked about first.
void open_arguments(MainWindow& window, const QStringList& args);

/**
 * Installs Qt's Persian translations (qtbase_fa.qm) for the toolkit's own
 * buttons, dialogs and context menus: from Qt's translations folder, else
 * from the assets' translations/ folder.
 * \return whether they were found.
 */
bool _load_qt_translations(QApplication& app);

/// Before the window is shown: its remembered size, position and page, the
/// offer of the recovery copies left by an abnormal end, then the project
/// named in \p args (open_arguments).
void prepare_window(MainWindow& window, const QStringList& args);

/// Sets the application's name, window icon, right-to-left layout, Qt's
/// Persian translations, interface font and style sheet (everything
/// start-up does before the window).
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
