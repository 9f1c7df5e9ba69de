/**
 * \file messages.cpp
 * \brief Filling of the engine's Persian texts.
 */
#include "engine/messages.h"

#include <cstdio>

namespace engine::msg {

std::string fa_number(double x)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", x);
    static constexpr const char* digits[] = {"۰", "۱", "۲", "۳", "۴", "۵", "۶", "۷", "۸", "۹"};
    std::string out;
    for (const char* c = buf; *c; ++c) {
        if (*c >= '0' && *c <= '9')
            out += digits[*c - '0'];
        else if (*c == '.')
            out += "٫";
        else
            out += *c;
    }
    return out;
}

std::string fill(std::string_view text,
                 const std::vector<std::pair<std::string_view, std::string>>& values)
{
    std::string out(text);
    for (const auto& [key, value] : values) {
        const std::string token = "{" + std::string(key) + "}";
        for (auto pos = out.find(token); pos != std::string::npos;
             pos = out.find(token, pos + value.size()))
            out.replace(pos, token.size(), value);
    }
    return out;
}

} // namespace engine::msg
