/*
 * Turns result codes, templates and layer data into the report's wording, and printed factors of
 * safety into fill colours. label() and fill() are plain lookups and replacements without state;
 * the layer name is built with fill() from a kind and two depths.
 */
#include "report_docx/report/vocabulary.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/hand_value.h"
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
    // Names are replaced in the order given. The search resumes after the inserted value, so a
    // value containing its own placeholder cannot loop, but a later name is still replaced inside
    // an earlier value.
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
    // FILL must match whole; otherwise the first letter decides, so CL is clay while SC stays
    // sand.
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

std::optional<std::string> _fsflag(std::string_view text, double target)
{
    std::string_view s = text;
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    // std::from_chars accepts no leading plus sign.
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    double v = 0.0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be a finite number: "1.2x" gets no colour.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) {
        if (text == "NL")
            return std::string(C_GRN);
        return std::nullopt;
    }
    if (v < target)
        return std::string(C_RED);
    // For a target of 1, 0.99 is red, 1.2 yellow and 1.3 green.
    if (v < engine::hand_value(1.25 * target))
        return std::string(C_YEL);
    return std::string(C_GRN);
}

}  // namespace report_docx
