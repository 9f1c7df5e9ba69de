/**
 * \file hand_value.cpp
 * \brief Rounding to significant decimal digits before a comparison with a limit.
 */
#include "engine/hand_value.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace engine {

double hand_value(double x)
{
    if (x == 0.0 || !std::isfinite(x))
        return x;
    // "-d.ddddddddddde-308": sign, 12 digits, point, exponent.
    char buf[32];
    const auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, HAND_DIGITS - 1);
    if (ec != std::errc())
        return x;
    double rounded = x;
    if (std::from_chars(buf, end, rounded).ec != std::errc())
        return x;
    return rounded;
}

} // namespace engine
