/**
 * \file fuzz_sheet.cpp
 * \brief Fuzz target: any bytes as a sheet file to import — as an .xlsx
 *   workbook, and as CSV in the encoding found and in each encoding a user
 *   may choose — then through the column mapping and the conversion into
 *   each table.
 *
 * Rules: a reader either refuses with a std::runtime_error whose message is
 * Persian, or gives rows numbered upward from 1 whose cells are well-formed
 * UTF-8, no more than the sheet's cell limit; decoding always gives
 * well-formed UTF-8, and bytes found to be UTF-8 come back unchanged; the
 * conversion names each unreadable cell in Persian and gives records that
 * hold only the table's members, finite numbers and no Arabic yeh or kaf,
 * and that save in a project and reopen unchanged.
 */
#include "fuzz_check.h"

#include "app/import/encoding.h"
#include "app/import/sheet.h"
#include "app/import/tables.h"
#include "app/project/projectfile.h"
#include "engine/spt_row.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

using namespace fuzzcheck;

namespace {

void check_sheet(const import::Sheet& sheet, std::string_view where)
{
    int last = 0;
    std::size_t cells = 0;
    for (const import::SheetRow& row : sheet) {
        check(row.number > last, "rows not numbered upward from 1 in", where);
        last = row.number;
        cells += row.cells.size();
        for (const std::string& cell : row.cells)
            check(import::valid_utf8(cell), "a cell is not well-formed UTF-8 in", where);
    }
    check(cells <= import::MAX_CELLS, "more cells than the limit in", where);
}

/// Runs \p read; a refusal must be a Persian sentence.
template <class Read>
std::optional<import::Sheet> read_or_refuse(Read read, std::string_view where)
{
    try {
        import::Sheet sheet = read();
        check_sheet(sheet, where);
        return sheet;
    } catch (const std::runtime_error& e) {
        check_message(e.what(), where);
    }
    return std::nullopt;
}

bool has_arabic_letters(const engine::ProjectDocument& v)
{
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        return s.find("\u064A") != std::string::npos || s.find("\u0643") != std::string::npos;
    }
    if (v.is_structured())
        return std::any_of(v.begin(), v.end(), [](const auto& child) { return has_arabic_letters(child); });
    return false;
}

void check_conversion(import::Table table, const import::Sheet& sheet, const import::Mapping& mapping, bool header)
{
    const std::vector<import::Field> fields = import::fields(table);
    const import::Converted c = import::convert(table, sheet, mapping, header);
    for (const std::string& e : c.errors)
        check_message(e, "convert");
    check(c.rows.is_array(), "records are not a list");
    for (const auto& record : c.rows) {
        check(record.is_object() && !record.empty(), "a record is empty or not an object");
        for (auto it = record.begin(); it != record.end(); ++it) {
            const auto field = std::find_if(fields.begin(), fields.end(),
                                            [&](const import::Field& f) { return f.key == it.key(); });
            check(field != fields.end(), "a record member the table does not have:", it.key());
            switch (field->kind) {
            case import::Kind::Num:
                check(it->is_number_float(), "a number field that is not a number:", it.key());
                break;
            case import::Kind::Blows:
                check(it->is_number_float() || engine::blow_cell(*it).kind == engine::BlowKind::Refusal,
                      "a blow count neither a number nor a refusal:", it.key());
                break;
            case import::Kind::Pi:
                check(it->is_number_float() || *it == "NP", "a plasticity index neither a number nor NP");
                break;
            case import::Kind::Text:
                check(it->is_string(), "a text field that is not a text:", it.key());
                break;
            }
        }
    }
    check_finite(c.rows);
    check(!has_arabic_letters(c.rows), "Arabic yeh or kaf in the imported text");

    engine::ProjectDocument doc = project::new_template();
    doc[std::string(import::member(table))] = c.rows;
    const engine::ProjectDocument back = project::from_text(project::to_text(doc), "sheet.tervalo.json");
    check(back == doc, "imported rows do not survive save and reopen");
}

void check_tables(const import::Sheet& sheet)
{
    if (sheet.empty())
        return;
    for (import::Table table : {import::Table::Layers, import::Table::Samples, import::Table::Spt}) {
        check_conversion(table, sheet, import::guess_mapping(table, sheet.front().cells), true);
        // Every field fed, column by column, the first row read as data.
        import::Mapping each(import::fields(table).size());
        for (std::size_t f = 0; f < each.size(); ++f)
            each[f] = int(f);
        check_conversion(table, sheet, each, false);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    if (const auto sheet = read_or_refuse([&] { return import::read_xlsx_bytes(bytes); }, "read_xlsx_bytes"))
        check_tables(*sheet);

    const import::Encoding found = import::detect_encoding(bytes);
    for (import::Encoding e : import::ENCODINGS) {
        const import::Decoded text = import::decode(bytes, e);
        check(import::valid_utf8(text.utf8), "decoding gave broken UTF-8 in", import::encoding_name(e));
        if (e == import::Encoding::Windows1256)
            check(text.replaced == 0, "Windows-1256 has a character for every byte");
        if (e == import::Encoding::Utf8 && found == e && !bytes.starts_with("\xEF\xBB\xBF"))
            check(text.utf8 == bytes, "bytes found to be UTF-8 changed when decoded");
        const auto sheet = read_or_refuse([&] { return import::read_csv(bytes, e); }, import::encoding_name(e));
        if (sheet && e == found)
            check_tables(*sheet);
    }
    return 0;
}
