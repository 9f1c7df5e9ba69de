/**
 * \file parse.h
 * \brief Reading a number from typed or stored text, whatever the locale.
 */
#pragma once

#include <optional>
#include <string_view>

namespace numtext {

/// How digit-group separators are treated.
enum class Groups {
    /// A comma is a decimal point, so "1,234.5" is not a number (the project
    /// file and the engine read this way).
    refuse,
    /// Typed or pasted text: the Arabic thousands separator "٬" (U+066C)
    /// separates digit groups, and so does "," or "٬" in a text that also
    /// has a decimal point ("." or "٫"); the groups must then be of three
    /// digits ("12,345.5" is 12345.5, "1,23.5" is not a number). A lone comma
    /// is still a decimal point ("12,5" is 12.5).
    accept,
};

/// \p text without ASCII white space and no-break spaces (U+00A0) at
/// either end.
std::string_view trim(std::string_view text);

/**
 * Reads a whole text as a decimal real number: blanks and no-break spaces
 * trimmed at both ends; Persian (U+06F0–U+06F9) and Arabic-Indic
 * (U+0660–U+0669) digits read as ASCII digits; "٫" (U+066B), the Arabic
 * comma "،" (U+060C) and "," read as the decimal point (but see \p groups);
 * then an optional sign, digits with at most one point, an optional
 * exponent. Absent for anything else, and for values that are not finite
 * ("nan", "inf", "1e999"); an exponent too small to represent reads as 0.
 */
std::optional<double> parse(std::string_view text, Groups groups = Groups::refuse);

} // namespace numtext
