/**
 * \file boreholeops.h
 * \brief The changes the window makes to the list of boreholes of a site:
 *   add, duplicate, rename, delete, reorder, taking a borehole's own site
 *   value away and making it the whole site's, as pure functions of the
 *   project document.
 *
 * Each takes a site (a project with `boreholes`, see engine/boreholes.h)
 * and gives the site after the change; nothing else of the project moves.
 * A project of one borehole becomes a site through as_site().
 */
#pragma once

#include "engine/document.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace project {

/// "BH-NN" with the smallest NN from 01 (two digits at least) that no
/// borehole of \p site bears.
std::string next_borehole_name(const engine::ProjectDocument& site);

/**
 * \p doc as a site: \p doc itself when it has `boreholes`; otherwise a site
 * of one borehole that holds \p doc's `layers`, `samples` and `spt` (those
 * it has), named after `info`'s `borehole` (trimmed) or "BH-01" when that
 * is blank. Every other member stays at the top, in its order, and
 * `boreholes` comes last.
 */
engine::ProjectDocument as_site(const engine::ProjectDocument& doc);

/// \p site with an empty borehole (no rows, no values of its own) named
/// next_borehole_name() appended.
engine::ProjectDocument add_borehole(const engine::ProjectDocument& site);

/// \p site with a copy of borehole \p i, named next_borehole_name(),
/// placed after it. \throws std::out_of_range for a borehole it lacks.
engine::ProjectDocument duplicate_borehole(const engine::ProjectDocument& site, std::size_t i);

/// Why a name cannot be given to a borehole.
enum class NameFault { None, Blank, Taken };

/// Whether borehole \p i of \p site may be named \p name (trimmed): not
/// blank and borne by no other borehole.
NameFault name_fault(const engine::ProjectDocument& site, std::size_t i, std::string_view name);

/// \p site with borehole \p i named \p name (trimmed); unchanged when
/// name_fault() finds a fault. \throws std::out_of_range for a borehole it lacks.
engine::ProjectDocument rename_borehole(const engine::ProjectDocument& site, std::size_t i, std::string_view name);

/// \p site without borehole \p i; the last borehole is never removed (a
/// site keeps one). When one is left, `info`'s `borehole` (when present)
/// takes its name. \throws std::out_of_range for a borehole it lacks.
engine::ProjectDocument remove_borehole(const engine::ProjectDocument& site, std::size_t i);

/// \p site with borehole \p from moved to position \p to (both below the
/// count; the others keep their order). \throws std::out_of_range otherwise.
engine::ProjectDocument move_borehole(const engine::ProjectDocument& site, std::size_t from, std::size_t to);

/// \p site with borehole \p i's `chainage` or `elevation` (\p key, m) set
/// to \p value, or taken out when it is absent (the cross-section then
/// places the boreholes equally spaced, or by depth).
/// \throws std::out_of_range for a borehole it lacks.
engine::ProjectDocument set_position(const engine::ProjectDocument& site, std::size_t i, std::string_view key,
                                     std::optional<double> value);

/// Whether borehole \p i holds a row in `layers`, `samples` or `spt`.
bool holds_data(const engine::ProjectDocument& site, std::size_t i);

/// The members of borehole \p i's own `site` record that are not null, in
/// its order: the values it does not take from the shared ones.
std::vector<std::string> own_site_keys(const engine::ProjectDocument& site, std::size_t i);

/// \p site with the member \p key taken out of borehole \p i's own `site`
/// record (the record goes when it is left empty): the borehole takes the
/// shared value again. \throws std::out_of_range for a borehole it lacks.
engine::ProjectDocument clear_own_value(const engine::ProjectDocument& site, std::size_t i, std::string_view key);

/// The boreholes other than \p i whose own `site` record holds \p key
/// (not null), in order.
std::vector<std::size_t> others_with_own(const engine::ProjectDocument& site, std::size_t i, std::string_view key);

/// \p site with borehole \p i's own value of \p key made the shared one (the
/// project's `site`, made when absent) and taken out of the borehole's own
/// record (which goes when left empty). The other boreholes that give
/// themselves \p key (others_with_own) keep their values; the rest take
/// the new shared value. Unchanged when borehole \p i has no own \p key.
/// \throws std::out_of_range for a borehole it lacks.
engine::ProjectDocument share_own_value(const engine::ProjectDocument& site, std::size_t i, std::string_view key);

} // namespace project
