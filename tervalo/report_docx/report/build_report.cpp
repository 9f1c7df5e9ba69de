/*
 * Builds the report of a single analysis in one pass through a local R. Because R appends each
 * piece to the end of the document, the order of the write calls is the order of the pages. An
 * analysis without magnitudes is refused first, since later parts read the first one. The contents
 * are requested ahead of the summary and chapters so that their headings and captions get
 * bookmarks, and finish_report fills in the lines and saves last.
 */
#include "report_docx/report/build_report.h"

#include <stdexcept>

#include "engine/input.h"
#include "report_docx/report/chapters.h"
#include "report_docx/report/vocabulary.h"

namespace report_docx {

void require_reportable(const engine::AnalysisResult& res)
{
    if (res.site.mags.empty())
        throw std::runtime_error(std::string(txt::ERR_NO_MAGNITUDE));
}

void build_report(const engine::ProjectDocument& project, const engine::AnalysisResult& res, const Figures& figures,
                  const std::filesystem::path& out_docx, const Progress& progress, const Provenance& provenance)
{
    require_reportable(res);
    const engine::ProjectDocument& info = engine::member(project, "info");

    report_step(progress, 30, txt::PROG_WRITING);
    R r;
    r.header_footer(header_text(info));
    write_properties(r, info);
    write_cover(r, info);
    r.contents(txt::contents::TITLE, txt::contents::TABLES, txt::contents::FIGURES);
    r.page_break();
    write_summary(r, res);
    write_chapter1(r, res);
    write_chapter2(r, res);

    report_step(progress, 45, txt::PROG_ST2800);
    write_chapter3(r, res, figures.gradation);

    report_step(progress, 55, txt::PROG_M7);
    write_chapter4(r, res);

    report_step(progress, 65, txt::PROG_TRIGGERING);
    write_chapter5_method(r, res);

    report_step(progress, 75, txt::PROG_RESULTS);
    write_chapter5_results(r, res, figures.fs);

    report_step(progress, 85, txt::PROG_SUMMARY);
    write_chapter6(r, res, figures.settlement);
    write_chapter7(r, res);
    write_appendix(r, res);
    finish_report(r, info, provenance, progress, out_docx);
}

}  // namespace report_docx
