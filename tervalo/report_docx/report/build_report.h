/// \file build_report.h
/// \brief The Word report: analysis, both figures and the whole document in
///   one call.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/analysis.h"
#include "engine/document.h"

namespace report_docx {

/// Progress of a report: percent (5 to 95) and a Persian step message.
using Progress = std::function<void(int percent, const std::string& message)>;

/**
 * Writes the liquefaction report of \p project to \p out_docx.
 *
 * Runs engine::analyze on its own copy of the project, draws the gradation
 * figure and the factor-of-safety profile into a fresh temporary folder
 * (named tervalo_…, removed again before returning, also on failure), writes
 * the cover and chapters 1 to 7 and saves the document, replacing a file
 * at \p out_docx.  Nothing is written there unless the whole document was
 * built.  \p progress, when given, is called on the calling thread at nine
 * steps from 5 to 95 percent.
 *
 * The figures are drawn by the GUI thread, so a QApplication must exist and,
 * when this runs on another thread, the GUI thread must keep its event loop
 * running until the call returns.
 *
 * \return the analysis the report was written from.
 * \throws engine::Error from the analysis; std::runtime_error when the
 *   site has no earthquake magnitude, when the temporary folder cannot be
 *   made, or from the figures and the writer (for example a target file that
 *   cannot be written).
 */
engine::AnalysisResult build_report(const engine::ProjectDocument& project, const std::filesystem::path& out_docx,
                                    const Progress& progress = {});

}  // namespace report_docx
