/*
 * Turns a project document into plain values and texts for the window's fields and leaves the
 * document unchanged. Site scalars share one path: look up the member, read it as a number, fall
 * back to the parameter's load default. Magnitudes are first collected in a padded list, from
 * which a fixed number is taken.
 */
#include "app/project/loadrules.h"

#include "numtext/format.h"

#include "engine/input.h"
#include "engine/site_params.h"

#include <cmath>
#include <vector>

namespace project {
namespace {

using Doc = engine::ProjectDocument;
using engine::DEFAULT_MAGS;

/// Member \p key of \p site read with its load default.
double _read(const Doc& site, std::string_view key)
{
    // The dereference is unchecked: it relies on num() giving a value whenever it is handed a
    // default.
    return *engine::num(engine::member(site, key), engine::site_param(key).load_default);
}

} // namespace

SiteValues load_site(const Doc& doc)
{
    const Doc& site = engine::member(doc, "site");

    std::vector<Doc> mags;
    const Doc& given = engine::member(site, "mags");
    if (given.is_array())
        mags.assign(given.begin(), given.end());
    else if (!given.is_null())
        mags.push_back(given);
    if (mags.empty())
        mags.assign(DEFAULT_MAGS.begin(), DEFAULT_MAGS.end());
    // Appending the defaults even to a full list means the loop below can index without a length
    // check: [7.0, 7.2] takes 6.0 as its third value.
    mags.insert(mags.end(), DEFAULT_MAGS.begin(), DEFAULT_MAGS.end());

    SiteValues v{};
    v.gwt = _read(site, "gwt");
    v.df = _read(site, "df");
    v.amax = _read(site, "amax");
    // A null inside the list keeps its place and takes this default instead of being skipped, so
    // [null] gives 6.0, 6.0, 6.5.
    const double mag_default = engine::site_param("mags").load_default;
    for (std::size_t i = 0; i < v.mags.size(); ++i)
        v.mags[i] = *engine::num(mags[i], mag_default);
    v.er = _read(site, "er");
    v.cb = _read(site, "cb");
    v.cs = _read(site, "cs");
    v.stickup = _read(site, "stickup");
    v.f = _read(site, "f");
    v.pa = _read(site, "pa");
    v.fc_missing = engine::fc_missing_rule(engine::text_of(engine::member(site, "fc_missing")))
                       .value_or(engine::FcMissing::Nearest);
    return v;
}

std::string info_text(const Doc& doc, const std::string& key)
{
    const Doc& v = engine::member(engine::member(doc, "info"), key);
    switch (v.type()) {
    case Doc::value_t::string:
        return v.get<std::string>();
    case Doc::value_t::number_integer:
    case Doc::value_t::number_unsigned:
        return v == 0 ? std::string() : v.dump();
    case Doc::value_t::number_float: {
        const double x = v.get<double>();
        return x == 0.0 || !std::isfinite(x) ? std::string() : numtext::file_form(x);
    }
    case Doc::value_t::boolean:
        return v.get<bool>() ? "true" : "";
    case Doc::value_t::null:
        return {};
    // Arrays and objects appear as compact JSON, such as [1,2], and empty ones as blank.
    default:
        return v.empty() ? std::string() : v.dump();
    }
}

std::string shortest_text(double x)
{
    if (!std::isfinite(x))
        return {};
    // Negative zero also compares equal here, so it never shows as "-0".
    if (x == 0.0)
        return "0";
    std::string text = numtext::file_form(x);
    if (text.ends_with(".0"))
        text.resize(text.size() - 2);
    return text;
}

} // namespace project
