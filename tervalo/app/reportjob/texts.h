/**
 * \file texts.h
 * \brief The texts of the report job that its users see: its steps, its end
 *   messages and why it refuses or fails a request.
 */
#pragma once

#include <QStringView>

namespace reportjob::texts {

// file name when none is given
inline constexpr QStringView DEFAULT_NAME = u"Liquefaction_Report";
// steps of the job before the report's own
inline constexpr QStringView STEP_ANALYSIS = u"تحلیل داده‌ها";
inline constexpr QStringView STEP_FIGURES = u"ترسیم نمودارها";
// steps of the job after the report's own
inline constexpr QStringView STEP_PDF = u"تبدیل به PDF";
inline constexpr QStringView STEP_END = u"پایان";
// %1: the engine's name
inline constexpr QStringView PDF_MADE = u"فایل PDF با استفاده از %1 ساخته شد.";
// refused requests
inline constexpr QStringView NO_FORMAT = u"حداقل یکی از قالب\u200cهای Word یا PDF را انتخاب کنید.";
inline constexpr QStringView NAME_WITH_FOLDER =
    u"نام فایل «%1» نباید «/» یا «\\» داشته باشد؛ پوشه را در جای خودش بنویسید.";
// failures; %1: the folder exactly as given
inline constexpr QStringView FOLDER_FAILED = u"ساختن پوشه «%1» ممکن نشد.";
inline constexpr QStringView CANCELLED = u"ساختن گزارش لغو شد.";
// %1: the folder, %2: the reason
inline constexpr QStringView STAGING_FAILED = u"گزارش در پوشهٔ «%1» نوشته نشد: %2";
// %1: the file's name, %2: the reason
inline constexpr QStringView REPLACE_FAILED =
    u"«%1» جایگزین نشد: %2 اگر این فایل در برنامهٔ دیگری باز است، آن را ببندید و گزارش را دوباره بسازید.";
// after a failed conversion; %1: the file's name
inline constexpr QStringView OLD_PDF_KEPT = u"فایل PDF پیشین («%1») دست نخورده ماند؛ آن فایل از گزارش قبلی است.";

} // namespace reportjob::texts
