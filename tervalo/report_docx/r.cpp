// R: construction with the page and style set-up, the page header and
// footer, saving; and the run and paragraph building blocks of body.h.

#include "report_docx/r.h"

#include <algorithm>
#include <stdexcept>

#include "report_docx/base_parts.h"
#include "report_docx/body.h"
#include "report_docx/oxml.h"
#include "report_docx/package.h"
#include "report_docx/units.h"
#include "report_docx/xmltext.h"

namespace report_docx {

using oxml::child;
using oxml::set;
using oxml::set_val;

namespace {

// Throws instead of returning a null node, because pugixml ignores writes to a null node and the
// missing style would go unnoticed.
pugi::xml_node style(pugi::xml_document& styles, const char* id)
{
    pugi::xml_node s = styles.document_element().find_child_by_attribute("w:style", "w:styleId", id);
    if (!s) throw std::logic_error(std::string("base document lacks the style ") + id);
    return s;
}

// The theme attributes have to go: where one is present, Word takes the theme's font and ignores
// the plain name set beside it.
void set_fonts(pugi::xml_node rpr, bool east_asia)
{
    pugi::xml_node f = child(rpr, "w:rFonts");
    for (const char* theme : {"w:asciiTheme", "w:hAnsiTheme", "w:eastAsiaTheme", "w:cstheme"})
        f.remove_attribute(theme);
    set(f, "w:ascii", EN_FONT);
    set(f, "w:hAnsi", EN_FONT);
    // Without east_asia, as for Normal, w:eastAsia is left as it was; only its theme attribute is
    // gone.
    if (east_asia) set(f, "w:eastAsia", EN_FONT);
    set(f, "w:cs", FA_FONT);
}

struct HeadingStyle {
    const char* id;
    double size;      // pt
    Rgb color;
    double before;    // pt
    double after;     // pt
};

// Changes a style that must already be in the document, and throws through style() when it is not.
// Size and bold are each written twice, since Word reads w:b and w:sz for Latin text but w:bCs and
// w:szCs for complex scripts such as Persian.
void set_up_heading(pugi::xml_document& styles, const HeadingStyle& h)
{
    pugi::xml_node s = style(styles, h.id);
    pugi::xml_node ppr = child(s, "w:pPr");
    oxml::set_on_off(ppr, "w:keepNext", true);
    set_spacing(ppr, units::twips_from_pt(h.before), units::twips_from_pt(h.after));
    pugi::xml_node rpr = child(s, "w:rPr");
    set_fonts(rpr, true);
    oxml::set_on_off(rpr, "w:b", true);
    oxml::set_on_off(rpr, "w:bCs", true);
    pugi::xml_node color = set_val(rpr, "w:color", h.color.hex().c_str());
    // As with fonts, a theme colour left here would win over the value just set.
    for (const char* theme : {"w:themeColor", "w:themeTint", "w:themeShade"}) color.remove_attribute(theme);
    set_val(rpr, "w:sz", units::half_points(h.size));
    set_val(rpr, "w:szCs", units::half_points(h.size));
}

}  // namespace

// May be called for each heading of this level: when the style exists it returns at once. The new
// style goes right after Heading2, and a document without Heading2 throws before anything is
// inserted.
void add_heading3_style(pugi::xml_document& styles)
{
    pugi::xml_node root = styles.document_element();
    if (root.find_child_by_attribute("w:style", "w:styleId", "Heading3"))
        return;
    pugi::xml_node s = root.insert_child_after("w:style", style(styles, "Heading2"));
    set(s, "w:type", "paragraph");
    set(s, "w:styleId", "Heading3");
    // The children are appended in the sequence the WordprocessingML schema lays down for a style,
    // ending with w:pPr.
    set_val(s, "w:name", "heading 3");
    set_val(s, "w:basedOn", "Normal");
    set_val(s, "w:next", "Normal");
    set_val(s, "w:uiPriority", "9");
    s.append_child("w:unhideWhenUsed");
    s.append_child("w:qFormat");
    pugi::xml_node ppr = s.append_child("w:pPr");
    ppr.append_child("w:keepLines");
    // Outline levels count from zero, so 2 is the third heading level.
    set_val(ppr, "w:outlineLvl", "2");
    // Comes last because set_up_heading finds the style by the w:styleId given above.
    set_up_heading(styles, {"Heading3", 12, BLUE, 8, 4});
}

R::R() : doc(std::make_unique<Package>())
{
    // A4 portrait; margins left and right 2.0 cm, top 2.2 cm, bottom 2.0 cm.
    pugi::xml_node pg_sz = child(doc->sect_pr, "w:pgSz");
    set(pg_sz, "w:w", units::twips_from_cm(21.0));
    set(pg_sz, "w:h", units::twips_from_cm(29.7));
    pugi::xml_node pg_mar = child(doc->sect_pr, "w:pgMar");
    set(pg_mar, "w:top", units::twips_from_cm(2.2));
    set(pg_mar, "w:right", units::twips_from_cm(2.0));
    set(pg_mar, "w:bottom", units::twips_from_cm(2.0));
    set(pg_mar, "w:left", units::twips_from_cm(2.0));

    // The report's fonts wherever the base document names them.
    set_fonts(doc->styles.document_element().child("w:docDefaults").child("w:rPrDefault").child("w:rPr"), true);
    // The fonts are renamed by position: the first w:font entry becomes the Latin font and the
    // second the Persian one, so the base document's order matters.
    pugi::xml_node latin = doc->font_table.document_element().child("w:font");
    set(latin, "w:name", EN_FONT);
    set(latin.next_sibling("w:font"), "w:name", FA_FONT);
    pugi::xml_node normal = style(doc->styles, "Normal");
    pugi::xml_node normal_rpr = child(normal, "w:rPr");
    set_fonts(normal_rpr, false);
    set_val(normal_rpr, "w:sz", units::half_points(12));
    // No value is given for the space before, so the base document's own stays. A line multiple of
    // 1.15 is 276 in the 240ths of a line that the "auto" rule counts in.
    set_spacing(child(normal, "w:pPr"), std::nullopt, units::twips_from_pt(6), units::line_from_multiple(1.15));

    set_up_heading(doc->styles, {"Heading1", 16, NAVY, 14, 6});
    set_up_heading(doc->styles, {"Heading2", 13.5, BLUE, 10, 6});
}

// Defined here, where package.h has made Package a complete type, as deleting it through its
// std::unique_ptr requires.
R::~R() = default;
R::R(R&&) noexcept = default;
R& R::operator=(R&&) noexcept = default;

// Can be called again to change the header text: the parts are registered on the first call only,
// while the header's runs are removed and written anew each time.
void R::header_footer(std::string_view text)
{
    // The flag keeps a second call from adding a second pair of relationships and section
    // references.
    if (!doc->has_header_footer) {
        doc->has_header_footer = true;
        const std::string hid = doc->add_relationship(base::REL_HEADER, "header1.xml");
        const std::string fid = doc->add_relationship(base::REL_FOOTER, "footer1.xml");
        doc->add_override_type("/word/header1.xml", base::CT_HEADER);
        doc->add_override_type("/word/footer1.xml", base::CT_FOOTER);
        pugi::xml_node href = oxml::add(doc->sect_pr, "w:headerReference");
        set(href, "w:type", "default");
        set(href, "r:id", hid.c_str());
        pugi::xml_node fref = oxml::add(doc->sect_pr, "w:footerReference");
        set(fref, "w:type", "default");
        set(fref, "r:id", fid.c_str());
        // A different first page without a first-page header or footer: the
        // cover shows neither.
        oxml::set_on_off(doc->sect_pr, "w:titlePg", true);
    }

    // The header's single paragraph: right-hand side, ruled, one grey run.
    pugi::xml_node hp = doc->header.document_element().child("w:p");
    while (pugi::xml_node r = hp.child("w:r")) hp.remove_child(r);
    pugi::xml_node hppr = child(hp, "w:pPr");
    _rtl_para(hp);
    // In a w:bidi paragraph Word takes "left" as the leading edge, which is the right-hand side of
    // the page.
    set_jc(hppr, "left");
    oxml::set_border(child(hppr, "w:pBdr"), "w:bottom", "single", 4, 2, C_RULE);
    add_runs(hp, text, 9, false, false, GREY.hex(), true);

    // The footer's single paragraph: centred PAGE field, in Persian text so
    // that the page numbers take Persian digits.
    pugi::xml_node fp = doc->footer.document_element().child("w:p");
    _rtl_para(fp);
    set_jc(child(fp, "w:pPr"), "center");
    // The field is added once; on later calls the footer already has it. The "1" is only the
    // stored result, shown until Word works out the page number.
    if (!fp.child("w:fldSimple")) {
        pugi::xml_node fld = fp.append_child("w:fldSimple");
        set(fld, "w:instr", "PAGE");
        pugi::xml_node run = add_text_run(fld, "1");
        _font_run(run, 10, false, false, std::nullopt, true);
        set_lang(run, "fa-IR");
    }
}

// The relationship and the content type are added on the first call only; the three texts are
// replaced on every call.
void R::properties(std::string_view title, std::string_view subject, std::string_view author)
{
    if (!doc->has_core) {
        doc->has_core = true;
        pugi::xml_node rel = doc->package_rels.document_element().append_child("Relationship");
        rel.append_attribute("Id").set_value("rIdCore");
        rel.append_attribute("Type").set_value(base::REL_CORE);
        rel.append_attribute("Target").set_value("docProps/core.xml");
        doc->add_override_type("/docProps/core.xml", base::CT_CORE);
    }
    pugi::xml_node props = doc->core.document_element();
    // The three elements must already stand in the core part: pugixml's text().set on a missing
    // child writes nothing and reports it only by its return value.
    props.child("dc:title").text().set(xml_safe(title).c_str());
    props.child("dc:subject").text().set(xml_safe(subject).c_str());
    props.child("dc:creator").text().set(xml_safe(author).c_str());
}

void R::save(const std::filesystem::path& path) const { doc->write(path); }

// Blocks written out leave the tree, so a paragraph node kept from an earlier call, such as one
// returned by p, must not be used after this unless it is among the last two blocks.
void R::spool_finished()
{
    // A heading on a new page and a note look back two blocks.
    doc->spool_finished(2);
}

// ---- building blocks -------------------------------------------------------

void _rtl_para(pugi::xml_node para)
{
    pugi::xml_node ppr = child(para, "w:pPr");
    if (!ppr.child("w:bidi")) child(ppr, "w:bidi");
}

// With rtl, Word formats the run as complex script: it then uses the w:cs font, w:bCs, w:iCs and
// w:szCs instead of their Latin counterparts, which is why both sets are written. Without a color
// the run inherits its style's.
void _font_run(pugi::xml_node run, double size, bool bold, bool italic, std::optional<std::string_view> color,
               bool rtl)
{
    pugi::xml_node rpr = child(run, "w:rPr");
    pugi::xml_node fonts = child(rpr, "w:rFonts");
    set(fonts, "w:ascii", EN_FONT);
    set(fonts, "w:hAnsi", EN_FONT);
    set(fonts, "w:eastAsia", EN_FONT);
    set(fonts, "w:cs", FA_FONT);
    oxml::set_on_off(rpr, "w:b", bold);
    oxml::set_on_off(rpr, "w:i", italic);
    if (color) set_val(rpr, "w:color", std::string(*color).c_str());
    set_val(rpr, "w:sz", units::half_points(size));
    if (bold) oxml::set_on_off(rpr, "w:bCs", true);
    if (italic) oxml::set_on_off(rpr, "w:iCs", true);
    set_val(rpr, "w:szCs", units::half_points(size));
    if (rtl) oxml::set_on_off(rpr, "w:rtl", true);
}

// The run has no w:rPr yet; _font_run adds it, and has to do so before set_lang is called.
pugi::xml_node add_text_run(pugi::xml_node para, std::string_view text)
{
    pugi::xml_node run = para.append_child("w:r");
    oxml::set_text(run.append_child("w:t"), text);
    return run;
}

// Needs a run that already has its w:rPr, since it looks that element up and does not create it;
// call _font_run first.
void set_lang(pugi::xml_node run, const char* tag)
{
    pugi::xml_node lang = child(run.child("w:rPr"), "w:lang");
    set(lang, "w:val", tag);
    set(lang, "w:bidi", tag);
}

// Cuts text into runs that each have one direction and one language, appended to para in reading
// order. With alone, text written whole as Latin is not tagged as English even if it has digits.
void add_runs(pugi::xml_node para, std::string_view text, double size, bool bold, bool italic,
              std::optional<std::string_view> color, bool rtl, bool alone)
{
    // Only ASCII digits count. Persian digits are several bytes in UTF-8, all of them 0x80 or
    // above, so they stay with the letters, and a cut beside an ASCII digit never splits a
    // character.
    const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
    const auto add = [&](std::string_view part, bool run_rtl, bool english) {
        pugi::xml_node run = add_text_run(para, part);
        _font_run(run, size, bold, italic, color, run_rtl);
        if (english)
            set_lang(run, "en-US");
    };
    if (!rtl && !has_fa(text)) {  // Latin text keeps its digits as one run
        // rtl is false in this branch. "12 m" is tagged en-US for its digits, while "kPa" gets no
        // language of its own.
        add(text, rtl, !alone && std::any_of(text.begin(), text.end(), is_digit));
        return;
    }
    // Right-to-left text: each Latin run is an isolated left-to-right run
    // of its own, and the text after it begins with a right-to-left mark,
    // so that what follows reads on in the Persian sentence (text.h).
    bool after_latin = false;
    for (const Stretch& stretch : latin_runs(text)) {
        if (stretch.latin) {
            // Text that already opens with an isolate, LRI or U+2068 (first strong isolate), is
            // not wrapped in a second one.
            const bool isolated = stretch.text.starts_with(LRI) || stretch.text.starts_with("\u2068");
            add(isolated ? std::string(stretch.text) : std::string(LRI) + std::string(stretch.text) + std::string(PDI),
                false, true);
            after_latin = true;
            continue;
        }
        std::string persian;
        if (after_latin) persian = RLM;
        persian += stretch.text;
        after_latin = false;
        const std::string_view t = persian;
        size_t start = 0;
        // Splits the stretch where digits begin and end: letters, "12", letters become three runs,
        // the middle one tagged en-US. The mark put in front counts as a non-digit, so a stretch
        // that starts with "12" after a Latin run gives a run with the mark alone, then "12". Each
        // turn takes at least one byte, so the loop ends.
        while (start < t.size()) {
            const bool digits = is_digit(t[start]);
            size_t end = start;
            while (end < t.size() && is_digit(t[end]) == digits) ++end;
            add(t.substr(start, end - start), rtl, digits);
            start = end;
        }
    }
}

void set_jc(pugi::xml_node props, const char* value) { set_val(props, "w:jc", value); }

// An absent value leaves the attribute as it is, whereas 0 is written as a real zero. before and
// after are in twips.
void set_spacing(pugi::xml_node ppr, std::optional<long> before, std::optional<long> after, std::optional<long> line)
{
    pugi::xml_node sp = child(ppr, "w:spacing");
    if (before) set(sp, "w:before", *before);
    if (after) set(sp, "w:after", *after);
    if (line) {
        set(sp, "w:line", *line);
        set(sp, "w:lineRule", "auto");
    }
}

// The copy is deep, so one formula document, such as an entry of INLINE, can be put into many
// paragraphs.
pugi::xml_node append_math(pugi::xml_node para, const pugi::xml_document& omath_doc)
{
    return para.append_copy(omath_doc.document_element());
}

namespace {

// w:vertAlign has a single level of raising or lowering, so this is a state and not a depth.
enum class Shift { none, sub, sup };

// Walks an Office Math tree depth first and appends its text to para as ordinary runs. color must
// not be null, because it is turned into a std::string_view.
struct MathRunWriter {
    pugi::xml_node para;
    double size;
    bool bold;
    const char* color;

    void text(std::string_view t, bool italic, Shift shift) const
    {
        // An empty text adds no run; this is also how a delimiter set to nothing disappears.
        if (t.empty()) return;
        pugi::xml_node run = add_text_run(para, t);
        _font_run(run, size, bold, italic, color, false);
        if (shift != Shift::none)
            set_val(run.child("w:rPr"), "w:vertAlign", shift == Shift::sub ? "subscript" : "superscript");
    }

    // A missing element gives the fallback, but one present with an empty m:val gives empty text:
    // the formula asks for no delimiter there.
    static std::string_view chr(pugi::xml_node props, const char* name, std::string_view fallback)
    {
        const pugi::xml_node c = props.child(name);
        return c ? std::string_view(c.attribute("m:val").value()) : fallback;
    }

    void children(pugi::xml_node node, Shift shift) const
    {
        for (pugi::xml_node c : node.children()) element(c, shift);
    }

    void element(pugi::xml_node node, Shift shift) const
    {
        const std::string_view name = node.name();
        if (name == "m:r") {
            const bool normal = static_cast<bool>(node.child("m:rPr").child("m:nor"));
            const std::string_view t = node.child("m:t").text().get();
            // Italic is decided for the whole run: "x2" is italic, "2+3" upright. Any non-ASCII
            // byte counts as a letter, so that a Greek symbol such as γ is italic too.
            const bool has_letter = std::any_of(t.begin(), t.end(), [](char c) {
                return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (static_cast<unsigned char>(c) & 0x80);
            });
            text(t, !normal && has_letter, shift);
        } else if (name == "m:sSub" || name == "m:sSup" || name == "m:sSubSup") {
            children(node.child("m:e"), shift);
            // A script inside a script stays at the one level text runs have.
            const Shift down = shift == Shift::none ? Shift::sub : shift;
            // For example, in e with the exponent x sub i, x is raised and i stays raised as well,
            // since the shift is already sup when its own subscript is reached.
            const Shift up = shift == Shift::none ? Shift::sup : shift;
            // Text runs cannot stack the two scripts, so they follow one another: the base, the
            // subscript, then the superscript.
            if (pugi::xml_node s = node.child("m:sub")) children(s, down);
            if (pugi::xml_node s = node.child("m:sup")) children(s, up);
        } else if (name == "m:d") {
            // Without an m:dPr, props is null and chr falls back to the format's default signs:
            // two m:e children a and b come out as (a|b).
            const pugi::xml_node props = node.child("m:dPr");
            text(chr(props, "m:begChr", "("), false, shift);
            bool first = true;
            for (pugi::xml_node e : node.children("m:e")) {
                if (!first) text(chr(props, "m:sepChr", "|"), false, shift);
                first = false;
                children(e, shift);
            }
            text(chr(props, "m:endChr", ")"), false, shift);
        } else if (name == "m:f") {
            // A fraction is laid flat on the line: a over b becomes a/b.
            children(node.child("m:num"), shift);
            text("/", false, shift);
            children(node.child("m:den"), shift);
        } else if (name.ends_with("Pr")) {
            // properties of the element above: nothing to write
        } else {
            // Other elements add nothing of their own; the text inside them is written in document
            // order with the shift unchanged.
            children(node, shift);
        }
    }
};

}  // namespace

// Starts with the children of math, so the element passed in is itself not examined, whatever its
// name. The runs are appended after what para already holds.
void math_as_runs(pugi::xml_node math, pugi::xml_node para, double size, bool bold, const char* color)
{
    MathRunWriter{para, size, bold, color}.children(math, Shift::none);
}

}  // namespace report_docx
