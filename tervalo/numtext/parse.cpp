/*
 * Reads typed or stored text as a double in stages, each handing a simpler string to the next.
 * parse trims, turns digits and separators into ASCII, settles what the commas mean, checks the
 * result against a strict grammar and only then lets std::from_chars compute the value. The order
 * matters: the grouping rules look for ASCII digits and points, and the grammar knows one decimal
 * mark only.
 */
#include "numtext/parse.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "numtext/digits.h"

namespace numtext {
namespace {

bool _is_blank(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

} // namespace

std::string_view trim(std::string_view s)
{
    // Each pass takes one blank or no-break space off one end and starts over, so mixed runs go as
    // well. The no-break space is matched as a byte pair, since its last byte alone also ends
    // other letters, such as "à" (C3 A0).
    for (;;) {
        if (!s.empty() && _is_blank(static_cast<unsigned char>(s.front())))
            s.remove_prefix(1);
        else if (s.starts_with("\xC2\xA0"))
            s.remove_prefix(2);
        else if (!s.empty() && _is_blank(static_cast<unsigned char>(s.back())))
            s.remove_suffix(1);
        else if (s.ends_with("\xC2\xA0"))
            s.remove_suffix(2);
        else
            return s;
    }
}

namespace {

constexpr std::string_view DECIMAL_SEPARATOR = "\xD9\xAB";  // ٫ U+066B
constexpr std::string_view ARABIC_COMMA = "\xD8\x8C";       // ، U+060C
constexpr std::string_view THOUSANDS_SEPARATOR = "\xD9\xAC"; // ٬ U+066C

/// The separators as ASCII: "٫" → ".", "،" → ",", "٬" → "'" (a digit-group
/// mark only).
std::string _ascii_separators(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const std::string_view rest = s.substr(i);
        if (rest.starts_with(DECIMAL_SEPARATOR)) {
            out += '.';
            // Each separator is two bytes in UTF-8; this skips the second one.
            ++i;
        } else if (rest.starts_with(ARABIC_COMMA)) {
            out += ',';
            ++i;
        } else if (rest.starts_with(THOUSANDS_SEPARATOR)) {
            out += '\'';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

/// Removes digit-group marks from the integer part of \p s: every "'", and
/// every "," when \p s also has a ".". The groups after the first must be of
/// three digits; false when they are not.
bool _ungroup(std::string& s)
{
    const bool point = s.find('.') != std::string::npos;
    const auto is_mark = [point](char c) { return c == '\'' || (point && c == ','); };
    std::string out;
    std::size_t run = 0;        // digits since the last mark
    bool grouped = false;       // a mark has been seen
    bool in_integer = true;
    for (char c : s) {
        if (in_integer && is_mark(c)) {
            // A mark needs digits before it, which refuses "'123" and "1''234". The first group
            // may have any length above zero, later ones need three digits.
            if (run == 0 || (grouped && run != 3))
                return false;
            grouped = true;
            run = 0;
            continue;
        }
        if (c >= '0' && c <= '9') {
            ++run;
        } else if (c == '.' || c == 'e' || c == 'E') {
            if (in_integer && grouped && run != 3)
                return false;
            // From here on a comma is no longer a mark: in "1.5,2" it is copied, becomes a second
            // point in parse and is refused there.
            in_integer = false;
        } else if (c == '\'') {
            return false;
        }
        out += c;
    }
    // The last group has no mark after it, so "12'34" is caught only here.
    if (in_integer && grouped && run != 3)
        return false;
    s = std::move(out);
    return true;
}

/// Plain decimal real: [+-] (digits [. digits] | . digits) [(e|E) [+-] digits].
/// Sets \p negative_exponent when the exponent carries a minus sign.
bool _is_decimal(std::string_view s, bool& negative_exponent)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') { ++i; ++digits; }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') { ++i; ++digits; }
    }
    // Digits on both sides count together, so "5." and ".5" pass and a lone "." does not.
    if (digits == 0)
        return false;
    negative_exponent = false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            negative_exponent = s[i] == '-';
            ++i;
        }
        std::size_t exp_digits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') { ++i; ++exp_digits; }
        if (exp_digits == 0)
            return false;
    }
    return i == s.size();
}

} // namespace

std::optional<double> parse(std::string_view text, Groups groups)
{
    std::string s = _ascii_separators(latin(trim(text)));
    if (groups == Groups::accept) {
        if (!_ungroup(s))
            return std::nullopt;
    } else if (s.find('\'') != std::string::npos) {
        return std::nullopt;
    }
    for (char& c : s)
        if (c == ',')
            c = '.';

    bool negative_exponent = false;
    if (!_is_decimal(s, negative_exponent))
        return std::nullopt;
    // std::from_chars takes no plus sign, so the sign is cut off here and a minus is put back at
    // the end. The grammar check ensured a digit, so front() has a character to read.
    std::string_view digits(s);
    const bool negative = digits.front() == '-';
    if (digits.front() == '+' || digits.front() == '-')
        digits.remove_prefix(1);
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The error is the same for too large and too small, and value is left unchanged, so the
    // exponent's sign decides.
    if (ec == std::errc::result_out_of_range) {
        if (!negative_exponent)
            return std::nullopt; // overflow, e.g. 1e999
        value = 0.0;             // underflow reads as zero
    } else if (ec != std::errc() || ptr != digits.data() + digits.size()) {
        return std::nullopt;
    }
    if (!std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace numtext
