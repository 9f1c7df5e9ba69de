/*
 * Walks a fixed list of places where a LibreOffice executable may be and hands out those that are
 * found, one per call. The helpers turn a failed lookup into nullopt, and the step counter
 * remembers the place between calls.
 */
#include "pdf_export/soffice_candidates.h"

#include <QFileInfo>
#include <QStandardPaths>

#ifdef _WIN32
#include "pdf_export/program_files.h"
#endif

namespace pdf_export {

namespace {

std::optional<QString> on_path(const QString& name)
{
    const QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

#ifdef _WIN32
std::optional<QString> under_program_files(int which)
{
    const auto path = _program_files_soffice(which);
    if (!path)
        return std::nullopt;
    return QString::fromStdWString(*path);
}
#endif

#ifdef __APPLE__
std::optional<QString> in_applications()
{
    const QString path = QStringLiteral("/Applications/LibreOffice.app/Contents/MacOS/soffice");
    if (!QFileInfo::exists(path))
        return std::nullopt;
    return path;
}
#endif

} // namespace

std::optional<QString> SofficeCandidates::next()
{
    for (;;) {
        std::optional<QString> found;
        // The step advances before its lookup, so a miss goes round the loop to the next place.
        // With just libreoffice on the PATH, the first call misses at 0, returns the path at 1 and
        // leaves step_ at 2.
        switch (step_++) {
        case 0: found = on_path(QStringLiteral("soffice")); break;
        case 1: found = on_path(QStringLiteral("libreoffice")); break;
#ifdef _WIN32
        case 2: found = under_program_files(0); break;
        case 3: found = under_program_files(1); break;
#elif defined(__APPLE__)
        case 2: found = in_applications(); break;
#endif
        default:
            step_ = 100; // done for good
            return std::nullopt;
        }
        if (found)
            return found;
    }
}

SofficeCandidates _soffice_candidates()
{
    return {};
}

} // namespace pdf_export
