// Hand-made analysis results for the chart tests: each sets exactly the
// members that a figure reads.
#pragma once

#include "engine/analysis.h"

#include <QString>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fixtures {

using Fs = std::optional<double>;

/// A site with the water table at \p gwt (m), \p amax (g) and \p mags.
engine::AnalysisResult result(double gwt, double amax, std::vector<double> mags);

/// A layer result.
engine::LayerResult layer(double top, double bot, bool evaluate, const std::string& st2800,
                          const std::string& uscs = {});

/// An SPT record of status "DRY" or "NS".
engine::SptRecord spt(double depth, double N, std::optional<int> layer, const std::string& status);

/// An evaluated SPT record with (N1)60 \p n160 and, per magnitude of
/// \p fs, the pair (NCEER FS, Idriss & Boulanger FS).
engine::SptRecord ev(double depth, double N, std::optional<int> layer, double n160,
                     const std::vector<std::pair<double, std::pair<Fs, Fs>>>& fs);

/// A sample record of a project document.
engine::ProjectDocument sample(double depth, const std::string& uscs, double clay, double fc,
                               double d10, double d60);

/// \p r with \p samples and their Standard 2800 checks, as the analysis
/// records them (the gradation figure draws the checked curves).
void set_samples(engine::AnalysisResult& r, std::vector<engine::ProjectDocument> samples);

/// A project file of the test data folder, read as a document.
engine::ProjectDocument project_file(const QString& name);

} // namespace fixtures
