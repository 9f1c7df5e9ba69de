/**
 * \file dialogs.h
 * \brief The window's questions to the user, behind one replaceable object.
 *
 * Dialogs adds the window's own file dialogs and questions to the message
 * boxes the pages use (PageDialogs), so that one object answers every
 * dialog of the window and a test can answer them without a person. The
 * base implementations show QFileDialog and QMessageBox.
 */
#pragma once

#include "app/pages/page_dialogs.h"

#include <QString>

class QDialog;
class QWidget;

namespace app {

/// Answer to "save the unsaved edits first?".
enum class UnsavedChoice { Save, Discard, Cancel };
/// Answer to "restore the copy left when the program last ended abnormally?":
/// Later keeps the copy for the next start.
enum class RestoreChoice { Restore, Discard, Later };

class Dialogs : public PageDialogs {
public:
    /// A file to open, or "" when cancelled.
    virtual QString open_file(QWidget* parent, const QString& title, const QString& filter);
    /// A file name to save under (proposing \p proposed), or "" when cancelled.
    virtual QString save_file(QWidget* parent, const QString& title, const QString& proposed,
                              const QString& filter);
    /// Save, discard or cancel before unsaved edits are replaced.
    virtual UnsavedChoice ask_unsaved(QWidget* parent);
    /// Restore, discard or keep for later the recovery copy that \p text describes.
    virtual RestoreChoice ask_restore(QWidget* parent, const QString& text);
    /// Runs \p dialog modally; true when it was accepted.
    virtual bool run_dialog(QDialog& dialog);
    /// The about box with its rich text.
    virtual void about(QWidget* parent, const QString& title, const QString& rich_text);
};

} // namespace app
