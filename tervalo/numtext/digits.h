/**
 * \file digits.h
 * \brief Persian numerals: a number's text with Persian digits and the
 *   Persian decimal separator, for numbers that stand inside Persian text.
 */
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

namespace numtext {

/// \p text (UTF-8) with each digit 0–9 replaced by the Extended Arabic-Indic
/// digit U+06F0–U+06F9 and each "." by "٫" (U+066B); other characters, a
/// minus sign too, stay.
std::string fa(std::string_view text);

/// fa() of the number's shortest round-trip text (12.5 → "۱۲٫۵").
std::string fa(double x);

/// fa() of an integer's decimal text (-3 → "-۳").
std::string fa_int(long long n);

/// \overload for every integer type but char and bool.
template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, char>
                                        && !std::is_same_v<T, bool>, int> = 0>
std::string fa(T n)
{
    return fa_int(static_cast<long long>(n));
}

/// \p text (UTF-8) with Persian (U+06F0–U+06F9) and Arabic-Indic
/// (U+0660–U+0669) digits replaced by ASCII digits; other characters stay.
std::string latin(std::string_view text);

} // namespace numtext
