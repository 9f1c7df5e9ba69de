/**
 * \file tables.h
 * \brief Rows of a sheet turned into a project table (layers, samples or
 *   SPT): which column feeds which field, and the conversion that reads
 *   every cell or reports each one it cannot read.
 */
#pragma once

#include "app/import/sheet.h"
#include "app/project/columns.h"
#include "engine/document.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace import {

enum class Table { Layers, Samples, Spt };

/// The table named "layers", "samples" or "spt".
std::optional<Table> table_named(std::string_view name);
/// The project file's member of \p table ("layers", "samples", "spt").
std::string_view member(Table table);

/// How a field's cells are read: the kind of its column in the project's
/// column table. Pi: a number or "NP"; Blows: a number, or refusal notation
/// (engine::blow_cell) kept as written.
using Kind = project::CellKind;

struct Field {
    std::string key;     ///< member name in the project file
    std::string heading; ///< the window's column heading (UTF-8)
    Kind kind;
};

/// The fields of \p table in the window's column order.
std::vector<Field> fields(Table table);

/// For each field of fields(table), the column (0-based) that feeds it, or -1.
using Mapping = std::vector<int>;

/**
 * The mapping read from the heading row \p header: a column whose text is a
 * field's window heading or its member name (case, the Arabic or Persian
 * forms of yeh and kaf, spaces, zero-width non-joiners and direction marks
 * aside) feeds that field; the first such column wins.
 */
Mapping guess_mapping(Table table, const std::vector<std::string>& header);

/// Whether \p mapping feeds any field.
bool any_mapped(const Mapping& mapping);

/// A cell's text as a number: Persian, Arabic-Indic or ASCII digits, "." or
/// "٫" as the decimal point, "٬" (or "," beside a decimal point) grouping.
std::optional<double> read_number(std::string_view text);

struct Converted {
    engine::ProjectDocument rows = engine::ProjectDocument::array(); ///< the records
    std::vector<std::string> errors; ///< one per unreadable cell, in sheet order
};

/**
 * The records of \p sheet through \p mapping, the first row left out when
 * \p header. Empty cells leave their member out; a row with no value is
 * left out; text comes with the Persian letters (project::persian_letters).
 * Every cell that does not read is reported by its row number and column
 * letter; the caller uses the rows only when there is no error.
 */
Converted convert(Table table, const Sheet& sheet, const Mapping& mapping, bool header);

/// The number of U+FFFD characters in the text of \p records.
std::size_t replaced_in(const engine::ProjectDocument& records);

/// The column letters of 0-based column \p index: 0 → "A", 27 → "AB".
std::string column_letters(int index);

} // namespace import
