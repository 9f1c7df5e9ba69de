/**
 * \file word_com.h
 * \brief Conversion through Microsoft Word's automation interface (Windows,
 *   no Qt).
 */
#pragma once

#ifdef _WIN32

#include <string>

namespace pdf_export {

/**
 * Saves docx as PDF at pdf with a Word instance of its own (ProgID
 * "Word.Application", never the user's open Word), on the calling thread:
 * COM initialised as a single-threaded apartment, Word hidden with alerts
 * off, the document opened read-only, saved as PDF (format 17), closed
 * without saving, Word quit, COM uninitialised. Close, Quit and the
 * uninitialisation run even after a failure.
 * \throws std::runtime_error (UTF-8 description) on the first failure, once
 *   the clean-up has run.
 */
void _word_com(const std::wstring& docx, const std::wstring& pdf);

} // namespace pdf_export

#endif
