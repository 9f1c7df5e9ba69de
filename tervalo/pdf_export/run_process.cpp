/*
 * Starts a program, watches it until it ends, its time is up or a stop is requested, and turns
 * each way of failing into a sentence. One loop checks the stop request and the deadline between
 * short waits; both exits go through end, which kills the process before the text is returned.
 */
#include "pdf_export/run_process.h"

#include "numtext/format.h"
#include "pdf_export/texts.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>

#include <algorithm>
#include <climits>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace pdf_export {

namespace {

int to_msecs(std::chrono::milliseconds timeout)
{
    // QDeadlineTimer takes a negative number as no limit at all, so a negative timeout becomes 0,
    // which has expired at once.
    return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(timeout.count(), 0, INT_MAX));
}

/// Longest wait between two looks at the stop request, ms.
constexpr qint64 WAIT_SLICE_MS = 100;

/// Ends a run that has overstayed or is no longer wanted, together with
/// everything it started.
void end(QProcess& process)
{
#ifdef Q_OS_UNIX
    // The id is 0 when no process is running, and kill with 0 would hit the caller's own group. A
    // negative id addresses the whole group.
    const qint64 pid = process.processId();
    if (pid > 0)
        ::kill(-static_cast<pid_t>(pid), SIGKILL);
#endif
    process.kill();
    process.waitForFinished(30000);
}

} // namespace

std::optional<QString> _run_process(const QString& program, const QStringList& args,
                                    std::chrono::milliseconds timeout, std::stop_token stop)
{
    const QString name = QDir::toNativeSeparators(program);
    QProcess process;
    process.setProgram(program);
    process.setArguments(args);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
#ifdef Q_OS_UNIX
    // Runs in the child before the program starts; without a group of its own, end would find no
    // group to kill.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
#endif
    process.start();
    if (!process.waitForStarted(-1))
        return QString::fromUtf8(texts::NOT_STARTED).arg(name, process.errorString());

    // Waits in short slices so that a stop request is heeded at once.
    const QDeadlineTimer deadline(to_msecs(timeout));
    while (process.state() != QProcess::NotRunning) {
        if (stop.stop_requested()) {
            end(process);
            return QString::fromUtf8(texts::STOPPED).arg(name);
        }
        if (deadline.hasExpired()) {
            end(process);
            return QString::fromUtf8(texts::TIMED_OUT)
                .arg(name, QString::fromStdString(numtext::general(static_cast<double>(timeout.count()) / 1000.0)));
        }
        process.waitForFinished(static_cast<int>(std::min<qint64>(deadline.remainingTime(), WAIT_SLICE_MS)));
    }
    // The exit code means something only after a normal end, so a crash is ruled out first.
    if (process.exitStatus() == QProcess::CrashExit)
        return QString::fromUtf8(texts::CRASHED).arg(name);
    if (process.exitCode() != 0)
        return QString::fromUtf8(texts::EXIT_STATUS).arg(name).arg(process.exitCode());
    return std::nullopt;
}

} // namespace pdf_export
