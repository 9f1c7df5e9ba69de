/// \file png.h
/// \brief The pixel size of a PNG image, from its IHDR chunk.
#pragma once

#include <cstdint>
#include <string_view>

namespace report_docx {

struct PngSize {
    std::uint32_t width = 0, height = 0;
};

/// Width and height of the PNG data (signature, then IHDR as the first
/// chunk, PNG 1.2 §11.2.2).  Throws std::invalid_argument when the data is
/// not a PNG or its size is zero.
PngSize png_size(std::string_view bytes);

}  // namespace report_docx
