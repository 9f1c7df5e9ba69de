/*
 * Works out which of four encodings a block of bytes is in and turns it into UTF-8.
 * detect_encoding tries byte-order marks first, then the placement of NUL bytes, then a full UTF-8
 * check, and falls back to Windows-1256. decode drops the mark of the encoding it is given and
 * converts what remains. utf8_pass serves both decode and valid_utf8, so the check and the
 * conversion agree on what is ill-formed. Broken input is not an error: it becomes U+FFFD in the
 * output, which decode counts at the end.
 */
#include "app/import/encoding.h"

#include <algorithm>
#include <cctype>

namespace import {
namespace {

constexpr std::string_view BOM_UTF8 = "\xEF\xBB\xBF";
constexpr std::string_view BOM_UTF16LE = "\xFF\xFE";
constexpr std::string_view BOM_UTF16BE = "\xFE\xFF";
constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD"; // U+FFFD

/// Windows-1256, bytes 0x80 to 0xFF, as Microsoft publishes the code page.
constexpr std::array<char16_t, 128> CP1256_HIGH = {
    0x20AC, 0x067E, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x02C6, 0x2030, 0x0679, 0x2039, 0x0152, 0x0686, 0x0698, 0x0688, // 88
    0x06AF, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x06A9, 0x2122, 0x0691, 0x203A, 0x0153, 0x200C, 0x200D, 0x06BA, // 98
    0x00A0, 0x060C, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x06BE, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x00B9, 0x061B, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x061F, // B8
    0x06C1, 0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627, // C0
    0x0628, 0x0629, 0x062A, 0x062B, 0x062C, 0x062D, 0x062E, 0x062F, // C8
    0x0630, 0x0631, 0x0632, 0x0633, 0x0634, 0x0635, 0x0636, 0x00D7, // D0
    0x0637, 0x0638, 0x0639, 0x063A, 0x0640, 0x0641, 0x0642, 0x0643, // D8
    0x00E0, 0x0644, 0x00E2, 0x0645, 0x0646, 0x0647, 0x0648, 0x00E7, // E0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x0649, 0x064A, 0x00EE, 0x00EF, // E8
    0x064B, 0x064C, 0x064D, 0x064E, 0x00F4, 0x064F, 0x0650, 0x00F7, // F0
    0x0651, 0x00F9, 0x0652, 0x00FB, 0x00FC, 0x200E, 0x200F, 0x06D2, // F8
};

// Writes one code point in the shortest UTF-8 form, six bits to each continuation byte. U+0627
// takes the second branch: 0xC0 | 0x18 gives D8 and 0x80 | 0x27 gives A7. Nothing is checked here,
// so callers must keep surrogates and values beyond U+10FFFF out.
void append_utf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

/// Decodes UTF-8 into \p out (when given), each maximal ill-formed part
/// replaced by one U+FFFD; returns the number of such parts.
std::size_t utf8_pass(std::string_view b, std::string* out)
{
    std::size_t bad = 0;
    std::size_t i = 0;
    const std::size_t n = b.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(b[i]);
        if (c < 0x80) {
            if (out)
                *out += char(c);
            ++i;
            continue;
        }
        int need = 0;
        char32_t cp = 0;
        // The range allowed for the next continuation byte. Some lead bytes narrow it for the
        // second byte alone, and the loop below widens it again after that byte.
        unsigned char lo = 0x80, hi = 0xBF;
        // C0 and C1 are left out because they could only start overlong forms of ASCII. Together
        // with stray continuation bytes and F5 to FF they reach the last branch, which replaces
        // that single byte.
        if (c >= 0xC2 && c <= 0xDF) {
            need = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            need = 2;
            cp = c & 0x0F;
            if (c == 0xE0)
                lo = 0xA0; // no overlong forms
            if (c == 0xED)
                hi = 0x9F; // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            need = 3;
            cp = c & 0x07;
            if (c == 0xF0)
                lo = 0x90;
            if (c == 0xF4)
                hi = 0x8F; // nothing beyond U+10FFFF
        } else {
            ++bad;
            if (out)
                *out += REPLACEMENT;
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < need; ++k, ++j) {
            if (j >= n) {
                ok = false;
                break;
            }
            const auto d = static_cast<unsigned char>(b[j]);
            if (d < lo || d > hi) {
                ok = false;
                break;
            }
            // Each continuation byte adds its low six bits: D8 A7 starts with cp 0x18 and ends as
            // 0x18 << 6 | 0x27 = 0x627.
            cp = (cp << 6) | (d & 0x3F);
            lo = 0x80;
            hi = 0xBF;
        }
        if (!ok) {
            ++bad;
            if (out)
                *out += REPLACEMENT;
        } else if (out) {
            append_utf8(*out, cp);
        }
        // On failure j stands on the byte that did not fit, which is not consumed but read again
        // as a possible start. E2 82 41 thus gives one U+FFFD and then "A". As j is at least i +
        // 1, the loop advances every time.
        i = j;
    }
    return bad;
}

std::string utf16_to_utf8(std::string_view b, bool little_endian)
{
    std::string out;
    out.reserve(b.size());
    // Reads two bytes from i, so i + 1 must be inside b; counting in whole pairs ensures that. The
    // unsigned casts keep bytes from 0x80 up from being sign-extended into the other half.
    const auto unit = [&](std::size_t i) -> char16_t {
        const auto first = static_cast<unsigned char>(b[i]);
        const auto second = static_cast<unsigned char>(b[i + 1]);
        return little_endian ? char16_t(first | (second << 8)) : char16_t((first << 8) | second);
    };
    const std::size_t pairs = b.size() / 2;
    for (std::size_t k = 0; k < pairs; ++k) {
        const char16_t u = unit(2 * k);
        // A high surrogate counts only with a low one right after it. When the next unit is
        // something else, only this one is replaced and the next gets its own turn in the loop.
        if (u >= 0xD800 && u <= 0xDBFF && k + 1 < pairs) {
            const char16_t next = unit(2 * (k + 1));
            if (next >= 0xDC00 && next <= 0xDFFF) {
                // Each surrogate carries ten bits above 0x10000. D83D DE00 gives 0x10000 + (0x3D
                // << 10) + 0x200 = U+1F600. The extra ++k skips the low half, which would
                // otherwise be replaced as a lone surrogate.
                append_utf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(next) - 0xDC00));
                ++k;
                continue;
            }
        }
        if (u >= 0xD800 && u <= 0xDFFF)
            out += REPLACEMENT; // a lone surrogate
        else
            append_utf8(out, u);
    }
    if (b.size() % 2 != 0)
        out += REPLACEMENT; // half a character at the end
    return out;
}

} // namespace

std::string_view encoding_name(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8:
        return "UTF-8";
    case Encoding::Utf16Le:
        return "UTF-16LE";
    case Encoding::Utf16Be:
        return "UTF-16BE";
    // Leaves the switch for the return below it, so that the function ends in a return on every
    // path.
    case Encoding::Windows1256:
        break;
    }
    return "Windows-1256";
}

std::optional<Encoding> encoding_named(std::string_view name)
{
    // Both sides are reduced to lower-case letters and digits before they are compared: "utf_16
    // LE" and "UTF-16LE" both become "utf16le". A bare "utf16" names no byte order and matches
    // nothing.
    std::string key;
    for (char c : name)
        if (c != '-' && c != '_' && c != ' ')
            key += char(std::tolower(static_cast<unsigned char>(c)));
    if (key == "cp1256")
        return Encoding::Windows1256;
    for (Encoding e : ENCODINGS) {
        std::string known;
        for (char c : encoding_name(e))
            if (c != '-')
                known += char(std::tolower(static_cast<unsigned char>(c)));
        if (key == known)
            return e;
    }
    return std::nullopt;
}

Encoding detect_encoding(std::string_view bytes)
{
    if (bytes.starts_with(BOM_UTF8))
        return Encoding::Utf8;
    if (bytes.starts_with(BOM_UTF16LE))
        return Encoding::Utf16Le;
    if (bytes.starts_with(BOM_UTF16BE))
        return Encoding::Utf16Be;
    // ASCII in UTF-16 has a NUL beside every character: on the odd side in
    // little-endian, on the even side in big-endian.
    const std::size_t pairs = std::min<std::size_t>(bytes.size(), 4096) / 2;
    // Only the first 4096 bytes are sampled, as whole pairs, so a last odd byte is not looked at.
    std::size_t nul_even = 0, nul_odd = 0;
    for (std::size_t k = 0; k < pairs; ++k) {
        nul_even += bytes[2 * k] == '\0';
        nul_odd += bytes[2 * k + 1] == '\0';
    }
    // An eighth of the pairs must hold a NUL, 256 of the 2048 in a full sample, and at least one
    // in a short input. Empty input has no NUL, so it passes on to the UTF-8 check and counts as
    // UTF-8.
    const std::size_t enough = std::max<std::size_t>(1, pairs / 8);
    if (nul_odd >= enough && nul_even == 0)
        return Encoding::Utf16Le;
    if (nul_even >= enough && nul_odd == 0)
        return Encoding::Utf16Be;
    // The check runs over all the bytes, not just the sample, so one ill-formed sequence anywhere
    // makes the answer Windows-1256.
    return valid_utf8(bytes) ? Encoding::Utf8 : Encoding::Windows1256;
}

// With no output string utf8_pass only counts, so the check builds no decoded copy.
bool valid_utf8(std::string_view bytes) { return utf8_pass(bytes, nullptr) == 0; }

Decoded decode(std::string_view bytes, Encoding encoding)
{
    Decoded out;
    switch (encoding) {
    case Encoding::Utf8:
        // Only the mark of the chosen encoding is dropped; a mark of another one is decoded as
        // text. Shortening bytes changes this function's own view, not the caller's.
        if (bytes.starts_with(BOM_UTF8))
            bytes.remove_prefix(BOM_UTF8.size());
        out.utf8.reserve(bytes.size());
        utf8_pass(bytes, &out.utf8);
        break;
    case Encoding::Utf16Le:
        if (bytes.starts_with(BOM_UTF16LE))
            bytes.remove_prefix(BOM_UTF16LE.size());
        out.utf8 = utf16_to_utf8(bytes, true);
        break;
    case Encoding::Utf16Be:
        if (bytes.starts_with(BOM_UTF16BE))
            bytes.remove_prefix(BOM_UTF16BE.size());
        out.utf8 = utf16_to_utf8(bytes, false);
        break;
    case Encoding::Windows1256:
        // A byte of the table becomes two or three bytes of UTF-8 (0x80 becomes U+20AC, three
        // bytes), so this reserve is an estimate and the string may still grow.
        out.utf8.reserve(bytes.size() * 2);
        for (char c : bytes)
            append_utf8(out.utf8, windows1256(static_cast<unsigned char>(c)));
        break;
    }
    // Counted in the finished text, not taken from utf8_pass, so that U+FFFD already present in
    // the source is included. The Windows-1256 table holds no U+FFFD, so that encoding reports 0
    // whatever the bytes are.
    out.replaced = replacement_count(out.utf8);
    return out;
}

// Subtracting 0x80 maps 0x80 to 0xFF onto the table's 128 entries: 0xC7 reads entry 71, U+0627.
char16_t windows1256(unsigned char b) { return b < 0x80 ? char16_t(b) : CP1256_HIGH[b - 0x80]; }

// A plain byte search is enough, since in well-formed UTF-8 the three bytes of U+FFFD cannot match
// from the middle of another character. Each search starts after the last match.
std::size_t replacement_count(std::string_view text)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(REPLACEMENT); at != std::string_view::npos;
         at = text.find(REPLACEMENT, at + REPLACEMENT.size()))
        ++n;
    return n;
}

} // namespace import
