/**
 * \file encoding.h
 * \brief The character encodings a CSV file comes in: which one its bytes
 *   are in, and the text they hold as UTF-8.
 *
 * Excel saves "CSV" in the code page of the system it runs on, which on a
 * Persian Windows is Windows-1256; "CSV UTF-8" adds a byte-order mark and
 * "Unicode text" is UTF-16 with one. Windows-1256 is decoded through a table
 * of its own (the toolkit decodes it only where it was built with ICU).
 */
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace import {

enum class Encoding { Utf8, Utf16Le, Utf16Be, Windows1256 };

/// Every encoding, in the order the import dialog offers them.
inline constexpr std::array<Encoding, 4> ENCODINGS = {Encoding::Utf8, Encoding::Utf16Le, Encoding::Utf16Be,
                                                      Encoding::Windows1256};

/// The encoding's usual name: "UTF-8", "UTF-16LE", "UTF-16BE", "Windows-1256".
std::string_view encoding_name(Encoding encoding);
/// The encoding of that name (letter case, "-" and "_" aside; "cp1256" too).
std::optional<Encoding> encoding_named(std::string_view name);

/**
 * The encoding \p bytes are most likely in: the one their byte-order mark
 * names (UTF-8, UTF-16 LE or BE); else UTF-16 when NUL bytes stand on one
 * side only of the byte pairs (ASCII in UTF-16 without a mark); else UTF-8
 * when the bytes are valid UTF-8 (plain ASCII included); else Windows-1256.
 */
Encoding detect_encoding(std::string_view bytes);

/// Whether \p bytes are well-formed UTF-8 (no overlong forms, surrogates or
/// code points beyond U+10FFFF).
bool valid_utf8(std::string_view bytes);

/// Text decoded from bytes.
struct Decoded {
    std::string utf8;         ///< always well-formed UTF-8
    std::size_t replaced = 0; ///< U+FFFD replacement characters in it
};

/**
 * \p bytes read as \p encoding, without its byte-order mark when they start
 * with one. A byte sequence that is no character there (broken UTF-8, an odd
 * byte or a lone surrogate in UTF-16) becomes U+FFFD; replaced counts those
 * and any U+FFFD the text itself held.
 */
Decoded decode(std::string_view bytes, Encoding encoding);

/// The character of byte \p b in Windows-1256 (bytes below 0x80 are ASCII).
char16_t windows1256(unsigned char b);

/// The number of U+FFFD characters in UTF-8 \p text.
std::size_t replacement_count(std::string_view text);

} // namespace import
