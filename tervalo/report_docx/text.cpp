#include "report_docx/text.h"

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
