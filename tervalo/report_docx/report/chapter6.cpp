// Chapter 6: summary and conclusion.

#include <algorithm>
#include <vector>

#include "report_docx/report/chapters.h"
#include "report_docx/report/columns.h"
#include "report_docx/report/findings.h"
#include "report_docx/report/numfmt.h"
#include "report_docx/report/vocabulary.h"

namespace report_docx {

namespace {

using engine::LayerResult;
using std::string;

// Builds the summary table with one row per layer: three fixed columns, one column of safety
// factors per magnitude, then a verdict column for the last magnitude alone. The cell rules repeat
// the same two checks, whether the layer was evaluated and whether it holds tests, so that
// layer_fs is asked only for layers with evaluated tests of their own.
void summary_table(R& r, const engine::AnalysisResult& res)
{
    using namespace txt::ch6;
    const std::vector<double>& mags = res.site.mags;
    // The dereference needs design_magnitude to give a value. write_chapter6 calls this function
    // only when empty_profile gives no reason for an empty result.
    const double last = *engine::design_magnitude(mags);
    std::vector<Column<LayerResult>> columns{
        {string(txt::COL_LAYER), 3.2, [](const LayerResult& l) { return _layer_name(l); }},
        {string(COL_2800), 1.6, [](const LayerResult& l) { return label(ST2800, l.st2800); }},
        {string(COL_M7), 2, [](const LayerResult& l) { return label(STM7, l.stm7); }},
    };
    // M is captured by value because the cell rule runs later, in captioned_table, after this loop
    // variable is gone.
    for (double M : mags)
        columns.push_back({lines("M = " + short_num(M), "NCEER / I&B"), 2, [M](const LayerResult& l) {
                               // A layer that was not evaluated or has no test of its own has no
                               // factor of safety to show, so both cases give a dash.
                               if (!l.evaluate || l.n_spt == 0)
                                   return string(txt::DASH);
                               const engine::LayerFs fs = layer_fs(l, M);
                               return engine::fs_text(fs.nceer) + " / " + engine::fs_text(fs.ib);
                           }});
    columns.push_back({fill(COL_VERDICT, {{"last", short_num(last)}}), 2, [last](const LayerResult& l) {
                           // The order of these checks matters: an unassessed layer that is also
                           // not evaluated would otherwise fall into the next branch and be
                           // labelled as not susceptible.
                           if (not_assessed(l))
                               return string(V_NOT_ASSESSED);
                           // Of the layers left out of the evaluation, only those coded DRY keep
                           // that label; every other code is shown as NS.
                           if (!l.evaluate)
                               return label(ST2800, l.st2800 == "DRY" ? "DRY" : "NS");
                           // A layer's verdict comes only from the tests inside it.
                           if (l.n_spt == 0)
                               return string(V_NO_TEST);
                           const engine::LayerFs fs = layer_fs(l, last);
                           return label(VERD, engine::code(engine::verdict(fs.nceer, fs.ib)));
                       }});
    // The verdict column stands after the three fixed columns and one per magnitude: with two
    // magnitudes its index is 3 + 2 = 5. Fills are found by the exact cell text, so the keys are
    // made with the same label calls as the cells. Adding a column before it means changing the 3.
    const Flag flag = flag_texts(in_column(3 + static_cast<int>(mags.size())),
                                 {{label(VERD, "LIQ"), C_RED},
                                  {label(VERD, "BORDER"), C_YEL},
                                  {label(VERD, "MARGIN"), C_YEL},
                                  {label(VERD, "OK"), C_GRN},
                                  {label(ST2800, "NS"), C_GRN}});
    captioned_table(r, CAP_SUMMARY, columns, res.layers,
                    {.size = 9, .flag = flag, .first_col_shade = true, .bold_first = true}, txt::NO_LAYER);
    // Without layers captioned_table writes a sentence in place of the table, so the note on its
    // verdict column is left out too.
    if (!res.layers.empty())
        r.note(fill(NOTE_VERDICT_RULE, {{"last", short_fa(last)}, {"margin", short_fa(engine::MARGIN)}}));
}

/// Liquefiable zones in a sentence with their (total) thickness.
string zones_phrase(const std::vector<engine::Interval>& zones, double thickness)
{
    using namespace txt::ch6;
    // A negative depth or thickness is printed as zero.
    const auto fa2 = [](double x) { return fa(numtext::trimmed(std::max(0.0, x), 2)); };
    const string t = fa2(thickness);
    // More zones than a reader can follow: their number and extent, and
    // where the list stands.
    if (zones.size() > MAX_LISTED_ZONES)
        return fill(ZONES_COUNTED, {{"n", short_fa(static_cast<double>(zones.size()))},
                                    {"a", fa2(zones.front().top)},
                                    {"b", fa2(zones.back().bot)},
                                    {"t", t},
                                    {"table", txt::csq::CAP_TABLE}});
    if (zones.size() == 1)
        return fill(ZONE_ONE, {{"a", fa2(zones[0].top)}, {"b", fa2(zones[0].bot)}, {"t", t}});
    // At least one zone is needed from here on, since back() and pop_back() are undefined on an
    // empty list; where() and its callers see to that. With three zones, the first two are joined
    // by LIST_SEP and the third follows LAST_SEP.
    std::vector<string> ranges;
    for (const engine::Interval& z : zones)
        ranges.push_back(fill(ZONE_RANGE, {{"a", fa2(z.top)}, {"b", fa2(z.bot)}}));
    const string last = ranges.back();
    ranges.pop_back();
    return fill(ZONES_MANY, {{"list", join(ranges, txt::LIST_SEP) + string(LAST_SEP) + last}, {"t", t}});
}

/// Where each method finds liquefiable zones at one magnitude: one clause
/// when both find the same, else one per method.
string where(const engine::ProfilePair& p)
{
    using namespace txt::ch6;
    // Two empty lists are equal as well, and zones_phrase cannot take them, so both callers return
    // before this call when neither method finds a zone. The thickness of the NCEER profile stands
    // for both.
    if (p.nceer.zones == p.ib.zones)
        return fill(BOTH_METHODS, {{"zones", zones_phrase(p.nceer.zones, p.nceer.thickness)}});
    const auto clause = [](std::string_view method, const engine::ProfileConsequences& c) {
        // At most one method can be without zones here, because two empty lists would have
        // compared equal above.
        if (c.zones.empty())
            return fill(BY_METHOD_NONE, {{"method", method}});
        return fill(BY_METHOD, {{"method", method}, {"zones", zones_phrase(c.zones, c.thickness)}});
    };
    return clause(NAME_NCEER, p.nceer) + string(CLAUSE_SEP) + clause(NAME_IB, p.ib);
}

}  // namespace

string occurrence_sentence(const engine::AnalysisResult& res, double M)
{
    using namespace txt::ch6;
    const string mag = short_fa(M);
    // A magnitude without consequences gives an empty pair, which leads to the same sentence as a
    // magnitude at which no zone was found.
    const engine::ProfilePair p = profile_pair(res, M);
    if (p.nceer.zones.empty() && p.ib.zones.empty())
        return fill(NO_DEPTH, {{"M", mag}});
    return fill(MAG_LEAD, {{"M", mag}}) + where(p) + string(FULL_STOP);
}

namespace {

/// The verdict paragraph of one magnitude: whether liquefaction is
/// expected, where and by which method, and how severe.
string verdict(const engine::AnalysisResult& res, double M)
{
    using namespace txt::ch6;
    const string mag = short_fa(M);
    const engine::ProfilePair p = profile_pair(res, M);
    // This return also keeps where() from being called with two empty zone lists.
    if (p.nceer.zones.empty() && p.ib.zones.empty())
        return fill(VERDICT_NONE, {{"M", mag}});
    // Zones by one method only: the methods disagree, as "borderline" in
    // the summary table.
    const bool both = !p.nceer.zones.empty() && !p.ib.zones.empty();
    // Used for both methods even when only one finds zones, so a borderline paragraph still gives
    // the index, class and settlement of the other.
    const auto severity = [](const engine::ProfileConsequences& c) {
        return fill(SEVERITY, {{"lpi", fa(lpi_text(c.lpi))},
                               {"class", label(LPI_CLASS, engine::code(c.lpi_class))},
                               {"s", fa(settlement_cm_text(c.settle))}});
    };
    return fill(both ? VERDICT_LIQ : VERDICT_BORDER,
                {{"M", mag}, {"where", where(p)}, {"sevN", severity(p.nceer)}, {"sevI", severity(p.ib)}});
}

/// A layer whose verdict in the summary table's rule is \p v at some
/// magnitude.
bool verdict_at_some(const LayerResult& l, const std::vector<double>& mags, engine::Verdict v)
{
    // The first two conditions are those under which the table shows a computed verdict. The table
    // judges the last magnitude only, while here one match among all magnitudes is enough; an
    // empty list of magnitudes gives false.
    return l.evaluate && l.n_spt > 0 && std::any_of(mags.begin(), mags.end(), [&](double M) {
               const engine::LayerFs fs = layer_fs(l, M);
               return engine::verdict(fs.nceer, fs.ib) == v;
           });
}

/// The depths of the evaluated tests outside every layer that some
/// magnitude finds liquefiable by either method (the zones' test).
std::vector<double> outside_liquefiable(const engine::AnalysisResult& res)
{
    std::vector<double> depths;
    for (const engine::SptRecord& t : res.trig) {
        // Tests inside a layer are passed over because the conclusion covers them through their
        // layer's verdict.
        if (t.status != engine::TestStatus::Evaluated
            || res.site.placement(t.depth) == engine::Site::Placement::InLayer)
            continue;
        // Depths are matched by exact equality, so the lists in res.zones must hold the very
        // values of the test records. The search stops at the first matching magnitude, so a test
        // found liquefiable at several magnitudes is added once.
        if (std::any_of(res.zones.begin(), res.zones.end(), [&](const auto& z) {
                const auto& [M, d] = z;
                return std::find(d.nceer.begin(), d.nceer.end(), t.depth) != d.nceer.end()
                       || std::find(d.ib.begin(), d.ib.end(), t.depth) != d.ib.end();
            }))
            depths.push_back(t.depth);
    }
    return depths;
}

}  // namespace

void write_chapter6(R& r, const engine::AnalysisResult& res, const Png& settlement_png, Heads& heads)
{
    using namespace txt::ch6;
    heads.chapter(r, H1, true);
    // Holds the reason when there is nothing evaluated, and is empty otherwise. It steers the
    // verdict paragraphs, the summary table, the occurrence section and the conclusion, which must
    // agree on this case.
    const auto nothing_evaluated = engine::empty_profile(res);
    if (nothing_evaluated)
        r.p(fill(VERDICT_NOT_EVALUATED, {{"reason", empty_reason(*nothing_evaluated)}}));
    else
        for (double M : res.site.mags) {
            r.p(verdict(res, M));
            // Beside the verdict: where a fines content from outside the
            // test's layer is all that keeps a depth from liquefying.
            const std::vector<double> decided = fc_decides_depths(res, M);
            if (!decided.empty())
                r.p(fill(decided.size() == 1 ? FC_DECIDES_ONE : FC_DECIDES_MANY,
                         {{"depths", short_fa_list(decided)}, {"M", short_fa(M)}}));
        }
    // Without an evaluated depth every row of the table would only repeat
    // the layers' susceptibility, which the bullets of 6-2 state.
    if (!nothing_evaluated)
        summary_table(r, res);
    // Called in either case, since write_consequences has its own wording for a result without
    // evaluated depths.
    write_consequences(r, res, settlement_png, heads);

    heads.section(r, H_SUSCEPTIBILITY);
    // Evaluated layers are split by no_sample into two bullets, so an evaluated layer is named in
    // exactly one of this list and the next.
    const auto evaluated = layers_where(res, [](const LayerResult& l) { return l.evaluate && !no_sample(l); });
    if (!evaluated.empty())
        r.bullet(fill(EVALUATED, {{"layers", layer_list(evaluated)}}));
    const auto unsampled = layers_where(res, [](const LayerResult& l) { return l.evaluate && no_sample(l); });
    if (!unsampled.empty())
        r.bullet(fill(unsampled.size() == 1 ? NO_SAMPLE_EVALUATED_ONE : NO_SAMPLE_EVALUATED,
                      {{"layers", layer_list(unsampled)}}));
    // Dry layers and unassessed ones are kept out, since neither was found not susceptible by the
    // criteria. A dry layer that was assessed is therefore named in none of these bullets.
    const auto not_susceptible = layers_where(
        res, [](const LayerResult& l) { return !l.evaluate && l.st2800 != "DRY" && !not_assessed(l); });
    if (!not_susceptible.empty())
        r.bullet(fill(not_susceptible.size() == 1 ? NOT_SUSCEPTIBLE_ONE : NOT_SUSCEPTIBLE,
                      {{"layers", layer_list(not_susceptible)}}));
    const auto unassessed = layers_where(res, not_assessed);
    if (!unassessed.empty())
        r.bullet(fill(unassessed.size() == 1 ? NOT_ASSESSED_ONE : NOT_ASSESSED,
                      {{"layers", layer_list(unassessed)}}));

    heads.section(r, H_OCCURRENCE);
    if (nothing_evaluated)
        r.p(OCCURRENCE_NOT_EVALUATED);
    else
        for (double M : res.site.mags)
            r.bullet(occurrence_sentence(res, M));

    heads.section(r, H_CONCLUSION);
    // Three groups may follow, each written only when it has members: liquefiable layers,
    // borderline layers and tests outside the layers. If only tests outside the layers liquefy,
    // the last paragraph stands alone.
    if (any_liquefaction(res)) {
        const std::vector<double>& mags = res.site.mags;
        const auto liquefiable = layers_where(
            res, [&](const LayerResult& l) { return verdict_at_some(l, mags, engine::Verdict::Liquefiable); });
        // A layer is named once, under its worse verdict: one that is borderline at M = 6.5 and
        // liquefiable at M = 7.5 appears only in the list above.
        const auto borderline = layers_where(res, [&](const LayerResult& l) {
            return !verdict_at_some(l, mags, engine::Verdict::Liquefiable)
                   && verdict_at_some(l, mags, engine::Verdict::Borderline);
        });
        if (!liquefiable.empty())
            r.p(fill(liquefiable.size() == 1 ? LIQUEFIABLE_ONE : LIQUEFIABLE, {{"layers", layer_list(liquefiable)}}));
        if (!borderline.empty())
            r.p(fill(borderline.size() == 1 ? BORDERLINE_ONE : BORDERLINE, {{"layers", layer_list(borderline)}}));
        if (const std::vector<double> outside = outside_liquefiable(res); !outside.empty())
            r.p(fill(OUTSIDE_LIQUEFIABLE, {{"depths", short_fa_list(outside)}}));
    } else if (nothing_evaluated) {
        // Kept apart from the last branch, because having nothing evaluated is no finding that
        // nothing liquefies.
        r.p(fill(NONE_EVALUATED, {{"reason", empty_reason(*nothing_evaluated)}}));
    } else {
        r.p(NONE_LIQUEFIABLE);
    }
    r.note(DISCLAIMER);
}

}  // namespace report_docx
