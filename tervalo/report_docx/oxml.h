/// \file oxml.h
/// \brief The XML layer: schema order of properties elements and small
/// element helpers on pugixml nodes.
///
/// Children of a properties element (w:sectPr, w:pPr, w:rPr, w:tblPr, w:trPr,
/// w:tcPr, and the border and margin groups inside them) must stand in the
/// order of their ECMA-376 sequence.  Each such element has one ordering
/// table; child() places a new element before the first sibling that the
/// table puts after it.  Siblings a table does not name count as coming after
/// every named one, so the properties element of w:p, w:r, w:tc, … always
/// comes first.
#pragma once

#include <span>
#include <string_view>

#include <pugixml.hpp>

namespace report_docx::oxml {

/// The ordering table of the children of an element named parent (qualified
/// name, e.g. "w:pPr"); empty when the element has none.
std::span<const std::string_view> order_of(std::string_view parent);

/// The child `name` of parent, added at its schema position when absent.
pugi::xml_node child(pugi::xml_node parent, const char* name);
/// A new child `name` at its schema position, after any of the same name.
pugi::xml_node add(pugi::xml_node parent, const char* name);
/// Removes every child `name` of parent.
void remove(pugi::xml_node parent, const char* name);

/// Sets attribute name to value, adding it when absent.
void set(pugi::xml_node node, const char* name, const char* value);
void set(pugi::xml_node node, const char* name, long value);

/// w:val of the child `name` (added when absent).
pugi::xml_node set_val(pugi::xml_node parent, const char* name, const char* value);
pugi::xml_node set_val(pugi::xml_node parent, const char* name, long value);
/// An on/off property: <name/> when on, <name w:val="0"/> when off.
pugi::xml_node set_on_off(pugi::xml_node parent, const char* name, bool on);

/// Text of a w:t (or m:t): made XML-safe, with xml:space="preserve" when it
/// begins or ends with white space.
void set_text(pugi::xml_node t, std::string_view text);

/// A border or rule element (w:top, w:bottom, w:insideH, …) inside group.
pugi::xml_node set_border(pugi::xml_node group, const char* side, const char* val, long sz = 0, long space = 0,
                          const char* color = nullptr);

}  // namespace report_docx::oxml
