/*
 * Wraps Win32 calls behind standard strings and optionals for the Word routes. Where the length of
 * a text is not known beforehand, the usual pattern is to ask for the size, allocate, then fetch.
 * A failing system call shows up as a fallback value, such as an empty string, nullopt or the
 * unchanged input, rather than as an exception, so callers must allow for those.
 */
#ifdef _WIN32

#include "pdf_export/win_util.h"

#include <windows.h>

#include <vector>

namespace pdf_export::win {

std::string utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                            nullptr, nullptr);
    return out;
}

std::string error_text(long code)
{
    wchar_t* buffer = nullptr;
    // The system allocates this buffer, so it has to be freed with LocalFree. IGNORE_INSERTS
    // leaves placeholders such as %1 in the message alone, as no arguments are passed for them.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring message = length > 0 ? std::wstring(buffer, length) : std::wstring();
    if (buffer)
        LocalFree(buffer);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
        message.pop_back();

    char hex[16];
    wsprintfA(hex, "0x%08lX", static_cast<unsigned long>(code));
    return message.empty() ? std::string(hex) : std::string(hex) + " " + utf8(message);
}

std::string fill(const char* pattern, std::initializer_list<std::string> args)
{
    std::string out;
    for (const char* p = pattern; *p; ++p) {
        // A placeholder without an argument is copied as it stands, and inserted text is not
        // scanned again: "%1-%2" with "a%2" and "b" gives "a%2-b".
        if (p[0] == '%' && p[1] >= '1' && p[1] <= '9'
            && static_cast<size_t>(p[1] - '1') < args.size()) {
            out += *(args.begin() + (p[1] - '1'));
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

std::wstring absolute(const std::wstring& path)
{
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return path;
    std::vector<wchar_t> buffer(size);
    const DWORD written = GetFullPathNameW(path.c_str(), size, buffer.data(), nullptr);
    // On success the second call returns the length without the terminator, so a value of size or
    // more means the path grew in between.
    if (written == 0 || written >= size)
        return path;
    return std::wstring(buffer.data(), written);
}

bool is_file(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<std::wstring> env(const wchar_t* name)
{
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    // The size counts the terminator: 0 means unset, 1 means set but empty.
    if (size <= 1)
        return std::nullopt;
    std::vector<wchar_t> buffer(size);
    const DWORD written = GetEnvironmentVariableW(name, buffer.data(), size);
    if (written == 0 || written >= size)
        return std::nullopt;
    return std::wstring(buffer.data(), written);
}

} // namespace pdf_export::win

#endif
