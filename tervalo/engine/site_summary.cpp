/**
 * \file site_summary.cpp
 * \brief The site summary of several borehole results.
 */
#include "engine/site_summary.h"

#include "engine/boreholes.h"
#include "engine/error.h"
#include "engine/input.h"
#include "engine/messages.h"
#include "engine/result_json.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {

using Json = ProjectDocument;

// Keeps a running minimum in `into`: an absent `fs` changes nothing, and the first present value
// replaces an absent `into`. The result therefore stays absent only when no value was offered.
void _smallest(std::optional<double>& into, const std::optional<double>& fs)
{
    if (fs && (!into || *fs < *into))
        into = fs;
}

// Copies the figures that hold for the whole profile. `fs_min` stays absent here, because _at()
// derives it from the single tests afterwards.
BoreholeMethod _method(const ProfileConsequences& c)
{
    BoreholeMethod m;
    m.zones = c.zones;
    m.thickness = c.thickness;
    m.lpi = c.lpi;
    m.lpi_class = c.lpi_class;
    m.settle = c.settle;
    m.PL_max = c.PL_max;
    return m;
}

// Joins two sources for one magnitude: the profile figures stored under M and the factors of
// safety of the single tests. When no consequences are stored under M, both methods keep their
// defaults, such as an LPI of 0.
BoreholeAtM _at(const AnalysisResult& r, double M)
{
    BoreholeAtM at;
    const auto c = r.consequences.find(M);
    if (c != r.consequences.end()) {
        at.nceer = _method(c->second.nceer);
        at.ib = _method(c->second.ib);
    }
    for (const SptRecord& t : r.trig) {
        const auto pair = t.by_M.find(M);
        // The test for a missing M must come before `pair` is dereferenced below.
        if (t.status != TestStatus::Evaluated || pair == t.by_M.end())
            continue;
        _smallest(at.nceer.fs_min, pair->second.nceer.FS);
        _smallest(at.ib.fs_min, pair->second.ib.FS);
    }
    // Absent minima cannot show that a hole is empty, since they also occur when every evaluated
    // test is NL. empty_profile() therefore decides whether there is a verdict.
    if (!empty_profile(r))
        at.verdict = verdict(at.nceer.fs_min, at.ib.fs_min);
    else
        at.ib.PL_max.reset(); // nothing evaluated: no largest PL either
    return at;
}

/// Index of the governing borehole of one method: largest LPI, then
/// settlement, then the first.
std::optional<std::size_t> _governing(const SiteAtM& s, BoreholeMethod BoreholeAtM::*method)
{
    // Stays absent when no borehole was analysed at this magnitude. The member pointer `method`
    // lets the same loop serve both NCEER and I&B.
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < s.boreholes.size(); ++i) {
        if (!s.boreholes[i])
            continue;
        const BoreholeMethod& m = (*s.boreholes[i]).*method;
        if (!best) {
            best = i;
            continue;
        }
        const BoreholeMethod& b = (*s.boreholes[*best]).*method;
        // Strict comparisons leave a full tie with the earlier borehole. With (LPI, settlement) of
        // (5, 0.02), (5, 0.03) and (5, 0.03), index 1 replaces index 0 and index 2 does not
        // replace it.
        if (m.lpi > b.lpi || (m.lpi == b.lpi && m.settle > b.settle))
            best = i;
    }
    return best;
}

// An absent value is written as null, so its key is still present in the record.
Json _opt(const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); }

Json _method_json(const BoreholeMethod& m, bool ib)
{
    Json j = Json::object();
    j["zones"] = Json::array();
    for (const Interval& z : m.zones)
        j["zones"].push_back(Json::array({z.top, z.bot}));
    j["thickness"] = m.thickness;
    j["lpi"] = m.lpi;
    j["lpi_class"] = code(m.lpi_class);
    j["settle"] = m.settle;
    j["fs_min"] = _opt(m.fs_min);
    if (ib)
        j["PL_max"] = _opt(m.PL_max);
    return j;
}

} // namespace

int severity(Verdict v)
{
    switch (v) {
    case Verdict::Liquefiable: return 4;
    case Verdict::Borderline: return 3;
    case Verdict::SmallMargin: return 2;
    case Verdict::Safe: return 1;
    case Verdict::NoLiquefaction: return 0;
    }
    // Reached only by a value outside the enumerators, which then ranks with the mildest verdict.
    return 0;
}

std::vector<std::size_t> giving_verdict(const SiteAtM& m)
{
    std::vector<std::size_t> giving;
    // Two absent optionals compare equal, so without this return the loop's comparison would
    // accept analysed boreholes that have no verdict.
    if (!m.verdict)
        return giving;
    for (std::size_t b = 0; b < m.boreholes.size(); ++b)
        if (m.boreholes[b] && m.boreholes[b]->verdict == m.verdict)
            giving.push_back(b);
    return giving;
}

SiteSummary summarize(const std::vector<BoreholeLabel>& boreholes, const std::vector<AnalysisResult>& results)
{
    // Labels and results are paired by index alone, and to_json() later looks up names with the
    // same indices, so unequal lengths would pair wrongly or read past the end.
    if (boreholes.size() != results.size())
        throw std::invalid_argument("one result per borehole");
    SiteSummary s;
    s.boreholes = boreholes;
    std::vector<double> mags;
    // Magnitudes are matched by exact equality. Boreholes with {6, 6.5, 7} and {7, 7.5} give 6,
    // 6.5, 7, 7.5.
    for (const AnalysisResult& r : results)
        for (double M : r.site.mags)
            if (std::find(mags.begin(), mags.end(), M) == mags.end())
                mags.push_back(M);
    for (double M : mags) {
        SiteAtM at;
        at.M = M;
        for (const AnalysisResult& r : results) {
            const bool analysed = std::find(r.site.mags.begin(), r.site.mags.end(), M) != r.site.mags.end();
            // A borehole without M still gets an absent entry, so that index i means the same
            // borehole here, in `results` and in the labels.
            at.boreholes.push_back(analysed ? std::optional<BoreholeAtM>(_at(r, M)) : std::nullopt);
        }
        at.governing_nceer = _governing(at, &BoreholeAtM::nceer);
        at.governing_ib = _governing(at, &BoreholeAtM::ib);
        for (std::size_t i = 0; i < at.boreholes.size(); ++i) {
            const auto& b = at.boreholes[i];
            // The first verdict found is taken whatever its rank, so NL with severity 0 can become
            // the site's. After that only a strictly higher severity replaces it: OK, LIQ, LIQ
            // gives LIQ from index 1.
            if (b && b->verdict && (!at.verdict || severity(*b->verdict) > severity(*at.verdict))) {
                at.verdict = b->verdict;
                at.verdict_from = i;
            }
        }
        s.mags.push_back(std::move(at));
    }
    return s;
}

std::vector<AnalysisResult> analyze_boreholes(const ProjectDocument& doc)
{
    std::vector<AnalysisResult> out;
    const std::size_t n = borehole_count(doc);
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        try {
            // The first borehole that fails ends the whole run, and the results gathered so far
            // are discarded.
            out.push_back(analyze(borehole_view(doc, i)));
        } catch (Error& e) {
            if (has_boreholes(doc))
                e.add_frame(msg::fill(msg::FRAME_BOREHOLE, {{"name", borehole_name(doc, i)}}));
            // Rethrows the caught object itself, so the frame added through the reference travels
            // with it.
            throw;
        }
    }
    return out;
}

std::vector<BoreholeLabel> borehole_labels(const ProjectDocument& doc)
{
    std::vector<BoreholeLabel> out;
    const ProjectDocument& list = member(doc, "boreholes");
    for (std::size_t i = 0; i < borehole_count(doc); ++i) {
        // The conditional yields a temporary, a copy of the entry or an empty document, which the
        // const reference keeps alive for this pass. Indexing relies on borehole_count() not
        // exceeding the length of the list.
        const ProjectDocument& hole = list.is_array() ? list[i] : ProjectDocument();
        out.push_back({borehole_name(doc, i), num(member(hole, "chainage")), num(member(hole, "elevation"))});
    }
    return out;
}

ProjectDocument to_json(const SiteSummary& summary)
{
    // Turns a borehole index into its name, or null when absent. The indices must refer to
    // `summary.boreholes`, as those set by summarize() do.
    const auto name = [&](const std::optional<std::size_t>& i) {
        return i ? Json(summary.boreholes[*i].name) : Json(nullptr);
    };
    Json j = Json::object();
    j["boreholes"] = Json::array();
    for (const BoreholeLabel& b : summary.boreholes)
        j["boreholes"].push_back({{"name", b.name}, {"chainage", _opt(b.chainage)}, {"elevation", _opt(b.elevation)}});
    j["mags"] = Json::array();
    j["by_M"] = Json::object();
    for (const SiteAtM& at : summary.mags) {
        j["mags"].push_back(at.M);
        Json m = Json::object();
        m["boreholes"] = Json::array();
        for (std::size_t i = 0; i < at.boreholes.size(); ++i) {
            const auto& b = at.boreholes[i];
            if (!b) {
                // The null keeps the later boreholes at their positions in the project's order.
                m["boreholes"].push_back(nullptr);
                continue;
            }
            Json h = Json::object();
            h["name"] = summary.boreholes[i].name;
            h["verdict"] = b->verdict ? Json(code(*b->verdict)) : Json(nullptr);
            h["nceer"] = _method_json(b->nceer, false);
            h["ib"] = _method_json(b->ib, true);
            m["boreholes"].push_back(std::move(h));
        }
        m["governing"] = {{"nceer", name(at.governing_nceer)}, {"ib", name(at.governing_ib)}};
        m["verdict"] = at.verdict ? Json(code(*at.verdict)) : Json(nullptr);
        m["verdict_borehole"] = name(at.verdict_from);
        j["by_M"][mag_key(at.M)] = std::move(m);
    }
    return j;
}

} // namespace engine
