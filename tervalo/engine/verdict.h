/**
 * \file verdict.h
 * \brief The status codes of a triggering analysis, the verdict on a pair of
 *   factors of safety and the fill every table shows for them: each decided
 *   here once, on values, for the engine, the window and the report.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// What happened to one SPT test.
enum class TestStatus {
    Evaluated,      ///< "EV": below the water table in an evaluated layer
    AboveWater,     ///< "DRY": at or above the water table
    NotSusceptible, ///< "NS": in a layer that is not evaluated
};

/// The code of \p status in results and files: "EV", "DRY" or "NS".
std::string_view code(TestStatus status);

/// The status of a code "EV", "DRY" or "NS"; absent for any other text.
std::optional<TestStatus> test_status(std::string_view code);

/// The magnitude at which a verdict is given, the design magnitude: the
/// last of the site's magnitudes \p mags (the list ends with the largest
/// earthquake the engineer asks about). Absent when \p mags is empty.
inline std::optional<double> design_magnitude(const std::vector<double>& mags)
{
    if (mags.empty())
        return std::nullopt;
    return mags.back();
}

/// Verdict on a pair of factors of safety (NCEER, Idriss and Boulanger).
enum class Verdict {
    Liquefiable,    ///< "LIQ": every present factor below the target
    Borderline,     ///< "BORDER": some, not all, below the target
    SmallMargin,    ///< "MARGIN": none below, the smallest below MARGIN × target
    Safe,           ///< "OK": every present factor at least MARGIN × target
    NoLiquefaction, ///< "NL": neither method gives a factor (CRR not defined)
};

/// The code of \p verdict: "LIQ", "BORDER", "MARGIN", "OK" or "NL".
std::string_view code(Verdict verdict);

/// A factor of safety below MARGIN × target passes with a small margin.
inline constexpr double MARGIN = 1.25;

/// The verdict on the factors of safety \p fs_n (NCEER) and \p fs_i (Idriss
/// and Boulanger) against \p target; an absent factor does not take part.
Verdict verdict(std::optional<double> fs_n, std::optional<double> fs_i, double target = 1.0);

/// The fill of a cell that shows a verdict or a factor of safety.
enum class Fill {
    Liquefiable,  ///< liquefiable, susceptible
    Warning,      ///< borderline, small margin, conditional
    Safe,         ///< safe, not liquefiable, not susceptible
    NotEvaluated, ///< above the water table, not evaluated
};

/// Fill of a verdict: liquefiable, warning for borderline and small
/// margin, safe otherwise (NL included).
Fill fill(Verdict verdict);

/// Fill of one factor of safety against \p target, decided on its value:
/// below target liquefiable, below MARGIN × target warning, otherwise safe;
/// an absent factor ("NL": no liquefaction) is safe.
Fill fs_fill(std::optional<double> fs, double target = 1.0);

/// A factor of safety as printed everywhere (two decimals), never at or
/// above 1 or MARGIN when it is below: 0.996 → "0.99", 1.248 → "1.24".
/// An absent factor prints \p absent ("NL": no liquefaction).
std::string fs_text(std::optional<double> fs, std::string_view absent = "NL");

/// The colour of a fill as six upper-case hex digits (sRGB), shared by the
/// results page and the report.
constexpr const char* fill_hex(Fill fill)
{
    switch (fill) {
    case Fill::Liquefiable: return "F8D7DA";
    case Fill::Warning: return "FFF3CD";
    case Fill::Safe: return "DFF0D8";
    case Fill::NotEvaluated: return "EDEDED";
    }
    return "FFFFFF";
}

} // namespace engine
