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
 * `trig`, `excluded`, `zones`, `consequences`, each record with its members' own names;
 * absent values are null. Maps keyed by magnitude use the magnitude's short
 * general form (numtext::general: "6", "6.5"); `zones` is
 * {M: {"nceer": [...], "ib": [...]}}.
 *
 * Every `trig` record has `row` (the 1-based number of its row in the
 * project's `spt` list), `refusal` (true when N is the refusal count read
 * from refusal notation), `n` (the direct N as entered) and `issue` (null,
 * or an unreadable cell that N did not need, as below).
 *
 * `excluded` holds the SPT rows that give no depth or no N, each with `row`,
 * `depth`, `n1`, `n2`, `n3`, `n` and `fc` as entered and `reason`: {`code`
 * ("no_depth", "bad_depth", "no_counts", "no_second", "no_third",
 * "bad_count"), `column` (the member concerned, or null), `text` (the
 * reason in Persian)}. An `issue` of a `trig` record has the same form with
 * the code "passed_over".
 *
 * Every `trig` record has `z_top` and `z_bot` (m), the interval it stands
 * for before the water table cuts it. `by_M` and `base` appear only on "EV"
 * records; an `ib` record carries its eight members. In `by_M`, each method
 * record also carries its consequences at the test: `lpi` (contribution to
 * the LPI), `gmax` and `ev` (decimals), `settle` (m) and, in `ib` only, `PL`
 * (0–1); `base`, the NCEER record of the first magnitude, carries them too.
 *
 * `site` carries `fc_missing` ("nearest" or "clean"). An "EV" record
 * carries `fc_decides`: the magnitudes at which its borrowed fines content
 * keeps it from liquefying where clean sand would not (SptRecord).
 *
 * `consequences` is {M: {"nceer": {...}, "ib": {...}}} with `lpi`,
 * `lpi_class` ("very low", "low", "high", "very high"), `settle` (m),
 * `zones` ([[top, bottom], ...], m), `thickness` (m), `crust` (m, null
 * without a zone) and, in `ib` only, `PL_max` (0–1).
 */
nlohmann::ordered_json to_json(const AnalysisResult& result);

/// A magnitude as a map key: numtext::general ("6", "6.5").
std::string mag_key(double M);

} // namespace engine
