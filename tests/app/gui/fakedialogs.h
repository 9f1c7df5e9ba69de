// Dialogs answered by the test instead of a person: every question takes
// the next prepared answer, and every box shown is recorded.
#pragma once

#include "app/dialogs.h"

#include <QQueue>
#include <QString>
#include <QStringList>

// Opens no real dialog and never waits: a test fills the answer queues before it triggers an
// action, then reads the counters and lists. Each kind of question has its own queue, served first
// in, first out, so order matters within a kind but not between kinds. Nothing is reset between
// calls, so records build up over the object's life.
struct ShownBox {
    QString kind; // "critical", "warning", "information", "about"
    QString title;
    QString text;
};

class FakeDialogs : public app::Dialogs {
public:
    QQueue<QString> open_answers;
    QQueue<QString> save_answers;
    QQueue<app::UnsavedChoice> unsaved_answers;
    QQueue<app::RestoreChoice> restore_answers;
    QStringList restore_questions;
    QList<ShownBox> boxes;
    QStringList save_titles;
    int open_asked = 0;
    int unsaved_asked = 0;

    QString open_file(QWidget*, const QString&, const QString&) override
    {
        ++open_asked;
        // The null string is also what Qt's own file dialogs return on cancel; dequeue() must not
        // run on an empty queue.
        return open_answers.isEmpty() ? QString() : open_answers.dequeue();
    }
    QString save_file(QWidget*, const QString& title, const QString&, const QString&) override
    {
        save_titles.append(title);
        return save_answers.isEmpty() ? QString() : save_answers.dequeue();
    }
    app::UnsavedChoice ask_unsaved(QWidget*) override
    {
        ++unsaved_asked;
        // The call is counted even when the fallback Cancel answers it.
        return unsaved_answers.isEmpty() ? app::UnsavedChoice::Cancel : unsaved_answers.dequeue();
    }
    app::RestoreChoice ask_restore(QWidget*, const QString& text) override
    {
        restore_questions.append(text);
        return restore_answers.isEmpty() ? app::RestoreChoice::Later : restore_answers.dequeue();
    }
    void about(QWidget*, const QString& title, const QString& text) override { boxes.append({"about", title, text}); }
    void critical(QWidget*, const QString& title, const QString& text) override
    {
        boxes.append({"critical", title, text});
    }
    void warning(QWidget*, const QString& title, const QString& text) override
    {
        boxes.append({"warning", title, text});
    }
    void information(QWidget*, const QString& title, const QString& text) override
    {
        boxes.append({"information", title, text});
    }
    /// Each question asked, and the answers to give (No when none is left).
    QList<ShownBox> questions;
    QQueue<bool> question_answers;
    bool question(QWidget*, const QString& title, const QString& text) override
    {
        questions.append({"question", title, text});
        // && skips dequeue() on an empty queue: with one true prepared, the first question gets
        // true and the second false, and both are recorded.
        return !question_answers.isEmpty() && question_answers.dequeue();
    }
    QString existing_directory(QWidget*, const QString&, const QString&) override { return {}; }
    // Leaves no record, so a test cannot see this call here.
    void open_local(const QString&) override {}
};
