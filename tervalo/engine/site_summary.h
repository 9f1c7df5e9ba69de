/**
 * \file site_summary.h
 * \brief What the boreholes of a site say together: per magnitude and
 *   method each borehole's liquefiable zones, their thickness, the LPI and
 *   its class, the settlement and the largest PL; the governing borehole;
 *   the site's verdict.
 *
 * Each borehole is analysed on its own (analyze() of its borehole_view());
 * the summary only compares the results, it computes nothing new.
 *
 * Rules:
 * - A borehole's verdict at magnitude M is verdict() of its smallest
 *   factors of safety at M among its evaluated tests (NCEER, Idriss and
 *   Boulanger): the layer rule applied to the whole hole. A borehole with no
 *   evaluated test (empty_profile()) has no verdict: nothing in it was
 *   judged, which is not the same as "safe".
 * - The governing borehole of a magnitude and method is the one with the
 *   largest LPI, then the largest settlement, then the first in the
 *   project's order.
 * - The site's verdict at M is the most severe verdict of its boreholes
 *   (LIQ, then BORDER, MARGIN, OK, NL): the ground of a site is as safe as
 *   its worst borehole, since a structure over any of them must bear what
 *   happens there. Absent when no borehole has a verdict at M.
 * - Boreholes may override the magnitudes; the summary's magnitudes are
 *   those of every borehole, each once, in order of first appearance, and
 *   a borehole analysed without M has no entry for it.
 */
#pragma once

#include "engine/analysis.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// One borehole, one magnitude, one method.
struct BoreholeMethod {
    std::vector<Interval> zones;            ///< liquefiable zones, m, top down
    double thickness = 0.0;                 ///< their total thickness, m
    double lpi = 0.0;                       ///< liquefaction potential index
    LpiClass lpi_class = LpiClass::VeryLow; ///< class of `lpi`
    double settle = 0.0;                    ///< settlement, m
    std::optional<double> fs_min;           ///< smallest FS of the evaluated tests; absent: none or all NL
    std::optional<double> PL_max;           ///< largest PL, 0–1; Idriss and Boulanger only
};

/// One borehole at one magnitude.
struct BoreholeAtM {
    BoreholeMethod nceer;
    BoreholeMethod ib;
    /// verdict(nceer.fs_min, ib.fs_min); absent when no test was evaluated.
    std::optional<Verdict> verdict;
};

/// The site at one magnitude.
struct SiteAtM {
    double M = 0.0;
    /// One per borehole, in the project's order; absent for a borehole not
    /// analysed at M.
    std::vector<std::optional<BoreholeAtM>> boreholes;
    std::optional<std::size_t> governing_nceer; ///< index of the governing borehole by NCEER
    std::optional<std::size_t> governing_ib;    ///< index of the governing borehole by I&B
    std::optional<Verdict> verdict;             ///< the site's verdict
    std::optional<std::size_t> verdict_from;    ///< the first borehole with that verdict
};

/// A borehole as the summary names it.
struct BoreholeLabel {
    std::string name;
    std::optional<double> chainage;  ///< m along the section line
    std::optional<double> elevation; ///< ground level, m
};

struct SiteSummary {
    std::vector<BoreholeLabel> boreholes; ///< in the project's order
    std::vector<SiteAtM> mags;            ///< in order of first appearance
};

/// How severe a verdict is, for the site's: LIQ 4, BORDER 3, MARGIN 2,
/// OK 1, NL 0.
int severity(Verdict v);

/// Every borehole whose verdict at \p m is the site's, in the project's
/// order (the site's verdict comes from each of them, not only from the
/// first); empty when the site has no verdict at \p m.
std::vector<std::size_t> giving_verdict(const SiteAtM& m);

/**
 * The summary of the results \p results of the boreholes \p boreholes (the
 * same length, the same order).
 * \throws std::invalid_argument when the lengths differ.
 */
SiteSummary summarize(const std::vector<BoreholeLabel>& boreholes, const std::vector<AnalysisResult>& results);

/**
 * The analysis of every borehole of \p doc, in order: analyze() of each
 * borehole_view(); one result for a project without `boreholes`.
 * \throws Error as analyze() does, with the borehole's frame outermost
 *   when \p doc has `boreholes`.
 */
std::vector<AnalysisResult> analyze_boreholes(const ProjectDocument& doc);

/// The labels of the boreholes of \p doc: names (borehole_name), chainage
/// and elevation read with num().
std::vector<BoreholeLabel> borehole_labels(const ProjectDocument& doc);

/**
 * The summary as JSON: {"boreholes": [{"name", "chainage", "elevation"}],
 * "mags": [M...], "by_M": {M: {"boreholes": [null | {"name", "verdict"
 * (code or null), "nceer": {...}, "ib": {...}}], "governing": {"nceer":
 * name, "ib": name}, "verdict": code or null, "verdict_borehole": name or
 * null}}}, magnitudes keyed by mag_key(). A method record holds `zones`
 * ([[top, bottom]...], m), `thickness`, `lpi`, `lpi_class`, `settle` (m),
 * `fs_min` and, for `ib`, `PL_max` (null without an evaluated test).
 */
ProjectDocument to_json(const SiteSummary& summary);

} // namespace engine
