/**
 * \file boreholes.cpp
 * \brief Boreholes of a site and their one-borehole views.
 */
#include "engine/boreholes.h"

#include "engine/input.h"
#include "engine/site.h"
#include "numtext/parse.h"

#include <stdexcept>

namespace engine {

namespace {

// Splits a project document into one-borehole documents and folds edited ones back in. Site values
// come from two levels, the project's shared site and a borehole's own overrides: borehole_view
// merges them, and with_borehole rebuilds that merge from the unedited document to tell which
// values the edit changed. For a lone borehole, file_form flattens the record, but hands the
// document back as it is when a check finds something the flat form would drop. No function
// changes its input, so an edit exists only in the returned document.
const ProjectDocument& _list(const ProjectDocument& doc)
{
    // Static because the function returns a reference, which has to outlive the call.
    static const ProjectDocument none = ProjectDocument::array();
    const ProjectDocument& b = member(doc, "boreholes");
    return b.is_array() ? b : none;
}

/// The members a borehole record may hold that its view keeps.
constexpr std::string_view TABLES[] = {"layers", "samples", "spt"};

} // namespace

bool has_boreholes(const ProjectDocument& doc) { return !member(doc, "boreholes").is_null(); }

std::size_t borehole_count(const ProjectDocument& doc)
{
    return has_boreholes(doc) ? _list(doc).size() : 1;
}

std::string borehole_name(const ProjectDocument& doc, std::size_t i)
{
    const ProjectDocument& list = _list(doc);
    if (i >= list.size())
        return {};
    const ProjectDocument& name = member(list[i], "name");
    return name.is_string() ? std::string(numtext::trim(name.get_ref<const std::string&>())) : std::string();
}

std::optional<std::size_t> find_borehole(const ProjectDocument& doc, std::string_view name)
{
    const std::string_view wanted = numtext::trim(name);
    // The first match wins. A blank name matches the first unnamed borehole, so with_borehole
    // tests for a blank name itself before it acts on the result.
    for (std::size_t i = 0; i < _list(doc).size(); ++i)
        if (borehole_name(doc, i) == wanted)
            return i;
    return std::nullopt;
}

ProjectDocument borehole_view(const ProjectDocument& doc, std::size_t i)
{
    if (!has_boreholes(doc)) {
        if (i != 0)
            throw std::out_of_range("a project without boreholes is one borehole");
        return doc;
    }
    const ProjectDocument& list = _list(doc);
    if (i >= list.size())
        throw std::out_of_range("no such borehole");
    const ProjectDocument& hole = list[i];

    ProjectDocument view = ProjectDocument::object();
    const ProjectDocument& info = member(doc, "info");
    view["info"] = info.is_object() ? info : ProjectDocument::object();
    // A borehole without a name leaves any borehole text already in the project's info untouched.
    if (const std::string name = borehole_name(doc, i); !name.empty())
        view["info"]["borehole"] = name;

    const ProjectDocument& shared = member(doc, "site");
    ProjectDocument site = shared.is_object() ? shared : ProjectDocument::object();
    const ProjectDocument& own = member(hole, "site");
    if (own.is_object())
        for (const auto& [key, value] : own.items())
            if (!value.is_null())
                site[key] = value; // in place when shared, else appended
    view["site"] = std::move(site);

    for (const std::string_view table : TABLES)
        if (const auto it = hole.find(std::string(table)); it != hole.end())
            view[std::string(table)] = *it;
    return view;
}

namespace {

/// True when \p value of the site member \p key says what its absence says,
/// so that a borehole whose site lacks it keeps inheriting it: the window
/// writes the fines rule out even when the file left it to its default.
bool _reads_as_absent(std::string_view key, const ProjectDocument& value)
{
    return key == "fc_missing" && value.is_string()
        && fc_missing_rule(value.get_ref<const std::string&>()) == FcMissing::Nearest;
}

} // namespace

ProjectDocument with_borehole(const ProjectDocument& doc, std::size_t i, const ProjectDocument& view)
{
    if (!has_boreholes(doc)) {
        if (i != 0)
            throw std::out_of_range("a project without boreholes is one borehole");
        return view;
    }
    const ProjectDocument before = borehole_view(doc, i); // throws for a borehole it lacks
    ProjectDocument out = doc;
    ProjectDocument& hole = out["boreholes"][i];
    if (!hole.is_object())
        hole = ProjectDocument::object();
    // A table missing from the view leaves the borehole's table as it was; to empty one, the view
    // must hold an empty table.
    for (const std::string_view table : TABLES)
        if (const auto it = view.find(std::string(table)); it != view.end())
            hole[std::string(table)] = *it;

    const ProjectDocument& site = member(view, "site");
    if (site.is_object())
        for (const auto& [key, value] : site.items()) {
            // The const operator[] needs the key to exist; borehole_view writes site for every
            // borehole, even when it is empty.
            const ProjectDocument& was = member(before["site"], key);
            // Compares with the merged value, not the shared one. With a shared gwt of 2, an
            // untouched 2 writes nothing and an edit to 3 is stored in this borehole alone. An own
            // 4 edited back to 2 stays an own value of 2, so later changes to the shared gwt do
            // not reach it.
            if (was.is_null() ? !_reads_as_absent(key, value) : was != value) {
                if (!hole["site"].is_object())
                    hole["site"] = ProjectDocument::object();
                hole["site"][key] = value;
            }
        }

    const ProjectDocument& info = member(view, "info");
    if (info.is_object()) {
        if (!out["info"].is_object())
            out["info"] = ProjectDocument::object();
        for (const auto& [key, value] : info.items()) {
            if (key != "borehole") {
                out["info"][key] = value;
                continue;
            }
            const std::string name = value.is_string() ? std::string(numtext::trim(value.get_ref<const std::string&>())) : "";
            const auto other = find_borehole(doc, name);
            if (!name.empty() && (!other || *other == i))
                hole["name"] = name;
        }
    }
    return out;
}

ProjectDocument file_form(const ProjectDocument& doc)
{
    if (!has_boreholes(doc) || _list(doc).size() != 1 || !_list(doc)[0].is_object())
        return doc;
    const ProjectDocument& hole = _list(doc)[0];
    for (const auto& [key, value] : hole.items()) {
        if (key == "name" || key == "site")
            continue;
        bool table = false;
        for (const std::string_view t : TABLES)
            table = table || key == t;
        // One member outside name, site and the tables is enough to keep the list form.
        if (!table)
            return doc; // chainage, elevation or a member of its own
    }
    const std::string name = borehole_name(doc, 0);
    const ProjectDocument& given = member(member(doc, "info"), "borehole");
    const std::string said = given.is_string() ? std::string(numtext::trim(given.get_ref<const std::string&>()))
                                               : text_of(given);
    if (!name.empty() && !said.empty() && said != name)
        return doc; // the name would be lost
    // borehole_name reads a name that is not text as blank, so the check above cannot notice it
    // and flattening would drop it silently.
    if (!member(hole, "name").is_null() && !member(hole, "name").is_string())
        return doc;

    ProjectDocument flat = borehole_view(doc, 0);
    for (const auto& [key, value] : doc.items()) {
        // The view has already settled info and site; copying them again would undo the merged
        // overrides.
        if (key == "boreholes" || flat.contains(key))
            continue;
        bool table = false;
        for (const std::string_view t : TABLES)
            table = table || key == t;
        // A table at project level stays out, because without boreholes it would be read as the
        // borehole's own.
        if (!table)
            flat[key] = value;
    }
    return flat;
}

} // namespace engine
