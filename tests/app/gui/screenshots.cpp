// Saves a picture of the main window on each of its seven pages, for looking
// at the layout by eye: gui_screenshots OUTPUT_FOLDER [WIDTH HEIGHT].
// Not a test; run by hand (QT_QPA_PLATFORM=offscreen works).
#include "app/gui_main.h"
#include "app/mainwindow.h"
#include "app/pages/resultspage.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPixmap>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        std::fputs("usage: gui_screenshots OUTPUT_FOLDER [WIDTH HEIGHT]\n", stderr);
        return 2;
    }
    app::setup_application(qapp);
    const QDir out(args[1]);
    QDir().mkpath(out.path());
    app::MainWindow window;
    if (args.size() >= 4)
        window.resize(args[2].toInt(), args[3].toInt());
    window.show();
    QApplication::processEvents();
    window.results_page->analyse(); // the results page with its table and chart
    QApplication::processEvents();
    for (int row = 0; row < window.nav->count(); ++row) {
        window.nav->setCurrentRow(row);
        QApplication::processEvents();
        const QString file = out.filePath(QStringLiteral("page%1.png").arg(row));
        if (!window.grab().save(file))
            return 1;
        std::printf("%s\n", qPrintable(file));
    }
    return 0;
}
