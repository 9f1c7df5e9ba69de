// The report's last pages: the list of references and the document control
// (where the input came from, which program made the report, its revision
// and the prepared / checked / approved block).

#include <string>
#include <vector>

#include "engine/input.h"
#include "report_docx/report/chapters.h"
#include "report_docx/report/vocabulary.h"

namespace report_docx {

namespace {

/// A particular of the report as typed, empty when missing.
std::string particular(const engine::ProjectDocument& info, std::string_view key)
{
    const engine::ProjectDocument& v = engine::member(info, key);
    return v.is_null() ? std::string() : engine::text_of(v);
}

// Tests for zero length only: a text of blanks is printed as it is.
std::string or_dash(std::string s) { return s.empty() ? std::string(txt::DASH) : s; }

}  // namespace

void write_references(R& r)
{
    using namespace txt::refs;
    r.h1(H1, true);
    r.p(INTRO);
    int i = 0;
    for (const Reference& ref : LIST) {
        // Counts before the branch, so Persian and Latin entries share one numbering that follows
        // their place in LIST.
        ++i;
        if (ref.persian)
            r.numbered(i, ref.text);
        else
            r.p(std::to_string(i) + ". " + std::string(ref.text), {.after = 3, .ltr = true});
    }
}

void write_document_control(R& r, const engine::ProjectDocument& info, const Provenance& prov)
{
    using namespace txt::control;
    r.h1(H1);
    r.p(INPUT);
    // The weights 3 and 7 split the 17 cm text width into 5.1 and 11.9 cm.
    r.table({std::string(COL_ITEM), std::string(COL_VALUE)},
            {
                {std::string(PROJECT_FILE), prov.project_file.empty() ? std::string(NOT_SAVED) : prov.project_file},
                {std::string(PROGRAM), or_dash(prov.program)},
                {std::string(ANALYSIS_DATE), or_dash(prov.date)},
            },
            {3, 7}, {.size = 10, .first_col_shade = true, .bold_first = true, .text_left = true});

    // keep_next holds this line on the page of the table it introduces; the sign-off line below
    // does the same.
    r.p(REVISIONS, {.keep_next = true});
    r.table({std::string(COL_REVISION), std::string(COL_DATE), std::string(COL_DESCRIPTION)},
            {{fa(0), or_dash(prov.date), std::string(FIRST_ISSUE)}}, {1.5, 3, 5.5},
            {.size = 10, .text_left = true});

    r.p(SIGN_OFF, {.keep_next = true});
    const std::string author = particular(info, "author");
    // Falls back in two steps: the preparer's date, then the analysis date, then a dash.
    const std::string date = or_dash(prov.prepared_date.empty() ? prov.date : prov.prepared_date);
    // The date is printed only beside a known author; otherwise both cells stay blank, like those
    // of the two rows below. The least height of 1.2 cm leaves room for a signature.
    r.table({std::string(COL_ROLE), std::string(COL_NAME), std::string(COL_SIGNATURE), std::string(COL_DATE)},
            {
                {std::string(PREPARED), author, std::string(), author.empty() ? std::string() : date},
                {std::string(CHECKED), std::string(), std::string(), std::string()},
                {std::string(APPROVED), std::string(), std::string(), std::string()},
            },
            {2.2, 3.2, 3, 2.2}, {.size = 10, .first_col_shade = true, .bold_first = true, .text_left = true,
                                 .row_height_cm = 1.2});
}

void report_step(const Progress& progress, int percent, std::string_view message)
{
    // Calling an empty std::function throws std::bad_function_call, so a report without a progress
    // callback depends on this test.
    if (progress)
        progress(percent, std::string(message));
}

// The order matters: the references and the document control add headings, which complete_contents
// must already have seen, and save must come after the contents are filled in. If progress throws
// at 95 percent, save is not reached and an earlier file stays as it was.
void finish_report(R& r, const engine::ProjectDocument& info, const Provenance& provenance, const Progress& progress,
                   const std::filesystem::path& out_docx)
{
    write_references(r);
    write_document_control(r, info, provenance);
    report_step(progress, 95, txt::PROG_SAVE);
    r.complete_contents();
    r.save(out_docx);
}

}  // namespace report_docx
