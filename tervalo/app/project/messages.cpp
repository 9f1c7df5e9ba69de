#include "app/project/messages.h"

#include <vector>

namespace project::msg {

std::string fill(std::string_view text, std::initializer_list<std::string> args)
{
    const std::vector<std::string> values(args);
    std::string out(text);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string key = "{" + std::to_string(i) + "}";
        for (auto pos = out.find(key); pos != std::string::npos;
             pos = out.find(key, pos + values[i].size()))
            out.replace(pos, key.size(), values[i]);
    }
    return out;
}

std::string path_text(const std::filesystem::path& p)
{
    const std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

std::string fa_int(long long n)
{
    static constexpr const char* DIGITS[] = {"۰", "۱", "۲", "۳", "۴", "۵", "۶", "۷", "۸", "۹"};
    std::string out;
    for (char c : std::to_string(n))
        out += (c >= '0' && c <= '9') ? DIGITS[c - '0'] : std::string(1, c);
    return out;
}

} // namespace project::msg
