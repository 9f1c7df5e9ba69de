/**
 * \file window_args.h
 * \brief The arguments the desktop window accepts, checked before any Qt
 *   object exists: Qt's own options, the development self-test switch and at
 *   most one project file.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cli {

struct WindowArgs {
    std::optional<std::string> file; ///< the project file to open
    std::string error;               ///< why the arguments are not the window's; empty when they are
};

/// Classifies \p args (argv[1] onwards) as the window's arguments.
WindowArgs parse_window_args(const std::vector<std::string>& args);

/**
 * Whether the window can reach a display: always on Windows and macOS;
 * elsewhere when DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM is set or
 * \p args choose a platform (-platform NAME).
 */
bool display_reachable(const std::vector<std::string>& args);

/// The one line said instead of opening a window that has no display.
inline constexpr const char* NO_DISPLAY_LINE =
    "tervalo: the window needs a display (DISPLAY or WAYLAND_DISPLAY is not set); "
    "without one use the command-line modes analyze, import, figures and report (tervalo --help)\n";

} // namespace cli
