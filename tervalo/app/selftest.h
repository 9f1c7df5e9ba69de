/**
 * \file selftest.h
 * \brief The unattended run of a development build: window, analysis,
 *   picture and report of the sample project, with a one-line verdict.
 */
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QApplication;

namespace app {

/// The switch that asks for the unattended run.
inline constexpr const char* SELFTEST_SWITCH = "--selftest";

/**
 * The output folder of a self-test asked for in \p args (the process
 * arguments): the argument right after "--selftest", wherever the switch
 * stands. Absent when the switch is not given; an empty text when it is the
 * last argument.
 */
std::optional<QString> selftest_folder(const QStringList& args);

/**
 * Runs the self-test into \p folder: builds the main window with the sample
 * project at 1220 × 800, runs the analysis, saves the window's picture as
 * "ui.png" and the report as "selftest.docx", and writes "selftest.txt":
 * "OK" and a line feed, or the step that failed and its diagnostic. Earlier
 * "ui.png" and "selftest.docx" files are removed first, so that every file
 * in the folder comes from this run.
 *
 * \return 0 when "selftest.txt" was written (whatever its verdict); 1 when
 *   the folder or "selftest.txt" cannot be made (reported on stderr).
 */
int _selftest(QApplication& app, const QString& folder);

} // namespace app
