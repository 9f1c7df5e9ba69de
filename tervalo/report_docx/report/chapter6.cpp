// Chapter 6: summary and conclusion.

#include <algorithm>
#include <set>
#include <vector>

#include "engine/hand_value.h"
#include "report_docx/report/chapters.h"
#include "report_docx/report/columns.h"
#include "report_docx/report/findings.h"
#include "report_docx/report/numfmt.h"
#include "report_docx/report/vocabulary.h"

namespace report_docx {

namespace {

using engine::LayerResult;
using std::string;

void summary_table(R& r, const engine::AnalysisResult& res)
{
    using namespace txt::ch6;
    const std::vector<double>& mags = res.site.mags;
    const double last = mags.back();
    std::vector<Column<LayerResult>> columns{
        {string(txt::COL_LAYER), 3.2, [](const LayerResult& l) { return _layer_name(l); }},
        {string(COL_2800), 1.6, [](const LayerResult& l) { return label(ST2800, l.st2800); }},
        {string(COL_M7), 2, [](const LayerResult& l) { return label(STM7, l.stm7); }},
    };
    for (double M : mags)
        columns.push_back({lines("M = " + short_num(M), "NCEER / I&B"), 2, [M](const LayerResult& l) {
                               if (!l.evaluate)
                                   return string(txt::DASH);
                               const engine::LayerFs fs = layer_fs(l, M);
                               return engine::fs_text(fs.nceer) + " / " + engine::fs_text(fs.ib);
                           }});
    columns.push_back({fill(COL_VERDICT, {{"last", short_num(last)}}), 2, [last](const LayerResult& l) {
                           if (!l.evaluate)
                               return label(ST2800, l.st2800 == "DRY" ? "DRY" : "NS");
                           const engine::LayerFs fs = layer_fs(l, last);
                           return label(VERD, engine::code(engine::verdict(fs.nceer, fs.ib)));
                       }});
    const Flag flag = flag_texts(in_column(3 + static_cast<int>(mags.size())),
                                 {{label(VERD, "LIQ"), C_RED},
                                  {label(VERD, "BORDER"), C_YEL},
                                  {label(VERD, "MARGIN"), C_YEL},
                                  {label(VERD, "OK"), C_GRN},
                                  {label(ST2800, "NS"), C_GRN}});
    r.table_caption(CAP_SUMMARY);
    write_table(r, columns, res.layers,
                {.size = 9, .flag = flag, .first_col_shade = true, .bold_first = true});
}

/// The occurrence bullet of one magnitude: depths below 1 by both methods,
/// then depths below 1 by one method only.
string occurrence(double M, const engine::ZoneDepths& zone)
{
    using namespace txt::ch6;
    const string mag = short_fa(M);
    if (zone.nceer.empty() && zone.ib.empty())
        return fill(NO_DEPTH, {{"M", mag}});
    const std::set<double> n(zone.nceer.begin(), zone.nceer.end());
    const std::set<double> i(zone.ib.begin(), zone.ib.end());
    std::vector<double> both, only;
    std::set_intersection(n.begin(), n.end(), i.begin(), i.end(), std::back_inserter(both));
    std::set_symmetric_difference(n.begin(), n.end(), i.begin(), i.end(), std::back_inserter(only));
    string text = fill(MAG_LEAD, {{"M", mag}});
    if (!both.empty())
        text += fill(BOTH_METHODS, {{"depths", short_fa_list(both)}});
    if (!only.empty()) {
        if (!both.empty())
            text += CLAUSE_SEP;
        text += fill(ONE_METHOD, {{"depths", short_fa_list(only)}});
    }
    return text + string(FULL_STOP);
}

/// A layer that some magnitude finds liquefiable by either method.
bool liquefies(const LayerResult& l, const std::vector<double>& mags)
{
    // The same test as the engine's liquefiable depths.
    const auto below_one = [](std::optional<double> fs) { return fs && engine::hand_value(*fs) < 1.0; };
    return l.evaluate && std::any_of(mags.begin(), mags.end(), [&](double M) {
               const engine::LayerFs fs = layer_fs(l, M);
               return below_one(fs.nceer) || below_one(fs.ib);
           });
}

}  // namespace

void write_chapter6(R& r, const engine::AnalysisResult& res)
{
    using namespace txt::ch6;
    r.h1(H1, true);
    summary_table(r, res);

    r.h2(H_SUSCEPTIBILITY);
    const auto evaluated = layers_where(res, [](const LayerResult& l) { return l.evaluate; });
    if (!evaluated.empty())
        r.bullet(fill(EVALUATED, {{"layers", layer_list(evaluated)}}));
    const auto not_susceptible =
        layers_where(res, [](const LayerResult& l) { return !l.evaluate && l.st2800 != "DRY"; });
    if (!not_susceptible.empty())
        r.bullet(fill(NOT_SUSCEPTIBLE, {{"layers", layer_list(not_susceptible)}}));

    r.h2(H_OCCURRENCE);
    for (double M : res.site.mags) {
        const auto it = res.zones.find(M);
        r.bullet(occurrence(M, it == res.zones.end() ? engine::ZoneDepths{} : it->second));
    }

    r.h2(H_CONCLUSION);
    if (any_liquefaction(res)) {
        const auto liquefiable =
            layers_where(res, [&](const LayerResult& l) { return liquefies(l, res.site.mags); });
        r.p(fill(LIQUEFIABLE, {{"layers", layer_list(liquefiable)}}));
    } else {
        r.p(NONE_LIQUEFIABLE);
    }
    r.note(DISCLAIMER);
}

}  // namespace report_docx
