#include "report_docx/report/vocabulary.h"

#include <stdexcept>

#include "report_docx/report/numfmt.h"

namespace report_docx {

const std::string& label(const LabelTable& table, std::string_view code)
{
    const auto it = table.find(code);
    if (it == table.end())
        throw std::out_of_range("report: no label for the result code \"" + std::string(code) + "\"");
    return it->second;
}

std::string fill(std::string_view tmpl,
                 std::initializer_list<std::pair<std::string_view, std::string_view>> values)
{
    std::string out(tmpl);
    for (const auto& [name, value] : values) {
        const std::string key = "{" + std::string(name) + "}";
        for (std::size_t pos = out.find(key); pos != std::string::npos;
             pos = out.find(key, pos + value.size()))
            out.replace(pos, key.size(), value);
    }
    return out;
}

std::string _layer_name(const engine::Layer& layer)
{
    std::string cls = layer.uscs;
    for (char& c : cls)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string_view kind = txt::KIND_SAND;  // sands, organic soils, peat, no class
    if (cls == "FILL")
        kind = txt::KIND_FILL;
    else if (cls.starts_with('C'))
        kind = txt::KIND_CLAY;
    else if (cls.starts_with('M'))
        kind = txt::KIND_SILT;
    else if (cls.starts_with('G'))
        kind = txt::KIND_GRAVEL;
    return fill(txt::LAYER_RANGE,
                {{"kind", kind}, {"top", short_fa(layer.top)}, {"bot", short_fa(layer.bot)}});
}

std::string fs_fill(std::optional<double> fs) { return engine::fill_hex(engine::fs_fill(fs)); }

}  // namespace report_docx
