/**
 * \file fields.h
 * \brief Member names of the project document, in file order.
 */
#pragma once

#include "engine/site_params.h"

#include <array>
#include <string_view>

namespace project {

/// The nine particulars of `info`.
inline constexpr std::array<std::string_view, 9> INFO_KEYS = {
    "title", "project", "address", "client", "source",
    "borehole", "company", "author", "date"};

/// The scalar members of `site` (the list `mags` sits after `amax`).
inline constexpr const auto& SITE_SCALARS = engine::SITE_SCALAR_KEYS;

/// The plain members of a borehole record of a site; its `site`, `layers`,
/// `samples` and `spt` are those of a project.
inline constexpr std::array<std::string_view, 3> BOREHOLE_SCALARS = {"name", "chainage", "elevation"};

/// Layer record members.
inline constexpr std::array<std::string_view, 5> LAYER_KEYS = {
    "top", "bot", "uscs", "gamma", "desc"};

/// Sample record members; `cu` is read by the analysis when a file has it.
inline constexpr std::array<std::string_view, 16> SAMPLE_KEYS = {
    "depth", "uscs", "gravel", "sand", "silt", "clay", "fc", "d10", "d30",
    "d50", "d60", "ll", "pi", "w", "f005", "cu"};

/// SPT record members.
inline constexpr std::array<std::string_view, 6> SPT_KEYS = {
    "depth", "n1", "n2", "n3", "n", "fc"};

} // namespace project
