/**
 * \file gradation.cpp
 * \brief Gradation curves and the zones of Figure P9-1 of Standard 2800.
 */
#include "engine/gradation.h"

#include "engine/hand_value.h"
#include "engine/input.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Boundaries digitised from Standard 2800 (4th edition), Appendix 9, Figure P9-1.
const Band FIG_A{
    // S_L
    {{0.002, 4.6}, {0.00327, 11.7}, {0.00664, 31.6}, {0.01035, 50}, {0.01766, 65.3},
     {0.0301, 80.7}, {0.043, 93}, {0.058, 94.5}},
    // S_R
    {{0.713, 4}, {1.055, 12}, {2.15, 32}, {4.37, 55}, {10.1, 84}, {12.7, 91.4}, {16.6, 95}},
    // VS_L
    {{0.00466, 4}, {0.00867, 22}, {0.01035, 28.5}, {0.01766, 50}, {0.0329, 71},
     {0.0561, 88}, {0.0875, 94}, {0.125, 94.5}},
    // VS_R
    {{0.136, 3}, {0.254, 15}, {0.517, 32}, {1.0, 56}, {1.8, 74.5}, {3.07, 88}, {5.2, 94.5}},
};

const Band FIG_B{
    // S_L
    {{0.01, 1.5}, {0.0119, 7.6}, {0.017, 26}, {0.0223, 47}, {0.0291, 68.6}, {0.038, 87},
     {0.0541, 96}},
    // S_R
    {{0.98, 3}, {1.33, 13.7}, {2.07, 35}, {2.71, 53}, {3.53, 71.6}, {4.62, 88.4},
     {5.04, 94.5}},
    // VS_L
    {{0.0318, 1.5}, {0.0453, 10.7}, {0.0591, 26}, {0.0771, 50.3}, {0.1, 71.6},
     {0.143, 88.4}, {0.188, 96}},
    // VS_R
    {{0.293, 1.5}, {0.419, 13.7}, {0.597, 35}, {0.78, 56.4}, {1.018, 77.7}, {1.33, 91.5},
     {1.585, 96}},
};

std::optional<double> _interp_log(const Curve& curve, double p)
{
    if (curve.empty())
        return std::nullopt;
    auto by_p = [](const GradPoint& a, const GradPoint& b) { return a.p < b.p; };
    // Curves are normally ordered by p already; sort a copy only when not.
    Curve sorted;
    const Curve* ordered = &curve;
    if (!std::is_sorted(curve.begin(), curve.end(), by_p)) {
        sorted = curve;
        std::stable_sort(sorted.begin(), sorted.end(), by_p);
        ordered = &sorted;
    }
    const Curve& pts = *ordered;
    if (p < pts.front().p || p > pts.back().p)
        return std::nullopt;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        const GradPoint& a = pts[i];
        const GradPoint& b = pts[i + 1];
        if (a.p <= p && p <= b.p) {
            if (a.p == b.p)
                return a.d;
            const double t = (p - a.p) / (b.p - a.p);
            return std::pow(10.0, std::log10(a.d) + t * (std::log10(b.d) - std::log10(a.d)));
        }
    }
    return std::nullopt;
}

Curve sample_curve(const ProjectDocument& sample)
{
    const auto clay = num(member(sample, "clay"));
    auto fc = num(member(sample, "fc"));
    const double gravel = *num(member(sample, "gravel"), 0.0);
    // Passings worked out from other fractions are kept as hand values, so
    // that a sum or difference equal to a reported passing is that passing
    // in the monotone filter below (100 − 64.4 is 35.6, not 35.599999999999994).
    if (!fc) {
        const auto silt = num(member(sample, "silt"));
        if (silt && clay)
            fc = hand_value(*silt + *clay);
    }

    Curve pts;
    if (clay)
        pts.push_back({0.002, *clay});
    static constexpr std::pair<const char*, double> diameters[] = {
        {"d10", 10.0}, {"d30", 30.0}, {"d50", 50.0}, {"d60", 60.0}};
    for (const auto& [key, p] : diameters) {
        const auto d = num(member(sample, key));
        if (d && *d > 0.0)
            pts.push_back({*d, p});
    }
    if (fc)
        pts.push_back({0.075, *fc});
    pts.push_back({4.75, hand_value(100.0 - gravel)});
    pts.push_back(gravel > 0.5 ? GradPoint{9.5, 100.0} : GradPoint{4.75, 100.0});

    std::sort(pts.begin(), pts.end(), [](const GradPoint& a, const GradPoint& b) {
        return a.d < b.d || (a.d == b.d && a.p < b.p);
    });
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());

    Curve curve;
    double last = -1.0;
    for (const GradPoint& pt : pts) {
        if (pt.p >= last) {
            curve.push_back(pt);
            last = pt.p;
        }
    }
    return curve;
}

std::optional<double> pct_finer(const ProjectDocument& sample, double d)
{
    if (std::abs(d - 0.005) < 1e-9)
        if (const auto f005 = num(member(sample, "f005")))
            return f005;
    if (!(d > 0.0))
        return std::nullopt;
    const Curve curve = sample_curve(sample);
    if (curve.size() < 2)
        return std::nullopt;
    const double x = std::log10(d);
    if (x <= std::log10(curve.front().d))
        return curve.front().p;
    if (x >= std::log10(curve.back().d))
        return curve.back().p;
    for (std::size_t i = 0; i + 1 < curve.size(); ++i) {
        const double xi = std::log10(curve[i].d);
        const double xj = std::log10(curve[i + 1].d);
        if (xi <= x && x <= xj) {
            if (xj == xi)
                return curve[i].p;
            return curve[i].p + (x - xi) / (xj - xi) * (curve[i + 1].p - curve[i].p);
        }
    }
    return curve.back().p; // not reached: the range is covered above
}

std::optional<double> cu(const ProjectDocument& sample)
{
    const auto given = num(member(sample, "cu"));
    if (given && *given != 0.0)
        return given;
    const auto d10 = num(member(sample, "d10"));
    const auto d60 = num(member(sample, "d60"));
    if (d10 && d60 && *d10 != 0.0 && *d60 != 0.0 && *d10 > 0.0)
        return *d60 / *d10;
    return std::nullopt;
}

BandFraction band_fraction(const ProjectDocument& sample)
{
    Curve curve = sample_curve(sample);
    const auto u = cu(sample);
    const bool figure_a = !u || hand_value(*u) >= CU_FIGURE_A; // 0.35 / 0.1 is Cu 3.5: figure (a)
    const Band& band = figure_a ? FIG_A : FIG_B;

    int n = 0, nS = 0, nVS = 0;
    for (int p = 10; p <= 90; p += 5) {
        const auto ds = _interp_log(curve, p);
        if (!ds)
            continue;
        ++n;
        auto inside = [&](const Curve& left, const Curve& right) {
            const auto l = _interp_log(left, p);
            const auto r = _interp_log(right, p);
            // Diameters read off two interpolated curves meet on a boundary
            // only up to rounding; the boundary itself belongs to the zone.
            return l && r && hand_value(*l) <= hand_value(*ds) && hand_value(*ds) <= hand_value(*r);
        };
        nS += inside(band.S_L, band.S_R);
        nVS += inside(band.VS_L, band.VS_R);
    }
    BandFraction out{std::nullopt, std::nullopt, figure_a ? "A" : "B", {}};
    if (n > 0) {
        // Halves go to the even neighbour (default rounding mode).
        out.inS = static_cast<int>(std::nearbyint(100.0 * nS / n));
        out.inVS = static_cast<int>(std::nearbyint(100.0 * nVS / n));
    }
    out.curve = std::move(curve);
    return out;
}

} // namespace engine
