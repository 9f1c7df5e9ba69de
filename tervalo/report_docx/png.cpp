/*
 * Reads a PNG's pixel size from its first 33 bytes, without decoding the picture: png_size checks
 * the signature and the IHDR header, then takes width and height through be32.
 */
#include "report_docx/png.h"

#include <stdexcept>

namespace report_docx {

namespace {

std::uint32_t be32(std::string_view b, size_t at)
{
    // A plain char may be signed: without the step through unsigned char, byte 0x89 would widen to
    // 0xFFFFFF89 and spoil the bytes it is OR-ed with.
    auto u = [&](size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + k])); };
    return (u(0) << 24) | (u(1) << 16) | (u(2) << 8) | u(3);
}

}  // namespace

PngSize png_size(std::string_view bytes)
{
    static constexpr std::string_view SIGNATURE("\x89PNG\r\n\x1a\n", 8);
    // 33 bytes are the signature (8) and a whole IHDR chunk: length 4, type 4, data 13, CRC 4. The
    // CRC is not compared.
    if (bytes.size() < 33 || bytes.substr(0, 8) != SIGNATURE || be32(bytes, 8) != 13 || bytes.substr(12, 4) != "IHDR")
        throw std::invalid_argument("not a PNG image");
    const PngSize s{be32(bytes, 16), be32(bytes, 20)};
    if (s.width == 0 || s.height == 0 || s.width > 0x7FFFFFFF || s.height > 0x7FFFFFFF)
        throw std::invalid_argument("PNG image with an invalid size");
    return s;
}

}  // namespace report_docx
