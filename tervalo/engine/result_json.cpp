/**
 * \file result_json.cpp
 * \brief JSON form of an AnalysisResult.
 */
#include "engine/result_json.h"

#include "numtext/format.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Keeps the member in the output with a null when the value is absent, so a reader finds the same
// keys in every record that uses it.
template <class T>
Json _opt(const std::optional<T>& v)
{
    return v ? Json(*v) : Json(nullptr);
}

// With nceer_record set, the stresses, N60, CN, alpha and beta are written as well; without it
// eight members remain. The flag is tested twice because ordered_json keeps insertion order, and
// N160 has to stand between CN and alpha.
Json _method(const MethodResult& r, bool nceer_record)
{
    Json j = Json::object();
    if (nceer_record) {
        j["sv"] = r.sv;
        j["se"] = r.se;
        j["N60"] = r.N60;
        j["CN"] = r.CN;
    }
    j["N160"] = r.N160;
    if (nceer_record) {
        j["alpha"] = r.alpha;
        j["beta"] = r.beta;
    }
    j["Ncs"] = r.Ncs;
    j["rd"] = r.rd;
    j["CSR"] = r.CSR;
    j["MSF"] = r.MSF;
    j["Ks"] = r.Ks;
    j["CRR"] = _opt(r.CRR);
    j["FS"] = _opt(r.FS);
    return j;
}

/// A method's record at one test with what it makes of the test.
Json _method_at(const MethodResult& r, const TestConsequence& c, bool nceer_record)
{
    Json j = _method(r, nceer_record);
    j["lpi"] = c.lpi;
    j["gmax"] = c.gmax;
    j["ev"] = c.ev;
    j["settle"] = c.settle;
    // Unlike CRR and FS, an absent PL leaves the member out instead of writing null. _profile
    // treats PL_max the same way.
    if (c.PL)
        j["PL"] = *c.PL;
    return j;
}

Json _profile(const ProfileConsequences& p)
{
    Json j = Json::object();
    j["lpi"] = p.lpi;
    j["lpi_class"] = code(p.lpi_class);
    j["settle"] = p.settle;
    j["zones"] = Json::array();
    for (const Interval& z : p.zones)
        j["zones"].push_back(Json::array({z.top, z.bot}));
    j["thickness"] = p.thickness;
    j["crust"] = _opt(p.crust);
    if (p.PL_max)
        j["PL_max"] = *p.PL_max;
    return j;
}

Json _site(const Site& s)
{
    Json j = Json::object();
    j["gwt"] = s.gwt;
    j["df"] = s.df;
    j["amax"] = s.amax;
    j["mags"] = s.mags;
    j["er"] = s.er;
    j["cb"] = s.cb;
    j["cs"] = s.cs;
    j["stickup"] = s.stickup;
    j["f"] = s.f;
    j["pa"] = s.pa;
    j["fc_missing"] = std::string(code(s.fc_missing));
    j["layers"] = Json::array();
    for (const Layer& l : s.layers)
        j["layers"].push_back(l.record);
    return j;
}

Json _check_2800(const Check2800Result& r)
{
    // nlohmann reads a braced list as an object only when each element is a pair that starts with
    // a string. An entry without its key would turn the whole record into an array.
    return Json{{"depth", r.depth}, {"fig", r.fig},     {"inS", _opt(r.inS)},
                {"inVS", _opt(r.inVS)}, {"A", r.A},     {"B", r.B},
                {"sat", r.sat},     {"E_a", r.E_a},     {"E_b", r.E_b},
                {"E_c", r.E_c},     {"E_d", r.E_d},     {"result", r.result},
                {"n160", _opt(r.n160)}, {"uscs", r.uscs}};
}

Json _check_m7(const CheckM7Result& r)
{
    return Json{{"depth", r.depth}, {"coh", r.coh}, {"f005", _opt(r.f005)},
                {"ll", _opt(r.ll)}, {"w", _opt(r.w)}, {"wll", _opt(r.wll)},
                {"C1", r.C1},       {"C2", r.C2},   {"C3", r.C3},
                {"G1", r.G1},       {"G2", r.G2},   {"G3", r.G3},
                {"G4", r.G4},       {"sat", r.sat}, {"result", r.result},
                {"uscs", r.uscs}};
}

Json _layer(const LayerResult& l)
{
    // Starts from a copy of the layer's record and adds the results to it. An input member that
    // shares a name with a result, such as fs, is overwritten by the assignment below.
    Json j = l.record;
    j["idx"] = l.idx;
    j["st2800"] = l.st2800;
    j["stm7"] = l.stm7;
    j["evaluate"] = l.evaluate;
    j["n_samples"] = l.n_samples;
    Json fs = Json::object();
    for (const auto& [M, v] : l.fs)
        fs[mag_key(M)] = Json{{"nceer", _opt(v.nceer)}, {"ib", _opt(v.ib)},
                              {"nl_all", _opt(v.nl_all)}};
    j["fs"] = std::move(fs);
    j["n_spt"] = l.n_spt;
    return j;
}

Json _fc_src(const FcSource& src)
{
    // The variant holds either a text or a depth, written as a JSON string or number; any other
    // alternative becomes null.
    if (const auto* text = std::get_if<std::string>(&src))
        return *text;
    if (const auto* depth = std::get_if<double>(&src))
        return *depth;
    return nullptr;
}

Json _issue(const SptIssue& i)
{
    Json j = Json::object();
    j["code"] = code(i.code);
    j["column"] = i.column.empty() ? Json(nullptr) : Json(i.column);
    j["text"] = issue_text(i);
    return j;
}

Json _excluded(const ExcludedSpt& x)
{
    Json j = Json::object();
    j["row"] = x.row;
    j["depth"] = x.depth_in;
    j["n1"] = x.n1;
    j["n2"] = x.n2;
    j["n3"] = x.n3;
    j["n"] = x.n;
    j["fc"] = x.fc;
    j["reason"] = _issue(x.why);
    return j;
}

// Members up to status are written for every test; by_M, fc_decides and base follow only for an
// evaluated one. first_mag picks the entry of by_M that is repeated as base.
Json _spt(const SptRecord& r, double first_mag)
{
    Json j = Json::object();
    j["depth"] = r.depth;
    j["N"] = r.N;
    j["row"] = r.row;
    j["refusal"] = r.refusal;
    j["n"] = r.n;
    j["issue"] = r.issue ? _issue(*r.issue) : Json(nullptr);
    j["n1"] = r.n1;
    j["n2"] = r.n2;
    j["n3"] = r.n3;
    j["fc_in"] = _opt(r.fc_in);
    j["FC"] = r.FC;
    j["fc_src"] = _fc_src(r.fc_src);
    j["fc_same_layer"] = _opt(r.fc_same_layer);
    j["layer"] = _opt(r.layer);
    j["z_top"] = r.z_top;
    j["z_bot"] = r.z_bot;
    j["N160"] = _opt(r.N160);
    j["status"] = code(r.status);
    if (r.status == TestStatus::Evaluated) {
        Json by_M = Json::object();
        for (const auto& [M, p] : r.by_M)
            by_M[mag_key(M)] = Json{{"nceer", _method_at(p.nceer, p.csq.nceer, true)},
                                    {"ib", _method_at(p.ib, p.csq.ib, false)}};
        j["by_M"] = std::move(by_M);
        j["fc_decides"] = r.fc_decides;
        // The NCEER record of the first magnitude, as by_M carries it.
        const auto first = r.by_M.find(first_mag);
        // When by_M lacks the first magnitude, r.base is written through _method and so has no
        // lpi, gmax, ev or settle. With neither at hand, base is null. The lookup compares doubles
        // exactly, so first_mag must be the very value used as the map key.
        j["base"] = first != r.by_M.end()
                        ? _method_at(first->second.nceer, first->second.csq.nceer, true)
                        : r.base ? _method(*r.base, true) : Json(nullptr);
    }
    return j;
}

} // namespace

// fs, by_M, zones and consequences all take their keys from here, so one text finds a magnitude in
// each of them. Magnitudes that give the same text would share a key, the later replacing the
// earlier.
std::string mag_key(double M) { return numtext::general(M); }

nlohmann::ordered_json to_json(const AnalysisResult& result)
{
    Json j = Json::object();
    j["site"] = _site(result.site);
    j["samples"] = result.samples;
    // Created as an array before the loop so that an empty list is written as [] and not null. The
    // maps below start from Json::object() for the same reason and come out as {}.
    j["s2800"] = Json::array();
    for (const auto& r : result.s2800)
        j["s2800"].push_back(_check_2800(r));
    j["sm7"] = Json::array();
    for (const auto& r : result.sm7)
        j["sm7"].push_back(_check_m7(r));
    j["layers"] = Json::array();
    for (const auto& l : result.layers)
        j["layers"].push_back(_layer(l));
    j["trig"] = Json::array();
    // 0.0 stands in when the site has no magnitudes. _read_mags drops zeros, so it cannot be
    // mistaken for a magnitude read from a project.
    for (const auto& r : result.trig)
        j["trig"].push_back(_spt(r, result.site.mags.empty() ? 0.0 : result.site.mags.front()));
    j["excluded"] = Json::array();
    for (const auto& x : result.excluded)
        j["excluded"].push_back(_excluded(x));
    Json zones = Json::object();
    for (const auto& [M, z] : result.zones)
        zones[mag_key(M)] = Json{{"nceer", z.nceer}, {"ib", z.ib}};
    j["zones"] = std::move(zones);
    Json consequences = Json::object();
    for (const auto& [M, p] : result.consequences)
        consequences[mag_key(M)] = Json{{"nceer", _profile(p.nceer)}, {"ib", _profile(p.ib)}};
    j["consequences"] = std::move(consequences);
    return j;
}

} // namespace engine
