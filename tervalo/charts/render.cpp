#include "charts/render.h"


#include "charts/style.h"

#include <QApplication>
#include <QBuffer>
#include <QImageWriter>
#include <QSaveFile>
#include <QThread>
#include <qcustomplot.h>

#include <cmath>
#include <stdexcept>

namespace charts {

namespace {

QString qpath(const std::filesystem::path& path)
{
    return QString::fromStdU16String(path.u16string());
}

// The one failure of this module a user can meet (a full disk, a folder
// without write permission); the system's reason follows.
constexpr const char* WRITE_FAILED = "نوشتن تصویر نمودار «%1» ممکن نشد: %2";

[[noreturn]] void fail(const QString& path, const QString& why)
{
    throw std::runtime_error(QString::fromUtf8(WRITE_FAILED).arg(path, why).toStdString());
}

} // namespace

QImage _render(QCustomPlot& plot, QSize size)
{
    const double scale = PNG_DPI / LAYOUT_DPI;
    plot.setBackground(Qt::white);
    // The figure is opaque: without an alpha channel the PNG is smaller and
    // encodes faster.
    QImage image = plot.toPixmap(size.width(), size.height(), scale)
                       .toImage()
                       .convertToFormat(QImage::Format_RGB32);
    const int dots_per_metre = qRound(PNG_DPI / 0.0254);
    image.setDotsPerMeterX(dots_per_metre);
    image.setDotsPerMeterY(dots_per_metre);
    return image;
}

void _write_png(const QImage& image, const std::filesystem::path& path)
{
    const QString target = qpath(path);
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        fail(target, file.errorString());
    QImageWriter writer(&file, "png");
    if (!writer.write(image)) {
        file.cancelWriting();
        fail(target, writer.errorString());
    }
    if (!file.commit())
        fail(target, file.errorString());
}

void _require_gui_thread()
{
    const auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app)
        throw std::logic_error("charts: drawing a figure needs a QApplication; none exists");
    if (QThread::currentThread() != app->thread())
        throw std::logic_error("charts: figures are drawn on the GUI thread only");
}

QImage _draw(QSize size, const std::function<void(QCustomPlot&)>& build)
{
    _require_gui_thread();
    QCustomPlot plot;
    build(plot);
    return _render(plot, size);
}

QByteArray encode_png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        throw std::runtime_error("charts: encoding a figure as PNG failed: "
                                 + writer.errorString().toStdString());
    return bytes;
}

} // namespace charts
