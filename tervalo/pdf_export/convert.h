/**
 * \file convert.h
 * \brief Conversion of the finished Word report to PDF with whatever office
 *   software the machine offers.
 *
 * Routes, in this order, the first success ending the search:
 *  1. Windows only: Microsoft Word through COM automation (`_word_com`);
 *  2. Windows only: the external converter docx2pdf, which drives Word;
 *  3. every platform: LibreOffice run headless, once per executable that
 *     `_soffice_candidates` offers.
 * Success means: an attempt ended without error and a file is at pdf.
 *
 * A conversion can be stopped from another thread through
 * ConvertOptions::stop: a LibreOffice run is then ended at once with all it
 * started, and no further route is tried. The Word routes (Windows) cannot be
 * interrupted once begun; the request is heeded before each route.
 */
#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <cstddef>
#include <stop_token>
#include <vector>

namespace pdf_export {

/// A font that LibreOffice is to replace, and the font files that bring the
/// font it is replaced by.
struct FontReplacement {
    QString font;        ///< the font the document names
    QString substitute;  ///< the family name inside the files
    QStringList files;   ///< file names in ConvertOptions::font_dir
};

/// Tuning of one conversion.
struct ConvertOptions {
    /// Folder holding the files of the replacements. When given, LibreOffice
    /// gets the files found there and sets each substitute in place of its
    /// font (a replacement none of whose files is found is left out); the
    /// .docx itself is left unchanged. Empty: no replacement.
    QString font_dir;
    /// The fonts to replace (see font_dir).
    std::vector<FontReplacement> replacements;
    /// Limit of one LibreOffice run (and of one run of the external
    /// converter); a run still busy after it is stopped.
    std::chrono::milliseconds timeout = std::chrono::seconds(240);
    /// Stops the conversion when a stop is requested on its source: the
    /// result is then a failure, and no PDF from this call stays at pdf.
    std::stop_token stop;
};

/// Outcome of `convert`.
struct ConvertResult {
    bool ok = false;
    /// On success the engine's name ("Microsoft Word", "Microsoft Word
    /// (docx2pdf)", "LibreOffice"); on failure the Persian sentence, a line
    /// feed and one line per failed attempt, joined by line feeds.
    QString text;
};

/**
 * Converts a Word document to PDF. Never throws.
 * \param docx path of an existing .docx file.
 * \param pdf path of the PDF to make; a file already there is replaced.
 * \param options fonts for LibreOffice and the time limit of one run.
 */
ConvertResult convert(const QString& docx, const QString& pdf,
                      const ConvertOptions& options = {});

/// One document of convert_all: an existing .docx and the PDF to make.
struct Conversion {
    QString docx;
    QString pdf;
};

/// The most LibreOffice processes one convert_all runs at once.
inline constexpr std::size_t MAX_OFFICES = 4;

/// How many offices convert_all shares \p documents among on a machine of
/// \p cores: one a core, no more than the documents or MAX_OFFICES, at
/// least one; one on Windows.
std::size_t office_count(std::size_t documents, unsigned cores);

/**
 * Converts several Word documents, as convert does one, but with one start
 * of LibreOffice and one private profile for each share of the documents
 * (instead of one per document: an office start costs seconds). LibreOffice
 * lays documents out on one core, so the documents are shared, in order,
 * among office_count offices that run at once, each with its own profile.
 * Each document that the first route leaves without a PDF goes on to the
 * next. On Windows the Word routes take the documents one by one. Two
 * documents must not share a file name without extension when their PDFs
 * share a folder. Never throws.
 * 
eturn one result per item, in the order of \p items.
 */
std::vector<ConvertResult> convert_all(const std::vector<Conversion>& items,
                                       const ConvertOptions& options = {});

} // namespace pdf_export
