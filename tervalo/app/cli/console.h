/**
 * \file console.h
 * \brief The program's arguments and console on Windows, where the
 *   arguments arrive in the ANSI code page and a window program has no
 *   console of its own; no-ops elsewhere.
 */
#pragma once

namespace cli {

/**
 * Replaces \p argc and \p argv with the process's arguments as UTF-8 (from
 * the wide command line), kept for the life of the process, so that every
 * name, Persian ones included, arrives intact. Elsewhere the arguments are
 * UTF-8 already and are left as they are.
 */
void utf8_arguments(int& argc, char**& argv);

/**
 * Makes standard output and error reach the console the program was
 * started from, in UTF-8: a window program started from cmd or PowerShell
 * attaches to its parent's console when its output is not redirected. Does
 * nothing elsewhere, and nothing when there is no such console.
 */
void console_for_output();

} // namespace cli
