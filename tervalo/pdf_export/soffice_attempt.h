/**
 * \file soffice_attempt.h
 * \brief One LibreOffice conversion: run the executable, then put its output
 *   at the requested path.
 */
#pragma once

#include "pdf_export/convert.h"

#include <QString>

#include <optional>
#include <vector>

namespace pdf_export {

/// The target of LibreOffice's --convert-to: PDF through the Writer export
/// filter as PDF/A-2b (fonts embedded, as that standard requires) and
/// tagged, in the filter options' JSON form (LibreOffice 7.4 and later;
/// earlier versions make an ordinary PDF).  Options given here replace the
/// profile's export settings, so the pictures' lossless, full-resolution
/// export (soffice_profile) is repeated.
inline constexpr const char* PDF_TARGET =
    R"(pdf:writer_pdf_Export:{"SelectPdfVersion":{"type":"long","value":"2"},)"
    R"("UseTaggedPDF":{"type":"boolean","value":"true"},)"
    R"("ReduceImageResolution":{"type":"boolean","value":"false"},)"
    R"("UseLosslessCompression":{"type":"boolean","value":"true"}})";

/**
 * Runs exe headless on docx with a private profile (its own
 * -env:UserInstallation, removed afterwards) and the arguments
 * "--headless", "--convert-to", PDF_TARGET, "--outdir", pdf's folder, docx.
 * LibreOffice names its output after docx; when that differs from pdf, the
 * output is moved to pdf.
 * \param docx, pdf absolute paths.
 * \return nothing when the attempt ran without failure (whether or not a file
 *   is at pdf now), otherwise the description of the failure.
 */
std::optional<QString> _soffice_attempt(const QString& exe, const QString& docx,
                                        const QString& pdf, const ConvertOptions& options);

/**
 * As _soffice_attempt for several documents at once: one start of exe, one
 * private profile, every docx of \p items whose pdf lies in one folder given
 * on the same command line (one run per folder of the PDFs).
 * \param items absolute paths.
 * \return nothing when every run ended without failure (whether or not each
 *   PDF is there now), otherwise the description of the first failure.
 */
std::optional<QString> _soffice_attempt_all(const QString& exe, const std::vector<Conversion>& items,
                                            const ConvertOptions& options);

} // namespace pdf_export
