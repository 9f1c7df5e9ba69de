/**
 * \file site.h
 * \brief The site model: site parameters with defaults, sorted soil layers,
 *   layer lookup, total vertical stress and hydrostatic pore pressure.
 */
#pragma once

#include "engine/document.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Unit weight of water, kN/m³.
inline constexpr double GAMMA_W = 9.81;

/// One soil layer of the site model.
struct Layer {
    double top = 0.0;    ///< depth of the top below the ground surface, m
    double bot = 0.0;    ///< depth of the bottom below the ground surface, m
    double gamma = 18.5; ///< total unit weight γ, kN/m³ (18.5 when not given)
    std::string uscs;    ///< soil group as entered ("" when missing)
    std::string desc;    ///< description as entered ("" when missing)
    /// The whole input record, every member kept, with `top`, `bot` and
    /// `gamma` replaced by the numbers above.
    ProjectDocument record = ProjectDocument::object();
};

/**
 * Site model built once per analysis from a ProjectDocument; not changed
 * afterwards and safe to read from any thread.
 *
 * Scalars are read with num(); a value that reads as 0 is used as 0.
 */
class Site {
public:
    /// A site with every default and no layers.
    Site();

    /**
     * Builds the model from \p project's `site` record and `layers` list.
     * \throws Error (kind InvalidProject) when `site` is missing or not a
     *   record, or `layers` is missing or not a list.
     * Layers whose `top` or `bot` do not read as numbers are dropped; the rest
     * are sorted by top, stably. `mags`: missing → 6.0, 6.5, 7.0; a list →
     * its entries read with num, absent and zero entries dropped, order and
     * duplicates kept; any other value is read as a one-entry list.
     */
    explicit Site(const ProjectDocument& project);

    double gwt = 0.0;     ///< groundwater depth, m (default 0.0)
    double df = 0.0;      ///< foundation depth, m (default 0.0)
    double amax = 0.3;    ///< peak ground acceleration, g (default 0.3)
    std::vector<double> mags{6.0, 6.5, 7.0}; ///< earthquake magnitudes, input order
    double er = 60.0;     ///< hammer energy ratio, % (default 60)
    double cb = 1.0;      ///< borehole diameter correction CB (default 1)
    double cs = 1.0;      ///< sampler correction CS (default 1)
    double stickup = 1.0; ///< rod length above the ground surface, m (default 1)
    double f = 0.7;       ///< exponent f of the NCEER Kσ (default 0.7)
    double pa = 101.3;    ///< atmospheric pressure Pa, kPa (default 101.3)
    std::vector<Layer> layers; ///< soil layers sorted by top, stable

    /**
     * Index of the layer that holds depth \p z (m).
     * The first layer with top < z ≤ bot; layer 0 also takes every z ≤ its
     * bottom; depths in a gap or below the last layer go to the last layer.
     * \return absent only when there are no layers.
     */
    std::optional<int> layer_index(double z) const;

    /**
     * Total vertical stress σv at depth \p z (m), kPa: Σ γ (min(z, bot) − top)
     * over the layers with z > top, plus γ of the last layer times the depth
     * below its bottom. Gaps weigh nothing; 0 at or above the first top and
     * with no layers.
     */
    double sigma_v(double z) const;

    /// Hydrostatic pore pressure u at depth \p z (m), kPa:
    /// GAMMA_W × max(0, z − gwt).
    double u(double z) const;
};

} // namespace engine
