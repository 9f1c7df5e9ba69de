/*
 * Looks for LibreOffice under one of the two Windows program folders and returns its path only if
 * the file is there.
 */
#ifdef _WIN32

#include "pdf_export/program_files.h"

#include "pdf_export/win_util.h"

namespace pdf_export {

std::optional<std::wstring> _program_files_soffice(int which)
{
    const wchar_t* variable = which == 0 ? L"ProgramFiles" : L"ProgramFiles(x86)";
    const wchar_t* fallback = which == 0 ? L"C:\\Program Files" : L"C:\\Program Files (x86)";
    std::wstring path = win::env(variable).value_or(fallback);
    // A folder that already ends in a separator, such as a drive root, gets no second one.
    if (path.back() != L'\\' && path.back() != L'/')
        path += L'\\';
    path += L"LibreOffice\\program\\soffice.exe";
    if (!win::is_file(path))
        return std::nullopt;
    return path;
}

} // namespace pdf_export

#endif
