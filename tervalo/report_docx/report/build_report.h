/// \file build_report.h
/// \brief The Word report, written from an analysis and its three figures.
///
/// The caller analyses the project once and hands the one result to the
/// figures and to the report (charts are widgets, drawn on the GUI thread):
///
///     const auto res = engine::analyze(project);
///     require_reportable(res);
///     Figures figures = ...;  // the gradation, FS profile and settlement figures of res
///     build_report(project, res, figures, out, progress);  // steps 30 to 95
///
/// Nothing here needs a QApplication or a particular thread.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/analysis.h"
#include "engine/document.h"
#include "engine/site_summary.h"
#include "report_docx/r.h"

namespace report_docx {

/// Progress of a report: percent (5 to 95) and a Persian step message.
using Progress = std::function<void(int percent, const std::string& message)>;

/// Where a report's input came from and what made it, for its document
/// control; an empty member prints as a dash (or, for the file, as not saved).
struct Provenance {
    std::string project_file;  ///< the project file's name as saved on disk
    std::string program;       ///< the program and version, as `--version` prints them
    std::string date;          ///< the date of the analysis, as printed
    /// The preparer's date in the sign-off table, as printed; empty: date.
    std::string prepared_date;
};

/// The report's figures, drawn from the analysis it is written from.
struct Figures {
    Png gradation;   ///< the gradation figure, chapter 3
    Png fs;          ///< the factor-of-safety profile, chapter 5
    Png settlement;  ///< the settlement with depth, chapter 6
};

/**
 * Refuses an analysis that no report can be written from: one whose site has
 * no earthquake magnitude.  build_report checks the same; a caller that draws
 * the figures first checks before drawing.
 *
 * \throws std::runtime_error when \p res has no earthquake magnitude.
 */
void require_reportable(const engine::AnalysisResult& res);

/**
 * Writes the liquefaction report to \p out_docx: the cover from the `info`
 * of \p project, chapters 1 to 7 from \p res (engine::analyze of
 * \p project) with \p figures, and saves the document, replacing a file at
 * \p out_docx, then the calculation appendix, the references and the
 * document control from \p provenance.  Nothing is written there unless the whole document was
 * built.  \p progress, when given, is called on the calling thread at seven
 * steps from 30 to 95 percent; an exception it throws stops the report.
 *
 * \throws std::runtime_error when \p res has no earthquake magnitude or the
 *   target file cannot be written; std::invalid_argument when a figure is
 *   not a PNG; whatever \p progress throws.
 */
void build_report(const engine::ProjectDocument& project, const engine::AnalysisResult& res, const Figures& figures,
                  const std::filesystem::path& out_docx, const Progress& progress = {},
                  const Provenance& provenance = {});

/**
 * Writes the report of a site of several boreholes to \p out_docx: the
 * cover from the `info` of \p project with the boreholes' names; the
 * contents; the site's summary; the introduction, the criteria of both
 * codes and the triggering method with its equations and the shared
 * parameters (the project's own `site`), each once; then one chapter per
 * borehole, headed with its name, holding its data, its susceptibility by
 * both codes, its triggering results (with the parameters in which it
 * differs from the shared ones) and its consequences and conclusion, parts
 * and sections numbered within the chapter; then the site chapter (the
 * comparison of the boreholes, the governing borehole and the site's
 * verdict per magnitude, the cross-section \p section); the
 * recommendations; the appendix with each borehole's calculation tables
 * under its name; the references and the document control.
 *
 * \p results holds engine::analyze of each borehole_view of \p project, in
 * order; \p summary is engine::summarize of them; \p figures the three
 * figures of each result, in the same order.  \p progress as for
 * build_report.
 *
 * \throws std::invalid_argument when the lengths of \p results, \p figures
 *   and the summary's boreholes differ or are zero, or a figure is not a
 *   PNG; std::runtime_error when a result has no earthquake magnitude or the
 *   target cannot be written; whatever \p progress throws.
 */
void build_site_report(const engine::ProjectDocument& project, const std::vector<engine::AnalysisResult>& results,
                       const engine::SiteSummary& summary, const std::vector<Figures>& figures, const Png& section,
                       const std::filesystem::path& out_docx, const Progress& progress = {},
                       const Provenance& provenance = {});

}  // namespace report_docx
