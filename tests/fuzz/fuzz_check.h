/**
 * \file fuzz_check.h
 * \brief Checks shared by the fuzz targets: a failed check aborts with a
 *   message, which libFuzzer records as a crash and the replay test as a
 *   failure.
 */
#pragma once

#include "engine/document.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzzcheck {

/// Stops the run: the input broke a rule.
[[noreturn]] inline void fail(std::string_view what, std::string_view detail = {})
{
    std::fprintf(stderr, "fuzz check failed: %.*s %.*s\n", int(what.size()), what.data(),
                 int(detail.size()), detail.data());
    std::abort();
}

inline void check(bool ok, std::string_view what, std::string_view detail = {})
{
    if (!ok)
        fail(what, detail);
}

/// True when \p s holds a letter of the Arabic block (Persian text).
inline bool has_persian(std::string_view s)
{
    // U+0600..U+06FF are encoded as 0xD8 0x80 .. 0xDB 0xBF.
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0xD8 && c <= 0xDB)
            return true;
    }
    return false;
}

/// A message for the user: not empty and in Persian.
inline void check_message(std::string_view message, std::string_view where)
{
    check(!message.empty(), "empty message from", where);
    check(has_persian(message), "message not in Persian from", std::string(where) + ": " + std::string(message));
}

/// Every number in \p v is finite; \p path names the member in the failure.
inline void check_finite(const engine::ProjectDocument& v, const std::string& path = "$")
{
    if (v.is_number_float()) {
        if (!std::isfinite(v.get<double>()))
            fail("non-finite number at", path);
    } else if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it)
            check_finite(it.value(), path + "." + it.key());
    } else if (v.is_array()) {
        for (std::size_t i = 0; i < v.size(); ++i)
            check_finite(v[i], path + "[" + std::to_string(i) + "]");
    }
}

} // namespace fuzzcheck
