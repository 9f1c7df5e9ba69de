/**
 * \file stress_project.h
 * \brief A large generated project for stress runs: 200 layers, 1,000
 *   samples and 5,000 SPT rows over 100 m, the effective stress positive at
 *   every depth and the blow counts below 40 m non-liquefiable (refusal).
 */
#pragma once

#include "engine/document.h"

namespace stress {

struct Size {
    int layers = 200;
    int samples = 1000;
    int spt = 5000;
    double depth = 100.0; ///< m, bottom of the last layer
};

/// The project of \p size; the same for the same size (fixed pseudo-random
/// sequence), so that runs are comparable.
engine::ProjectDocument project(const Size& size = {});

} // namespace stress
