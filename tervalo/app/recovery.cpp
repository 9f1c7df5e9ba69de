/*
 * Writes a copy of a changed project to a recovery folder after a delay, and offers copies left by
 * ended processes for restoring. changed() starts the timer, and tick() then either writes the
 * copy or, when nothing is modified, removes it through clear(). Each RecoveryCopy has its own
 * key, which names both its copy and its lock file; left_copies() skips a copy whose lock it
 * cannot take. offer_left_copies() goes through the remaining ones and asks the user about each
 * until one is restored or the question is put off.
 */
#include "app/recovery.h"

#include "app/dialogs.h"
#include "app/paths.h"
#include "app/project/projectfile.h"
#include "app/ui_texts.h"
#include "engine/input.h"
#include "numtext/digits.h"

#include <QCalendar>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>
#include <QUuid>

#include <algorithm>

namespace app {
namespace {

const QString COPY_SUFFIX = QStringLiteral(".tervalo.json");
const QString LOCK_SUFFIX = QStringLiteral(".lock");
// The member that tick() adds to the copy and read() takes out again, so that it does not reach
// the restored project.
constexpr const char* MEMBER = "recovery";

QString lock_path(const QString& folder, const QString& key) { return folder + u'/' + key + LOCK_SUFFIX; }

/// A lock that counts as stale only when its process has ended, however
/// long a window has held it.
std::unique_ptr<QLockFile> make_lock(const QString& file)
{
    auto lock = std::make_unique<QLockFile>(file);
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

RecoveryCopy::RecoveryCopy(RecoverySource source, QString folder, QObject* parent)
    : QObject(parent), source_(std::move(source)), folder_(folder.isEmpty() ? default_folder() : std::move(folder)),
      key_(QUuid::createUuid().toString(QUuid::WithoutBraces)), timer_(new QTimer(this))
{
    timer_->setSingleShot(true);
    timer_->setInterval(INTERVAL);
    connect(timer_, &QTimer::timeout, this, &RecoveryCopy::tick);
}

// Does not delete the copy: unless clear() ran before, it stays in the folder and can be offered
// later.
RecoveryCopy::~RecoveryCopy() = default;

QString RecoveryCopy::default_folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery");
}

QString RecoveryCopy::copy_path() const { return folder_ + u'/' + key_ + COPY_SUFFIX; }

void RecoveryCopy::set_interval(std::chrono::milliseconds interval) { timer_->setInterval(interval); }

void RecoveryCopy::changed()
{
    // A running timer is not restarted, so steady editing cannot keep pushing the copy back: it is
    // due one interval after the first change.
    if (!timer_->isActive())
        timer_->start();
}

// Takes the lock once and keeps it. The folder has to exist first, because the lock file lies in
// it. lock_ is set only on success, so a failed attempt is made again at the next tick.
bool RecoveryCopy::_hold()
{
    if (lock_)
        return true;
    if (!QDir().mkpath(folder_))
        return false;
    auto lock = make_lock(lock_path(folder_, key_));
    if (!lock->tryLock(0))
        return false;
    lock_ = std::move(lock);
    return true;
}

void RecoveryCopy::tick()
{
    // Stops a pending timeout, which matters when tick() is called other than by the timer.
    timer_->stop();
    if (!source_.modified()) {
        clear();
        return;
    }
    QString fault;
    if (!_hold()) {
        fault = ui::recovery_folder_fault(folder_);
    } else {
        engine::ProjectDocument doc = source_.project();
        const std::optional<QString> file = source_.file();
        engine::ProjectDocument about = engine::ProjectDocument::object();
        // Null records that the project has no file yet; left_copies() then leaves the file of the
        // copy empty.
        about["file"] = file ? engine::ProjectDocument(file->toStdString()) : engine::ProjectDocument();
        about["saved"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
        // doc is a local value, so the added member does not touch the project being edited.
        doc[MEMBER] = std::move(about);
        try {
            project::write_file(fs_path(copy_path()), doc);
        } catch (const std::exception& e) {
            fault = QString::fromUtf8(e.what());
        }
    }
    if (fault.isEmpty()) {
        failed_ = false;
    } else if (!std::exchange(failed_, true)) {
        // Sent only for the first failure in a row. After two failures, a success and another
        // failure, the user has seen two notices.
        emit notice(ui::recovery_write_failed(fault));
    }
}

void RecoveryCopy::clear()
{
    // Without this a pending timeout could write the copy again after it was removed. The lock
    // stays held, so the same key serves for later copies.
    timer_->stop();
    failed_ = false;
    if (!lock_)
        return; // nothing was ever written
    QFile::remove(copy_path());
}

std::vector<LeftCopy> RecoveryCopy::left_copies(const QString& folder)
{
    std::vector<LeftCopy> out;
    const QDir dir(folder);
    for (const QFileInfo& info : dir.entryInfoList(QStringList{QStringLiteral("*") + COPY_SUFFIX}, QDir::Files)) {
        const QString name = info.fileName();
        // The key is the file name without the suffix: abc.tervalo.json gives abc, and its lock is
        // abc.lock.
        const QString key = name.left(name.size() - COPY_SUFFIX.size());
        // A living window holds its lock; one whose process ended does not.
        const std::unique_ptr<QLockFile> lock = make_lock(lock_path(folder, key));
        if (!lock->tryLock(0))
            continue;
        // The lock was taken only to learn whether the copy is in use, so it is given back at
        // once.
        lock->unlock();
        // The file's modification time stands in until a valid saved time has been read from the
        // copy.
        LeftCopy left{info.absoluteFilePath(), std::nullopt, info.lastModified()};
        try {
            const engine::ProjectDocument doc = project::read_file(fs_path(left.copy));
            const engine::ProjectDocument about = engine::member(doc, MEMBER);
            if (const auto& file = engine::member(about, "file"); file.is_string())
                left.file = QString::fromStdString(file.get<std::string>());
            if (const auto& saved = engine::member(about, "saved"); saved.is_string())
                if (const QDateTime when = QDateTime::fromString(QString::fromStdString(saved.get<std::string>()),
                                                                 Qt::ISODateWithMs);
                    when.isValid())
                    left.saved = when.toLocalTime();
        } catch (const std::exception&) {
            // Offered all the same: reading it again says what is wrong.
        }
        out.push_back(std::move(left));
    }
    // Newest first, which is also the order in which offer_left_copies() asks.
    std::sort(out.begin(), out.end(), [](const LeftCopy& a, const LeftCopy& b) { return a.saved > b.saved; });
    return out;
}

// Lets the exception of a failed read through; offer_left_copies() catches it.
engine::ProjectDocument RecoveryCopy::read(const LeftCopy& left)
{
    engine::ProjectDocument doc = project::read_file(fs_path(left.copy));
    doc.erase(MEMBER);
    return doc;
}

void RecoveryCopy::discard(const LeftCopy& left) { QFile::remove(left.copy); }

QString copy_time_text(const QDateTime& when)
{
    const QDate day = when.date();
    const QCalendar jalali(QCalendar::System::Jalali);
    QString date = day.toString(Qt::ISODate);
    // Where Qt has no Jalali calendar, the ISO date stays. Otherwise month and day are padded to
    // two digits, so month 5 and day 7 of 1403 read 1403/05/07 before the digits are made Persian.
    if (jalali.isValid()) {
        const QCalendar::YearMonthDay ymd = jalali.partsFromDate(day);
        date = QStringLiteral("%1/%2/%3")
                   .arg(ymd.year, 4, 10, QLatin1Char('0'))
                   .arg(ymd.month, 2, 10, QLatin1Char('0'))
                   .arg(ymd.day, 2, 10, QLatin1Char('0'));
    }
    const auto fa = [](const QString& latin) { return QString::fromStdString(numtext::fa(latin.toStdString())); };
    return ui::copy_time(ui::ltr(fa(date)), ui::ltr(fa(when.time().toString(QStringLiteral("HH:mm")))));
}

std::optional<Restored> offer_left_copies(QWidget* parent, Dialogs& dialogs, const QString& folder)
{
    for (const LeftCopy& left : RecoveryCopy::left_copies(folder)) {
        engine::ProjectDocument project;
        try {
            project = RecoveryCopy::read(left);
        } catch (const std::exception& e) {
            // The new ending no longer matches the pattern in left_copies(), so the file is kept
            // but not offered again.
            QFile::rename(left.copy, left.copy + QStringLiteral(".unreadable"));
            dialogs.warning(parent, ui::s(ui::RECOVERY_TITLE), ui::recovery_unreadable(QString::fromUtf8(e.what())));
            continue;
        }
        const QString name = left.file ? QFileInfo(*left.file).fileName() : QString();
        switch (dialogs.ask_restore(parent, ui::recovery_question(name, left.file.value_or(QString()),
                                                                  copy_time_text(left.saved)))) {
        case RestoreChoice::Restore:
            // The copy stays on disk and is handed back with the project, so removing it is up to
            // the caller.
            return Restored{std::move(project), left};
        case RestoreChoice::Discard:
            RecoveryCopy::discard(left);
            continue;
        case RestoreChoice::Later:
            // Leaves only the switch; the break after it ends the loop, so the older copies are
            // not asked about and stay where they are.
            break;
        }
        break;
    }
    return std::nullopt;
}

} // namespace app
