/**
 * \file validate.h
 * \brief The checks that the analysis and the report run first.
 */
#pragma once

#include "engine/document.h"

#include <string>
#include <vector>

namespace project {

/**
 * Validation messages of \p doc, in this order, each at most once: no layers;
 * no samples; no SPT row that yields N (engine::spt_N); a layer whose `top`
 * or `bot` is not a number or whose `bot` is not below its `top`; a sample
 * without a depth. Values are read with engine::num. Empty when the document
 * may be analysed. Overlaps, gaps, order and physical ranges are not checked.
 */
std::vector<std::string> validate(const engine::ProjectDocument& doc);

} // namespace project
