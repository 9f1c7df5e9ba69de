/**
 * \file spt_row.h
 * \brief Reading one SPT row as typed: blow-count cells with refusal
 *   notation, the blow count N, and why a row gives no N.
 *
 * Field logs write a refusal (the sampler stopped before it went the full
 * 15 cm of an increment under 50 blows or more) as "50/10", "50/8cm",
 * "50/80mm", "50+", ">50", "≥50", "R", "Ref" or "Refusal". Such a test is
 * read with N = REFUSAL_N, the usual refusal count. It is a lower bound of
 * the true count, so a factor of safety computed from it errs on the safe
 * side; where the corrected count reaches a method's non-liquefiable limit
 * the method says so as for any other test.
 */
#pragma once

#include "engine/document.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The blow count N taken for a refusal.
inline constexpr double REFUSAL_N = 50.0;
/// The fewest blows that make a count with incomplete penetration a refusal.
inline constexpr double REFUSAL_MIN_BLOWS = 50.0;
/// One increment of the test, cm: a refusal did not go further.
inline constexpr double INCREMENT_CM = 15.0;

/// What one blow-count cell holds.
enum class BlowKind {
    Blank,      ///< null, or a placeholder that num() reads as "not reported"
    Count,      ///< a number (`value`)
    Refusal,    ///< refusal notation
    Unreadable, ///< text that is neither
};

/// One blow-count cell read.
struct BlowCell {
    BlowKind kind = BlowKind::Blank;
    std::optional<double> value; ///< the count, for BlowKind::Count only
};

/**
 * Reads one blow-count cell (`n1`, `n2`, `n3` or `n` of an SPT row).
 *
 * A number, or a text that num() reads, is a count. Refusal notation, in
 * any letter case, with Latin, Persian or Arabic-Indic digits and blanks
 * anywhere between its parts: "R", "Ref", "Ref.", "Refusal", "امتناع";
 * "B/P" with B ≥ 50 blows and a penetration P of at most 15 cm (P in cm
 * unless followed by "mm"; "cm" may follow); "B+", ">B", ">=B" and "≥B" with
 * B ≥ 50. Fewer than 50 blows ("10/10", "30+") or a penetration beyond one
 * increment ("50/20") are no refusal, and unreadable.
 */
BlowCell blow_cell(const ProjectDocument& v);
/// \overload for a typed text (UTF-8).
BlowCell blow_cell(std::string_view text);

/// Why an SPT row takes no part in the evaluation, or (PassedOver) what in
/// a row that does was not read.
enum class SptIssueCode {
    NoDepth,    ///< depth blank
    BadDepth,   ///< depth is text that reads as no number
    NoCounts,   ///< neither N nor the second and third increments entered
    NoSecond,   ///< the second increment blank (the third entered)
    NoThird,    ///< the third increment blank (the second entered)
    BadCount,   ///< a blow-count cell that N needs is unreadable
    PassedOver, ///< an unreadable cell that N did not need (the row is evaluated)
};

/// The code of \p c in result files: "no_depth", "bad_depth", "no_counts",
/// "no_second", "no_third", "bad_count", "passed_over".
std::string_view code(SptIssueCode c);

/// An issue of one row: its code, the member concerned (`depth`, `n1`,
/// `n2`, `n3` or `n`; empty for NoCounts) and that member's text as typed.
struct SptIssue {
    SptIssueCode code = SptIssueCode::NoCounts;
    std::string column;
    std::string typed;
    bool operator==(const SptIssue&) const = default;
};

/// The Persian sentence that states \p issue (typed text isolated so that it
/// reads in order inside right-to-left text).
std::string issue_text(const SptIssue& issue);

/// The warning for an SPT row: the row that was left out (\p why is no
/// PassedOver) or whose cell was passed over, by its 1-based number \p row
/// in the project's `spt` list, in Persian.
std::string row_warning(int row, const SptIssue& why);

/// One SPT row read.
struct SptReading {
    std::optional<double> depth; ///< m; absent when blank or unreadable
    std::optional<double> N;     ///< blow count; absent when the row gives none
    bool refusal = false;        ///< N is REFUSAL_N, read from refusal notation
    /// Why the row takes no part (depth or N absent), else an unreadable
    /// cell that N did not need; absent when the row is clean.
    std::optional<SptIssue> issue;
    /// Whether the row is evaluated: both a depth and an N.
    bool usable() const { return depth && N; }
};

/**
 * Reads an SPT row: its depth through num(), and N:
 * 1. `n` a count → N = `n` (0 included); `n` refusal → N = REFUSAL_N.
 * 2. Otherwise `n2` and `n3` both counts → their sum (`n1` never enters N).
 * 3. Otherwise any of `n1`, `n2`, `n3` refusal → N = REFUSAL_N.
 * 4. Otherwise no N, and the issue says why: an unreadable `n`, `n2` or `n3`
 *    first, then both increments blank, then the one that is blank.
 * A row with N whose depth is absent has the depth's issue; a usable row
 * may carry a PassedOver issue naming an unreadable cell (`n` when the
 * increments gave N, or `n1`).
 */
SptReading spt_reading(const ProjectDocument& row);

} // namespace engine
