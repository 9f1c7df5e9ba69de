#include "pdf_export/soffice_attempt.h"

#include "pdf_export/run_process.h"
#include "pdf_export/soffice_profile.h"
#include "pdf_export/texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pdf_export {

std::optional<QString> _soffice_attempt(const QString& exe, const QString& docx,
                                        const QString& pdf, const ConvertOptions& options)
{
    const QString outdir = QFileInfo(pdf).absolutePath();

    const SofficeProfile profile(options.font_dir, options.replacements);
    if (!profile.error().isEmpty())
        return profile.error();

    const QStringList args{profile.argument(),
                           QStringLiteral("--headless"),
                           QStringLiteral("--convert-to"),
                           QStringLiteral("pdf"),
                           QStringLiteral("--outdir"),
                           QDir::toNativeSeparators(outdir),
                           QDir::toNativeSeparators(docx)};
    if (auto failure = _run_process(exe, args, options.timeout, options.stop))
        return failure;

    const QString produced =
        QDir(outdir).filePath(QFileInfo(docx).completeBaseName() + QStringLiteral(".pdf"));
    if (QFileInfo(produced) == QFileInfo(pdf) || !QFileInfo::exists(produced))
        return std::nullopt;
    if (QFileInfo::exists(pdf))
        QFile::remove(pdf);
    if (!QFile::rename(produced, pdf))
        return QString::fromUtf8(texts::MOVE_FAILED)
            .arg(QDir::toNativeSeparators(produced), QDir::toNativeSeparators(pdf));
    return std::nullopt;
}

} // namespace pdf_export
