#include "app/project/projectfile.h"

#include "app/project/atomicwrite.h"
#include "app/project/jsonwriter.h"
#include "app/project/messages.h"
#include "app/project/structure.h"
#include "numtext/digits.h"

#include "engine/boreholes.h"
#include "engine/site.h"
#include "engine/site_params.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <optional>

namespace project {

namespace {

// A project is a few levels deep; anything far deeper is not one, and a
// document nested tens of thousands of levels would overflow the stack of
// every recursive walk (copying, comparing, writing) later on.
constexpr int max_depth = 64;

// Byte offset (1-based) of the first bracket beyond max_depth levels, if any.
// Brackets inside strings do not count; the text need not be valid JSON.
std::optional<std::size_t> too_deep_at(const std::string& text)
{
    int depth = 0;
    bool in_string = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > max_depth)
                return i + 1;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

// The reader's own description without its "[json.exception...] ... : " frame.
std::string reader_words(const std::string& what)
{
    std::string_view w = what;
    if (const auto close = w.find("] "); !w.empty() && w.front() == '[' && close != std::string_view::npos)
        w.remove_prefix(close + 2);
    if (const auto column = w.find("column "); column != std::string_view::npos)
        if (const auto colon = w.find(": ", column); colon != std::string_view::npos)
            w.remove_prefix(colon + 2);
    return std::string(w);
}

// Where the text stops being JSON (line and column counted from 1, in
// Persian digits) and what the reader expected there.
std::string syntax_fault(const std::string& text, const nlohmann::json::parse_error& e)
{
    const std::size_t end = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
    long long line = 1;
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < end; ++i)
        if (text[i] == '\n') {
            ++line;
            line_start = i + 1;
        }
    const long long column = static_cast<long long>(end - line_start) + 1;
    return msg::fill(msg::SYNTAX_AT, {numtext::fa_int(line), numtext::fa_int(column), reader_words(e.what())});
}

} // namespace

std::string to_text(const engine::ProjectDocument& doc)
{
    // Only a site can take another form; other documents are not copied.
    return engine::has_boreholes(doc) ? write_json(engine::file_form(doc)) : write_json(doc);
}

engine::ProjectDocument from_text(const std::string& utf8, const std::filesystem::path& file)
{
    const auto refuse = [&](const std::string& fault) {
        return FileError(msg::fill(msg::READ_FAILED, {msg::path_text(file), fault}));
    };
    if (const auto at = too_deep_at(utf8))
        throw refuse(msg::fill(msg::TOO_DEEP, {numtext::fa_int(max_depth), numtext::fa_int(static_cast<long long>(*at))}));
    engine::ProjectDocument doc;
    try {
        doc = engine::ProjectDocument::parse(utf8);
    } catch (const nlohmann::json::parse_error& e) {
        throw refuse(msg::fill(msg::NOT_JSON, {syntax_fault(utf8, e)}));
    } catch (const nlohmann::json::exception& e) {
        // out_of_range: a number beyond double (1e400)
        throw refuse(msg::fill(msg::NOT_JSON, {msg::fill(msg::NUMBER_OUT_OF_RANGE, {reader_words(e.what())})}));
    }
    if (auto fault = structure_fault(doc))
        throw refuse(*fault);
    return doc;
}

engine::ProjectDocument read_file(const std::filesystem::path& file)
{
    const auto refuse = [&](std::string_view text) {
        return FileError(msg::fill(msg::READ_FAILED,
            {msg::path_text(file), msg::fill(text, {msg::system_reason(std::error_code(errno, std::generic_category()))})}));
    };
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw refuse(msg::CANNOT_OPEN);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw refuse(msg::CANNOT_READ);
    return from_text(text, file);
}

void write_file(const std::filesystem::path& file, const engine::ProjectDocument& doc)
{
    std::string text;
    try {
        text = to_text(doc);
    } catch (const nlohmann::json::exception& e) {
        throw FileError(msg::fill(msg::WRITE_FAILED,
            {msg::path_text(file), msg::fill(msg::CANNOT_ENCODE, {e.what()})}));
    }
    if (auto fault = replace_file(file, text))
        throw FileError(msg::fill(msg::WRITE_FAILED, {msg::path_text(file), *fault}));
}

engine::ProjectDocument new_template()
{
    using Doc = engine::ProjectDocument;
    Doc info = Doc::object();
    info["title"] = std::string(msg::TEMPLATE_TITLE);

    Doc site = Doc::object();
    for (const engine::SiteParam& p : engine::SITE_PARAMS)
        site[std::string(p.key)] = p.fields == 1 ? Doc(p.template_value.value()) : Doc(engine::DEFAULT_MAGS);
    site["fc_missing"] = std::string(engine::code(engine::FcMissing::Nearest));

    Doc doc = Doc::object();
    doc["info"] = std::move(info);
    doc["site"] = std::move(site);
    doc["layers"] = Doc::array();
    doc["samples"] = Doc::array();
    doc["spt"] = Doc::array();
    return doc;
}

} // namespace project
