/// \file units.h
/// \brief Every unit conversion of the document writer, in one place.
///
/// WordprocessingML measures lengths in twentieths of a point (twips, dxa),
/// font sizes in half-points and DrawingML extents in EMU (ECMA-376 Part 1
/// §17.18.68 ST_HpsMeasure, §20.1.10.16 ST_Coordinate).
#pragma once

#include <cmath>

namespace report_docx::units {

/// Text block width of the A4 page with 2.0 cm side margins, cm.
inline constexpr double TEXT_WIDTH_CM = 17.0;

/// cm → twips, to the nearest whole twip (1 in = 2.54 cm = 1440 twips).
inline long twips_from_cm(double cm) { return std::lround(cm * 1440.0 / 2.54); }
/// pt of spacing → twips (1 pt = 20 twips).
inline long twips_from_pt(double pt) { return std::lround(pt * 20.0); }
/// Font size in pt → half-points, integer part.
inline long half_points(double pt) { return static_cast<long>(2.0 * pt); }
/// Line spacing as a multiple of single → w:line with w:lineRule "auto".
inline long line_from_multiple(double m) { return std::lround(m * 240.0); }
/// cm → EMU (1 cm = 360000 EMU).
inline long long emu_from_cm(double cm) { return std::llround(cm * 360000.0); }

}  // namespace report_docx::units
