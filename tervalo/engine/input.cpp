/**
 * \file input.cpp
 * \brief num, pi_state and spt_N.
 */
#include "engine/input.h"

#include <array>
#include <cmath>

#include "engine/spt_row.h"
#include "numtext/parse.h"

namespace engine {

namespace {

std::string _trim(std::string_view s) { return std::string(numtext::trim(s)); }

// Changes ASCII letters only. The bytes of a multi-byte UTF-8 character all lie outside a to z, so
// the em dash placeholder and Persian digits come through intact and can still be compared.
std::string _upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

/// A text that reports nothing: blank, or a placeholder (any case).
bool _is_placeholder(std::string_view text)
{
    static constexpr std::array<std::string_view, 5> placeholders{"NP", "-", "—", "N/A", "NA"};
    const std::string up = _upper(_trim(text));
    if (up.empty())
        return true;
    for (auto p : placeholders)
        if (up == p)
            return true;
    return false;
}

std::optional<double> _num_text(std::string_view text, std::optional<double> def)
{
    // Placeholders and unreadable texts both end as def here; a caller that has to tell them apart
    // asks is_unreported().
    if (_is_placeholder(text))
        return def;
    const auto value = numtext::parse(text);
    return value ? value : def;
}

} // namespace

const ProjectDocument& member(const ProjectDocument& record, std::string_view key)
{
    // Failed lookups share this one static null, so the returned reference stays valid after the
    // call. A reference to a found member lives only as long as the record it came from.
    static const ProjectDocument null_value;
    if (!record.is_object())
        return null_value;
    const auto it = record.find(std::string(key));
    return it == record.end() ? null_value : *it;
}

std::string text_of(const ProjectDocument& v)
{
    if (v.is_null())
        return {};
    if (v.is_string())
        return v.get_ref<const std::string&>();
    return v.dump();
}

std::optional<double> num(const ProjectDocument& x, std::optional<double> def)
{
    if (x.is_null())
        return def;
    if (x.is_number()) {
        const double value = x.get<double>();
        return std::isfinite(value) ? std::optional<double>(value) : def;
    }
    if (x.is_string())
        return _num_text(x.get_ref<const std::string&>(), def);
    return def; // booleans, records and lists hold no number
}

std::optional<double> num(std::string_view text, std::optional<double> def)
{
    return _num_text(text, def);
}

std::optional<double> num(const std::string& text, std::optional<double> def)
{
    return _num_text(text, def);
}

std::optional<double> num(const char* text, std::optional<double> def)
{
    // The pointer is tested first because building a string_view from a null pointer is undefined.
    return text ? _num_text(text, def) : def;
}

bool is_unreported(const ProjectDocument& v)
{
    if (v.is_null())
        return true;
    return v.is_string() && _is_placeholder(v.get_ref<const std::string&>());
}

PiState pi_state(const ProjectDocument& v)
{
    const PiState unknown{"unknown", std::nullopt};
    const PiState non_plastic{"np", 0.0};
    if (v.is_null())
        return unknown;
    if (v.is_number()) {
        // The type test must come before get<long long>(), which would cut a real 0.4 down to 0
        // and class it as non-plastic. A real 0.0 therefore goes on to num() and becomes a numeric
        // PI.
        if ((v.is_number_integer() || v.is_number_unsigned()) && v.get<long long>() == 0)
            return non_plastic;
        const auto n = num(v);
        return n ? PiState{"num", *n} : unknown;
    }
    if (!v.is_string())
        return unknown;
    const std::string s = _upper(_trim(v.get_ref<const std::string&>()));
    // Compared as text and ahead of num(), which takes NP for a placeholder and would turn a
    // non-plastic sample into an unknown one. Only the exact text 0 matches, so 0.0 is read as a
    // number below.
    for (std::string_view np : {"NP", "N.P.", "N.P", "0"})
        if (s == np)
            return non_plastic;
    for (std::string_view u : {"", "-", "—", "?", "N/A", "NA"})
        if (s == u)
            return unknown;
    const auto n = num(v);
    return n ? PiState{"num", *n} : unknown;
}

std::optional<double> spt_N(const ProjectDocument& row) { return spt_reading(row).N; }

} // namespace engine
