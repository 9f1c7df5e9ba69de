/**
 * \file program_files.h
 * \brief LibreOffice in the Windows program folders (no Qt).
 */
#pragma once

#ifdef _WIN32

#include <optional>
#include <string>

namespace pdf_export {

/**
 * folder\LibreOffice\program\soffice.exe when that file exists, folder being
 * for which = 0 the value of ProgramFiles (default "C:\Program Files"), for
 * which = 1 that of ProgramFiles(x86) (default "C:\Program Files (x86)").
 */
std::optional<std::wstring> _program_files_soffice(int which);

} // namespace pdf_export

#endif
