/**
 * \file messages.h
 * \brief Every Persian text of the engine: error messages and context frames.
 *
 * Placeholders in braces are filled by fill() with Persian digits: {z} depth
 * (m), {v} a value, {name} a member name, {M} a magnitude.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::msg {

// Errors
inline constexpr std::string_view MISSING_MEMBER =
    "داده‌های پروژه ناقص است: بخش «{name}» وجود ندارد یا قالب آن نادرست است.";
inline constexpr std::string_view EFFECTIVE_STRESS =
    "تنش مؤثر قائم در عمق {z} متر صفر یا منفی است (σ'v = {v} kPa). "
    "علت محتمل: فاصلهٔ خالی میان لایه‌ها یا لایهٔ اولی که از سطح زمین شروع نمی‌شود "
    "بالای سطح آب زیرزمینی، یا وزن مخصوص لایه‌ها کمتر از ۹٫۸۱ kN/m³.";
inline constexpr std::string_view ZERO_CSR =
    "نسبت تنش چرخه‌ای (CSR) در عمق {z} متر صفر یا منفی است ({v})؛ "
    "شتاب بیشینهٔ زمین (amax) را بررسی کنید.";
inline constexpr std::string_view NEGATIVE_BLOW_COUNT =
    "عدد نفوذ معادل ماسهٔ تمیز (N1)60cs در عمق {z} متر منفی است ({v})؛ "
    "عدد SPT یا درصد ریزدانهٔ منفی وارد شده است.";
inline constexpr std::string_view NON_FINITE =
    "محاسبهٔ {name} در عمق {z} متر به مقدار نامتناهی یا نامعین رسید؛ "
    "بزرگای زلزله، فشار جو، نمای f و درصد ریزدانه را بررسی کنید.";
inline constexpr std::string_view NO_MAGNITUDE =
    "هیچ بزرگای زلزله‌ای برای ارزیابی وقوع روانگرایی تعریف نشده است.";

// SPT rows: why a row takes no part, or what in it was not read. {typed} is
// the cell as typed, {column} the column's name.
inline constexpr std::string_view SPT_NO_DEPTH = "عمق آزمایش وارد نشده است.";
inline constexpr std::string_view SPT_BAD_DEPTH = "عمق «{typed}» عدد نیست.";
inline constexpr std::string_view SPT_NO_COUNTS =
    "نه عدد نفوذ استاندارد و نه ضربات ۱۵ سانتی‌متر دوم و سوم وارد شده است.";
inline constexpr std::string_view SPT_NO_SECOND = "ضربات ۱۵ سانتی‌متر دوم وارد نشده است.";
inline constexpr std::string_view SPT_NO_THIRD = "ضربات ۱۵ سانتی‌متر سوم وارد نشده است.";
inline constexpr std::string_view SPT_BAD_COUNT =
    "«{typed}» در ستون {column} نه عدد است و نه نشانهٔ امتناع (مانند \u206650/10\u2069 یا \u2066R\u2069).";
inline constexpr std::string_view SPT_PASSED_OVER =
    "«{typed}» در ستون {column} خوانا نیست و در \u2066N\u2069 به کار نرفته است.";
inline constexpr std::string_view COLUMN_DEPTH = "عمق";
inline constexpr std::string_view COLUMN_N1 = "ضربات ۱۵ سانتی‌متر اول";
inline constexpr std::string_view COLUMN_N2 = "ضربات ۱۵ سانتی‌متر دوم";
inline constexpr std::string_view COLUMN_N3 = "ضربات ۱۵ سانتی‌متر سوم";
inline constexpr std::string_view COLUMN_N = "عدد نفوذ استاندارد";
/// A row left out, and a row evaluated although a cell was not read, as the
/// command line warns of them: {row} its number in the table, {why} the
/// issue's sentence.
inline constexpr std::string_view SPT_LEFT_OUT = "ردیف {row} جدول آزمایش‌های \u2066SPT\u2069 ارزیابی نشد: {why}";
inline constexpr std::string_view SPT_ROW_NOTE = "ردیف {row} جدول آزمایش‌های \u2066SPT\u2069: {why}";

// Context frames, outermost first
inline constexpr std::string_view FRAME_ANALYSIS = "تحلیل روانگرایی";
/// A borehole of a site: {name} its name, isolated.
inline constexpr std::string_view FRAME_BOREHOLE = "گمانهٔ \u2068{name}\u2069";
inline constexpr std::string_view FRAME_SPT = "آزمایش SPT در عمق {z} متر";
inline constexpr std::string_view FRAME_NCEER = "روش NCEER (Youd et al. 2001)، M = {M}";
inline constexpr std::string_view FRAME_IB = "روش Idriss و Boulanger (2014)، M = {M}";

/// Text of a number in Persian digits with "٫" as decimal separator,
/// shortest form up to 6 significant digits ("3.5" → "۳٫۵").
std::string fa_number(double x);

/// \p text with every {key} replaced by its value, in order.
std::string fill(std::string_view text,
                 const std::vector<std::pair<std::string_view, std::string>>& values);

} // namespace engine::msg
