/*
 * Fills a list with borehole names and two fields with the position of the current one, and turns
 * clicks, keys and edits into request signals. Rows are added and removed in set_boreholes alone,
 * so after a rename, move or removal request the list stays as it was until it is filled again.
 * Each item keeps its accepted name under Qt::UserRole and each field its accepted text in the
 * property "shown", which lets an edit be compared and put back. site_ decides what may be edited;
 * set_position reads it, so set_boreholes has to be called first.
 */
#include "app/widgets/boreholebar.h"

#include "app/icons.h"
#include "app/pages/page_dialogs.h"
#include "app/ui_texts.h"
#include "engine/input.h"
#include "numtext/format.h"

#include <tuple>
#include <utility>

#include <QAction>
#include <QFormLayout>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {

// dialogs is kept by reference and must outlive the bar. The connections come after the list,
// fields and actions they use, and _update_actions runs last because it needs them all.
BoreholeBar::BoreholeBar(PageDialogs& dialogs, QWidget* parent) : QWidget(parent), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("BoreholeBar"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 6, 12, 10);
    column->setSpacing(6);
    auto* title = new QLabel(ui::s(ui::BOREHOLES_TITLE));
    title->setObjectName(QStringLiteral("BoreholeBarTitle"));
    column->addWidget(title);

    list_ = new QListWidget;
    list_->setObjectName(QStringLiteral("BoreholeList"));
    list_->setToolTip(ui::s(ui::BOREHOLES_TIP));
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers); // F2 and a double click, through act_rename
    list_->setContextMenuPolicy(Qt::ActionsContextMenu);
    title->setBuddy(list_);
    column->addWidget(list_, 1);

    const auto action = [this](QStringView text, QStringView tip, const QIcon& symbol,
                               const QList<QKeySequence>& keys, Qt::ShortcutContext context) {
        auto* a = new QAction(symbol, ui::s(text), this);
        // An empty tip falls back to the action's own text, so callers may pass {} for it.
        a->setToolTip(tip.isEmpty() ? ui::s(text) : ui::s(tip));
        a->setShortcuts(keys);
        a->setShortcutContext(context);
        a->setShortcutVisibleInContextMenu(true);
        return a;
    };
    act_add = action(ui::ACT_BH_ADD, ui::TIP_BH_ADD, icon(Icon::AddRow), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)},
                     Qt::WindowShortcut);
    act_duplicate = action(ui::ACT_BH_DUPLICATE, ui::TIP_BH_DUPLICATE, icon(Icon::Copy),
                           {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)}, Qt::WindowShortcut);
    // Qt::WidgetShortcut fires only while a widget that holds the action has the focus. That is
    // the list, so Delete or F2 pressed in a position field does not act on the borehole.
    act_rename = action(ui::ACT_BH_RENAME, {}, {}, {QKeySequence(Qt::Key_F2)}, Qt::WidgetShortcut);
    act_delete = action(ui::ACT_BH_DELETE, {}, icon(Icon::DeleteRows), {QKeySequence(Qt::Key_Delete)}, Qt::WidgetShortcut);
    act_up = action(ui::ACT_BH_UP, {}, style()->standardIcon(QStyle::SP_ArrowUp), {QKeySequence(Qt::CTRL | Qt::Key_Up)},
                    Qt::WidgetShortcut);
    act_down = action(ui::ACT_BH_DOWN, {}, style()->standardIcon(QStyle::SP_ArrowDown),
                      {QKeySequence(Qt::CTRL | Qt::Key_Down)}, Qt::WidgetShortcut);
    act_next = action(ui::ACT_BH_NEXT, {}, {}, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_PageDown)}, Qt::WindowShortcut);
    act_prev = action(ui::ACT_BH_PREV, {}, {}, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_PageUp)}, Qt::WindowShortcut);
    act_focus = action(ui::ACT_BH_FOCUS, {}, {}, {QKeySequence(Qt::CTRL | Qt::Key_B)}, Qt::WindowShortcut);
    // The list's own keys work while it has the focus, and its context menu
    // offers every action.
    for (QAction* a : {act_add, act_duplicate, act_rename, act_delete, act_up, act_down})
        list_->addAction(a);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    for (QAction* a : {act_add, act_duplicate, act_delete, act_up, act_down}) {
        auto* b = new QToolButton;
        b->setDefaultAction(a);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus); // the keys reach every action from the list
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);

    // Where the shown borehole stands: for the cross-section.
    auto* place = new QFormLayout;
    place->setContentsMargins(0, 0, 0, 0);
    chainage_ = new QLineEdit;
    elevation_ = new QLineEdit;
    // Both fields get the same set-up; the key is the string that position_requested later carries
    // to tell them apart.
    for (auto [field, label, tip, key] : {std::tuple{chainage_, ui::BH_CHAINAGE, ui::BH_CHAINAGE_TIP, "chainage"},
                                          std::tuple{elevation_, ui::BH_ELEVATION, ui::BH_ELEVATION_TIP, "elevation"}}) {
        field->setLayoutDirection(Qt::LeftToRight); // digits read left to right
        field->setAlignment(Qt::AlignCenter);
        field->setToolTip(ui::s(tip));
        field->setPlaceholderText(ui::s(ui::BH_POSITION_NONE));
        place->addRow(ui::s(label), field);
        // The captures copy the field pointer and the key, since the loop's bindings are gone by
        // the time the signal fires.
        connect(field, &QLineEdit::editingFinished, this,
                [this, field = field, key = QString::fromLatin1(key)] { _position_edited(field, key); });
    }
    column->addLayout(place);

    // The actions follow the row even when nothing is announced. A row of -1 means no selection
    // and is not reported as a choice.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        _update_actions();
        if (!filling_ && row >= 0)
            emit chosen(row);
    });
    connect(list_, &QListWidget::itemChanged, this, &BoreholeBar::_item_changed);
    // trigger() does nothing on a disabled action, so a double click outside a site opens no
    // editor.
    connect(list_, &QListWidget::itemDoubleClicked, act_rename, &QAction::trigger);
    connect(act_add, &QAction::triggered, this, &BoreholeBar::add_requested);
    connect(act_duplicate, &QAction::triggered, this, [this] {
        if (current() >= 0)
            emit duplicate_requested(current());
    });
    // editItem opens the editor in spite of NoEditTriggers, but needs an editable item;
    // set_boreholes makes items editable for a site only.
    connect(act_rename, &QAction::triggered, this, [this] {
        if (QListWidgetItem* item = list_->currentItem(); item && site_)
            list_->editItem(item);
    });
    connect(act_delete, &QAction::triggered, this, [this] { remove(current()); });
    // Only asks: the row itself stays in place. With row 2 current the request is
    // move_requested(2, 1); row 0 has nowhere to go.
    connect(act_up, &QAction::triggered, this, [this] {
        if (const int i = current(); site_ && i > 0)
            emit move_requested(i, i - 1);
    });
    connect(act_down, &QAction::triggered, this, [this] {
        if (const int i = current(); site_ && i >= 0 && i + 1 < list_->count())
            emit move_requested(i, i + 1);
    });
    // Moving the current row fires currentRowChanged, which emits chosen, so next and previous
    // need no signal of their own. With no selection, i is -1 and the step lands on row 0.
    connect(act_next, &QAction::triggered, this, [this] {
        if (const int i = current(); i + 1 < list_->count())
            list_->setCurrentRow(i + 1);
    });
    connect(act_prev, &QAction::triggered, this, [this] {
        if (const int i = current(); i > 0)
            list_->setCurrentRow(i - 1);
    });
    connect(act_focus, &QAction::triggered, this, [this] { list_->setFocus(Qt::ShortcutFocusReason); });
    _update_actions();
}

QList<QAction*> BoreholeBar::menu_actions() const
{
    // act_next, act_prev and act_focus are added to no widget in the constructor, so their keys
    // work only once the caller has put these actions in a menu or on a widget.
    return {act_add, act_duplicate, act_rename, act_delete, act_up, act_down, act_next, act_prev, act_focus};
}

void BoreholeBar::set_boreholes(const QStringList& names, int current, bool site)
{
    filling_ = true;
    site_ = site;
    {
        // Blocks itemChanged and currentRowChanged, which clearing, filling and selecting would
        // otherwise send as if the user had edited or chosen something.
        const QSignalBlocker quiet(list_);
        list_->clear();
        for (const QString& name : names) {
            auto* item = new QListWidgetItem(name, list_);
            // The accepted name, kept apart from the item's text, which the in-place editor
            // overwrites.
            item->setData(Qt::UserRole, name);
            if (site)
                item->setFlags(item->flags() | Qt::ItemIsEditable);
        }
        list_->setCurrentRow(current);
    }
    filling_ = false;
    // Needed here because the blocked currentRowChanged could not do it.
    _update_actions();
}

// Reads the accepted names rather than the item texts, so an edit that has not been accepted never
// shows up here.
QStringList BoreholeBar::names() const
{
    QStringList out;
    for (int i = 0; i < list_->count(); ++i)
        out.append(list_->item(i)->data(Qt::UserRole).toString());
    return out;
}

int BoreholeBar::current() const { return list_->currentRow(); }

void BoreholeBar::set_position(std::optional<double> chainage, std::optional<double> elevation)
{
    for (auto [field, value] : {std::pair{chainage_, chainage}, std::pair{elevation_, elevation}}) {
        const QString text = value ? QString::fromStdString(numtext::shortest(*value)) : QString();
        field->setText(text);
        // What _position_edited compares with and restores. setText does not emit editingFinished,
        // so filling the fields requests nothing.
        field->setProperty("shown", text);
        field->setEnabled(site_);
    }
}

void BoreholeBar::_position_edited(QLineEdit* field, const QString& key)
{
    const QString typed = field->text().trimmed();
    // editingFinished comes on Return and can come again when the focus leaves. If "12.5" is shown
    // and "13" entered, the first call requests 13 and stores "13" as shown; the next finds the
    // same text and stops.
    if (typed == field->property("shown").toString() || !site_ || current() < 0)
        return;
    // Stays absent for an emptied field, which asks for the position to be cleared; text that does
    // not read as a number is refused instead.
    std::optional<double> value;
    if (!typed.isEmpty()) {
        value = engine::num(typed.toStdString());
        if (!value) {
            // Restored before the message opens: the dialog takes the focus, and a second
            // editingFinished then finds the shown text and does not warn again.
            field->setText(field->property("shown").toString());
            dialogs_.warning(this, ui::s(ui::BH_POSITION_TITLE), ui::bh_position_unread(typed));
            return;
        }
    }
    field->setProperty("shown", typed);
    // Read now, not in the queued call, because another borehole may be current by then. The queue
    // also lets the field finish its own event before a receiver refills it.
    const int i = current();
    QMetaObject::invokeMethod(this, [this, i, key, value] { emit position_requested(i, key, value); },
                              Qt::QueuedConnection);
}

// Must run after each change of the row, the row count or site_. Duplicate, next and previous do
// not depend on site_; with 3 rows and row 2 current in a site, down and next are off, up,
// previous and delete on.
void BoreholeBar::_update_actions()
{
    const int i = current();
    const int n = list_->count();
    act_duplicate->setEnabled(i >= 0);
    act_rename->setEnabled(site_ && i >= 0);
    act_delete->setEnabled(site_ && i >= 0 && n > 1);
    act_up->setEnabled(site_ && i > 0);
    act_down->setEnabled(site_ && i >= 0 && i + 1 < n);
    act_next->setEnabled(i + 1 < n);
    act_prev->setEnabled(i > 0);
}

void BoreholeBar::_item_changed(QListWidgetItem* item)
{
    if (filling_)
        return;
    const int i = list_->row(item);
    // Still the old name: the editor has changed the text, not the Qt::UserRole data.
    const QString was = item->data(Qt::UserRole).toString();
    const QString typed = item->text();
    {
        // The entry shows its name until the window shows the renamed site.
        const QSignalBlocker quiet(list_);
        item->setText(was);
    }
    // After the editor has closed: the window refills the list.
    if (typed != was)
        QMetaObject::invokeMethod(this, [this, i, typed] { rename(i, typed); }, Qt::QueuedConnection);
}

void BoreholeBar::rename(int i, const QString& name)
{
    // Checked again here because a queued call may arrive after the list has been refilled with
    // fewer rows.
    if (!site_ || i < 0 || i >= list_->count())
        return;
    // The check gets the name as typed, spaces included. With no check set, the name counts as
    // faultless.
    const project::NameFault fault = name_check_ ? name_check_(i, name) : project::NameFault::None;
    if (fault == project::NameFault::Blank) {
        dialogs_.warning(this, ui::s(ui::BH_NAME_TITLE), ui::s(ui::BH_NAME_BLANK));
        return;
    }
    if (fault == project::NameFault::Taken) {
        dialogs_.warning(this, ui::s(ui::BH_NAME_TITLE), ui::bh_name_taken(name.trimmed()));
        return;
    }
    // An edit that adds only outer spaces, such as "B1 " for "B1", ends here without a request.
    if (name.trimmed() != list_->item(i)->data(Qt::UserRole).toString())
        emit rename_requested(i, name.trimmed());
}

void BoreholeBar::remove(int i)
{
    // The row count must be at least 2, so one borehole is left; a current() of -1 is turned away
    // too.
    if (!site_ || i < 0 || i >= list_->count() || list_->count() < 2)
        return;
    // The question comes only when holds_data_ is set and returns true; otherwise the request goes
    // out at once.
    if (holds_data_ && holds_data_(i)
        && !dialogs_.confirm_removal(this, ui::s(ui::BH_DELETE_TITLE), ui::bh_delete_question(names().at(i))))
        return;
    emit remove_requested(i);
}

} // namespace app
