/// \file equations.h
/// \brief The numbered equations of the report, as OMML fragments in
///   writing order (omml.h): twenty-two in the triggering chapter, eight
///   more in the consequences part of the summary.
#pragma once

#include <string>
#include <vector>

namespace report_docx::equations {

using Fragments = std::vector<std::string>;

Fragments fs();             ///< (1)  FS = CRR7.5·MSF·Kσ / CSR
Fragments csr();            ///< (2)  CSR = 0.65·(amax/g)·(σv/σ'v)·rd
Fragments rd_shallow();     ///< (3)  rd for z ≤ 9.15 m
Fragments rd_middle();      ///< (4)  rd for 9.15 < z ≤ 23 m
Fragments stresses();       ///< (5)  σv = Σ γi·Δzi, σ'v = σv − γw·(z − zw)
Fragments cr();             ///< (6)  CR by rod length L = z + L0, two rows
Fragments n60();            ///< (7)  N60 = N·CE·CB·CR·CS
Fragments n160();           ///< (8)  (N1)60 = CN·N60, CN = (Pa/σ'v)^0.5 ≤ 1.7
Fragments n160cs();         ///< (9)  (N1)60cs = α + β·(N1)60
Fragments fines_low();      ///< (10) α = 0, β = 1 for FC ≤ 5%
Fragments fines_mid();      ///< (11) α, β for 5% < FC < 35%
Fragments fines_high();     ///< (12) α, β for FC ≥ 35%
Fragments crr();            ///< (13) CRR7.5 of NCEER, (N1)60cs < 30
Fragments msf();            ///< (14) MSF = 10^2.24 / M^2.56
Fragments ksigma();         ///< (15) Kσ = (σ'v/Pa)^(f−1) ≤ 1
Fragments crr_m();          ///< (16) CRR = CRR7.5·MSF·Kσ
Fragments rd_ib();          ///< (17) rd = exp(α(z) + β(z)·M) with α(z), β(z)
Fragments n160_ib();        ///< (18) (N1)60 = CN·N60, CN = (Pa/σ'v)^m ≤ 1.7, m
Fragments delta_n();        ///< (19) (N1)60cs = (N1)60 + ΔN, ΔN(FC)
Fragments crr_ib();         ///< (20) CRR7.5 of Idriss and Boulanger, (N1)60cs < 37
Fragments msf_ib();         ///< (21) MSF of Idriss and Boulanger
Fragments ksigma_ib();      ///< (22) Kσ = 1 − Cσ ln(σ'v/Pa) ≤ 1.1, Cσ ≤ 0.3

// The consequences of liquefaction (summary chapter).
Fragments lpi();            ///< (23) LPI = Σ F·(10 Δz − 0.25 (z2² − z1²)), 0–20 m
Fragments severity();       ///< (24) F = 1 − FS when FS < 1, else 0
Fragments dr_gamma_lim();   ///< (25) Dr = √(N/46), γlim = max(0, 1.859 (1.1 − Dr)³)
Fragments f_alpha();        ///< (26) Fα = 0.032 + 0.69 √N′ − 0.13 N′, N′ = max(N, 7)
Fragments gamma_max();      ///< (27) γmax for Fα < FS < 2
Fragments ev();             ///< (28) εv = 1.5 exp(−0.369 √N) min(0.08, γmax)
Fragments settlement();     ///< (29) S = Σ εv Δz
Fragments probability();    ///< (30) PL = Φ(−(ln FS + 0.13) / 0.13)

// Unnumbered, inline in the note that follows (3) and (4).
Fragments rd_deep();        ///< rd for 23 < z ≤ 30 m
Fragments rd_deepest();     ///< rd below 30 m

}  // namespace report_docx::equations
