/**
 * \file boreholebar.h
 * \brief BoreholeBar: the boreholes of a site beside the pages, and the
 *   actions on them: add, duplicate, rename, delete, move up and down,
 *   next and previous.
 *
 * The bar shows names and asks; it changes no project itself. Each action
 * ends in a request signal that the window turns into one command of its
 * undo history (EditStack::push_site), so that undo and redo cover them.
 * Before a request the bar has done what belongs to it: a name that is
 * blank or another borehole's is refused with a message (NameCheck), and
 * deleting a borehole that holds data is asked first (HoldsData).
 *
 * A project of one borehole shows one entry (its particulars' borehole
 * name); only adding and duplicating apply to it, and either makes the
 * project a site.
 *
 * Keys: the window-wide ones are Ctrl+Shift+N (add), Ctrl+Shift+D
 * (duplicate), Ctrl+Shift+PgDown / PgUp (next / previous borehole) and
 * Ctrl+B (to the list); in the list, F2 (rename, also a double click),
 * Delete, Ctrl+Up and Ctrl+Down (move). Every action is also in the list's
 * context menu and in the window's borehole menu (actions()).
 */
#pragma once

#include "app/project/boreholeops.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QToolButton;

namespace app {

class PageDialogs;

class BoreholeBar : public QWidget {
    Q_OBJECT
public:
    /// Why borehole i may not be named so (project::name_fault of the site).
    using NameCheck = std::function<project::NameFault(int i, const QString& name)>;
    /// Whether borehole i holds rows in its tables.
    using HoldsData = std::function<bool(int i)>;

    explicit BoreholeBar(PageDialogs& dialogs, QWidget* parent = nullptr);

    void set_name_check(NameCheck check) { name_check_ = std::move(check); }
    void set_holds_data(HoldsData holds) { holds_data_ = std::move(holds); }

    /// Shows \p names with \p current selected; \p site false for a project
    /// of one borehole (one name, most actions off). No signal.
    void set_boreholes(const QStringList& names, int current, bool site);
    /// The names shown, in order.
    QStringList names() const;
    int current() const;
    bool is_site() const { return site_; }
    QListWidget* list() const { return list_; }

    /// Asks for borehole \p i to be named \p name: refused with a message
    /// when it is blank or another's, else rename_requested. The list's
    /// in-place editor ends here.
    void rename(int i, const QString& name);
    /// Asks for borehole \p i to go: asked first when it holds data; the
    /// last borehole of a site never goes.
    void remove(int i);

    QAction* act_add;
    QAction* act_duplicate;
    QAction* act_rename;
    QAction* act_delete;
    QAction* act_up;
    QAction* act_down;
    QAction* act_next;
    QAction* act_prev;
    QAction* act_focus;
    /// The shown borehole's chainage and ground elevation (m), blank when absent.
    void set_position(std::optional<double> chainage, std::optional<double> elevation);
    /// The fields of the shown borehole's position along the section and ground level.
    QLineEdit* chainage_field() const { return chainage_; }
    QLineEdit* elevation_field() const { return elevation_; }
    /// The actions in the order of the window's borehole menu.
    QList<QAction*> menu_actions() const;

signals:
    /// The user chose borehole \p i to be shown.
    void chosen(int i);
    void add_requested();
    void duplicate_requested(int i);
    void rename_requested(int i, const QString& name);
    void remove_requested(int i);
    void move_requested(int from, int to);
    /// Borehole \p i's `chainage` or `elevation` (\p key) is to be \p value (absent: none).
    void position_requested(int i, const QString& key, std::optional<double> value);

private:
    void _update_actions();
    void _item_changed(QListWidgetItem* item);
    /// A position field's edit ended: read, refused with a message, or requested.
    void _position_edited(QLineEdit* field, const QString& key);

    PageDialogs& dialogs_;
    QListWidget* list_;
    QLineEdit* chainage_;
    QLineEdit* elevation_;
    NameCheck name_check_;
    HoldsData holds_data_;
    bool site_ = false;
    bool filling_ = false;
};

} // namespace app
