/// \file columns.h
/// \brief Tables described column by column: each column has its header, its
///   relative width and the rule that makes its cell from a row.
///
/// A chapter writes a table as a list of columns and a range of rows, so the
/// code reads like the table it produces.  Flag rules are built from the
/// helpers below: a map from cell text to fill, limited to some columns.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "report_docx/r.h"

namespace report_docx {

/// One column of a report table.
template <class Row>
struct Column {
    Cell header;                          ///< a text, an equation, or lines
    double width;                         ///< relative width
    std::function<Cell(const Row&)> cell; ///< how a data cell is made
};

/// Writes a table of \p columns with one data row per element of \p rows.
template <class Row, class Rows>
pugi::xml_node write_table(R& r, const std::vector<Column<Row>>& columns, const Rows& rows,
                           const TableOptions& options = {})
{
    std::vector<Cell> header;
    std::vector<double> widths;
    for (const Column<Row>& c : columns) {
        header.push_back(c.header);
        widths.push_back(c.width);
    }
    std::vector<std::vector<Cell>> body;
    for (const Row& row : rows) {
        std::vector<Cell> cells;
        cells.reserve(columns.size());
        for (const Column<Row>& c : columns)
            cells.push_back(c.cell(row));
        body.push_back(std::move(cells));
    }
    return r.table(header, body, widths, options);
}

/// The caption and the table of \p columns over \p rows; without any row,
/// the sentence \p none in their place, so that no table stands with its
/// header row only (and no table number is taken).
template <class Row, class Rows>
void captioned_table(R& r, std::string_view caption, const std::vector<Column<Row>>& columns,
                     const Rows& rows, const TableOptions& options, std::string_view none)
{
    if (std::empty(rows)) {
        r.p(none);
        return;
    }
    r.table_caption(caption);
    write_table(r, columns, rows, options);
}

/// A cell of two lines, one paragraph each (a head over its unit).
inline Cell lines(Line first, Line second) { return std::vector<Line>{std::move(first), std::move(second)}; }

/// Cell text → fill.
using Fills = std::map<std::string, std::string, std::less<>>;

/// Which columns a flag rule looks at.
using ColumnTest = std::function<bool(int ci)>;
inline ColumnTest in_column(int c) { return [c](int ci) { return ci == c; }; }
inline ColumnTest in_columns(std::set<int> cs) { return [cs](int ci) { return cs.contains(ci); }; }
inline ColumnTest except_column(int c) { return [c](int ci) { return ci != c; }; }
inline ColumnTest from_column(int c) { return [c](int ci) { return ci >= c; }; }

/// A flag rule: in the columns that \p where accepts, a cell whose text is a
/// key of \p fills gets that fill.
inline Flag flag_texts(ColumnTest where, Fills fills)
{
    return [where = std::move(where), fills = std::move(fills)](const std::string& text, int ci,
                                                                 int) -> std::optional<std::string> {
        if (!where(ci))
            return std::nullopt;
        const auto it = fills.find(text);
        if (it == fills.end())
            return std::nullopt;
        return it->second;
    };
}

/// A flag rule made of several: the first that gives a fill decides.
inline Flag first_of(std::vector<Flag> rules)
{
    return [rules = std::move(rules)](const std::string& text, int ci, int ri) -> std::optional<std::string> {
        for (const Flag& rule : rules)
            if (auto f = rule(text, ci, ri); f && !f->empty())
                return f;
        return std::nullopt;
    };
}

}  // namespace report_docx
