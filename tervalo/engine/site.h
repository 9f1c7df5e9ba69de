/**
 * \file site.h
 * \brief The site model: site parameters with defaults, sorted soil layers,
 *   layer lookup, total vertical stress and hydrostatic pore pressure.
 */
#pragma once

#include "engine/document.h"
#include "engine/site_params.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Unit weight of water, kN/m³.
inline constexpr double GAMMA_W = 9.81;

/// The fines content of an SPT test that has none of its own and whose layer
/// has no sample with one: the `fc_missing` member of `site`.
enum class FcMissing {
    Nearest, ///< "nearest": the nearest sample of any layer, else 15 % (the default)
    Clean,   ///< "clean": clean sand, FC = 0 (conservative)
};

/// The code of \p rule in files: "nearest" or "clean".
std::string_view code(FcMissing rule);

/// The rule of a code "nearest" or "clean"; absent for any other text.
std::optional<FcMissing> fc_missing_rule(std::string_view code);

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
     * are sorted by top, stably. `mags`: missing → DEFAULT_MAGS; a list →
     * its entries read with num, absent and zero entries dropped, order and
     * duplicates kept; any other value is read as a one-entry list.
     */
    explicit Site(const ProjectDocument& project);

    // Defaults: the engine column of SITE_PARAMS.
    double gwt = engine_default("gwt");         ///< groundwater depth, m
    double df = engine_default("df");           ///< foundation depth, m
    double amax = engine_default("amax");       ///< peak ground acceleration, g
    std::vector<double> mags{DEFAULT_MAGS.begin(), DEFAULT_MAGS.end()}; ///< earthquake magnitudes, input order
    double er = engine_default("er");           ///< hammer energy ratio, %
    double cb = engine_default("cb");           ///< borehole diameter correction CB
    double cs = engine_default("cs");           ///< sampler correction CS
    double stickup = engine_default("stickup"); ///< rod length above the ground surface, m
    double f = engine_default("f");             ///< exponent f of the NCEER Kσ
    double pa = engine_default("pa");           ///< atmospheric pressure Pa, kPa
    /// Fines content where a test's layer has no sample with one; a missing
    /// or unknown `fc_missing` reads as FcMissing::Nearest.
    FcMissing fc_missing = FcMissing::Nearest;
    std::vector<Layer> layers; ///< soil layers sorted by top, stable

    /**
     * Index of the layer that holds depth \p z (m).
     * The first layer with top < z ≤ bot; layer 0 also takes every z ≤ its
     * bottom; depths in a gap or below the last layer go to the last layer.
     * \return absent only when there are no layers.
     */
    std::optional<int> layer_index(double z) const;

    /// Where a depth stands against the layers.
    enum class Placement {
        InLayer,   ///< inside a layer (also: no layers at all)
        InGap,     ///< between two layers, above the last one's bottom
        BelowLast, ///< below the bottom of the last layer
    };
    /// Where depth \p z (m) stands. A depth not in a layer is still given to
    /// the last layer by layer_index; this tells the reader that it was.
    Placement placement(double z) const;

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
