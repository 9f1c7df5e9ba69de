/*
 * Builds message texts from the templates in the header. Callers nest the pieces: read_file puts a
 * system_reason into one template with fill, then puts that result and the path_text of the file
 * into another.
 */
#include "app/project/messages.h"

#include <cerrno>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace project::msg {

// Arguments go in one after another, each at every place its number occurs. The search resumes
// after the inserted text, so an argument that contains its own placeholder cannot loop forever. A
// placeholder without an argument stays as written.
std::string fill(std::string_view text, std::initializer_list<std::string> args)
{
    const std::vector<std::string> values(args);
    std::string out(text);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string key = "{" + std::to_string(i) + "}";
        for (auto pos = out.find(key); pos != std::string::npos;
             pos = out.find(key, pos + values[i].size()))
            out.replace(pos, key.size(), values[i]);
    }
    return out;
}

std::string system_reason(const std::error_code& ec)
{
    // read_file clears errno before opening, so a stream failure that sets no code arrives here as
    // zero.
    if (!ec)
        return "?";
#ifdef _WIN32
    // Windows' own texts come in the ANSI code page, not UTF-8: the code
    // stands in for them, after the cause in Persian.
    if (ec.category() == std::system_category()) {
        std::string_view win_cause;
        switch (ec.value()) {
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_USER_MAPPED_FILE: win_cause = SYS_IN_USE; break;
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT: win_cause = SYS_NO_PERMISSION; break;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: win_cause = SYS_DISK_FULL; break;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: win_cause = SYS_NOT_FOUND; break;
        default: break;
        }
        // The number is kept beside a known cause, and an unmapped code such as 87 reads just
        // "Windows error 87".
        const std::string code = "Windows error " + std::to_string(ec.value());
        return win_cause.empty() ? code : std::string(win_cause) + "؛ " + code;
    }
#endif
    // Comparing with std::errc matches by meaning across categories. EDQUOT has no std::errc name,
    // so it is compared by its raw number.
    std::string_view cause;
    if (ec == std::errc::no_space_on_device || ec == std::errc::file_too_large)
        cause = SYS_DISK_FULL;
#ifdef EDQUOT
    else if (ec.category() == std::generic_category() && ec.value() == EDQUOT)
        cause = SYS_DISK_FULL;
#endif
    else if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted
             || ec == std::errc::read_only_file_system)
        cause = SYS_NO_PERMISSION;
    else if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory)
        cause = SYS_NOT_FOUND;
    return cause.empty() ? ec.message() : std::string(cause) + "؛ " + ec.message();
}

std::string path_text(const std::filesystem::path& p)
{
    // u8string() yields char8_t units, which std::string does not accept directly, so they are
    // copied one by one.
    const std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

} // namespace project::msg
