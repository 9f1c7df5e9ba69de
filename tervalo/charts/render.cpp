#include "charts/render.h"


#include "charts/style.h"

#include <QApplication>
#include <QSaveFile>
#include <QThread>
#include <qcustomplot.h>

#include <spng.h>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace charts {

namespace {

QString qpath(const std::filesystem::path& path)
{
    return QString::fromStdU16String(path.u16string());
}

// The failures of this module a user can meet: a full disk or a folder
// without write permission (the system's reason follows), and too little
// memory for a figure.
constexpr const char* WRITE_FAILED = "نوشتن تصویر نمودار «%1» ممکن نشد: %2";
constexpr const char* NO_MEMORY = "حافظهٔ کافی برای رسم نمودار نیست.";

[[noreturn]] void fail(const QString& path, const QString& why)
{
    throw std::runtime_error(QString::fromUtf8(WRITE_FAILED).arg(path, why).toStdString());
}

[[noreturn]] void encoding_failed(int code)
{
    throw std::runtime_error(std::string("charts: encoding a figure as PNG failed: ") + spng_strerror(code));
}

struct SpngFree {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};

void check_spng(int code)
{
    if (code != 0)
        encoding_failed(code);
}

} // namespace

QImage _canvas(QSize size)
{
    if (size.isEmpty())
        return {};
#ifdef __linux__
    // In 2 MB pages where the kernel has them (it is asked, not told): a
    // figure is some 12 MB, and faulting that in 4 KB at a time costs more
    // than drawing the figure.
    constexpr std::size_t huge_page = std::size_t(2) << 20;
    const std::size_t line = std::size_t(size.width()) * 4;
    const std::size_t bytes = (line * std::size_t(size.height()) + huge_page - 1) / huge_page * huge_page;
    void* memory = std::aligned_alloc(huge_page, bytes);
    if (!memory)
        return {};
    madvise(memory, bytes, MADV_HUGEPAGE);
    return QImage(static_cast<uchar*>(memory), size.width(), size.height(), qsizetype(line),
                  QImage::Format_RGB32, [](void* p) { std::free(p); }, memory);
#else
    return QImage(size, QImage::Format_RGB32);
#endif
}

QSize image_size(QSize layout)
{
    const double scale = PNG_DPI / LAYOUT_DPI;
    return {qRound(layout.width() * scale), qRound(layout.height() * scale)};
}

QImage _render(QCustomPlot& plot, QSize size)
{
    const double scale = PNG_DPI / LAYOUT_DPI;
    // The figure is opaque: without an alpha channel the PNG is smaller and
    // encodes faster. The plot paints its white background over the whole
    // canvas first.
    plot.setBackground(Qt::white);
    QImage image = _canvas(image_size(size));
    if (image.isNull())
        throw std::runtime_error(NO_MEMORY);
    {
        QCPPainter painter(&image);
        if (!painter.isActive())  // the canvas is not cleared: never hand it on unpainted
            throw std::runtime_error(NO_MEMORY);
        // As QCustomPlot::toPixmap at a scale above 1: lines and text
        // scaled with the figure, no cached pixmaps.
        painter.setMode(QCPPainter::pmNonCosmetic);
        painter.scale(scale, scale);
        plot.toPainter(&painter, size.width(), size.height());
    }
    const int dots_per_metre = qRound(PNG_DPI / 0.0254);
    image.setDotsPerMeterX(dots_per_metre);
    image.setDotsPerMeterY(dots_per_metre);
    return image;
}

void _write_png(const QImage& image, const std::filesystem::path& path)
{
    const QString target = qpath(path);
    const QByteArray bytes = encode_png(image);
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        fail(target, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        fail(target, why);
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
    QImage image = _render(plot, size);
    _clear_legends(plot);
    return image;
}

void _clear_legends(QCustomPlot& plot)
{
    // The legends first: clearing one deletes its entries, which the list
    // of all elements holds too.
    QList<QCPLegend*> legends;
    for (QCPLayoutElement* element : plot.plotLayout()->elements(true))
        if (auto* legend = qobject_cast<QCPLegend*>(element))
            legends << legend;
    for (QCPLegend* legend : legends)
        legend->clearItems();
}

QByteArray encode_png(const QImage& image, int zlib_level, int filters)
{
    if (image.isNull())
        throw std::runtime_error("charts: encoding a figure as PNG failed: the image is empty");
    // A figure is opaque: 8-bit RGB without alpha, row by row from 32-bit
    // pixels, so no second copy of the whole image is made.
    const QImage rgb32 = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
                             ? image
                             : image.convertToFormat(QImage::Format_RGB32);
    const auto width = static_cast<std::uint32_t>(rgb32.width());
    const auto height = static_cast<std::uint32_t>(rgb32.height());

    std::unique_ptr<spng_ctx, SpngFree> ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx)
        encoding_failed(SPNG_EMEM);
    check_spng(spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1));
    check_spng(spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, zlib_level));
    // Charts are mostly flat colour: one filter finds nearly all the
    // redundancy; choosing among several per row costs time for little gain.
    check_spng(spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, filters));

    spng_ihdr ihdr{};
    ihdr.width = width;
    ihdr.height = height;
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
    check_spng(spng_set_ihdr(ctx.get(), &ihdr));
    if (rgb32.dotsPerMeterX() > 0 && rgb32.dotsPerMeterY() > 0) {
        spng_phys phys{static_cast<std::uint32_t>(rgb32.dotsPerMeterX()),
                       static_cast<std::uint32_t>(rgb32.dotsPerMeterY()), 1};
        check_spng(spng_set_phys(ctx.get(), &phys));
    }

    check_spng(spng_encode_image(ctx.get(), nullptr, 0, SPNG_FMT_PNG,
                                 SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE));
    std::vector<unsigned char> row(std::size_t(width) * 3);
    for (std::uint32_t y = 0; y < height; ++y) {
        const auto* px = reinterpret_cast<const QRgb*>(rgb32.constScanLine(int(y)));
        unsigned char* out = row.data();
        for (std::uint32_t x = 0; x < width; ++x) {
            *out++ = static_cast<unsigned char>(qRed(px[x]));
            *out++ = static_cast<unsigned char>(qGreen(px[x]));
            *out++ = static_cast<unsigned char>(qBlue(px[x]));
        }
        const int rc = spng_encode_row(ctx.get(), row.data(), row.size());
        if (rc != 0 && !(rc == SPNG_EOI && y + 1 == height))
            encoding_failed(rc);
    }

    int rc = 0;
    std::size_t size = 0;
    std::unique_ptr<void, decltype(&std::free)> png(spng_get_png_buffer(ctx.get(), &size, &rc), &std::free);
    if (!png)
        encoding_failed(rc ? rc : SPNG_EMEM);
    return QByteArray(static_cast<const char*>(png.get()), qsizetype(size));
}

} // namespace charts
