/**
 * \file input.h
 * \brief Tolerant readers of typed values: num, pi_state and spt_N.
 *
 * Every value of a ProjectDocument may be a number, a text with Latin,
 * Persian (U+06F0-U+06F9) or Arabic-Indic (U+0660-U+0669) digits, a
 * placeholder meaning "not reported", or null. These readers never throw and
 * never return NaN or infinity; what they cannot read is absent.
 */
#pragma once

#include "engine/document.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

/**
 * Reads a number from a raw value.
 *
 * \param x null, a number, or a text. A text is trimmed; "٫" and "," are read
 *   as decimal points; Persian and Arabic-Indic digits as ASCII digits. The
 *   texts "", "NP", "-", "—", "N/A", "NA" (any case) are placeholders.
 * \param def returned when \p x holds no number (absent when not given).
 * \return the number, or \p def for null, placeholders, texts that are not a
 *   plain decimal real (optional sign, digits with at most one point,
 *   optional exponent), and anything not finite: "nan", "inf" and "1e999"
 *   are refused. A thousands separator ("1,234.5") makes the text unreadable.
 */
std::optional<double> num(const ProjectDocument& x, std::optional<double> def = std::nullopt);
/// \overload for typed text (UTF-8).
std::optional<double> num(std::string_view text, std::optional<double> def = std::nullopt);
/// \overload
std::optional<double> num(const std::string& text, std::optional<double> def = std::nullopt);
/// \overload
std::optional<double> num(const char* text, std::optional<double> def = std::nullopt);
/// \overload for a number already held: itself when finite, else \p def.
template <class T>
    requires std::is_arithmetic_v<T>
std::optional<double> num(T x, std::optional<double> def = std::nullopt)
{
    const auto value = static_cast<double>(x);
    return std::isfinite(value) ? std::optional<double>(value) : def;
}

/**
 * Whether a raw value reports nothing: null, or a text that num() takes for
 * a placeholder (blank, "NP", "-", "—", "N/A", "NA", any case). A number is
 * reported; so is a text that num() cannot read, such as "abc" or "1,234.5".
 */
bool is_unreported(const ProjectDocument& v);

/// Plasticity index state: `state` is "np" (value 0.0), "num" (value the PI
/// in %) or "unknown" (value absent).
struct PiState {
    std::string state;
    std::optional<double> value;
    bool operator==(const PiState&) const = default;
};

/**
 * Classifies a plasticity index.
 *
 * The integer 0 and the texts NP, N.P., N.P and 0 are non-plastic; a real
 * 0.0 and the texts 0.0 and ۰ are a numeric PI of 0. Null, "", "-", "—",
 * "?", "N/A", "NA" and unreadable texts are "unknown".
 */
PiState pi_state(const ProjectDocument& v);

/**
 * Blow count N of one SPT row (blows per 0.3 m): the N of spt_reading
 * (spt_row.h).
 *
 * \param row an SPT record; only `n`, `n1`, `n2` and `n3` are read (a row
 *   that is not a record has none of them).
 * \return `n` when it reads as a number (0 included), else `n2` + `n3` when
 *   both read and their sum is finite, else REFUSAL_N when `n` or an
 *   increment holds refusal notation, else absent. `n1` never enters a sum.
 */
std::optional<double> spt_N(const ProjectDocument& row);

/// Member \p key of \p record, or a null value when \p record is not a
/// record or lacks the member. Never throws.
const ProjectDocument& member(const ProjectDocument& record, std::string_view key);

/// Text of a value as entered: a string itself, "" for null or a missing
/// member, otherwise its JSON text.
std::string text_of(const ProjectDocument& v);

} // namespace engine
