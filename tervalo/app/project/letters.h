/**
 * \file letters.h
 * \brief Persian letters in the project's text. Windows-1256 has no Persian
 *   yeh, and Arabic keyboard layouts type the Arabic yeh and kaf; the
 *   project keeps the Persian forms, whichever way the text came in (typed,
 *   pasted, imported or read from an older file).
 */
#pragma once

#include "engine/document.h"

#include <string>
#include <string_view>

namespace project {

/// UTF-8 \p text with the Arabic yeh "ي" (U+064A) and kaf "ك" (U+0643)
/// replaced by the Persian yeh "ی" (U+06CC) and kaf "ک" (U+06A9).
std::string persian_letters(std::string_view text);

/// persian_letters applied to every string of \p doc (member names stay).
void persian_letters(engine::ProjectDocument& doc);

} // namespace project
