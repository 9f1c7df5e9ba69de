/**
 * \file fuzz_project.cpp
 * \brief Fuzz target: any bytes as a project file, through the reader, the
 *   load rules, validation and the analysis.
 *
 * Rules: the reader either refuses the text with a FileError whose Persian
 * message names the file, or returns a document that survives a save and
 * reopen unchanged (a site of one borehole in the one-borehole form, once);
 * the load rules give finite site values; validation gives only its known
 * messages, for a site each after its borehole's name; the analysis of
 * every borehole either ends with an engine::Error
 * carrying a Persian message or returns a result whose every number is
 * finite and whose SPT records are in depth order. Any other exception
 * escapes and counts as a crash.
 */
#include "fuzz_check.h"

#include "app/project/cellcheck.h"
#include "app/project/columns.h"
#include "app/project/fields.h"
#include "app/project/loadrules.h"
#include "app/project/messages.h"
#include "app/project/projectfile.h"
#include "app/project/validate.h"
#include "engine/analysis.h"
#include "engine/boreholes.h"
#include "engine/site_summary.h"
#include "engine/error.h"
#include "engine/result_json.h"
#include "engine/input.h"
#include "numtext/digits.h"

#include <algorithm>
#include <cstdint>
#include <string>

using namespace fuzzcheck;

namespace {

constexpr const char* FILE_NAME = "fuzz.tervalo.json";

void check_load_rules(const engine::ProjectDocument& doc)
{
    const project::SiteValues s = project::load_site(doc);
    for (double v : {s.gwt, s.df, s.amax, s.mags[0], s.mags[1], s.mags[2], s.er, s.cb, s.cs, s.stickup, s.f, s.pa})
        check(std::isfinite(v), "load_site gave a non-finite value");
    for (const auto key : project::INFO_KEYS)
        (void)project::info_text(doc, std::string(key));
}

void check_round_trip(const engine::ProjectDocument& doc)
{
    const std::string text = project::to_text(doc);
    engine::ProjectDocument back;
    try {
        back = project::from_text(text, FILE_NAME);
    } catch (const project::FileError& e) {
        fail("a saved project does not reopen:", e.what());
    }
    // A site of one borehole is written in the one-borehole form; written
    // again it stays as it is.
    check(back.dump() == engine::file_form(doc).dump(), "save and reopen changed the project", text);
    check(project::to_text(back) == text, "a second save changed the file", text);
}

// A message about values of a table names the table first.
bool names_a_table(const std::string& m)
{
    for (const project::TableColumns& t : project::TABLES)
        if (m.starts_with(t.name))
            return true;
    return false;
}

/// \p m without the name of a site's borehole before it; a message of a
/// site that names no borehole fails.
std::string about_one_borehole(const engine::ProjectDocument& doc, const std::string& m)
{
    if (!engine::has_boreholes(doc))
        return m;
    for (std::size_t i = 0; i < engine::borehole_count(doc); ++i)
        for (const char* joint : {": ", "، "}) {
            const std::string lead = "گمانهٔ " + project::isolated(engine::borehole_name(doc, i)) + joint;
            if (m.starts_with(lead))
                return m.substr(lead.size());
        }
    fail("a message of a site that names no borehole:", m);
    return m;
}

void check_validation(const engine::ProjectDocument& doc)
{
    for (const std::string& said : project::validate(doc)) {
        using namespace project::msg;
        const std::string m = about_one_borehole(doc, said);
        check(m == NO_LAYERS || m == NO_SAMPLES || m == NO_VALID_SPT || m == BAD_LAYER_DEPTHS
                  || m == SAMPLE_WITHOUT_DEPTH || names_a_table(m),
              "unknown validation message", said);
    }
    for (const std::string& m : project::value_warnings(doc))
        check(names_a_table(about_one_borehole(doc, m)), "a warning that names no table", m);
}

void check_one_analysis(const engine::ProjectDocument& doc)
{
    engine::AnalysisResult result;
    try {
        result = engine::analyze(doc);
    } catch (const engine::Error& e) {
        check_message(e.what(), "engine::analyze");
        check(!e.kind().empty(), "engine error without a kind");
        return;
    }
    check_finite(engine::to_json(result));
    check(std::is_sorted(result.trig.begin(), result.trig.end(),
                         [](const auto& a, const auto& b) { return a.depth < b.depth; }),
          "SPT records out of depth order");
    check(result.layers.size() == result.site.layers.size(), "one layer result per layer");
    check(result.s2800.size() == result.samples.size() && result.sm7.size() == result.samples.size(),
          "one check per sample");
    for (const auto& layer : result.layers)
        for (const auto& [M, fs] : layer.fs)
            (void)engine::verdict(fs.nceer, fs.ib);
}

void check_analysis(const engine::ProjectDocument& doc)
{
    if (!engine::has_boreholes(doc))
        return check_one_analysis(doc);
    std::vector<engine::AnalysisResult> results;
    for (std::size_t i = 0; i < engine::borehole_count(doc); ++i) {
        check_one_analysis(engine::borehole_view(doc, i));
        try {
            results.push_back(engine::analyze(engine::borehole_view(doc, i)));
        } catch (const engine::Error&) {
            return;
        }
    }
    check_finite(engine::to_json(engine::summarize(engine::borehole_labels(doc), results)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::ProjectDocument doc;
    try {
        doc = project::from_text(text, FILE_NAME);
    } catch (const project::FileError& e) {
        check_message(e.what(), "project::from_text");
        check(std::string_view(e.what()).find(FILE_NAME) != std::string_view::npos,
              "refusal does not name the file", e.what());
        return 0;
    }
    check_load_rules(doc);
    check_round_trip(doc);
    check_validation(doc);
    check_analysis(doc);
    return 0;
}
