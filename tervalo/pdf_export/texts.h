/**
 * \file texts.h
 * \brief Every text of the PDF conversion: the Persian sentence of a failed
 *   conversion, the engine names, the prefixes of the failure lines and the
 *   descriptions of this module's own failures.
 *
 * UTF-8, free of Qt so that the Windows-only sources share them.
 */
#pragma once

namespace pdf_export::texts {

/// First line of the text returned when no route made the PDF.
inline constexpr const char* NEEDS_OFFICE =
    "برای تولید PDF، نرم‌افزار Microsoft Word یا LibreOffice لازم است.";

/// Engine names returned on success; docx2pdf is the short name of the
/// external converter that drives Word (Windows only).
inline constexpr const char* ENGINE_WORD = "Microsoft Word";
inline constexpr const char* ENGINE_CONVERTER = "Microsoft Word (docx2pdf)";
inline constexpr const char* ENGINE_LIBREOFFICE = "LibreOffice";

/// Prefixes of the failure lines, one per route.
inline constexpr const char* PREFIX_WORD = "Word: ";
inline constexpr const char* PREFIX_CONVERTER = "docx2pdf: ";
inline constexpr const char* PREFIX_LIBREOFFICE = "LibreOffice: ";
/// Prefix of the line given when an old file at the PDF path cannot be replaced.
inline constexpr const char* PREFIX_PDF = "PDF: ";

/// Descriptions of failures, in Persian; %1, %2 are filled in by the caller.
inline constexpr const char* PDF_NOT_REPLACEABLE = "فایل موجود «%1» را نمی‌توان جایگزین کرد.";
inline constexpr const char* PROFILE_FAILED = "آماده کردن پروفایل موقت ممکن نشد: %1";
inline constexpr const char* NOT_STARTED = "اجرای %1 ممکن نشد: %2";
inline constexpr const char* CRASHED = "%1 به‌طور ناگهانی بسته شد.";
inline constexpr const char* EXIT_STATUS = "%1 با کد خروج %2 پایان یافت.";
inline constexpr const char* TIMED_OUT = "%1 پس از %2 ثانیه تمام نشده بود و متوقف شد.";
inline constexpr const char* STOPPED = "اجرای %1 لغو شد.";
inline constexpr const char* CANCELLED = "تبدیل لغو شد.";
inline constexpr const char* MOVE_FAILED = "انتقال «%1» به «%2» ممکن نشد.";
inline constexpr const char* CONVERTER_MISSING = "برنامهٔ docx2pdf.exe در مسیرهای PATH پیدا نشد.";
inline constexpr const char* NO_OBJECT = "شیئی برنگرداند.";
inline constexpr const char* COM_FAILED = "%1 ناموفق بود: %2";

} // namespace pdf_export::texts
