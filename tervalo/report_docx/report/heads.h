/// \file heads.h
/// \brief Where a chapter writer's headings go and how they are numbered.
///
/// The one-borehole report writes each chapter as a Heading 1 and its
/// sections as Heading 2, numbered as the vocabulary writes them ("۳.",
/// "۳-۲.").  A site report holds the same chapters as parts of a borehole's
/// chapter: a part is a Heading 2 numbered "c-p." and its sections Heading 3
/// numbered "c-p-k.", k counted in the order they are written; the number the
/// vocabulary gives a heading is dropped and the title kept.
#pragma once

#include <string>
#include <string_view>

#include "report_docx/r.h"

namespace report_docx {

class Heads {
public:
    /// The one-borehole report: headings as the vocabulary numbers them.
    Heads() = default;
    /// Chapter \p chapter (from 1) of a site report: headings at the levels
    /// of the one-borehole report, numbered "c." and "c-k.".
    explicit Heads(int chapter) : chapter_(chapter) {}
    /// Part \p part of chapter \p chapter of a site report (both from 1).
    Heads(int chapter, int part) : chapter_(chapter), part_(part) {}

    /// Whether the headings go a level down (a part of a site report).
    bool nested() const { return part_ > 0; }

    /// A chapter's heading \p heading (as the vocabulary writes it):
    /// Heading 1, from a new page when \p new_page; nested, the part's
    /// Heading 2 "c-p. title" (never from a new page).
    void chapter(R& r, std::string_view heading, bool new_page = false);
    /// A section's heading \p heading: Heading 2; nested, Heading 3
    /// "c-p-k. title" with k the next section number.
    void section(R& r, std::string_view heading);

private:
    int chapter_ = 0, part_ = 0, sections_ = 0;
};

/// \p heading without the number the vocabulary gives it: what follows its
/// first ". " ("۳-۲. شرط الف" → "شرط الف"); the whole text when it has none.
std::string_view heading_title(std::string_view heading);

/// A heading number from its parts, in Persian digits joined by "-"
/// ({3, 2, 1} → "۳-۲-۱").
std::string heading_number(std::initializer_list<int> parts);

}  // namespace report_docx
