/**
 * \file verdict.cpp
 * \brief Status and verdict codes, verdict and fills.
 */
#include "engine/verdict.h"

#include <algorithm>
#include <array>

#include "engine/hand_value.h"
#include "numtext/format.h"

namespace engine {

std::string_view code(TestStatus status)
{
    switch (status) {
    case TestStatus::Evaluated: return "EV";
    case TestStatus::AboveWater: return "DRY";
    case TestStatus::NotSusceptible: return "NS";
    }
    return "?";
}

// Searches the output of code() instead of keeping a second table, so both directions share one
// spelling. The match is exact, so "ev" gives no status. The engine:: prefix is needed because the
// parameter hides the function.
std::optional<TestStatus> test_status(std::string_view code)
{
    for (TestStatus s : {TestStatus::Evaluated, TestStatus::AboveWater, TestStatus::NotSusceptible})
        if (engine::code(s) == code)
            return s;
    return std::nullopt;
}

std::string_view code(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Liquefiable: return "LIQ";
    case Verdict::Borderline: return "BORDER";
    case Verdict::SmallMargin: return "MARGIN";
    case Verdict::Safe: return "OK";
    case Verdict::NoLiquefaction: return "NL";
    }
    return "?";
}

// Packs the present factors at the front of the array and counts those below the target. With
// target 1, the pair 0.9 and 1.3 is Borderline, and 1.1 alone is SmallMargin because it is under
// 1.25.
Verdict verdict(std::optional<double> fs_n, std::optional<double> fs_i, double target)
{
    std::array<double, 2> present{};
    std::size_t n = 0;
    // Factors of safety and the margin meet as hand values.
    for (const auto& fs : {fs_n, fs_i})
        if (fs)
            present[n++] = hand_value(*fs);
    // Must come before the count is compared: with no factors, 0 below out of 0 would read as
    // Liquefiable.
    if (n == 0)
        return Verdict::NoLiquefaction;
    const auto first = present.begin();
    const auto last = present.begin() + static_cast<long>(n);
    const auto below = std::count_if(first, last, [target](double fs) { return fs < target; });
    if (below == static_cast<long>(n))
        return Verdict::Liquefiable;
    if (below > 0)
        return Verdict::Borderline;
    if (*std::min_element(first, last) < hand_value(MARGIN * target))
        return Verdict::SmallMargin;
    return Verdict::Safe;
}

Fill fill(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Liquefiable: return Fill::Liquefiable;
    case Verdict::Borderline:
    case Verdict::SmallMargin: return Fill::Warning;
    case Verdict::Safe:
    case Verdict::NoLiquefaction: return Fill::Safe;
    }
    return Fill::Safe;
}

std::string fs_text(std::optional<double> fs, std::string_view absent)
{
    return fs ? numtext::fixed_below(*fs, 2, {1.0, MARGIN}) : std::string(absent);
}

// Compares hand values as verdict() does, so a cell's fill agrees with the verdict on that factor
// alone. For target 1.2 the warning band runs from 1.2 up to, not including, 1.5.
Fill fs_fill(std::optional<double> fs, double target)
{
    if (!fs)
        return Fill::Safe;
    const double value = hand_value(*fs);
    if (value < target)
        return Fill::Liquefiable;
    if (value < hand_value(MARGIN * target))
        return Fill::Warning;
    return Fill::Safe;
}

} // namespace engine
