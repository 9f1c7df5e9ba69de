/// \file markup.h
/// \brief The inline markup of report text: **bold** and {{key}} equations.
#pragma once

#include <string_view>
#include <vector>

namespace report_docx {

struct Piece {
    enum Kind { Plain, Bold, Math };
    Kind kind;
    std::string_view text;  ///< run text, or the key of an equation
};

/// Cuts text at the matches of (\*\*[^*]+\*\*|\{\{[^}]+\}\}): the stretches
/// between matches and the matches themselves, in text order, empty
/// stretches skipped.  A match or a stretch that both begins with "{{" and
/// ends with "}}" is an equation of the key inside; one that begins and ends
/// with "**" is a bold run of the text inside; anything else is plain text,
/// kept whole.
std::vector<Piece> split_markup(std::string_view text);

}  // namespace report_docx
