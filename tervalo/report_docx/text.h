/// \file text.h
/// \brief Text functions and typography constants of the report.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "numtext/digits.h"
#include "numtext/format.h"
#include "report_docx/fonts.h"  // FA_FONT, EN_FONT

namespace report_docx {

/// An sRGB colour, written in WordprocessingML as six hex digits.
struct Rgb {
    unsigned char r = 0, g = 0, b = 0;
    /// Six upper-case hex digits, e.g. "1F3864".
    std::string hex() const;
    /// The colour of six hex digits ("C00000", either case); throws
    /// std::invalid_argument for any other text.
    static Rgb from_hex(std::string_view hex);
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

/// Heading 1 style and runs, captions.
inline constexpr Rgb NAVY{31, 56, 100};
/// Heading 2 style and runs.
inline constexpr Rgb BLUE{46, 85, 151};
/// Header text and notes.
inline constexpr Rgb GREY{85, 85, 85};
/// Fill of a table's header row.
inline constexpr const char* C_HEAD = "1F3864";
/// Fill of the first column when first-column shading is asked for.
inline constexpr const char* C_SUB = "DCE6F1";
/// Fill of the banded (even) data rows.
inline constexpr const char* C_ALT = "F5F8FB";

/// Persian numerals and fixed-point numbers of the report (see numtext):
/// fa("12.5") → "۱۲٫۵", fnum(0.125, 2) → "0.12", fnum(absent) → "—".
using numtext::fa;
using numtext::fnum;

/// True when the UTF-8 text holds a character of U+0600-U+06FF (the Arabic
/// block: Persian letters, Arabic-Indic digits, "٫", "،").
bool has_fa(std::string_view s);

}  // namespace report_docx
