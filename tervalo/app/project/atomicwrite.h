/**
 * \file atomicwrite.h
 * \brief Replacing a file's content all at once.
 */
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace project {

/**
 * Replaces the content of \p target with \p bytes so that the target is never
 * seen half-written: a new file is created beside it (same folder, unique
 * name, created exclusively), written, flushed to disk, given the old file's
 * permissions and renamed over the target. A symbolic link is followed and
 * its target replaced.
 * \return absent on success; otherwise the Persian reason, after removing
 *   the new file and leaving the target untouched.
 */
std::optional<std::string> replace_file(const std::filesystem::path& target, std::string_view bytes);

} // namespace project
