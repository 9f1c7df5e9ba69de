/*
 * Turns a finished analysis result into the facts and ready-made sentences that report chapters
 * share. The functions keep no state and only read the result. The two note builders work in two
 * passes: they first sort test or sample depths into groups, then fill a singular or plural
 * template for each group that is not empty. The lookups by magnitude compare doubles exactly, so
 * M has to be the very value the analysis stored; a magnitude without an entry gives an empty
 * result, not an error.
 */
#include "report_docx/report/findings.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/input.h"
#include "report_docx/report/numfmt.h"
#include "report_docx/text.h"
#include "report_docx/report/vocabulary.h"

namespace report_docx {

bool any_liquefaction(const engine::AnalysisResult& res)
{
    for (const auto& [M, zone] : res.zones)
        if (!zone.nceer.empty() || !zone.ib.empty())
            return true;
    return false;
}

// Narrower than no_sample(): a layer accepted here is accepted there too, but one without a sample
// that is still evaluated is left out.
bool not_assessed(const engine::LayerResult& layer)
{
    return !layer.evaluate && layer.st2800 == "-";
}

bool no_sample(const engine::LayerResult& layer) { return layer.st2800 == "-"; }

// The pointers lead into res.layers, so the result must outlive the returned list and its layers
// must not be moved meanwhile.
std::vector<const engine::LayerResult*> layers_where(
    const engine::AnalysisResult& res, const std::function<bool(const engine::LayerResult&)>& keep)
{
    std::vector<const engine::LayerResult*> out;
    for (const engine::LayerResult& l : res.layers)
        if (keep(l))
            out.push_back(&l);
    return out;
}

std::string layer_list(const std::vector<const engine::LayerResult*>& layers)
{
    std::vector<std::string> names;
    for (const engine::LayerResult* l : layers)
        names.push_back(_layer_name(*l));
    return join(names, txt::LIST_SEP);
}

bool fc_borrowed(const engine::SptRecord& t) { return t.fc_same_layer == false; }

std::string fc_cell(const engine::SptRecord& t)
{
    std::string text = fnum(t.FC, 1);
    if (fc_borrowed(t))
        text += txt::FC_BORROWED_MARK;
    return text;
}

std::string n_text(const engine::SptRecord& t)
{
    // Both arms are made std::string so that the conditional has one type to which the number can
    // be appended.
    return (t.refusal ? std::string(txt::AT_LEAST) : std::string()) + short_num(t.N);
}

std::vector<std::string> placement_notes(const engine::AnalysisResult& res, bool samples,
                                         std::string_view summary_place)
{
    using namespace txt::ch2;
    using Placement = engine::Site::Placement;
    const engine::Site& site = res.site;
    std::vector<double> below, in_gap;
    // Sorts one depth into its group; a depth inside a layer is dropped, as it needs no note.
    const auto place = [&](double z) {
        switch (site.placement(z)) {
        case Placement::BelowLast: below.push_back(z); break;
        case Placement::InGap: in_gap.push_back(z); break;
        case Placement::InLayer: break;
        }
    };
    if (samples) {
        // A sample whose depth does not read as a number is passed over.
        for (const engine::ProjectDocument& s : res.samples)
            if (const auto z = engine::num(engine::member(s, "depth")))
                place(*z);
    } else {
        for (const engine::SptRecord& t : res.trig)
            place(t.depth);
    }
    std::vector<std::string> notes;
    // This check must come before back(), which is undefined on an empty vector; a site without
    // layers gets no notes.
    if (site.layers.empty())
        return notes;
    const engine::Layer& last = site.layers.back();
    // The limits of the last layer are supplied for both kinds of note, because depths in a gap
    // are assigned to that layer too.
    const auto note = [&](const std::vector<double>& depths, std::string_view one, std::string_view many) {
        if (depths.empty())
            return;
        const bool single = depths.size() == 1;
        const std::string_view what =
            samples ? (single ? WHAT_SAMPLE_ONE : WHAT_SAMPLE_MANY) : (single ? WHAT_SPT_ONE : WHAT_SPT_MANY);
        notes.push_back(fill(single ? one : many, {{"what", std::string(what)},
                                                   {"depths", short_fa_list(depths)},
                                                   {"top", short_fa(last.top)},
                                                   {"bot", short_fa(last.bot)}}));
    };
    note(below, NOTE_BELOW_LAST_ONE, NOTE_BELOW_LAST_MANY);
    note(in_gap, NOTE_IN_GAP_ONE, NOTE_IN_GAP_MANY);
    // Has to follow the two calls above: the closing remark is added only if one of them wrote a
    // note.
    if (!samples && !notes.empty())
        notes.push_back(fill(NOTE_OUTSIDE_NO_LAYER_VERDICT, {{"where", summary_place}}));
    return notes;
}

std::vector<std::string> fines_source_notes(const engine::AnalysisResult& res,
                                            const std::function<bool(const engine::SptRecord&)>& shown)
{
    using namespace txt::ch2;
    // Supplying sample (depth, layer) → the depths of the tests it served.
    std::map<std::pair<double, int>, std::vector<double>> borrowed;
    std::vector<double> defaulted;
    double default_fc = 0;
    for (const engine::SptRecord& t : res.trig) {
        if (!shown(t))
            continue;
        if (fc_borrowed(t)) {
            // Tests served by one sample share a key and so one note: with a sample at 5 m serving
            // tests at 4 and 6 m, the list holds 4 and 6. A borrowed value must carry its source
            // depth, since std::get throws otherwise; −1 stands for an unknown layer.
            borrowed[{std::get<double>(t.fc_src), t.fc_layer.value_or(-1)}].push_back(t.depth);
        } else if (std::holds_alternative<std::monostate>(t.fc_src)) {
            defaulted.push_back(t.depth);
            // One value is kept for the whole group, that of the last such test, because the note
            // quotes a single default.
            default_fc = t.FC;
        }
    }
    std::vector<std::string> notes;
    for (const auto& [source, tests] : borrowed) {
        const auto [depth, layer] = source;
        // The sign is tested before the cast, so −1 or an index past the last layer yields a dash
        // instead of an invalid access.
        const std::string layer_name =
            layer >= 0 && static_cast<std::size_t>(layer) < res.site.layers.size()
                ? _layer_name(res.site.layers[static_cast<std::size_t>(layer)])
                : std::string(txt::DASH);
        notes.push_back(fill(tests.size() == 1 ? NOTE_FC_OTHER_LAYER_ONE : NOTE_FC_OTHER_LAYER_MANY,
                             {{"tests", short_fa_list(tests)}, {"depth", short_fa(depth)}, {"layer", layer_name}}));
    }
    if (!defaulted.empty()) {
        if (res.site.fc_missing == engine::FcMissing::Clean)
            notes.push_back(fill(defaulted.size() == 1 ? NOTE_FC_CLEAN_ONE : NOTE_FC_CLEAN_MANY,
                                 {{"tests", short_fa_list(defaulted)}}));
        else
            notes.push_back(fill(defaulted.size() == 1 ? NOTE_FC_DEFAULT_ONE : NOTE_FC_DEFAULT_MANY,
                                 {{"tests", short_fa_list(defaulted)}, {"fc", short_fa(default_fc)}}));
    }
    return notes;
}

std::string fc_rule_text(const engine::Site& site)
{
    using namespace txt::ch2;
    return fill(NOTE_FC_RULE, {{"rule", site.fc_missing == engine::FcMissing::Clean ? FC_RULE_CLEAN
                                                                                     : FC_RULE_NEAREST}});
}

// Nothing is sorted here: the depths are ascending only because the tests are stored in that
// order.
std::vector<double> fc_decides_depths(const engine::AnalysisResult& res, double M)
{
    std::vector<double> depths;
    for (const engine::SptRecord& t : res.trig)
        if (std::find(t.fc_decides.begin(), t.fc_decides.end(), M) != t.fc_decides.end())
            depths.push_back(t.depth);
    return depths;
}

std::optional<double> pl_max(const engine::AnalysisResult& res, double M)
{
    const auto it = res.consequences.find(M);
    if (it == res.consequences.end())
        return std::nullopt;
    return it->second.ib.PL_max;
}

GoverningPair governing(const engine::AnalysisResult& res, double M)
{
    GoverningPair g;
    // The strict comparison keeps the first of equal values: 0.8 at 3 m followed by 0.8 at 5 m
    // leaves 3 m. An absent factor never replaces a present one.
    const auto take = [](Governing& into, const std::optional<double>& fs, double depth) {
        if (fs && (!into.fs || *fs < *into.fs))
            into = {fs, depth};
    };
    for (const engine::SptRecord& t : res.trig) {
        if (t.status != engine::TestStatus::Evaluated)
            continue;
        const auto it = t.by_M.find(M);
        if (it == t.by_M.end())
            continue;
        // Set before the factors are looked at, so callers can tell "evaluated, but no factor"
        // from "nothing evaluated". The two methods are then tracked apart and may govern at
        // different depths.
        g.evaluated = true;
        take(g.nceer, it->second.nceer.FS, t.depth);
        take(g.ib, it->second.ib.FS, t.depth);
    }
    return g;
}

std::string empty_reason(engine::EmptyProfile why)
{
    // Without a default branch, compilers can warn when a new enumerator is not handled; the empty
    // string below covers values outside the enumeration.
    switch (why) {
    case engine::EmptyProfile::NoTest: return std::string(txt::REASON_NO_TEST);
    case engine::EmptyProfile::AllAboveWater: return std::string(txt::REASON_ALL_DRY);
    case engine::EmptyProfile::NoneEvaluated: return std::string(txt::REASON_NONE_EVALUATED);
    }
    return {};
}

engine::LayerFs layer_fs(const engine::LayerResult& layer, double M)
{
    const auto it = layer.fs.find(M);
    return it == layer.fs.end() ? engine::LayerFs{} : it->second;
}

}  // namespace report_docx
