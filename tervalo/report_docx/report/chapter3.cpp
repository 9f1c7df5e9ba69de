// Chapter 3: liquefaction susceptibility by Standard 2800.

#include <vector>

#include "figsize/figsize.h"
#include "report_docx/report/chapters.h"
#include "report_docx/report/columns.h"
#include "report_docx/report/findings.h"
#include "report_docx/report/numfmt.h"
#include "report_docx/report/vocabulary.h"

namespace report_docx {

namespace {

using engine::Check2800Result;
using engine::LayerResult;
using engine::ProjectDocument;
using std::string;

/// The Standard 2800 check of a sample beside the sample itself.
struct SampleCheck {
    // Both members are references, so a row copies no sample data but is valid only while the
    // analysis result behind it lives. samples_table builds its rows and uses them within one
    // call.
    const Check2800Result& check;
    const ProjectDocument& sample;
};

// An absent percentage becomes a dash, so it cannot be mistaken for a real zero: std::nullopt
// gives the dash, while 0 gives "0".
string share(std::optional<int> percent) { return percent ? std::to_string(*percent) : string(txt::DASH); }

// The keys are the printed labels, taken from the same ST2800 lookup that fills the result cells,
// not the raw codes "S", "B" and "NS". A change of wording in that lookup therefore reaches the
// cells and the colours together.
Fills status_fills()
{
    return {{label(ST2800, "S"), C_RED}, {label(ST2800, "B"), C_YEL}, {label(ST2800, "NS"), C_GRN}};
}

// The rows are fixed text. CLAUSE_A to CLAUSE_D also head the exemption columns of samples_table,
// which lets a reader trace an answer there back to its clause here.
void exemptions_table(R& r)
{
    using namespace txt::ch3;
    r.table_caption(CAP_EXEMPTIONS);
    r.table({string(COL_CLAUSE), string(COL_EXEMPTION)},
            {
                {string(CLAUSE_A), string(EXEMPT_A)},
                {string(CLAUSE_B), string(EXEMPT_B)},
                {string(CLAUSE_C), string(EXEMPT_C)},
                {string(CLAUSE_D), string(EXEMPT_D)},
            },
            {1, 12}, {.size = 10, .text_left = true});
}

void criterion_a_table(R& r, const std::vector<Check2800Result>& checks)
{
    using namespace txt::ch3;
    // Order matters here, because the criterion A answer must stay at index 5, counted from 0, for
    // the flag below to find it. A fig value other than "A" is shown as FIG_B, including an empty
    // one.
    const std::vector<Column<Check2800Result>> columns{
        {string(txt::COL_DEPTH_M), 1.3, [](const Check2800Result& c) { return short_num(c.depth); }},
        {string(txt::COL_CLASS), 1.3, [](const Check2800Result& c) { return c.uscs; }},
        {string(COL_FIG), 1.2, [](const Check2800Result& c) { return string(c.fig == "A" ? FIG_A : FIG_B); }},
        {string(COL_IN_S), 2, [](const Check2800Result& c) { return share(c.inS); }},
        {string(COL_IN_VS), 2.2, [](const Check2800Result& c) { return share(c.inVS); }},
        {string(COL_A), 2, [](const Check2800Result& c) { return label(A_TXT, c.A); }},
    };
    // The colours are keyed by A_TXT labels, the lookup used by column 5 itself, so status_fills
    // with its ST2800 labels would not serve here.
    const Flag flag = flag_texts(in_column(5), {{label(A_TXT, "Y"), C_RED},
                                                {label(A_TXT, "B"), C_YEL},
                                                {label(A_TXT, "N"), C_GRN}});
    captioned_table(r, CAP_CRITERION_A, columns, checks, {.size = 9.5, .flag = flag}, txt::NO_SAMPLE);
}

void samples_table(R& r, const engine::AnalysisResult& res)
{
    using namespace txt::ch3;
    std::vector<SampleCheck> rows;
    // Checks and samples are paired by position, so both lists must be in the same order. If there
    // are fewer samples than checks, at() throws std::out_of_range instead of reading past the
    // end; surplus samples are left out.
    for (std::size_t i = 0; i < res.s2800.size(); ++i)
        rows.push_back({res.s2800[i], res.samples.at(i)});
    const double df = res.site.df;
    // Makes a column accessor for one sample value, printed to one decimal. The lambda keeps the
    // key pointer, not a copy of the text, so the key must outlive the columns; the string
    // literals passed below do.
    const auto percent = [](const char* key) {
        return [key](const SampleCheck& x) -> Cell { return fnum(sample_value(x.sample, key), 1); };
    };
    // Takes a pointer to member, so one lambda serves the four exemption columns and just the
    // field it reads differs.
    const auto exemption = [](string Check2800Result::*code) {
        return [code](const SampleCheck& x) -> Cell { return label(YN, x.check.*code); };
    };
    // The flag below relies on these positions, counted from 0: the exemptions are 8 to 11 and the
    // result is 12. Inserting a column means renumbering them. The depth below Df is a plain
    // difference, so a sample at 6.5 m with Df at 2 m gives 4.5, and one above that level gives a
    // negative number.
    const std::vector<Column<SampleCheck>> columns{
        {lines(string(txt::COL_DEPTH), string(txt::UNIT_M)), 1,
         [](const SampleCheck& x) { return short_num(x.check.depth); }},
        {lines(string(txt::COL_CLAY), "%"), 1, percent("clay")},
        {string("PI"), 0.9, [](const SampleCheck& x) { return pi_text(x.sample); }},
        {lines(string(txt::COL_SILT), "%"), 1, percent("silt")},
        {lines("FC", "%"), 1, percent("fc")},
        {math(N160), 1.2, [](const SampleCheck& x) { return fnum(x.check.n160, 1); }},
        {lines(string(COL_BELOW_DF), string(txt::UNIT_M)), 1.3,
         [df](const SampleCheck& x) { return short_num(x.check.depth - df); }},
        {string(COL_SAT), 1, [](const SampleCheck& x) { return label(YN, x.check.sat ? "Y" : "N"); }},
        {lines(string(COL_EXEMPT), string(CLAUSE_A)), 1.1, exemption(&Check2800Result::E_a)},
        {lines(string(COL_EXEMPT), string(CLAUSE_B)), 1.1, exemption(&Check2800Result::E_b)},
        {lines(string(COL_EXEMPT), string(CLAUSE_C)), 1.1, exemption(&Check2800Result::E_c)},
        {lines(string(COL_EXEMPT), string(CLAUSE_D)), 1.1, exemption(&Check2800Result::E_d)},
        {string(txt::COL_RESULT), 1.6, [](const SampleCheck& x) { return label(ST2800, x.check.result); }},
    };
    // An exemption that applies is marked; "yes" in the saturation column is not.
    const Flag flag = first_of({flag_texts(in_column(12), status_fills()),
                                flag_texts(in_columns({8, 9, 10, 11}), {{label(YN, "Y"), C_ORG}})});
    captioned_table(r, CAP_SAMPLES, columns, rows, {.size = 8.5, .flag = flag}, txt::NO_SAMPLE);
}

void layers_table(R& r, const std::vector<LayerResult>& layers)
{
    // The result must stay at index 3, the column that the flag colours with status_fills.
    const std::vector<Column<LayerResult>> columns{
        {string(txt::COL_LAYER), 4, [](const LayerResult& l) { return _layer_name(l); }},
        {string(txt::COL_CLASS), 2, [](const LayerResult& l) { return l.uscs; }},
        {string(txt::COL_N_SAMPLES), 2, [](const LayerResult& l) { return std::to_string(l.n_samples); }},
        {string(txt::COL_RESULT), 3, [](const LayerResult& l) { return label(ST2800, l.st2800); }},
    };
    captioned_table(r, txt::ch3::CAP_LAYERS, columns, layers,
                    {.size = 10, .flag = flag_texts(in_column(3), status_fills()), .first_col_shade = true,
                     .bold_first = true},
                    txt::NO_LAYER);
}

}  // namespace

// Kept apart from write_chapter3 and outside the unnamed namespace, so the criteria can also be
// written on their own, without a heading.
void write_criteria_2800(R& r)
{
    using namespace txt::ch3;
    r.p(CRITERIA);
    r.bullet(COND_A);
    r.bullet(COND_B);
    r.bullet(COND_C);
    r.p(EXEMPTIONS, {.before = 4});
    exemptions_table(r);
    r.note(NOTE_PILES);
}

void write_chapter3(R& r, const engine::AnalysisResult& res, const Png& gradation_png, Heads& heads)
{
    using namespace txt::ch3;
    heads.chapter(r, H1, true);
    // With nested heads the criteria section is left out here, heading and text alike, and the
    // chapter goes straight to the gradation section.
    if (!heads.nested()) {
        heads.section(r, H_CRITERIA);
        write_criteria_2800(r);
    }

    heads.section(r, H_GRADATION);
    r.p(GRADATION);
    r.figure(gradation_png, figsize::GRADATION_PLACED_CM, FIG_GRADATION);
    criterion_a_table(r, res.s2800);

    heads.section(r, H_SAMPLES);
    samples_table(r, res);
    r.note(NOTE_N160);

    heads.section(r, H_LAYERS);
    layers_table(r, res.layers);
    for (const LayerResult& l : res.layers) {
        const string name = _layer_name(l);
        // At most one bullet is written per layer. The no_sample test comes last, so it is reached
        // only when the code is none of "S", "B" and "NS"; a layer that fails that test too gets
        // no bullet.
        if (l.st2800 == "S")
            r.bullet(fill(LAYER_S, {{"layer", name}}));
        else if (l.st2800 == "B")
            r.bullet(fill(LAYER_B, {{"layer", name}}));
        else if (l.st2800 == "NS")
            r.bullet(fill(LAYER_NS, {{"layer", name}}));
        else if (no_sample(l))
            r.bullet(fill(LAYER_NO_SAMPLE, {{"layer", name}}));
    }
}

}  // namespace report_docx
