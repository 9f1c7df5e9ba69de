/*
 * Gives a Windows process its arguments as UTF-8 and a console to print to; on other systems both
 * functions do nothing.
 */
#include "app/cli/console.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>
#endif

namespace cli {

#ifdef _WIN32

namespace {

std::string _utf8(const wchar_t* text)
{
    // With length -1 the count includes the terminating null: "abc" gives n = 4 and a string of 3.
    // Failure gives 0 and empty text 1.
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1)
        return {};
    std::string out(std::size_t(n - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
    return out;
}

bool _usable(DWORD which)
{
    const HANDLE h = GetStdHandle(which);
    return h != nullptr && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN;
}

} // namespace

void utf8_arguments(int& argc, char**& argv)
{
    int n = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &n);
    if (!wide)
        return;
    // Static because argv points into these strings after the return. The pointers are taken once
    // texts is full, since its growth could move them.
    static std::vector<std::string> texts;
    static std::vector<char*> pointers;
    texts.clear();
    for (int i = 0; i < n; ++i)
        texts.push_back(_utf8(wide[i]));
    LocalFree(wide);
    pointers.clear();
    for (std::string& t : texts)
        pointers.push_back(t.data());
    pointers.push_back(nullptr);
    argc = n;
    argv = pointers.data();
}

void console_for_output()
{
    const bool out = _usable(STD_OUTPUT_HANDLE);
    const bool err = _usable(STD_ERROR_HANDLE);
    // A redirected stream counts as usable and keeps its target; only the others are reopened on
    // the parent's console.
    if ((!out || !err) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (!out)
            std::freopen("CONOUT$", "w", stdout);
        if (!err)
            std::freopen("CONOUT$", "w", stderr);
    }
    SetConsoleOutputCP(CP_UTF8);
}

#else

void utf8_arguments(int&, char**&) {}

void console_for_output() {}

#endif

} // namespace cli
