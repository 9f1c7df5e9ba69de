/**
 * \file loadrules.h
 * \brief How the window fills its fields from a project document: the
 *   defaults and the magnitude padding, as pure functions.
 */
#pragma once

#include "engine/document.h"
#include "engine/site.h"

#include <array>
#include <string>

namespace project {

/// The site values as the window shows them after loading.
struct SiteValues {
    double gwt;                 ///< groundwater depth, m
    double df;                  ///< foundation depth, m
    double amax;                ///< peak ground acceleration, g
    std::array<double, 3> mags; ///< the three magnitude fields
    double er;                  ///< hammer energy ratio, %
    double cb;                  ///< borehole diameter correction
    double cs;                  ///< sampler correction
    double stickup;             ///< rod length above ground, m
    double f;                   ///< overburden correction exponent
    double pa;                  ///< atmospheric pressure, kPa
    /// Fines content where a layer has no sample: the file's `fc_missing`;
    /// missing or unknown reads as the nearest sample.
    engine::FcMissing fc_missing;
};

/**
 * Site values of \p doc, each read with engine::num and its load default
 * (the load_default column of engine::SITE_PARAMS, gwt 1.0 for one); a
 * missing or non-object `site` gives every default.
 *
 * Magnitudes: the file's `mags` list when present and not empty (a single
 * value counts as a list of one), otherwise engine::DEFAULT_MAGS (6.0, 6.5,
 * 7.0); then DEFAULT_MAGS appended; the first three entries, each read with
 * the magnitude's load default 6.0. So [7.5] gives 7.5, 6.0, 6.5 and
 * [7.0, null, 6.5] gives 7.0, 6.0, 6.5. Values are not clamped here.
 */
SiteValues load_site(const engine::ProjectDocument& doc);

/**
 * Text of the particulars field \p key of \p doc's `info`: "" when `info` or
 * the member is missing, or the member is null, "", zero or false; a text as
 * it is; an integer in decimal (12); a double in the file's number form
 * (12.5, 12.0, 5e-05); true as "true".
 */
std::string info_text(const engine::ProjectDocument& doc, const std::string& key);

/// Shortest decimal text that reads back to \p x, a whole value without a
/// fraction (12, 12.5, 5e-05, 1e+16); "" when \p x is not finite.
std::string shortest_text(double x);

} // namespace project
