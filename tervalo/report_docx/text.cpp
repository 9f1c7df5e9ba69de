#include "report_docx/text.h"

#include <cstdio>
#include <stdexcept>

namespace report_docx {

std::string Rgb::hex() const
{
    char buf[7];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", r, g, b);
    return buf;
}

Rgb Rgb::from_hex(std::string_view hex)
{
    auto digit = [&](char c) -> unsigned {
        if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
        if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
        if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
        throw std::invalid_argument("colour \"" + std::string(hex) + "\" is not six hex digits");
    };
    if (hex.size() != 6) throw std::invalid_argument("colour \"" + std::string(hex) + "\" is not six hex digits");
    auto byte = [&](size_t i) { return static_cast<unsigned char>(digit(hex[i]) * 16 + digit(hex[i + 1])); };
    return Rgb{byte(0), byte(2), byte(4)};
}

bool has_fa(std::string_view s)
{
    // The code points U+0600..U+06FF are exactly the two-byte UTF-8
    // sequences with a lead byte D8..DB.
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        const auto b1 = static_cast<unsigned char>(s[i + 1]);
        if (b0 >= 0xD8 && b0 <= 0xDB && (b1 & 0xC0) == 0x80) return true;
    }
    return false;
}

namespace {

// The code point at s[i] and its length in bytes (1 for a malformed byte).
char32_t decode(std::string_view s, size_t i, size_t& len)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    len = 1;
    if (b0 < 0x80) return b0;
    size_t n = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 1;
    if (n == 1 || i + n > s.size()) return 0xFFFD;
    char32_t c = b0 & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (b & 0x3F);
    }
    len = n;
    return c;
}

bool latin_letter(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||  // Latin-1 and Extended-A/B letters
           (c >= 0x391 && c <= 0x3C9);                              // Greek letters
}

bool ascii_digit(char32_t c) { return c >= '0' && c <= '9'; }

// Signs that stay inside a Latin run when they touch it: primes,
// superscripts and subscripts of units and symbols.
bool attached_sign(char32_t c)
{
    return c == '\'' || c == 0x2032 || c == 0xB2 || c == 0xB3 || c == 0xB9 || (c >= 0x2070 && c <= 0x209F) ||
           c == '_';
}

// Signs that may stand between the parts of one Latin run.
bool joining_sign(char32_t c)
{
    return c == ' ' || c == '(' || c == ')' || c == '.' || c == '/' || c == '-' || c == '&' || c == '+' ||
           c == ',' || c == '=' || c == '*' || c == ':' || c == 0xA0;
}

constexpr char32_t LRI_CP = 0x2066, FSI_CP = 0x2068;  // isolates opened by hand, closed by U+2069

// End of the Latin run that begins at i.
size_t latin_run_end(std::string_view s, size_t i)
{
    size_t end = i;  // end of what the run holds for certain
    size_t j = i;
    bool blank_since_end = false;
    while (j < s.size()) {
        size_t len = 0;
        const char32_t c = decode(s, j, len);
        if (latin_letter(c) || attached_sign(c) ||
            (ascii_digit(c) && !blank_since_end)) {
            end = j + len;
            blank_since_end = false;
        } else if (joining_sign(c)) {
            if (c == ' ' || c == 0xA0) blank_since_end = true;
        } else {
            break;
        }
        j += len;
    }
    // A closing bracket right after the run closes one opened inside it.
    int open = 0;
    for (size_t k = i; k < end; ++k) open += s[k] == '(' ? 1 : s[k] == ')' ? -1 : 0;
    while (open > 0 && end < s.size() && s[end] == ')') {
        ++end;
        --open;
    }
    return end;
}

}  // namespace

std::vector<Stretch> latin_runs(std::string_view s)
{
    std::vector<Stretch> out;
    size_t start = 0;  // beginning of the current Persian stretch
    size_t i = 0;
    const auto push = [&](size_t from, size_t to, bool latin) {
        if (to > from) out.push_back({s.substr(from, to - from), latin});
    };
    while (i < s.size()) {
        size_t len = 0;
        const char32_t c = decode(s, i, len);
        size_t end = i;
        if (c == LRI_CP || c == FSI_CP) {
            const size_t close = s.find("\u2069", i + len);
            if (close != std::string_view::npos) end = close + std::string_view("\u2069").size();
        } else if (latin_letter(c)) {
            end = latin_run_end(s, i);
        } else if (c == '(' && i + 1 < s.size()) {
            size_t next_len = 0;
            if (latin_letter(decode(s, i + 1, next_len))) {
                end = latin_run_end(s, i);
                // an opening bracket the run does not close stays in the sentence
                int open = 0;
                for (size_t k = i; k < end; ++k) open += s[k] == '(' ? 1 : s[k] == ')' ? -1 : 0;
                if (open > 0) {
                    i += len;
                    continue;
                }
            }
        }
        if (end > i) {
            push(start, i, false);
            push(i, end, true);
            i = end;
            start = end;
        } else {
            i += len;
        }
    }
    push(start, s.size(), false);
    // A Latin run right inside a pair of brackets takes the brackets: the
    // pair then reads with it, and no line breaks after the opening one.
    std::vector<Stretch> joined;
    for (std::size_t k = 0; k < out.size(); ++k) {
        Stretch cur = out[k];
        if (cur.latin && !joined.empty() && !joined.back().latin && joined.back().text.ends_with('(') &&
            k + 1 < out.size() && out[k + 1].text.starts_with(')')) {
            Stretch& before = joined.back();
            before.text.remove_suffix(1);
            cur.text = std::string_view(cur.text.data() - 1, cur.text.size() + 2);
            out[k + 1].text.remove_prefix(1);
            if (before.text.empty())
                joined.pop_back();
        }
        if (!cur.text.empty())
            joined.push_back(cur);
    }
    std::erase_if(joined, [](const Stretch& st) { return st.text.empty(); });
    return joined;
}

}  // namespace report_docx
