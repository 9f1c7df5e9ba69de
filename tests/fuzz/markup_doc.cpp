/*
 * Drives the report writer with arbitrary bytes and then checks what it saved. write() cuts the
 * input into fields, hands them to the writer's operations in turn and notes in an Expected what
 * the document must show for them. check_saved() reads the package back from disk and compares it
 * with that same Expected, so the caller has to save the document between the two calls. Text is
 * compared as an XML reader would deliver it, with line ends normalised and directional marks
 * removed from both sides.
 */
#include "markup_doc.h"

#include "fuzz_check.h"

#include "docx_testkit.h"

#include "report_docx/omml.h"
#include "report_docx/xmltext.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string_view>

using namespace fuzzcheck;

namespace fuzzdoc {
namespace {

// Returns at least one element, because the tail after the last separator is added even when it is
// empty: "a\tb\t" gives "a", "b" and "", and an empty string gives one empty text. Callers rely on
// this when they take element 0 unchecked.
std::vector<std::string> _split(std::string_view s, char sep)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = s.find(sep, start);
        out.emplace_back(s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return out;
        start = end + 1;
    }
}

// Values beyond limit are dropped. With the header's size as limit, a row is never longer than its
// header, though it may be shorter. An empty line still gives one empty cell.
std::vector<report_docx::Cell> _cells(const std::string& line, std::size_t limit)
{
    std::vector<report_docx::Cell> cells;
    for (std::string& value : _split(line, '\t')) {
        if (cells.size() == limit)
            break;
        // A value with a line break inside becomes a cell of several lines.
        if (value.find('\v') != std::string::npos) {
            std::vector<report_docx::Line> lines;
            for (std::string& l : _split(value, '\v'))
                lines.emplace_back(std::move(l));
            cells.emplace_back(std::move(lines));
        } else {
            cells.emplace_back(std::move(value));
        }
    }
    return cells;
}

// Only std::invalid_argument counts as a refusal. Another exception type passes on to the caller,
// and a normal return of the call reaches fail().
template <class F>
void _expect_refusal(F&& call, std::string_view what)
{
    try {
        call();
    } catch (const std::invalid_argument&) {
        return;
    }
    fail("writer accepted", what);
}

// Blank texts are kept, as Word keeps them.
constexpr unsigned PARSE = pugi::parse_default | pugi::parse_ws_pcdata;

/// A text as an XML reader sees it: line ends normalised to line feeds.
std::string _as_read(std::string s)
{
    // "a\r\nb\rc" becomes "a\nb\nc": a pair gives one line feed, and so does a lone carriage
    // return.
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') {
            out += '\n';
            if (i + 1 < s.size() && s[i + 1] == '\n')
                ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

/// \p s without the directional marks and isolates (U+200E, U+200F,
/// U+2066 to U+2069) that the writer puts around Latin runs in Persian text
/// so that they read in order; they change no letter.
std::string _unmarked(std::string s)
{
    // After an erase the search resumes at the same position, since the bytes behind the mark have
    // moved up to it; this also catches marks in a row.
    for (std::string_view mark : {"\u200E", "\u200F", "\u2066", "\u2067", "\u2068", "\u2069"})
        for (std::size_t at = s.find(mark); at != std::string::npos; at = s.find(mark, at))
            s.erase(at, mark.size());
    return s;
}

// Joins the runs without a separator, so a text that the writer split into several w:t elements
// still compares as one string.
std::string _text(pugi::xml_node node)
{
    std::string out;
    for (pugi::xpath_node t : node.select_nodes(".//w:t"))
        out += t.node().child_value();
    return _unmarked(out);
}

} // namespace

Expected write(report_docx::R& r, const std::uint8_t* data, std::size_t size)
{
    Expected expected;
    // Leaves before data[0] is read. Nothing is written in this case, not even the closing
    // equation, so the expected table count stays 0.
    if (size == 0)
        return expected;
    const unsigned flags = data[0];
    const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::vector<std::string> fields = _split(body, '\x1e');
    static const char* const ALIGNS[] = {"justify", "center", "right"};

    for (std::size_t k = 0; k < fields.size(); ++k) {
        const std::string& text = fields[k];
        // The first byte sets where the cycle of ten starts. With flags 7, fields 0 to 3 go to
        // operations 7, 8, 9 and 0.
        const unsigned op = (flags + k) % 10;
        // The first byte of the field serves twice: it stays part of the text and also picks the
        // options. An empty field gives 0.
        const unsigned char b = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
        switch (op) {
        case 0:
            // Operation 0 comes round again ten fields later; only the first header text is
            // written and expected.
            if (!expected.has_header) {
                r.header_footer(text);
                expected.has_header = true;
                expected.header = _as_read(report_docx::xml_safe(text));
            }
            break;
        case 1: {
            report_docx::ParaOptions opt;
            opt.bold = b & 1;
            opt.italic = b & 2;
            opt.align = ALIGNS[b % 3];
            // The size runs from 6 to 25. A field starting with "A" (65) is bold, not italic,
            // aligned right (65 % 3 = 2) and of size 11.
            opt.size = 6 + b % 20;
            opt.keep_next = b & 4;
            r.p(text, opt);
            // The field itself serves as the unknown align, unless it happens to spell one of the
            // three known ones.
            if (text != "justify" && text != "center" && text != "right") {
                opt.align = text;
                _expect_refusal([&] { r.p("x", opt); }, "an unknown align");
            }
            break;
        }
        case 2: r.bullet(text); break;
        // Gives negative numbers too: 100 bytes starting with "a" (97, odd) make -100 + 97 = -3.
        case 3: r.numbered(static_cast<int>(text.size()) * ((b & 1) ? -1 : 1) + b, text); break;
        case 4: r.note(text); break;
        case 5: r.table_caption(text); break;
        case 6:
            r.h1(text, b & 1);
            expected.verbatim.push_back(_as_read(report_docx::xml_safe(text)));
            break;
        case 7:
            r.h2(text);
            expected.verbatim.push_back(_as_read(report_docx::xml_safe(text)));
            break;
        case 8: {
            const std::vector<std::string> lines = _split(text, '\n');
            // lines[0] exists even for an empty field, so the header has at least one cell and at
            // most 12.
            const auto header = _cells(lines[0], 12);
            std::vector<std::vector<report_docx::Cell>> rows;
            for (std::size_t i = 1; i < lines.size(); ++i)
                rows.push_back(_cells(lines[i], header.size()));
            std::vector<double> widths;
            // One width from 1 to 9 per header cell. The line can have fewer bytes than cells, as
            // an empty line has one cell and no byte; the missing ones count as 0 and give width
            // 1.
            for (std::size_t i = 0; i < header.size(); ++i)
                widths.push_back(1 + (i < lines[0].size() ? static_cast<unsigned char>(lines[0][i]) % 9 : 0));
            report_docx::TableOptions opt;
            opt.first_col_shade = b & 1;
            opt.bold_first = b & 2;
            opt.text_left = b & 4;
            if (b & 8)
                opt.flag = [](const std::string& cell, int, int) -> std::optional<std::string> {
                    return report_docx::has_fa(cell) ? std::optional<std::string>("F8D7DA") : std::nullopt;
                };
            r.table(header, rows, widths, opt);
            ++expected.tables;
            auto longer = rows.empty() ? std::vector<report_docx::Cell>{} : rows.front();
            // Exactly one cell too many, since no row is longer than the header. The table was
            // counted once above, so a refused call that still left a table behind would show up
            // in check_saved().
            longer.resize(header.size() + 1, std::string("x"));
            _expect_refusal([&] { r.table(header, {longer}, widths, opt); }, "a row longer than its header");
            break;
        }
        case 9: {
            report_docx::RunOptions opt;
            opt.bold = b & 1;
            opt.italic = b & 2;
            opt.size = 6 + b % 20;
            r._runs(r.p(), text, opt);
            break;
        }
        }
    }
    // The particulars often end up inline next to an equation.
    r.eq(report_docx::mr(body));
    // The equation is counted as a table too, so any input that is not empty expects at least one.
    ++expected.tables;
    return expected;
}

void check_saved(const std::string& path, const Expected& expected)
{
    std::map<std::string, std::string> parts;
    try {
        parts = docx_test::read_package(QString::fromStdString(path));
    } catch (const std::runtime_error& e) {
        fail("saved package does not read back:", e.what());
    }
    for (const auto& [name, bytes] : parts) {
        if (name.size() < 4 || (name.substr(name.size() - 4) != ".xml" && name.substr(name.size() - 5) != ".rels"))
            continue;
        pugi::xml_document doc;
        const pugi::xml_parse_result ok = doc.load_buffer(bytes.data(), bytes.size(), PARSE);
        check(bool(ok), "part is not well-formed XML:", name + ": " + ok.description());
    }
    pugi::xml_document doc;
    const std::string& xml = parts.at("word/document.xml");
    doc.load_buffer(xml.data(), xml.size(), PARSE);
    const pugi::xml_node body = doc.document_element().child("w:body");

    int tables = 0;
    std::vector<std::string> paragraphs;
    // Looks at direct children of the body only; tables and paragraphs nested inside a table cell
    // are not counted or collected.
    for (pugi::xml_node block : body.children()) {
        if (std::string_view(block.name()) == "w:tbl")
            ++tables;
        else if (std::string_view(block.name()) == "w:p")
            paragraphs.push_back(_text(block));
    }
    check(tables == expected.tables, "table count differs");
    std::size_t at = 0;
    // Headings must appear in the order they were written, with other paragraphs allowed in
    // between. The position moves past each match, so two equal headings need two paragraphs.
    for (const std::string& heading : expected.verbatim) {
        while (at < paragraphs.size() && paragraphs[at] != _unmarked(heading))
            ++at;
        check(at < paragraphs.size(), "heading text lost or changed:", heading);
        ++at;
    }
    if (expected.has_header) {
        pugi::xml_document header;
        const std::string& hx = parts.at("word/header1.xml");
        header.load_buffer(hx.data(), hx.size(), PARSE);
        // Compares the text of the whole header part, so extra text beside the given one fails as
        // well.
        check(_text(header) == _unmarked(expected.header), "header text lost or changed:", expected.header);
    }
}

} // namespace fuzzdoc
