/*
 * Reads a CSV file or an .xlsx workbook into numbered rows of UTF-8 cells. load_sheet chooses by
 * file extension: CSV bytes go through detect_encoding and decode and are then split by a small
 * state machine, while a workbook is opened as a zip in memory, its first sheet and shared strings
 * are located, and the sheet's XML is walked. Both readers drop blank rows and charge cells to a
 * CellBudget of their own. Failures the code detects end in refuse, which throws. load_sheet keeps
 * a CSV file's bytes so that reread can decode them again without the file.
 */
#include "app/import/sheet.h"

#include "app/import/import_texts.h"
#include "app/project/messages.h"
#include "numtext/digits.h"

#include <pugixml.hpp>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace import {
namespace {

/// Excel's last column (XFD) and row.
constexpr int MAX_COLUMN = 16383;
// Counted from 1, while MAX_COLUMN counts from 0; code holding a column counted from 1 must
// compare it with MAX_COLUMN + 1.
constexpr int MAX_ROW = 1'048'576;

// Never returns, so callers can go on after a failed check without an else branch.
[[noreturn]] void refuse(const std::string& message) { throw std::runtime_error(message); }

// Whole mebibytes, rounded down, in Persian digits: 64 << 20 bytes gives 64.
std::string megabytes(std::size_t bytes) { return numtext::fa_int(static_cast<long long>(bytes >> 20)); }

/// Counts the cells a sheet holds and refuses one beyond MAX_CELLS.
struct CellBudget {
    // The running total for one sheet; each reader starts a fresh budget.
    std::size_t used = 0;
    void take(std::size_t cells)
    {
        // Added before it is compared: a sheet of exactly MAX_CELLS cells passes and the next cell
        // throws. Callers with cells to allocate should call this first.
        used += cells;
        if (used > MAX_CELLS)
            refuse(texts::too_many_cells(numtext::fa_int(static_cast<long long>(MAX_CELLS))));
    }
};

// Counts each candidate in the first line only. A later candidate must be strictly more frequent
// to win, so a tie goes to the earlier one and a line with none gives the comma. "a;b;c,d" has two
// semicolons and one comma, so ";" wins. Separators inside quotes count too.
char guess_separator(std::string_view text)
{
    const std::string_view first = text.substr(0, text.find('\n'));
    char best = ',';
    std::ptrdiff_t most = 0;
    for (char c : {',', ';', '\t'}) {
        const auto n = std::count(first.begin(), first.end(), c);
        if (n > most) {
            most = n;
            best = c;
        }
    }
    return best;
}

// True also for a row without cells, since all_of holds for an empty range.
bool blank(const std::vector<std::string>& cells)
{
    return std::all_of(cells.begin(), cells.end(), [](const std::string& c) {
        return c.find_first_not_of(" \t\r") == std::string::npos;
    });
}

// ---- workbook -----------------------------------------------------------

/// The element name without its namespace prefix.
std::string_view local_name(const pugi::xml_node& node)
{
    // The result points into the document's own memory and must not outlive it. Comparing local
    // names lets "x:row" and "row" both match, whichever prefix the workbook uses.
    const std::string_view name = node.name();
    const auto colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Returns a null node when there is no match. pugixml lets a null node be queried and yields empty
// results, so calls can be nested without checks between them.
pugi::xml_node child_named(const pugi::xml_node& parent, std::string_view name)
{
    for (pugi::xml_node c : parent.children())
        if (c.type() == pugi::node_element && local_name(c) == name)
            return c;
    return {};
}

/// An attribute by its name without namespace prefix (r:id, id).
pugi::xml_attribute attribute_named(const pugi::xml_node& node, std::string_view name)
{
    for (pugi::xml_attribute a : node.attributes()) {
        const std::string_view full = a.name();
        const auto colon = full.find(':');
        if ((colon == std::string_view::npos ? full : full.substr(colon + 1)) == name)
            return a;
    }
    return {};
}

/// The text of a shared or inline string: its own <t>, or the <t> of each
/// of its runs <r> (phonetic runs left out).
std::string string_text(const pugi::xml_node& node)
{
    // Pieces are joined with nothing between them: runs holding "ab" and "c" give "abc". Other
    // child elements match neither name and add nothing.
    std::string text;
    for (pugi::xml_node c : node.children()) {
        if (c.type() != pugi::node_element)
            continue;
        if (local_name(c) == "t")
            text += c.text().get();
        else if (local_name(c) == "r")
            if (const pugi::xml_node t = child_named(c, "t"))
                text += t.text().get();
    }
    return text;
}

/// Column (0 for A) and row (from 1) of a cell reference such as "C12";
/// -1 for a part that is missing or beyond Excel's sheet.
struct CellRef {
    int column = -1;
    int row = -1;
};

CellRef parse_ref(std::string_view ref)
{
    // Reads letters as a number in base 26 with A as 1, then digits. "AA3" gives 1 * 26 + 1 = 27,
    // so column 26 and row 3. "12" gives a row alone and "C" a column alone. Trailing characters,
    // as in "C12x", leave the row at -1 but keep the column.
    CellRef out;
    std::size_t i = 0;
    int col = 0;
    for (; i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z'; ++i) {
        col = col * 26 + (ref[i] - 'A' + 1);
        // Tested at every letter, which also keeps a long run of letters from overflowing the int.
        // Column and row are then both -1. The row loop below does the same for digits, but there
        // the column is already set and stays.
        if (col > MAX_COLUMN + 1)
            return out;
    }
    if (i > 0)
        out.column = col - 1;
    int row = 0;
    const std::size_t digits = i;
    for (; i < ref.size() && ref[i] >= '0' && ref[i] <= '9'; ++i) {
        row = row * 10 + (ref[i] - '0');
        if (row > MAX_ROW)
            return out;
    }
    if (i > digits && i == ref.size() && row > 0)
        out.row = row;
    return out;
}

/// A shared string's index as written: decimal digits and nothing else
/// (white space aside); none for anything else or beyond any list.
std::optional<std::size_t> index_of(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    // A span of ten or more characters is refused, so k stays below 1,000,000,000 and cannot
    // overflow. The empty case is tested first because last - first means nothing without a match.
    if (first == std::string_view::npos || last - first >= 9)
        return std::nullopt;
    std::size_t k = 0;
    for (char c : text.substr(first, last - first + 1)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        k = k * 10 + std::size_t(c - '0');
    }
    return k;
}

/// A row number as written (r="12"); -1 when it is not one.
int parse_row(std::string_view text)
{
    // A text that has a column as well, such as "C12", is a cell reference and not a row number,
    // so it gives -1.
    const CellRef ref = parse_ref(text);
    return ref.column < 0 ? ref.row : -1;
}

// An open zip archive over bytes that belong to the caller. libzip reads from that memory without
// copying it, so the bytes must stay alive and unchanged as long as the Workbook does. member()
// tells a part that is absent (no value) from one that cannot be read (an exception), and each
// caller decides whether absence matters.
class Workbook {
public:
    explicit Workbook(std::string_view bytes)
    {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
        if (source)
            archive_.reset(zip_open_from_source(source, ZIP_RDONLY, &error));
        // A successful open hands the source over to the archive; after a failed one it is still
        // ours and has to be freed here.
        if (source && !archive_)
            zip_source_free(source);
        // Released before the check below, since refuse would leave the constructor without
        // reaching it.
        zip_error_fini(&error);
        if (!archive_)
            refuse(texts::NOT_A_WORKBOOK);
    }

    /// A member of the zip whole; none when it is not there.
    std::optional<std::string> member(const std::string& name) const
    {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(archive_.get(), name.c_str(), 0, &st) != 0)
            return std::nullopt;
        // libzip marks which fields of the stat it filled in; without this bit st.size means
        // nothing.
        if (!(st.valid & ZIP_STAT_SIZE))
            refuse(texts::part_unreadable(name));
        // This is the unpacked size, tested before the string is allocated, because a small zip
        // can unpack to far more than its own length.
        if (st.size > MAX_FILE_BYTES)
            refuse(texts::part_too_large(name, megabytes(MAX_FILE_BYTES)));
        // The smart pointer closes the member on every way out, the throwing ones included.
        std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen(archive_.get(), name.c_str(), 0), zip_fclose);
        if (!file)
            refuse(texts::part_unreadable(name));
        std::string out(std::size_t(st.size), '\0');
        // A read error (-1) and a member shorter than its stated size both fail this comparison,
        // so a partly filled string is never returned.
        if (zip_fread(file.get(), out.data(), st.size) != zip_int64_t(st.size))
            refuse(texts::part_unreadable(name));
        return out;
    }

private:
    std::unique_ptr<zip_t, int (*)(zip_t*)> archive_{nullptr, zip_close};
};

/// Parses \p xml; false when it is not well-formed.
bool parse(pugi::xml_document& doc, const std::string& xml)
{
    // pugixml works out the XML's encoding itself and copies the buffer, so the string may be gone
    // while the document is still in use.
    return doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_auto);
}

/// The zip member of the workbook's first sheet, through its relationship.
std::string first_sheet_name(const Workbook& book)
{
    // The fallback whenever the lookup breaks off: a part missing or not parsed, no sheet id, or
    // no relationship with that id. A wrong guess shows later, when read_xlsx_bytes finds no such
    // member.
    std::string name = "xl/worksheets/sheet1.xml";
    const std::optional<std::string> workbook_xml = book.member("xl/workbook.xml");
    const std::optional<std::string> rels_xml = book.member("xl/_rels/workbook.xml.rels");
    pugi::xml_document workbook, rels;
    if (!workbook_xml || !rels_xml || !parse(workbook, *workbook_xml) || !parse(rels, *rels_xml))
        return name;
    const pugi::xml_node first = child_named(child_named(workbook.document_element(), "sheets"), "sheet");
    // Matches the whole local name, so "r:id" is found and "sheetId" is not.
    const std::string_view id = attribute_named(first, "id").value();
    if (id.empty())
        return name;
    for (pugi::xml_node rel : rels.document_element().children()) {
        if (rel.type() != pugi::node_element || rel.attribute("Id").value() != id)
            continue;
        const std::string target = rel.attribute("Target").value();
        // A target starting with "/" counts from the root of the zip, whose member names have no
        // leading slash; others are relative to xl/. "/xl/worksheets/sheet2.xml" and
        // "worksheets/sheet2.xml" thus name the same member.
        if (!target.empty())
            name = target.starts_with('/') ? target.substr(1) : "xl/" + target;
        break;
    }
    return name;
}

std::vector<std::string> shared_strings(const Workbook& book)
{
    // A workbook without this part gives an empty list, not an error; only a cell that then refers
    // to a shared string is refused.
    std::vector<std::string> shared;
    const std::optional<std::string> xml = book.member("xl/sharedStrings.xml");
    if (!xml)
        return shared;
    pugi::xml_document doc;
    if (!parse(doc, *xml))
        refuse(texts::SHARED_STRINGS_UNREADABLE);
    // Cells refer to these strings by position, so an <si> without text must still take its place
    // in the list. decode turns ill-formed sequences into U+FFFD, which keeps the cells
    // well-formed UTF-8.
    for (pugi::xml_node si : doc.document_element().children())
        if (si.type() == pugi::node_element && local_name(si) == "si")
            shared.push_back(decode(string_text(si), Encoding::Utf8).utf8);
    return shared;
}

} // namespace

// ---- CSV ----------------------------------------------------------------

Sheet read_csv(std::string_view bytes, Encoding encoding)
{
    const std::string decoded = decode(bytes, encoding).utf8;
    const std::string_view text = decoded;
    const char sep = guess_separator(text);
    Sheet sheet;
    CellBudget budget;
    std::vector<std::string> cells;
    std::string cell;
    bool quoted = false;
    int line = 1;
    int row_start = 1;
    // Closes the last cell and then the row. A row of nothing but blanks, such as ",,", is dropped
    // and costs no budget, but its line has been counted, so later numbers still match the file.
    auto end_row = [&] {
        cells.push_back(cell);
        cell.clear();
        if (!blank(cells)) {
            budget.take(cells.size());
            sheet.push_back({row_start, cells});
        }
        cells.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                // Two quotes inside a quoted cell stand for one, and the second is skipped: "a""b"
                // is read as a"b. A single quote ends the quoted part, and text after it still
                // joins the same cell.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    cell += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n')
                    ++line;
                cell += c;
            }
            continue;
        }
        // A quote opens a quoted part only while the cell is empty; in 5" it is an ordinary
        // character.
        if (c == '"' && cell.empty())
            quoted = true;
        else if (c == sep) {
            cells.push_back(cell);
            cell.clear();
            // Tests without charging, since end_row charges the whole row. take is called only
            // when it is certain to throw, so a huge line is stopped while it is being read.
            if (budget.used + cells.size() > MAX_CELLS)
                budget.take(cells.size()); // refused before the row ends
        } else if (c == '\n') {
            end_row();
            row_start = ++line;
        } else if (c != '\r')
            cell += c;
    }
    // Adds a last row that has no line break after it. When the text ends in a line break both are
    // empty and no extra row appears.
    if (!cell.empty() || !cells.empty())
        end_row();
    return sheet;
}

Sheet read_csv(std::string_view bytes) { return read_csv(bytes, detect_encoding(bytes)); }

// ---- workbook -----------------------------------------------------------

Sheet read_xlsx_bytes(std::string_view bytes)
{
    const Workbook book(bytes);
    const std::string sheet_name = first_sheet_name(book);
    const std::vector<std::string> shared = shared_strings(book);

    const std::optional<std::string> sheet_xml = book.member(sheet_name);
    pugi::xml_document doc;
    if (!sheet_xml || !parse(doc, *sheet_xml))
        refuse(texts::NO_WORKSHEET);

    Sheet sheet;
    CellBudget budget;
    // The lowest number the next row may have, which keeps row numbers strictly rising. After row
    // 5 it is 6, and a row marked r="3" is then numbered 6.
    int next_row = 1;
    for (pugi::xml_node row : child_named(doc.document_element(), "sheetData").children()) {
        if (row.type() != pugi::node_element || local_name(row) != "row")
            continue;
        // Rows and cells go down and right; a number that does not is taken
        // as the next one.
        SheetRow out;
        const int written = parse_row(row.attribute("r").value());
        bool numbered = written >= next_row;
        out.number = numbered ? written : next_row;
        int next_col = 0;
        for (pugi::xml_node c : row.children()) {
            if (c.type() != pugi::node_element || local_name(c) != "c")
                continue;
            const std::string_view ref_text = c.attribute("r").value();
            const CellRef ref = parse_ref(ref_text);
            if (!ref_text.empty() && ref.column < 0)
                continue; // beyond the last column
            // A cell without a reference, or with one that goes left, takes the next free column:
            // B1 coming after C1 lands in column D.
            const int col = ref_text.empty() || ref.column < next_col ? next_col : ref.column;
            if (col > MAX_COLUMN)
                continue;
            // The first cell whose reference fits the rising order gives the row its number; later
            // cells cannot change it.
            if (!numbered && ref.row >= next_row) {
                out.number = ref.row; // the row has no number of its own
                numbered = true;
            }
            // Moved on before the text is looked at, so an empty cell still holds its place for
            // cells without references.
            next_col = col + 1;
            const std::string_view type = c.attribute("t").value();
            const pugi::xml_node v = child_named(c, "v");
            std::string text;
            if (type == "s") {
                const std::optional<std::size_t> k = index_of(v.text().get());
                // A missing <v> reads as empty text, has no index and is refused here as well. The
                // message quotes at most 20 bytes; decode follows the cut because it may split a
                // character.
                if (!k || *k >= shared.size())
                    refuse(texts::missing_shared_string(
                        ref_text.empty() ? "?" : decode(ref_text.substr(0, 20), Encoding::Utf8).utf8,
                        k ? numtext::fa_int(static_cast<long long>(*k))
                          : decode(std::string_view(v.text().get()).substr(0, 20), Encoding::Utf8).utf8));
                text = shared[*k];
            } else if (type == "inlineStr") {
                text = decode(string_text(child_named(c, "is")), Encoding::Utf8).utf8;
            } else {
                // The value as stored, with no number format applied: a date cell gives its serial
                // number.
                text = decode(v.text().get(), Encoding::Utf8).utf8;
            }
            if (text.empty())
                continue;
            // Rows grow only up to their last filled cell, and the gap before it is charged too.
            // With one cell present, text in column 5 takes 5 more and resizes to 6. The charge
            // comes first, so a refused sheet does not allocate them.
            if (out.cells.size() <= std::size_t(col)) {
                budget.take(std::size_t(col) + 1 - out.cells.size());
                out.cells.resize(std::size_t(col) + 1);
            }
            out.cells[std::size_t(col)] = std::move(text);
        }
        next_row = out.number + 1;
        // True only when this row's own number is beyond MAX_ROW, so row 1,048,576 is kept and a
        // row after it ends the reading.
        if (next_row > MAX_ROW + 1)
            break;
        if (!blank(out.cells))
            sheet.push_back(std::move(out));
    }
    return sheet;
}

namespace {

std::string read_bytes(const std::filesystem::path& path)
{
    const auto reason = [] { return project::msg::system_reason(std::error_code(errno, std::generic_category())); };
    // Cleared so that reason() cannot report an error left by some earlier call.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        refuse(texts::cannot_open(reason()));
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // Tested before the contents are read, so a file over the limit is not loaded.
    if (size > std::streamoff(MAX_FILE_BYTES))
        refuse(texts::file_too_large(megabytes(MAX_FILE_BYTES)));
    in.seekg(0, std::ios::beg);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        refuse(texts::cannot_read(reason()));
    return bytes;
}

bool is_workbook_name(const std::filesystem::path& path)
{
    // Only the last extension counts, with letter case ignored: "Book.XLSX" is a workbook, while
    // "book.xlsx.csv" and "book.xlsm" are read as CSV.
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".xlsx";
}

} // namespace

// The temporary string lives until the call is over, which is as long as the Workbook inside it
// needs the bytes.
Sheet read_xlsx(const std::filesystem::path& path) { return read_xlsx_bytes(read_bytes(path)); }

SheetFile load_sheet(const std::filesystem::path& path)
{
    // For a workbook encoding and bytes stay empty, and reread relies on that to tell the two
    // kinds apart.
    SheetFile file;
    if (is_workbook_name(path)) {
        file.rows = read_xlsx(path);
    } else {
        file.bytes = read_bytes(path);
        file.encoding = detect_encoding(file.bytes);
        file.rows = read_csv(file.bytes, *file.encoding);
    }
    file.replaced = replacement_count(file.rows);
    return file;
}

void reread(SheetFile& file, Encoding encoding)
{
    // A workbook has no encoding to choose, so the file is left as it is.
    if (!file.encoding)
        return;
    // Comes first because it may throw: rows, encoding and count then all keep their old values
    // and still belong together.
    file.rows = read_csv(file.bytes, encoding);
    file.encoding = encoding;
    file.replaced = replacement_count(file.rows);
}

Sheet read_sheet(const std::filesystem::path& path) { return load_sheet(path).rows; }

std::size_t replacement_count(const Sheet& sheet)
{
    // Counts only what is left in the cells, so characters in dropped rows do not appear. The
    // string_view argument selects the overload that counts within one text.
    std::size_t n = 0;
    for (const SheetRow& row : sheet)
        for (const std::string& cell : row.cells)
            n += replacement_count(std::string_view(cell));
    return n;
}

} // namespace import
