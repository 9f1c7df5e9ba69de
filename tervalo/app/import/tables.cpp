/*
 * Turns the rows of a sheet into records of one project table. guess_mapping pairs fields with
 * columns by comparing loosened headings, and convert then walks the rows through that mapping,
 * reads number cells with read_number and names each cell it cannot read by row number and column
 * letter. A Mapping is indexed by position in fields(table), so it fits only the table it was made
 * for. Nothing is kept between calls.
 */
#include "app/import/tables.h"

#include "app/import/encoding.h"
#include "app/import/import_texts.h"
#include "app/project/columns.h"
#include "app/project/letters.h"
#include "engine/spt_row.h"
#include "numtext/digits.h"
#include "numtext/parse.h"

#include <QString>

#include <algorithm>
#include <cctype>

namespace import {
namespace {

/// A heading compared loosely: lower case, Persian letters, without white
/// space, zero-width non-joiners, direction marks and isolates.
std::u16string loose(std::string_view text)
{
    const QString q = QString::fromStdString(project::persian_letters(text)).toLower();
    std::u16string out;
    for (QChar c : q) {
        const char16_t u = c.unicode();
        if (c.isSpace() || u == 0x200C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E)
            || (u >= 0x2066 && u <= 0x2069) || u == 0xFEFF)
            continue;
        out.push_back(u);
    }
    return out;
}

std::string trimmed(std::string_view text)
{
    return std::string(numtext::trim(text));
}

} // namespace

std::optional<Table> table_named(std::string_view name)
{
    if (name == "layers")
        return Table::Layers;
    if (name == "samples")
        return Table::Samples;
    if (name == "spt")
        return Table::Spt;
    return std::nullopt;
}

std::string_view member(Table table)
{
    switch (table) {
    case Table::Layers:
        return "layers";
    case Table::Samples:
        return "samples";
    case Table::Spt:
        break;
    }
    return "spt";
}

std::vector<Field> fields(Table table)
{
    std::vector<Field> out;
    for (const project::Column& c : project::table_columns(member(table)).columns)
        out.push_back({std::string(c.key), std::string(c.header), c.kind});
    return out;
}

Mapping guess_mapping(Table table, const std::vector<std::string>& header)
{
    const std::vector<Field> list = fields(table);
    Mapping mapping(list.size(), -1);
    for (std::size_t f = 0; f < list.size(); ++f) {
        const std::u16string key = loose(list[f].key), heading = loose(list[f].heading);
        for (std::size_t c = 0; c < header.size(); ++c) {
            const std::u16string cell = loose(header[c]);
            // A heading made only of spaces or marks loosens to an empty string; without the first
            // test it would match a field whose own key or heading loosens to nothing.
            if (!cell.empty() && (cell == key || cell == heading)) {
                mapping[f] = int(c);
                break;
            }
        }
    }
    return mapping;
}

bool any_mapped(const Mapping& mapping)
{
    return std::any_of(mapping.begin(), mapping.end(), [](int c) { return c >= 0; });
}

std::optional<double> read_number(std::string_view text)
{
    // In UTF-8 the separator replaced below takes two bytes, hence the length 2 in the
    // replacement.
    std::string latin = numtext::latin(numtext::trim(text));
    // The Arabic decimal separator "٫" (U+066B) is a decimal point.
    for (std::size_t at; (at = latin.find("\u066B")) != std::string::npos;)
        latin.replace(at, 2, ".");
    return numtext::parse(latin, numtext::Groups::accept);
}

std::size_t replaced_in(const engine::ProjectDocument& records)
{
    if (records.is_string())
        return replacement_count(std::string_view(records.get_ref<const std::string&>()));
    std::size_t n = 0;
    // Iterating an object visits its values, so member names are not counted; numbers, booleans
    // and null add nothing.
    if (records.is_structured())
        for (const auto& child : records)
            n += replaced_in(child);
    return n;
}

std::string column_letters(int index)
{
    std::string out;
    // Letters count from 1 with no zero digit, hence the n - 1. Index 27 starts at n = 28: 27 % 26
    // gives "B", then n = 1 gives "A" in front, so "AB". Index 25 gives "Z" and stops.
    for (int n = index + 1; n > 0; n = (n - 1) / 26)
        out.insert(out.begin(), char('A' + (n - 1) % 26));
    return out;
}

Converted convert(Table table, const Sheet& sheet, const Mapping& mapping, bool header)
{
    const std::vector<Field> list = fields(table);
    Converted out;
    for (std::size_t r = header ? 1 : 0; r < sheet.size(); ++r) {
        const SheetRow& row = sheet[r];
        engine::ProjectDocument record = engine::ProjectDocument::object();
        for (std::size_t f = 0; f < list.size() && f < mapping.size(); ++f) {
            const int c = mapping[f];
            // A row may be shorter than the mapping expects; a cell beyond its end counts as
            // empty, not as an error.
            if (c < 0 || std::size_t(c) >= row.cells.size())
                continue;
            const std::string text = project::persian_letters(trimmed(row.cells[std::size_t(c)]));
            if (text.empty())
                continue;
            const Field& field = list[f];
            if (field.kind == Kind::Text) {
                record[field.key] = text;
                continue;
            }
            // Any case of "np" is stored as "NP", so the records hold one spelling.
            if (field.kind == Kind::Pi && QString::fromStdString(text).toUpper() == QLatin1String("NP")) {
                record[field.key] = "NP";
                continue;
            }
            // Refusal notation is tried only after the number, so a blow count that reads as a
            // number is stored as a number.
            if (const std::optional<double> v = read_number(text))
                record[field.key] = *v;
            else if (field.kind == Kind::Blows
                     && engine::blow_cell(std::string_view(text)).kind == engine::BlowKind::Refusal)
                record[field.key] = text;
            else
                out.errors.push_back(texts::not_a_number(numtext::fa_int(row.number), column_letters(c),
                                                         field.heading, text));
        }
        // A row whose only filled cells failed to read is dropped too; its errors are already in
        // the list.
        if (!record.empty())
            out.rows.push_back(std::move(record));
    }
    return out;
}

} // namespace import
