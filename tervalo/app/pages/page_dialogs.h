/**
 * \file page_dialogs.h
 * \brief The message boxes, folder dialog and desktop opening that the
 *   analysis and report pages use, behind one replaceable object.
 *
 * The pages call these instead of QMessageBox, QFileDialog and
 * QDesktopServices directly, so that a test (or the unattended self-test)
 * can answer them without a modal dialog.
 */
#pragma once

#include <QString>

class QWidget;

namespace app {

class PageDialogs {
public:
    virtual ~PageDialogs() = default;

    virtual void warning(QWidget* parent, const QString& title, const QString& text);
    virtual void critical(QWidget* parent, const QString& title, const QString& text);
    virtual void information(QWidget* parent, const QString& title, const QString& text);
    /// Question box with Yes and No; true for Yes.
    virtual bool question(QWidget* parent, const QString& title, const QString& text);
    /// Question box with Yes and No before something is removed: No is the
    /// default button (Enter) and the escape; true for Yes.
    virtual bool confirm_removal(QWidget* parent, const QString& title, const QString& text);
    /// Existing-directory dialog; empty when cancelled.
    virtual QString existing_directory(QWidget* parent, const QString& title, const QString& start);
    /// Opens a local file or folder with the desktop's default handler.
    virtual void open_local(const QString& path);

    /// The interactive implementation, shared by every page that is given none.
    static PageDialogs& standard();
};

} // namespace app
