/*
 * Passes messages, the folder choice and open requests straight to Qt's stock dialogs and
 * QDesktopServices, holding no state of its own. The boxes and the folder dialog are modal, so
 * those calls return once the user has answered.
 */
#include "app/pages/page_dialogs.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace app {

void PageDialogs::warning(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::warning(parent, title, text);
}

void PageDialogs::critical(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::critical(parent, title, text);
}

void PageDialogs::information(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::information(parent, title, text);
}

bool PageDialogs::question(QWidget* parent, const QString& title, const QString& text)
{
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

bool PageDialogs::confirm_removal(QWidget* parent, const QString& title, const QString& text)
{
    // Built by hand because the static QMessageBox::question has no parameter for the escape
    // button.
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QString PageDialogs::existing_directory(QWidget* parent, const QString& title, const QString& start)
{
    return QFileDialog::getExistingDirectory(parent, title, start);
}

void PageDialogs::open_local(const QString& path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

PageDialogs& PageDialogs::standard()
{
    // Created on the first call; later calls give the same object, so callers may keep the
    // reference but must not delete it.
    static PageDialogs dialogs;
    return dialogs;
}

} // namespace app
