/**
 * \file triggering.h
 * \brief Liquefaction triggering by the simplified stress-based procedure:
 *   FS = CRR7.5 × MSF × Kσ / CSR.
 *
 * Two methods: NCEER (Youd et al. 2001, J. Geotech. Geoenviron. Eng. 127(10))
 * with the rd of Liao and Whitman (1986) continued below 23 m as published by
 * Robertson and Wride (1998, NCEER-97-0022), and Idriss and Boulanger (2014,
 * UCD/CGM-14/01). Depths z in m below the ground surface, stresses in kPa,
 * blow counts in blows per 0.3 m, FC in %.
 */
#pragma once

#include "engine/site.h"

#include <optional>

namespace engine {

/**
 * One triggering method at one depth and magnitude.
 *
 * nceer() fills every member. ib2014() is defined by N160, Ncs, rd, CSR, MSF,
 * Ks, CRR and FS; of the other members it sets sv, se and N60 (common to both
 * methods), CN to its final normalisation factor (N1)60 / N60, alpha to its
 * fines increment ΔN and beta to 1, and the JSON form omits those six.
 */
struct MethodResult {
    double sv = 0.0;    ///< total vertical stress σv, kPa
    double se = 0.0;    ///< effective vertical stress σ'v, kPa
    double N60 = 0.0;   ///< N corrected for energy, borehole, rod and sampler
    double CN = 0.0;    ///< overburden correction of the blow count
    double N160 = 0.0;  ///< (N1)60
    double alpha = 0.0; ///< fines correction α, blows
    double beta = 0.0;  ///< fines correction β
    double Ncs = 0.0;   ///< (N1)60cs, clean-sand equivalent
    double rd = 0.0;    ///< stress reduction coefficient
    double CSR = 0.0;   ///< cyclic stress ratio
    double MSF = 0.0;   ///< magnitude scaling factor
    double Ks = 0.0;    ///< overburden correction factor Kσ
    std::optional<double> CRR; ///< CRR7.5; absent when non-liquefiable
    std::optional<double> FS;  ///< factor of safety; absent when non-liquefiable
};

/// Rod-length correction CR for rod length \p L (m): 0.75 below 3 m, 0.80 to
/// 4 m, 0.85 to 6 m, 0.95 to 10 m, 1.00 from 10 m (each limit belongs to the
/// upper band). L is banded as a hand value (hand_value).
double cr_rod(double L);

/**
 * Stress reduction coefficient rd at depth \p z (m):
 * 1 − 0.00765 z for z ≤ 9.15 m, 1.174 − 0.0267 z for 9.15 < z ≤ 23 m
 * (Liao and Whitman 1986), 0.744 − 0.008 z for 23 < z ≤ 30 m and 0.5 below
 * 30 m (Robertson and Wride 1998).
 */
double rd_lw(double z);

/// Stress reduction coefficient of Idriss and Boulanger at depth \p z (m)
/// for magnitude \p M: exp(a(z) + b(z) M).
double rd_ib(double z, double M);

/**
 * NCEER method (Youd et al. 2001).
 * \param site site model (stresses, correction factors, amax, Pa, f)
 * \param z depth, m; \param N SPT blow count; \param FC fines content, %;
 * \param M earthquake magnitude
 * \return all fourteen members; CRR and FS absent when (N1)60cs ≥ 30.
 *   (N1)60cs against 30, and σv against u for σ'v ≤ 0, are compared as hand
 *   values (hand_value).
 * \throws Error EffectiveStress when σ'v ≤ 0; ZeroCSR when CSR ≤ 0 and a CRR
 *   is computed; NonFinite when any result is not finite (e.g. M ≤ 0).
 */
MethodResult nceer(const Site& site, double z, double N, double FC, double M);

/**
 * Idriss and Boulanger (2014): fixed 30-pass iteration of (N1)60, no
 * convergence test.
 * \return CRR and FS absent when (N1)60cs ≥ 37, compared as hand values
 *   like the limits of nceer().
 * \throws Error EffectiveStress when σ'v ≤ 0; NegativeBlowCount when
 *   (N1)60cs < 0; ZeroCSR when CSR ≤ 0 and a CRR is computed; NonFinite when
 *   any result is not finite.
 */
MethodResult ib2014(const Site& site, double z, double N, double FC, double M);

} // namespace engine
