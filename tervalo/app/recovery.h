/**
 * \file recovery.h
 * \brief The recovery copy: while a window's project has unsaved changes it
 *   is written, every minute or so, to a file of its own in the user's data
 *   folder; a clean save, quit or discard removes it. A copy whose window
 *   did not end cleanly is offered at the next start.
 *
 * Each window keeps its own copy, named by a key made for it, and holds a
 * lock file beside it while it lives (QLockFile, which knows a lock whose
 * process has ended as stale). So windows and instances never write over
 * each other's copy, and only copies that nobody holds are offered.
 *
 * A copy is a project file (written atomically, as projects are) with one
 * more member, `recovery`, holding the project's own file (null while
 * untitled) and the time of the copy.
 */
#pragma once

#include "engine/document.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLockFile;
class QTimer;
class QWidget;

namespace app {

class Dialogs;

/// What a recovery copy is made from: the window's project, whether it has
/// unsaved changes, and its file (none while untitled).
struct RecoverySource {
    std::function<engine::ProjectDocument()> project;
    std::function<bool()> modified;
    std::function<std::optional<QString>()> file;
};

/// A copy whose window is gone (it did not end cleanly).
struct LeftCopy {
    QString copy;                ///< the copy's own file
    std::optional<QString> file; ///< the project's file; none when it was untitled
    QDateTime saved;             ///< when the copy was written
};

class RecoveryCopy : public QObject {
    Q_OBJECT
public:
    /// How long after a change the copy is written.
    static constexpr std::chrono::milliseconds INTERVAL = std::chrono::seconds(60);

    /// \param folder where the copies lie; default_folder() when empty.
    explicit RecoveryCopy(RecoverySource source, QString folder = {}, QObject* parent = nullptr);
    /// Lets the copy go (its lock is released) but leaves it on disk: only
    /// clear() removes it.
    ~RecoveryCopy() override;

    /// The user's data folder (QStandardPaths::AppDataLocation) / "recovery".
    static QString default_folder();
    const QString& folder() const { return folder_; }
    /// This window's copy (it need not exist).
    QString copy_path() const;
    /// The time between a change and the copy.
    void set_interval(std::chrono::milliseconds interval);

    /// The project changed: a copy is written within the interval.
    void changed();
    /// Writes the copy now when the project has unsaved changes; removes it
    /// when it has none. A failure is said once through notice().
    void tick();
    /// No unsaved changes (saved, discarded, replaced, closed): removes the
    /// copy and forgets the pending change.
    void clear();

    /// The copies in \p folder that no living window holds, newest first.
    static std::vector<LeftCopy> left_copies(const QString& folder);
    /// The project of \p left without the copy's own member.
    /// \throws project::FileError when it cannot be read.
    static engine::ProjectDocument read(const LeftCopy& left);
    /// Removes \p left.
    static void discard(const LeftCopy& left);

signals:
    /// The copy could not be written: \p text says why (Persian).
    void notice(const QString& text);

private:
    bool _hold();

    RecoverySource source_;
    QString folder_;
    QString key_;
    QTimer* timer_;
    std::unique_ptr<QLockFile> lock_;
    bool failed_ = false; ///< the last write failed (said once)
};

/// A copy the user chose to restore: its project and where it came from.
struct Restored {
    engine::ProjectDocument project;
    LeftCopy left;
};

/**
 * At start: offers the copies left in \p folder, newest first, one question
 * each, until one is restored (the window holds one project) or the user
 * puts the question off. A discarded copy is removed; one put off stays for
 * the next start; one that cannot be read is said so and set aside (renamed
 * with ".unreadable") so that it is not offered again.
 * \return the copy to restore; the caller removes it once its own copy is
 *   written.
 */
std::optional<Restored> offer_left_copies(QWidget* parent, Dialogs& dialogs, const QString& folder);

/// The time of a copy as the question shows it: the Solar Hijri date and
/// the time of day, in Persian digits, each isolated left to right.
QString copy_time_text(const QDateTime& when);

} // namespace app
