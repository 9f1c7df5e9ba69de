/**
 * \file fuzz_input.cpp
 * \brief Fuzz target: engine::num, engine::pi_state and engine::spt_N on
 *   arbitrary text, arbitrary JSON values and arbitrary doubles.
 *
 * Rules: nothing throws; a number read is finite; the text and the JSON
 * string forms of one text read alike; `def` comes back exactly when nothing
 * was read; a PI state is one of its three forms with its value; spt_N is
 * `n` when that reads, else the finite sum of `n2` and `n3`, else absent.
 */
#include "fuzz_check.h"

#include "engine/input.h"
#include "engine/spt_row.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

using namespace fuzzcheck;
using engine::ProjectDocument;

namespace {

void check_num(const ProjectDocument& v, const std::string& label)
{
    const auto n = engine::num(v);
    if (n)
        check(std::isfinite(*n), "num gave a non-finite value for", label);
    const auto d = engine::num(v, 7.25);
    check(d.has_value() && (n ? *d == *n : *d == 7.25), "num with a default disagrees for", label);
}

void check_pi(const ProjectDocument& v, const std::string& label)
{
    const engine::PiState s = engine::pi_state(v);
    if (s.state == "np")
        check(s.value == 0.0, "non-plastic PI without the value 0 for", label);
    else if (s.state == "num")
        check(s.value && std::isfinite(*s.value) && s.value == engine::num(v), "numeric PI is not num() for", label);
    else
        check(s.state == "unknown" && !s.value, "unknown PI state for", label);
}

void check_spt(const ProjectDocument& row, const std::string& label)
{
    const auto N = engine::spt_N(row);
    const auto n = engine::num(engine::member(row, "n"));
    const auto n2 = engine::num(engine::member(row, "n2"));
    const auto n3 = engine::num(engine::member(row, "n3"));
    // Refusal notation in a cell ("R", "50/10", ">50" …) reads as N = 50.
    const auto refusal = [&row](const char* key) {
        return engine::blow_cell(engine::member(row, key)).kind == engine::BlowKind::Refusal;
    };
    if (N)
        check(std::isfinite(*N), "spt_N gave a non-finite value for", label);
    if (n)
        check(N == n, "spt_N does not take the direct N for", label);
    else if (refusal("n"))
        check(N == 50.0, "spt_N does not read a refusal in N as 50 for", label);
    else if (n2 && n3 && std::isfinite(*n2 + *n3))
        check(N == *n2 + *n3, "spt_N is not n2 + n3 for", label);
    else if (refusal("n1") || refusal("n2") || refusal("n3"))
        check(N == 50.0, "spt_N does not read a refusal in a count as 50 for", label);
    else
        check(!N, "spt_N present without a readable N or a refusal for", label);
}

void check_value(const ProjectDocument& v, const std::string& label)
{
    check_num(v, label);
    check_pi(v, label);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    // The text typed into a field or a cell.
    const auto typed = engine::num(std::string_view(text));
    check(typed == engine::num(ProjectDocument(text)), "text and JSON string read differently", text);
    check(typed == engine::num(text.c_str()) || text.find('\0') != std::string::npos,
          "C string reads differently", text);
    check_value(ProjectDocument(text), text);

    // The bytes as a double, as a file or a widget may hold one.
    if (size >= sizeof(double)) {
        double x;
        std::memcpy(&x, data, sizeof x);
        const auto n = engine::num(x);
        check(std::isfinite(x) ? n == x : !n, "num of a double", text);
        check_value(ProjectDocument(x), "double");
    }

    // The text as a JSON value, whatever a file holds in a member.
    const ProjectDocument parsed = ProjectDocument::parse(text, nullptr, false);
    if (!parsed.is_discarded()) {
        check_value(parsed, text);
        check_spt(parsed, text);
        if (parsed.is_array())
            for (const auto& v : parsed)
                check_value(v, text);
    }

    // Three TAB-separated values as the n, n2 and n3 of an SPT row, each as
    // text or, when it parses, as the JSON value.
    ProjectDocument row = ProjectDocument::object();
    std::size_t start = 0;
    for (const char* key : {"n", "n2", "n3"}) {
        const std::size_t end = std::min(text.find('\t', start), text.size());
        const std::string part = start <= text.size() ? text.substr(start, end - start) : std::string();
        start = end + 1;
        const ProjectDocument as_json = ProjectDocument::parse(part, nullptr, false);
        row[key] = !as_json.is_discarded() && !as_json.is_structured() ? as_json : ProjectDocument(part);
        if (part.empty())
            row[key] = nullptr;
    }
    check_spt(row, text);
    return 0;
}
