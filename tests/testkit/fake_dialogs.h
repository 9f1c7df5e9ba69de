// Dialogs answered by the test instead of a person. Every message box and
// question is recorded in the order shown; every question takes the next
// prepared answer. A question nobody prepared an answer for gets the
// cautious one (no, cancel, later, no file), so a test that forgets to
// agree never deletes or replaces anything by accident.
#pragma once

#include "app/dialogs.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

struct ShownBox {
    QString kind; // "critical", "warning", "information", "about", "question"
    QString title;
    QString text;
    /// For a question: whether the answer offered first (Enter, Escape) is No.
    bool defaults_to_no = false;
};

class FakeDialogs : public app::Dialogs {
public:
    /// Every box and question shown, in order.
    QList<ShownBox> boxes;
    /// Answers to the yes/no questions, in order; once used up, `answer_yes`.
    QQueue<bool> question_answers;
    bool answer_yes = false;
    QQueue<QString> open_answers;
    QQueue<QString> save_answers;
    QQueue<app::UnsavedChoice> unsaved_answers;
    QQueue<app::RestoreChoice> restore_answers;
    QString chosen_directory;

    QStringList restore_questions;
    QStringList save_titles;
    QStringList opened; ///< files handed to the desktop to open
    int open_asked = 0;
    int unsaved_asked = 0;

    /// The yes/no questions among the boxes.
    QList<ShownBox> questions() const
    {
        QList<ShownBox> asked;
        for (const ShownBox& box : boxes)
            if (box.kind == "question")
                asked.append(box);
        return asked;
    }

    QString open_file(QWidget*, const QString&, const QString&) override
    {
        ++open_asked;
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
        return unsaved_answers.isEmpty() ? app::UnsavedChoice::Cancel : unsaved_answers.dequeue();
    }
    app::RestoreChoice ask_restore(QWidget*, const QString& text) override
    {
        restore_questions.append(text);
        return restore_answers.isEmpty() ? app::RestoreChoice::Later : restore_answers.dequeue();
    }
    bool question(QWidget*, const QString& title, const QString& text) override
    {
        boxes.append({"question", title, text});
        return question_answers.isEmpty() ? answer_yes : question_answers.dequeue();
    }
    bool confirm_removal(QWidget*, const QString& title, const QString& text) override
    {
        boxes.append({"question", title, text, true});
        return question_answers.isEmpty() ? answer_yes : question_answers.dequeue();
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
    QString existing_directory(QWidget*, const QString&, const QString&) override { return chosen_directory; }
    void open_local(const QString& path) override { opened.append(path); }
};
