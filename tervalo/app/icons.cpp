/*
 * Builds an icon in a requested colour from one-colour drawings, with a pixmap for each of
 * ICON_SIZES. The format check in icon picks the route: replace the ink colour in the SVG text, or
 * repaint PNGs drawn beforehand and keep their alpha. On either route one unreadable image gives a
 * null icon rather than one with sizes missing.
 */
#include "app/icons.h"

#include "app/paths.h"
#include "app/project/datadir.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImageReader>
#include <QPixmap>

#include <array>

namespace app {
namespace {

QStringView _name(Icon icon)
{
    // The enum value is the index, so the names must keep the order of Icon; at() throws for a
    // value beyond the table.
    static constexpr std::array<QStringView, 20> NAMES = {
        u"info", u"site", u"layers", u"samples", u"spt", u"results", u"report", u"open", u"save",
        u"run", u"add_row", u"delete_rows", u"paste", u"import", u"export", u"copy", u"help",
        u"folder_out", u"undo", u"redo"};
    return NAMES.at(std::size_t(icon));
}

QIcon _from_svg(Icon which, QStringView colour)
{
    QFile file(qt_path(project::assets_dir() / "icons" / icon_file(which).toStdString()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Every drawing uses the ink colour only; the asked colour replaces it.
    QByteArray svg = file.readAll();
    // This is a plain text replacement: a drawing must spell its ink exactly as ICON_INK does,
    // upper case included, or it keeps its own colour.
    svg.replace(ICON_INK.toLatin1(), colour.toLatin1());
    QIcon out;
    for (int size : ICON_SIZES) {
        // A new buffer for each size starts reading at the beginning of the SVG again.
        QBuffer buffer(&svg);
        QImageReader reader(&buffer, "svg");
        // Set before read, so the vector drawing is rendered at this size and not scaled from
        // finished pixels.
        reader.setScaledSize(QSize(size, size));
        const QImage image = reader.read();
        if (image.isNull())
            return {};
        out.addPixmap(QPixmap::fromImage(image));
    }
    return out;
}

} // namespace

QString icon_file(Icon icon)
{
    return _name(icon).toString() + QStringLiteral(".svg");
}

QString icon_png_name(QStringView name, int size)
{
    return name.toString() + u'_' + QString::number(size) + QStringLiteral(".png");
}

QIcon icon_from_png(Icon which, QStringView colour, const std::filesystem::path& folder)
{
    const QColor ink(colour.toString());
    QIcon out;
    for (int size : ICON_SIZES) {
        const std::string file = icon_png_name(_name(which), size).toStdString();
        QImage image(qt_path(folder / file));
        if (image.isNull())
            return {};
        // The drawing is one colour; only its coverage (alpha) is kept.
        image = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            // Treating the row as QRgb values relies on the conversion to 32 bits per pixel above.
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            // With the colour #FF0000, a pixel of alpha 128 becomes (255, 0, 0, 128), so smoothed
            // edges stay smooth.
            for (int x = 0; x < image.width(); ++x)
                line[x] = qRgba(ink.red(), ink.green(), ink.blue(), qAlpha(line[x]));
        }
        out.addPixmap(QPixmap::fromImage(image));
    }
    return out;
}

QIcon icon(Icon which, QStringView colour)
{
    static const bool svg = QImageReader::supportedImageFormats().contains("svg");
    return svg ? _from_svg(which, colour)
               : icon_from_png(which, colour, project::assets_dir() / "icons" / "png");
}

} // namespace app
