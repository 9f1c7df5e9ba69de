/**
 * \file word_converter.h
 * \brief Conversion through the external command-line converter docx2pdf,
 *   which drives Microsoft Word (Windows, no Qt).
 */
#pragma once

#ifdef _WIN32

#include <chrono>
#include <string>

namespace pdf_export {

/**
 * Runs docx2pdf.exe, found on the PATH, with the arguments docx and pdf
 * (absolute paths), without a shell and without a window; its output is
 * discarded. A run still busy after timeout is stopped with its children.
 * \throws std::runtime_error (UTF-8 description) when the converter is not
 *   on the PATH, cannot be started, ends with a non-zero status or overstays.
 */
void _word_converter(const std::wstring& docx, const std::wstring& pdf,
                     std::chrono::milliseconds timeout);

} // namespace pdf_export

#endif
