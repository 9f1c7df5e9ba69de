/// \file text.h
/// \brief Text functions and typography constants of the report.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

/// A Latin run inside Persian text is written between LEFT-TO-RIGHT
/// ISOLATE (U+2066) and POP DIRECTIONAL ISOLATE (U+2069): inside, it reads
/// left to right whatever surrounds it ("(N1)60cs" keeps its brackets);
/// outside, it is one neutral character of the Persian sentence.  The text
/// after it begins with RIGHT-TO-LEFT MARK (U+200F), which holds a number
/// or a bracket after the run in the sentence also where a reader knows no
/// isolates ("روش NCEER ۴٫۸۹" reads in its order, not "روش ۴٫۸۹ NCEER").
inline constexpr std::string_view LRI = "\u2066";
inline constexpr std::string_view PDI = "\u2069";
inline constexpr std::string_view RLM = "\u200F";

/// A stretch of text: Latin (a name, a symbol, a unit, to be written
/// left to right as a run of its own) or the Persian text between.
struct Stretch {
    std::string_view text;
    bool latin = false;
};

/// Cuts text at its Latin runs.  A Latin run begins with a Latin or Greek
/// letter (or an opening bracket right before one) and takes the letters,
/// digits and signs that follow without a blank ("CSR7.5", "(N1)60cs",
/// "kN/m³", "σ′v"), and more Latin words after blanks and signs
/// ("NCEER / I&B"), but never a number after a blank ("Boulanger (۲۰۰۸)":
/// the year belongs to the sentence).  A stretch between U+2066 or U+2068
/// and its U+2069 is one Latin run as written.  A Latin run right between
/// "(" and ")" takes them ("(\u2066kN/m³\u2069)" is one run).  Persian letters and digits,
/// blanks and punctuation around the runs are the other stretches; no
/// stretch is empty, and their texts joined are the text.
std::vector<Stretch> latin_runs(std::string_view s);

}  // namespace report_docx
