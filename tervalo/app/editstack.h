/**
 * \file editstack.h
 * \brief EditStack: the project's undo history. Every change of a table
 *   and every ended edit of a text or number field becomes one command on a
 *   QUndoStack that undoes and redoes it.
 *
 * A table reports each change it makes (DataTable::changed, with the texts
 * before and after); a field is one command each time its edit ends
 * (editingFinished, or flush before the project is read) with a text other
 * than the one it had when its edit began. Undo and redo put the texts
 * back through the widgets, which then report an edit as typing does, so
 * that the window marks the project changed and the results out of date.
 *
 * Boreholes. The widgets show one borehole of a site at a time, and one
 * history serves every borehole: a table or field command remembers the
 * borehole (its place, set_place) it was made on, and before it is undone
 * or redone the window is taken back to that borehole, so that an undo
 * never changes a borehole other than the one it was made on. A change of
 * the list of boreholes (add, rename, delete, reorder...) is one site
 * command (push_site) that puts the whole site back as it was. The history
 * is linear, so when a command is undone the project is as it was just
 * after the command was made: the place it remembers names the same
 * borehole, even when later commands moved or removed boreholes (they have
 * been undone first). Switching boreholes is no command.
 */
#pragma once

#include "app/widgets/datatable.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QLineEdit;
class QUndoStack;

namespace app {

class EditStack : public QObject {
    Q_OBJECT
public:
    explicit EditStack(QObject* parent = nullptr);

    QUndoStack* undo_stack() const { return stack_; }

    /// Each change of \p table becomes one command.
    void watch(DataTable* table);
    /**
     * Each ended edit of \p field that changed its text becomes one command,
     * named after \p name. \p restored runs after undo or redo have set the
     * field's text (a number field drops its mark there). While the field
     * holds no typing of its own, its undo and redo keys undo and redo the
     * project.
     */
    void watch(QLineEdit* field, const QString& name, std::function<void()> restored = {});
    /**
     * \p current gives the borehole the widgets show; \p go shows borehole
     * \p i (without a command, the fields' texts the new start of their
     * edits: rebase). Without them every command has place 0.
     */
    void set_place(std::function<std::size_t()> current, std::function<void(std::size_t)> go)
    {
        current_place_ = std::move(current);
        go_place_ = std::move(go);
    }
    /**
     * Pushes a change of the whole site named \p text: \p apply_after is
     * run now and on every redo, \p apply_before on every undo. Both put a
     * whole project into the widgets themselves (they are no place's).
     */
    void push_site(const QString& text, std::function<void()> apply_before, std::function<void()> apply_after);
    /// The fields' texts as they are now are where their next edits begin
    /// (the widgets were filled without an edit).
    void rebase();

    /// \p reveal is given the widget an undo or redo is about to change, so
    /// that the window can show its page.
    void set_reveal(std::function<void(QWidget*)> reveal) { reveal_ = std::move(reveal); }

    /// Ends the edit of every field whose text changed since its edit began.
    void flush();
    /// A project was loaded: no history, and the widgets' contents as they
    /// are now are where the next edits begin.
    void reset();

    /// Undoes (redoes) the last change, after ending the field edits not yet in it.
    void undo();
    void redo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Field {
        QPointer<QLineEdit> edit;
        QString name;
        QString begun; ///< the text when the edit began
        std::function<void()> restored;
    };
    void _end_edit(std::size_t index);
    void _set_field(std::size_t index, const QString& text);
    void _reveal(QWidget* widget) const;
    /// The place of a command made now.
    std::size_t _place() const { return current_place_ ? current_place_() : 0; }
    /// Shows borehole \p place when another is shown.
    void _go(std::size_t place);

    QUndoStack* stack_;
    std::vector<Field> fields_;
    std::function<void(QWidget*)> reveal_;
    std::function<std::size_t()> current_place_;
    std::function<void(std::size_t)> go_place_;
    bool applying_ = false; ///< an undo or redo is changing the widgets
};

} // namespace app
