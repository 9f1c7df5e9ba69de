// The window's entry point. Compiled into each executable rather than the
// library, so that the development and release editions differ only here:
// only a development edition honours the self-test switch.
#include "app/gui_main.h"

#include "app/mainwindow.h"
#include "app/selftest.h"

#include <QApplication>

#include <cstdio>

namespace app {

int run_window(int argc, char** argv)
{
    QApplication app(argc, argv);
    setup_application(app);
#ifdef TERVALO_DEVELOPMENT
    // The development self-test switch is honoured here, before the window.
    if (const std::optional<QString> folder = selftest_folder(QApplication::arguments())) {
        if (folder->isEmpty()) {
            std::fputs("tervalo: --selftest needs an output folder\n", stderr);
            return 2;
        }
        return _selftest(app, *folder);
    }
#endif
    MainWindow window;
    prepare_window(window, QApplication::arguments());
    window.show();
    return QApplication::exec();
}

} // namespace app
