/**
 * \file input.cpp
 * \brief num, pi_state and spt_N.
 */
#include "engine/input.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace engine {

namespace {

bool _is_blank(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

/// Trims ASCII white space and no-break spaces (U+00A0) at both ends.
std::string _trim(std::string_view s)
{
    for (;;) {
        if (!s.empty() && _is_blank(static_cast<unsigned char>(s.front())))
            s.remove_prefix(1);
        else if (s.size() >= 2 && s.substr(0, 2) == "\xC2\xA0")
            s.remove_prefix(2);
        else
            break;
    }
    for (;;) {
        if (!s.empty() && _is_blank(static_cast<unsigned char>(s.back())))
            s.remove_suffix(1);
        else if (s.size() >= 2 && s.substr(s.size() - 2) == "\xC2\xA0")
            s.remove_suffix(2);
        else
            break;
    }
    return std::string(s);
}

std::string _upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

/// Decimal separators to ".", Persian and Arabic-Indic digits to ASCII.
std::string _normalise(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        const auto next = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0u;
        if (c == 0xD9 && next == 0xAB) {            // U+066B ARABIC DECIMAL SEPARATOR
            out += '.';
            ++i;
        } else if (c == 0xDB && next >= 0xB0 && next <= 0xB9) { // U+06F0..U+06F9
            out += static_cast<char>('0' + (next - 0xB0));
            ++i;
        } else if (c == 0xD9 && next >= 0xA0 && next <= 0xA9) { // U+0660..U+0669
            out += static_cast<char>('0' + (next - 0xA0));
            ++i;
        } else if (c == ',') {
            out += '.';
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

/// Plain decimal real: [+-] (digits [. digits] | . digits) [(e|E) [+-] digits].
/// Sets \p negative_exponent when the exponent carries a minus sign.
bool _is_decimal(std::string_view s, bool& negative_exponent)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') { ++i; ++digits; }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') { ++i; ++digits; }
    }
    if (digits == 0)
        return false;
    negative_exponent = false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            negative_exponent = s[i] == '-';
            ++i;
        }
        std::size_t exp_digits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') { ++i; ++exp_digits; }
        if (exp_digits == 0)
            return false;
    }
    return i == s.size();
}

std::optional<double> _parse(std::string_view s)
{
    bool negative_exponent = false;
    if (!_is_decimal(s, negative_exponent))
        return std::nullopt;
    const bool negative = s.front() == '-';
    if (s.front() == '+' || s.front() == '-')
        s.remove_prefix(1);
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec == std::errc::result_out_of_range) {
        if (!negative_exponent)
            return std::nullopt; // overflow, e.g. 1e999
        value = 0.0;             // underflow reads as zero
    } else if (ec != std::errc() || ptr != s.data() + s.size()) {
        return std::nullopt;
    }
    if (!std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

/// A normalised text that reports nothing: empty, or a placeholder.
bool _is_placeholder(const std::string& s)
{
    static constexpr std::array<std::string_view, 5> placeholders{"NP", "-", "—", "N/A", "NA"};
    const std::string up = _upper(s);
    if (up.empty())
        return true;
    for (auto p : placeholders)
        if (up == p)
            return true;
    return false;
}

std::optional<double> _num_text(std::string_view text, std::optional<double> def)
{
    const std::string s = _normalise(_trim(text));
    if (_is_placeholder(s))
        return def;
    const auto value = _parse(s);
    return value ? value : def;
}

} // namespace

const ProjectDocument& member(const ProjectDocument& record, std::string_view key)
{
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
    return text ? _num_text(text, def) : def;
}

bool is_unreported(const ProjectDocument& v)
{
    if (v.is_null())
        return true;
    return v.is_string() && _is_placeholder(_normalise(_trim(v.get_ref<const std::string&>())));
}

PiState pi_state(const ProjectDocument& v)
{
    const PiState unknown{"unknown", std::nullopt};
    const PiState non_plastic{"np", 0.0};
    if (v.is_null())
        return unknown;
    if (v.is_number()) {
        if ((v.is_number_integer() || v.is_number_unsigned()) && v.get<long long>() == 0)
            return non_plastic;
        const auto n = num(v);
        return n ? PiState{"num", *n} : unknown;
    }
    if (!v.is_string())
        return unknown;
    const std::string s = _upper(_trim(v.get_ref<const std::string&>()));
    for (std::string_view np : {"NP", "N.P.", "N.P", "0"})
        if (s == np)
            return non_plastic;
    for (std::string_view u : {"", "-", "—", "?", "N/A", "NA"})
        if (s == u)
            return unknown;
    const auto n = num(v);
    return n ? PiState{"num", *n} : unknown;
}

std::optional<double> spt_N(const ProjectDocument& row)
{
    if (const auto n = num(member(row, "n")))
        return n;
    const auto n2 = num(member(row, "n2"));
    const auto n3 = num(member(row, "n3"));
    // Two huge counts may overflow; an infinite N is no blow count.
    if (n2 && n3 && std::isfinite(*n2 + *n3))
        return *n2 + *n3;
    return std::nullopt;
}

} // namespace engine
