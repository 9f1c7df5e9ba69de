#include "app/windowmemory.h"

#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QSize>
#include <QWidget>

#include <algorithm>

namespace app {
namespace {
constexpr const char* GEOMETRY_KEY = "window/geometry";
constexpr const char* PAGE_KEY = "window/page";
/// Room for the frame a window manager adds around the window, px: borders
/// at the sides, title bar and border in the height.
constexpr QSize FRAME_ALLOWANCE(16, 48);
} // namespace

QSize default_window_size(const QScreen* screen)
{
    const QSize preferred(1320, 840);
    return screen ? preferred.boundedTo(screen->availableGeometry().size() - FRAME_ALLOWANCE) : preferred;
}

void place_window(QWidget& window)
{
    const QScreen* screen = window.screen();
    const QSize size = default_window_size(screen);
    window.resize(size);
    if (!screen)
        return;
    // move() places the frame: centre the window with its frame.
    const QRect free = screen->availableGeometry();
    const QSize outer = size + FRAME_ALLOWANCE;
    window.move(free.x() + std::max(0, (free.width() - outer.width()) / 2),
                free.y() + std::max(0, (free.height() - outer.height()) / 2));
}

void remember_window(const QWidget& window, int page, QSettings& settings)
{
    settings.setValue(QLatin1String(GEOMETRY_KEY), window.saveGeometry());
    settings.setValue(QLatin1String(PAGE_KEY), page);
}

std::optional<int> recall_window(QWidget& window, const QSettings& settings)
{
    if (const QVariant geometry = settings.value(QLatin1String(GEOMETRY_KEY)); geometry.isValid())
        window.restoreGeometry(geometry.toByteArray());
    bool ok = false;
    const int page = settings.value(QLatin1String(PAGE_KEY)).toInt(&ok);
    return ok ? std::optional<int>(page) : std::nullopt;
}

} // namespace app
