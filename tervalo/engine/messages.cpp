/**
 * \file messages.cpp
 * \brief Filling of the engine's Persian texts.
 */
#include "engine/messages.h"

#include "numtext/digits.h"
#include "numtext/format.h"

namespace engine::msg {

std::string fa_number(double x) { return numtext::fa(numtext::general(x, 6)); }

std::string fill(std::string_view text,
                 const std::vector<std::pair<std::string_view, std::string>>& values)
{
    std::string out(text);
    for (const auto& [key, value] : values) {
        const std::string token = "{" + std::string(key) + "}";
        // The search resumes after the inserted text, so a value that contains its own token, such
        // as a name holding {name}, is not expanded again and the loop ends.
        for (auto pos = out.find(token); pos != std::string::npos;
             pos = out.find(token, pos + value.size()))
            out.replace(pos, token.size(), value);
    }
    return out;
}

} // namespace engine::msg
