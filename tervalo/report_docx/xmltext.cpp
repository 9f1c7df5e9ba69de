/*
 * Filters UTF-8 text down to the characters an XML 1.0 document may hold. One pass over the bytes
 * copies each well-formed, permitted character unchanged and skips the rest, so the result is
 * never longer than the input.
 */
#include "report_docx/xmltext.h"

namespace report_docx {

namespace {

bool allowed(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace

std::string xml_safe(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        if (b0 < 0x80) {
            if (allowed(b0)) out.push_back(static_cast<char>(b0));
            ++i;
            continue;
        }
        size_t len = 0;
        char32_t c = 0;
        // Smallest code point that needs this many bytes: E0 80 AF decodes to 0x2F, below 0x800,
        // and is dropped as overlong.
        char32_t min = 0;
        if (b0 >= 0xC2 && b0 <= 0xDF) { len = 2; c = b0 & 0x1F; min = 0x80; }
        else if (b0 >= 0xE0 && b0 <= 0xEF) { len = 3; c = b0 & 0x0F; min = 0x800; }
        else if (b0 >= 0xF0 && b0 <= 0xF4) { len = 4; c = b0 & 0x07; min = 0x10000; }
        // The length test keeps the loop below from reading past the end.
        bool ok = len > 0 && i + len <= s.size();
        for (size_t k = 1; ok && k < len; ++k) {
            const auto bk = static_cast<unsigned char>(s[i + k]);
            if ((bk & 0xC0) != 0x80) ok = false;
            else c = (c << 6) | (bk & 0x3F);
        }
        if (ok && c >= min && allowed(c)) {
            out.append(s.substr(i, len));
            i += len;
        } else {
            ++i;  // drop one byte of a malformed or forbidden sequence
        }
    }
    return out;
}

}  // namespace report_docx
