/// \file png.h
/// \brief A report's PNG pictures, made or on their way, and the pixel size
/// of PNG data from its IHDR chunk.
#pragma once

#include <cstdint>
#include <future>
#include <string>
#include <string_view>
#include <variant>

namespace report_docx {

/// A PNG image held in memory: the bytes of a .png file.
struct PngBytes {
    std::string bytes;
};

/// A PNG image still being made on another thread: its size in pixels now,
/// its bytes when the document is saved (save waits for them, and fails
/// with the maker's exception when there are none).
struct PendingPng {
    int width = 0;
    int height = 0;
    std::shared_future<PngBytes> png;  ///< must be valid
};

/// A figure's picture, made already or on its way.
using Png = std::variant<PngBytes, PendingPng>;

struct PngSize {
    std::uint32_t width = 0, height = 0;
};

/// Width and height of the PNG data (signature, then IHDR as the first
/// chunk, PNG 1.2 §11.2.2).  Throws std::invalid_argument when the data is
/// not a PNG or its size is zero.
PngSize png_size(std::string_view bytes);

}  // namespace report_docx
