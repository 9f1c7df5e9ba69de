/**
 * \file validate.h
 * \brief The checks that the analysis and the report run first.
 */
#pragma once

#include "engine/document.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace project {

/// The row number (1-based) a message gives for the sample at index i of the
/// document's `samples`.
using RowNumber = std::function<std::size_t(std::size_t)>;

/**
 * Validation messages of \p doc, in this order, each at most once: no layers;
 * no samples; no SPT row that yields N (engine::spt_N); a layer whose `top`
 * or `bot` is not a number or whose `bot` is not below its `top`; a sample
 * whose depth is empty (engine::is_unreported); a sample whose depth holds
 * something that does not read as a number, naming the first such sample's
 * row and the depth as written. Values are read with engine::num. Empty when
 * the document may be analysed. Overlaps, gaps, order and physical ranges are
 * not checked.
 *
 * \param row the row a message names for sample index i; i + 1 when not
 *   given (the position in the file's list).
 */
std::vector<std::string> validate(const engine::ProjectDocument& doc, const RowNumber& row = {});

/**
 * Warnings that do not stop the analysis: every SPT test (with a depth and
 * an N) and every sample with a depth that lies in no layer, below the last
 * layer's bottom or in a gap between layers, and so is evaluated with the
 * last layer (engine::Site::layer_index). Each names the depth; SPT tests
 * first, in table order.
 */
std::vector<std::string> layer_warnings(const engine::ProjectDocument& doc);

/// A table row that validate() finds at fault.
struct FaultRow {
    std::string table; ///< "layers" or "samples"
    std::size_t row;   ///< 0-based
};

/**
 * The row behind the first row-level message of validate(): the first layer
 * with bad depths, else the first sample without a readable depth (empty or
 * unreadable); absent when there is none. Lets the window point at the row
 * the message speaks of.
 */
std::optional<FaultRow> first_fault_row(const engine::ProjectDocument& doc);

} // namespace project
