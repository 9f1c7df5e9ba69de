/**
 * \file consequences.cpp
 * \brief Test intervals, liquefiable zones, LPI, settlement and probability
 *   of liquefaction.
 */
#include "engine/consequences.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

// Turns factors of safety at single test depths into quantities for the whole thickness of soil.
// test_intervals gives each test a stretch of its layer, counted_part trims that to the soil below
// water, and test_consequence combines the trimmed part with a method's result into index, strain,
// settlement and probability. liquefiable_zones joins such parts into continuous zones. The
// functions share no state, and the order of the tests is kept by index.
std::vector<Interval> test_intervals(const Site& site, const std::vector<double>& depths)
{
    std::vector<Interval> out;
    out.reserve(depths.size());
    // Zero length is the default, so a test that no layer claims below needs no further handling.
    for (const double z : depths)
        out.push_back({z, z});
    if (site.layers.empty())
        return out;

    // The tests that lie in their own layer, per layer.
    std::vector<std::vector<std::size_t>> in_layer(site.layers.size());
    const std::size_t last = site.layers.size() - 1;
    for (std::size_t i = 0; i < depths.size(); ++i) {
        const auto li = static_cast<std::size_t>(*site.layer_index(depths[i]));
        const Layer& l = site.layers[li];
        // Only the last layer accepts a test below its bottom; its interval then ends at the
        // deepest test.
        if (depths[i] >= l.top && (depths[i] <= l.bot || li == last))
            in_layer[li].push_back(i);
    }

    for (std::size_t li = 0; li < in_layer.size(); ++li) {
        auto& tests = in_layer[li];
        if (tests.empty())
            continue;
        // Sorts indices rather than depths, so each result lands in the test's original slot.
        std::stable_sort(tests.begin(), tests.end(),
                         [&](std::size_t a, std::size_t b) { return depths[a] < depths[b]; });
        const Layer& l = site.layers[li];
        const double bottom = std::max(l.bot, depths[tests.back()]);
        for (std::size_t k = 0; k < tests.size(); ++k) {
            const double z = depths[tests[k]];
            Interval& iv = out[tests[k]];
            // In a layer from 0 to 6 m, tests at 1.5, 3 and 5 m get 0–2.25, 2.25–4 and 4–6 m.
            iv.top = k == 0 ? l.top : std::midpoint(depths[tests[k - 1]], z);
            iv.bot = k + 1 == tests.size() ? bottom : std::midpoint(z, depths[tests[k + 1]]);
        }
    }
    return out;
}

std::optional<Interval> counted_part(const Interval& interval, double gwt)
{
    const double top = std::max({interval.top, gwt, 0.0});
    if (!(interval.bot > top))
        return std::nullopt;
    return Interval{top, interval.bot};
}

double lpi_contribution(std::optional<double> fs, const Interval& part)
{
    if (!fs || *fs >= 1.0)
        return 0.0;
    // For FS 0.6 over 4–6 m the severity is 0.4 and the result 0.4 × 2 × 7.5 = 6.
    const double severity = 1.0 - std::max(0.0, *fs);
    const double z1 = std::max(part.top, 0.0);
    const double z2 = std::min(part.bot, LPI_DEPTH);
    // Also catches a part wholly below 20 m, where the clamped z2 lies above z1.
    if (!(z2 > z1))
        return 0.0;
    // ∫ (10 − 0.5 z) dz = 10 Δz − 0.25 (z2² − z1²) = Δz (10 − 0.25 (z1 + z2)),
    // the last form never negative within 0–20 m.
    return severity * (z2 - z1) * (10.0 - 0.25 * (z1 + z2));
}

LpiClass lpi_class(double lpi)
{
    if (lpi <= 0.0)
        return LpiClass::VeryLow;
    if (lpi <= 5.0)
        return LpiClass::Low;
    if (lpi <= 15.0)
        return LpiClass::High;
    return LpiClass::VeryHigh;
}

std::string_view code(LpiClass c)
{
    switch (c) {
    case LpiClass::VeryLow: return "very low";
    case LpiClass::Low: return "low";
    case LpiClass::High: return "high";
    case LpiClass::VeryHigh: return "very high";
    }
    return "?";
}

SettlementStrain settlement_strain(double ncs, std::optional<double> fs)
{
    SettlementStrain s;
    const double n = std::max(0.0, ncs);
    s.Dr = std::sqrt(n / 46.0);
    // The cube turns negative once Dr passes 1.1, at a blow count of about 55.7, hence the floor
    // at 0.
    s.gamma_lim = std::max(0.0, 1.859 * std::pow(1.1 - s.Dr, 3));
    const double n_alpha = std::max(n, 7.0);
    s.F_alpha = 0.032 + 0.69 * std::sqrt(n_alpha) - 0.13 * n_alpha;
    if (!fs || *fs >= 2.0)
        s.gamma_max = 0.0;
    else if (*fs <= s.F_alpha)
        s.gamma_max = s.gamma_lim;
    else // Fα < FS < 2, and Fα stays below 1 for every N' ≥ 7
        s.gamma_max = std::min(s.gamma_lim,
                               0.035 * (1.0 - s.F_alpha) * (2.0 - *fs) / (*fs - s.F_alpha));
    s.ev = 1.5 * std::exp(-0.369 * std::sqrt(n)) * std::min(0.08, s.gamma_max);
    return s;
}

double liquefaction_probability(double fs)
{
    // The logarithm below has no finite value here.
    if (fs <= 0.0)
        return 1.0;
    // Φ(x) = erfc(−x / √2) / 2 with x = −(ln FS + 0.13) / 0.13.
    constexpr double SIGMA = 0.13;
    return 0.5 * std::erfc((std::log(fs) + SIGMA) / (SIGMA * std::sqrt(2.0)));
}

std::vector<Interval> liquefiable_zones(std::vector<Interval> parts)
{
    // Empty parts go first, so that none can start a zone of its own.
    std::erase_if(parts, [](const Interval& p) { return !(p.bot > p.top); });
    std::stable_sort(parts.begin(), parts.end(),
                     [](const Interval& a, const Interval& b) { return a.top < b.top; });
    std::vector<Interval> zones;
    for (const Interval& p : parts) {
        if (!zones.empty() && p.top <= zones.back().bot)
            zones.back().bot = std::max(zones.back().bot, p.bot);
        else
            zones.push_back(p);
    }
    return zones;
}

TestConsequence test_consequence(const MethodResult& m, const std::optional<Interval>& part,
                                 bool with_probability)
{
    TestConsequence c;
    const SettlementStrain s = settlement_strain(m.Ncs, m.FS);
    c.gmax = s.gamma_max;
    c.ev = s.ev;
    // Strains are set even for a test with no counted part; only the index and the settlement need
    // a thickness.
    if (part) {
        c.lpi = lpi_contribution(m.FS, *part);
        c.settle = s.ev * part->thickness();
    }
    // PL stays absent for other methods, which differs from the 0 given to a non-liquefiable test.
    if (with_probability)
        c.PL = m.FS ? liquefaction_probability(*m.FS) : 0.0;
    return c;
}

} // namespace engine
