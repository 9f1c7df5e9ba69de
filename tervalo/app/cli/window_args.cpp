/*
 * Reads the arguments of a window start and judges from them and the environment whether a display
 * can be expected. Parsing keeps at most one project file, passes over Qt's options without
 * storing them, and stops at the first argument it can't place, leaving a message in the error
 * field. Both functions get option names from the same helper, so -platform and --platform=x count
 * alike.
 */
#include "app/cli/window_args.h"

#include <array>
#include <cstdlib>
#include <string_view>

namespace cli {
namespace {

// Qt's own start-up options (QGuiApplication, QApplication and the X11
// platform); Qt takes them with one dash or two.
constexpr std::array<std::string_view, 17> QT_VALUE_OPTIONS = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "session", "qwindowgeometry",
    "geometry", "qwindowtitle", "title", "qwindowicon", "icon", "display", "name", "visual",
    "style", "stylesheet", "qmljsdebugger"};
constexpr std::array<std::string_view, 5> QT_FLAGS = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

/// The option's name without its dashes and without "=value".
std::string_view option_name(std::string_view arg)
{
    // arg must start with a dash, which the callers check first. --style=a gives style; without an
    // equals sign find returns npos and substr keeps the rest.
    arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
    return arg.substr(0, arg.find('='));
}

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& list, std::string_view name)
{
    for (std::string_view known : list)
        if (known == name)
            return true;
    return false;
}

} // namespace

WindowArgs parse_window_args(const std::vector<std::string>& args)
{
    WindowArgs out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An empty argument or a lone dash counts as a file.
        if (arg.size() < 2 || arg[0] != '-') {
            if (out.file) {
                out.error = "the window opens one project file, not \"" + arg + "\" as well";
                return out;
            }
            out.file = arg;
            continue;
        }
        const std::string_view name = option_name(arg);
        if (arg == "--selftest" || listed(QT_VALUE_OPTIONS, name)) {
            const bool inline_value = arg.find('=') != std::string::npos;
            // ++i runs only when the value isn't inline, and it skips the next argument even if
            // that starts with a dash.
            if (!inline_value && ++i >= args.size()) {
                out.error = "option " + arg + " needs a value";
                return out;
            }
            continue;
        }
        if (listed(QT_FLAGS, name))
            continue;
        out.error = "unknown mode or option \"" + arg + "\"";
        return out;
    }
    return out;
}

bool display_reachable(const std::vector<std::string>& args)
{
#if defined(_WIN32) || defined(__APPLE__)
    (void)args;
    return true;
#else
    // A variable that is set but empty doesn't count, and no connection is tried.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (const char* value = std::getenv(name); value && *value)
            return true;
    // Naming the option is enough; its value isn't looked at.
    for (const std::string& arg : args)
        if (arg.starts_with('-') && option_name(arg) == "platform")
            return true;
    return false;
#endif
}

} // namespace cli
