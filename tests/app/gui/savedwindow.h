// A shown, active window on the GUI fixture project, saved once so that it
// has a file and no unsaved edits; answered by dialogs of type D.
#pragma once

#include "fake_dialogs.h"

#include "app/mainwindow.h"
#include "app/paths.h"
#include "app/project/projectfile.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <memory>

inline const std::filesystem::path GUI_FIXTURE = TERVALO_SOURCE_DIR "/tests/app/gui/fixture_project.json";

template <class D = FakeDialogs>
struct SavedWindow {
    D* dialogs;
    std::unique_ptr<app::MainWindow> w;
    QTemporaryDir dir;
    QString file;

    SavedWindow()
    {
        auto fake = std::make_unique<D>();
        dialogs = fake.get();
        w = std::make_unique<app::MainWindow>(std::move(fake), GUI_FIXTURE);
        file = dir.filePath("p.tervalo.json");
        dialogs->save_answers.enqueue(file);
        w->save_as();
        w->show();
        QApplication::setActiveWindow(w.get());
    }
    app::MainWindow* operator->() const { return w.get(); }
    engine::ProjectDocument saved() const { return project::read_file(app::fs_path(file)); }
};

// Keys as a user presses them, to whatever has the focus.
namespace keys {

/// The widget that receives typed keys.
inline QWidget* target(const app::MainWindow& w)
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : const_cast<app::MainWindow*>(&w);
}

inline void key(const app::MainWindow& w, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::keyClick(target(w), k, mods);
    // A cell editor closes on Return through a queued call.
    QCoreApplication::processEvents();
}

/// Types \p text key by key into whatever has the focus, as a user does:
/// the first key opens a cell's editor and the rest go to the editor.
inline void type(const app::MainWindow& w, const QString& text)
{
    for (const QChar c : text)
        QTest::keyClick(target(w), c.toLatin1());
}

} // namespace keys
