// Chapter 7: recommendations.

#include <string>
#include <vector>

#include "report_docx/report/chapters.h"
#include "report_docx/report/findings.h"
#include "report_docx/report/vocabulary.h"

namespace report_docx {

// Collects the items in the order they are printed. The first three depend on the results and the
// last two are always added, so the list is never empty.
std::vector<std::string> recommendations(const engine::AnalysisResult& res)
{
    using namespace txt::ch7;
    using engine::LayerResult;
    std::vector<std::string> items;
    if (any_liquefaction(res))
        items.emplace_back(REC_FOUNDATION);
    // One layer coded "C" by Part 7 is enough for this item.
    if (!layers_where(res, [](const LayerResult& l) { return l.stm7 == "C"; }).empty())
        items.emplace_back(REC_ATTERBERG);
    // Evaluated layers with one test or none count as thin here, whatever their thickness.
    const auto thin = layers_where(res, [](const LayerResult& l) { return l.evaluate && l.n_spt <= 1; });
    if (!thin.empty())
        items.push_back(fill(REC_THIN_LAYERS, {{"layers", layer_list(thin)}}));
    items.emplace_back(REC_DEEP_FOUNDATION);
    items.emplace_back(REC_HAMMER);
    return items;
}

void write_chapter7(R& r, const engine::AnalysisResult& res)
{
    r.h1(txt::ch7::H1);
    const std::vector<std::string> items = recommendations(res);
    // Numbers follow the position in the list, so they stay consecutive when a conditional item is
    // left out.
    for (std::size_t i = 0; i < items.size(); ++i)
        r.numbered(static_cast<int>(i) + 1, items[i]);
}

}  // namespace report_docx
