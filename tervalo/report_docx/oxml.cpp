/*
 * Lets callers set Word properties in any sequence while the XML still comes out in schema order.
 * The constant tables turn a child's name into a rank under its parent, and a new element goes in
 * front of the first sibling of higher rank. Nothing is re-sorted afterwards, so the method relies
 * on the children already present being in order. Setters of child properties look for an existing
 * element first, so a repeated call updates it, while add() makes another one. The only state
 * changed is the caller's pugixml tree.
 */
#include "report_docx/oxml.h"

#include <algorithm>
#include <array>
#include <string>

#include "report_docx/xmltext.h"

namespace report_docx::oxml {

namespace {

using namespace std::string_view_literals;

// ECMA-376 Part 1, CT_PPr (§17.3.1.26) with CT_PPrBase.
constexpr std::array P_PR{
    "w:pStyle"sv, "w:keepNext"sv, "w:keepLines"sv, "w:pageBreakBefore"sv, "w:framePr"sv, "w:widowControl"sv,
    "w:numPr"sv, "w:suppressLineNumbers"sv, "w:pBdr"sv, "w:shd"sv, "w:tabs"sv, "w:suppressAutoHyphens"sv,
    "w:kinsoku"sv, "w:wordWrap"sv, "w:overflowPunct"sv, "w:topLinePunct"sv, "w:autoSpaceDE"sv,
    "w:autoSpaceDN"sv, "w:bidi"sv, "w:adjustRightInd"sv, "w:snapToGrid"sv, "w:spacing"sv, "w:ind"sv,
    "w:contextualSpacing"sv, "w:mirrorIndents"sv, "w:suppressOverlap"sv, "w:jc"sv, "w:textDirection"sv,
    "w:textAlignment"sv, "w:textboxTightWrap"sv, "w:outlineLvl"sv, "w:divId"sv, "w:cnfStyle"sv, "w:rPr"sv,
    "w:sectPr"sv, "w:pPrChange"sv};

// CT_RPr (§17.3.2.28) with EG_RPrBase; the paragraph mark's CT_ParaRPr
// leads with its revision marks.
constexpr std::array R_PR{
    "w:ins"sv, "w:del"sv, "w:moveFrom"sv, "w:moveTo"sv, "w:rStyle"sv, "w:rFonts"sv, "w:b"sv, "w:bCs"sv,
    "w:i"sv, "w:iCs"sv, "w:caps"sv, "w:smallCaps"sv, "w:strike"sv, "w:dstrike"sv, "w:outline"sv,
    "w:shadow"sv, "w:emboss"sv, "w:imprint"sv, "w:noProof"sv, "w:snapToGrid"sv, "w:vanish"sv,
    "w:webHidden"sv, "w:color"sv, "w:spacing"sv, "w:w"sv, "w:kern"sv, "w:position"sv, "w:sz"sv,
    "w:szCs"sv, "w:highlight"sv, "w:u"sv, "w:effect"sv, "w:bdr"sv, "w:shd"sv, "w:fitText"sv,
    "w:vertAlign"sv, "w:rtl"sv, "w:cs"sv, "w:em"sv, "w:lang"sv, "w:eastAsianLayout"sv, "w:specVanish"sv,
    "w:oMath"sv, "w:rPrChange"sv};

// CT_SectPr (§17.6.17): EG_HdrFtrReferences, then EG_SectPrContents.
constexpr std::array SECT_PR{
    "w:headerReference"sv, "w:footerReference"sv, "w:footnotePr"sv, "w:endnotePr"sv, "w:type"sv,
    "w:pgSz"sv, "w:pgMar"sv, "w:paperSrc"sv, "w:pgBorders"sv, "w:lnNumType"sv, "w:pgNumType"sv, "w:cols"sv,
    "w:formProt"sv, "w:vAlign"sv, "w:noEndnote"sv, "w:titlePg"sv, "w:textDirection"sv, "w:bidi"sv,
    "w:rtlGutter"sv, "w:docGrid"sv, "w:printerSettings"sv, "w:sectPrChange"sv};

// CT_TblPr (§17.4.60) with CT_TblPrBase.
constexpr std::array TBL_PR{
    "w:tblStyle"sv, "w:tblpPr"sv, "w:tblOverlap"sv, "w:bidiVisual"sv, "w:tblStyleRowBandSize"sv,
    "w:tblStyleColBandSize"sv, "w:tblW"sv, "w:jc"sv, "w:tblCellSpacing"sv, "w:tblInd"sv, "w:tblBorders"sv,
    "w:shd"sv, "w:tblLayout"sv, "w:tblCellMar"sv, "w:tblLook"sv, "w:tblCaption"sv, "w:tblDescription"sv,
    "w:tblPrChange"sv};

// CT_TrPr (§17.4.82): a choice group in any order; this is the order Word
// writes, kept for a stable output.
constexpr std::array TR_PR{
    "w:cnfStyle"sv, "w:divId"sv, "w:gridBefore"sv, "w:gridAfter"sv, "w:wBefore"sv, "w:wAfter"sv,
    "w:cantSplit"sv, "w:trHeight"sv, "w:tblHeader"sv, "w:tblCellSpacing"sv, "w:jc"sv, "w:hidden"sv,
    "w:ins"sv, "w:del"sv, "w:trPrChange"sv};

// CT_TcPr (§17.4.70) with CT_TcPrBase.
constexpr std::array TC_PR{
    "w:cnfStyle"sv, "w:tcW"sv, "w:gridSpan"sv, "w:hMerge"sv, "w:vMerge"sv, "w:tcBorders"sv, "w:shd"sv,
    "w:noWrap"sv, "w:tcMar"sv, "w:textDirection"sv, "w:tcFitText"sv, "w:vAlign"sv, "w:hideMark"sv,
    "w:headers"sv, "w:cellIns"sv, "w:cellDel"sv, "w:cellMerge"sv, "w:tcPrChange"sv};

// CT_PBdr (§17.3.1.24).
constexpr std::array P_BDR{"w:top"sv, "w:left"sv, "w:bottom"sv, "w:right"sv, "w:between"sv, "w:bar"sv};
// CT_TblBorders (§17.4.39), CT_TcBorders (§17.4.67).
constexpr std::array TBL_BORDERS{"w:top"sv,    "w:left"sv,    "w:start"sv,   "w:bottom"sv,
                                 "w:right"sv,  "w:end"sv,     "w:insideH"sv, "w:insideV"sv,
                                 "w:tl2br"sv,  "w:tr2bl"sv};
// CT_TcMar (§17.4.68), CT_TblCellMar (§17.4.43).
constexpr std::array CELL_MAR{"w:top"sv, "w:left"sv, "w:start"sv, "w:bottom"sv, "w:right"sv, "w:end"sv};
// CT_Style (§17.7.4.17).
constexpr std::array STYLE{
    "w:name"sv, "w:aliases"sv, "w:basedOn"sv, "w:next"sv, "w:link"sv, "w:autoRedefine"sv, "w:hidden"sv,
    "w:uiPriority"sv, "w:semiHidden"sv, "w:unhideWhenUsed"sv, "w:qFormat"sv, "w:locked"sv,
    "w:personal"sv, "w:personalCompose"sv, "w:personalReply"sv, "w:rsid"sv, "w:pPr"sv, "w:rPr"sv,
    "w:tblPr"sv, "w:trPr"sv, "w:tcPr"sv, "w:tblStylePr"sv};
// The properties element leads its owner: w:p, w:r, w:tbl, w:tr, w:tc.
constexpr std::array P{"w:pPr"sv};
constexpr std::array R{"w:rPr"sv};
// Rows are not listed and so rank 2, which keeps w:tblGrid between w:tblPr and the first w:tr even
// when it is added last.
constexpr std::array TBL{"w:tblPr"sv, "w:tblGrid"sv};
constexpr std::array TR{"w:tblPrEx"sv, "w:trPr"sv};
constexpr std::array TC{"w:tcPr"sv};

// Both members are views. They stay valid because the names are literals and the ordering arrays
// have static storage.
struct Entry {
    std::string_view parent;
    std::span<const std::string_view> order;
};

// Parents with the same child sequence share one array, so an edit to TBL_BORDERS or CELL_MAR
// affects two elements.
const std::array TABLES{
    Entry{"w:pPr", P_PR},         Entry{"w:rPr", R_PR},       Entry{"w:sectPr", SECT_PR},
    Entry{"w:tblPr", TBL_PR},     Entry{"w:trPr", TR_PR},     Entry{"w:tcPr", TC_PR},
    Entry{"w:pBdr", P_BDR},       Entry{"w:tblBorders", TBL_BORDERS}, Entry{"w:tcBorders", TBL_BORDERS},
    Entry{"w:tcMar", CELL_MAR},   Entry{"w:tblCellMar", CELL_MAR}, Entry{"w:style", STYLE},
    Entry{"w:p", P},              Entry{"w:r", R},            Entry{"w:tbl", TBL},
    Entry{"w:tr", TR},            Entry{"w:tc", TC},
};

// Rank of a child name in an ordering table; names the table does not hold
// come after all of its entries.
size_t rank(std::span<const std::string_view> order, std::string_view name)
{
    const auto it = std::find(order.begin(), order.end(), name);
    // A missing name yields order.size(). Under w:tc, for example, w:tcPr ranks 0 while w:p and
    // w:tbl both rank 1, so content elements tie and keep the order in which they were added.
    return static_cast<size_t>(it - order.begin());
}

// The first child of parent that must follow a child of rank r (with
// after_equal, also one of rank r itself is passed over).
pugi::xml_node successor(pugi::xml_node parent, std::span<const std::string_view> order, size_t r,
                         bool after_equal)
{
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
        // Text and comments have no element name. Without this test they would rank as unlisted
        // and be mistaken for a successor.
        if (c.type() != pugi::node_element) continue;
        const size_t rc = rank(order, c.name());
        if (rc > r || (rc == r && !after_equal)) return c;
    }
    return {};
}

// Worked example: a w:pPr holds w:keepNext (rank 1) and w:jc (rank 26), and w:spacing (rank 21) is
// inserted. The last child ranks 26, so appending is ruled out; the walk passes over w:keepNext
// and stops at w:jc, and w:spacing goes before it.
pugi::xml_node insert(pugi::xml_node parent, const char* name, bool after_equal)
{
    const auto order = order_of(parent.name());
    const size_t r = rank(order, name);
    // Children stand in the order of the table, so when the last one need
    // not follow the new one, none need: the common case of an element
    // built front to back, without a walk over all its children.
    pugi::xml_node last = parent.last_child();
    while (last && last.type() != pugi::node_element) last = last.previous_sibling();
    // With no element child there is nothing to be ordered against.
    if (!last) return parent.append_child(name);
    const size_t r_last = rank(order, last.name());
    if (r_last < r || (r_last == r && after_equal)) return parent.append_child(name);
    // The walk ends at the last element at the latest, since the test above has shown that it must
    // follow the new one.
    const pugi::xml_node next = successor(parent, order, r, after_equal);
    return next ? parent.insert_child_before(name, next) : parent.append_child(name);
}

}  // namespace

// The span points into the static tables, so callers may keep it.
std::span<const std::string_view> order_of(std::string_view parent)
{
    for (const Entry& e : TABLES)
        if (e.parent == parent) return e.order;
    // With an empty table every name ranks 0, so insert() finds a tie and appends: children of
    // such a parent stand in call order.
    return {};
}

// An existing child is returned with its attributes and content untouched, and it is not moved. If
// there are several of that name, the first is taken.
pugi::xml_node child(pugi::xml_node parent, const char* name)
{
    if (pugi::xml_node c = parent.child(name)) return c;
    return insert(parent, name, true);
}

// Passing over equal ranks puts a repeated element, such as a second w:headerReference, behind the
// earlier ones.
pugi::xml_node add(pugi::xml_node parent, const char* name) { return insert(parent, name, true); }

void remove(pugi::xml_node parent, const char* name)
{
    // Each call drops the first match with its whole subtree and returns false once none is left.
    // Node handles into a removed subtree must not be used afterwards.
    while (parent.remove_child(name)) {
    }
}

// An attribute already present keeps its place among the others; a new one goes last.
void set(pugi::xml_node node, const char* name, const char* value)
{
    pugi::xml_attribute a = node.attribute(name);
    if (!a) a = node.append_attribute(name);
    a.set_value(value);
}

// A literal 0 converts equally well to const char* and to long, so a call with it is ambiguous;
// pass 0L or a long variable.
void set(pugi::xml_node node, const char* name, long value)
{
    pugi::xml_attribute a = node.attribute(name);
    if (!a) a = node.append_attribute(name);
    a.set_value(value);
}

// Only w:val is written, so other attributes of an existing child survive.
pugi::xml_node set_val(pugi::xml_node parent, const char* name, const char* value)
{
    pugi::xml_node c = child(parent, name);
    set(c, "w:val", value);
    return c;
}

pugi::xml_node set_val(pugi::xml_node parent, const char* name, long value)
{
    pugi::xml_node c = child(parent, name);
    set(c, "w:val", value);
    return c;
}

// Off is written out instead of removing the element, because an absent property would let the
// value inherited from a style apply.
pugi::xml_node set_on_off(pugi::xml_node parent, const char* name, bool on)
{
    pugi::xml_node c = child(parent, name);
    // Clears a "0" left by an earlier call, which would otherwise keep the property off.
    if (on) c.remove_attribute("w:val");
    else set(c, "w:val", "0");
    return c;
}

void set_text(pugi::xml_node t, std::string_view text)
{
    const std::string safe = xml_safe(text);
    auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; };
    // The test looks at the cleaned text, since that is what gets stored. The empty check comes
    // first because front() and back() are undefined on an empty string.
    if (!safe.empty() && (blank(safe.front()) || blank(safe.back())))
        set(t, "xml:space", "preserve");
    // Markup characters go in unescaped here; pugixml escapes them when the tree is saved.
    t.text().set(safe.c_str());
}

pugi::xml_node set_border(pugi::xml_node group, const char* side, const char* val, long sz, long space,
                          const char* color)
{
    pugi::xml_node b = child(group, side);
    set(b, "w:val", val);
    // Without a color, sz and space are ignored too, and any such attributes from an earlier call
    // stay as they were.
    if (color) {
        set(b, "w:sz", sz);
        set(b, "w:space", space);
        set(b, "w:color", color);
    }
    return b;
}

}  // namespace report_docx::oxml
