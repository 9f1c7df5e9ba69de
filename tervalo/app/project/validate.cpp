#include "app/project/validate.h"

#include "app/project/messages.h"

#include "engine/input.h"
#include "engine/site.h"
#include "numtext/digits.h"

#include <algorithm>

namespace project {
namespace {

using Doc = engine::ProjectDocument;

/// The records of a table; a member that is not a list has none.
const Doc& _rows(const Doc& doc, const char* name)
{
    static const Doc NONE = Doc::array();
    const Doc& rows = engine::member(doc, name);
    return rows.is_array() ? rows : NONE;
}

bool _bad_depths(const Doc& layer)
{
    const auto top = engine::num(engine::member(layer, "top"));
    const auto bot = engine::num(engine::member(layer, "bot"));
    return !top || !bot || *bot <= *top;
}

bool _no_depth(const Doc& sample) { return !engine::num(engine::member(sample, "depth")); }

bool _empty_depth(const Doc& sample) { return engine::is_unreported(engine::member(sample, "depth")); }

bool _unreadable_depth(const Doc& sample) { return _no_depth(sample) && !_empty_depth(sample); }

} // namespace

std::vector<std::string> validate(const Doc& doc, const RowNumber& row)
{
    const Doc& layers = _rows(doc, "layers");
    const Doc& samples = _rows(doc, "samples");
    const Doc& spt = _rows(doc, "spt");

    std::vector<std::string> out;
    if (layers.empty())
        out.emplace_back(msg::NO_LAYERS);
    if (samples.empty())
        out.emplace_back(msg::NO_SAMPLES);
    if (std::none_of(spt.begin(), spt.end(), [](const Doc& row) { return engine::spt_N(row).has_value(); }))
        out.emplace_back(msg::NO_VALID_SPT);
    if (std::any_of(layers.begin(), layers.end(), _bad_depths))
        out.emplace_back(msg::BAD_LAYER_DEPTHS);
    if (std::any_of(samples.begin(), samples.end(), _empty_depth))
        out.emplace_back(msg::SAMPLE_WITHOUT_DEPTH);
    if (const auto it = std::find_if(samples.begin(), samples.end(), _unreadable_depth); it != samples.end()) {
        const auto index = std::size_t(it - samples.begin());
        const std::size_t number = row ? row(index) : index + 1;
        out.push_back(msg::fill(msg::SAMPLE_DEPTH_UNREADABLE,
                                {numtext::fa_int(static_cast<long long>(number)),
                                 engine::text_of(engine::member(*it, "depth"))}));
    }
    return out;
}

std::vector<std::string> layer_warnings(const Doc& doc)
{
    std::vector<std::string> out;
    // The layers as the analysis reads them; the site record plays no part.
    const engine::Site site(Doc{{"site", Doc::object()}, {"layers", _rows(doc, "layers")}});
    if (site.layers.empty())
        return out;
    const engine::Layer& last = site.layers.back();
    const auto check = [&](double z, std::string_view what) {
        const auto where = site.placement(z);
        if (where == engine::Site::Placement::InLayer)
            return;
        out.push_back(msg::fill(where == engine::Site::Placement::BelowLast ? msg::TEST_BELOW_LAST : msg::TEST_IN_GAP,
                                {std::string(what), numtext::fa(z), numtext::fa(last.top), numtext::fa(last.bot)}));
    };
    for (const Doc& row : _rows(doc, "spt"))
        if (const auto z = engine::num(engine::member(row, "depth")); z && engine::spt_N(row))
            check(*z, msg::WHAT_SPT);
    for (const Doc& sample : _rows(doc, "samples"))
        if (const auto z = engine::num(engine::member(sample, "depth")))
            check(*z, msg::WHAT_SAMPLE);
    return out;
}

std::optional<FaultRow> first_fault_row(const Doc& doc)
{
    const Doc& layers = _rows(doc, "layers");
    if (const auto it = std::find_if(layers.begin(), layers.end(), _bad_depths); it != layers.end())
        return FaultRow{"layers", std::size_t(it - layers.begin())};
    const Doc& samples = _rows(doc, "samples");
    if (const auto it = std::find_if(samples.begin(), samples.end(), _no_depth); it != samples.end())
        return FaultRow{"samples", std::size_t(it - samples.begin())};
    return std::nullopt;
}

} // namespace project
