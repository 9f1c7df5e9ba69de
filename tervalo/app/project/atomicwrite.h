/**
 * \file atomicwrite.h
 * \brief Replacing a file only once its new content is complete: the new
 *   file is made beside the old one, under a temporary name in the same
 *   folder, and moved over it in one step. Whatever happens before that
 *   step leaves the old file as it was.
 */
#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace project {

/// New files made beside their targets (create_beside); the Persian reason
/// instead when they could not be made.
struct Temporaries {
    std::vector<std::filesystem::path> paths;
    std::optional<std::string> error;
};

/**
 * Creates, in \p dir, one new empty file for each of \p extensions, named
 * "." + \p stem + ".tmp" + eight hexadecimal digits + the extension, the
 * digits the same for all (so that "x.tmp1a2b3c4d.docx" and its PDF differ
 * by the extension alone). Each file is created exclusively: no other writer
 * has it. The leading dot hides them on Unix-like systems.
 * \return the paths in the order of \p extensions; or, when a file cannot
 *   be created, the Persian reason, after removing those made.
 */
Temporaries create_beside(const std::filesystem::path& dir, const std::filesystem::path& stem,
                          std::initializer_list<std::string_view> extensions);

/**
 * Moves the finished file \p from over \p target in one step, replacing the
 * file there (a symbolic link at \p target is itself replaced): \p from's
 * data is flushed to the disk first and given the permissions of the file it
 * replaces; the folder's entry is flushed after. \p from must be in the
 * folder of \p target (create_beside). On Windows a file that another
 * program holds for a moment (a virus scanner) is tried for up to a second.
 * \return absent on success; otherwise the Persian reason, with \p target
 *   untouched and \p from left where it is.
 */
std::optional<std::string> move_over(const std::filesystem::path& from, const std::filesystem::path& target);

/**
 * Replaces the content of \p target with \p bytes so that the target is never
 * seen half-written: a new file is created beside it (create_beside),
 * written and moved over the target (move_over). A symbolic link is followed
 * and its target replaced.
 * \return absent on success; otherwise the Persian reason, after removing
 *   the new file and leaving the target untouched.
 */
std::optional<std::string> replace_file(const std::filesystem::path& target, std::string_view bytes);

} // namespace project
