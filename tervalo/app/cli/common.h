/**
 * \file common.h
 * \brief Helpers shared by the command-line modes.
 */
#pragma once

#include "engine/document.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class QApplication;

namespace cli {

inline constexpr int RC_OK = 0;     ///< the mode did its work
inline constexpr int RC_FAILED = 1; ///< unreadable or invalid project, failed analysis or output
inline constexpr int RC_USAGE = 2;  ///< wrong arguments

/**
 * Reads the project file \p path and runs the project validation on it.
 * On failure prints the reason (or every validation message, one a line) to
 * standard error and returns absent; the mode then returns RC_FAILED.
 * Unusual values (project::value_warnings) are printed to standard error,
 * each after "هشدار: ", and the project is returned.
 */
std::optional<engine::ProjectDocument> load_valid_project(const std::string& path);

/// What a mode that works on one borehole does with a site.
/**
 * Reads the project file \p path and gives the one-borehole document the
 * mode works on, validated as load_valid_project() does: the project
 * itself when it has no `boreholes` and \p borehole is empty; the view of
 * the borehole named \p borehole (engine::borehole_view); the view of a
 * site's only borehole when \p borehole is empty. A site of several
 * boreholes without \p borehole, a name the site lacks, and a name given
 * for a project without boreholes are said on standard error (in Persian,
 * naming the boreholes) and give absent.
 */
std::optional<engine::ProjectDocument> load_valid_borehole(const std::string& path, const std::string& borehole);

/**
 * Reads the project file \p path for a report, validated as
 * load_valid_project() does: a site of several boreholes whole when
 * \p borehole is empty (its report is the site's); otherwise as
 * load_valid_borehole() chooses.
 */
std::optional<engine::ProjectDocument> load_valid_report(const std::string& path, const std::string& borehole);

/**
 * The index of the borehole of \p doc (read from \p path) that a mode works
 * on, as load_valid_borehole() chooses it: 0 for a project without
 * `boreholes`. Absent, said on standard error, when none can be chosen.
 */
std::optional<std::size_t> chosen_borehole(const std::string& path, const engine::ProjectDocument& doc,
                                           const std::string& borehole);

/// The names of the boreholes of \p doc, each isolated, joined by "، ".
std::string borehole_names(const engine::ProjectDocument& doc);

/// Prints \p e to standard error: for an engine::Error its kind, message and
/// chain of context; otherwise its message. \p what names the failed step.
void print_failure(const std::string& what, const std::exception& e);

/// Prints "tervalo: \p message" and a pointer to --help to standard error;
/// returns RC_USAGE.
int usage_error(const std::string& message);

/// A path given on the command line (UTF-8, as cli::run receives every
/// argument on every system) as a file system path.
std::filesystem::path arg_path(const std::string& utf8);

/// \p path as UTF-8 text, for output.
std::string utf8_text(const std::filesystem::path& path);

/// Records the program's arguments; cli::run does this first.
void set_process_args(int argc, char** argv);

/// The program's argc and argv as given to cli::run (a QApplication needs
/// them for its whole life).
int& process_argc();
char** process_argv();

/**
 * Keeps a QApplication alive for drawing (charts need one). Created only when
 * no Qt application object exists yet; when neither DISPLAY nor
 * WAYLAND_DISPLAY is set (and QT_QPA_PLATFORM is not), the off-screen
 * platform is chosen so that the mode runs without a desktop.
 */
class GuiApp {
public:
    GuiApp(int& argc, char** argv);
    ~GuiApp();
    GuiApp(const GuiApp&) = delete;
    GuiApp& operator=(const GuiApp&) = delete;

private:
    std::unique_ptr<QApplication> app_;
};

/// A GuiApp for the mode: `auto app = cli::ensure_gui_app(argc, argv);`
[[nodiscard]] GuiApp ensure_gui_app(int& argc, char** argv);
/// \overload with the arguments the program was started with.
[[nodiscard]] GuiApp ensure_gui_app();

} // namespace cli
