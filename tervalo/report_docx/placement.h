/// \file placement.h
/// \brief How wide the report places its figures: the one place these widths
///   are written.  The report's chapters place the figures at them, and the
///   figures size their texts for them (a text must read at least 7 pt on
///   the page).  Plain constants, so that the figures need nothing else of
///   the report.
#pragma once

namespace report_docx {

/// The gradation figure (chapter 3), cm.
inline constexpr double GRADATION_FIGURE_CM = 16.0;
/// The factor-of-safety profile (chapter 5), cm.
inline constexpr double FS_FIGURE_CM = 17.0;

}  // namespace report_docx
