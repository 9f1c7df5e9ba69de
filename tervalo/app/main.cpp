// Program entry: a command-line mode when the first argument names one,
// otherwise the desktop window.
#include "app/cli/cli.h"
#include "app/gui_main.h"

int main(int argc, char** argv)
{
    if (auto rc = cli::run(argc, argv))
        return *rc;
    return app::run_window(argc, argv);
}
