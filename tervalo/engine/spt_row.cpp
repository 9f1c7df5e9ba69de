/**
 * \file spt_row.cpp
 * \brief Blow-count cells, refusal notation and the reading of an SPT row.
 */
#include "engine/spt_row.h"

#include "engine/input.h"
#include "engine/messages.h"

#include "numtext/digits.h"
#include "numtext/parse.h"

#include <array>
#include <cmath>

namespace engine {

namespace {

/// \p text without its blanks, Latin digits for Persian and Arabic-Indic
/// ones, ASCII letters upper-cased.
std::string _squeezed(std::string_view text)
{
    // Digits are converted first, then blanks go and letters are raised: "۵۰ / ۷۵ mm" becomes
    // "50/75MM". Bytes of other UTF-8 characters fall outside a–z and pass through unchanged.
    std::string out;
    for (const char c : numtext::latin(text)) {
        if (c == ' ' || c == '\t')
            continue;
        out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return out;
}

/// \p s without \p suffix at its end, when it ends so.
bool _strip_suffix(std::string& s, std::string_view suffix)
{
    // On a mismatch the text is left untouched, so the caller can try another suffix on it.
    if (!s.ends_with(suffix))
        return false;
    s.resize(s.size() - suffix.size());
    return true;
}

// The prefix is measured in bytes, so a multi-byte sign such as "≥" is removed whole.
bool _strip_prefix(std::string& s, std::string_view prefix)
{
    if (!s.starts_with(prefix))
        return false;
    s.erase(0, prefix.size());
    return true;
}

/// Blows given with a refusal form: a plain non-negative number.
std::optional<double> _blows(std::string_view s)
{
    // A sign or an empty part is refused before parsing, so "50/" and "50/-5" do not pass as
    // refusals.
    if (s.empty() || s.front() == '-' || s.front() == '+')
        return std::nullopt;
    return numtext::parse(s);
}

// Tries three notations in turn: a refusal word, blows over a penetration, and "at least" so many
// blows. The last two count as refusal only from REFUSAL_MIN_BLOWS upwards.
bool _is_refusal(std::string_view text)
{
    std::string s = _squeezed(text);
    // The entries must be upper-case and free of blanks, because they are compared with squeezed
    // text.
    static constexpr std::array<std::string_view, 5> words{"R", "REF", "REF.", "REFUSAL", "امتناع"};
    for (const auto w : words)
        if (s == w)
            return true;

    // "B/P": blows over a penetration short of a full increment.
    if (const auto slash = s.find('/'); slash != std::string::npos) {
        // The penetration is in centimetres unless it ends in MM: "75MM" becomes 75 with scale
        // 0.1, that is 7.5 cm.
        std::string pen = s.substr(slash + 1);
        double scale = 1.0;
        if (_strip_suffix(pen, "MM"))
            scale = 0.1;
        else
            _strip_suffix(pen, "CM");
        const auto blows = _blows(std::string_view(s).substr(0, slash));
        const auto cm = _blows(pen);
        // Both limits are inclusive. Text with a slash is settled here and does not go on to the
        // "at least" forms.
        return blows && cm && *blows >= REFUSAL_MIN_BLOWS && *cm * scale <= INCREMENT_CM;
    }
    // "B+", ">B", ">=B", "≥B": at least B blows.
    if (_strip_suffix(s, "+") || _strip_prefix(s, ">=") || _strip_prefix(s, "≥")
        || _strip_prefix(s, ">")) {
        // The chain above removes only one mark. It tries ">=" before ">", which would otherwise
        // leave "=50" behind, not a plain number.
        const auto blows = _blows(s);
        return blows && *blows >= REFUSAL_MIN_BLOWS;
    }
    return false;
}

std::string _column_name(std::string_view column)
{
    if (column == "depth")
        return std::string(msg::COLUMN_DEPTH);
    if (column == "n1")
        return std::string(msg::COLUMN_N1);
    if (column == "n2")
        return std::string(msg::COLUMN_N2);
    if (column == "n3")
        return std::string(msg::COLUMN_N3);
    // Every other name ends here, including "n" and the empty column of an issue that concerns no
    // single cell.
    return std::string(msg::COLUMN_N);
}

} // namespace

BlowCell blow_cell(std::string_view text)
{
    if (is_unreported(ProjectDocument(std::string(text))))
        return {BlowKind::Blank, std::nullopt};
    // A text that reads as a number is a count, so refusal notation is considered only after num()
    // has failed.
    if (const auto v = num(text))
        return {BlowKind::Count, v};
    if (_is_refusal(text))
        return {BlowKind::Refusal, std::nullopt};
    return {BlowKind::Unreadable, std::nullopt};
}

BlowCell blow_cell(const ProjectDocument& v)
{
    if (is_unreported(v))
        return {BlowKind::Blank, std::nullopt};
    if (const auto n = num(v))
        return {BlowKind::Count, n};
    // A string that num() could not read may still be refusal notation, which the text overload
    // checks.
    if (v.is_string())
        return blow_cell(std::string_view(v.get_ref<const std::string&>()));
    return {BlowKind::Unreadable, std::nullopt}; // a boolean, list or record
}

std::string_view code(SptIssueCode c)
{
    switch (c) {
    case SptIssueCode::NoDepth: return "no_depth";
    case SptIssueCode::BadDepth: return "bad_depth";
    case SptIssueCode::NoCounts: return "no_counts";
    case SptIssueCode::NoSecond: return "no_second";
    case SptIssueCode::NoThird: return "no_third";
    case SptIssueCode::BadCount: return "bad_count";
    case SptIssueCode::PassedOver: return "passed_over";
    }
    return "no_counts";
}

std::string issue_text(const SptIssue& issue)
{
    // First-strong isolates: a typed text reads in its own direction.
    const std::string typed = "\u2068" + issue.typed + "\u2069";
    // Only the BadCount and PassedOver messages use the column name.
    const std::string column = _column_name(issue.column);
    switch (issue.code) {
    case SptIssueCode::NoDepth: return std::string(msg::SPT_NO_DEPTH);
    case SptIssueCode::BadDepth: return msg::fill(msg::SPT_BAD_DEPTH, {{"typed", typed}});
    case SptIssueCode::NoCounts: return std::string(msg::SPT_NO_COUNTS);
    case SptIssueCode::NoSecond: return std::string(msg::SPT_NO_SECOND);
    case SptIssueCode::NoThird: return std::string(msg::SPT_NO_THIRD);
    case SptIssueCode::BadCount:
        return msg::fill(msg::SPT_BAD_COUNT, {{"typed", typed}, {"column", column}});
    case SptIssueCode::PassedOver:
        return msg::fill(msg::SPT_PASSED_OVER, {{"typed", typed}, {"column", column}});
    }
    return {};
}

std::string row_warning(int row, const SptIssue& why)
{
    // PassedOver is set only on a usable reading, so its frame is a note, while the other codes
    // say that the row was left out. The row number is shown as passed, with no offset added.
    const std::string_view frame =
        why.code == SptIssueCode::PassedOver ? msg::SPT_ROW_NOTE : msg::SPT_LEFT_OUT;
    return msg::fill(frame, {{"row", msg::fa_number(row)}, {"why", issue_text(why)}});
}

// Looks for N in order of preference: the N cell, the sum of N2 and N3, then a refusal in any
// increment. Only when all of these fail does it name the cell at fault. The depth is judged
// afterwards, and a usable row may still carry a note about an ignored cell.
SptReading spt_reading(const ProjectDocument& row)
{
    SptReading r;
    const auto issue = [&row](SptIssueCode c, std::string column) {
        // The typed text is read before `column` is moved into the issue on the next line.
        std::string typed = column.empty() ? std::string() : text_of(member(row, column));
        return SptIssue{c, std::move(column), std::move(typed)};
    };

    static constexpr std::array<const char*, 4> KEYS{"n", "n1", "n2", "n3"};
    std::array<BlowCell, 4> cell;
    for (std::size_t i = 0; i < KEYS.size(); ++i)
        cell[i] = blow_cell(member(row, KEYS[i]));
    const BlowCell &n = cell[0], &n2 = cell[2], &n3 = cell[3];

    if (n.kind == BlowKind::Count) {
        // A count in N wins over whatever the increments say: N = 15 with "R" in N2 stays 15.
        r.N = n.value;
    } else if (n.kind == BlowKind::Refusal) {
        r.N = REFUSAL_N;
        r.refusal = true;
    } else if (n2.kind == BlowKind::Count && n3.kind == BlowKind::Count) {
        // Two huge counts may overflow; an infinite N is no blow count.
        const double sum = *n2.value + *n3.value;
        // N1 is left out of the sum: increments 5, 8 and 12 give N = 20.
        if (std::isfinite(sum))
            r.N = sum;
        else
            r.issue = issue(SptIssueCode::BadCount, "n3");
    } else if (cell[1].kind == BlowKind::Refusal || n2.kind == BlowKind::Refusal
               || n3.kind == BlowKind::Refusal) {
        // Reached only when N2 and N3 are not both counts, so "R" in N1 beside 8 and 12 still
        // gives 20, not a refusal.
        r.N = REFUSAL_N;
        r.refusal = true;
    } else if (n.kind == BlowKind::Unreadable) {
        // From here on no N was found, and the first obstacle among N, N2 and N3 is reported. An
        // unreadable N1 is not named, since it would not have entered the sum.
        r.issue = issue(SptIssueCode::BadCount, "n");
    } else if (n2.kind == BlowKind::Unreadable) {
        r.issue = issue(SptIssueCode::BadCount, "n2");
    } else if (n3.kind == BlowKind::Unreadable) {
        r.issue = issue(SptIssueCode::BadCount, "n3");
    } else if (n2.kind == BlowKind::Blank && n3.kind == BlowKind::Blank) {
        r.issue = issue(SptIssueCode::NoCounts, "");
    } else if (n2.kind == BlowKind::Blank) {
        r.issue = issue(SptIssueCode::NoSecond, "n2");
    } else {
        // By now N is blank, N2 is a count and N3 is blank, because the other combinations have
        // been handled above.
        r.issue = issue(SptIssueCode::NoThird, "n3");
    }

    const ProjectDocument& depth = member(row, "depth");
    r.depth = num(depth);
    // A depth issue is raised only when N was found. A row lacking both keeps its count issue, so
    // a reading carries one issue at most.
    if (r.N && !r.depth)
        r.issue = is_unreported(depth) ? issue(SptIssueCode::NoDepth, "depth")
                                       : issue(SptIssueCode::BadDepth, "depth");
    if (r.usable()) {
        // Reports only the first ignored cell, in the order of KEYS. With N = "x", N2 = 8 and N3 =
        // 12 the reading keeps N = 20 and notes the "x".
        for (std::size_t i = 0; i < KEYS.size() && !r.issue; ++i)
            if (cell[i].kind == BlowKind::Unreadable)
                r.issue = issue(SptIssueCode::PassedOver, KEYS[i]);
    }
    return r;
}

} // namespace engine
