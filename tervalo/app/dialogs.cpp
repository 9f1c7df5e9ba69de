/*
 * Shows modal Qt boxes and translates what they report into the program's own answers. Each call
 * returns only after its box has closed, and dismissing a question without choosing gives the
 * answer that postpones the decision: Cancel for unsaved edits, Later for a recovery copy.
 */
#include "app/dialogs.h"

#include "app/ui_texts.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace app {

bool Dialogs::run_dialog(QDialog& dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

QString Dialogs::open_file(QWidget* parent, const QString& title, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

QString Dialogs::save_file(QWidget* parent, const QString& title, const QString& proposed, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, title, proposed, filter);
}

UnsavedChoice Dialogs::ask_unsaved(QWidget* parent)
{
    QMessageBox box(QMessageBox::Warning, ui::s(ui::UNSAVED_TITLE), ui::s(ui::UNSAVED_TEXT),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    // These remain Qt's standard buttons with new captions, so exec still returns the values
    // tested in the switch.
    box.button(QMessageBox::Save)->setText(ui::s(ui::UNSAVED_SAVE));
    box.button(QMessageBox::Discard)->setText(ui::s(ui::UNSAVED_DISCARD));
    box.button(QMessageBox::Cancel)->setText(ui::s(ui::UNSAVED_CANCEL));
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        return UnsavedChoice::Save;
    case QMessageBox::Discard:
        return UnsavedChoice::Discard;
    // Takes Cancel and also Escape or the close button, which Qt reports as the Cancel button.
    default:
        return UnsavedChoice::Cancel;
    }
}

RestoreChoice Dialogs::ask_restore(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Question, ui::s(ui::RECOVERY_TITLE), text, QMessageBox::NoButton, parent);
    QPushButton* restore = box.addButton(ui::s(ui::RECOVERY_RESTORE), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(ui::s(ui::RECOVERY_DISCARD), QMessageBox::DestructiveRole);
    QPushButton* later = box.addButton(ui::s(ui::RECOVERY_LATER), QMessageBox::RejectRole);
    box.setDefaultButton(restore);
    // Escape and the close button now act as a click on this button, so neither can discard the
    // copy.
    box.setEscapeButton(later);
    // The return value is of no use with custom buttons, so the answer comes from comparing
    // clickedButton with the pointers kept above.
    box.exec();
    if (box.clickedButton() == restore)
        return RestoreChoice::Restore;
    if (box.clickedButton() == discard)
        return RestoreChoice::Discard;
    return RestoreChoice::Later;
}

void Dialogs::about(QWidget* parent, const QString& title, const QString& rich_text)
{
    QMessageBox::about(parent, title, rich_text);
}

} // namespace app
