/*
 * Builds the paths afresh on each call, so a changed environment variable counts at once; nothing
 * checks they exist.
 */
#include "shared_tools.h"

#include <QByteArray>
#include <QtGlobal>

namespace testkit {

QString shared_dir()
{
    const QByteArray set = qgetenv("TERVALO_SHARED_DIR");
    return set.isEmpty() ? QStringLiteral(TERVALO_DEFAULT_SHARED_DIR) : QString::fromLocal8Bit(set);
}

QString docx_validator()
{
    return shared_dir() + QStringLiteral("/tools/docx-validate/docx-validate");
}

}  // namespace testkit
