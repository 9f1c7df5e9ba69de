// Chapter 4: liquefaction susceptibility by Part 7 of the National Building
// Regulations.

#include <algorithm>
#include <vector>

#include "report_docx/report/chapters.h"
#include "report_docx/report/columns.h"
#include "report_docx/report/findings.h"
#include "report_docx/report/numfmt.h"
#include "report_docx/report/vocabulary.h"

namespace report_docx {

namespace {

using engine::CheckM7Result;
using engine::LayerResult;
using std::string;

// Keyed by the STM7 labels that fill the result cells, so text and colour follow one lookup. The
// middle code is "C" here. Both samples_table and layers_table use these fills, each for its own
// result column.
Fills status_fills()
{
    return {{label(STM7, "S"), C_RED}, {label(STM7, "C"), C_YEL}, {label(STM7, "NS"), C_GRN}};
}

void criteria_table(R& r)
{
    using namespace txt::ch4;
    // Each group name is repeated on every row of its group, three cohesive and four general, so a
    // row can be read without looking at the one above.
    const string cohesive(GROUP_COHESIVE), general(GROUP_GENERAL);
    r.table_caption(CAP_CRITERIA);
    r.table({string(COL_GROUP), string(COL_CODE), string(COL_CRITERION)},
            {
                {cohesive, string("C1"), string(CRIT_C1)},
                {cohesive, string("C2"), string(CRIT_C2)},
                {cohesive, string("C3"), string(CRIT_C3)},
                {general, string("G1"), string(CRIT_G1)},
                {general, string("G2"), string(CRIT_G2)},
                {general, string("G3"), string(CRIT_G3)},
                {general, string("G4"), string(CRIT_G4)},
            },
            {2.2, 1, 9}, {.size = 10, .text_left = true});
}

void samples_table(R& r, const std::vector<CheckM7Result>& checks)
{
    using namespace txt::ch4;
    // The cohesive-soil criteria are shown for samples that may be cohesive.
    const auto cohesive_criterion = [](string CheckM7Result::*code) {
        // Only "N" gives a dash. A sample whose behaviour is "?" still shows its criteria, since
        // it may turn out to be cohesive. For example, coh "N" with C1 "N" prints a dash, not the
        // label of "N" that the flag below looks for.
        return [code](const CheckM7Result& c) -> Cell {
            return c.coh == "N" ? string(txt::DASH) : label(YN, c.*code);
        };
    };
    // Unlike the cohesive criteria, these conditions are printed whatever the sample's behaviour
    // is.
    const auto general_condition = [](string CheckM7Result::*code) {
        return [code](const CheckM7Result& c) -> Cell { return label(YN, c.*code); };
    };
    // The result must stay at index 10, counted from 0, because the flag colours that column by
    // status and treats the others as criteria.
    const std::vector<Column<CheckM7Result>> columns{
        {string(txt::COL_DEPTH_M), 1.2, [](const CheckM7Result& c) { return short_num(c.depth); }},
        {string(txt::COL_CLASS), 1.2, [](const CheckM7Result& c) { return c.uscs; }},
        {string(COL_BEHAVIOUR), 1.5, [](const CheckM7Result& c) { return label(COH, c.coh); }},
        {string("C1"), 0.9, cohesive_criterion(&CheckM7Result::C1)},
        {string("C2"), 1, cohesive_criterion(&CheckM7Result::C2)},
        {string("C3"), 1, cohesive_criterion(&CheckM7Result::C3)},
        {string("G1"), 0.9, general_condition(&CheckM7Result::G1)},
        {string("G2"), 0.9, general_condition(&CheckM7Result::G2)},
        {string("G3"), 1, general_condition(&CheckM7Result::G3)},
        {string("G4"), 0.9, general_condition(&CheckM7Result::G4)},
        {string(txt::COL_RESULT), 2.4, [](const CheckM7Result& c) { return label(STM7, c.result); }},
    };
    // A criterion that is not met is marked in every column but the result.
    const Flag flag = first_of({flag_texts(in_column(10), status_fills()),
                                flag_texts(except_column(10), {{label(YN, "N"), C_ORG}})});
    captioned_table(r, CAP_SAMPLES, columns, checks, {.size = 9, .flag = flag}, txt::NO_SAMPLE);
}

void cohesive_values_table(R& r, const std::vector<CheckM7Result>& checks)
{
    using namespace txt::ch4;
    std::vector<CheckM7Result> rows;
    // Keeps the samples that are cohesive or undecided, in their original order. The rows are
    // copies, so the caller's list is unchanged.
    std::copy_if(checks.begin(), checks.end(), std::back_inserter(rows),
                 [](const CheckM7Result& c) { return c.coh == "Y" || c.coh == "?"; });
    // Returning before the caption is written avoids leaving a caption with no table under it.
    if (rows.empty())
        return;
    // The wll cell prints the stored value and is not worked out again from the rounded w and ll
    // cells beside it.
    const std::vector<Column<CheckM7Result>> columns{
        {string(txt::COL_DEPTH_M), 1.4, [](const CheckM7Result& c) { return short_num(c.depth); }},
        {string(COL_F005), 2.6, [](const CheckM7Result& c) { return fnum(c.f005, 1); }},
        {string(COL_LL), 1.8, [](const CheckM7Result& c) { return fnum(c.ll, 0); }},
        {string(COL_W), 1.8, [](const CheckM7Result& c) { return fnum(c.w, 0); }},
        {string(COL_WLL), 2.4, [](const CheckM7Result& c) { return fnum(c.wll, 2); }},
    };
    r.table_caption(CAP_COHESIVE);
    write_table(r, columns, rows, {.size = 9.5});
}

void layers_table(R& r, const std::vector<LayerResult>& layers)
{
    // The result is at index 3, which the flag below names; the code read is stm7, not the st2800
    // used for the same table in chapter 3.
    const std::vector<Column<LayerResult>> columns{
        {string(txt::COL_LAYER), 4, [](const LayerResult& l) { return _layer_name(l); }},
        {string(txt::COL_CLASS), 2, [](const LayerResult& l) { return l.uscs; }},
        {string(txt::COL_N_SAMPLES), 2, [](const LayerResult& l) { return std::to_string(l.n_samples); }},
        {string(txt::COL_RESULT), 3, [](const LayerResult& l) { return label(STM7, l.stm7); }},
    };
    captioned_table(r, txt::ch4::CAP_LAYERS, columns, layers,
                    {.size = 10, .flag = flag_texts(in_column(3), status_fills()), .first_col_shade = true,
                     .bold_first = true},
                    txt::NO_LAYER);
}

}  // namespace

// Builds one sentence for the whole list by collecting which inputs the conditional samples lack,
// then joining their names. A gap found in several samples is named once.
std::string conditional_sentence(const std::vector<CheckM7Result>& checks)
{
    using namespace txt::ch4;
    bool pi = false, ll = false, w = false;
    for (const CheckM7Result& c : checks) {
        if (c.result != "C")
            continue;
        // PI counts as missing when either the behaviour or G3 is undecided, so this test also
        // covers samples that are not cohesive.
        pi = pi || c.coh == "?" || c.G3 == "?";
        if (c.coh != "N") {
            ll = ll || c.C2 == "?";
            // The water content is named only once C2 is known. With C2 "?" and C3 "?" the sample
            // reports just LL; with C2 "Y" and C3 "?" it reports W.
            w = w || (c.C2 != "?" && c.C3 == "?");
        }
    }
    std::vector<string> items;
    if (pi) items.emplace_back(MISSING_PI);
    if (ll) items.emplace_back(MISSING_LL);
    if (w) items.emplace_back(MISSING_W);
    // Fallback wording for when no sample has the result "C", or those that do show none of the
    // gaps tested above.
    string missing(MISSING_ANY);
    if (!items.empty()) {
        missing = items.back();
        // The last item is taken off so that it can follow the "and". Items a, b and c become a
        // and b joined by the separator, then AND, then c; a single item is used as it stands.
        if (items.size() > 1) {
            items.pop_back();
            missing = join(items, txt::LIST_SEP) + string(AND) + missing;
        }
    }
    return fill(CONDITIONAL, {{"missing", missing}});
}

void write_criteria_m7(R& r)
{
    using namespace txt::ch4;
    r.p(CRITERIA);
    criteria_table(r);
}

void write_chapter4(R& r, const engine::AnalysisResult& res, Heads& heads)
{
    using namespace txt::ch4;
    heads.chapter(r, H1);
    // Nested heads leave out the criteria section, as in chapter 3; write_criteria_m7 can be
    // called separately for it.
    if (!heads.nested()) {
        heads.section(r, H_CRITERIA);
        write_criteria_m7(r);
    }

    heads.section(r, H_SAMPLES);
    samples_table(r, res.sm7);
    r.note(NOTE_SAMPLES);
    cohesive_values_table(r, res.sm7);

    heads.section(r, H_LAYERS);
    layers_table(r, res.layers);
    const auto any_layer = [&res](auto pred) { return std::any_of(res.layers.begin(), res.layers.end(), pred); };
    // The layers decide whether the sentence appears, but its content comes from the sample
    // checks. It is written once however many layers are conditional.
    if (any_layer([](const LayerResult& l) { return l.stm7 == "C"; }))
        r.bullet(conditional_sentence(res.sm7));
    // Both codes must belong to the same layer: "B" by Standard 2800 and "NS" by Part 7. One layer
    // of each kind does not bring up the remark.
    if (any_layer([](const LayerResult& l) { return l.st2800 == "B" && l.stm7 == "NS"; }))
        r.bullet(BORDER_NOT_EVALUATED);
    const auto without = layers_where(res, no_sample);
    // The singular wording is chosen for exactly one layer, and with none there is no bullet.
    if (!without.empty())
        r.bullet(fill(without.size() == 1 ? NO_SAMPLE_ONE : NO_SAMPLE, {{"layers", layer_list(without)}}));
}

}  // namespace report_docx
