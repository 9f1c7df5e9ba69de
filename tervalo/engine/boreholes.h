/**
 * \file boreholes.h
 * \brief A project of several boreholes (a site) and the one-borehole
 *   document each of its boreholes stands for.
 *
 * A project may hold a member `boreholes`: a list of records, each with
 * `name` (text, unique in the project), optional `chainage` and `elevation`
 * (m), its own `layers`, `samples` and `spt`, and an optional `site` record
 * whose members override the project's `site` for that borehole. A project
 * without `boreholes` is one borehole, the project itself.
 *
 * Every borehole is analysed, checked and reported as the one-borehole
 * document borehole_view() makes of it: nothing else knows how the shared
 * values and a borehole's own are combined.
 */
#pragma once

#include "engine/document.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Whether \p doc holds a `boreholes` member (of any form but null).
bool has_boreholes(const ProjectDocument& doc);

/// The number of boreholes of \p doc: the length of `boreholes` (0 when it
/// is not a list), or 1 for a project without the member.
std::size_t borehole_count(const ProjectDocument& doc);

/// The name of borehole \p i, trimmed; "" when it has none or is not a
/// text. A project without `boreholes` has no name ("").
std::string borehole_name(const ProjectDocument& doc, std::size_t i);

/// The index of the borehole named \p name (both trimmed); absent when none
/// is, and for a project without `boreholes`.
std::optional<std::size_t> find_borehole(const ProjectDocument& doc, std::string_view name);

/**
 * The one-borehole project of borehole \p i of \p doc, in the file's member
 * order:
 * - `info`: the project's `info` (an empty record when it has none), with
 *   `borehole` set to the borehole's name when it has one;
 * - `site`: the project's `site`, each member that the borehole's `site`
 *   gives (not null) replacing the shared one in its place, and members the
 *   project's `site` lacks appended in the borehole's order;
 * - `layers`, `samples`, `spt`: the borehole's own, as they are (a missing
 *   one stays missing).
 * Analysing a borehole is analysing this document.
 *
 * For a project without `boreholes` the view of borehole 0 is \p doc itself.
 * \throws std::out_of_range when \p i is not below borehole_count().
 */
ProjectDocument borehole_view(const ProjectDocument& doc, std::size_t i);

/**
 * \p doc with borehole \p i made what the one-borehole document \p view
 * holds, the inverse of borehole_view() for a view that was edited:
 * - the view's `layers`, `samples` and `spt` replace the borehole's;
 * - each member of the view's `site` that differs from the borehole's
 *   view (or that the view lacked) becomes the borehole's own: edits reach
 *   this borehole only, never the values other boreholes share;
 * - the view's `info` members replace the project's, all but `borehole`,
 *   which renames the borehole when it differs from its name, is not blank
 *   and no other borehole bears it (else the name stays).
 * Every other member of the project and of the borehole, and every other
 * borehole, stays as it was. For a project without `boreholes` (\p i 0)
 * the result is \p view.
 * \throws std::out_of_range when \p i is not below borehole_count().
 */
ProjectDocument with_borehole(const ProjectDocument& doc, std::size_t i, const ProjectDocument& view);

/**
 * The form in which a project is written: a project of one borehole whose
 * record holds nothing that the one-borehole form loses (no `chainage`,
 * `elevation` or member of its own, and a name that `info`'s `borehole`
 * lacks or repeats) is written as that borehole's view, followed by the
 * project's other members; any other project as it is.
 */
ProjectDocument file_form(const ProjectDocument& doc);

} // namespace engine
