#include "app/project/atomicwrite.h"

#include "app/project/messages.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <io.h>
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

/// Flushes the file's data to the disk.
bool _sync(std::FILE* f)
{
    if (std::fflush(f) != 0)
        return false;
#ifdef _WIN32
    return FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f)))) != 0;
#else
    return ::fsync(fileno(f)) == 0;
#endif
}

/// Renames \p from over \p to, replacing it.
std::error_code _rename_over(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
#ifdef _WIN32
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        ec = std::error_code(static_cast<int>(GetLastError()), std::system_category());
#else
    fs::rename(from, to, ec);
#endif
    return ec;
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

} // namespace

std::optional<std::string> replace_file(const fs::path& target_in, std::string_view bytes)
{
    std::error_code ec;
    fs::path target = target_in;
    if (fs::is_symlink(target_in, ec)) {
        const fs::path resolved = fs::weakly_canonical(target_in, ec);
        if (!ec)
            target = resolved;
    }
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");

    std::random_device rd;
    std::FILE* f = nullptr;
    fs::path temp;
    for (int attempt = 0; attempt < 16 && !f; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".tmp%08x", static_cast<unsigned>(rd()));
        fs::path leaf = ".";
        leaf += target.filename();
        leaf += suffix;
        temp = dir / leaf;
        errno = 0;
        f = _create_new(temp);
        if (!f && errno != EEXIST)
            break;
    }
    if (!f)
        return msg::fill(msg::CANNOT_CREATE_TEMP, {_errno_text(errno)});

    errno = 0;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && _sync(f);
    const int write_err = errno;
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        fs::remove(temp, ec);
        return msg::fill(msg::CANNOT_WRITE, {_errno_text(written ? errno : write_err)});
    }

    if (const auto st = fs::status(target, ec); !ec && fs::exists(st))
        fs::permissions(temp, st.permissions(), ec);

    if (const auto err = _rename_over(temp, target)) {
        fs::remove(temp, ec);
        return msg::fill(msg::CANNOT_REPLACE, {msg::system_reason(err)});
    }
    _sync_folder(dir);
    return std::nullopt;
}

} // namespace project
