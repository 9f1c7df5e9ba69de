#include "app/windowmemory.h"

#include <QScreen>
#include <QSettings>
#include <QSize>
#include <QWidget>

namespace app {
namespace {
constexpr const char* GEOMETRY_KEY = "window/geometry";
constexpr const char* PAGE_KEY = "window/page";
} // namespace

QSize default_window_size(const QScreen* screen)
{
    const QSize preferred(1320, 840);
    return screen ? preferred.boundedTo(screen->availableGeometry().size()) : preferred;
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
