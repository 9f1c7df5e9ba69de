/**
 * \file projectfile.h
 * \brief The project file: its text form, reading, atomic writing, and the
 *   new-project template.
 *
 * A project file is one ProjectDocument as UTF-8 JSON without a byte-order
 * mark, laid out with one space of indentation per level and no final line
 * feed (see write_json()). Reading is all or nothing: a file that is not JSON
 * or has the wrong structure (structure_fault()) is refused whole.
 */
#pragma once

#include "engine/document.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace project {

/// A project file that could not be read or written. what() is a Persian
/// sentence naming the file and the fault.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The file form of \p doc (members in their order, integers as integers,
/// doubles in shortest round-trip form with ".0" kept); a site of one
/// borehole in the one-borehole form when nothing is lost
/// (engine::file_form).
/// \throws nlohmann::json::type_error when a string is not valid UTF-8.
std::string to_text(const engine::ProjectDocument& doc);

/**
 * Parses the UTF-8 text of a project file and checks its structure.
 * \param file names the file in messages only.
 * \throws FileError when the text is not JSON or its structure is wrong.
 */
engine::ProjectDocument from_text(const std::string& utf8, const std::filesystem::path& file);

/// Reads and parses a project file. \throws FileError
engine::ProjectDocument read_file(const std::filesystem::path& file);

/**
 * Writes \p doc to \p file in the file form, atomically: the text goes to a
 * new file beside the target, is flushed to disk and then renamed over the
 * target, so a failure at any step leaves the old file as it was. A symbolic
 * link is followed and its target replaced; an existing file's permissions
 * are kept.
 * \throws FileError with the reason.
 */
void write_file(const std::filesystem::path& file, const engine::ProjectDocument& doc);

/// The new-project template: the report title, the site values of the
/// template_value column of engine::SITE_PARAMS (gwt 2, df 1.5, amax 0.35,
/// ...) with the magnitudes engine::DEFAULT_MAGS and `fc_missing` "nearest",
/// and empty tables.
engine::ProjectDocument new_template();

} // namespace project
