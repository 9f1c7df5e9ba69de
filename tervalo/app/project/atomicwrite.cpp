#include "app/project/atomicwrite.h"

#include "app/project/messages.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace project {
namespace {

std::string _errno_text(int err) { return msg::system_reason(std::error_code(err, std::generic_category())); }

/// Opens a new file exclusively; null (errno set) when it cannot.
std::FILE* _create_new(const fs::path& p)
{
#ifdef _WIN32
    return _wfopen(p.c_str(), L"wbx");
#else
    return std::fopen(p.c_str(), "wbx");
#endif
}

/// Flushes the data of the closed file \p p to the disk.
std::error_code _sync_file(const fs::path& p)
{
#ifdef _WIN32
    const HANDLE h = CreateFileW(p.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return std::error_code(static_cast<int>(GetLastError()), std::system_category());
    std::error_code ec;
    if (!FlushFileBuffers(h))
        ec = std::error_code(static_cast<int>(GetLastError()), std::system_category());
    CloseHandle(h);
    return ec;
#else
    const int fd = ::open(p.c_str(), O_RDONLY);
    if (fd < 0)
        return std::error_code(errno, std::generic_category());
    std::error_code ec;
    // A file system that cannot sync (EINVAL) has nothing better to offer.
    if (::fsync(fd) != 0 && errno != EINVAL)
        ec = std::error_code(errno, std::generic_category());
    ::close(fd);
    return ec;
#endif
}

/// Gives \p to the permissions of the file at \p target, when there is one.
/// Not on Windows: there they are the read-only flag alone, which would
/// stop the move (and the removal of a file that could not be moved).
void _take_permissions([[maybe_unused]] const fs::path& to, [[maybe_unused]] const fs::path& target)
{
#ifndef _WIN32
    std::error_code ec;
    if (const auto st = fs::status(target, ec); !ec && fs::exists(st))
        fs::permissions(to, st.permissions(), ec);
#endif
}

/// Renames \p from over \p to, replacing it.
std::error_code _rename_over(const fs::path& from, const fs::path& to)
{
#ifdef _WIN32
    // A file just written is often held for a moment by a virus scanner or
    // the indexer: a few tries, a tenth of a second apart, before giving up.
    for (int attempt = 1;; ++attempt) {
        if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return {};
        const DWORD err = GetLastError();
        if (attempt == 10
            || (err != ERROR_SHARING_VIOLATION && err != ERROR_LOCK_VIOLATION && err != ERROR_ACCESS_DENIED))
            return std::error_code(static_cast<int>(err), std::system_category());
        Sleep(100);
    }
#else
    std::error_code ec;
    fs::rename(from, to, ec);
    return ec;
#endif
}

/// Makes the rename itself durable; failures are harmless and ignored.
void _sync_folder([[maybe_unused]] const fs::path& dir)
{
#ifndef _WIN32
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
}

fs::path _folder_of(const fs::path& p) { return p.has_parent_path() ? p.parent_path() : fs::path("."); }

} // namespace

Temporaries create_beside(const fs::path& dir, const fs::path& stem, std::initializer_list<std::string_view> extensions)
{
    std::random_device rd;
    std::error_code ec;
    int err = 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(rd()));
        Temporaries made;
        bool clash = false;
        for (std::string_view extension : extensions) {
            fs::path leaf = ".";
            leaf += stem;
            leaf += ".tmp";
            leaf += digits;
            leaf += std::string(extension);
            const fs::path p = dir / leaf;
            errno = 0;
            std::FILE* f = _create_new(p);
            if (!f) {
                err = errno;
                clash = err == EEXIST;
                break;
            }
            std::fclose(f);
            made.paths.push_back(p);
        }
        if (made.paths.size() == extensions.size())
            return made;
        for (const fs::path& p : made.paths)
            fs::remove(p, ec);
        if (!clash)
            break;
    }
    return {{}, msg::fill(msg::CANNOT_CREATE_TEMP, {_errno_text(err)})};
}

std::optional<std::string> move_over(const fs::path& from, const fs::path& target)
{
    if (const std::error_code err = _sync_file(from))
        return msg::fill(msg::CANNOT_WRITE, {msg::system_reason(err)});
    _take_permissions(from, target);
    if (const std::error_code err = _rename_over(from, target))
        return msg::fill(msg::CANNOT_REPLACE, {msg::system_reason(err)});
    _sync_folder(_folder_of(target));
    return std::nullopt;
}

std::optional<std::string> replace_file(const fs::path& target_in, std::string_view bytes)
{
    std::error_code ec;
    fs::path target = target_in;
    if (fs::is_symlink(target_in, ec)) {
        const fs::path resolved = fs::weakly_canonical(target_in, ec);
        if (!ec)
            target = resolved;
    }

    const Temporaries made = create_beside(_folder_of(target), target.filename(), {""});
    if (made.error)
        return made.error;
    const fs::path& temp = made.paths.front();

#ifdef _WIN32
    std::FILE* f = _wfopen(temp.c_str(), L"wb");
#else
    std::FILE* f = std::fopen(temp.c_str(), "wb");
#endif
    errno = 0;
    const bool written = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
    const int write_err = errno;
    const bool closed = f && std::fclose(f) == 0;
    if (!written || !closed) {
        fs::remove(temp, ec);
        return msg::fill(msg::CANNOT_WRITE, {_errno_text(written ? errno : write_err)});
    }

    const auto failed = move_over(temp, target);
    if (failed)
        fs::remove(temp, ec);
    return failed;
}

} // namespace project
