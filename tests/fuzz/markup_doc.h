/**
 * \file markup_doc.h
 * \brief A report document written from arbitrary bytes: the texts that a
 *   user's particulars and table values can carry, sent through every
 *   operation of the writer that takes a text.
 */
#pragma once

#include "report_docx/r.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzzdoc {

/// What the document must show for the texts it was given.
struct Expected {
    std::vector<std::string> verbatim; ///< heading texts, written as they are (after xml_safe)
    std::string header;                ///< header text (after xml_safe); empty when none
    bool has_header = false;
    int tables = 0;                    ///< data tables and equation tables written
};

/**
 * Writes into \p r the texts cut from \p data: the bytes are split at 0x1E
 * into fields, and field k goes to one of header_footer, p, bullet,
 * numbered, note, table_caption, h1, h2, table and _runs, chosen by k and
 * the first byte. Arguments that the writer must refuse (an unknown align, a
 * row longer than its header) are tried too, and the refusal is required.
 */
Expected write(report_docx::R& r, const std::uint8_t* data, std::size_t size);

/// Checks the saved package at \p path against \p expected: every XML part
/// parses, the headings and the header hold their texts, the table count
/// matches. Aborts on a broken rule.
void check_saved(const std::string& path, const Expected& expected);

} // namespace fuzzdoc
