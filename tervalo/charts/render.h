/**
 * \file render.h
 * \brief From a laid-out plot to an image and a PNG file at 200 dpi.
 *
 * A figure is a QCustomPlot, which is a widget: it is built and rendered on
 * the GUI thread only. The image that comes out is plain data, which any
 * thread may encode and write.
 */
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <filesystem>
#include <functional>

class QCustomPlot;

namespace charts {

/// The size in pixels of a figure laid out at \p layout logical pixels.
QSize image_size(QSize layout);

/// Renders \p plot, laid out at \p size logical pixels, to an image of twice
/// that size tagged with 200 dots per inch. GUI thread only.
/// \throws std::runtime_error when there is no memory for the image.
QImage _render(QCustomPlot& plot, QSize size);

/// An uninitialised opaque 32-bit image of \p size pixels (null when \p size
/// is empty or the memory cannot be had), for a figure to be painted on.
QImage _canvas(QSize size);

/**
 * Writes \p image as a PNG file at \p path, replacing an existing file. The
 * image goes to a temporary file in the same folder first and is renamed
 * into place, so no half-written file ever stands at \p path. Any thread.
 *
 * \throws std::runtime_error when the folder is missing or not writable, or
 *   the encoding fails; \p path is then left as it was.
 */
void _write_png(const QImage& image, const std::filesystem::path& path);

/**
 * Throws std::logic_error unless a QApplication exists and this is its
 * thread: widgets, and so figures, exist nowhere else.
 */
void _require_gui_thread();

/**
 * Empties every legend of \p plot at once. A plot that is destroyed removes
 * its curves one by one, and each takes its legend entry along, after which
 * the legend re-fills its grid: quadratic in the entries, seconds for a
 * legend of a thousand samples. Call it before such a plot is destroyed.
 */
void _clear_legends(QCustomPlot& plot);

/**
 * Builds a figure with \p build on a fresh plot of \p size logical pixels,
 * renders it and releases the plot. GUI thread only (_require_gui_thread).
 */
QImage _draw(QSize size, const std::function<void(QCustomPlot&)>& build);

/// zlib level of the figures' PNG data, and the one row filter used ("up",
/// libspng's SPNG_FILTER_CHOICE_UP). On the figures this is some eight times
/// faster than trying all five filters at level 6, for about a fifth more
/// bytes (bench_charts BM_encode_png).
constexpr int PNG_ZLIB_LEVEL = 1;
constexpr int PNG_FILTERS = 32;

/// The PNG file's bytes of \p image (8-bit RGB, its dots per metre kept;
/// an alpha channel is dropped). Any thread.
/// \throws std::runtime_error when the encoding fails.
/// \p filters: the row filters tried (libspng's SPNG_FILTER_CHOICE_* bits).
QByteArray encode_png(const QImage& image, int zlib_level = PNG_ZLIB_LEVEL, int filters = PNG_FILTERS);

} // namespace charts
