/*
 * Goes through one folder, without its subfolders, and registers the .ttf files with Qt's font
 * database.
 */
#include "charts/fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QString>

#include <system_error>

namespace charts {

int add_fonts(const std::filesystem::path& folder)
{
    std::error_code ec;
    int added = 0;
    // Passing ec makes a folder that cannot be opened an empty range instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".ttf")
            continue;
        const std::u8string file = entry.path().u8string();
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(file.data()), qsizetype(file.size()));
        if (QFontDatabase::addApplicationFont(name) >= 0)
            ++added;
    }
    return added;
}

} // namespace charts
