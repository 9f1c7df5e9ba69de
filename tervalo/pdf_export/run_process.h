/**
 * \file run_process.h
 * \brief One run of an external program with a time limit.
 */
#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <stop_token>

namespace pdf_export {

/**
 * Runs program with the argument list args, never through a shell, so no
 * argument can change the command. Standard input, output and error go to
 * the null device. On Unix the program leads a process group of its own, and
 * a run still busy after timeout, or when a stop is requested on \p stop, is
 * stopped with all its children (LibreOffice runs its office in a child
 * process).
 * \return nothing when the program ended normally with exit status 0,
 *   otherwise the description of the failure.
 */
std::optional<QString> _run_process(const QString& program, const QStringList& args,
                                    std::chrono::milliseconds timeout, std::stop_token stop = {});

} // namespace pdf_export
