/**
 * \file consequences.h
 * \brief What liquefaction at the SPT depths amounts to: the interval of soil
 *   each test stands for, liquefiable zones, the liquefaction potential index,
 *   post-liquefaction settlement and the probability of liquefaction.
 *
 * Depths are in m below the ground surface. Strains and probabilities are
 * decimals (0.05 is 5 %), settlements in m. Every quantity here is finite
 * and never negative.
 *
 * References:
 * - Iwasaki, T., Tatsuoka, F., Tokida, K. and Yasuda, S. (1978), A practical
 *   method for assessing soil liquefaction potential based on case studies at
 *   various sites in Japan, 2nd Int. Conf. on Microzonation; Iwasaki et al.
 *   (1982), Microzonation for soil liquefaction potential using simplified
 *   methods, 3rd Int. Conf. on Microzonation.
 * - Idriss, I. M. and Boulanger, R. W. (2008), Soil liquefaction during
 *   earthquakes, EERI MNO-12, SPT form of the fit to Ishihara and Yoshimine
 *   (1992).
 * - Boulanger, R. W. and Idriss, I. M. (2012), Probabilistic standard
 *   penetration test-based liquefaction-triggering procedure, J. Geotech.
 *   Geoenviron. Eng. 138(10), with the 2014 deterministic curve
 *   (UCD/CGM-14/01).
 */
#pragma once

#include "engine/site.h"
#include "engine/triggering.h"
#include "engine/verdict.h"

#include <optional>
#include <string_view>
#include <vector>

namespace engine {

/// A stretch of the profile from `top` down to `bot`, m below the ground surface.
struct Interval {
    double top = 0.0; ///< upper end, m
    double bot = 0.0; ///< lower end, m

    /// bot − top, m.
    double thickness() const { return bot - top; }
    bool operator==(const Interval&) const = default;
};

/**
 * The interval each SPT test stands for, one per entry of \p depths (m), in
 * the same order.
 *
 * A test's own layer is Site::layer_index of its depth. Within that layer
 * the tests, taken by depth (equal depths in their given order), share it
 * out: the first reaches up to the layer's top, the last down to the layer's
 * bottom, and two neighbours meet at the midpoint of their depths. A test
 * below the last layer's bottom extends that layer down to its own depth. A
 * layer without a test belongs to no test.
 *
 * A test outside its own layer — above the top of the first layer or in a
 * gap between two layers, where the site model has no soil (Site::sigma_v
 * gives those stretches no weight) — stands for no soil: its interval is
 * the zero-length one at its own depth, and it takes no part in sharing out
 * the layer that layer_index names. Two tests at the same depth meet at
 * that depth: the first entered takes the part above, the second the part
 * below, so that the intervals never overlap. Without layers every interval
 * has zero length.
 */
std::vector<Interval> test_intervals(const Site& site, const std::vector<double>& depths);

/**
 * The part of \p interval that counts for the consequences: below the water
 * table \p gwt (m) and below the ground surface, [max(top, gwt, 0), bot].
 * \return absent when nothing of positive thickness is left.
 */
std::optional<Interval> counted_part(const Interval& interval, double gwt);

/// Depth down to which the liquefaction potential index is summed, m.
inline constexpr double LPI_DEPTH = 20.0;

/**
 * Contribution of one counted part to the liquefaction potential index
 * (Iwasaki et al. 1978, 1982), dimensionless: F ∫ w(z) dz over the part of
 * \p part within 0–20 m, with the depth weight w = 10 − 0.5 z (1/m)
 * integrated exactly, 10 Δz − 0.25 (z2² − z1²), and the severity
 * F = 1 − FS when FS < 1, else 0. An absent \p fs (non-liquefiable) gives 0;
 * a factor of safety below 0 counts as 0 (F at most 1).
 */
double lpi_contribution(std::optional<double> fs, const Interval& part);

/// Severity class of a liquefaction potential index (Iwasaki et al. 1982).
enum class LpiClass {
    VeryLow,  ///< "very low": LPI = 0
    Low,      ///< "low": 0 < LPI ≤ 5
    High,     ///< "high": 5 < LPI ≤ 15
    VeryHigh, ///< "very high": LPI > 15
};

/// The class of \p lpi.
LpiClass lpi_class(double lpi);

/// The code of \p c in results and files: "very low", "low", "high", "very high".
std::string_view code(LpiClass c);

/// The colour of a cell that shows an LPI class, as six upper-case hex
/// digits (sRGB), shared by the results page and the report: very low as
/// safe, low as a warning, high as liquefiable (the fills of verdict.h), very
/// high a deeper red.
constexpr const char* lpi_class_hex(LpiClass c)
{
    switch (c) {
    case LpiClass::VeryLow: return fill_hex(Fill::Safe);
    case LpiClass::Low: return fill_hex(Fill::Warning);
    case LpiClass::High: return fill_hex(Fill::Liquefiable);
    case LpiClass::VeryHigh: return "F1A1A8";
    }
    return "FFFFFF";
}

/**
 * Post-liquefaction strains of one test (Idriss and Boulanger 2008, SPT
 * form), all decimals.
 */
struct SettlementStrain {
    double Dr = 0.0;        ///< relative density √(N / 46), with N = max(0, (N1)60cs)
    double gamma_lim = 0.0; ///< limiting shear strain max(0, 1.859 (1.1 − Dr)³)
    double F_alpha = 0.0;   ///< Fα = 0.032 + 0.69 √N' − 0.13 N', N' = max(N, 7)
    double gamma_max = 0.0; ///< maximum shear strain γmax
    double ev = 0.0;        ///< volumetric strain εv = 1.5 exp(−0.369 √N) min(0.08, γmax)
};

/**
 * Strains after liquefaction for clean-sand blow count \p ncs ((N1)60cs of
 * the method, blows) and factor of safety \p fs. γmax is 0 when FS ≥ 2,
 * γlim when FS ≤ Fα, else min(γlim, 0.035 (1 − Fα)(2 − FS) / (FS − Fα)).
 * An absent \p fs (non-liquefiable) gives γmax = εv = 0. A negative
 * (N1)60cs, possible only with a negative blow count, counts as 0.
 * The settlement of a counted part is εv × its thickness (m).
 */
SettlementStrain settlement_strain(double ncs, std::optional<double> fs);

/**
 * Probability of liquefaction from an Idriss and Boulanger (2014) factor of
 * safety (Boulanger and Idriss 2012), 0–1:
 * PL = Φ(−(ln FS + 0.13) / 0.13), the published form with C0 = 2.67 and
 * σlnR = 0.13 (FS = 1 gives 0.1587). FS ≤ 0 gives 1.
 */
double liquefaction_probability(double fs);

/**
 * Liquefiable zones from the counted parts of the tests with FS < 1: the
 * parts in depth order, merged where one's bottom reaches the next one's top
 * (exactly equal depths, or an overlap, which only overlapping layers can
 * give). Parts of zero thickness are left out.
 */
std::vector<Interval> liquefiable_zones(std::vector<Interval> parts);

/// Consequences of one evaluated SPT test for one method at one magnitude.
/// Every value is 0 when the method finds the test non-liquefiable (no FS).
struct TestConsequence {
    double lpi = 0.0;         ///< contribution to the LPI, dimensionless
    double gmax = 0.0;        ///< maximum shear strain γmax, decimal
    double ev = 0.0;          ///< volumetric strain εv, decimal
    double settle = 0.0;      ///< settlement εv × counted thickness, m
    std::optional<double> PL; ///< probability of liquefaction, 0–1; Idriss and Boulanger only
};

/**
 * The consequences of one evaluated test for one method: \p m is the
 * method's result at the test, \p part the test's counted part (absent:
 * none), \p with_probability true for Idriss and Boulanger.
 */
TestConsequence test_consequence(const MethodResult& m, const std::optional<Interval>& part,
                                 bool with_probability);

/// Consequences for the whole profile, one method at one magnitude.
struct ProfileConsequences {
    double lpi = 0.0;                       ///< liquefaction potential index, 0–100
    LpiClass lpi_class = LpiClass::VeryLow; ///< class of `lpi`
    double settle = 0.0;                    ///< settlement of the whole profile, m
    std::vector<Interval> zones;            ///< liquefiable zones, m, top down
    double thickness = 0.0;                 ///< total thickness of `zones`, m
    std::optional<double> crust;            ///< depth to the top of the first zone, m; absent without one
    std::optional<double> PL_max;           ///< largest PL of the tests, 0–1; Idriss and Boulanger only
};

} // namespace engine
