/**
 * \file analysis.h
 * \brief The analysis driver: from a ProjectDocument to an AnalysisResult,
 *   and the verdict of a pair of factors of safety.
 */
#pragma once

#include "engine/consequences.h"
#include "engine/document.h"
#include "engine/site.h"
#include "engine/spt_row.h"
#include "engine/susceptibility.h"
#include "engine/triggering.h"
#include "engine/verdict.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

/// The consequences of one test at one magnitude, per method.
struct ConsequencePair {
    TestConsequence nceer; ///< by the NCEER factor of safety and (N1)60cs; no PL
    TestConsequence ib;    ///< by the Idriss and Boulanger ones; with PL
};

/// Both methods at one depth and magnitude, with what each makes of the test.
struct MethodPair {
    MethodResult nceer;
    MethodResult ib;
    ConsequencePair csq; ///< LPI contribution, strains, settlement, PL
};

/// Where the fines content of an SPT test came from: the text "input" (the
/// row's own `fc`), the depth of the sample that supplied it (m), or absent
/// (std::monostate: the default 15 %).
using FcSource = std::variant<std::monostate, std::string, double>;

/// One SPT test.
struct SptRecord {
    double depth = 0.0;          ///< test depth, m
    double N = 0.0;              ///< blow count from spt_N
    int row = 0;                 ///< 1-based number of the row in the project's `spt` list
    bool refusal = false;        ///< N is REFUSAL_N, read from refusal notation
    ProjectDocument n;           ///< the directly entered N as entered (null when missing)
    /// An unreadable cell that N did not need (SptIssueCode::PassedOver).
    std::optional<SptIssue> issue;
    ProjectDocument n1;          ///< as entered (null when missing)
    ProjectDocument n2;          ///< as entered (null when missing)
    ProjectDocument n3;          ///< as entered (null when missing)
    std::optional<double> fc_in; ///< the row's own `fc`
    double FC = 15.0;            ///< fines content used, %
    FcSource fc_src;             ///< "input", a sample depth, or absent
    /// Layer index of the sample that supplied FC (absent when the value was
    /// entered with the test, came from no sample, or the sample lies outside
    /// every layer).
    std::optional<int> fc_layer;
    /// Whether the supplying sample lies in the test's own layer; absent when
    /// FC was entered with the test or no sample supplied it.
    std::optional<bool> fc_same_layer;
    std::optional<int> layer;    ///< layer_index of the depth
    double z_top = 0.0;          ///< top of the interval the test stands for, m (test_intervals)
    double z_bot = 0.0;          ///< bottom of that interval, m; the water table does not cut it
    std::optional<double> N160;  ///< NCEER (N1)60; present exactly below the water table
    TestStatus status = TestStatus::Evaluated; ///< "EV", "DRY" or "NS"
    std::map<double, MethodPair> by_M;  ///< per magnitude; empty unless "EV"
    std::optional<MethodResult> base;   ///< NCEER at mags[0]; only for "EV"
    /// For an "EV" record whose FC came from outside its own layer (another
    /// layer's sample or the 15 % default; see fc_own_layer): the magnitudes,
    /// ascending, at which a method finds it not liquefiable (FS ≥ 1 as a
    /// hand value, or none) while the same method would find it liquefiable
    /// with clean sand (FC = 0). Empty otherwise: the borrowed value decides
    /// nothing there.
    std::vector<double> fc_decides;
};

/// An SPT row that takes no part in the evaluation, and why.
struct ExcludedSpt {
    int row = 0;                 ///< 1-based number of the row in the project's `spt` list
    std::optional<double> depth; ///< m, when it reads
    ProjectDocument depth_in;    ///< the row's members as entered (null when missing)
    ProjectDocument n1;
    ProjectDocument n2;
    ProjectDocument n3;
    ProjectDocument n;
    ProjectDocument fc;
    SptIssue why;                ///< the reason (never PassedOver)
};

/// Per-layer minima at one magnitude.
struct LayerFs {
    std::optional<double> nceer;  ///< smallest NCEER FS among "EV" records
    std::optional<double> ib;     ///< smallest I&B FS among "EV" records
    std::optional<bool> nl_all;   ///< all "EV" records NL by NCEER; absent without any
};

/// A layer of the site with its combined statuses and minima.
///
/// "-" is a layer without a sample: its susceptibility is not assessed (no
/// sample), by neither code. Such a layer is still evaluated for triggering
/// unless it is a fill, so that no test below the water table goes unjudged.
struct LayerResult : Layer {
    int idx = 0;               ///< index in Site::layers
    std::string st2800;        ///< "S", "B", "NS", "DRY", "-" (not assessed: no sample)
    std::string stm7;          ///< "S", "C", "NS", "DRY", "-" (not assessed: no sample)
    bool evaluate = false;     ///< triggering evaluated in this layer
    int n_samples = 0;         ///< samples in the layer
    /// Per magnitude, from the "EV" records inside the layer (Site::placement
    /// InLayer): a test below the last layer or in a gap is evaluated by the
    /// last layer's rule but takes no part in its minima.
    std::map<double, LayerFs> fs;
    int n_spt = 0;             ///< "EV" records inside the layer
};

/// Depths (m, ascending) with FS < 1 at one magnitude, per method (FS taken
/// as a hand value, hand_value).
struct ZoneDepths {
    std::vector<double> nceer;
    std::vector<double> ib;
};

/// Consequences for the whole profile at one magnitude, per method.
struct ProfilePair {
    ProfileConsequences nceer; ///< no PL_max
    ProfileConsequences ib;    ///< with PL_max
};

/// Complete outcome of one analysis; owns everything it holds.
struct AnalysisResult {
    Site site;                              ///< site model of the copy
    std::vector<ProjectDocument> samples;   ///< samples with a depth, sorted (stable)
    std::vector<Check2800Result> s2800;     ///< one per sample
    std::vector<CheckM7Result> sm7;         ///< one per sample
    std::vector<LayerResult> layers;        ///< one per site layer
    std::vector<SptRecord> trig;            ///< usable SPT rows, ascending depth
    /// The SPT rows without a depth or an N, in the order of `trig`'s
    /// sorting (by depth, an unreadable one as 0; stable).
    std::vector<ExcludedSpt> excluded;
    std::map<double, ZoneDepths> zones;     ///< per magnitude
    /// Per magnitude (as `zones`): LPI, settlement, liquefiable zones and
    /// PL of the profile. Sums over the "EV" records of their counted parts,
    /// the parts of [z_top, z_bot] below the water table (counted_part).
    std::map<double, ProfilePair> consequences;
    ProjectDocument project;                ///< the analysed copy
};

/**
 * Runs the whole assessment on a deep copy of \p project.
 * \throws Error InvalidProject when `site`, `layers`, `samples` or `spt` is
 *   missing (or of the wrong form); EffectiveStress, ZeroCSR,
 *   NegativeBlowCount or NonFinite from a triggering method at any SPT depth
 *   below the water table; NoMagnitude when `mags` is empty and some record is
 *   evaluated. The chain reads analysis → SPT test → method.
 */
AnalysisResult analyze(const ProjectDocument& project);

/// Why a result has nothing to sum for its consequences, which are then all
/// zero (and have no zones).
enum class EmptyProfile {
    NoTest,        ///< no usable SPT test
    AllAboveWater, ///< every test at or above the water table ("DRY")
    NoneEvaluated, ///< tests below the water table, none in an evaluated layer
};

/// The reason of \p result's empty profile; absent when some test is "EV".
std::optional<EmptyProfile> empty_profile(const AnalysisResult& result);

/// Whether the FC of \p r was entered with the test or came from a sample of
/// its own layer.
bool fc_own_layer(const SptRecord& r);

/**
 * Fines content for an SPT test at depth \p z without its own: the nearest
 * sample with a readable `fc` in the same layer, else (by \p site's
 * `fc_missing`) in any layer, or none (on equal distance, equal as hand
 * values, the first in \p samples, which are sorted by depth).
 * \return (FC %, depth of the supplying sample), or, when no sample
 *   supplies it, (15.0, absent) for FcMissing::Nearest and (0.0, absent) for
 *   FcMissing::Clean.
 */
std::pair<double, std::optional<double>> fc_for(const Site& site,
                                                const std::vector<ProjectDocument>& samples,
                                                double z);

/// (N1)60 of the SPT record nearest to \p z among those of the same layer
/// with an N160, else among all with one; absent when none has one. On equal
/// distance (as hand values) the first of \p spt wins.
std::optional<double> n160_near(const Site& site, const std::vector<SptRecord>& spt, double z);

/**
 * Layer status: the first of \p order found among \p results, "-" when
 * \p results is empty (and, should none match, the last code of the order).
 */
std::string comb(const std::vector<std::string>& results,
                 const std::array<std::string_view, 3>& order);

} // namespace engine
