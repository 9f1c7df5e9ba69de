/*
 * Locates the data folder and builds the paths beneath it. An installed folder, found relative to
 * the running executable, wins over the one fixed at compile time.
 */
#include "app/project/datadir.h"

#include <system_error>

#ifdef _WIN32
#include <windows.h>
#include <vector>
#endif

#ifndef TERVALO_DATA_SOURCE_DIR
#error "TERVALO_DATA_SOURCE_DIR must name the source tree's data folder"
#endif

namespace fs = std::filesystem;

namespace project {
namespace {

/// Full path of the running executable; empty when it cannot be found.
fs::path _exe_path()
{
    std::error_code ec;
#ifdef _WIN32
    std::vector<wchar_t> buf(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n == 0)
            return {};
        // A result equal to the buffer's size means the path was cut off, so the buffer doubles
        // and the call is repeated.
        if (n < buf.size())
            return fs::path(std::wstring(buf.data(), n));
        buf.resize(buf.size() * 2);
    }
#else
    const fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : p;
#endif
}

fs::path _find()
{
    const fs::path exe = _exe_path();
    if (!exe.empty()) {
        const fs::path installed = exe.parent_path() / ".." / "share" / "tervalo";
        std::error_code ec;
        // The sample file marks a real installation; with the error_code overload a failed lookup
        // gives false instead of throwing.
        if (fs::is_regular_file(installed / "sample_project.json", ec)) {
            const fs::path tidy = fs::weakly_canonical(installed, ec);
            return ec ? installed : tidy;
        }
    }
    return fs::path(reinterpret_cast<const char8_t*>(TERVALO_DATA_SOURCE_DIR));
}

} // namespace

fs::path data_dir()
{
    // Searched once, on the first call; a folder installed later is not noticed until the program
    // restarts.
    static const fs::path dir = _find();
    return dir;
}

fs::path sample_path() { return data_dir() / "sample_project.json"; }

fs::path assets_dir() { return data_dir() / "assets"; }

} // namespace project
