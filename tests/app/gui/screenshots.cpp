// Saves a picture of the main window on each of its seven pages, for looking
// at the layout by eye, and of the edit menu after a cell edit:
// gui_screenshots OUTPUT_FOLDER [WIDTH HEIGHT].
// Not a test; run by hand (QT_QPA_PLATFORM=offscreen works).
#include "app/gui_main.h"
#include "app/mainwindow.h"
#include "app/pages/resultspage.h"
#include "app/project/validate.h"
#include "app/ui_texts.h"
#include "app/widgets/datatable.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QToolTip>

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

    if (qEnvironmentVariableIsSet("TERVALO_SIZES"))
        std::printf("page %d hint %d parent %d\n", window.results_page->width(),
                    window.results_page->minimumSizeHint().width(), window.results_page->parentWidget()->width());
    if (qEnvironmentVariableIsSet("TERVALO_SIZES"))
        for (QWidget* child : window.results_page->findChildren<QWidget*>())
            if (child->minimumSizeHint().width() > 400 || child->minimumWidth() > 400)
                std::printf("%s %s min %d hint %d\n", child->metaObject()->className(), qPrintable(child->objectName()),
                            child->minimumWidth(), child->minimumSizeHint().width());
    // The whole results page, also what lies below the window's edge.
    if (!window.results_page->grab().save(out.filePath(QStringLiteral("results_full.png"))))
        return 1;

    // A column heading's tooltip, as the pointer resting on it shows it.
    window.nav->setCurrentRow(2);
    QApplication::processEvents();
    QToolTip::showText(window.mapToGlobal(QPoint(window.width() / 2, 240)),
                       window.t_layers->horizontalHeaderItem(3)->toolTip(), window.t_layers);
    QApplication::processEvents();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel") && top->isVisible()) {
            const QString file = out.filePath(QStringLiteral("column_tooltip.png"));
            if (!top->grab().save(file))
                return 1;
            std::printf("%s\n", qPrintable(file));
        }
    QToolTip::hideText();

    // The edit menu names the change it would undo.
    window.t_layers->item(0, 3)->setText(QStringLiteral("18.5"));
    for (QAction* entry : window.menuBar()->actions()) {
        QMenu* menu = entry->menu();
        if (!menu || !menu->actions().contains(window.act_undo))
            continue;
        menu->popup(window.mapToGlobal(QPoint(window.width() - 200, 30)));
        QApplication::processEvents();
        const QString file = out.filePath(QStringLiteral("edit_menu.png"));
        if (!menu->grab().save(file))
            return 1;
        std::printf("%s\n", qPrintable(file));
        menu->hide();
    }

    // Cells at fault: a text where a number belongs, an impossible and an
    // unusual value, each with its mark; and the tooltip of the first.
    window.t_samples->item(0, 0)->setText(QStringLiteral("x7"));
    window.t_layers->item(1, 3)->setText(QStringLiteral("26"));
    window.t_spt->item(1, 2)->setText(QStringLiteral("99999999"));
    const std::pair<int, app::DataTable*> marked[] = {{2, window.t_layers}, {3, window.t_samples}, {4, window.t_spt}};
    for (const auto& [row, table] : marked) {
        window.nav->setCurrentRow(row);
        table->clearSelection();
        QApplication::processEvents();
        const QString file = out.filePath(QStringLiteral("marked%1.png").arg(row));
        if (!window.grab().save(file))
            return 1;
        std::printf("%s\n", qPrintable(file));
    }
    window.nav->setCurrentRow(3);
    QApplication::processEvents();
    const QRect first = window.t_samples->visualItemRect(window.t_samples->item(0, 0));
    QToolTip::showText(window.t_samples->viewport()->mapToGlobal(first.center()), window.t_samples->item(0, 0)->toolTip(),
                       window.t_samples);
    QApplication::processEvents();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel") && top->isVisible()) {
            const QString file = out.filePath(QStringLiteral("marked_tooltip.png"));
            if (!top->grab().save(file))
                return 1;
            std::printf("%s\n", qPrintable(file));
        }
    QToolTip::hideText();

    // A new project: the site page with the program's defaults marked.
    {
        app::MainWindow fresh;
        if (args.size() >= 4)
            fresh.resize(args[2].toInt(), args[3].toInt());
        fresh.show();
        fresh.new_project();
        fresh.nav->setCurrentRow(1);
        QApplication::processEvents();
        if (!fresh.grab().save(out.filePath(QStringLiteral("new_site_defaults.png"))))
            return 1;
    }

    // The box the analysis shows for them, with the window's own title and text.
    QStringList errors;
    for (const std::string& m : project::validate(window.collect()))
        errors.append(QString::fromStdString(m));
    QMessageBox box(QMessageBox::Warning, app::ui::s(app::ui::INCOMPLETE_TITLE), app::ui::listed(errors),
                    QMessageBox::Ok, &window);
    box.show();
    QApplication::processEvents();
    const QString file = out.filePath(QStringLiteral("incomplete_box.png"));
    if (!box.grab().save(file))
        return 1;
    std::printf("%s\n", qPrintable(file));
    return 0;
}
