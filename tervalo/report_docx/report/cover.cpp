// Cover page and page header.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/input.h"
#include "report_docx/report/chapters.h"
#include "report_docx/report/vocabulary.h"

namespace report_docx {

namespace {

/// A particular of the report as typed; absent when the member is missing
/// (or null).
std::optional<std::string> particular(const engine::ProjectDocument& info, std::string_view key)
{
    const engine::ProjectDocument& v = engine::member(info, key);
    if (v.is_null())
        return std::nullopt;
    return engine::text_of(v);
}

/// Characters (code points) of the page header that fit on its one line:
/// 17 cm at 9 pt, with room to spare for wide letters.
constexpr std::size_t HEADER_LINE = 90;
/// The most of the line the title may take when the project needs room.
constexpr std::size_t HEADER_TITLE_SHARE = 55;

std::size_t code_points(std::string_view s)
{
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

/// \p s cut to at most \p n code points, at the last blank that leaves at
/// least half of them (else inside a word), with "…" added; \p s itself
/// when it fits.
std::string shortened(std::string_view s, std::size_t n)
{
    if (code_points(s) <= n)
        return std::string(s);
    std::size_t kept = 0, end = 0, last_blank = 0;
    const std::size_t room = n > 0 ? n - 1 : 0;  // one for the ellipsis
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
            continue;
        if (kept == room) {
            end = i;
            break;
        }
        if (s[i] == ' ' && kept >= room / 2)
            last_blank = i;
        ++kept;
    }
    std::string out(s.substr(0, last_blank > 0 ? last_blank : end));
    while (!out.empty() && (out.back() == ' ' || out.back() == ','))
        out.pop_back();
    return out + "\u2026";
}

}  // namespace

std::string header_text(const engine::ProjectDocument& info)
{
    // One line whatever the particulars: a long title, then a long project
    // name, is shortened with an ellipsis.
    std::string title = particular(info, "title").value_or(std::string(txt::HEADER_TITLE));
    const std::string project = particular(info, "project").value_or("");
    const std::size_t sep = code_points(txt::HEADER_SEP);
    if (code_points(title) + sep + code_points(project) <= HEADER_LINE)
        return title + std::string(txt::HEADER_SEP) + project;
    title = shortened(title, std::max(HEADER_TITLE_SHARE, HEADER_LINE - sep - std::min(code_points(project), HEADER_LINE - sep)));
    return title + std::string(txt::HEADER_SEP) + shortened(project, HEADER_LINE - sep - code_points(title));
}

void write_properties(R& r, const engine::ProjectDocument& info)
{
    std::string subject = particular(info, "project").value_or("");
    if (const std::string borehole = particular(info, "borehole").value_or(""); !borehole.empty())
        subject += (subject.empty() ? std::string() : std::string(txt::HEADER_SEP)) + borehole;
    r.properties(particular(info, "title").value_or(std::string(txt::cover::TITLE)), subject,
                 particular(info, "author").value_or(""));
}

void write_cover(R& r, const engine::ProjectDocument& info)
{
    using namespace txt::cover;
    for (int i = 0; i < 5; ++i)
        r.p("", {.after = 12});
    r.p(KICKER, {.size = 13, .color = GREY, .align = "center", .after = 10});
    r.p(particular(info, "title").value_or(std::string(TITLE)),
        {.size = 22, .bold = true, .color = NAVY, .align = "center", .after = 8});
    r.p(SUBTITLE, {.size = 14, .align = "center", .after = 40});

    const auto value = [&](std::string_view key) { return particular(info, key).value_or(""); };
    std::vector<std::vector<Cell>> rows{
        {std::string(PROJECT), value("project")},
        {std::string(ADDRESS), value("address")},
        {std::string(CLIENT), value("client")},
        {std::string(SOURCE), value("source")},
        {std::string(BOREHOLE), value("borehole")},
    };
    if (const std::string company = value("company"); !company.empty())
        rows.push_back({std::string(COMPANY), company});
    const std::string author = value("author");
    rows.push_back({std::string(AUTHOR), author.empty() ? std::string(txt::DASH) : author});
    rows.push_back({std::string(DATE), value("date")});
    r.table({std::string(COL_ITEM), std::string(COL_VALUE)}, rows, {3, 7},
            {.size = 11, .first_col_shade = true, .bold_first = true, .text_left = true});
    r.page_break();
}

}  // namespace report_docx
