// Program entry: a command-line mode when the first argument names one,
// otherwise the desktop window.
#include "app/cli/cli.h"
#include "app/cli/console.h"
#include "app/gui_main.h"

int main(int argc, char** argv)
{
    // The modes read their arguments as UTF-8; the window's Qt reads the
    // system's own (on Windows it takes the wide command line when argv is
    // the one the system gave).
    int mode_argc = argc;
    char** mode_argv = argv;
    cli::utf8_arguments(mode_argc, mode_argv);
    if (auto rc = cli::run(mode_argc, mode_argv))
        return *rc;
    return app::run_window(argc, argv);
}
