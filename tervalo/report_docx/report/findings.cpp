#include "report_docx/report/findings.h"

#include "report_docx/report/numfmt.h"
#include "report_docx/report/vocabulary.h"

namespace report_docx {

bool any_liquefaction(const engine::AnalysisResult& res)
{
    for (const auto& [M, zone] : res.zones)
        if (!zone.nceer.empty() || !zone.ib.empty())
            return true;
    return false;
}

bool not_assessed(const engine::LayerResult& layer)
{
    return !layer.evaluate && layer.st2800 == "-";
}

std::vector<const engine::LayerResult*> layers_where(
    const engine::AnalysisResult& res, const std::function<bool(const engine::LayerResult&)>& keep)
{
    std::vector<const engine::LayerResult*> out;
    for (const engine::LayerResult& l : res.layers)
        if (keep(l))
            out.push_back(&l);
    return out;
}

std::string layer_list(const std::vector<const engine::LayerResult*>& layers)
{
    std::vector<std::string> names;
    for (const engine::LayerResult* l : layers)
        names.push_back(_layer_name(*l));
    return join(names, txt::LIST_SEP);
}

std::string empty_reason(engine::EmptyProfile why)
{
    switch (why) {
    case engine::EmptyProfile::NoTest: return std::string(txt::REASON_NO_TEST);
    case engine::EmptyProfile::AllAboveWater: return std::string(txt::REASON_ALL_DRY);
    case engine::EmptyProfile::NoneEvaluated: return std::string(txt::REASON_NONE_EVALUATED);
    }
    return {};
}

engine::LayerFs layer_fs(const engine::LayerResult& layer, double M)
{
    const auto it = layer.fs.find(M);
    return it == layer.fs.end() ? engine::LayerFs{} : it->second;
}

}  // namespace report_docx
