/**
 * \file format.h
 * \brief Every number the program prints, in Latin digits with "." as the
 *   decimal point, whatever the locale.
 *
 * Built on std::to_chars, which formats as printf does in the "C" locale: the
 * exact binary value, correctly rounded, exact halves to the even digit
 * (0.125 → "0.12", 2.675 → "2.67"). A value that is not finite prints as
 * "inf", "-inf" or "nan".
 */
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace numtext {

/// \p x with \p decimals digits after the point, as printf's "%.*f"
/// (1.5, 2 → "1.50"); \p decimals below 0 counts as 0.
std::string fixed(double x, int decimals);

/// fixed() without trailing zeros and without a bare point (1.50 → "1.5",
/// 2.00 → "2"); a zero prints "0", never "-0".
std::string trimmed(double x, int decimals);

/// The short general form of printf's "%.*g" with \p significant digits
/// (default 6): trailing zeros dropped, exponent form outside 1e-4 ≤ |x| <
/// 10^significant (3.0 → "3", 2.50 → "2.5", 1e-05 → "1e-05"); a zero
/// prints "0", never "-0".
std::string general(double x, int significant = 6);

/// The shortest text that reads back to the same double (12.5 → "12.5",
/// 0.1 → "0.1", 3.0 → "3", 1e+16 → "1e+16").
std::string shortest(double x);

/**
 * The file form of a number: shortest() digits, a whole value keeps ".0"
 * (60.0), a non-zero value below 1e-4 in magnitude or of 1e16 and more uses
 * exponent notation with a sign and at least two exponent digits (5e-05,
 * 1e+16). -0.0 is "-0.0". A value that is not finite has no decimal form and
 * gives "null".
 */
std::string file_form(double x);

/**
 * fixed(\p x, \p decimals), except that a value below one of \p limits is
 * never printed at or above it: where rounding would reach the limit, the
 * value is cut to \p decimals instead (0.996 with limit 1 → "0.99", 1.248
 * with limit 1.25 → "1.24"). For values compared with thresholds, so that
 * the printed value and the decision on it never disagree.
 */
std::string fixed_below(double x, int decimals, std::initializer_list<double> limits);

/// An absent \p x gives \p dash; otherwise fixed(\p x, \p decimals).
std::string fnum(std::optional<double> x, int decimals = 2, std::string_view dash = "\u2014");

/// \p text padded with spaces to \p width characters (bytes: Latin text),
/// on the right (left-aligned) or, with \p right_align, on the left.
std::string pad(std::string_view text, std::size_t width, bool right_align = false);

} // namespace numtext
