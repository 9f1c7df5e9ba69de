/**
 * \file result_json.h
 * \brief JSON form of an AnalysisResult (command line `--json`).
 */
#pragma once

#include "engine/analysis.h"
#include "engine/document.h"

#include <string>

namespace engine {

/**
 * The result as JSON: members `site`, `samples`, `s2800`, `sm7`, `layers`,
 * `trig`, `zones`, each record with its members' own names; absent values
 * are null. Maps keyed by magnitude use the magnitude's short general form
 * (numtext::general: "6", "6.5"); `zones` is {M: {"nceer": [...], "ib": [...]}}. `by_M` and `base`
 * appear only on "EV" records; an `ib` record carries its eight members.
 */
nlohmann::ordered_json to_json(const AnalysisResult& result);

/// A magnitude as a map key: numtext::general ("6", "6.5").
std::string mag_key(double M);

} // namespace engine
