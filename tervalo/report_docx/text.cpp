#include "report_docx/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace report_docx {

std::string Rgb::hex() const
{
    char buf[7];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", r, g, b);
    return buf;
}

Rgb Rgb::from_hex(std::string_view hex)
{
    auto digit = [&](char c) -> unsigned {
        if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
        if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
        if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
        throw std::invalid_argument("colour \"" + std::string(hex) + "\" is not six hex digits");
    };
    if (hex.size() != 6) throw std::invalid_argument("colour \"" + std::string(hex) + "\" is not six hex digits");
    auto byte = [&](size_t i) { return static_cast<unsigned char>(digit(hex[i]) * 16 + digit(hex[i + 1])); };
    return Rgb{byte(0), byte(2), byte(4)};
}

std::string fa(std::string_view x)
{
    // U+06F0..U+06F9 are DB B0..DB B9 in UTF-8; U+066B is D9 AB.
    std::string out;
    out.reserve(x.size() * 2);
    for (char c : x) {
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

std::string fa(double x)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, x);
    return fa(std::string_view(buf, static_cast<size_t>(res.ptr - buf)));
}

std::string fnum(std::optional<double> x, int nd, std::string_view dash)
{
    if (!x) return std::string(dash);
    nd = std::clamp(nd, 0, 340);
    // std::to_chars with a precision converts as printf("%.*f") does, in the
    // C locale: the exact binary value, correctly rounded, ties to even.
    std::string buf(static_cast<size_t>(nd) + 330, '\0');
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), *x, std::chars_format::fixed, nd);
    buf.resize(static_cast<size_t>(res.ptr - buf.data()));
    return buf;
}

bool has_fa(std::string_view s)
{
    // The code points U+0600..U+06FF are exactly the two-byte UTF-8
    // sequences with a lead byte D8..DB.
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        const auto b1 = static_cast<unsigned char>(s[i + 1]);
        if (b0 >= 0xD8 && b0 <= 0xDB && (b1 & 0xC0) == 0x80) return true;
    }
    return false;
}

}  // namespace report_docx
