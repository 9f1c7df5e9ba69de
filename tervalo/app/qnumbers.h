/**
 * \file qnumbers.h
 * \brief The window's numbers as QString: thin adapters over numtext, so
 *   that the window prints every number exactly as the report and the
 *   command line do, whatever the locale.
 *
 * Digits, one kind for each kind of place:
 * - Values — number fields, table cells typed, loaded or computed, the
 *   counters and the numbers of the results tables — are written with
 *   Latin digits and "." (isolated left to right inside Persian text).
 *   They are what the engineer types on any keyboard, pastes from and
 *   copies to a spreadsheet, and compares with the report's tables and
 *   equations; one kind keeps a column aligned and readable as numbers.
 * - Prose — labels, headings, tooltips, messages, row numbers and the
 *   depths named in words — uses Persian digits and "٫" (fa), as Persian
 *   text does.
 */
#pragma once

#include "numtext/digits.h"
#include "numtext/format.h"

#include <QString>

#include <optional>

namespace app {

/// \p text with the digits 0–9 as U+06F0–U+06F9 and "." as "٫" (U+066B).
inline QString fa(const QString& text)
{
    return QString::fromStdString(numtext::fa(text.toStdString()));
}

/// \p x in the short general form (numtext::general), Latin digits.
inline QString short_number(double x) { return QString::fromStdString(numtext::general(x)); }

/// \p x with \p decimals decimals, Latin digits (numtext::fixed).
inline QString fixed_number(double x, int decimals)
{
    return QString::fromStdString(numtext::fixed(x, decimals));
}

/// \p x with at most \p decimals decimals, trailing zeros dropped
/// (numtext::trimmed): 1.50 → "1.5", 2.00 → "2".
inline QString fixed_text(double x, int decimals)
{
    return QString::fromStdString(numtext::trimmed(x, decimals));
}

} // namespace app
