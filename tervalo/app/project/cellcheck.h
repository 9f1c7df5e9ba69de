/**
 * \file cellcheck.h
 * \brief One value of a table column judged against the column's limits
 *   (columns.h): the one rule that the table cells, the window's checks and
 *   the command line apply.
 */
#pragma once

#include "app/project/columns.h"
#include "engine/document.h"

#include <string>

namespace project {

/// What a value of a column is.
enum class Verdict {
    Ok,         ///< empty, or acceptable
    NotNumber,  ///< a number column holds text that does not read as a number
    Impossible, ///< a number outside the column's limits
    Unusual,    ///< a possible number outside the column's usual range
};

struct CellCheck {
    Verdict verdict = Verdict::Ok;
    /// Why, as a Persian sentence that names the value but not its place;
    /// empty when the value is acceptable.
    std::string problem;
};

/**
 * Judges the value \p v of column \p c. A number column reads \p v with
 * engine::num: null and the placeholders of engine::is_unreported are
 * empty; other text is NotNumber. A blow-count column reads as a number
 * column, and accepts refusal notation (engine::blow_cell) too. A PI column judges only a numeric PI
 * (engine::pi_state); NP and unreported texts are for the analysis to read.
 * Text columns are always Ok.
 */
CellCheck check_cell(const Column& c, const engine::ProjectDocument& v);

/// The accepted values of \p c in Persian words, for its tooltip: the
/// limits, the usual range, then the column's note.
std::string accepted_values(const Column& c);

/// \p x in Persian digits, isolated left to right, for a message.
std::string value_text(double x);

/// \p text isolated in its own direction (U+2068 … U+2069), for a heading or
/// a text as typed inside a message.
std::string isolated(std::string_view text);

} // namespace project
