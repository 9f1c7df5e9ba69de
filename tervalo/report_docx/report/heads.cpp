/*
 * Numbers and writes headings for both report layouts, then provides the one-borehole entry points
 * of the chapter writers. Chapter and part are fixed when a Heads is built, while the section
 * counter changes with each heading, so chapter() has to be called before the sections it covers.
 * The entry points forward to overloads that take a Heads, passing a default one that leaves
 * headings as worded.
 */
#include "report_docx/report/heads.h"

#include "numtext/digits.h"
#include "report_docx/report/chapters.h"
#include "report_docx/report/vocabulary.h"

namespace report_docx {

std::string_view heading_title(std::string_view heading)
{
    // The result is a view into the argument, so the heading text must outlive it.
    const std::size_t dot = heading.find(". ");
    return dot == std::string_view::npos ? heading : heading.substr(dot + 2);
}

std::string heading_number(std::initializer_list<int> parts)
{
    std::string out;
    for (int part : parts) {
        if (!out.empty())
            out += "-";
        out += numtext::fa_int(part);
    }
    return out;
}

void Heads::chapter(R& r, std::string_view heading, bool new_page)
{
    // Restarts the count, so a Heads used for another chapter begins again at section 1.
    sections_ = 0;
    const std::string title(heading_title(heading));
    if (chapter_ == 0)
        r.h1(heading, new_page);
    else if (!nested())
        r.h1(heading_number({chapter_}) + ". " + title, new_page);
    else
        r.h2(heading_number({chapter_, part_}) + ". " + title);
}

void Heads::section(R& r, std::string_view heading)
{
    // Counted before use, so the first section is 1: in chapter 3, part 2, the second section
    // becomes 3-2-2.
    ++sections_;
    const std::string title(heading_title(heading));
    if (chapter_ == 0)
        r.h2(heading);
    else if (!nested())
        r.h2(heading_number({chapter_, sections_}) + ". " + title);
    else
        r.h3(heading_number({chapter_, part_, sections_}) + ". " + title);
}

// The one-borehole report's chapters: headings as the vocabulary numbers them.

void write_chapter1(R& r, const engine::AnalysisResult& res) { write_chapter1(r, res.site.mags, txt::ch1::OUTLINE); }

void write_chapter2(R& r, const engine::AnalysisResult& res)
{
    // A fresh object per call keeps section counts from carrying over between chapters.
    Heads flat;
    write_chapter2(r, res, flat, txt::ch2::SUMMARY_PLACE);
}

void write_chapter3(R& r, const engine::AnalysisResult& res, const Png& gradation_png)
{
    Heads flat;
    write_chapter3(r, res, gradation_png, flat);
}

void write_chapter4(R& r, const engine::AnalysisResult& res)
{
    Heads flat;
    write_chapter4(r, res, flat);
}

void write_chapter5_method(R& r, const engine::AnalysisResult& res)
{
    Heads flat;
    write_chapter5_method(r, res.site, flat);
}

void write_chapter5_results(R& r, const engine::AnalysisResult& res, const Png& fs_png)
{
    Heads flat;
    write_chapter5_results(r, res, fs_png, flat, txt::ch5::CSQ_SECTION);
}

void write_chapter6(R& r, const engine::AnalysisResult& res, const Png& settlement_png)
{
    Heads flat;
    write_chapter6(r, res, settlement_png, flat);
}

void write_consequences(R& r, const engine::AnalysisResult& res, const Png& settlement_png)
{
    Heads flat;
    write_consequences(r, res, settlement_png, flat);
}

}  // namespace report_docx
