// Renders the program's SVG icons to PNG for a build without SVG support:
//   tervalo_render_icons OUT_DIR ICON.svg...
// writes OUT_DIR/NAME_SIZE.png at every size the window asks for. The
// drawings use one ink colour, which the program replaces at run time.
#include "app/icons.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: tervalo_render_icons OUT_DIR ICON.svg...\n");
        return 2;
    }
    const QString out = args[1];
    for (qsizetype i = 2; i < args.size(); ++i) {
        QSvgRenderer svg(args[i]);
        if (!svg.isValid()) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(args[i]));
            return 1;
        }
        for (int size : app::ICON_SIZES) {
            QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            svg.render(&painter);
            painter.end();
            const QString file = app::icon_png_name(QFileInfo(args[i]).completeBaseName(), size);
            if (!image.save(out + u'/' + file)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    }
    return 0;
}
