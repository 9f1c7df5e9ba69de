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

/**
 * Runs exe headless on docx with a private profile (its own
 * -env:UserInstallation, removed afterwards) and the arguments
 * "--headless", "--convert-to", "pdf", "--outdir", pdf's folder, docx.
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
