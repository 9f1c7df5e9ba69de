/**
 * \file win_util.h
 * \brief Small Win32 helpers of the Windows conversion routes (no Qt).
 */
#pragma once

#ifdef _WIN32

#include <initializer_list>
#include <optional>
#include <string>

namespace pdf_export::win {

/// UTF-16 text as UTF-8.
std::string utf8(const std::wstring& text);
/// The system's description of an HRESULT or Win32 error code, with the code.
std::string error_text(long code);
/// pattern with %1, %2, ... replaced by args in order.
std::string fill(const char* pattern, std::initializer_list<std::string> args);
/// The absolute form of path (unchanged when the system cannot form it).
std::wstring absolute(const std::wstring& path);
/// Whether path names an existing file (not a folder).
bool is_file(const std::wstring& path);
/// An environment variable's value; nothing when unset or empty.
std::optional<std::wstring> env(const wchar_t* name);

} // namespace pdf_export::win

#endif
