/*
 * Each changing function copies the document it is given, edits the copy and returns it, so the
 * caller's site stays as it was even when an exception is thrown. Those that take an index reach
 * the array through list_of, which throws for a bad one; holds_data and own_site_keys answer false
 * or empty instead. Name choice and name checks both rest on engine::find_borehole, and
 * share_own_value finishes through clear_own_value. A document without a boreholes array has to
 * pass through as_site first, or the indexed changes throw.
 */
#include "app/project/boreholeops.h"

#include "engine/boreholes.h"
#include "engine/input.h"
#include "numtext/format.h"
#include "numtext/parse.h"

#include <stdexcept>

namespace project {

namespace {

using Doc = engine::ProjectDocument;

constexpr std::string_view TABLES[] = {"layers", "samples", "spt"};

bool is_table(std::string_view key)
{
    for (const std::string_view t : TABLES)
        if (key == t)
            return true;
    return false;
}

// The reference points into the argument, so callers pass their own copy and keep it alive while
// they edit. On a missing member the non-const operator[] adds a null, which then fails the array
// test and throws.
Doc& list_of(Doc& site, std::size_t i)
{
    Doc& list = site["boreholes"];
    if (!list.is_array() || i >= list.size())
        throw std::out_of_range("no such borehole");
    return list;
}

} // namespace

std::string next_borehole_name(const Doc& site)
{
    // Counting restarts at 1 on each call, so gaps are filled first: with BH-01 and BH-03 taken
    // the result is BH-02. The loop ends because a site holds finitely many names.
    for (int n = 1;; ++n) {
        std::string digits = numtext::fixed(double(n), 0);
        // 7 becomes "07", while 100 keeps its three digits.
        if (digits.size() < 2)
            digits.insert(0, 2 - digits.size(), '0');
        std::string name = "BH-" + digits;
        if (!engine::find_borehole(site, name))
            return name;
    }
}

Doc as_site(const Doc& doc)
{
    if (engine::has_boreholes(doc))
        return doc;
    Doc hole = Doc::object();
    const Doc& given = engine::member(engine::member(doc, "info"), "borehole");
    // A borehole member that is missing or not a string counts as blank and leads to the default
    // name below.
    const std::string_view said = given.is_string() ? numtext::trim(given.get_ref<const std::string&>()) : "";
    hole["name"] = said.empty() ? std::string("BH-01") : std::string(said);
    Doc out = Doc::object();
    for (const auto& [key, value] : doc.items()) {
        if (is_table(key))
            hole[key] = value;
        else
            out[key] = value;
    }
    out["boreholes"] = Doc::array({hole});
    return out;
}

Doc add_borehole(const Doc& site)
{
    Doc out = site;
    Doc hole = {{"name", next_borehole_name(site)}, {"layers", Doc::array()}, {"samples", Doc::array()},
                {"spt", Doc::array()}};
    // A missing or non-array member is replaced by an empty list, so adding works where the
    // indexed changes would throw.
    if (!out["boreholes"].is_array())
        out["boreholes"] = Doc::array();
    out["boreholes"].push_back(std::move(hole));
    return out;
}

Doc duplicate_borehole(const Doc& site, std::size_t i)
{
    Doc out = site;
    Doc& list = list_of(out, i);
    // The copy is taken before the insertion, which may move the list's elements. An entry that is
    // not an object cannot bear a name, so an empty object stands in for it.
    Doc copy = list[i].is_object() ? list[i] : Doc::object();
    copy["name"] = next_borehole_name(site);
    // i + 1 is at most the list's size, so duplicating the last borehole appends: with three
    // entries and i = 2 the copy goes in at the end.
    list.insert(list.begin() + std::ptrdiff_t(i + 1), std::move(copy));
    return out;
}

NameFault name_fault(const Doc& site, std::size_t i, std::string_view name)
{
    const std::string_view wanted = numtext::trim(name);
    if (wanted.empty())
        return NameFault::Blank;
    const auto other = engine::find_borehole(site, wanted);
    // A match at i itself is no fault, so a borehole may be given the name it already has.
    return other && *other != i ? NameFault::Taken : NameFault::None;
}

Doc rename_borehole(const Doc& site, std::size_t i, std::string_view name)
{
    Doc out = site;
    Doc& list = list_of(out, i);
    // list_of has run by now, so a bad index throws even when the name is faulty too.
    if (name_fault(site, i, name) != NameFault::None)
        return out;
    if (!list[i].is_object())
        list[i] = Doc::object();
    list[i]["name"] = std::string(numtext::trim(name));
    return out;
}

Doc remove_borehole(const Doc& site, std::size_t i)
{
    Doc out = site;
    Doc& list = list_of(out, i);
    if (list.size() > 1)
        list.erase(list.begin() + std::ptrdiff_t(i));
    // The one left is the one the particulars name, so that the file can
    // take the one-borehole form (engine::file_form).
    if (list.size() == 1 && out["info"].is_object() && out["info"].contains("borehole") && list[0].is_object()
        && list[0]["name"].is_string())
        out["info"]["borehole"] = list[0]["name"];
    return out;
}

Doc move_borehole(const Doc& site, std::size_t from, std::size_t to)
{
    Doc out = site;
    Doc& list = list_of(out, from);
    // Checked against the size before the removal, so that the insertion point below is at most
    // the end of the shortened list.
    if (to >= list.size())
        throw std::out_of_range("no such position");
    Doc hole = std::move(list[from]);
    list.erase(list.begin() + std::ptrdiff_t(from));
    // The position counts after the removal: moving 0 to 2 in A, B, C leaves B, C and then gives
    // B, C, A.
    list.insert(list.begin() + std::ptrdiff_t(to), std::move(hole));
    return out;
}

Doc set_position(const Doc& site, std::size_t i, std::string_view key, std::optional<double> value)
{
    Doc out = site;
    Doc& hole = list_of(out, i)[i];
    if (!hole.is_object())
        hole = Doc::object();
    // Absence is stored as a missing member, not as null; erasing a key the borehole lacks changes
    // nothing.
    if (value)
        hole[std::string(key)] = *value;
    else
        hole.erase(std::string(key));
    return out;
}

bool holds_data(const Doc& site, std::size_t i)
{
    const Doc& list = engine::member(site, "boreholes");
    if (!list.is_array() || i >= list.size())
        return false;
    for (const std::string_view t : TABLES) {
        const Doc& rows = engine::member(list[i], std::string(t));
        if (rows.is_array() && !rows.empty())
            return true;
    }
    return false;
}

std::vector<std::string> own_site_keys(const Doc& site, std::size_t i)
{
    std::vector<std::string> keys;
    const Doc& list = engine::member(site, "boreholes");
    if (!list.is_array() || i >= list.size())
        return keys;
    const Doc& own = engine::member(list[i], "site");
    // A null member counts as no value of its own, the same reading as in others_with_own and
    // share_own_value.
    if (own.is_object())
        for (const auto& [key, value] : own.items())
            if (!value.is_null())
                keys.push_back(key);
    return keys;
}

Doc clear_own_value(const Doc& site, std::size_t i, std::string_view key)
{
    Doc out = site;
    Doc& hole = list_of(out, i)[i];
    if (!hole.is_object() || !hole.contains("site") || !hole["site"].is_object())
        return out;
    hole["site"].erase(std::string(key));
    // This also drops a record that was already empty before the call.
    if (hole["site"].empty())
        hole.erase("site");
    return out;
}

std::vector<std::size_t> others_with_own(const Doc& site, std::size_t i, std::string_view key)
{
    std::vector<std::size_t> out;
    const Doc& list = engine::member(site, "boreholes");
    if (!list.is_array())
        return out;
    // i is only compared, not used as an index, so an i beyond the list throws nothing and
    // excludes no borehole.
    for (std::size_t j = 0; j < list.size(); ++j)
        if (j != i && !engine::member(engine::member(list[j], "site"), std::string(key)).is_null())
            out.push_back(j);
    return out;
}

Doc share_own_value(const Doc& site, std::size_t i, std::string_view key)
{
    Doc out = site;
    Doc& hole = list_of(out, i)[i];
    const std::string k(key);
    const Doc& own = engine::member(engine::member(hole, "site"), k);
    if (own.is_null())
        return out;
    // Copied because own may refer into out, and adding the site member below can move what out
    // holds. For the same reason hole is not used after this point.
    const Doc value = own;
    if (!out["site"].is_object())
        out["site"] = Doc::object();
    out["site"][k] = value;
    return clear_own_value(out, i, key);
}

} // namespace project
