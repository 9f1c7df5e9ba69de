/**
 * \file susceptibility.cpp
 * \brief Standard 2800 and Part 7 susceptibility checks of one sample.
 */
#include "engine/susceptibility.h"

#include "engine/gradation.h"
#include "engine/hand_value.h"
#include "engine/input.h"

#include <algorithm>

namespace engine {

namespace {

// Prepares a typed soil group for comparison with the upper-case entries of CLAY_USCS: " cl-ml "
// becomes "CL-ML", and a blank text becomes empty. Only a to z are changed, so the bytes of
// non-Latin UTF-8 letters pass through as typed.
std::string _upper_trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\n\r\f\v");
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\n\r\f\v");
    std::string out = s.substr(first, last - first + 1);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

const char* _yn(bool b)
{
    return b ? "Y" : "N";
}

} // namespace

Check2800Result check_2800(const Site& site, const ProjectDocument& sample,
                           std::optional<double> n160_near)
{
    Check2800Result r;
    const double z = *num(member(sample, "depth"), 0.0);
    const double zb = hand_value(z - site.df); // 32.02 − 12.02 is 20 m, not a hair more
    const double clay = *num(member(sample, "clay"), 0.0);
    const double silt = *num(member(sample, "silt"), 0.0);
    const double fc = *num(member(sample, "fc"), 0.0);
    const PiState pi = pi_state(member(sample, "pi"));
    BandFraction band = band_fraction(sample);

    r.depth = z;
    r.fig = band.fig;
    r.inS = band.inS;
    r.inVS = band.inVS;
    r.curve = std::move(band.curve);
    // The missing share has to be handled first, because the other branches dereference inS. The
    // limits are inclusive: 70 gives "Y", 69 and 55 give "B", 54 gives "N".
    if (!band.inS)
        r.A = "?";
    else if (*band.inS >= 70)
        r.A = "Y";
    else if (*band.inS >= 55)
        r.A = "B";
    else
        r.A = "N";
    // Either depth is enough: a water table at 11.5 m with df = 2 m lies 9.5 m below the
    // foundation and gives "Y".
    r.B = _yn(site.gwt <= 10.0 || hand_value(site.gwt - site.df) <= 10.0);
    r.sat = z >= site.gwt;
    r.E_a = _yn(clay > 20.0 && pi.state == "num" && *pi.value > 20.0);
    // An absent (N1)60 gives "N" here and in E_c, so a missing count does not exclude the sample.
    r.E_b = silt <= 35.0 ? "NA" : _yn(n160_near && hand_value(*n160_near) > 20.0);
    r.E_c = fc >= 5.0 ? "NA" : _yn(n160_near && hand_value(*n160_near) > 30.0);
    r.E_d = _yn(zb > 20.0);

    // The E codes are exclusions, where one "Y" is enough for "NS"; A and B are requirements,
    // which fail on "N". An unknown gradation ends as "B", not as "S".
    if (!r.sat)
        r.result = "NS";
    else if (r.E_a == "Y" || r.E_b == "Y" || r.E_c == "Y" || r.E_d == "Y" || r.A == "N"
             || r.B == "N")
        r.result = "NS";
    else if (r.A == "B" || r.A == "?")
        r.result = "B";
    else
        r.result = "S";
    r.n160 = n160_near;
    return r;
}

// The order of the tests decides conflicts: a non-plastic sample entered as "CL" is "N", and a
// "CL" with PI 5 is "Y", since the group is read before the PI.
std::string is_cohesive(const ProjectDocument& sample)
{
    const PiState pi = pi_state(member(sample, "pi"));
    if (pi.state == "np")
        return "N";
    const std::string group = _upper_trimmed(text_of(member(sample, "uscs")));
    if (std::find(CLAY_USCS.begin(), CLAY_USCS.end(), group) != CLAY_USCS.end()
        || (!group.empty() && group.front() == 'C'))
        return "Y";
    if (pi.state == "num")
        return _yn(*pi.value >= 7.0);
    return "?";
}

CheckM7Result check_m7(const Site& site, const ProjectDocument& sample)
{
    CheckM7Result r;
    const double z = *num(member(sample, "depth"), 0.0);
    const double zb = hand_value(z - site.df);
    const double fc = *num(member(sample, "fc"), 0.0);
    const PiState pi = pi_state(member(sample, "pi"));
    const auto d10 = num(member(sample, "d10"));
    const auto d50 = num(member(sample, "d50"));

    r.depth = z;
    r.coh = is_cohesive(sample);
    r.f005 = pct_finer(sample, 0.005);
    r.ll = num(member(sample, "ll"));
    r.w = num(member(sample, "w"));
    if (r.w && r.ll && *r.w != 0.0 && *r.ll != 0.0)
        r.wll = *r.w / *r.ll;

    // f005 may be read off the interpolated curve, and 0.9 × LL is a product:
    // both meet their limits as hand values.
    r.C1 = _yn(r.f005 && hand_value(*r.f005) < 15.0);
    r.C2 = !r.ll ? "?" : _yn(*r.ll < 35.0);
    // With LL = 40 the limit is 36, so w = 36 gives "N" and w = 36.5 gives "Y".
    r.C3 = (!r.ll || !r.w) ? "?" : _yn(*r.w > hand_value(0.9 * *r.ll));
    r.G1 = _yn(site.gwt < 10.0 || hand_value(site.gwt - site.df) < 10.0);
    // The smaller depth counts: a sample at 21 m under a foundation at 2 m is 19 m below it and
    // gives "Y".
    r.G2 = _yn(std::min(z, zb) < 20.0);
    if (fc <= 35.0 || pi.state == "np")
        r.G3 = "Y";
    else if (pi.state == "num")
        r.G3 = _yn(*pi.value < 15.0);
    else
        r.G3 = "?";
    // A diameter that was not reported does not fail the check; only a reported one above its
    // limit does.
    r.G4 = _yn((!d10 || *d10 <= 1.0) && (!d50 || *d50 <= 10.0));
    r.sat = z >= site.gwt;

    const std::string C[] = {r.C1, r.C2, r.C3};
    const std::string G[] = {r.G1, r.G2, r.G3, r.G4};
    auto has = [](const auto& codes, std::string_view code) {
        return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
    };
    const bool anyC_N = has(C, "N");
    const bool anyC_Q = has(C, "?");
    const bool anyG_N = has(G, "N");
    const bool anyG_Q = has(G, "?");

    // A failed G settles the result even when another G is unknown. The C criteria can exclude
    // only a soil known to be cohesive; where cohesion is unknown, a failed C gives the
    // conditional "C".
    if (!r.sat || anyG_N)
        r.result = "NS";
    else if (r.coh == "Y")
        r.result = anyC_N ? "NS" : anyC_Q ? "C" : "S";
    else if (r.coh == "?")
        r.result = anyC_N ? "C" : anyG_Q ? "C" : "S";
    else
        r.result = anyG_Q ? "C" : "S";
    return r;
}

} // namespace engine
