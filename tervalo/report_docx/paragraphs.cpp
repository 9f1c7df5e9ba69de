// R's paragraph operations and the inline markup.

#include <stdexcept>
#include <string>

#include "report_docx/body.h"
#include "report_docx/labels.h"
#include "report_docx/markup.h"
#include "report_docx/oxml.h"
#include "report_docx/package.h"
#include "report_docx/r.h"
#include "report_docx/units.h"

namespace report_docx {

using oxml::child;

namespace {

// Length of a complete match beginning at i, or 0.
size_t match_at(std::string_view s, size_t i)
{
    for (const auto& [open, close] : {std::pair{'*', '*'}, std::pair{'{', '}'}}) {
        if (i + 1 >= s.size() || s[i] != open || s[i + 1] != open) continue;
        const size_t j = s.find(close, i + 2);
        if (j != std::string_view::npos && j > i + 2 && j + 1 < s.size() && s[j + 1] == close) return j + 2 - i;
    }
    return 0;
}

bool enclosed(std::string_view s, std::string_view open, std::string_view close)
{
    return s.size() >= open.size() + close.size() && s.starts_with(open) && s.ends_with(close);
}

Piece classify(std::string_view s)
{
    // Only a piece that also ends with its closing pair is stripped: a lone
    // "{{" or "**" stays visible instead of losing the text around it.
    if (enclosed(s, "{{", "}}")) return {Piece::Math, s.substr(2, s.size() - 4)};
    if (enclosed(s, "**", "**")) return {Piece::Bold, s.substr(2, s.size() - 4)};
    return {Piece::Plain, s};
}

const char* jc_of_align(std::string_view align)
{
    if (align == "justify") return "both";
    if (align == "center") return "center";
    if (align == "right") return "left";  // start edge of a right-to-left paragraph
    throw std::invalid_argument("unknown paragraph alignment \"" + std::string(align) +
                                "\" (expected \"justify\", \"center\" or \"right\")");
}

}  // namespace

std::vector<Piece> split_markup(std::string_view text)
{
    std::vector<Piece> pieces;
    size_t start = 0;  // beginning of the current stretch
    size_t i = 0;
    while (i < text.size()) {
        const size_t len = match_at(text, i);
        if (len == 0) {
            ++i;
            continue;
        }
        if (i > start) pieces.push_back(classify(text.substr(start, i - start)));
        pieces.push_back(classify(text.substr(i, len)));
        i += len;
        start = i;
    }
    if (text.size() > start) pieces.push_back(classify(text.substr(start)));
    return pieces;
}

void R::_runs(pugi::xml_node para, std::string_view text, const RunOptions& opt)
{
    const std::optional<std::string> color = opt.color ? std::optional(opt.color->hex()) : std::nullopt;
    // In Persian text a piece after one that ends in a Latin run begins
    // with RLM, as add_runs does inside a piece.
    const bool persian = has_fa(text);
    bool after_latin = false;
    for (const Piece& piece : split_markup(text)) {
        if (piece.kind == Piece::Math) {
            const auto it = INLINE.find(piece.text);
            append_math(para, omath(it != INLINE.end() ? it->second : mr(piece.text)));
            after_latin = false;
            continue;
        }
        const bool bold = piece.kind == Piece::Bold || opt.bold;
        const std::vector<Stretch> stretches = latin_runs(piece.text);
        const bool starts_latin = !stretches.empty() && stretches.front().latin;
        std::string t;
        if (persian && after_latin && !starts_latin) t = RLM;
        t += piece.text;
        add_runs(para, t, opt.size, bold, opt.italic, color, persian || has_fa(piece.text));
        after_latin = persian && !stretches.empty() && stretches.back().latin;
    }
}

pugi::xml_node R::p(std::string_view text, const ParaOptions& opt)
{
    const char* jc = jc_of_align(opt.align);  // fails before anything is added
    pugi::xml_node para = doc->append_block("w:p");
    if (!opt.ltr)
        _rtl_para(para);
    pugi::xml_node ppr = child(para, "w:pPr");
    set_jc(ppr, opt.ltr && std::string_view(jc) == "left" ? "right" : jc);
    set_spacing(ppr, units::twips_from_pt(opt.before), units::twips_from_pt(opt.after));
    oxml::set_on_off(ppr, "w:keepNext", opt.keep_next);
    _runs(para, text, {opt.size, opt.bold, opt.italic, opt.color});
    return para;
}

void R::h1(std::string_view text, bool new_page)
{
    // A new page needs no spacer after a table at the foot of the last one:
    // alone on a page of its own it would leave that page blank.
    if (new_page) {
        pugi::xml_node last = doc->sect_pr.previous_sibling();
        if (std::string_view(last.name()) == "w:p" && !last.child("w:r") &&
            std::string_view(last.previous_sibling().name()) == "w:tbl")
            doc->body.remove_child(last);
    }
    pugi::xml_node para = doc->append_block("w:p");
    pugi::xml_node ppr = child(para, "w:pPr");
    oxml::set_val(ppr, "w:pStyle", "Heading1");
    oxml::set_on_off(ppr, "w:pageBreakBefore", new_page);
    _rtl_para(para);
    set_jc(ppr, "left");
    oxml::set_border(child(ppr, "w:pBdr"), "w:bottom", "single", 8, 4, C_HEADING_RULE);
    add_runs(para, text, 16, true, false, NAVY.hex(), true);
    mark_contents(para, 0, 1, text);
}

void R::h2(std::string_view text)
{
    pugi::xml_node para = doc->append_block("w:p");
    pugi::xml_node ppr = child(para, "w:pPr");
    oxml::set_val(ppr, "w:pStyle", "Heading2");
    _rtl_para(para);
    set_jc(ppr, "left");
    add_runs(para, text, 13.5, true, false, BLUE.hex(), true);
    mark_contents(para, 0, 2, text);
}

void R::h3(std::string_view text)
{
    // Only a document with such a heading has the style.
    add_heading3_style(doc->styles);
    pugi::xml_node para = doc->append_block("w:p");
    pugi::xml_node ppr = child(para, "w:pPr");
    oxml::set_val(ppr, "w:pStyle", "Heading3");
    _rtl_para(para);
    set_jc(ppr, "left");
    add_runs(para, text, 12, true, false, BLUE.hex(), true);
}

pugi::xml_node R::bullet(std::string_view text)
{
    pugi::xml_node para = p("", {.after = 3});
    pugi::xml_node ppr = child(para, "w:pPr");
    oxml::set_val(ppr, "w:pStyle", "ListBullet");
    set_jc(ppr, "both");
    _runs(para, text);
    return para;
}

void R::numbered(int i, std::string_view text)
{
    pugi::xml_node para = p("", {.after = 3});
    std::string t = fa(i);
    t += ". ";
    t += text;
    _runs(para, t);
}

pugi::xml_node R::note(std::string_view text)
{
    pugi::xml_node para = p(text, {.size = 9.5, .italic = true, .color = GREY, .after = 8});
    // A note belongs to what stands above it: keep that with the note, and
    // when it is a table (with its spacer), the table's last row too, so that
    // a page never starts with a table's note alone.
    pugi::xml_node prev = para.previous_sibling();
    if (std::string_view(prev.name()) == "w:p") {
        oxml::set_on_off(child(prev, "w:pPr"), "w:keepNext", true);
        prev = prev.previous_sibling();
        if (std::string_view(prev.name()) == "w:tbl") {
            pugi::xml_node last_row = prev.last_child();
            if (std::string_view(last_row.name()) == "w:tr")
                for (pugi::xml_node tc : last_row.children("w:tc"))
                    for (pugi::xml_node cp : tc.children("w:p"))
                        oxml::set_on_off(child(cp, "w:pPr"), "w:keepNext", true);
        }
    }
    return para;
}

void R::page_break()
{
    pugi::xml_node br = doc->append_block("w:p").append_child("w:r").append_child("w:br");
    oxml::set(br, "w:type", "page");
}

namespace {

std::string caption_text(std::string_view number, std::string_view caption)
{
    std::string t = labels::TABLE;
    t += ' ';
    t += number;
    t += labels::CAPTION_DASH;
    t += caption;
    return t;
}

const ParaOptions CAPTION{.size = 10.5, .bold = true, .color = NAVY, .align = "center", .after = 3, .before = 6,
                          .keep_next = true};

}  // namespace

pugi::xml_node R::table_caption(std::string_view caption)
{
    ++tn;
    const std::string text = caption_text(fa(tn), caption);
    pugi::xml_node para = p(text, CAPTION);
    mark_contents(para, 1, 1, text);
    return para;
}

pugi::xml_node R::appendix_table_caption(std::string_view caption)
{
    ++an;
    const std::string text = caption_text(labels::APPENDIX_PREFIX + fa(an), caption);
    pugi::xml_node para = p(text, CAPTION);
    mark_contents(para, 1, 1, text);
    return para;
}

}  // namespace report_docx
