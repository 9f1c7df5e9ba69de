// Runs use U+2212 for minus, U+00B7 for the multiplication dot and U+2264,
// U+2265 for ≤ and ≥; runs of blanks space the parts of an equation apart,
// written as normal text (mtext) so that they survive a conversion to PDF.

#include "report_docx/report/equations.h"

#include "report_docx/omml.h"

namespace report_docx::equations {

namespace {

/// Fragments written one after the other form one fragment (one operand).
std::string cat(const Fragments& parts)
{
    // An operand made of several runs is glued into one string here, since mfrac(), mpar() and
    // msup() are given one string per operand; an empty list gives an empty string.
    std::string out;
    for (const std::string& p : parts)
        out += p;
    return out;
}

/// (x / y) to the power e.
std::string ratio_pow(const std::string& x, const std::string& y, const char* e)
{
    // The bracket makes the exponent cover the whole ratio; the exponent is literal text, so "f−1"
    // works as well as "0.5".
    return msup(mpar(mfrac(x, y)), mr(e));
}

}  // namespace

Fragments fs()
{
    return {mr("FS="), mfrac(cat({S("CRR", "7.5"), mr("·MSF·"), S("K", "σ")}), mr("CSR"))};
}

Fragments csr()
{
    return {mr("CSR=0.65·"), mfrac(S("a", "max"), mr("g")), mr("·"), mfrac(SV, SVE), mr("·"), S("r", "d")};
}

// The depth bands meet almost without a step: at 9.15 m this one gives 1−0.0700=0.930 and the next
// 1.174−0.2443=0.930, so limits and coefficients belong together.
Fragments rd_shallow() { return {S("r", "d"), mr("=1−0.00765 z"), mtext("        (z≤9.15 m)")}; }

Fragments rd_middle() { return {S("r", "d"), mr("=1.174−0.0267 z"), mtext("      (9.15<z≤23 m)")}; }

Fragments rd_deep() { return {S("r", "d"), mr("=0.744−0.008 z"), mtext("   (23<z≤30 m)")}; }

Fragments rd_deepest() { return {S("r", "d"), mr("=0.5"), mtext("   (z>30 m)")}; }

Fragments n60()
{
    return {S("N", "60"), mr("=N·"), S("C", "E"), mr("·"), S("C", "B"), mr("·"), S("C", "R"), mr("·"), S("C", "S")};
}

Fragments n160()
{
    // The cap takes over where Pa/σ'v exceeds 1.7²=2.89, that is where σ'v is below about 0.35 Pa.
    return {N160,        mr("="),  S("C", "N"),  mr("·"), S("N", "60"), mtext(" ,     "),
            S("C", "N"), mr("="),  ratio_pow(S("P", "a"), SVE, "0.5"), mr("≤1.7")};
}

Fragments n160cs() { return {N160CS, mr("=α+β·"), N160}; }

// Joins its neighbours at both ends: FC=5 gives α=exp(1.76−7.6)=0.003 and β=1.001, FC=35 gives
// α=4.98 and β=1.197.
Fragments fines_mid()
{
    return {mr("α=exp"),
            mpar(cat({mr("1.76−"), mfrac(mr("190"), msup(mr("FC"), mr("2")))})),
            mtext(" ,    "),
            mr("β=0.99+"),
            mfrac(msup(mr("FC"), mr("1.5")), mr("1000")),
            mtext("        (5%<FC<35%)")};
}

Fragments fines_high() { return {mr("α=5"), mtext(" ,    "), mr("β=1.2"), mtext("        (FC≥35%)")}; }

Fragments fines_low() { return {mr("α=0"), mtext(" ,    "), mr("β=1"), mtext("        (FC≤5%)")}; }

Fragments stresses()
{
    return {SV, mr("=Σ "), S("γ", "i"), mr("·"), S("Δz", "i"), mtext(" ,     "), SVE, mr("="), SV, mr("−"),
            S("γ", "w"), mr("·"), mpar(cat({mr("z−"), S("z", "w")})), mtext("      ("), S("γ", "w"),
            mtext("=9.81 kN/m³)")};
}

Fragments cr()
{
    // Two rows: side by side the five bands are wider than the text column.
    const std::string upper = cat({S("C", "R"), mr("=0.75"), mtext(" (L<3) ,  "), mr("0.80"), mtext(" (3≤L<4) ,  "),
                                   mr("0.85"), mtext(" (4≤L<6) ,")});
    const std::string lower = cat({mr("0.95"), mtext(" (6≤L<10) ,  "), mr("1.00"), mtext(" (L≥10) ,     "),
                                   mr("L=z+"), S("L", "0"), mtext("  (m)")});
    // Both rows come back as one fragment, which keeps them stacked in a single equation array.
    // The strings are inserted as they stand, so each row must already be well-formed OMML.
    return {"<m:eqArr><m:e>" + upper + "</m:e><m:e>" + lower + "</m:e></m:eqArr>"};
}

Fragments crr()
{
    // With N=10 the terms are 0.0417+0.0741+0.0024−0.005=0.113; the first denominator reaches zero
    // at N=34.
    return {S("CRR", "7.5"),
            mr("="),
            mfrac(mr("1"), mr("34−N")),
            mr("+"),
            mfrac(mr("N"), mr("135")),
            mr("+"),
            mfrac(mr("50"), msup(mpar(mr("10N+45")), mr("2"))),
            mr("−"),
            mfrac(mr("1"), mr("200")),
            mtext("   ,  "),
            mr("N="),
            N160CS};
}

Fragments msf() { return {mr("MSF="), mfrac(msup(mr("10"), mr("2.24")), msup(mr("M"), mr("2.56")))}; }

Fragments ksigma() { return {S("K", "σ"), mr("="), ratio_pow(SVE, S("P", "a"), "f−1"), mr("≤1")}; }

Fragments crr_m() { return {mr("CRR="), S("CRR", "7.5"), mr("·MSF·"), S("K", "σ")}; }

Fragments rd_ib()
{
    const std::string rd = cat({S("r", "d"), mr("=exp"), mpar(mr("α(z)+β(z)·M"))});
    const std::string a = cat({mr("α(z)=−1.012−1.126·sin"),
                               mpar(cat({mfrac(mr("z"), mr("11.73")), mr("+5.133")}))});
    const std::string b = cat({mr("β(z)=0.106+0.118·sin"),
                               mpar(cat({mfrac(mr("z"), mr("11.28")), mr("+5.142")}))});
    return {"<m:eqArr><m:e>" + rd + "</m:e><m:e>" + a + "</m:e><m:e>" + b + "</m:e></m:eqArr>"};
}

Fragments n160_ib()
{
    // The two rows depend on each other: CN needs m, m needs (N1)60cs, and that follows from
    // (N1)60 and so from CN.
    const std::string cn = cat({N160, mr("="), S("C", "N"), mr("·"), S("N", "60"), mtext(" ,     "), S("C", "N"),
                                mr("="), msup(mpar(mfrac(S("P", "a"), SVE)), mr("m")), mr("≤1.7")});
    const std::string m = cat({mr("m=0.784−0.0768·√"), mpar(N160CS), mtext("      ("), N160CS, mtext("≤46)")});
    return {"<m:eqArr><m:e>" + cn + "</m:e><m:e>" + m + "</m:e></m:eqArr>"};
}

Fragments delta_n()
{
    const std::string cs = cat({N160CS, mr("="), N160, mr("+ΔN")});
    // The 0.01 keeps both fractions finite at FC=0, where the squared term drives the exponential
    // to zero. At FC=35 the result is exp(1.63+0.277−0.201)=5.5.
    const std::string dn = cat({mr("ΔN=exp"),
                                mpar(cat({mr("1.63+"), mfrac(mr("9.7"), mr("FC+0.01")), mr("−"),
                                          msup(mpar(mfrac(mr("15.7"), mr("FC+0.01"))), mr("2"))}))});
    return {"<m:eqArr><m:e>" + cs + "</m:e><m:e>" + dn + "</m:e></m:eqArr>"};
}

Fragments ksigma_ib()
{
    const std::string k = cat({S("K", "σ"), mr("=1−"), S("C", "σ"), mr("·ln"), mpar(mfrac(SVE, S("P", "a"))),
                               mr("≤1.1")});
    const std::string c = cat({S("C", "σ"), mr("="), mfrac(mr("1"), cat({mr("18.9−2.55·√"), mpar(N160CS)})),
                               mr("≤0.3"), mtext("      ("), N160CS, mtext("≤37)")});
    return {"<m:eqArr><m:e>" + k + "</m:e><m:e>" + c + "</m:e></m:eqArr>"};
}

Fragments crr_ib()
{
    // For N=15 the bracket is 1.064+0.014−0.257+0.122−2.8=−1.857, which gives 0.156.
    return {S("CRR", "7.5"), mr("=exp"),
            mpar(cat({mfrac(mr("N"), mr("14.1")), mr("+"), ratio_pow(mr("N"), mr("126"), "2"), mr("−"),
                      ratio_pow(mr("N"), mr("23.6"), "3"), mr("+"), ratio_pow(mr("N"), mr("25.4"), "4"),
                      mr("−2.8")}))};
}

Fragments msf_ib()
{
    // Two rows, one above the other: side by side they are wider than the
    // text column.
    const std::string msf = cat({mr("MSF=1+"), mpar(cat({S("MSF", "max"), mr("−1")})), mr("·"),
                                 mpar(cat({mr("8.64"), msup(mr("e"), mr("−M/4")), mr("−1.325")}))});
    // This maximum has no effect at M=7.5: there 8.64·exp(−7.5/4) is 1.325, the bracket of the row
    // above vanishes and MSF is 1. The 2.2 cap is reached near N=33.
    const std::string msf_max = cat({S("MSF", "max"), mr("=1.09+"), ratio_pow(N160CS, mr("31.5"), "2"), mr("≤2.2")});
    return {"<m:eqArr><m:e>" + msf + "</m:e><m:e>" + msf_max + "</m:e></m:eqArr>"};
}

/// The subscript "lim" with a word joiner inside: LibreOffice reads a bare
/// "lim" in a subscript as its limit operator and swallows what follows.
const char* const LIM = "li\u2060m";

Fragments lpi()
{
    // The outer bracket is the integral of 10−0.5z from z1 to z2. With F=1 over the whole 20 m it
    // gives 200−0.25·400=100.
    return {mr("LPI=Σ F·"),
            mpar(cat({mr("10 Δz−0.25"),
                      mpar(cat({msup(S("z", "2"), mr("2")), mr("−"), msup(S("z", "1"), mr("2"))}))})),
            mr("        (0≤z≤20 m)")};
}

Fragments severity() { return {mr("F=1−FS   (FS<1) ,     F=0   (FS≥1 , NL)")}; }

Fragments dr_gamma_lim()
{
    // N=46 gives Dr=1 and a limit of 1.859·0.1³=0.0019; above Dr=1.1 the cube turns negative and
    // the 0 takes over.
    return {S("D", "r"), mr("=√"), mpar(mfrac(mr("N"), mr("46"))), mr(" ,     "), S("γ", LIM),
            mr("=max( 0 , 1.859·"), msup(mpar(cat({mr("1.1−"), S("D", "r")})), mr("3")), mr(" )")};
}

Fragments f_alpha()
{
    // The floor of 7 sits close to the peak of this curve, so lower counts keep
    // Fα=0.032+1.826−0.91=0.948 instead of a falling value.
    return {S("F", "α"), mr("=0.032+0.69 √N′−0.13 N′ ,     N′=max"), mpar(mr("N , 7"))};
}

// At FS=1 the factors 1−Fα cancel and the second argument is 0.035; at FS=2 it is zero, and as FS
// nears Fα it grows without bound, so γlim decides.
Fragments gamma_max()
{
    // Written out flat: LibreOffice drops a fraction nested in two brackets.
    return {S("γ", "max"),
            mr("=min( "),
            S("γ", LIM),
            mr(" , 0.035·(1−"),
            S("F", "α"),
            mr(")·"),
            mfrac(mr("2−FS"), cat({mr("FS−"), S("F", "α")})),
            mr(" )        ("),
            S("F", "α"),
            mr("<FS<2)")};
}

Fragments ev()
{
    return {S("ε", "v"), mr("=1.5·exp"), mpar(mr("−0.369 √N")), mr("·min( 0.08 , "), S("γ", "max"),
            mr(" )")};
}

Fragments settlement() { return {mr("S=Σ "), S("ε", "v"), mr("·Δz")}; }

Fragments probability()
{
    // FS=1 gives Φ(−1)=0.16; a probability of one half needs ln FS=−0.13, that is FS=0.88.
    return {S("P", "L"), mr("=Φ"), mpar(cat({mr("−"), mfrac(mr("ln FS+0.13"), mr("0.13"))}))};
}

}  // namespace report_docx::equations
