/*
 * Turns doubles into text through std::to_chars, so the locale has no say. fixed and general go
 * through one helper that sizes the buffer, and trimmed, fixed_below and fnum build on fixed.
 * trimmed and general drop the sign of a zero, while fixed, shortest and file_form keep it. The
 * functions share no state, so they can be called in any order.
 */
#include "numtext/format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace numtext {
namespace {

/// Room for any double in fixed form with 340 decimals.
constexpr int MAX_DECIMALS = 340;

std::string _chars(double x, std::chars_format format, int precision)
{
    // The largest double has 309 digits before the point; with a sign, the point and 340 decimals
    // that makes 651 characters, which fit in these 680, so the error code needs no check.
    std::array<char, 2 * MAX_DECIMALS> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), x, format, precision);
    return std::string(buf.data(), res.ptr);
}

/// "-0", "-0.0" and the like lose their sign.
void _unsign_zero(std::string& text)
{
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
}

} // namespace

std::string fixed(double x, int decimals)
{
    return _chars(x, std::chars_format::fixed, std::clamp(decimals, 0, MAX_DECIMALS));
}

std::string trimmed(double x, int decimals)
{
    std::string text = fixed(x, decimals);
    // Without a point the zeros belong to the integer part: cutting them would turn "100" into
    // "1".
    if (std::isfinite(x) && text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    _unsign_zero(text);
    return text;
}

std::string general(double x, int significant)
{
    std::string text = _chars(x, std::chars_format::general, std::clamp(significant, 1, 17));
    _unsign_zero(text);
    return text;
}

std::string shortest(double x)
{
    std::array<char, 64> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), x);
    return std::string(buf.data(), res.ptr);
}

std::string file_form(double x)
{
    if (!std::isfinite(x))
        return "null";

    // Shortest round-trip digits in scientific form: [-]d[.ddd]e(+|-)xx.
    std::array<char, 64> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::scientific);
    std::string_view sci(buf.data(), static_cast<std::size_t>(res.ptr - buf.data()));

    std::string sign;
    if (sci.front() == '-') {
        sign = "-";
        sci.remove_prefix(1);
    }
    if (x == 0.0)
        return sign + "0.0";

    const auto epos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, epos))
        if (c != '.')
            digits += c;
    // std::from_chars accepts a leading minus but no plus, so the plus must go first.
    std::string_view exp_text = sci.substr(epos + 1);
    if (exp_text.starts_with('+'))
        exp_text.remove_prefix(1);
    int exp10 = 0;
    std::from_chars(exp_text.data(), exp_text.data() + exp_text.size(), exp10);

    // Position of the decimal point relative to the first digit.
    const int point = exp10 + 1;
    const int n = static_cast<int>(digits.size());

    // 12.5 gives the digits 125 and point 2; 0.0001 gives 1 and point -3, the smallest point still
    // written without an exponent.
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
    // 1200 has the digits 12 and point 4, so two zeros fill the gap: "1200.0".
    if (point >= n)
        return sign + digits + std::string(static_cast<std::size_t>(point - n), '0') + ".0";
    return sign + digits.substr(0, static_cast<std::size_t>(point)) + "."
        + digits.substr(static_cast<std::size_t>(point));
}

std::string fixed_below(double x, int decimals, std::initializer_list<double> limits)
{
    std::string text = fixed(x, decimals);
    if (!std::isfinite(x))
        return text;
    const double scale = std::pow(10.0, std::clamp(decimals, 0, 20));
    const double shown = std::round(x * scale) / scale;
    // With 2 decimals and limit 1.25, 1.248 scales to 124.8 and rounds to 1.25, so it is cut to
    // 1.24. floor goes down for negative values too: -0.004 with limit 0 gives "-0.01".
    for (double limit : limits)
        if (x < limit && shown >= limit)
            return fixed(std::floor(x * scale) / scale, decimals);
    return text;
}

std::string fnum(std::optional<double> x, int decimals, std::string_view dash)
{
    return x ? fixed(*x, decimals) : std::string(dash);
}

std::string pad(std::string_view text, std::size_t width, bool right_align)
{
    std::string out(text);
    if (out.size() < width)
        out.insert(right_align ? out.begin() : out.end(), width - out.size(), ' ');
    return out;
}

} // namespace numtext
