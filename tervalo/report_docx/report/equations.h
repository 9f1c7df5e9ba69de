/// \file equations.h
/// \brief The fourteen numbered equations of the triggering chapter, as
///   OMML fragments in writing order (omml.h).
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

// Unnumbered, inline in the note that follows (3) and (4).
Fragments rd_deep();        ///< rd for 23 < z ≤ 30 m
Fragments rd_deepest();     ///< rd below 30 m

}  // namespace report_docx::equations
