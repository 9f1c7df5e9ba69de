/// \file findings.h
/// \brief Conclusions drawn from an analysis that more than one chapter
///   states: whether any depth liquefies, and lists of layer names.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/analysis.h"

namespace report_docx {

/// True when some magnitude gives a factor of safety below 1 at some depth,
/// by either method.
bool any_liquefaction(const engine::AnalysisResult& res);

/// A layer whose susceptibility was not assessed: a fill layer without a
/// sample, below the water table, which is not evaluated either (and so
/// is not declared non-susceptible).
bool not_assessed(const engine::LayerResult& layer);

/// A layer whose susceptibility was not assessed because it has no sample
/// (below the water table; evaluated for triggering or, a fill, not).
bool no_sample(const engine::LayerResult& layer);

/// The layers, in layer order, for which \p keep holds.
std::vector<const engine::LayerResult*> layers_where(
    const engine::AnalysisResult& res, const std::function<bool(const engine::LayerResult&)>& keep);

/// The Persian names of \p layers joined by "، ".
std::string layer_list(const std::vector<const engine::LayerResult*>& layers);

/// True when the fines content of \p t came from a sample of another layer.
bool fc_borrowed(const engine::SptRecord& t);

/// The fines content cell of a per-depth table: the value with one decimal,
/// followed by an asterisk when it came from a sample of another layer.
std::string fc_cell(const engine::SptRecord& t);

/// The blow count of a test in the per-depth tables: N, after "≥" for a
/// refusal (N is then its lower bound, the count taken).
std::string n_text(const engine::SptRecord& t);

/// The notes on fines contents that no sample of the test's own layer gave,
/// for the tests of \p res that \p shown accepts: one per supplying sample
/// of another layer (naming the tests, the sample's depth and its layer),
/// then one for the tests that took the default.  Empty when there are none.
std::vector<std::string> fines_source_notes(const engine::AnalysisResult& res,
                                            const std::function<bool(const engine::SptRecord&)>& shown);

/// The notes on depths outside every layer, which the analysis gives to the
/// last layer: one for those below its bottom, one for those in a gap
/// between layers (each naming the depths); empty when every depth is in a
/// layer.  \p samples selects the samples of \p res, otherwise its tests,
/// whose notes close with one that a test outside every layer counts in
/// no layer's result, pointing to \p summary_place, the chapter or section
/// of the layers' summary table ("فصل ۶").
std::vector<std::string> placement_notes(const engine::AnalysisResult& res, bool samples,
                                         std::string_view summary_place);

/// The sentence that states the project's rule for the fines content of a
/// test whose layer has no sample with one (engine::FcMissing).
std::string fc_rule_text(const engine::Site& site);

/// The depths, ascending, of the tests whose fines content came from outside
/// their layer and decides their outcome at magnitude \p M: with clean sand
/// a method would find them liquefiable (engine::SptRecord::fc_decides).
std::vector<double> fc_decides_depths(const engine::AnalysisResult& res, double M);

/// The largest probability of liquefaction (0–1) of the profile at
/// magnitude \p M, by the Idriss and Boulanger method (the only one with a
/// probability); absent when nothing was evaluated at M.
std::optional<double> pl_max(const engine::AnalysisResult& res, double M);

/// The most zones a sentence lists one by one; beyond it, it gives their
/// number and extent and points to the consequences table.
inline constexpr std::size_t MAX_LISTED_ZONES = 4;

/// The smallest factor of safety of one method among the evaluated tests at
/// one magnitude, and the depth of the first test that gives it.
struct Governing {
    std::optional<double> fs; ///< absent when no evaluated test has one
    double depth = 0.0;       ///< m; meaningful only with `fs`
};

/// The governing values of the profile at one magnitude.
struct GoverningPair {
    bool evaluated = false; ///< some test was evaluated at M
    Governing nceer;
    Governing ib;
};

/// The smallest factors of safety of the whole profile at magnitude \p M
/// with their depths (every evaluated test, inside a layer or not).
GoverningPair governing(const engine::AnalysisResult& res, double M);

/// Why no SPT test of a result was evaluated, as a clause to follow "زیرا".
std::string empty_reason(engine::EmptyProfile why);

/// The smallest factors of safety of \p layer at magnitude \p M (both absent
/// when the layer has no entry for M).
engine::LayerFs layer_fs(const engine::LayerResult& layer, double M);

}  // namespace report_docx
