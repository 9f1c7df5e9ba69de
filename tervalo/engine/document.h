/**
 * \file document.h
 * \brief The project document: the one record that carries a whole project.
 *
 * A ProjectDocument is an ordered JSON tree with the members info, site,
 * layers, samples and spt. Member order is kept, and integers and doubles
 * stay distinct (the plasticity index reader depends on that).
 */
#pragma once

#include <nlohmann/json.hpp>

namespace engine {

using ProjectDocument = nlohmann::ordered_json;

} // namespace engine
