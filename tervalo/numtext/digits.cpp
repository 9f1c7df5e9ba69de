/*
 * Converts digits in UTF-8 text byte by byte: fa() writes Persian digits and the Arabic decimal
 * separator, and latin() turns Persian and Arabic-Indic digits back. Numbers are first written as
 * Latin text and then pass through the same fa(). latin() leaves the decimal separator as it is.
 */
#include "numtext/digits.h"

#include <charconv>

#include "numtext/format.h"

namespace numtext {

std::string fa(std::string_view text)
{
    // U+06F0..U+06F9 are DB B0..DB B9 in UTF-8; U+066B is D9 AB.
    std::string out;
    out.reserve(text.size() * 2);
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            out.push_back('\xDB');
            out.push_back(static_cast<char>(0xB0 + (c - '0')));
        } else if (c == '.') {
            out.append("\xD9\xAB");
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string fa(double x) { return fa(shortest(x)); }

std::string fa_int(long long n)
{
    // The longest value, the minimum of a 64-bit long long, takes 20 characters, so the conversion
    // cannot run out of room.
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, n);
    return fa(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)));
}

std::string latin(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A lead byte that ends the text gets 0 as its successor and is copied unchanged.
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0u;
        if (c == 0xDB && next >= 0xB0 && next <= 0xB9) {        // U+06F0..U+06F9
            out += static_cast<char>('0' + (next - 0xB0));
            ++i;
        } else if (c == 0xD9 && next >= 0xA0 && next <= 0xA9) { // U+0660..U+0669
            out += static_cast<char>('0' + (next - 0xA0));
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace numtext
