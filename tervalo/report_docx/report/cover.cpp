// Cover page and page header.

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

}  // namespace

std::string header_text(const engine::ProjectDocument& info)
{
    return particular(info, "title").value_or(std::string(txt::HEADER_TITLE)) + std::string(txt::HEADER_SEP) +
           particular(info, "project").value_or("");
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
