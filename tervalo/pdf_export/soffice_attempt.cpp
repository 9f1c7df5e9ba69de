/*
 * Converts documents by running LibreOffice once for each output folder, then moves each result to
 * the path that was asked for. Items are grouped by folder and the runs follow one another on a
 * single temporary profile, so no two of them use it at the same moment. A failed run does not
 * keep the remaining folders from being tried; the first failure is kept and returned at the end.
 * The single-document form is the same path with a list of one.
 */
#include "pdf_export/soffice_attempt.h"

#include "pdf_export/run_process.h"
#include "pdf_export/soffice_profile.h"
#include "pdf_export/texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>

namespace pdf_export {

std::optional<QString> _soffice_attempt(const QString& exe, const QString& docx,
                                        const QString& pdf, const ConvertOptions& options)
{
    return _soffice_attempt_all(exe, {Conversion{docx, pdf}}, options);
}

std::optional<QString> _soffice_attempt_all(const QString& exe, const std::vector<Conversion>& items,
                                            const ConvertOptions& options)
{
    if (items.empty())
        return std::nullopt;
    // LibreOffice writes every output of a run into one folder.
    std::map<QString, std::vector<const Conversion*>> by_folder;
    // The groups hold pointers into items, so items must stay unchanged until the last move is
    // done.
    for (const Conversion& item : items)
        by_folder[QFileInfo(item.pdf).absolutePath()].push_back(&item);

    const SofficeProfile profile(options.font_dir, options.replacements);
    if (!profile.error().isEmpty())
        return profile.error();

    std::optional<QString> first_failure;
    for (const auto& [outdir, group] : by_folder) {
        if (options.stop.stop_requested())
            break;
        QStringList args{profile.argument(),
                         QStringLiteral("--headless"),
                         QStringLiteral("--convert-to"),
                         QString::fromUtf8(PDF_TARGET),
                         QStringLiteral("--outdir"),
                         QDir::toNativeSeparators(outdir)};
        for (const Conversion* item : group)
            args << QDir::toNativeSeparators(item->docx);
        if (auto failure = _run_process(exe, args, options.timeout, options.stop)) {
            if (!first_failure)
                first_failure = std::move(failure);
            continue;
        }
        for (const Conversion* item : group) {
            // completeBaseName drops just the last suffix, as LibreOffice does: a.b.docx gives
            // a.b.pdf.
            const QString produced =
                QDir(outdir).filePath(QFileInfo(item->docx).completeBaseName() + QStringLiteral(".pdf"));
            if (QFileInfo(produced) == QFileInfo(item->pdf) || !QFileInfo::exists(produced))
                continue;
            // QFile::rename does not overwrite, so an old PDF has to go first; if it cannot be
            // removed, the rename fails and that is reported.
            if (QFileInfo::exists(item->pdf))
                QFile::remove(item->pdf);
            if (!QFile::rename(produced, item->pdf) && !first_failure)
                first_failure = QString::fromUtf8(texts::MOVE_FAILED)
                                    .arg(QDir::toNativeSeparators(produced), QDir::toNativeSeparators(item->pdf));
        }
    }
    return first_failure;
}

} // namespace pdf_export
