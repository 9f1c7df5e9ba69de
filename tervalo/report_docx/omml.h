/// \file omml.h
/// \brief Office Math (OMML, ECMA-376 Part 1 §22.1) fragment builders.
///
/// A fragment is a piece of XML text made of m:-prefixed elements without a
/// namespace declaration.  Fragments are joined by plain concatenation: two
/// fragments written one after the other are one fragment.  Only omath() binds
/// the prefix m, on the element it makes.  Math runs carry no run properties,
/// so Word's default math font, style and size apply.  No builder adds white
/// space between elements.
#pragma once

#include <concepts>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace report_docx {

/// Namespace URI of Office Math.
inline constexpr const char* OMML_NS = "http://schemas.openxmlformats.org/officeDocument/2006/math";

/// A math run: <m:r><m:t xml:space="preserve">text</m:t></m:r>.  The text is
/// escaped by the XML library ("&", "<", ">" become entities); leading and
/// trailing blanks are kept; characters that XML 1.0 forbids are dropped.
std::string mr(std::string_view text);
/// A math run of normal text: <m:r><m:rPr><m:nor/></m:rPr><m:t
/// xml:space="preserve">text</m:t></m:r>, upright and kept as typed.
/// Blanks that space the parts of an equation go here: office software that
/// turns equations into its own formula language keeps the blanks of normal
/// text but drops those of math runs.
std::string mtext(std::string_view text);
/// A subscript: <m:sSub><m:e>b</m:e><m:sub>s</m:sub></m:sSub>.
std::string msub(std::string_view b, std::string_view s);
/// A superscript: <m:sSup><m:e>b</m:e><m:sup>s</m:sup></m:sSup>.
std::string msup(std::string_view b, std::string_view s);
/// A stacked fraction with a bar: <m:f><m:num>n</m:num><m:den>d</m:den></m:f>.
std::string mfrac(std::string_view n, std::string_view d);
/// x between parentheses: <m:d><m:e>x</m:e></m:d>.
std::string mpar(std::string_view x);
/// A symbol with a subscript, both plain runs: msub(mr(b), mr(s)).
std::string S(std::string_view b, std::string_view s);

/// One equation element <m:oMath xmlns:m="..."> holding the fragments joined
/// in the given order.  The returned document holds that single element
/// (document_element()); the caller copies it into a w:p, where it stands
/// inline among the runs.  Throws std::invalid_argument when the joined
/// fragments are not well-formed XML.
pugi::xml_document omath(const std::vector<std::string>& fragments);
/// Variadic form: omath(mr("MSF="), mfrac(...)).  omath() is an empty m:oMath.
template <class... F>
  requires(std::convertible_to<const F&, std::string_view> && ...)
pugi::xml_document omath(const F&... fragments)
{
    return omath(std::vector<std::string>{std::string(std::string_view(fragments))...});
}

/// (N_1)_60, the corrected blow count.
inline const std::string N160 =
    "<m:sSub><m:e><m:d><m:e><m:sSub><m:e><m:r><m:t xml:space=\"preserve\">N</m:t></m:r></m:e>"
    "<m:sub><m:r><m:t xml:space=\"preserve\">1</m:t></m:r></m:sub></m:sSub></m:e></m:d></m:e>"
    "<m:sub><m:r><m:t xml:space=\"preserve\">60</m:t></m:r></m:sub></m:sSub>";
/// (N_1)_60cs, the clean-sand equivalent blow count.
inline const std::string N160CS =
    "<m:sSub><m:e><m:d><m:e><m:sSub><m:e><m:r><m:t xml:space=\"preserve\">N</m:t></m:r></m:e>"
    "<m:sub><m:r><m:t xml:space=\"preserve\">1</m:t></m:r></m:sub></m:sSub></m:e></m:d></m:e>"
    "<m:sub><m:r><m:t xml:space=\"preserve\">60cs</m:t></m:r></m:sub></m:sSub>";
/// σ_v, total vertical stress.
inline const std::string SV =
    "<m:sSub><m:e><m:r><m:t xml:space=\"preserve\">\u03C3</m:t></m:r></m:e>"
    "<m:sub><m:r><m:t xml:space=\"preserve\">v</m:t></m:r></m:sub></m:sSub>";
/// σ_v', effective vertical stress.
inline const std::string SVE =
    "<m:sSub><m:e><m:r><m:t xml:space=\"preserve\">\u03C3</m:t></m:r></m:e>"
    "<m:sub><m:r><m:t xml:space=\"preserve\">v'</m:t></m:r></m:sub></m:sSub>";

/// Fragments of the inline markup {{key}}; keys match exactly, with case.
/// A key not in the table is written as mr(key).
extern const std::map<std::string, std::string, std::less<>> INLINE;

}  // namespace report_docx
