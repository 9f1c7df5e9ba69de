#include "pdf_export/run_process.h"

#include "numtext/format.h"
#include "pdf_export/texts.h"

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
    return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(timeout.count(), 0, INT_MAX));
}

/// Stops a run that has overstayed, together with everything it started.
void stop(QProcess& process)
{
#ifdef Q_OS_UNIX
    const qint64 pid = process.processId();
    if (pid > 0)
        ::kill(-static_cast<pid_t>(pid), SIGKILL);
#endif
    process.kill();
    process.waitForFinished(30000);
}

} // namespace

std::optional<QString> _run_process(const QString& program, const QStringList& args,
                                    std::chrono::milliseconds timeout)
{
    const QString name = QDir::toNativeSeparators(program);
    QProcess process;
    process.setProgram(program);
    process.setArguments(args);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
#ifdef Q_OS_UNIX
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
#endif
    process.start();
    if (!process.waitForStarted(-1))
        return QString::fromUtf8(texts::NOT_STARTED).arg(name, process.errorString());

    process.waitForFinished(to_msecs(timeout));
    if (process.state() != QProcess::NotRunning) {
        stop(process);
        return QString::fromUtf8(texts::TIMED_OUT)
            .arg(name, QString::fromStdString(numtext::general(static_cast<double>(timeout.count()) / 1000.0)));
    }
    if (process.exitStatus() == QProcess::CrashExit)
        return QString::fromUtf8(texts::CRASHED).arg(name);
    if (process.exitCode() != 0)
        return QString::fromUtf8(texts::EXIT_STATUS).arg(name).arg(process.exitCode());
    return std::nullopt;
}

} // namespace pdf_export
