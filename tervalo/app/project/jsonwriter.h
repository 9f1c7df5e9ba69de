/**
 * \file jsonwriter.h
 * \brief The project file's JSON layout.
 */
#pragma once

#include "engine/document.h"

#include <string>

namespace project {

/**
 * JSON text of \p value laid out as the project file is: one space of
 * indentation per level, one member or element per line, ": " after keys,
 * "{}" and "[]" for empty containers, no final line feed. Text is UTF-8
 * written as itself (only '"', '\\' and control characters are escaped);
 * integers stay integers and doubles use numtext::file_form().
 * \throws nlohmann::json::type_error when a string is not valid UTF-8.
 */
std::string write_json(const engine::ProjectDocument& value);

} // namespace project
