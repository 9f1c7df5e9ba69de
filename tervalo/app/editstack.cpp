/*
 * Records edits of tables and line edits as undo commands whose closures put the old or new text
 * back through the widgets. Table changes arrive by signal, field edits when editing ends or flush
 * runs; both are pushed as already done, while a site command makes its change during the push.
 * These paths share applying_, which is set while a command changes the widgets so that their
 * signals do not become new commands. After the fields are filled by other means, rebase must run,
 * or the next flush records the filling as an edit.
 */
#include "app/editstack.h"

#include "app/ui_texts.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QUndoCommand>
#include <QUndoStack>

#include <utility>

namespace app {

namespace {

/// One change already made (\p done) or to be made by the first redo.
class Change : public QUndoCommand {
public:
    // QUndoStack::push calls redo at once. With \p done true that first call is swallowed, because
    // the widgets already show the change; with false it performs the change.
    Change(const QString& text, std::function<void()> undo, std::function<void()> redo, bool done = true)
        : QUndoCommand(text), undo_(std::move(undo)), redo_(std::move(redo)), pushed_(done)
    {
    }
    void undo() override { undo_(); }
    void redo() override
    {
        // For a field edited from 5 to 7, the push finds pushed_ true and only clears it; undo
        // sets 5, and the next redo finds it false and sets 7.
        if (!std::exchange(pushed_, false))
            redo_();
    }

private:
    std::function<void()> undo_;
    std::function<void()> redo_;
    bool pushed_;
};

QString table_edit_text(TableEdit what)
{
    switch (what) {
    case TableEdit::Cell: return ui::s(ui::UNDO_CELL);
    case TableEdit::Paste: return ui::s(ui::UNDO_PASTE);
    case TableEdit::Clear: return ui::s(ui::UNDO_CLEAR);
    case TableEdit::AddRow: return ui::s(ui::UNDO_ADD_ROW);
    case TableEdit::InsertRow: return ui::s(ui::UNDO_INSERT_ROW);
    case TableEdit::DeleteRows: return ui::s(ui::UNDO_DELETE_ROWS);
    case TableEdit::Import: return ui::s(ui::UNDO_IMPORT);
    case TableEdit::Sort: return ui::s(ui::UNDO_SORT);
    }
    return {};
}

/// The keys of undo and redo: the platform's and Ctrl+Y.
bool undo_or_redo_key(QKeyEvent* key)
{
    // The two explicit combinations count even where the platform binds only one of them, or
    // neither, to redo.
    return key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)
        || key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)
        || key->keyCombination() == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
}

} // namespace

EditStack::EditStack(QObject* parent) : QObject(parent), stack_(new QUndoStack(this)) {}

void EditStack::watch(DataTable* table)
{
    connect(table, &DataTable::changed, this,
            [this, table](const TableTexts& before, const TableTexts& after, TableEdit what) {
                if (applying_)
                    return;
                // The history may outlive the table; after its destruction the pointer is null and
                // the command changes nothing.
                QPointer<DataTable> t(table);
                const std::size_t place = _place();
                stack_->push(new Change(
                    table_edit_text(what),
                    [this, t, before, place] {
                        if (t) {
                            // The borehole is switched first, because the widgets show one at a
                            // time and the texts must land in the one where the change was made.
                            _go(place);
                            _reveal(t);
                            t->restore(before);
                        }
                    },
                    [this, t, after, place] {
                        if (t) {
                            _go(place);
                            _reveal(t);
                            t->restore(after);
                        }
                    }));
            });
}

void EditStack::watch(QLineEdit* field, const QString& name, std::function<void()> restored)
{
    // The closures keep this index rather than a reference, which a later push_back could leave
    // dangling. Entries are not removed, so the index stays valid.
    const std::size_t index = fields_.size();
    fields_.push_back({field, name, field->text(), std::move(restored)});
    connect(field, &QLineEdit::editingFinished, this, [this, index] { _end_edit(index); });
    field->installEventFilter(this);
}

void EditStack::_end_edit(std::size_t index)
{
    Field& f = fields_[index];
    if (applying_ || !f.edit || f.edit->text() == f.begun)
        return;
    // Moves the start of the edit up to the new text, so a second call, such as flush after
    // editingFinished, sees no difference and pushes no duplicate.
    const QString before = std::exchange(f.begun, f.edit->text());
    const QString after = f.begun;
    const std::size_t place = _place();
    stack_->push(new Change(
        ui::undo_field(f.name),
        [this, index, before, place] {
            _go(place);
            _set_field(index, before);
        },
        [this, index, after, place] {
            _go(place);
            _set_field(index, after);
        }));
}

void EditStack::push_site(const QString& text, std::function<void()> apply_before, std::function<void()> apply_after)
{
    // Pending field edits enter the history first, so the site command lies above them and is
    // undone before them.
    flush();
    // Set before the push, which already runs apply_after. The former value is put back
    // afterwards, not plain false, so a nested call cannot clear the flag for the outer one.
    const bool was = std::exchange(applying_, true);
    stack_->push(new Change(text, std::move(apply_before), std::move(apply_after), false));
    applying_ = was;
}

void EditStack::_go(std::size_t place)
{
    if (go_place_ && current_place_ && current_place_() != place)
        go_place_(place);
}

void EditStack::_set_field(std::size_t index, const QString& text)
{
    Field& f = fields_[index];
    if (!f.edit)
        return;
    _reveal(f.edit);
    // Moves with the text, so the field counts as unedited: flush adds no command for it and its
    // undo keys go to the project.
    f.begun = text;
    f.edit->setText(text);
    if (f.restored)
        f.restored();
}

void EditStack::_reveal(QWidget* widget) const
{
    if (reveal_)
        reveal_(widget);
}

void EditStack::flush()
{
    for (std::size_t i = 0; i < fields_.size(); ++i)
        _end_edit(i);
}

void EditStack::reset()
{
    stack_->clear();
    rebase();
}

void EditStack::rebase()
{
    for (Field& f : fields_)
        if (f.edit)
            f.begun = f.edit->text();
}

void EditStack::undo()
{
    // Typing not yet recorded becomes the top command and is what this undo takes back. It has to
    // run before applying_ is set, since _end_edit returns early under that flag.
    flush();
    const bool was = std::exchange(applying_, true);
    stack_->undo();
    applying_ = was;
}

void EditStack::redo()
{
    flush(); // an edit not yet in the history replaces what could be redone
    const bool was = std::exchange(applying_, true);
    stack_->redo();
    applying_ = was;
}

bool EditStack::eventFilter(QObject* watched, QEvent* event)
{
    // A line edit takes the undo keys for its own typing. Once its edit has
    // ended they belong to the project: the event is refused, so the
    // window's shortcut runs.
    if (event->type() == QEvent::ShortcutOverride && undo_or_redo_key(static_cast<QKeyEvent*>(event)))
        for (const Field& f : fields_)
            if (f.edit == watched && f.edit->text() == f.begun) {
                event->ignore();
                // Returning true keeps the event from the line edit, which would otherwise claim
                // the key for its own typing history.
                return true;
            }
    return QObject::eventFilter(watched, event);
}

} // namespace app
