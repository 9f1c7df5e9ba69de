/// \file numfmt.h
/// \brief Number formats of the report: short, fixed, Persian, count, and
///   the plain text of a value as the user entered it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/document.h"

namespace report_docx {

/// Short general form (numtext::general): at most 6 significant digits,
/// trailing zeros dropped (3.0 → "3", 2.50 → "2.5"); a negative zero prints "0".
std::string short_num(double x);

/// short_num in Persian digits (12.5 → "۱۲٫۵").
std::string short_fa(double x);

/// \p x with \p digits significant digits, trailing zeros kept: 0.25314 →
/// "0.2531", 123.46 → "123.5", 1 → "1.000", 0 → "0"; a value below
/// 0.00005 in magnitude (zero at four decimals) → "0".  For the values a
/// reader checks by hand.
std::string sig(double x, int digits = 4);

/// Each value in short form, Persian, joined by the Persian list separator
/// "، " (6, 6.5, 7 → "۶، ۶٫۵، ۷").
std::string short_fa_list(const std::vector<double>& xs);

/// \p parts joined by \p sep.
std::string join(const std::vector<std::string>& parts, std::string_view sep);

/// A stored value in its plain text: a text as it is, a number in short form
/// (a blow count stored as 12.0 prints "12", 7.5 prints "7.5"); \p dash for
/// a missing value, an empty text or a numeric zero.
std::string entered_or_dash(const engine::ProjectDocument& v, std::string_view dash = "—");

}  // namespace report_docx

namespace report_docx {

/// A sample member read as a number (engine::num), absent when unreadable.
std::optional<double> sample_value(const engine::ProjectDocument& sample, std::string_view key);

/// The plasticity index cell: "NP" for a non-plastic sample, otherwise the
/// value with no decimals, "—" when not reported.
std::string pi_text(const engine::ProjectDocument& sample);

}  // namespace report_docx
