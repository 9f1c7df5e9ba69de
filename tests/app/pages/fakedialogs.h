// Message boxes that answer themselves and remember what they were asked.
#pragma once

#include "app/dialogs.h"

#include <QString>
#include <QStringList>

// Answers the application's dialogs without showing anything, so a test never waits for a user.
// Warnings, errors, information and questions are appended to boxes in the order they are asked,
// and paths to be opened go to opened. A question returns answer_yes, so a test sets that before
// the code under test asks.
struct FakeDialogs : app::Dialogs {
    struct Box {
        QString kind;
        QString title;
        QString text;
    };
    QList<Box> boxes;
    QStringList opened;
    bool answer_yes = true;
    QString chosen_directory;

    void warning(QWidget*, const QString& t, const QString& x) override { boxes.append({"warning", t, x}); }
    void critical(QWidget*, const QString& t, const QString& x) override { boxes.append({"critical", t, x}); }
    void information(QWidget*, const QString& t, const QString& x) override { boxes.append({"information", t, x}); }
    bool question(QWidget*, const QString& t, const QString& x) override
    {
        boxes.append({"question", t, x});
        return answer_yes;
    }
    // Left unset, chosen_directory is empty, and so is the answer.
    QString existing_directory(QWidget*, const QString&, const QString&) override { return chosen_directory; }
    void open_local(const QString& path) override { opened.append(path); }
    QString open_file(QWidget*, const QString&, const QString&) override { return {}; }
    QString save_file(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    app::UnsavedChoice ask_unsaved(QWidget*) override { return app::UnsavedChoice::Discard; }
    // Leaves no entry in boxes, so a test that counts boxes does not see it.
    void about(QWidget*, const QString&, const QString&) override {}
};
