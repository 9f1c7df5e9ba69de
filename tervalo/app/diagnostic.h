/**
 * \file diagnostic.h
 * \brief The full text of a failure, as the window shows it: the error's
 *   kind, its message and the chain of contexts in which it arose.
 */
#pragma once

#include <QString>

#include <exception>

namespace app {

/**
 * Diagnostic text of the exception \p error.
 *
 * First line "{kind}: {message}". The kind is the engine's own kind name for
 * an engine::Error, otherwise the exception's type name. Then one line
 * "  ↳ {frame}" per context frame of an engine::Error, outermost first; then,
 * for an exception that carries a nested one (std::throw_with_nested), a line
 * "caused by:" and the diagnostic of the nested exception, and so on down.
 */
QString diagnostic(const std::exception& error);

/// \overload for a captured exception of any type; an exception that is not
/// a std::exception gives the kind "unknown".
QString diagnostic(std::exception_ptr error);

/**
 * The failure \p error told to the user, as the report job's log shows it:
 * Persian sentences and never an exception's type name.
 *
 * An engine::Error gives its Persian message and then one line "  ↳ {frame}"
 * per context frame; an exception whose message is already Persian gives
 * that message; a file-system error names the file; running out of memory
 * says so; anything else says that the work stopped on an unexpected error,
 * with its own message (left to right) as technical detail. A nested cause
 * follows on a line "علت:".
 */
QString explain(std::exception_ptr error);

} // namespace app
