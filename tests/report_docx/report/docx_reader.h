// Reads back what a report holds: paragraphs, captioned tables with their
// cell texts and fills, equations, pictures and the page header.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testdocx {

struct CellInfo {
    std::string text;  ///< paragraphs joined by "\n"; equations as their math text
    std::string fill;  ///< w:shd fill, empty when none
    bool bold = false; ///< first run bold
};

struct TableInfo {
    std::string caption; ///< the caption paragraph right before it, empty when none
    std::vector<std::vector<CellInfo>> rows; ///< header row first
    std::vector<int> widths; ///< grid column widths, twips
};

struct ParaInfo {
    std::string text;      ///< text of its runs (w:t), equations left out
    std::string style;     ///< w:pStyle value, empty when none
    int equations = 0;     ///< inline m:oMath elements
    std::string math_text; ///< text of its equations (m:t)
    int display_equations_before = 0; ///< numbered equations above it
};

/// The report as a reader sees it, in body order.
struct Docx {
    std::vector<ParaInfo> paragraphs;
    std::vector<TableInfo> tables;     ///< data tables (with a header row)
    std::vector<std::string> equation_numbers; ///< "(۱)", "(۲)", … of display equations
    std::vector<std::string> figure_captions;
    int pictures = 0;
    std::string header;                ///< primary header text
    std::string body_text;             ///< every paragraph's text, one a line, with table cells
    std::string document_xml;          ///< word/document.xml as stored
    std::string header_xml;            ///< the primary header part as stored, empty when none
    std::string core_xml;              ///< docProps/core.xml as stored, empty when none

    /// The table right after the caption that contains \p text.
    const TableInfo* table(const std::string& caption_part) const;
    /// Paragraphs in a List Bullet style.
    std::vector<std::string> bullets() const;
};

/// Loads a .docx written by the report writer; throws on an unreadable file.
Docx read_docx(const std::filesystem::path& path);

/// \p s without the invisible marks that order right-to-left and
/// left-to-right text: U+200E, U+200F and the isolates U+2066 to U+2069.
/// Texts read from a report come this way.
std::string visible(std::string s);

/// \p s without U+200C.
std::string strip_zwnj(std::string s);

/// Runs the shared .docx validator on \p paths (one run); absent when the
/// validator is not there (a clone without the shared tools;
/// testkit::shared_dir()), else (every
/// part passed, the validator's output).
std::optional<std::pair<bool, std::string>> validate_docx(const std::vector<std::string>& paths);

/// A small all-white PNG (40 × 20) standing in for a figure.
std::string white_png();

}  // namespace testdocx
