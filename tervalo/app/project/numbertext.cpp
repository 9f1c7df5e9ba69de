/*
 * Formats a double by taking its shortest digits from std::to_chars and laying them out again.
 * Sign, digits and exponent are separated first; the position of the decimal point then selects
 * exponent form, a leading "0.", a whole number or a split between digits.
 */
#include "app/project/numbertext.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace project {

std::string number_text(double x)
{
    if (!std::isfinite(x))
        return "null";

    // Shortest round-trip digits in scientific form: [-]d[.ddd]e(+|-)xx.
    char buf[64];
    // The result is not checked because the shortest scientific form of a double takes at most 24
    // characters.
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));

    std::string sign;
    if (sci.front() == '-') {
        sign = "-";
        sci.remove_prefix(1);
    }
    const auto epos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, epos))
        if (c != '.')
            digits += c;
    const int exp10 = std::atoi(std::string(sci.substr(epos + 1)).c_str());

    if (x == 0.0)
        return sign + "0.0";

    // Position of the decimal point relative to the first digit.
    const int point = exp10 + 1;
    const int n = static_cast<int>(digits.size());

    // 0.0001 has point -3 and stays fixed, while 0.00005 has point -4 and becomes 5e-05.
    if (point > 16 || point <= -4) {
        std::string out = sign + digits.substr(0, 1);
        if (n > 1)
            out += "." + digits.substr(1);
        const int e = point - 1;
        std::string ed = std::to_string(std::abs(e));
        if (ed.size() < 2)
            ed.insert(0, "0");
        return out + (e < 0 ? "e-" : "e+") + ed;
    }
    if (point <= 0)
        return sign + "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    // For 60 the digits are "6" and point is 2, so one zero is added before ".0".
    if (point >= n)
        return sign + digits + std::string(static_cast<std::size_t>(point - n), '0') + ".0";
    return sign + digits.substr(0, static_cast<std::size_t>(point)) + "."
        + digits.substr(static_cast<std::size_t>(point));
}

} // namespace project
