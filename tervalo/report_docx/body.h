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

/// Run formatting: w:rFonts, w:b and w:i (always, off as w:val="0"), w:color
/// when given, w:sz, w:bCs when bold, w:iCs when italic, w:szCs, w:rtl when
/// rtl; in schema order.
void _font_run(pugi::xml_node run, double size = 12, bool bold = false, bool italic = false,
               std::optional<std::string_view> color = std::nullopt, bool rtl = true);

/// A new run at the end of para holding text in one w:t.
pugi::xml_node add_text_run(pugi::xml_node para, std::string_view text);

/// The w:jc of a paragraph (or table) properties element.
void set_jc(pugi::xml_node props, const char* value);
/// w:spacing attributes of a paragraph properties element; nullopt leaves
/// the attribute out.
void set_spacing(pugi::xml_node ppr, std::optional<long> before, std::optional<long> after,
                 std::optional<long> line = std::nullopt);

/// Appends the equation omath(fragments) as the last child of para; returns
/// the appended m:oMath.
pugi::xml_node append_math(pugi::xml_node para, const pugi::xml_document& omath_doc);

/// Gives every math run (m:r) inside \p math the text colour \p hex: a
/// w:rPr with w:color, after the run's m:rPr and before its m:t.  For maths
/// on a dark fill, where the default black would not read.
void color_math_runs(pugi::xml_node math, const char* hex);

}  // namespace report_docx
