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
 * \return the exit status of the mode, or absent when argv names no mode
 *   (no arguments, the self-test switch, Qt's own options), so that the
 *   caller opens the window.
 */
std::optional<int> run(int argc, char** argv);

} // namespace cli
