/*
 * Judges the values in a project's tables and turns what it finds into messages or into the place
 * of a fault. Findings does the work for one borehole: it checks cells one by one, then the rules
 * between values, and sorts the results into table order. table_findings returns that list, and
 * validate, value_warnings and first_fault_row each pick from it by severity. For a site,
 * _each_borehole runs the message functions on one borehole view at a time and passes a Said that
 * adds the borehole's name.
 */
#include "app/project/validate.h"

#include "app/project/cellcheck.h"
#include "app/project/columns.h"
#include "app/project/messages.h"

#include "engine/boreholes.h"
#include "engine/input.h"
#include "engine/site.h"
#include "numtext/digits.h"

#include <algorithm>
#include <array>

namespace project {
namespace {

using Doc = engine::ProjectDocument;

/// The records of a table; a member that is not a list has none.
const Doc& _rows(const Doc& doc, std::string_view name)
{
    // Static, because the function returns a reference that must stay valid after the call.
    static const Doc NONE = Doc::array();
    const Doc& rows = engine::member(doc, name);
    return rows.is_array() ? rows : NONE;
}

std::optional<double> _num(const Doc& record, std::string_view key) { return engine::num(engine::member(record, key)); }

/// A layer whose depths are empty, or both numbers and not in order. Depths
/// that hold text or impossible numbers are the findings' own.
bool _bad_depths(const Doc& layer)
{
    // Equal depths count as out of order: top 2 and bot 2 give true. When either depth holds
    // something engine::num cannot read, the answer is false, and the cell check is left to report
    // it.
    const Doc& top = engine::member(layer, "top");
    const Doc& bot = engine::member(layer, "bot");
    if (engine::is_unreported(top) || engine::is_unreported(bot))
        return true;
    const auto t = engine::num(top);
    const auto b = engine::num(bot);
    return t && b && *b <= *t;
}

bool _empty_depth(const Doc& sample) { return engine::is_unreported(engine::member(sample, "depth")); }

/// Builds the findings of one document.
class Findings {
public:
    Findings(const Doc& doc, const RowNumber& row) : doc_(doc), row_(row) {}

    std::vector<Finding> run()
    {
        // First pass: every cell by itself, against its own column. An Unusual verdict becomes a
        // warning, and any other verdict except Ok an error.
        for (const TableColumns& t : TABLES) {
            const Doc& rows = _rows(doc_, t.key);
            for (std::size_t i = 0; i < rows.size(); ++i)
                for (const Column& c : t.columns) {
                    CellCheck check = check_cell(c, engine::member(rows[i], c.key));
                    if (check.verdict != Verdict::Ok)
                        add(check.verdict == Verdict::Unusual ? Severity::Warning : Severity::Error, t.key, i, c.key,
                            check.problem);
                }
        }
        // Must run before samples(), which compares sample depths with the borehole_ value set
        // here.
        layers();
        samples();
        // In table order, row by row, and in column order within a row.
        std::stable_sort(out_.begin(), out_.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
        std::vector<Finding> findings;
        findings.reserve(out_.size());
        for (Keyed& k : out_)
            findings.push_back(std::move(k.finding));
        return findings;
    }

private:
    // A finding with its sort key. Arrays compare element by element, so {1, 4, 2} comes before
    // {1, 5, 0}: the row decides before the column does.
    struct Keyed {
        std::array<std::size_t, 3> key; ///< table, row, column
        Finding finding;
    };

    std::string row_text(std::string_view table, std::size_t index) const
    {
        // Without a row function the number is the position in the list, so index 0 is said as row
        // 1.
        return numtext::fa(row_ ? row_(table, index) : index + 1);
    }

    /// A finding of one value (\p column) or of the row (\p column empty).
    void add(Severity severity, std::string_view table, std::size_t index, std::string_view column,
             const std::string& problem)
    {
        const TableColumns& t = table_columns(table);
        // The position is the distance from the start of TABLES, so table_columns() has to return
        // a reference to an element of TABLES and not to a copy.
        std::size_t table_pos = std::size_t(&t - TABLES.data());
        // One past the last column, which sorts a finding about the whole row after the findings
        // about that row's cells.
        std::size_t col_pos = t.columns.size();
        std::string message;
        if (column.empty()) {
            message = msg::fill(msg::ROW_AT, {std::string(t.name), row_text(table, index), problem});
        } else {
            // Qualified because the parameter named column hides the function of the same name.
            const Column& c = project::column(table, column);
            col_pos = std::size_t(&c - t.columns.data());
            message = msg::fill(msg::CELL_AT, {std::string(t.name), row_text(table, index), isolated(c.header), problem});
        }
        out_.push_back({{table_pos, index, col_pos},
                        Finding{severity, std::string(table), index, std::string(column), std::move(message)}});
    }

    /// Overlapping layers: each layer that starts above the bottom of a
    /// layer starting higher up.
    void layers()
    {
        struct Span {
            std::size_t index;
            double top, bot;
        };
        std::vector<Span> spans;
        const Doc& rows = _rows(doc_, "layers");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto top = _num(rows[i], "top");
            const auto bot = _num(rows[i], "bot");
            // Only layers with two readable depths in order take part; a layer that fails this can
            // neither overlap another nor set the borehole's bottom.
            if (top && bot && *bot > *top)
                spans.push_back({i, *top, *bot});
        }
        // Sorting by top lets one pass find the overlaps. Stable, so that of layers with equal
        // tops the one listed later is reported.
        std::stable_sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.top < b.top; });
        // Points into spans, which must not grow or be reordered from here on.
        const Span* deepest = nullptr; // the layer reaching lowest so far
        for (const Span& s : spans) {
            // Compares with the deepest layer so far and not just the previous one. With layers
            // 0–5, 1–2 and 4–6, the third starts below the second's bottom but above 5, so it is
            // still reported, against the first. A layer that starts exactly at the deepest bottom
            // passes.
            if (deepest && s.top < deepest->bot)
                add(Severity::Error, "layers", s.index, "top",
                    msg::fill(msg::LAYERS_OVERLAP,
                              {value_text(s.top), row_text("layers", deepest->index), value_text(deepest->bot)}));
            if (!deepest || s.bot > deepest->bot)
                deepest = &s;
        }
        // With no usable layer borehole_ stays empty, and samples() then skips the depth check.
        if (deepest)
            borehole_ = deepest->bot;
    }

    void samples()
    {
        // Listed in the order in which the sizes must not decrease; the loop below depends on it.
        static constexpr std::array<std::string_view, 4> SIZES = {"d10", "d30", "d50", "d60"};
        const Doc& rows = _rows(doc_, "samples");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Doc& s = rows[i];
            // A sample exactly at the bottom of the deepest layer is accepted.
            if (const auto z = _num(s, "depth"); z && borehole_ && *z > *borehole_)
                add(Severity::Error, "samples", i, "depth",
                    msg::fill(msg::BELOW_BOREHOLE, {value_text(*z), value_text(*borehole_)}));

            std::optional<double> largest;
            std::string_view largest_key;
            for (const std::string_view key : SIZES) {
                const auto d = _num(s, key);
                // A missing, unreadable or non-positive size is passed over and the next one is
                // compared with the last size that counted.
                if (!d || *d <= 0)
                    continue;
                // A size that is too small does not replace the largest. With 0.2, 0.1, 0.15 and
                // 0.3 for d10 to d60, both d30 and d50 are reported against d10's 0.2, and d60
                // passes. Equal sizes are in order.
                if (largest && *d < *largest)
                    add(Severity::Error, "samples", i, key,
                        msg::fill(msg::SIZES_OUT_OF_ORDER,
                                  {value_text(*d), isolated(column("samples", largest_key).header),
                                   value_text(*largest)}));
                else
                    largest = *d, largest_key = key;
            }

            const engine::PiState pi = engine::pi_state(engine::member(s, "pi"));
            // Needs a readable ll and a pi whose state is "num"; for any other state the
            // comparison is skipped. Equal values pass.
            if (const auto ll = _num(s, "ll"); ll && pi.state == "num" && pi.value && *pi.value > *ll)
                add(Severity::Error, "samples", i, "pi", msg::fill(msg::PI_ABOVE_LL, {value_text(*pi.value), value_text(*ll)}));

            // Fines are silt and clay when either is given, else FC.
            std::vector<std::string_view> parts = {"gravel", "sand"};
            // Leaving fc out when silt or clay is given keeps the fines from being counted twice:
            // gravel 10, sand 50, silt 30, clay 10 and fc 40 sum to 100, not 140.
            if (_num(s, "silt") || _num(s, "clay"))
                parts.insert(parts.end(), {"silt", "clay"});
            else
                parts.push_back("fc");
            // A part that is impossible by itself is said alone.
            double sum = 0.0;
            // Turns false at the first impossible part and stays so, which drops the warning about
            // the sum for this sample.
            bool possible = true;
            std::string named;
            for (const std::string_view key : parts) {
                const Column& c = column("samples", key);
                if (const auto x = _num(s, key)) {
                    sum += *x;
                    possible = possible && check_cell(c, *x).verdict != Verdict::Impossible;
                    named += (named.empty() ? "" : "، ") + isolated(c.header);
                }
            }
            // With the allowance of 1, a sum of 101 passes and 101.5 gives a warning. The finding
            // has no column, since the parts are at fault together.
            if (possible && sum > 100.0 + ROUNDING)
                add(Severity::Warning, "samples", i, {}, msg::fill(msg::FRACTIONS_ABOVE_100, {named, value_text(sum)}));
        }
    }

    /// Percentages rounded each to a whole number may sum to a little more
    /// than 100.
    static constexpr double ROUNDING = 1.0;

    // Both references are borrowed, so the object must not outlive the constructor's arguments;
    // table_findings() uses it within a single expression.
    const Doc& doc_;
    const RowNumber& row_;
    // Set by layers() and read by samples(); empty when no layer has two readable depths in order.
    std::optional<double> borehole_; ///< bottom of the deepest layer, m
    std::vector<Keyed> out_;
};

// Keeps the order of the findings, so the messages stay sorted by table, row and column.
std::vector<std::string> _messages(const std::vector<Finding>& findings, Severity severity)
{
    std::vector<std::string> out;
    for (const Finding& f : findings)
        if (f.severity == severity)
            out.push_back(f.message);
    return out;
}

} // namespace

std::vector<Finding> table_findings(const Doc& doc, const RowNumber& row) { return Findings(doc, row).run(); }

namespace {

/// How the messages about one borehole of a site name it; a project
/// without boreholes says them as they are.
struct Said {
    std::string name; ///< isolated; empty for a project without boreholes

    // For a message about the borehole as a whole; place() is the counterpart for a message that
    // already names a table and row, and joins the name with a different template.
    std::string sentence(std::string_view m) const
    {
        return name.empty() ? std::string(m) : msg::fill(msg::BOREHOLE_SAYS, {name, std::string(m)});
    }
    std::string place(std::string_view m) const
    {
        return name.empty() ? std::string(m) : msg::fill(msg::BOREHOLE_AT, {name, std::string(m)});
    }
};

std::vector<std::string> _validate(const Doc& doc, const RowNumber& row, const Said& said)
{
    const Doc& layers = _rows(doc, "layers");
    const Doc& samples = _rows(doc, "samples");
    const Doc& spt = _rows(doc, "spt");

    std::vector<std::string> out;
    if (layers.empty())
        out.push_back(said.sentence(msg::NO_LAYERS));
    if (samples.empty())
        out.push_back(said.sentence(msg::NO_SAMPLES));
    // none_of is true for an empty list, so a missing or empty spt table gives the same message as
    // one without a usable N.
    if (std::none_of(spt.begin(), spt.end(), [](const Doc& r) { return engine::spt_N(r).has_value(); }))
        out.push_back(said.sentence(msg::NO_VALID_SPT));
    // any_of gives one message however many layers are bad; first_fault_row() finds the first of
    // them.
    if (std::any_of(layers.begin(), layers.end(), _bad_depths))
        out.push_back(said.sentence(msg::BAD_LAYER_DEPTHS));
    if (std::any_of(samples.begin(), samples.end(), _empty_depth))
        out.push_back(said.sentence(msg::SAMPLE_WITHOUT_DEPTH));
    // Absent reads as the nearest sample; any other value is refused.
    const Doc& fc_missing = engine::member(engine::member(doc, "site"), "fc_missing");
    // The order of the tests matters: the value is read as a string only after is_string() has
    // held. The message shows a string as it is and any other value as its JSON text.
    if (!fc_missing.is_null()
        && !(fc_missing.is_string() && engine::fc_missing_rule(fc_missing.get<std::string>())))
        out.push_back(said.sentence(msg::fill(msg::UNKNOWN_FC_MISSING,
                                {fc_missing.is_string() ? fc_missing.get<std::string>() : fc_missing.dump()})));
    for (const std::string& m : _messages(table_findings(doc, row), Severity::Error))
        out.push_back(said.place(m));
    return out;
}

std::vector<std::string> _value_warnings(const Doc& doc, const RowNumber& row, const Said& said)
{
    std::vector<std::string> out;
    for (const std::string& m : _messages(table_findings(doc, row), Severity::Warning))
        out.push_back(said.place(m));
    return out;
}

std::vector<std::string> _layer_warnings(const Doc& doc, const Said& said)
{
    std::vector<std::string> out;
    // The layers as the analysis reads them; the site record plays no part.
    const engine::Site site(Doc{{"site", Doc::object()}, {"layers", _rows(doc, "layers")}});
    // An empty list has no back(), so the function must leave before the next line.
    if (site.layers.empty())
        return out;
    const engine::Layer& last = site.layers.back();
    // Both messages quote the top and bottom of the last layer, even when the depth lies in a gap
    // higher up.
    const auto check = [&](double z, std::string_view what) {
        const auto where = site.placement(z);
        if (where == engine::Site::Placement::InLayer)
            return;
        out.push_back(said.sentence(
            msg::fill(where == engine::Site::Placement::BelowLast ? msg::TEST_BELOW_LAST : msg::TEST_IN_GAP,
                      {std::string(what), numtext::fa(z), numtext::fa(last.top), numtext::fa(last.bot)})));
    };
    // A test without a readable depth or without an N is passed over here.
    for (const Doc& r : _rows(doc, "spt"))
        if (const auto z = engine::num(engine::member(r, "depth")); z && engine::spt_N(r))
            check(*z, msg::WHAT_SPT);
    for (const Doc& sample : _rows(doc, "samples"))
        if (const auto z = engine::num(engine::member(sample, "depth")))
            check(*z, msg::WHAT_SAMPLE);
    return out;
}

/// The messages of \p one for every borehole of \p doc, in order, each
/// naming its borehole; the row numbers of \p row only for a project
/// without boreholes (they count the rows of the window's one borehole).
template <class One>
std::vector<std::string> _each_borehole(const Doc& doc, One one)
{
    if (!engine::has_boreholes(doc))
        return one(doc, Said{});
    std::vector<std::string> out;
    // The vector returned by one() lives until the inner loop ends, so its strings can be moved
    // out. The view and the Said are temporaries that last only for the call, so one() must not
    // keep references to them.
    for (std::size_t i = 0; i < engine::borehole_count(doc); ++i)
        for (std::string& m : one(engine::borehole_view(doc, i), Said{isolated(engine::borehole_name(doc, i))}))
            out.push_back(std::move(m));
    return out;
}

} // namespace

std::vector<std::string> validate(const Doc& doc, const RowNumber& row)
{
    return _each_borehole(doc, [&](const Doc& d, const Said& said) {
        // Asks the whole document and not the view d whether there are boreholes. For a site an
        // empty RowNumber is passed, and rows are then numbered by their position in the list.
        return _validate(d, engine::has_boreholes(doc) ? RowNumber{} : row, said);
    });
}

std::vector<std::string> value_warnings(const Doc& doc, const RowNumber& row)
{
    return _each_borehole(doc, [&](const Doc& d, const Said& said) {
        return _value_warnings(d, engine::has_boreholes(doc) ? RowNumber{} : row, said);
    });
}

std::vector<std::string> layer_warnings(const Doc& doc)
{
    return _each_borehole(doc, [](const Doc& d, const Said& said) { return _layer_warnings(d, said); });
}

std::optional<FaultRow> first_fault_row(const Doc& doc)
{
    // The order follows validate(): layer depths, then sample depths, then table errors. Messages
    // about missing layers, samples or N have no row to point at and are passed over.
    const Doc& layers = _rows(doc, "layers");
    if (const auto it = std::find_if(layers.begin(), layers.end(), _bad_depths); it != layers.end())
        return FaultRow{"layers", std::size_t(it - layers.begin())};
    const Doc& samples = _rows(doc, "samples");
    if (const auto it = std::find_if(samples.begin(), samples.end(), _empty_depth); it != samples.end())
        return FaultRow{"samples", std::size_t(it - samples.begin())};
    // No row function is needed, as only the index of the finding is used and not its message.
    for (const Finding& f : table_findings(doc))
        if (f.severity == Severity::Error)
            return FaultRow{f.table, f.index, f.column};
    return std::nullopt;
}

} // namespace project
