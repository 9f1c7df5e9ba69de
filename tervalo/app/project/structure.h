/**
 * \file structure.h
 * \brief The structural check that a project file must pass to be loaded.
 */
#pragma once

#include "engine/document.h"

#include <optional>
#include <string>

namespace project {

/**
 * The first structural fault of \p doc, as a Persian sentence, or absent when
 * it can be loaded.
 *
 * Only the shape is checked, since the load rules read every value
 * tolerantly: the document is an object; `info` and `site` are objects;
 * `layers`, `samples`, `spt` and the site's `mags` are lists; every table row
 * is an object; the members that the program reads (the nine particulars,
 * the site values, the magnitudes and the record members) are not lists or
 * objects. A null or missing member counts as absent and is accepted, and so
 * are members the program does not know.
 *
 * A site (a project with `boreholes`, engine/boreholes.h): `boreholes` is a
 * list of one or more records; each has a name that is a text, not blank
 * once trimmed, and unlike every other's (trimmed); its `name`, `chainage`
 * and `elevation` are plain values, its `site` and tables have the shape of
 * the project's own, and a fault inside a borehole is said after its name
 * ("گمانهٔ BH-02: …"). The tables of a site lie in its boreholes: a
 * non-empty `layers`, `samples` or `spt` beside `boreholes` is refused.
 */
std::optional<std::string> structure_fault(const engine::ProjectDocument& doc);

} // namespace project
