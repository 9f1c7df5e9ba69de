/**
 * \file sheet.h
 * \brief A spreadsheet's first sheet as rows of text: from a CSV file (comma,
 *   semicolon or tab separated, UTF-8 with or without BOM) or from an Excel
 *   .xlsx workbook (a zip of XML, read with libzip and pugixml).
 */
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace import {

/// One row of a sheet: its number in the file (counted from 1) and its cells.
struct SheetRow {
    int number = 0;
    std::vector<std::string> cells; ///< UTF-8; missing cells are empty
};

using Sheet = std::vector<SheetRow>;

/// The rows of CSV text \p bytes; blank lines are left out.
Sheet read_csv(std::string_view bytes);

/// The rows of the first worksheet of the .xlsx file \p path.
/// \throws std::runtime_error naming what could not be read.
Sheet read_xlsx(const std::filesystem::path& path);

/// read_xlsx for a name ending in .xlsx (any case), otherwise read_csv of the
/// file's bytes. \throws std::runtime_error when the file cannot be read.
Sheet read_sheet(const std::filesystem::path& path);

} // namespace import
