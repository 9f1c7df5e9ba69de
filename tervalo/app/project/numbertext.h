/**
 * \file numbertext.h
 * \brief Decimal texts of doubles as the project file writes them.
 */
#pragma once

#include <string>

namespace project {

/**
 * Shortest decimal text that reads back to the same double, in the form the
 * project file uses: a whole value keeps ".0" (60.0), and a non-zero value
 * below 1e-4 in magnitude or of 1e16 and more uses exponent notation with a
 * sign and at least two exponent digits (5e-05, 1e+16). -0.0 is "-0.0".
 * A value that is not finite has no decimal form and gives "null".
 */
std::string number_text(double x);

} // namespace project
