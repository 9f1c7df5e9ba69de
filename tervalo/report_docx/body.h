/// \file body.h
/// \brief Building blocks of the document body shared by the writer's
/// paragraph, table and figure operations.
#pragma once

#include <optional>
#include <string_view>

#include <pugixml.hpp>

#include "report_docx/text.h"

namespace report_docx {

/// Rule colour of tables and of the page header.
inline constexpr const char* C_RULE = "A6B8CC";
/// Rule colour under Heading 1 paragraphs.
inline constexpr const char* C_HEADING_RULE = "2E5597";
/// Fill of the odd data rows; text colour of the header row.
inline constexpr const char* C_WHITE = "FFFFFF";

/// Gives the paragraph w:bidi (right-to-left) unless it already has it.
void _rtl_para(pugi::xml_node para);

/// Adds the Heading 3 style to \p styles (after Heading 2, the report's
/// fonts, 12 pt bold blue) unless it is there.
void add_heading3_style(pugi::xml_document& styles);

/// Run formatting: w:rFonts, w:b and w:i (always, off as w:val="0"), w:color
/// when given, w:sz, w:bCs when bold, w:iCs when italic, w:szCs, w:rtl when
/// rtl; in schema order.
void _font_run(pugi::xml_node run, double size = 12, bool bold = false, bool italic = false,
               std::optional<std::string_view> color = std::nullopt, bool rtl = true);

/// A new run at the end of para holding text in one w:t.
pugi::xml_node add_text_run(pugi::xml_node para, std::string_view text);

/// Gives a formatted run (one with w:rPr) the language \p tag, for Latin and
/// for right-to-left text alike (w:lang w:val and w:bidi).
void set_lang(pugi::xml_node run, const char* tag);

/// Appends \p text to \p para as runs formatted by _font_run.  Digits are
/// shown as they are written: where a reader shapes digits after the
/// language of their text (Persian shapes in Persian text), a span of Latin
/// digits gets a run of its own marked as English text, so that a depth or
/// a date written with Latin digits inside Persian text keeps them.
/// In right-to-left text each Latin run (latin_runs of text.h) is a run of
/// its own, left to right, marked English and isolated (LRI … PDI), and the
/// text after it begins with RLM, so that the sentence reads in its order.
/// \p alone: the text is all the paragraph holds, so Latin text without
/// Persian around it needs no mark.
void add_runs(pugi::xml_node para, std::string_view text, double size, bool bold, bool italic,
              std::optional<std::string_view> color, bool rtl, bool alone = false);

/// The w:jc of a paragraph (or table) properties element.
void set_jc(pugi::xml_node props, const char* value);
/// w:spacing attributes of a paragraph properties element; nullopt leaves
/// the attribute out.
void set_spacing(pugi::xml_node ppr, std::optional<long> before, std::optional<long> after,
                 std::optional<long> line = std::nullopt);

/// Appends the equation omath(fragments) as the last child of para; returns
/// the appended m:oMath.
pugi::xml_node append_math(pugi::xml_node para, const pugi::xml_document& omath_doc);

/// Writes the equation \p math (an m:oMath) into \p para as ordinary text
/// runs of the given size, weight and colour: math runs become runs (italic
/// unless marked as normal text), subscripts and superscripts raised or
/// lowered text, delimiters their characters, fractions "n/d".  For maths
/// on a dark fill: office software that turns equations into its own formula
/// objects keeps their black whatever colour the runs ask for.
void math_as_runs(pugi::xml_node math, pugi::xml_node para, double size, bool bold, const char* color);

}  // namespace report_docx
