/// \file equations.h
/// \brief The numbered equations of the report, as OMML fragments in
///   writing order (omml.h): fourteen in the triggering chapter, eight more
///   in the consequences part of the summary.
#pragma once

#include <string>
#include <vector>

namespace report_docx::equations {

using Fragments = std::vector<std::string>;

Fragments fs();             ///< (1)  FS = CRR7.5·MSF·Kσ / CSR
Fragments csr();            ///< (2)  CSR = 0.65·(amax/g)·(σv/σ'v)·rd
Fragments rd_shallow();     ///< (3)  rd for z ≤ 9.15 m
Fragments rd_middle();      ///< (4)  rd for 9.15 < z ≤ 23 m
Fragments n60();            ///< (5)  N60 = N·CE·CB·CR·CS
Fragments n160();           ///< (6)  (N1)60 = CN·N60, CN = (Pa/σ'v)^0.5 ≤ 1.7
Fragments n160cs();         ///< (7)  (N1)60cs = α + β·(N1)60
Fragments fines_mid();      ///< (8)  α, β for 5% < FC < 35%
Fragments fines_high();     ///< (9)  α, β for FC ≥ 35%
Fragments crr();            ///< (10) CRR7.5 of NCEER
Fragments msf();            ///< (11) MSF = 10^2.24 / M^2.56
Fragments ksigma();         ///< (12) Kσ = (σ'v/Pa)^(f−1) ≤ 1
Fragments crr_ib();         ///< (13) CRR7.5 of Idriss and Boulanger
Fragments msf_ib();         ///< (14) MSF of Idriss and Boulanger

// The consequences of liquefaction (summary chapter).
Fragments lpi();            ///< (15) LPI = Σ F·(10 Δz − 0.25 (z2² − z1²)), 0–20 m
Fragments severity();       ///< (16) F = 1 − FS when FS < 1, else 0
Fragments dr_gamma_lim();   ///< (17) Dr = √(N/46), γlim = max(0, 1.859 (1.1 − Dr)³)
Fragments f_alpha();        ///< (18) Fα = 0.032 + 0.69 √N′ − 0.13 N′, N′ = max(N, 7)
Fragments gamma_max();      ///< (19) γmax for Fα < FS < 2
Fragments ev();             ///< (20) εv = 1.5 exp(−0.369 √N) min(0.08, γmax)
Fragments settlement();     ///< (21) S = Σ εv Δz
Fragments probability();    ///< (22) PL = Φ(−(ln FS + 0.13) / 0.13)

// Unnumbered, inline in the note that follows (3) and (4).
Fragments rd_deep();        ///< rd for 23 < z ≤ 30 m
Fragments rd_deepest();     ///< rd below 30 m

}  // namespace report_docx::equations
