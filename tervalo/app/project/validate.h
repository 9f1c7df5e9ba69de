/**
 * \file validate.h
 * \brief The checks that the analysis and the report run first, in the
 *   window and on the command line alike.
 */
#pragma once

#include "engine/document.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace project {

/// The row number (1-based) a message gives for record \p index of the
/// document's table \p table ("layers", "samples" or "spt").
using RowNumber = std::function<std::size_t(std::string_view table, std::size_t index)>;

/// How much a finding of table_findings() weighs.
enum class Severity {
    Error,   ///< the value cannot be right: the analysis does not run
    Warning, ///< possible but rare: the user may accept it
};

/// One value, or one row, of a table that a check finds at fault.
struct Finding {
    Severity severity;
    std::string table;   ///< "layers", "samples" or "spt"
    std::size_t index;   ///< the record's index in the document's list
    std::string column;  ///< the column's key; "" when the row as a whole is at fault
    std::string message; ///< Persian, naming the table, the row and the column
};

/*
 * A site (a project with `boreholes`) is checked borehole by borehole, on
 * each borehole's view (engine::borehole_view), and every message of
 * validate(), value_warnings() and layer_warnings() names its borehole:
 * "گمانهٔ BH-02، جدول آزمایش SPT، ردیف ۳، …" for a place in a table,
 * "گمانهٔ BH-02: …" for a sentence about the borehole, the name isolated.
 * Rows are then numbered by their place in the file's list. table_findings()
 * and first_fault_row() read one borehole: give them a view.
 */

/**
 * What the tables' values are, row by row and table by table (layers,
 * samples, SPT): each value of a column judged by check_cell against the
 * column's limits (columns.h) — text in a number column, a number outside
 * the limits (errors), outside the usual range (warnings) — then the rules
 * between values: layers that overlap, a sample below the deepest layer's
 * bottom, D10 ≤ D30 ≤ D50 ≤ D60, PI ≤ LL (errors), and fractions of a
 * sample summing to more than 100 % (warning; 1 % is left for rounding).
 * Layer depths that are empty or not in order are validate()'s own.
 *
 * \param row the row a message names for record i of a table; i + 1 when
 *   not given (the position in the file's list).
 */
std::vector<Finding> table_findings(const engine::ProjectDocument& doc, const RowNumber& row = {});

/**
 * Validation messages of \p doc, in this order: no layers; no samples; no
 * SPT row that yields N (engine::spt_N); a layer whose `top` or `bot` is
 * empty or whose `bot` is not below its `top` (once); a sample whose depth
 * is empty (engine::is_unreported; once); a `site` member `fc_missing`
 * that is present and neither "nearest" nor "clean"; then the message of every error
 * of table_findings(). Empty when the document may be analysed.
 */
std::vector<std::string> validate(const engine::ProjectDocument& doc, const RowNumber& row = {});

/// The messages of the warnings of table_findings(), in order: values the
/// user is asked to confirm before the analysis runs. The command line
/// prints them and goes on.
std::vector<std::string> value_warnings(const engine::ProjectDocument& doc, const RowNumber& row = {});

/**
 * Warnings that do not stop the analysis: every SPT test (with a depth and
 * an N) and every sample with a depth that lies in no layer, below the last
 * layer's bottom or in a gap between layers, and so is evaluated with the
 * last layer (engine::Site::layer_index). Each names the depth; SPT tests
 * first, in table order.
 */
std::vector<std::string> layer_warnings(const engine::ProjectDocument& doc);

/// A table row, and the column when one value is meant, that a check finds
/// at fault.
struct FaultRow {
    std::string table;   ///< "layers", "samples" or "spt"
    std::size_t row;     ///< the record's index, 0-based
    std::string column{}; ///< the column's key; "" for the row
};

/**
 * The place of the first message of validate() that has one: the first
 * layer with empty or unordered depths, else the first sample with an empty
 * depth, else the first error of table_findings(); absent when there is
 * none. Lets the window point at what the message speaks of.
 */
std::optional<FaultRow> first_fault_row(const engine::ProjectDocument& doc);

} // namespace project
