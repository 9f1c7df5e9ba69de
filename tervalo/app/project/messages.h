/**
 * \file messages.h
 * \brief Every user-facing text of the project document: validation
 *   messages, file-error messages, the new-project title.
 *
 * Texts are UTF-8 Persian. Placeholders {0}, {1}, ... are filled by fill().
 */
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <system_error>

namespace project::msg {

// Validation, in the order the checks run.
inline constexpr std::string_view NO_LAYERS = "هیچ لایه‌ای تعریف نشده است.";
inline constexpr std::string_view NO_SAMPLES = "هیچ نمونه‌ای وارد نشده است.";
inline constexpr std::string_view NO_VALID_SPT = "هیچ آزمایش SPT معتبری وارد نشده است.";
inline constexpr std::string_view BAD_LAYER_DEPTHS = "عمق‌های یکی از لایه‌ها نامعتبر است.";
inline constexpr std::string_view SAMPLE_WITHOUT_DEPTH = "عمق یکی از نمونه‌ها خالی است.";
/// An unknown `fc_missing` of `site`: {0} the value as written.
inline constexpr std::string_view UNKNOWN_FC_MISSING =
    "مقدار «\u2068{0}\u2069» برای درصد ریزدانه در لایهٔ بدون نمونه شناخته نیست؛ مقدار مجاز \u2066nearest\u2069 (نزدیک‌ترین "
    "نمونه) یا \u2066clean\u2069 (ماسهٔ تمیز) است.";

// A value of a table: {0} the table's name, {1} the row (Persian digits),
// {2} the column's heading, {3} what is wrong with it (below).
inline constexpr std::string_view CELL_AT = "{0}، ردیف {1}، ستون «{2}»: {3}";
// A row of a table as a whole: {0} the table, {1} the row, {2} what is wrong.
inline constexpr std::string_view ROW_AT = "{0}، ردیف {1}: {2}";
// What is wrong with one value: {0} the value, {1} and {2} bounds.
inline constexpr std::string_view NOT_A_NUMBER = "«{0}» عدد نیست.";
inline constexpr std::string_view BELOW_MIN = "مقدار {0} ممکن نیست؛ کمترین مقدار {1} است.";
inline constexpr std::string_view NOT_ABOVE_MIN = "مقدار {0} ممکن نیست؛ باید بیشتر از {1} باشد.";
inline constexpr std::string_view ABOVE_MAX = "مقدار {0} ممکن نیست؛ بیشترین مقدار {1} است.";
inline constexpr std::string_view OUTSIDE_USUAL = "مقدار {0} غیرعادی است؛ معمولاً بین {1} و {2} است.";
inline constexpr std::string_view BELOW_USUAL = "مقدار {0} غیرعادی است؛ معمولاً کمتر از {1} نیست.";
inline constexpr std::string_view ABOVE_USUAL = "مقدار {0} غیرعادی است؛ معمولاً بیشتر از {1} نیست.";
// Values that contradict others: {0} the value, then the others.
// {1} the other layer's row, {2} its bottom.
inline constexpr std::string_view LAYERS_OVERLAP =
    "لایه از عمق {0} متر شروع می‌شود، بالاتر از کف لایهٔ ردیف {1} ({2} متر)؛ لایه‌ها روی هم افتاده‌اند.";
// {1} the bottom of the deepest layer.
inline constexpr std::string_view BELOW_BOREHOLE =
    "عمق {0} متر پایین‌تر از کف آخرین لایه ({1} متر) است؛ نمونه نمی‌تواند از گمانه عمیق‌تر باشد.";
// {1} the heading of the size before it, {2} that size.
inline constexpr std::string_view SIZES_OUT_OF_ORDER =
    "{0} کوچک‌تر از «{1}» همان ردیف ({2}) است؛ قطرهای مشخصه به این ترتیب بزرگ می‌شوند.";
// {1} the liquid limit.
inline constexpr std::string_view PI_ABOVE_LL =
    "نشانهٔ خمیری {0} بیشتر از حد روانی همان ردیف ({1}) است.";
// {0} the headings summed, {1} their sum.
inline constexpr std::string_view FRACTIONS_ABOVE_100 = "مجموع درصدهای {0} برابر {1} است و از ۱۰۰ بیشتر است.";
// A warning of the command line, before its text.
inline constexpr std::string_view WARNING_PREFIX = "هشدار: ";

// A site of several boreholes. {0} the borehole's name (isolated, see
// borehole_named) and {1} a message about it: a sentence after a colon, a
// place in a table ("جدول …، ردیف …") after a comma.
inline constexpr std::string_view BOREHOLE_SAYS = "گمانهٔ {0}: {1}";
inline constexpr std::string_view BOREHOLE_AT = "گمانهٔ {0}، {1}";
// A borehole without a usable name: {0} its place in the list (Persian digits).
inline constexpr std::string_view BOREHOLE_NUMBER = "شمارهٔ {0}";
inline constexpr std::string_view BOREHOLES_EMPTY = "فهرست «boreholes» هیچ گمانه‌ای ندارد؛ دست‌کم یک گمانه لازم است.";
inline constexpr std::string_view BOREHOLE_NOT_OBJECT = "گمانهٔ {0} در فهرست «boreholes» یک شیء نیست.";
inline constexpr std::string_view BOREHOLE_NO_NAME =
    "گمانهٔ {0} نام ندارد؛ هر گمانه باید نامی یکتا (مانند \u2066BH-01\u2069) داشته باشد.";
// {0} the name, {1} and {2} the places of the two boreholes.
inline constexpr std::string_view BOREHOLE_NAME_TWICE =
    "دو گمانه (شمارهٔ {1} و {2}) نام «{0}» را دارند؛ نام هر گمانه باید یکتا باشد.";
// {0} the table that a site keeps in each borehole instead.
inline constexpr std::string_view TABLE_OUTSIDE_BOREHOLES =
    "پروژه گمانه‌ها را جداگانه دارد، ولی جدول «{0}» بیرون از گمانه‌ها خالی نیست؛ جای داده‌های هر گمانه درون همان گمانه است.";

// Choosing a borehole on the command line: {0} the project file, {1} the
// number of boreholes (Persian digits), {2} their names, {3} the name asked for.
inline constexpr std::string_view CHOOSE_BOREHOLE =
    "پروژهٔ «{0}» {1} گمانه دارد ({2})؛ یکی را با \u2066--borehole NAME\u2069 برگزینید.";
inline constexpr std::string_view NO_SUCH_BOREHOLE = "پروژهٔ «{0}» گمانه‌ای به نام «{3}» ندارد؛ گمانه‌های آن: {2}.";
inline constexpr std::string_view NO_BOREHOLES =
    "پروژهٔ «{0}» گمانه‌های جداگانه ندارد و خودش یک گمانه است؛ \u2066--borehole\u2069 را کنار بگذارید.";

// Tests outside every layer (warnings; the analysis runs): {0} what was
// tested, {1} its depth, {2} and {3} the top and bottom of the last layer
// (all in Persian digits, metres).
inline constexpr std::string_view WHAT_SPT = "آزمایش SPT";
inline constexpr std::string_view WHAT_SAMPLE = "نمونهٔ طبقه‌بندی";
inline constexpr std::string_view TEST_BELOW_LAST =
    "{0} در عمق {1} متر پایین‌تر از کف آخرین لایه ({3} متر) است و با همان لایه ارزیابی می‌شود.";
inline constexpr std::string_view TEST_IN_GAP =
    "{0} در عمق {1} متر در فاصلهٔ میان لایه‌ها است و با آخرین لایه ({2} تا {3} متر) ارزیابی می‌شود.";
// New project.
inline constexpr std::string_view TEMPLATE_TITLE = "بررسی استعداد و ارزیابی وقوع روانگرایی خاک";

// Reading: {0} the file, {1} the fault.
inline constexpr std::string_view READ_FAILED = "فایل پروژه «{0}» خوانده نشد: {1}";
inline constexpr std::string_view CANNOT_OPEN = "باز کردن فایل ممکن نشد ({0}).";
inline constexpr std::string_view CANNOT_READ = "خواندن فایل ممکن نشد ({0}).";
inline constexpr std::string_view NOT_JSON = "محتوای فایل JSON معتبر نیست: {0}";
// The JSON reader's fault, placed: {0} line, {1} column, {2} the reader's words.
inline constexpr std::string_view SYNTAX_AT = "خطای نگارشی در خط {0}، ستون {1} ({2}).";
inline constexpr std::string_view NUMBER_OUT_OF_RANGE = "عددی در فایل بزرگ‌تر از حد قابل نمایش است ({0}).";
inline constexpr std::string_view TOO_DEEP = "ساختار فایل بیش از {0} سطح تودرتو است (در بایت {1}).";
inline constexpr std::string_view ROOT_NOT_OBJECT = "محتوای فایل یک شیء JSON نیست.";
inline constexpr std::string_view NOT_OBJECT = "عضو «{0}» باید یک شیء باشد.";
inline constexpr std::string_view NOT_LIST = "عضو «{0}» باید یک فهرست باشد.";
inline constexpr std::string_view ROW_NOT_OBJECT = "ردیف {1} از «{0}» یک شیء نیست.";
inline constexpr std::string_view NOT_SCALAR = "مقدار «{0}» باید عدد، متن یا خالی باشد.";

// Writing: {0} the file, {1} the fault.
inline constexpr std::string_view WRITE_FAILED = "فایل پروژه «{0}» ذخیره نشد: {1}";
inline constexpr std::string_view CANNOT_ENCODE = "داده‌ها قابل تبدیل به متن JSON نیستند ({0}).";
inline constexpr std::string_view CANNOT_CREATE_TEMP = "ساختن فایل موقت در کنار آن ممکن نشد ({0}).";
inline constexpr std::string_view CANNOT_WRITE = "نوشتن داده‌ها ممکن نشد ({0}).";
inline constexpr std::string_view CANNOT_REPLACE = "جایگزینی فایل قبلی ممکن نشد ({0}).";

// Causes of a failed read or write, ahead of the system's own description.
inline constexpr std::string_view SYS_DISK_FULL = "فضای خالی دیسک کافی نیست";
inline constexpr std::string_view SYS_NO_PERMISSION = "اجازهٔ دسترسی به این مسیر نیست";
inline constexpr std::string_view SYS_NOT_FOUND = "فایل یا پوشهٔ آن وجود ندارد";
inline constexpr std::string_view SYS_IN_USE =
    "فایل در برنامهٔ دیگری باز است؛ آن را در آن برنامه ببندید و دوباره بکوشید";

/// \p text with each {i} replaced by the i-th of \p args.
std::string fill(std::string_view text, std::initializer_list<std::string> args);

/// Why a system call failed: a Persian cause for the usual faults (full
/// disk, no permission, missing folder) and the system's own description.
std::string system_reason(const std::error_code& ec);

/// A path as UTF-8 text, for messages.
std::string path_text(const std::filesystem::path& p);

} // namespace project::msg
