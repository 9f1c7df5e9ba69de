/**
 * \file gradation.h
 * \brief Approximate gradation curves of samples and the liquefaction zones
 *   of Standard 2800 (4th edition), Appendix 9, Figure P9-1.
 *
 * A curve is rebuilt from the reported clay and fines contents, gravel and
 * the characteristic diameters D10, D30, D50, D60; diameters are read on it
 * by linear interpolation in log10 d. Particle sizes in mm, passing in % by
 * weight.
 */
#pragma once

#include "engine/document.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

/// One point of a gradation curve: diameter d (mm), percent passing p (%).
struct GradPoint {
    double d = 0.0;
    double p = 0.0;
    bool operator==(const GradPoint&) const = default;
};

/// Gradation curve: points with d and p both non-decreasing along the list.
using Curve = std::vector<GradPoint>;

/// One panel of Figure P9-1: fine-side (L) and coarse-side (R) boundaries of
/// the susceptible (S) and very susceptible (VS) zones.
struct Band {
    Curve S_L;
    Curve S_R;
    Curve VS_L;
    Curve VS_R;
};

/// The coefficient of uniformity that selects Figure P9-1 (a): Cu at or
/// above it (or not known) reads on (a), below it on (b).
inline constexpr double CU_FIGURE_A = 3.5;

/// Figure P9-1 (a): Cu ≥ 3.5, or Cu not known.
extern const Band FIG_A;
/// Figure P9-1 (b): Cu < 3.5.
extern const Band FIG_B;

/**
 * Diameter (mm) at which \p curve passes \p p %, interpolated linearly in
 * log10 d between the bracketing points (points ordered by p, stably; on a
 * flat step the finer point's diameter).
 * \return absent when p lies outside the curve's range or the curve has a
 *   single point.
 */
std::optional<double> _interp_log(const Curve& curve, double p);

/**
 * Gradation curve of a sample (`clay`, `fc`, `silt`, `gravel`, `d10`, `d30`,
 * `d50`, `d60` read with num). Points: (0.002, clay), (Dxx, xx) for positive
 * diameters, (0.075, fc) with fc = silt + clay when fc is absent,
 * (4.75, 100 − gravel) and (9.5, 100) when gravel > 0.5 else (4.75, 100);
 * duplicates removed, sorted by d then p, and every point whose passing falls
 * below that of a finer kept point dropped. The worked-out passings
 * silt + clay and 100 − gravel are hand values (hand_value). Never empty.
 */
Curve sample_curve(const ProjectDocument& sample);

/**
 * Percent finer than \p d mm. At 0.005 mm (±1e-9) a readable `f005` wins.
 * Otherwise linear in log10 d on sample_curve, clamped at both ends.
 * \return absent when the curve has fewer than two points and f005 does not
 *   apply, or when \p d is not positive.
 */
std::optional<double> pct_finer(const ProjectDocument& sample, double d);

/// Coefficient of uniformity Cu: a non-zero `cu`, else `d60` / `d10` when
/// both are non-zero and d10 > 0; otherwise absent.
std::optional<double> cu(const ProjectDocument& sample);

/// Result of band_fraction.
struct BandFraction {
    std::optional<int> inS;  ///< % of the 10–90 % range in the susceptible zone (0–100)
    std::optional<int> inVS; ///< % in the very susceptible zone (0–100)
    std::string fig;         ///< "A" or "B"
    Curve curve;             ///< the sample's curve that was measured (sample_curve)
    bool operator==(const BandFraction&) const = default;
};

/**
 * Share of the sample's curve between 10 % and 90 % passing (levels every
 * 5 %) that lies inside the zones of Figure P9-1, boundaries included.
 * Levels the curve does not reach are skipped; with none counted both shares
 * are absent. Shares are rounded half to even. Cu against 3.5 and each
 * diameter against the zone boundaries are compared as hand values
 * (hand_value), so a Cu of 0.35 / 0.1 selects figure (a).
 */
BandFraction band_fraction(const ProjectDocument& sample);

} // namespace engine
