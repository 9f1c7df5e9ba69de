/**
 * \file cli.h
 * \brief The command-line modes of the tervalo executable.
 */
#pragma once

#include <optional>

namespace cli {

/**
 * Runs the mode named by argv[1] ("analyze", "--help", "--version", and
 * "figures" and "report" when built in).
 * Arguments that name no mode are the window's (window_args.h): an unknown
 * option or a second file is a usage error (the usage, status 2), a project
 * file that does not exist is said so (status 1), and so is a missing
 * display (status 1).
 * \return the exit status of the mode, or absent when the window may open
 *   (no arguments, an existing project file, the self-test switch, Qt's own
 *   options).
 */
std::optional<int> run(int argc, char** argv);

} // namespace cli
