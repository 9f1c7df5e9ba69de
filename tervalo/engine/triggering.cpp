/**
 * \file triggering.cpp
 * \brief NCEER (Youd et al. 2001) and Idriss and Boulanger (2014) triggering.
 */
#include "engine/triggering.h"

#include "engine/error.h"
#include "engine/hand_value.h"
#include "engine/messages.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

namespace engine {

namespace {

/// 10^2.24, numerator of the NCEER magnitude scaling factor.
constexpr double MSF_NUM = 173.78008287493762;

// Builds the context text that each Error of one method call carries, so that a failure names the
// method's frame and the magnitude.
std::string _frame(std::string_view text, double M)
{
    return msg::fill(text, {{"M", msg::fa_number(M)}});
}

/// Stresses, rod correction and N60 shared by both methods.
struct Common {
    double sv, se, N60;
};

// Runs first in both methods, because they divide by the effective stress it has checked. The
// rounded stresses serve only the test and its message; the unrounded difference is what the
// caller gets.
Common _common(const Site& site, double z, double N, const std::string& frame)
{
    const double sv = site.sigma_v(z);
    const double u = site.u(z);
    const double se = sv - u;
    // Equal stresses by hand leave a residue of either sign in the difference,
    // so the two stresses are compared as hand values.
    const double se_by_hand = hand_value(sv) - hand_value(u);
    // Written as a negated comparison so that a NaN difference throws as well.
    if (!(se_by_hand > 0.0))
        throw Error(KIND_EFFECTIVE_STRESS,
                    msg::fill(msg::EFFECTIVE_STRESS,
                              {{"z", msg::fa_number(z)}, {"v", msg::fa_number(se_by_hand)}}),
                    frame);
    const double CR = cr_rod(z + site.stickup);
    // For N = 20, er = 72, cb = cs = 1 and a 5.5 m rod (CR 0.85), N60 = 20 × 1.2 × 0.85 = 20.4.
    const double N60 = N * (site.er / 60.0) * site.cb * CR * site.cs;
    return {sv, se, N60};
}

// Called just before CSR becomes the divisor of FS. A test at or above the method's blow-count
// limit skips it, so zero shaking is no error there.
void _check_csr(double CSR, double z, const std::string& frame)
{
    if (!(CSR > 0.0))
        throw Error(KIND_ZERO_CSR,
                    msg::fill(msg::ZERO_CSR,
                              {{"z", msg::fa_number(z)}, {"v", msg::fa_number(CSR)}}),
                    frame);
}

/// No NaN or infinity leaves the engine.
void _check_finite(const MethodResult& r, double z, const std::string& frame)
{
    const std::pair<const char*, double> values[] = {
        {"σv", r.sv},     {"σ'v", r.se}, {"N60", r.N60},  {"CN", r.CN},
        {"(N1)60", r.N160}, {"α", r.alpha}, {"β", r.beta}, {"(N1)60cs", r.Ncs},
        {"rd", r.rd},     {"CSR", r.CSR}, {"MSF", r.MSF},  {"Kσ", r.Ks},
        {"CRR", r.CRR.value_or(0.0)}, {"FS", r.FS.value_or(0.0)}};
    // The first non-finite entry in list order is the one reported. An absent CRR or FS stands in
    // the list as 0 and passes.
    for (const auto& [name, value] : values)
        if (!std::isfinite(value))
            throw Error(KIND_NON_FINITE,
                        msg::fill(msg::NON_FINITE,
                                  {{"name", name}, {"z", msg::fa_number(z)}}),
                        frame);
}

} // namespace

double cr_rod(double L)
{
    L = hand_value(L); // the rod length is depth + stickup
    if (L < 3.0)
        return 0.75;
    if (L < 4.0)
        return 0.80;
    if (L < 6.0)
        return 0.85;
    if (L < 10.0)
        return 0.95;
    return 1.00;
}

// The branches nearly meet at their limits: at 9.15 m both give about 0.930, at 23 m about 0.560,
// and at 30 m the value steps from 0.504 to 0.5.
double rd_lw(double z)
{
    // Liao and Whitman (1986) to 23 m; Robertson and Wride (1998) below.
    if (z <= 9.15)
        return 1.0 - 0.00765 * z;
    if (z <= 23.0)
        return 1.174 - 0.0267 * z;
    if (z <= 30.0)
        return 0.744 - 0.008 * z;
    return 0.5;
}

// The sine arguments are in radians. The result is not capped at 1: at z = 0 and M = 7.5 it is
// about 1.006.
double rd_ib(double z, double M)
{
    const double a = -1.012 - 1.126 * std::sin(z / 11.73 + 5.133);
    const double b = 0.106 + 0.118 * std::sin(z / 11.28 + 5.142);
    return std::exp(a + b * M);
}

MethodResult nceer(const Site& site, double z, double N, double FC, double M)
{
    const std::string frame = _frame(msg::FRAME_NCEER, M);
    const Common c = _common(site, z, N, frame);
    MethodResult r;
    r.sv = c.sv;
    r.se = c.se;
    r.N60 = c.N60;
    // The cap governs once σ'v falls below Pa / 1.7², about 34.6 kPa for Pa = 100 kPa.
    r.CN = std::min(1.7, std::sqrt(site.pa / c.se));
    r.N160 = r.N60 * r.CN;
    // This branch also keeps FC = 0 out of the division below. For FC = 15, α ≈ 2.50 and β ≈
    // 1.048, so (N1)60 = 12 becomes about 15.1.
    if (FC <= 5.0) {
        r.alpha = 0.0;
        r.beta = 1.0;
    } else if (FC < 35.0) {
        r.alpha = std::exp(1.76 - 190.0 / (FC * FC));
        r.beta = 0.99 + std::pow(FC, 1.5) / 1000.0;
    } else {
        r.alpha = 5.0;
        r.beta = 1.2;
    }
    r.Ncs = r.alpha + r.beta * r.N160;
    r.rd = rd_lw(z);
    r.CSR = 0.65 * site.amax * (c.sv / c.se) * r.rd;
    r.MSF = MSF_NUM / std::pow(M, 2.56);
    // With f = 0.7, a σ'v of twice Pa gives 2^−0.3 ≈ 0.81; stresses below Pa would give more than
    // 1 and are capped.
    r.Ks = std::min(1.0, std::pow(c.se / site.pa, site.f - 1.0));
    // The rounded value only picks the branch; the curve takes the unrounded one. The limit keeps
    // n clear of the pole at 34. For n = 15, CRR ≈ 0.160.
    if (hand_value(r.Ncs) < 30.0) {
        _check_csr(r.CSR, z, frame);
        const double n = r.Ncs;
        const double CRR = 1.0 / (34.0 - n) + n / 135.0 + 50.0 / std::pow(10.0 * n + 45.0, 2)
                           - 0.005;
        r.CRR = CRR;
        r.FS = CRR * r.MSF * r.Ks / r.CSR;
    }
    _check_finite(r, z, frame);
    return r;
}

MethodResult ib2014(const Site& site, double z, double N, double FC, double M)
{
    const std::string frame = _frame(msg::FRAME_IB, M);
    const Common c = _common(site, z, N, frame);
    // The added 0.01 keeps FC = 0 defined, where the squared term drives the increment to zero. FC
    // = 35 gives about 5.5 blows.
    const double dN = std::exp(1.63 + 9.7 / (FC + 0.01) - std::pow(15.7 / (FC + 0.01), 2));
    const double ratio = site.pa / c.se;

    double N160 = c.N60 * std::min(1.7, std::sqrt(ratio));
    // The exponent m depends on (N1)60cs, which depends on the (N1)60 being sought, so each pass
    // feeds its result to the next. Clamping to 0..46 keeps the root real and m at or above about
    // 0.263.
    for (int pass = 0; pass < 30; ++pass) {
        const double Ncs = N160 + dN;
        const double m = 0.784 - 0.0768 * std::sqrt(std::min(std::max(Ncs, 0.0), 46.0));
        N160 = c.N60 * std::min(1.7, std::pow(ratio, m));
    }

    MethodResult r;
    r.sv = c.sv;
    r.se = c.se;
    r.N60 = c.N60;
    // With N60 = 0 the quotient would be 0/0, and the NaN would make _check_finite throw.
    r.CN = c.N60 != 0.0 ? N160 / c.N60 : std::min(1.7, std::sqrt(ratio));
    r.N160 = N160;
    r.alpha = dN;
    r.beta = 1.0;
    r.Ncs = N160 + dN;
    // Has to precede Csigma, whose square root has no lower clamp.
    if (r.Ncs < 0.0)
        throw Error(KIND_NEGATIVE_BLOW_COUNT,
                    msg::fill(msg::NEGATIVE_BLOW_COUNT,
                              {{"z", msg::fa_number(z)}, {"v", msg::fa_number(r.Ncs)}}),
                    frame);
    r.rd = rd_ib(z, M);
    r.CSR = 0.65 * site.amax * (c.sv / c.se) * r.rd;
    const double MSFmax = std::min(2.2, 1.09 + std::pow(r.Ncs / 31.5, 2));
    // At M = 7.5 the bracket is practically zero, so MSF ≈ 1 whatever MSFmax is.
    r.MSF = 1.0 + (MSFmax - 1.0) * (8.64 * std::exp(-M / 4.0) - 1.325);
    // Without the cap at 37 the denominator would reach zero near (N1)60cs = 55.
    const double Csigma = std::min(0.3, 1.0 / (18.9 - 2.55 * std::sqrt(std::min(r.Ncs, 37.0))));
    r.Ks = std::min(1.1, 1.0 - Csigma * std::log(c.se / site.pa));
    if (hand_value(r.Ncs) < 37.0) {
        _check_csr(r.CSR, z, frame);
        const double n = r.Ncs;
        const double CRR = std::exp(n / 14.1 + std::pow(n / 126.0, 2) - std::pow(n / 23.6, 3)
                                    + std::pow(n / 25.4, 4) - 2.8);
        r.CRR = CRR;
        r.FS = CRR * r.MSF * r.Ks / r.CSR;
    }
    _check_finite(r, z, frame);
    return r;
}

} // namespace engine
