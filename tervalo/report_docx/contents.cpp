// R's table of contents and lists of tables and figures.

#include <string>

#include "report_docx/body.h"
#include "report_docx/oxml.h"
#include "report_docx/package.h"
#include "report_docx/r.h"
#include "report_docx/units.h"

namespace report_docx {

using oxml::child;
using oxml::set;

namespace {

/// The page number's tab, from the start edge: short of the 17 cm text
/// width, so that a number of two or three digits stays on the line in
/// every office program.
constexpr double NUMBER_TAB_CM = 15.9;
/// Indent of a level-2 heading's line.
constexpr double LEVEL2_INDENT_CM = 0.6;

pugi::xml_node field_char(pugi::xml_node parent, const char* type)
{
    pugi::xml_node run = parent.append_child("w:r");
    _font_run(run, 11);
    set(run.append_child("w:fldChar"), "w:fldCharType", type);
    return run;
}

}  // namespace

void R::contents(std::string_view title, std::string_view tables, std::string_view figures)
{
    const std::string_view titles[3] = {title, tables, figures};
    for (int list = 0; list < 3; ++list) {
        doc->contents_title[list] =
            p(titles[list], {.size = 14, .bold = true, .color = NAVY, .align = "right", .after = 8,
                             .before = list == 0 ? 0.0 : 14.0, .keep_next = true});
        doc->contents_anchor[list] = p("", {.size = 6, .after = 0});
    }
    doc->contents_on = true;
}

void R::mark_contents(pugi::xml_node para, int list, int level, std::string_view text)
{
    if (!doc->contents_on)
        return;
    const int id = static_cast<int>(doc->contents.size()) + 1;
    const std::string name = "_Toc" + std::to_string(id);
    pugi::xml_node start = para.child("w:pPr") ? para.insert_child_after("w:bookmarkStart", para.child("w:pPr"))
                                                 : para.prepend_child("w:bookmarkStart");
    set(start, "w:id", std::to_string(id).c_str());
    set(start, "w:name", name.c_str());
    set(para.append_child("w:bookmarkEnd"), "w:id", std::to_string(id).c_str());
    doc->contents.push_back({list, level, std::string(text), name});
}

void R::complete_contents()
{
    if (!doc->contents_on)
        return;
    int lines[3] = {0, 0, 0};
    for (const Package::ContentsEntry& e : doc->contents) {
        ++lines[e.list];
        pugi::xml_node para = doc->body.insert_child_before("w:p", doc->contents_anchor[e.list]);
        _rtl_para(para);
        pugi::xml_node ppr = child(para, "w:pPr");
        pugi::xml_node tab = child(child(ppr, "w:tabs"), "w:tab");
        set(tab, "w:val", "right");
        set(tab, "w:leader", "dot");
        set(tab, "w:pos", units::twips_from_cm(NUMBER_TAB_CM));
        set_spacing(ppr, 0, units::twips_from_pt(e.level == 1 && e.list == 0 ? 4 : 2));
        if (e.level == 2)
            set(child(ppr, "w:ind"), "w:right", units::twips_from_cm(LEVEL2_INDENT_CM));
        set_jc(ppr, "left");
        pugi::xml_node link = para.append_child("w:hyperlink");
        set(link, "w:anchor", e.bookmark.c_str());
        set(link, "w:history", "1");
        _runs(link, e.text, {.size = 11, .bold = e.list == 0 && e.level == 1});
        pugi::xml_node tab_run = link.append_child("w:r");
        _font_run(tab_run, 11);
        tab_run.append_child("w:tab");
        // The page number: a PAGEREF field to the line's bookmark, in
        // Persian text so that it takes Persian digits.
        field_char(link, "begin");
        pugi::xml_node instr_run = link.append_child("w:r");
        _font_run(instr_run, 11);
        oxml::set_text(instr_run.append_child("w:instrText"), " PAGEREF " + e.bookmark + " \\h ");
        field_char(link, "separate");
        pugi::xml_node result = add_text_run(link, "\u2014");
        _font_run(result, 11);
        set_lang(result, "fa-IR");
        field_char(link, "end");
    }
    for (int list = 0; list < 3; ++list)
        if (lines[list] == 0) {
            doc->body.remove_child(doc->contents_title[list]);
            doc->body.remove_child(doc->contents_anchor[list]);
        }
    // Word brings the page numbers up to date when the document opens.
    pugi::xml_node settings = doc->settings.document_element();
    if (!settings.child("w:updateFields")) {
        pugi::xml_node update = settings.insert_child_before("w:updateFields", settings.child("w:compat"));
        set(update, "w:val", "true");
    }
    doc->contents_on = false;
}

}  // namespace report_docx
