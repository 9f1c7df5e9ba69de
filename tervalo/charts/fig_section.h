/**
 * \file fig_section.h
 * \brief Cross-section through the boreholes of a site: each borehole a
 *   column of its layers coloured by soil group, its water table, its
 *   liquefiable zones at one magnitude by both methods, and its LPI and
 *   settlement above it. Layers are never joined from hole to hole: the
 *   ground between the holes is not known.
 *
 * Rules of the figure:
 * - Horizontal placement: at the boreholes' `chainage` (m) when every
 *   borehole has one and no two share it; otherwise equally spaced in the
 *   project's order, the axis title saying that they are not at true
 *   distance. Holes at chainages so close that their texts, even turned,
 *   would run into one another also stand equally spaced, each chainage
 *   written at its hole on the axis.
 * - Vertical axis: elevation (m) when every borehole has an `elevation`,
 *   each column then starting at its ground level; otherwise depth below
 *   the ground surface (m, downwards).
 * - A column reaches down to the deepest of its layer bottoms and SPT test
 *   depths; a borehole with neither is drawn as a note, without a column
 *   or a water table. Left part: the layers coloured by soil group (soil_group()),
 *   each with its USCS symbol inside, upright when it fits, else turned a
 *   quarter, else left out. Right of it two narrow strips the height of the
 *   hole: the liquefiable zones by NCEER (left strip) and by Idriss &
 *   Boulanger (right strip), as the site summary gives them at M. The water
 *   table: a line across the column and a triangle beside it.
 * - Above each column, in rows labelled at the left: LPI and settlement
 *   (cm) by each method at M, one decimal, "—" when the borehole has no
 *   result at M or nothing was evaluated in it; the borehole's name
 *   nearest the column. A row whose widest text does not fit between the
 *   two closest columns is turned a quarter (reading upwards).
 * - The governing borehole of a method: its name bold and framed, and the
 *   values of that method bold.
 *
 * Items carry object names for what they show (SECTION_* below); every
 * item of a borehole also carries the property "borehole" (its index).
 *
 * Threads: as the other figures: drawn on the GUI thread only.
 */
#pragma once

#include "engine/analysis.h"
#include "engine/site_summary.h"
#include "figsize/figsize.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <filesystem>
#include <string_view>
#include <vector>

class QCustomPlot;

namespace charts {

/// Layout size of the figure, logical pixels: 12.5 in × 8 in, written at
/// 200 dpi as 2500 × 1600 pixels.
inline constexpr QSize SECTION_SIZE{figsize::SECTION.width, figsize::SECTION.height};

/// Soil groups of the columns, from the layer's USCS symbol.
enum class SoilGroup { Gravel, Sand, Silt, Clay, Organic, Fill, Unclassified };

/**
 * The group of a USCS symbol, read from its first part (of a dual symbol
 * such as "SP-SM", the first), case and blanks ignored: G… gravel, S… sand,
 * M… silt, C… clay, O… and Pt organic, "FILL" fill; anything else,
 * and no symbol, unclassified.
 */
SoilGroup soil_group(std::string_view uscs);

/// The fill of a soil group's layers and its name in the legend.
QColor soil_color(SoilGroup group);
QString soil_name(SoilGroup group);

/// Object names of the figure's items.
inline constexpr const char* SECTION_LAYER = "layer";          ///< QCPItemRect: a layer
inline constexpr const char* SECTION_HOLE = "hole";            ///< QCPItemRect: a column's outline
inline constexpr const char* SECTION_ZONE_NCEER = "zone nceer"; ///< QCPItemRect: a zone by NCEER
inline constexpr const char* SECTION_ZONE_IB = "zone ib";       ///< QCPItemRect: a zone by I&B
inline constexpr const char* SECTION_GWT = "gwt";              ///< QCPItemLine: a water table
inline constexpr const char* SECTION_NAME = "name";            ///< QCPItemText: a borehole's name
inline constexpr const char* SECTION_VALUE = "value";          ///< QCPItemText: LPI or settlement
inline constexpr const char* SECTION_USCS = "uscs";            ///< QCPItemText: a layer's symbol

/**
 * Builds the figure on \p plot (replacing what it held) and lays it out at
 * SECTION_SIZE, without rendering. plot.axisRect(0) holds the rows of
 * values above the section, plot.axisRect(1) the section itself (x:
 * chainage or borehole number, y: depth or elevation). GUI thread only.
 *
 * results[i] = engine::analyze(borehole_view(doc, i)); \p summary from
 * engine::summarize(engine::borehole_labels(doc), results); \p M the
 * magnitude drawn (callers pass *engine::design_magnitude of the site's
 * magnitudes). A summary without \p M draws every borehole without zones
 * and with "—" values.
 * \throws std::invalid_argument when \p results and the summary's
 *   boreholes differ in number.
 */
void build_section(QCustomPlot& plot, const engine::SiteSummary& summary,
                   const std::vector<engine::AnalysisResult>& results, double M);

/**
 * Draws the figure into \p path as a PNG at 200 dpi (2500 × 1600 pixels),
 * replacing an existing file. GUI thread only.
 * \throws std::runtime_error when the file cannot be written.
 */
void fig_section(const engine::SiteSummary& summary, const std::vector<engine::AnalysisResult>& results,
                 double M, const std::filesystem::path& path);

/// The figure as an image of 2500 × 1600 px tagged 200 dpi. GUI thread only.
QImage render_section(const engine::SiteSummary& summary,
                      const std::vector<engine::AnalysisResult>& results, double M);

} // namespace charts
