/*
 * Keeps the list of recent files, its saved copy and the menu in step by sending every change
 * through _store().
 */
#include "app/recentfiles.h"

#include "app/ui_texts.h"
#include "numtext/digits.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace app {

RecentFiles::RecentFiles(QSettings& settings, QMenu* menu, QObject* parent)
    : QObject(parent), settings_(settings), menu_(menu)
{
    // The saved list may hold blanks, repeats or too many entries; the first MAX distinct paths
    // are kept, and _store() writes the cleaned list back.
    for (const QString& f : settings_.value(QLatin1String(KEY)).toStringList())
        if (!f.isEmpty() && !files_.contains(f) && files_.size() < MAX)
            files_.append(f);
    _store();
}

void RecentFiles::add(const QString& file)
{
    // Removing the path first means a file opened again moves to the front instead of appearing
    // twice.
    files_.removeAll(file);
    files_.prepend(file);
    while (files_.size() > MAX)
        files_.removeLast();
    _store();
}

void RecentFiles::remove(const QString& file)
{
    files_.removeAll(file);
    _store();
}

void RecentFiles::_store()
{
    settings_.setValue(QLatin1String(KEY), files_);
    menu_->clear();
    for (qsizetype i = 0; i < files_.size(); ++i) {
        const QString file = files_[i];
        QAction* act = menu_->addAction(
            ui::recent_entry(QString::fromStdString(numtext::fa_int(int(i) + 1)), QFileInfo(file).fileName()));
        act->setToolTip(file);
        act->setStatusTip(file);
        act->setData(file);
        // Captures the path by value, since files_ may have changed by the time the action fires.
        connect(act, &QAction::triggered, this, [this, file] { emit chosen(file); });
    }
    menu_->setEnabled(!files_.isEmpty());
}

} // namespace app
