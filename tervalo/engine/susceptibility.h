/**
 * \file susceptibility.h
 * \brief Liquefaction susceptibility of a sample by Standard 2800 (4th
 *   edition, clauses 6-3-1-1-1 and 6-3-1-2-1) and by Part 7 of the National
 *   Building Regulations (clause 7-7-3-1-1).
 *
 * Codes: "Y" holds, "N" does not, "?" data not reported, "NA" not applicable.
 * Depths in m below the ground surface, fractions and limits in %.
 */
#pragma once

#include "engine/document.h"
#include "engine/gradation.h"
#include "engine/site.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Soil groups that always count as cohesive.
inline constexpr std::array<std::string_view, 9> CLAY_USCS{
    "CL", "CH", "CL-ML", "OL", "OH", "SC", "GC", "SC-SM", "CL-CH"};

/// Standard 2800 check of one sample.
struct Check2800Result {
    double depth = 0.0;       ///< sample depth, m
    std::string fig;          ///< Figure P9-1 panel, "A" or "B"
    Curve curve;              ///< the sample's gradation curve, as measured against the panel
    std::optional<int> inS;   ///< % of the 10–90 % range in the susceptible zone
    std::optional<int> inVS;  ///< % in the very susceptible zone
    std::string A;            ///< gradation: "Y", "B" (borderline), "N", "?"
    std::string B;            ///< groundwater within 10 m: "Y", "N"
    bool sat = false;         ///< sample at or below the water table
    std::string E_a;          ///< clay > 20 % with PI > 20: "Y", "N"
    std::string E_b;          ///< silt > 35 % with (N1)60 > 20: "Y", "N", "NA"
    std::string E_c;          ///< fines < 5 % with (N1)60 > 30: "Y", "N", "NA"
    std::string E_d;          ///< more than 20 m below the foundation: "Y", "N"
    std::string result;       ///< "S", "B", "NS"
    std::optional<double> n160; ///< (N1)60 supplied for the sample
    std::string uscs;         ///< sample's group as entered (set by analyze)
};

/// Part 7 check of one sample.
struct CheckM7Result {
    double depth = 0.0;         ///< sample depth, m
    std::string coh;            ///< cohesive: "Y", "N", "?"
    std::optional<double> f005; ///< % finer than 0.005 mm
    std::optional<double> ll;   ///< liquid limit LL, %
    std::optional<double> w;    ///< water content w, %
    std::optional<double> wll;  ///< w / LL
    std::string C1;             ///< f005 < 15 %: "Y", "N"
    std::string C2;             ///< LL < 35 %: "Y", "N", "?"
    std::string C3;             ///< w > 0.9 LL: "Y", "N", "?"
    std::string G1;             ///< groundwater less than 10 m deep: "Y", "N"
    std::string G2;             ///< less than 20 m deep: "Y", "N"
    std::string G3;             ///< FC ≤ 35 % or PI < 15: "Y", "N", "?"
    std::string G4;             ///< D50 ≤ 10 mm and D10 ≤ 1 mm: "Y", "N"
    bool sat = false;           ///< sample at or below the water table
    std::string result;         ///< "S", "C", "NS"
    std::string uscs;           ///< sample's group as entered (set by analyze)
};

/**
 * Standard 2800 check of \p sample (its `depth` must read as a number; a
 * sample without one is judged at depth 0). The worked-out quantities
 * gwt − df, depth − df and (N1)60 meet their limits as hand values
 * (hand_value).
 * \param n160_near (N1)60 of the nearest SPT, or absent.
 */
Check2800Result check_2800(const Site& site, const ProjectDocument& sample,
                           std::optional<double> n160_near);

/// Cohesive soil: "N" when non-plastic, "Y" for a group of CLAY_USCS or one
/// beginning with C, else "Y"/"N" by PI ≥ 7, else "?".
std::string is_cohesive(const ProjectDocument& sample);

/// Part 7 check of \p sample (its `depth` must read as a number). The
/// worked-out quantities f005 (when read off the curve), 0.9 × LL, gwt − df
/// and depth − df meet their limits as hand values (hand_value).
CheckM7Result check_m7(const Site& site, const ProjectDocument& sample);

} // namespace engine
