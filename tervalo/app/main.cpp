// Program entry: a command-line mode when the first argument names one,
// otherwise the desktop window.
#ifdef TERVALO_HAVE_CLI
#include "app/cli/cli.h"
#endif
#ifdef TERVALO_HAVE_GUI
#include "app/gui_main.h"
#endif

#include <cstdio>

int main(int argc, char** argv)
{
#ifdef TERVALO_HAVE_CLI
    if (auto rc = cli::run(argc, argv))
        return *rc;
#endif
#ifdef TERVALO_HAVE_GUI
    return app::run_window(argc, argv);
#else
    std::fputs("tervalo: this build has no window\n", stderr);
    return 2;
#endif
}
