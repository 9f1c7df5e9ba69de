/// \file chapters.h
/// \brief The parts of the report in document order.  Each writes its
///   blocks to the writer and reads nothing but the analysis (and, for the
///   cover, the report particulars).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/analysis.h"
#include "report_docx/r.h"
#include "report_docx/report/build_report.h"
#include "report_docx/report/heads.h"

namespace report_docx {

/// The page header: the title (or a default), an en dash, the project name.
std::string header_text(const engine::ProjectDocument& info);

/// The document properties: the title (or the cover's default), the
/// project and borehole as subject, the author.
void write_properties(R& r, const engine::ProjectDocument& info);
/// Cover page and the page break after it.
void write_cover(R& r, const engine::ProjectDocument& info);
/// 1. Introduction: purpose (the magnitudes \p mags), references, the
/// outline \p outline.
void write_chapter1(R& r, const std::vector<double>& mags, std::string_view outline);
/// 2. Site data: layering, classification tests, SPT results;
/// \p summary_place the chapter or section of the layers' summary table,
/// which the notes on tests outside every layer name.
void write_chapter2(R& r, const engine::AnalysisResult& res, Heads& heads, std::string_view summary_place);
/// The criteria of Standard 2800 (clause 6-3-1-1-1 and its exemptions), no heading.
void write_criteria_2800(R& r);
/// 3. Susceptibility by Standard 2800, from a new page: the criteria
/// (write_criteria_2800; not in a nested part, whose report states them
/// once) and the results of \p res.
void write_chapter3(R& r, const engine::AnalysisResult& res, const Png& gradation_png, Heads& heads);
/// The criteria of Part 7 (clause 7-7-3-1-1) and their table, no heading.
void write_criteria_m7(R& r);
/// 4. Susceptibility by Part 7, on the same page: the criteria
/// (write_criteria_m7; not in a nested part) and the results of \p res.
void write_chapter4(R& r, const engine::AnalysisResult& res, Heads& heads);
/// The closing sentence of chapter 4 for conditional layers: what their
/// samples (the checks with a conditional result) lack, named item by item —
/// the plasticity index, the liquid limit, the water content.
std::string conditional_sentence(const std::vector<engine::CheckM7Result>& checks);
/// 5. Triggering, from a new page: method, equations and the input
/// parameters of \p site (sections 5-1 to 5-6).
void write_chapter5_method(R& r, const engine::Site& site, Heads& heads);
/// 5. Triggering, continued: results per magnitude, the figure and the
/// comparison of magnitudes (sections 5-7 and 5-8); \p consequences_section
/// the number of the section its notes refer to for the probability.
void write_chapter5_results(R& r, const engine::AnalysisResult& res, const Png& fs_png, Heads& heads,
                            std::string_view consequences_section);
/// 6. Summary, from a new page, with the consequences of liquefaction
/// (write_consequences) after its summary table.
void write_chapter6(R& r, const engine::AnalysisResult& res, const Png& settlement_png, Heads& heads);

/// The occurrence sentence of magnitude \p M in chapter 6: the liquefiable
/// zones by each method (their number and extent, pointing to the
/// consequences table, when there are more than MAX_LISTED_ZONES), or that
/// no depth liquefies.
std::string occurrence_sentence(const engine::AnalysisResult& res, double M);

/// The summary at the front, on a page of its own after the contents: per
/// magnitude the smallest factors of safety with their depths, the combined
/// verdict and the consequences; the liquefiable zones; the main
/// assumptions.  Without any evaluated depth, a sentence saying so in place
/// of the table.
void write_summary(R& r, const engine::AnalysisResult& res);

/// 6-1. The consequences of liquefaction: their definitions as equations
/// (15) to (22) (write_consequence_definitions; in a nested part a
/// sentence pointing to them instead), one table per magnitude and method,
/// the settlement figure \p settlement_png and a sentence per magnitude.
void write_consequences(R& r, const engine::AnalysisResult& res, const Png& settlement_png, Heads& heads);
/// The definitions of the consequences: zones, LPI, settlement and the
/// probability of liquefaction, with their equations; no heading.
void write_consequence_definitions(R& r);

/// The consequences of \p res at magnitude \p M; all zero when it has none.
engine::ProfilePair profile_pair(const engine::AnalysisResult& res, double M);
/// A depth or thickness (m) in the consequences: two decimals, Latin digits.
std::string depth_text(double z);
/// A liquefiable zone: "2.00–4.50" (m).
std::string zone_text(const engine::Interval& z);
/// A liquefaction potential index: two decimals.
std::string lpi_text(double lpi);
/// A settlement given in m, printed in cm with one decimal (0.0523 → "5.2").
std::string settlement_cm_text(double settle_m);
/// A probability of liquefaction given as 0–1, printed in percent with one
/// decimal (0.159 → "15.9"); "—" when absent (no probability for the method).
std::string pl_text(std::optional<double> PL);
/// The sentence on the consequences at magnitude \p M: LPI and class and
/// settlement by both methods, or that nothing liquefies.
std::string consequence_sentence(const engine::AnalysisResult& res, double M);
/// The recommendations for \p res, in order.
std::vector<std::string> recommendations(const engine::AnalysisResult& res);
/// 7. Recommendations.
void write_chapter7(R& r, const engine::AnalysisResult& res);
/// Appendix A, from a new page: its heading and write_appendix_body.
void write_appendix(R& r, const engine::AnalysisResult& res);
/// The appendix of \p res without a heading: every intermediate quantity
/// per evaluated SPT depth and method, its tables numbered apart from the
/// chapters'; \p methods_chapter the number of the chapter of the equations.
void write_appendix_body(R& r, const engine::AnalysisResult& res, std::string_view methods_chapter);
/// The site's verdict at the magnitude of \p m, with every borehole that
/// gives it, or that no borehole has one; then the boreholes without a verdict
/// at that magnitude, named.
std::string site_verdict_sentence(const engine::SiteSummary& summary, const engine::SiteAtM& m);

// The one-borehole report's chapters, headed as the vocabulary numbers them.
void write_chapter1(R& r, const engine::AnalysisResult& res);
void write_chapter2(R& r, const engine::AnalysisResult& res);
void write_chapter3(R& r, const engine::AnalysisResult& res, const Png& gradation_png);
void write_chapter4(R& r, const engine::AnalysisResult& res);
void write_chapter5_method(R& r, const engine::AnalysisResult& res);
void write_chapter5_results(R& r, const engine::AnalysisResult& res, const Png& fs_png);
void write_chapter6(R& r, const engine::AnalysisResult& res, const Png& settlement_png);
void write_consequences(R& r, const engine::AnalysisResult& res, const Png& settlement_png);

/// Calls \p progress, when given, with \p percent and \p message.
void report_step(const Progress& progress, int percent, std::string_view message);
/// The end of every report: the references, the document control, then
/// the contents completed and the document saved to \p out_docx.
void finish_report(R& r, const engine::ProjectDocument& info, const Provenance& provenance, const Progress& progress,
                   const std::filesystem::path& out_docx);
/// The references the report relies on, from a new page.
void write_references(R& r);
/// Document control: the project file, program and analysis date of
/// \p provenance, the revision line and the prepared / checked / approved
/// block (the author of \p info as preparer).
void write_document_control(R& r, const engine::ProjectDocument& info, const Provenance& provenance);

}  // namespace report_docx
