/**
 * \file import_texts.h
 * \brief The messages of an import of table rows (window and command line).
 *   UTF-8; numbers come in already written in Persian digits.
 */
#pragma once

#include <string>

namespace import::texts {

/// "ردیف {row}، ستون {col} («{heading}»): «{text}» عدد نیست."
inline std::string not_a_number(const std::string& row, const std::string& col, const std::string& heading,
                                const std::string& text)
{
    return "ردیف " + row + "، ستون \u2068" + col + "\u2069 («" + heading + "»): «\u2068" + text
        + "\u2069» عدد نیست.";
}
inline const std::string NO_HEADING =
    "در سطر نخست پرونده هیچ سرستون شناخته\u200cشده\u200cای نیست؛ سرستون\u200cها باید نام ستون\u200cهای جدول "
    "یا نام فیلدهای پرونده پروژه (مانند depth یا top) باشند.";
inline const std::string NO_ROWS = "پرونده هیچ ردیف داده\u200cای ندارد.";
inline const std::string NOTHING_MAPPED = "هیچ ستونی به فیلدی نسبت داده نشده است.";

} // namespace import::texts
