/// \file labels.h
/// \brief The Persian words the writer itself puts into the document.
#pragma once

namespace report_docx::labels {

/// Table caption: "جدول n – caption".
inline constexpr const char* TABLE = "جدول";
/// Before the number of an appendix table: "جدول پ-n – caption".
inline constexpr const char* APPENDIX_PREFIX = "پ-";
/// Figure caption: "شکل n – caption".
inline constexpr const char* FIGURE = "شکل";
/// Between the number and the caption: blank, en dash (U+2013), blank.
inline constexpr const char* CAPTION_DASH = " \u2013 ";

}  // namespace report_docx::labels
