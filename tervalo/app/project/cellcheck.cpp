/*
 * Turns a cell's value into a verdict with its message, and a column's limits into tooltip words.
 * check_cell settles by column kind what is not to be judged as a number, reads the rest with
 * engine::num and passes numbers to _judge. accepted_values words the same Limits separately, so a
 * change in what a bound means has to be made in both.
 */
#include "app/project/cellcheck.h"

#include "app/project/messages.h"
#include "engine/input.h"
#include "engine/spt_row.h"
#include "numtext/digits.h"

namespace project {
namespace {

// Hard limits come first, so a value beyond them is not reported as merely unusual. With
// GAMMA_LIMITS, 0 is Impossible because the minimum is open, 10 is Unusual, 12 and 24 pass, and 31
// is Impossible.
CellCheck _judge(const Limits& l, double x)
{
    const std::string v = value_text(x);
    if (l.min && (x < *l.min || (l.min_open && x == *l.min)))
        return {Verdict::Impossible, msg::fill(l.min_open ? msg::NOT_ABOVE_MIN : msg::BELOW_MIN, {v, value_text(*l.min)})};
    if (l.max && x > *l.max)
        return {Verdict::Impossible, msg::fill(msg::ABOVE_MAX, {v, value_text(*l.max)})};
    const bool low = l.usual_min && x < *l.usual_min;
    const bool high = l.usual_max && x > *l.usual_max;
    if (!low && !high)
        return {};
    if (l.usual_min && l.usual_max)
        return {Verdict::Unusual,
                msg::fill(msg::OUTSIDE_USUAL, {v, value_text(*l.usual_min), value_text(*l.usual_max)})};
    // At most one usual bound is set here, so the flag that is true also tells which optional may
    // be dereferenced.
    return {Verdict::Unusual, low ? msg::fill(msg::BELOW_USUAL, {v, value_text(*l.usual_min)})
                                  : msg::fill(msg::ABOVE_USUAL, {v, value_text(*l.usual_max)})};
}

} // namespace

std::string value_text(double x) { return "\u2066" + numtext::fa(x) + "\u2069"; }

std::string isolated(std::string_view text) { return "\u2068" + std::string(text) + "\u2069"; }

CellCheck check_cell(const Column& c, const engine::ProjectDocument& v)
{
    switch (c.kind) {
    case CellKind::Text:
        return {};
    case CellKind::Pi: {
        const engine::PiState pi = engine::pi_state(v);
        return pi.state == "num" && pi.value ? _judge(c.limits, *pi.value) : CellCheck{};
    }
    case CellKind::Blows:
        // Refusal notation is a reading of its own; counts are judged as numbers.
        if (engine::blow_cell(v).kind == engine::BlowKind::Refusal)
            return {};
        break;
    case CellKind::Num:
        break;
    }
    if (const auto x = engine::num(v))
        return _judge(c.limits, *x);
    // Reached only when no number was read, so what is neither a number nor a placeholder for a
    // missing value ends as NotNumber.
    if (engine::is_unreported(v))
        return {};
    return {Verdict::NotNumber, msg::fill(msg::NOT_A_NUMBER, {isolated(engine::text_of(v))})};
}

std::string accepted_values(const Column& c)
{
    const Limits& l = c.limits;
    std::string out;
    if (c.kind != CellKind::Text) {
        if (l.min && l.max)
            out = (l.min_open ? "بیشتر از " + value_text(*l.min) + " و تا " : value_text(*l.min) + " تا ")
                + value_text(*l.max);
        else if (l.min)
            out = l.min_open ? "بیشتر از " + value_text(*l.min) : value_text(*l.min) + " یا بیشتر";
        else if (l.max)
            out = "تا " + value_text(*l.max);
        if (l.usual_min && l.usual_max)
            out += "؛ معمولاً " + value_text(*l.usual_min) + " تا " + value_text(*l.usual_max);
        else if (l.usual_max)
            out += "؛ معمولاً تا " + value_text(*l.usual_max);
        else if (l.usual_min)
            out += "؛ معمولاً " + value_text(*l.usual_min) + " یا بیشتر";
    }
    // The separator is written only after earlier text, so a Text column shows its note alone.
    if (!c.note.empty())
        out += (out.empty() ? "" : "؛ ") + std::string(c.note);
    return out;
}

} // namespace project
