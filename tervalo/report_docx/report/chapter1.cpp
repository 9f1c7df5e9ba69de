// Chapter 1: introduction.

#include "report_docx/report/chapters.h"
#include "report_docx/report/numfmt.h"
#include "report_docx/report/vocabulary.h"

namespace report_docx {

// Takes the outline as a finished text, because the list of chapters depends on the report being
// written.
void write_chapter1(R& r, const std::vector<double>& mags, std::string_view outline)
{
    using namespace txt::ch1;
    r.h1(H1);
    r.h2(H_PURPOSE);
    r.p(fill(PURPOSE, {{"magnitudes", short_fa_list(mags)}}));
    r.h2(H_REFERENCES);
    r.p(REFERENCES);
    // R::numbered prints the number it is given, so these must be kept consecutive by hand.
    r.numbered(1, REF_2800);
    r.numbered(2, REF_M7);
    r.h2(H_OUTLINE);
    r.p(outline);
}

}  // namespace report_docx
