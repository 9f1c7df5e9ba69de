/*
 * Starts the Qt application that drawing needs, unless one is running.
 */
#include "app/cli/common.h"
#include "app/project/datadir.h"

#include "charts/fonts.h"

#include <QApplication>
#include <QtGlobal>

namespace cli {
namespace {

/// Chooses the off-screen platform when no desktop session is reachable.
void _prefer_offscreen()
{
#if !defined(_WIN32) && !defined(__APPLE__)
    // Must run before QApplication is constructed, which is when Qt picks its platform.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
}

} // namespace

GuiApp::GuiApp(int& argc, char** argv)
{
    // An application made elsewhere stays with its owner: app_ remains null and the destructor
    // destroys nothing.
    if (QCoreApplication::instance())
        return;
    _prefer_offscreen();
    app_ = std::make_unique<QApplication>(argc, argv);
    charts::add_fonts(project::assets_dir() / "fonts");
}

GuiApp::~GuiApp() = default;

GuiApp ensure_gui_app(int& argc, char** argv)
{
    // GuiApp cannot be copied, so it is constructed directly in the caller's variable.
    return GuiApp(argc, argv);
}

GuiApp ensure_gui_app()
{
    return GuiApp(process_argc(), process_argv());
}

} // namespace cli
