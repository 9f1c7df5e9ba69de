#include "app/icons.h"

#include "app/paths.h"
#include "app/project/datadir.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPixmap>

#include <array>

namespace app {

QString icon_file(Icon icon)
{
    static constexpr std::array<QStringView, 20> FILES = {
        u"info", u"site", u"layers", u"samples", u"spt", u"results", u"report", u"open", u"save",
        u"run", u"add_row", u"delete_rows", u"paste", u"import", u"export", u"copy", u"help",
        u"folder_out", u"undo", u"redo"};
    return FILES.at(std::size_t(icon)).toString() + QStringLiteral(".svg");
}

QIcon icon(Icon which, QStringView colour)
{
    QFile file(qt_path(project::assets_dir() / "icons" / icon_file(which).toStdString()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Every drawing uses the ink colour only; the asked colour replaces it.
    QByteArray svg = file.readAll();
    svg.replace(ICON_INK.toLatin1(), colour.toLatin1());
    QIcon out;
    for (int size : {16, 24, 32, 48}) {
        QBuffer buffer(&svg);
        QImageReader reader(&buffer, "svg");
        reader.setScaledSize(QSize(size, size));
        const QImage image = reader.read();
        if (image.isNull())
            return {};
        out.addPixmap(QPixmap::fromImage(image));
    }
    return out;
}

} // namespace app
