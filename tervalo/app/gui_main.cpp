#include "app/gui_main.h"

#include "app/mainwindow.h"
#include "app/paths.h"
#include "app/style.h"
#include "app/ui_texts.h"
#include "app/project/datadir.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>

#ifdef _WIN32
#include <shobjidl.h>
#endif

#include <array>
#include <cstdio>

namespace app {

std::optional<QString> _pick_font(QApplication& app, const std::filesystem::path& assets)
{
    for (const char* file : {"Vazirmatn-Regular.ttf", "Vazirmatn-Bold.ttf"}) {
        const std::filesystem::path font = assets / file;
        std::error_code ec;
        if (std::filesystem::exists(font, ec))
            QFontDatabase::addApplicationFont(qt_path(font));
    }
    const QStringList known = QFontDatabase::families();
    constexpr std::array<QStringView, 7> FAMILIES = {
        u"Vazirmatn", u"Vazir", u"IRANSans", u"B Nazanin", u"Segoe UI", u"Tahoma", u"DejaVu Sans"};
    for (QStringView family : FAMILIES) {
        if (known.contains(family.toString())) {
            app.setFont(QFont(family.toString(), 10));
            return family.toString();
        }
    }
    return std::nullopt;
}

void setup_application(QApplication& app)
{
    QApplication::setApplicationName(ui::s(ui::APP_NAME));
#ifdef _WIN32
    QApplication::setWindowIcon(QIcon(qt_path(project::assets_dir() / "logo.ico")));
    SetCurrentProcessExplicitAppUserModelID(L"Tervalo.App"); // a failure only affects taskbar grouping
#else
    QApplication::setWindowIcon(QIcon(qt_path(project::assets_dir() / "logo_512.png")));
#endif
    QApplication::setLayoutDirection(Qt::RightToLeft);
    _pick_font(app, project::assets_dir());
    app.setStyleSheet(QSS());
}

} // namespace app
