/**
 * \file site.cpp
 * \brief The site model.
 */
#include "engine/site.h"

#include "engine/error.h"
#include "engine/input.h"
#include "engine/messages.h"

#include <algorithm>

namespace engine {

namespace {

[[noreturn]] void _missing(std::string_view name)
{
    throw Error(KIND_INVALID_PROJECT, msg::fill(msg::MISSING_MEMBER, {{"name", std::string(name)}}));
}

// The defaults apply only when the member is missing. A null, an empty list or unreadable entries
// give an empty vector instead. A single value counts as a list of one; zeros and unreadable
// entries are dropped, so [6.5, 0, "7"] gives 6.5 and 7. Order and duplicates are kept.
std::vector<double> _read_mags(const ProjectDocument& site)
{
    if (!site.contains("mags"))
        return {DEFAULT_MAGS.begin(), DEFAULT_MAGS.end()};
    const ProjectDocument& given = site["mags"];
    std::vector<double> mags;
    auto take = [&mags](const ProjectDocument& v) {
        const auto M = num(v);
        if (M && *M != 0.0)
            mags.push_back(*M);
    };
    if (given.is_array())
        for (const auto& v : given)
            take(v);
    else
        take(given);
    return mags;
}

} // namespace

std::string_view code(FcMissing rule)
{
    return rule == FcMissing::Clean ? "clean" : "nearest";
}

std::optional<FcMissing> fc_missing_rule(std::string_view code)
{
    if (code == "nearest")
        return FcMissing::Nearest;
    if (code == "clean")
        return FcMissing::Clean;
    return std::nullopt;
}

Site::Site() = default;

Site::Site(const ProjectDocument& project)
{
    const ProjectDocument& s = member(project, "site");
    if (!s.is_object())
        _missing("site");
    const ProjectDocument& in_layers = member(project, "layers");
    if (!in_layers.is_array())
        _missing("layers");

    // The dereference relies on engine_default giving a number for each key read here, since num()
    // falls back to it when the member is missing or unreadable.
    const auto read = [&s](std::string_view key) { return *num(member(s, key), engine_default(key)); };
    gwt = read("gwt");
    df = read("df");
    amax = read("amax");
    mags = _read_mags(s);
    er = read("er");
    cb = read("cb");
    cs = read("cs");
    stickup = read("stickup");
    f = read("f");
    pa = read("pa");
    // A missing member reads as an empty text, which matches no rule, so it falls back to Nearest
    // just as an unknown word does.
    fc_missing = fc_missing_rule(text_of(member(s, "fc_missing"))).value_or(FcMissing::Nearest);

    for (const auto& in : in_layers) {
        const auto top = num(member(in, "top"));
        const auto bot = num(member(in, "bot"));
        // A layer without a readable top or bottom is left out, so indices into layers can differ
        // from positions in the project's list.
        if (!top || !bot)
            continue;
        Layer l;
        l.top = *top;
        l.bot = *bot;
        l.gamma = *num(member(in, "gamma"), 18.5);
        l.uscs = text_of(member(in, "uscs"));
        l.desc = text_of(member(in, "desc"));
        l.record = in;
        l.record["top"] = l.top;
        l.record["bot"] = l.bot;
        l.record["gamma"] = l.gamma;
        layers.push_back(std::move(l));
    }
    // layer_index and placement take the first match, and sigma_v extends the last layer
    // downwards, so all three need this order. Layers with equal tops keep the order in which they
    // were entered.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer& a, const Layer& b) { return a.top < b.top; });
}

std::optional<int> Site::layer_index(double z) const
{
    if (layers.empty())
        return std::nullopt;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const Layer& l = layers[i];
        // A boundary belongs to the layer above it: with layers 0–5 and 5–10, z = 5 gives index 0.
        // The first layer also takes depths at or above its own top.
        if ((l.top < z || i == 0) && z <= l.bot)
            return static_cast<int>(i);
    }
    // Depths below the last layer or in a gap end here with the last index; placement() tells
    // these cases apart.
    return static_cast<int>(layers.size() - 1);
}

Site::Placement Site::placement(double z) const
{
    if (layers.empty())
        return Placement::InLayer;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const Layer& l = layers[i];
        if ((l.top < z || i == 0) && z <= l.bot)
            return Placement::InLayer;
    }
    const Layer& last = layers.back();
    if (z > last.bot)
        return Placement::BelowLast;
    // Reached only when no layer matched and z is not below the last one. The exact top of the
    // last layer still counts as inside it: with layers 0–3 and 4–8, z = 4 is InLayer and z = 3.5
    // is InGap.
    return z >= last.top ? Placement::InLayer : Placement::InGap;
}

double Site::sigma_v(double z) const
{
    double sv = 0.0;
    // Each layer adds the weight of its part above z, and a gap adds nothing. With 18 kN/m³ over
    // 0–3 and 19 over 3–8, z = 5 gives 54 + 38 = 92 kPa.
    for (const Layer& l : layers)
        if (z > l.top)
            sv += l.gamma * (std::min(z, l.bot) - l.top);
    // Below the last layer its unit weight carries on; in the same example z = 10 gives 54 + 95 +
    // 38 = 187 kPa.
    if (!layers.empty() && z > layers.back().bot)
        sv += layers.back().gamma * (z - layers.back().bot);
    return sv;
}

double Site::u(double z) const
{
    // Hydrostatic below the water table and zero above it, so no suction is counted.
    return GAMMA_W * std::max(0.0, z - gwt);
}

} // namespace engine
