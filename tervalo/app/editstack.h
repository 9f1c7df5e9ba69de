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

    QUndoStack* stack_;
    std::vector<Field> fields_;
    std::function<void(QWidget*)> reveal_;
    bool applying_ = false; ///< an undo or redo is changing the widgets
};

} // namespace app
