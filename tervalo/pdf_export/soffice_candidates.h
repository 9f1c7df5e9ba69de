/**
 * \file soffice_candidates.h
 * \brief The LibreOffice executables worth trying, produced one at a time.
 */
#pragma once

#include <QString>

#include <optional>

namespace pdf_export {

/**
 * Lazy sequence of LibreOffice executables, in this order: "soffice" and
 * "libreoffice" looked up on the PATH; then on Windows
 * %ProgramFiles%\LibreOffice\program\soffice.exe and the same under
 * %ProgramFiles(x86)%, on macOS the executable inside
 * /Applications/LibreOffice.app; each only when the file exists. Every
 * lookup happens when `next` asks for it. The same executable may come twice.
 */
class SofficeCandidates {
public:
    /// The next executable's full path, or nothing when the list is done.
    std::optional<QString> next();

private:
    int step_ = 0;
};

/// A fresh sequence of LibreOffice executables.
SofficeCandidates _soffice_candidates();

} // namespace pdf_export
