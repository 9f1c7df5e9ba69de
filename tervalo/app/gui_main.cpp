/*
 * Prepares the desktop program in two stages. setup_application sets what belongs to the whole
 * application, from its name and layout direction to translations, fonts and style sheet.
 * prepare_window then works on an existing window: it recalls the remembered state, offers
 * recovery copies and last opens the project named in the arguments. When no listed font or Qt
 * translation is found, start-up goes on with the toolkit's defaults.
 */
#include "app/gui_main.h"

#include "app/mainwindow.h"
#include "app/paths.h"
#include "app/style.h"
#include "app/ui_texts.h"
#include "app/project/datadir.h"
#include "app/selftest.h"
#include "app/windowmemory.h"

#include "charts/fonts.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

#ifdef _WIN32
#include <shobjidl.h>
#endif

#include <array>
#include <cstdio>

namespace app {

std::optional<QString> _pick_font(QApplication& app, const std::filesystem::path& assets)
{
    // Registration has to precede the families() call below, or the shipped faces would be absent
    // from the known families.
    for (const char* file : {"Vazirmatn-Regular.ttf", "Vazirmatn-Bold.ttf"}) {
        const std::filesystem::path font = assets / file;
        // With an error code, exists returns false on a failed lookup instead of throwing, and the
        // font is skipped.
        std::error_code ec;
        if (std::filesystem::exists(font, ec))
            QFontDatabase::addApplicationFont(qt_path(font));
    }
    const QStringList known = QFontDatabase::families();
    constexpr std::array<QStringView, 7> FAMILIES = {
        u"Vazirmatn", u"Vazir", u"IRANSans", u"B Nazanin", u"Segoe UI", u"Tahoma", u"DejaVu Sans"};
    // List order decides: with both Tahoma and Segoe UI installed, Segoe UI is chosen.
    for (QStringView family : FAMILIES) {
        if (known.contains(family.toString())) {
            app.setFont(QFont(family.toString(), 10));
            return family.toString();
        }
    }
    return std::nullopt;
}

std::optional<QString> project_argument(const QStringList& args)
{
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String(SELFTEST_SWITCH)) {
            // Passes over the switch's folder, which would otherwise be taken for the project.
            // With the arguments program, switch, out, a, the index goes from 1 to 3 and a is
            // returned.
            ++i;
            continue;
        }
        if (!args[i].startsWith(u'-'))
            return args[i];
    }
    return std::nullopt;
}

void prepare_window(MainWindow& window, const QStringList& args)
{
    // The stored number is checked against the first and last page before the cast, so one outside
    // that range does not switch the page.
    if (const std::optional<int> page = recall_window(window, *window.settings);
        page && *page >= int(Page::Info) && *page <= int(Page::Report))
        window.show_page(Page(*page));
    // Comes before the arguments, so that open_arguments can ask about a restored project before
    // another replaces it.
    window.offer_recovery();
    open_arguments(window, args);
}

void open_arguments(MainWindow& window, const QStringList& args)
{
    // A restored project is not given up without a question.
    if (const std::optional<QString> file = project_argument(args); file && window.maybe_save())
        window.open_path(QFileInfo(*file).absoluteFilePath());
}

bool _load_qt_translations(QApplication& app)
{
    // Qt's own dialogs, buttons and context menus (Debian: qt6-translations-l10n).
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_fa"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || translator->load(QStringLiteral("qtbase_fa"), qt_path(project::assets_dir() / "translations"))) {
        QApplication::installTranslator(translator);
        return true;
    }
    // The application is its parent and would otherwise keep the empty translator until exit.
    delete translator;
    return false;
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
    _load_qt_translations(app);
    charts::add_fonts(project::assets_dir() / "fonts");
    _pick_font(app, project::assets_dir());
    app.setStyleSheet(QSS());
}

} // namespace app
