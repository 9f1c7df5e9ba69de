/**
 * \file recentfiles.h
 * \brief The recently used project files: kept in the settings, newest
 *   first, at most MAX, and listed in a menu.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QMenu;
class QSettings;

namespace app {

class RecentFiles : public QObject {
    Q_OBJECT
public:
    static constexpr int MAX = 8;
    /// The settings key of the list.
    static constexpr const char* KEY = "recent/files";

    /// Reads the list from \p settings and fills \p menu with it.
    RecentFiles(QSettings& settings, QMenu* menu, QObject* parent = nullptr);

    /// The files, newest first.
    QStringList files() const { return files_; }
    /// Puts \p file first (once), keeps MAX files, saves and refills the menu.
    void add(const QString& file);
    /// Takes \p file out of the list.
    void remove(const QString& file);

signals:
    /// A file of the menu was chosen.
    void chosen(const QString& file);

private:
    void _store();

    QSettings& settings_;
    QMenu* menu_;
    QStringList files_;
};

} // namespace app
