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

/// Descriptions of failures; %1, %2 are filled in by the caller.
inline constexpr const char* PDF_NOT_REPLACEABLE = "cannot replace the existing file %1";
inline constexpr const char* PROFILE_FAILED = "cannot prepare a temporary profile: %1";
inline constexpr const char* NOT_STARTED = "cannot start %1: %2";
inline constexpr const char* CRASHED = "%1 crashed";
inline constexpr const char* EXIT_STATUS = "%1 ended with exit status %2";
inline constexpr const char* TIMED_OUT = "%1 had not finished after %2 s and was stopped";
inline constexpr const char* MOVE_FAILED = "cannot move %1 to %2";
inline constexpr const char* CONVERTER_MISSING = "docx2pdf.exe was not found on the PATH";
inline constexpr const char* COM_FAILED = "%1 failed: %2";

} // namespace pdf_export::texts
