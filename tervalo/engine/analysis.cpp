/**
 * \file analysis.cpp
 * \brief The analysis driver and the verdict of a pair of factors of safety.
 */
#include "engine/analysis.h"

#include "engine/error.h"
#include "engine/hand_value.h"
#include "engine/input.h"
#include "engine/messages.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Percent, used under FcMissing::Nearest when no sample at all has a readable fc. _fc_for returns
// it with a null source, which leaves fc_src empty in the record.
constexpr double DEFAULT_FC = 15.0;
/// Clean sand, the fines content of FcMissing::Clean.
constexpr double CLEAN_FC = 0.0;

// What the nearest search needs of a sample, read once. Keys keep the order of the sample list,
// and _analyze relies on key i describing res.samples[i].
struct SampleKey {
    double depth;
    std::optional<int> layer;
    std::optional<double> fc;
};

// The same for a blow count test. N160 is absent at or above the water table, and _n160_near
// passes over such keys.
struct SptKey {
    double depth;
    std::optional<int> layer;
    std::optional<double> N160;
};

/// Index of the entry nearest to \p z among those of layer \p li that pass
/// \p usable, else (when \p any_layer) among all that pass; the first wins on
/// equal distance.
template <class Key, class Usable>
std::optional<std::size_t> _nearest(const std::vector<Key>& keys, std::optional<int> li,
                                    double z, Usable usable, bool any_layer = true)
{
    // The first pass looks in the layer only, the second everywhere, so a sample 3 m away in the
    // same layer beats one 0.5 m away in another. With li absent, the first pass matches the keys
    // that have no layer either.
    for (const bool same_layer : {true, false}) {
        if (!same_layer && !any_layer)
            break;
        std::optional<std::size_t> best;
        double best_dist = 0.0;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (!usable(keys[i]) || (same_layer && keys[i].layer != li))
                continue;
            // Samples at 2.1 and 4.1 m are both 1 m from 3.1 m by hand, but
            // 1.0 and 0.9999999999999996 m apart in binary: ties are decided
            // on hand values.
            const double dist = hand_value(std::abs(keys[i].depth - z));
            // The strict comparison keeps the earlier entry on a tie. With keys sorted by depth
            // that is the shallower one: for a test at 3.1 m, the sample at 2.1 m wins over the
            // one at 4.1 m.
            if (!best || dist < best_dist) {
                best = i;
                best_dist = dist;
            }
        }
        if (best)
            return best;
    }
    return std::nullopt;
}

std::vector<SampleKey> _sample_keys(const Site& site, const std::vector<ProjectDocument>& samples)
{
    std::vector<SampleKey> keys;
    keys.reserve(samples.size());
    for (const auto& s : samples) {
        // An unreadable depth counts as 0 here. _analyze has already dropped such samples, but
        // fc_for passes on whatever list its caller gives.
        const double depth = *num(member(s, "depth"), 0.0);
        keys.push_back({depth, site.layer_index(depth), num(member(s, "fc"))});
    }
    return keys;
}

std::vector<SptKey> _spt_keys(const std::vector<SptRecord>& spt)
{
    std::vector<SptKey> keys;
    keys.reserve(spt.size());
    for (const auto& r : spt)
        keys.push_back({r.depth, r.layer, r.N160});
    return keys;
}

/// The fines content for a test at \p z in layer \p li and the sample that
/// supplied it (nullptr for the default or clean sand).
std::pair<double, const SampleKey*> _fc_for(const std::vector<SampleKey>& keys,
                                            std::optional<int> li, double z, FcMissing rule)
{
    // The rule settles two things at once: whether the search may leave the layer, and which value
    // stands in when it finds nothing (15 if it may, 0 if it may not).
    const bool any_layer = rule == FcMissing::Nearest;
    const auto i = _nearest(keys, li, z, [](const SampleKey& k) { return k.fc.has_value(); }, any_layer);
    if (!i)
        return {any_layer ? DEFAULT_FC : CLEAN_FC, nullptr};
    // The pointer refers into keys, so it must not outlive that vector. _analyze keeps its keys
    // until it returns, and fc_for copies the depth out first.
    return {*keys[*i].fc, &keys[*i]};
}

std::optional<double> _n160_near(const std::vector<SptKey>& keys, std::optional<int> li,
                                 double z)
{
    const auto i = _nearest(keys, li, z, [](const SptKey& k) { return k.N160.has_value(); });
    if (!i)
        return std::nullopt;
    return keys[*i].N160;
}

/// Below one as the zones count it (hand value).
bool _below_one(const std::optional<double>& FS) { return FS && hand_value(*FS) < 1.0; }

/// The magnitudes, ascending, at which evaluated record \p r is not
/// liquefiable by a method but would be by that method with clean sand.
std::vector<double> _fc_decides(const Site& site, const SptRecord& r)
{
    // by_M is a std::map, so the loop meets the magnitudes in ascending order and the result needs
    // no sorting.
    std::vector<double> out;
    for (const auto& [M, p] : r.by_M) {
        // The stored result used the borrowed fines content; the second call repeats the method
        // with FC = 0 and runs only if the stored one is not below one. FS 1.2 as stored and 0.9
        // with clean sand lists M; 0.95 as stored does not. An absent FS counts as not below one.
        const bool nceer_turns = !_below_one(p.nceer.FS)
                                 && _below_one(nceer(site, r.depth, r.N, CLEAN_FC, M).FS);
        const bool ib_turns = !_below_one(p.ib.FS)
                              && _below_one(ib2014(site, r.depth, r.N, CLEAN_FC, M).FS);
        if (nceer_turns || ib_turns)
            out.push_back(M);
    }
    return out;
}

// A member of the wrong form raises the same error as a missing one: list asks for an array,
// otherwise an object is wanted.
void _require(const ProjectDocument& project, std::string_view name, bool list)
{
    const ProjectDocument& m = member(project, name);
    if (list ? !m.is_array() : !m.is_object())
        throw Error(KIND_INVALID_PROJECT,
                    msg::fill(msg::MISSING_MEMBER, {{"name", std::string(name)}}));
}

std::string _spt_frame(double z)
{
    return msg::fill(msg::FRAME_SPT, {{"z", msg::fa_number(z)}});
}

/// Totals of one method at one magnitude from the evaluated tests' counted
/// parts and consequences.
class ProfileTotals {
public:
    // An engaged PL_max is the switch that add() tests. Starting it at 0 gives a profile with no
    // contributing test a maximum of 0 rather than none.
    explicit ProfileTotals(bool with_probability)
    {
        if (with_probability)
            p_.PL_max = 0.0;
    }

    void add(const MethodResult& m, const TestConsequence& c, const std::optional<Interval>& part)
    {
        p_.lpi += c.lpi;
        p_.settle += c.settle;
        if (p_.PL_max && c.PL)
            p_.PL_max = std::max(*p_.PL_max, *c.PL);
        if (part && m.FS && *m.FS < 1.0)
            parts_.push_back(*part);
    }

    // Consumes the object: the parts and the totals are moved out, so it is called once, after the
    // last add(). The class is taken from the finished LPI sum, and thickness is the sum over the
    // zones, so zones of 1.5 m and 1.0 m give 2.5 m.
    ProfileConsequences done() &&
    {
        p_.lpi_class = lpi_class(p_.lpi);
        p_.zones = liquefiable_zones(std::move(parts_));
        for (const Interval& z : p_.zones)
            p_.thickness += z.thickness();
        // The crust reaches down to the top of the first zone. Without a zone it is left as it was
        // initialised, since front() on an empty vector is undefined.
        if (!p_.zones.empty())
            p_.crust = p_.zones.front().top;
        return std::move(p_);
    }

private:
    ProfileConsequences p_;
    std::vector<Interval> parts_;
};

/// Intervals of every test, the consequences of every evaluated one and the
/// profile totals per magnitude and method.
void _consequences(AnalysisResult& res)
{
    // Depths go in in the order of trig, and the intervals are read back by the same index.
    std::vector<double> depths;
    depths.reserve(res.trig.size());
    for (const SptRecord& r : res.trig)
        depths.push_back(r.depth);
    const std::vector<Interval> intervals = test_intervals(res.site, depths);

    // Kept beside the records because the totals below need them again, once per magnitude.
    std::vector<std::optional<Interval>> parts(res.trig.size());
    for (std::size_t i = 0; i < res.trig.size(); ++i) {
        SptRecord& r = res.trig[i];
        r.z_top = intervals[i].top;
        r.z_bot = intervals[i].bot;
        parts[i] = counted_part(intervals[i], res.site.gwt);
        // by_M is empty for a test that was not evaluated, so such a test gets its interval but no
        // consequences.
        for (auto& [M, p] : r.by_M) {
            p.csq.nceer = test_consequence(p.nceer, parts[i], false);
            p.csq.ib = test_consequence(p.ib, parts[i], true);
        }
    }

    for (const double M : res.site.mags) {
        // The magnitude list may repeat a value; the totals for it are already there.
        if (res.consequences.contains(M))
            continue;
        ProfileTotals nceer_totals(false), ib_totals(true);
        for (std::size_t i = 0; i < res.trig.size(); ++i) {
            const SptRecord& r = res.trig[i];
            // Only evaluated records have an entry for M; at(M) would throw for the others.
            if (r.status != TestStatus::Evaluated)
                continue;
            const MethodPair& p = r.by_M.at(M);
            nceer_totals.add(p.nceer, p.csq.nceer, parts[i]);
            ib_totals.add(p.ib, p.csq.ib, parts[i]);
        }
        res.consequences.emplace(M, ProfilePair{std::move(nceer_totals).done(),
                                                std::move(ib_totals).done()});
    }
}

// The stages depend on each other in this order: samples supply the fines content of tests, the
// tests' N160 feeds the susceptibility of samples, the samples' results give the layer statuses,
// these decide which tests are evaluated, and minima, zones and consequences are read from the
// evaluated tests.
AnalysisResult _analyze(const ProjectDocument& project)
{
    _require(project, "site", false);
    _require(project, "layers", true);
    _require(project, "samples", true);
    _require(project, "spt", true);

    AnalysisResult res;
    res.project = project; // deep copy; everything below reads the copy
    const ProjectDocument& doc = res.project;
    res.site = Site(doc);
    const Site& site = res.site;

    // Samples with a readable depth, sorted by depth (stable).
    for (const auto& s : doc["samples"])
        if (num(member(s, "depth")))
            res.samples.push_back(s);
    std::stable_sort(res.samples.begin(), res.samples.end(),
                     [](const ProjectDocument& a, const ProjectDocument& b) {
                         return *num(member(a, "depth")) < *num(member(b, "depth"));
                     });
    // Built after the sort, so that the indices of keys and samples agree.
    const std::vector<SampleKey> sample_keys = _sample_keys(site, res.samples);

    // SPT records: rows sorted by depth (unreadable as 0); those without a
    // depth or an N are kept, with the reason, in `excluded`.
    std::vector<std::pair<int, const ProjectDocument*>> rows;
    // The number is taken before sorting, so it stays the row's place in the project's list. The
    // pointers refer into res.project, which must not be changed while rows is in use.
    for (const auto& row : doc["spt"])
        rows.emplace_back(static_cast<int>(rows.size()) + 1, &row);
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return *num(member(*a.second, "depth"), 0.0) < *num(member(*b.second, "depth"), 0.0);
    });
    for (const auto& [row_no, row] : rows) {
        const SptReading reading = spt_reading(*row);
        if (!reading.usable()) {
            ExcludedSpt x;
            x.row = row_no;
            x.depth = reading.depth;
            x.depth_in = member(*row, "depth");
            x.n1 = member(*row, "n1");
            x.n2 = member(*row, "n2");
            x.n3 = member(*row, "n3");
            x.n = member(*row, "n");
            x.fc = member(*row, "fc");
            // Relies on every reading that is not usable carrying an issue.
            x.why = *reading.issue;
            res.excluded.push_back(std::move(x));
            continue;
        }
        SptRecord r;
        r.depth = *reading.depth;
        r.N = *reading.N;
        r.row = row_no;
        r.refusal = reading.refusal;
        r.n = member(*row, "n");
        r.issue = reading.issue;
        r.n1 = member(*row, "n1");
        r.n2 = member(*row, "n2");
        r.n3 = member(*row, "n3");
        r.fc_in = num(member(*row, "fc"));
        r.layer = site.layer_index(r.depth);
        // The row's own value comes first, then a sample's, then the fallback. In the last case
        // fc_src, fc_layer and fc_same_layer all stay empty, which fc_own_layer reads as not from
        // the own layer.
        if (r.fc_in) {
            r.FC = *r.fc_in;
            r.fc_src = std::string("input");
        } else {
            const auto [FC, src] = _fc_for(sample_keys, r.layer, r.depth, site.fc_missing);
            r.FC = FC;
            if (src) {
                r.fc_src = src->depth;
                r.fc_layer = src->layer;
                // Two absent layers compare equal, so a test and a sample that both have no layer
                // index count as being in the same layer.
                r.fc_same_layer = src->layer == r.layer;
            }
        }
        // Strictly below the water table, the complement of the AboveWater test further down. This
        // runs before the layer statuses are known, so an error from the method ends the analysis
        // even if the test would later prove not susceptible.
        if (r.depth > site.gwt) {
            try {
                r.N160 = nceer(site, r.depth, r.N, r.FC, 7.5).N160;
            } catch (Error& e) {
                // The error is caught by reference and rethrown with a bare throw, so the added
                // frame travels on with the same object.
                e.add_frame(_spt_frame(r.depth));
                throw;
            }
        }
        res.trig.push_back(std::move(r));
    }
    // Taken only now, when every record has its N160.
    const std::vector<SptKey> spt_keys = _spt_keys(res.trig);

    // Susceptibility of every sample by both codes.
    for (std::size_t i = 0; i < res.samples.size(); ++i) {
        const ProjectDocument& s = res.samples[i];
        const SampleKey& k = sample_keys[i];
        Check2800Result a = check_2800(site, s, _n160_near(spt_keys, k.layer, k.depth));
        CheckM7Result b = check_m7(site, s);
        a.uscs = b.uscs = text_of(member(s, "uscs"));
        res.s2800.push_back(std::move(a));
        res.sm7.push_back(std::move(b));
    }

    // Layer statuses.
    static constexpr std::array<std::string_view, 3> ORDER_2800{"S", "B", "NS"};
    // Order of precedence for comb: one "S" settles the layer, then "C"; samples "NS" and "C"
    // together give "C".
    static constexpr std::array<std::string_view, 3> ORDER_M7{"S", "C", "NS"};
    for (std::size_t i = 0; i < site.layers.size(); ++i) {
        const Layer& l = site.layers[i];
        std::vector<std::string> ia, ib;
        for (std::size_t j = 0; j < res.samples.size(); ++j) {
            // A sample without a layer index matches no layer and affects no status.
            if (sample_keys[j].layer == static_cast<int>(i)) {
                ia.push_back(res.s2800[j].result);
                ib.push_back(res.sm7[j].result);
            }
        }
        LayerResult lr;
        // Copies only the Layer part; the members that LayerResult adds are filled in below.
        static_cast<Layer&>(lr) = l;
        lr.idx = static_cast<int>(i);
        lr.st2800 = comb(ia, ORDER_2800);
        lr.stm7 = comb(ib, ORDER_M7);
        // Only a layer lying wholly at or above the water table is dry, whatever its samples say.
        // One that the water table crosses keeps its combined status.
        if (l.bot <= site.gwt)
            lr.st2800 = lr.stm7 = "DRY";
        // Either code is enough to have the layer evaluated, but "B" by the first is not: "B" with
        // "NS" is left out, "B" with "C" is evaluated.
        lr.evaluate = lr.st2800 == "S" || lr.st2800 == "-" || lr.stm7 == "S" || lr.stm7 == "C"
                      || lr.stm7 == "-";
        std::string group = l.uscs;
        for (char& c : group)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        // Without samples both statuses are "-", which would otherwise mean evaluation. A fill
        // that has samples goes by their results.
        if (group == "FILL" && ia.empty())
            lr.evaluate = false;
        if (lr.st2800 == "DRY")
            lr.evaluate = false;
        lr.n_samples = static_cast<int>(ia.size());
        res.layers.push_back(std::move(lr));
    }

    // Triggering at every evaluated depth, for every magnitude.
    for (SptRecord& r : res.trig) {
        if (r.depth <= site.gwt) {
            r.status = TestStatus::AboveWater;
            continue;
        }
        // A test without a layer index skips this check and is evaluated. The index fits
        // res.layers because that list has one entry per site layer, in the same order.
        if (r.layer && !res.layers[static_cast<std::size_t>(*r.layer)].evaluate) {
            r.status = TestStatus::NotSusceptible;
            continue;
        }
        r.status = TestStatus::Evaluated;
        // Checked here and not at the start, so an empty list is an error only when some test
        // needs a magnitude. The call to front() below depends on it.
        if (site.mags.empty())
            throw Error(KIND_NO_MAGNITUDE, std::string(msg::NO_MAGNITUDE), _spt_frame(r.depth));
        try {
            for (const double M : site.mags)
                if (!r.by_M.contains(M))
                    r.by_M.emplace(M, MethodPair{nceer(site, r.depth, r.N, r.FC, M),
                                                 ib2014(site, r.depth, r.N, r.FC, M), {}});
        } catch (Error& e) {
            e.add_frame(_spt_frame(r.depth));
            throw;
        }
        // The first magnitude as listed, not the smallest: with 7.5 and 6.0 listed, base is the
        // result at 7.5 although by_M begins with 6.0.
        r.base = r.by_M.at(site.mags.front()).nceer;
        if (!fc_own_layer(r)) {
            try {
                r.fc_decides = _fc_decides(site, r);
            } catch (Error& e) {
                e.add_frame(_spt_frame(r.depth));
                throw;
            }
        }
    }

    // Per-layer minima, from the tests inside each layer only: a depth below
    // the last layer or in a gap is evaluated by the last layer's rule but
    // gives no layer its verdict.
    std::vector<std::vector<const SptRecord*>> ev(res.layers.size());
    for (const SptRecord& r : res.trig)
        if (r.status == TestStatus::Evaluated && r.layer
            && site.placement(r.depth) == Site::Placement::InLayer)
            ev[static_cast<std::size_t>(*r.layer)].push_back(&r);
    for (LayerResult& lr : res.layers) {
        // The pointers lead into res.trig, which no longer grows at this point.
        const auto& recs = ev[static_cast<std::size_t>(lr.idx)];
        lr.n_spt = static_cast<int>(recs.size());
        for (const double M : site.mags) {
            // nl_all starts true once there is a record, and the first NCEER factor of safety
            // clears it. Records with none, 1.3 and 0.8 give nceer 0.8 and nl_all false; records
            // with none throughout leave nceer absent and nl_all true.
            LayerFs fs;
            if (!recs.empty())
                fs.nl_all = true;
            for (const SptRecord* r : recs) {
                const MethodPair& p = r->by_M.at(M);
                if (p.nceer.FS) {
                    fs.nl_all = false;
                    fs.nceer = fs.nceer ? std::min(*fs.nceer, *p.nceer.FS) : *p.nceer.FS;
                }
                if (p.ib.FS)
                    fs.ib = fs.ib ? std::min(*fs.ib, *p.ib.FS) : *p.ib.FS;
            }
            lr.fs[M] = fs;
        }
    }

    // Depths with FS < 1 (the limit is fixed at 1.0).
    for (const double M : site.mags) {
        // trig is sorted by depth, so both lists come out ascending.
        ZoneDepths zd;
        for (const SptRecord& r : res.trig) {
            if (r.status != TestStatus::Evaluated)
                continue;
            const MethodPair& p = r.by_M.at(M);
            if (p.nceer.FS && hand_value(*p.nceer.FS) < 1.0)
                zd.nceer.push_back(r.depth);
            if (p.ib.FS && hand_value(*p.ib.FS) < 1.0)
                zd.ib.push_back(r.depth);
        }
        res.zones[M] = std::move(zd);
    }

    // Comes last because it reads by_M of every evaluated record.
    _consequences(res);
    return res;
}

} // namespace

// Adds the outermost frame, after any frame of a single test has been added inside. Exceptions of
// other types pass through unchanged.
AnalysisResult analyze(const ProjectDocument& project)
{
    try {
        return _analyze(project);
    } catch (Error& e) {
        e.add_frame(std::string(msg::FRAME_ANALYSIS));
        throw;
    }
}

bool fc_own_layer(const SptRecord& r)
{
    // Comparing the optional with true makes an absent value count as false, so the fallback fines
    // content is not taken for the layer's own.
    return std::holds_alternative<std::string>(r.fc_src) || r.fc_same_layer == true;
}

// A single evaluated test means the profile is not empty. The check for no tests must come first,
// since the loop would otherwise end with below_water false and report AllAboveWater.
std::optional<EmptyProfile> empty_profile(const AnalysisResult& result)
{
    if (result.trig.empty())
        return EmptyProfile::NoTest;
    bool below_water = false;
    for (const SptRecord& r : result.trig) {
        if (r.status == TestStatus::Evaluated)
            return std::nullopt;
        below_water |= r.status != TestStatus::AboveWater;
    }
    return below_water ? EmptyProfile::NoneEvaluated : EmptyProfile::AllAboveWater;
}

std::pair<double, std::optional<double>> fc_for(const Site& site,
                                                const std::vector<ProjectDocument>& samples,
                                                double z)
{
    const std::vector<SampleKey> keys = _sample_keys(site, samples);
    const auto [FC, src] = _fc_for(keys, site.layer_index(z), z, site.fc_missing);
    // src points into the local keys, so the depth is copied out before they are destroyed.
    return {FC, src ? std::optional<double>(src->depth) : std::nullopt};
}

std::optional<double> n160_near(const Site& site, const std::vector<SptRecord>& spt, double z)
{
    return _n160_near(_spt_keys(spt), site.layer_index(z), z);
}

std::string comb(const std::vector<std::string>& results,
                 const std::array<std::string_view, 3>& order)
{
    if (results.empty())
        return "-";
    // The outer loop runs over the order, not the results, so precedence decides and the position
    // of a sample does not.
    for (const auto code : order)
        if (std::find(results.begin(), results.end(), code) != results.end())
            return std::string(code);
    return std::string(order.back());
}

} // namespace engine
