/*
 * Checks the shape of a parsed project document before it is loaded and returns the first fault as
 * a finished message, or nothing when there is none. structure_fault settles that the root, info
 * and site are objects, then goes on to _boreholes or to _tables, as engine::has_boreholes
 * decides. Both routes end in _table and _scalars, so a borehole's tables are held to the same
 * rules as those of a project without boreholes. Helpers stop at their first fault, and an empty
 * optional tells the caller to go on.
 */
#include "app/project/structure.h"

#include "app/project/cellcheck.h"
#include "app/project/fields.h"
#include "app/project/messages.h"
#include "numtext/digits.h"

#include "engine/boreholes.h"

#include <span>
#include <string_view>

namespace project {
namespace {

using Doc = engine::ProjectDocument;

// Null is not a container, so a null member passes the scalar checks just as a missing one does.
bool _is_container(const Doc& v) { return v.is_object() || v.is_array(); }

/// Members of \p record named in \p keys must be plain values.
std::optional<std::string> _scalars(const Doc& record, std::span<const std::string_view> keys,
                                    const std::string& where)
{
    // Walks the known keys and not the record, so a member outside the list is never looked at and
    // cannot cause a fault.
    for (const auto key : keys) {
        const auto it = record.find(key);
        if (it != record.end() && _is_container(*it))
            return msg::fill(msg::NOT_SCALAR, {where + "." + std::string(key)});
    }
    return std::nullopt;
}

std::optional<std::string> _site(const Doc& site)
{
    if (auto fault = _scalars(site, SITE_SCALARS, "site"))
        return fault;
    const auto mags = site.find("mags");
    if (mags == site.end() || mags->is_null())
        return std::nullopt;
    if (!mags->is_array())
        return msg::fill(msg::NOT_LIST, {"site.mags"});
    // The fault names the list as a whole, without the position of the element.
    for (const auto& m : *mags)
        if (_is_container(m))
            return msg::fill(msg::NOT_SCALAR, {"site.mags"});
    return std::nullopt;
}

std::optional<std::string> _table(const Doc& rows, std::string_view name,
                                  std::span<const std::string_view> keys)
{
    const std::string table(name);
    if (!rows.is_array())
        return msg::fill(msg::NOT_LIST, {table});
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].is_object())
            return msg::fill(msg::ROW_NOT_OBJECT, {table, numtext::fa_int(static_cast<long long>(i + 1))});
        // The fault is worded as table and member, without the row number; only a row that is not
        // an object is reported by its number.
        if (auto fault = _scalars(rows[i], keys, table))
            return fault;
    }
    return std::nullopt;
}

const std::pair<std::string_view, std::span<const std::string_view>> TABLE_KEYS[] = {
    {"layers", LAYER_KEYS}, {"samples", SAMPLE_KEYS}, {"spt", SPT_KEYS}};

/// The tables of \p record (the project, or one borehole).
std::optional<std::string> _tables(const Doc& record)
{
    for (const auto& [name, keys] : TABLE_KEYS) {
        const auto it = record.find(name);
        if (it == record.end() || it->is_null())
            continue;
        if (auto fault = _table(*it, name, keys))
            return fault;
    }
    return std::nullopt;
}

std::string _number(std::size_t i) { return numtext::fa_int(static_cast<long long>(i + 1)); }

/// The boreholes of a site: a list of one or more records, each named, no
/// two alike, each of the shape of a project's own members.
std::optional<std::string> _boreholes(const Doc& doc)
{
    // A const document cannot gain a missing member by indexing, so this relies on structure_fault
    // having asked engine::has_boreholes first.
    const Doc& list = doc["boreholes"];
    if (!list.is_array())
        return msg::fill(msg::NOT_LIST, {"boreholes"});
    if (list.empty())
        return std::string(msg::BOREHOLES_EMPTY);
    // Names are settled for the whole list before any contents are checked, because the second
    // loop puts the borehole's name in front of its faults.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string number = msg::fill(msg::BOREHOLE_NUMBER, {_number(i)});
        if (!list[i].is_object())
            return msg::fill(msg::BOREHOLE_NOT_OBJECT, {number});
        if (engine::borehole_name(doc, i).empty())
            return msg::fill(msg::BOREHOLE_NO_NAME, {number});
        // Compares with earlier boreholes only, so each pair is met once. If the first and third
        // share a name, the fault comes at i = 2 with k = 0 and is numbered 1 and 3.
        for (std::size_t k = 0; k < i; ++k)
            if (engine::borehole_name(doc, k) == engine::borehole_name(doc, i))
                return msg::fill(msg::BOREHOLE_NAME_TWICE,
                                 {isolated(engine::borehole_name(doc, i)), _number(k), _number(i)});
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Doc& hole = list[i];
        // From here on the first fault found is kept: each later check runs only while fault is
        // still empty.
        std::optional<std::string> fault = _scalars(hole, BOREHOLE_SCALARS, "boreholes");
        const auto site = hole.find("site");
        if (!fault && site != hole.end() && !site->is_null())
            fault = site->is_object() ? _site(*site) : msg::fill(msg::NOT_OBJECT, {"site"});
        if (!fault)
            fault = _tables(hole);
        if (fault)
            return msg::fill(msg::BOREHOLE_SAYS, {isolated(engine::borehole_name(doc, i)), *fault});
    }
    // An empty list beside the boreholes is accepted; only one that holds rows is refused.
    for (const auto& [name, keys] : TABLE_KEYS) {
        const auto it = doc.find(name);
        if (it != doc.end() && it->is_array() && !it->empty())
            return msg::fill(msg::TABLE_OUTSIDE_BOREHOLES, {std::string(name)});
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> structure_fault(const Doc& doc)
{
    if (!doc.is_object())
        return std::string(msg::ROOT_NOT_OBJECT);

    for (const auto name : {"info", "site"}) {
        const auto it = doc.find(name);
        if (it != doc.end() && !it->is_null() && !it->is_object())
            return msg::fill(msg::NOT_OBJECT, {name});
    }
    // The loop above let a missing or null info through, so its type is asked again before its
    // members are read.
    if (const auto info = doc.find("info"); info != doc.end() && info->is_object())
        if (auto fault = _scalars(*info, INFO_KEYS, "info"))
            return fault;
    if (const auto site = doc.find("site"); site != doc.end() && site->is_object())
        if (auto fault = _site(*site))
            return fault;

    if (engine::has_boreholes(doc))
        return _boreholes(doc);
    return _tables(doc);
}

} // namespace project
