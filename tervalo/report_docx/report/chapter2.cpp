// Chapter 2: geotechnical data of the site.

#include <cctype>
#include <vector>

#include "engine/gradation.h"
#include "engine/input.h"
#include "report_docx/report/chapters.h"
#include "report_docx/report/columns.h"
#include "report_docx/report/findings.h"
#include "report_docx/report/numfmt.h"
#include "report_docx/report/vocabulary.h"

namespace report_docx {

namespace {

using engine::ProjectDocument;
using engine::SptRecord;
using std::string;

/// A layer with its row number.
struct NumberedLayer {
    int no;
    const engine::Layer& layer;
};

string upper(string s)
{
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

void layering_table(R& r, const engine::Site& site)
{
    using namespace txt::ch2;
    std::vector<NumberedLayer> rows;
    for (std::size_t i = 0; i < site.layers.size(); ++i)
        rows.push_back({static_cast<int>(i) + 1, site.layers[i]});

    const std::vector<Column<NumberedLayer>> columns{
        {string(COL_ROW), 1, [](const NumberedLayer& x) { return std::to_string(x.no); }},
        {string(COL_TOP), 1.6, [](const NumberedLayer& x) { return short_num(x.layer.top); }},
        {string(COL_BOT), 1.6, [](const NumberedLayer& x) { return short_num(x.layer.bot); }},
        {string(txt::COL_CLASS), 1.6,
         [](const NumberedLayer& x) { return upper(x.layer.uscs) == "FILL" ? string(txt::DASH) : x.layer.uscs; }},
        {string(COL_DESC), 4.5,
         [](const NumberedLayer& x) { return x.layer.desc.empty() ? string(txt::DASH) : x.layer.desc; }},
        {string(COL_GAMMA), 2.2, [](const NumberedLayer& x) { return fnum(x.layer.gamma, 2); }},
    };
    captioned_table(r, CAP_LAYERS, columns, rows, {.size = 10}, txt::NO_LAYER);
}

void samples_table(R& r, const std::vector<ProjectDocument>& samples)
{
    using namespace txt::ch2;
    const auto percent = [](const char* key, int nd) {
        return [key, nd](const ProjectDocument& s) -> Cell { return fnum(sample_value(s, key), nd); };
    };
    const std::vector<Column<ProjectDocument>> columns{
        {lines(string(txt::COL_DEPTH), string(txt::UNIT_M)), 1.1,
         [](const ProjectDocument& s) { return short_num(sample_value(s, "depth").value_or(0.0)); }},
        {string("USCS"), 1.1, [](const ProjectDocument& s) { return engine::text_of(engine::member(s, "uscs")); }},
        {lines(string(txt::COL_GRAVEL), "%"), 1, percent("gravel", 1)},
        {lines(string(txt::COL_SAND), "%"), 1.1, percent("sand", 1)},
        {lines(string(txt::COL_SILT), "%"), 1, percent("silt", 1)},
        {lines(string(txt::COL_CLAY), "%"), 1, percent("clay", 1)},
        {lines("FC", "%"), 1, percent("fc", 1)},
        {lines("< 0.005 mm", "%"), 1.4, [](const ProjectDocument& s) { return fnum(engine::pct_finer(s, 0.005), 1); }},
        {lines("D10", "mm"), 1.2, percent("d10", 3)},
        {lines("D50", "mm"), 1.2, percent("d50", 3)},
        {string("Cu"), 1, [](const ProjectDocument& s) { return fnum(engine::cu(s), 0); }},
        {lines("LL", "%"), 1, percent("ll", 0)},
        {lines("PI", "%"), 1, [](const ProjectDocument& s) { return pi_text(s); }},
        {lines("w", "%"), 1, percent("w", 0)},
    };
    captioned_table(r, CAP_SAMPLES, columns, samples, {.size = 8.5}, txt::NO_SAMPLE);
}

void spt_table(R& r, const engine::AnalysisResult& res)
{
    using namespace txt::ch2;
    const auto layer_class = [&res](const SptRecord& t) {
        if (!t.layer)
            return string(txt::DASH);
        return res.site.layers.at(static_cast<std::size_t>(*t.layer)).uscs;
    };
    const std::vector<Column<SptRecord>> columns{
        {string(txt::COL_DEPTH_M), 1.4, [](const SptRecord& t) { return short_num(t.depth); }},
        {string(COL_N1), 1.8, [](const SptRecord& t) { return entered_or_dash(t.n1); }},
        {string(COL_N2), 1.8, [](const SptRecord& t) { return entered_or_dash(t.n2); }},
        {string(COL_N3), 1.8, [](const SptRecord& t) { return entered_or_dash(t.n3); }},
        {string(COL_N), 1.8, [](const SptRecord& t) { return short_num(t.N); }},
        {string(COL_FC), 1.6, [](const SptRecord& t) { return fc_cell(t); }},
        {string(txt::COL_LAYER), 1.2, layer_class},
    };
    captioned_table(r, CAP_SPT, columns, res.trig, {.size = 9.5}, txt::NO_SPT);
}

}  // namespace

void write_chapter2(R& r, const engine::AnalysisResult& res)
{
    using namespace txt::ch2;
    const engine::Site& site = res.site;
    r.h1(H1);
    r.h2(H_LAYERING);
    r.p(fill(SITE, {{"gwt", short_fa(site.gwt)}, {"df", short_fa(site.df)}, {"amax", short_fa(site.amax)}}));
    layering_table(r, site);

    r.h2(H_SAMPLES);
    samples_table(r, res.samples);
    r.note(NOTE_SAMPLES);
    for (const string& note : placement_notes(res, true))
        r.note(note);

    r.h2(H_SPT);
    spt_table(r, res);
    r.note(NOTE_SPT);
    for (const string& note : placement_notes(res, false))
        r.note(note);
    for (const string& note : fines_source_notes(res, [](const SptRecord&) { return true; }))
        r.note(note);
}

}  // namespace report_docx
