/*
 * Builds Office Math markup as strings and parses it once at the end. mr and mtext turn plain text
 * into escaped runs, the structure helpers nest such fragments, and omath joins them under one
 * m:oMath root. Fragments use the m prefix without declaring it, so they are well-formed only
 * inside that root.
 */
#include "report_docx/omml.h"

#include <stdexcept>

#include "report_docx/xmltext.h"

namespace report_docx {

namespace {

struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

// The 5 reserved characters are the brackets and slash of "<", ">", "</" and ">".
std::string wrap(std::string_view tag, std::string_view inner)
{
    std::string out;
    out.reserve(inner.size() + 2 * tag.size() + 5);
    out.append("<").append(tag).append(">").append(inner).append("</").append(tag).append(">");
    return out;
}

}  // namespace

std::string mr(std::string_view text)
{
    // The XML library writes the text, escaping "&", "<" and ">".
    pugi::xml_document d;
    pugi::xml_node t = d.append_child("m:r").append_child("m:t");
    t.append_attribute("xml:space").set_value("preserve");
    t.text().set(xml_safe(text).c_str());
    StringWriter w;
    d.save(w, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    // The explicit move is needed because a member of a local object is not moved implicitly on
    // return.
    return std::move(w.out);
}

std::string mtext(std::string_view text)
{
    std::string run = mr(text);
    // Relies on mr's output starting with exactly "<m:r>", unindented and without attributes;
    // m:rPr must come before m:t.
    run.insert(std::string_view("<m:r>").size(), "<m:rPr><m:nor/></m:rPr>");
    return run;
}

// Here and in msup, mfrac and mpar the arguments are finished markup and are not escaped; raw text
// must go through mr first, as S does.
std::string msub(std::string_view b, std::string_view s) { return wrap("m:sSub", wrap("m:e", b) + wrap("m:sub", s)); }

std::string msup(std::string_view b, std::string_view s) { return wrap("m:sSup", wrap("m:e", b) + wrap("m:sup", s)); }

std::string mfrac(std::string_view n, std::string_view d) { return wrap("m:f", wrap("m:num", n) + wrap("m:den", d)); }

std::string mpar(std::string_view x) { return wrap("m:d", wrap("m:e", x)); }

std::string S(std::string_view b, std::string_view s) { return msub(mr(b), mr(s)); }

pugi::xml_document omath(const std::vector<std::string>& fragments)
{
    std::string xml = "<m:oMath xmlns:m=\"";
    xml += OMML_NS;
    xml += "\">";
    for (const std::string& f : fragments) xml += f;
    xml += "</m:oMath>";
    pugi::xml_document doc;
    // Blank-only math runs space the parts of an equation: keep them.
    const pugi::xml_parse_result res = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata,
                                                       pugi::encoding_utf8);
    // Reached, for example, when a fragment holds an unescaped "<".
    if (!res) throw std::invalid_argument(std::string("equation markup is not well-formed XML: ") + res.description());
    return doc;
}

// The transparent comparator std::less<> allows lookup by string_view without building a
// std::string.
const std::map<std::string, std::string, std::less<>> INLINE = {
    {"N160", N160},          {"N160cs", N160CS},  {"CSR", mr("CSR")}, {"CRR", S("CRR", "7.5")},
    {"MSF", mr("MSF")},      {"Ks", S("K", "\u03C3")}, {"rd", S("r", "d")}, {"FS", mr("FS")},
    {"FC", mr("FC")},        {"PI", mr("PI")},    {"LL", mr("LL")},   {"NL", mr("NL")},
    {"PL", S("P", "L")},
};

}  // namespace report_docx
