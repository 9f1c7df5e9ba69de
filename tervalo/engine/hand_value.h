/**
 * \file hand_value.h
 * \brief The value an engineer would get by hand, for comparisons with the
 *   limits of the codes.
 */
#pragma once

namespace engine {

/// Significant decimal digits kept by hand_value().
inline constexpr int HAND_DIGITS = 12;

/**
 * \p x rounded to HAND_DIGITS significant decimal digits.
 *
 * Every quantity the engine computes from typed values (a ratio, a sum, a
 * difference, a product, a value read off an interpolated curve) and then
 * compares with a limit of the codes goes through this first. Binary
 * arithmetic leaves a residue in the last bits: 0.35 / 0.1 is
 * 3.4999999999999996, not the 3.5 on the laboratory sheet, and 16.1 − 6.1 is
 * 10.000000000000002. A value that lies on a limit by hand must fall on the
 * side the code gives it, so the decision is taken on the value rounded well
 * above that residue (about 1e-16 relative) and well below any digit an
 * engineer types or a code states.
 *
 * Rounding is decimal, through std::to_chars / std::from_chars, so a rounded
 * value equals the number read from the same digits typed in. Zero, infinity
 * and NaN are returned unchanged.
 */
double hand_value(double x);

} // namespace engine
