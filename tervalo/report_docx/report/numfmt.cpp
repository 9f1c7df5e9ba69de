#include "report_docx/report/numfmt.h"

#include <algorithm>
#include <cmath>

#include "engine/input.h"
#include "report_docx/report/vocabulary.h"
#include "numtext/format.h"
#include "report_docx/text.h"

namespace report_docx {

std::string short_num(double x) { return numtext::general(x); }

std::string short_fa(double x) { return fa(short_num(x)); }

std::string sig(double x, int digits)
{
    // A value that is zero at the fourth decimal (a ΔN of 2e-10 for clean
    // sand) prints as zero, not as a string of zeros before its digits.
    if (std::abs(x) < 0.00005 || !std::isfinite(x))
        return numtext::fixed(x == 0 || !std::isfinite(x) ? x : 0.0, 0);
    // Decimals that leave `digits` significant digits; a value that rounds
    // up to the next power of ten keeps one decimal more than needed.
    const int magnitude = static_cast<int>(std::floor(std::log10(std::abs(x))));
    return numtext::fixed(x, std::max(0, digits - 1 - magnitude));
}

std::string short_fa_list(const std::vector<double>& xs)
{
    std::vector<std::string> parts;
    parts.reserve(xs.size());
    for (double x : xs)
        parts.push_back(short_fa(x));
    return join(parts, txt::LIST_SEP);
}

std::string join(const std::vector<std::string>& parts, std::string_view sep)
{
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += sep;
        out += parts[i];
    }
    return out;
}

std::string entered_or_dash(const engine::ProjectDocument& v, std::string_view dash)
{
    const bool blank = v.is_null() || (v.is_string() && v.get_ref<const std::string&>().empty()) ||
                       (v.is_number() && v.get<double>() == 0.0) || (v.is_boolean() && !v.get<bool>());
    if (blank)
        return std::string(dash);
    // A whole count prints as an integer (12.0 → "12"), however it was stored.
    if (v.is_number_float())
        return short_num(v.get<double>());
    return engine::text_of(v);
}

}  // namespace report_docx

namespace report_docx {

std::optional<double> sample_value(const engine::ProjectDocument& sample, std::string_view key)
{
    return engine::num(engine::member(sample, key));
}

std::string pi_text(const engine::ProjectDocument& sample)
{
    const engine::PiState pi = engine::pi_state(engine::member(sample, "pi"));
    if (pi.state == "np")
        return "NP";
    return fnum(pi.value, 0);
}

}  // namespace report_docx
