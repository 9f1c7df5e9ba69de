/// \file xmltext.h
/// \brief Text made safe for XML 1.0 before the XML library escapes it.
#pragma once

#include <string>
#include <string_view>

namespace report_docx {

/// The UTF-8 text without the characters that XML 1.0 forbids (controls
/// other than tab, line feed and carriage return, U+FFFE, U+FFFF, surrogates)
/// and without bytes that are not well-formed UTF-8.  Escaping of "<", "&"
/// and quotes is left to the XML library.
std::string xml_safe(std::string_view s);

}  // namespace report_docx
