/**
 * \file sheet.h
 * \brief A spreadsheet's first sheet as rows of text: from a CSV file (comma,
 *   semicolon or tab separated; UTF-8 with or without BOM, UTF-16 or
 *   Windows-1256, see encoding.h) or from an Excel .xlsx workbook (a zip of
 *   XML, read with libzip and pugixml).
 *
 * Every failure is a std::runtime_error whose what() is a Persian sentence.
 * Files, zip members and sheets beyond the limits below are refused rather
 * than read into memory.
 */
#pragma once

#include "app/import/encoding.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace import {

/// One row of a sheet: its number in the file (counted from 1) and its cells.
struct SheetRow {
    int number = 0;
    std::vector<std::string> cells; ///< well-formed UTF-8; missing cells are empty
};

using Sheet = std::vector<SheetRow>;

/// The largest file read (CSV or workbook), and the largest part of a workbook once unpacked.
inline constexpr std::size_t MAX_FILE_BYTES = 64u << 20;
/// The most cells a sheet may hold, counting the empty ones before the last
/// filled cell of each row.
inline constexpr std::size_t MAX_CELLS = 2'000'000;

/// The rows of CSV \p bytes read in \p encoding; blank lines are left out.
/// \throws std::runtime_error when the sheet is too large.
Sheet read_csv(std::string_view bytes, Encoding encoding);
/// read_csv in the encoding detect_encoding() finds.
Sheet read_csv(std::string_view bytes);

/// The rows of the first worksheet of the .xlsx workbook \p bytes.
/// \throws std::runtime_error naming what could not be read.
Sheet read_xlsx_bytes(std::string_view bytes);
/// read_xlsx_bytes of the file \p path.
Sheet read_xlsx(const std::filesystem::path& path);

/// A sheet file read whole.
struct SheetFile {
    Sheet rows;
    /// A CSV file's encoding, as detected or chosen; none for a workbook.
    std::optional<Encoding> encoding;
    std::string bytes;        ///< a CSV file's bytes, to read again in another encoding
    std::size_t replaced = 0; ///< U+FFFD characters in the cells
};

/// A workbook for a name ending in .xlsx (any case), otherwise CSV in the
/// encoding it is found to be in. \throws std::runtime_error
SheetFile load_sheet(const std::filesystem::path& path);
/// A CSV file's rows read again in \p encoding. \throws std::runtime_error
void reread(SheetFile& file, Encoding encoding);

/// load_sheet(path).rows.
Sheet read_sheet(const std::filesystem::path& path);

/// The number of U+FFFD characters in the cells of \p sheet.
std::size_t replacement_count(const Sheet& sheet);

} // namespace import
