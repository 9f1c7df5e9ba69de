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

// Reading the file. Sizes and counts come in Persian digits.
inline std::string cannot_open(const std::string& reason) { return "پرونده باز نشد (" + reason + ")."; }
inline std::string cannot_read(const std::string& reason) { return "خواندن پرونده ممکن نشد (" + reason + ")."; }
inline std::string file_too_large(const std::string& megabytes)
{
    return "پرونده بزرگ\u200cتر از " + megabytes + " مگابایت است و درون\u200cریزی نمی\u200cشود.";
}
inline std::string too_many_cells(const std::string& count)
{
    return "جدول پرونده بیش از " + count + " خانه دارد و درون\u200cریزی نمی\u200cشود.";
}
inline const std::string NOT_A_WORKBOOK =
    "پرونده یک کارپوشهٔ \u2066.xlsx\u2069 نیست: به\u200cصورت پروندهٔ فشردهٔ \u2066zip\u2069 باز نمی\u200cشود.";
inline const std::string NO_WORKSHEET = "کارپوشه هیچ کاربرگ خوانایی ندارد.";
inline const std::string SHARED_STRINGS_UNREADABLE =
    "فهرست متن\u200cهای مشترک کارپوشه (\u2066xl/sharedStrings.xml\u2069) خوانا نیست.";
/// A part of the workbook (a member of its zip), named as the zip names it.
inline std::string part_unreadable(const std::string& part)
{
    return "بخش «\u2066" + part + "\u2069» از کارپوشه خوانده نشد.";
}
inline std::string part_too_large(const std::string& part, const std::string& megabytes)
{
    return "بخش «\u2066" + part + "\u2069» از کارپوشه پس از گشودن بزرگ\u200cتر از " + megabytes + " مگابایت است.";
}
/// A text cell pointing past the workbook's list of texts: \p cell its
/// reference (such as C12), \p index the number it gives (Persian digits)
/// or its text when that is no number.
inline std::string missing_shared_string(const std::string& cell, const std::string& index)
{
    return "خانهٔ \u2066" + cell + "\u2069 به متن مشترک شمارهٔ \u2068" + index
        + "\u2069 اشاره می\u200cکند که در کارپوشه نیست؛ کارپوشه آسیب دیده است.";
}
/// Text that holds \p count replacement characters (U+FFFD): characters
/// lost before or while the file was read.
inline std::string replaced_characters(const std::string& count)
{
    return count + " نویسهٔ ناخوانا (\u2068\uFFFD\u2069) در متن پرونده هست: کدگذاری آن درست شناخته نشده "
                   "یا متن پیش از این آسیب دیده است.";
}

} // namespace import::texts
