/*
 * Builds a right-to-left dialog around one text browser, filled once in the constructor with the
 * guide's HTML or, when that file cannot be opened, with a plain note made from its path.
 */
#include "app/helpwindow.h"

#include "app/paths.h"
#include "app/project/datadir.h"
#include "app/ui_texts.h"

#include <QFile>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace app {

std::filesystem::path guide_path()
{
    return project::assets_dir() / "guide" / "guide_fa.html";
}

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent), browser_(new QTextBrowser)
{
    setWindowTitle(ui::s(ui::GUIDE_TITLE));
    setLayoutDirection(Qt::RightToLeft);
    resize(720, 640);
    auto* layout = new QVBoxLayout(this);
    // Adding it to the layout makes the dialog its parent, which then deletes it.
    layout->addWidget(browser_);
    browser_->setOpenExternalLinks(true);
    QFile file(qt_path(guide_path()));
    if (file.open(QIODevice::ReadOnly))
        browser_->setHtml(QString::fromUtf8(file.readAll()));
    else
        browser_->setPlainText(ui::guide_missing(qt_path(guide_path())));
}

} // namespace app
