/**
 * \file paths.h
 * \brief Conversions between file system paths and Qt strings.
 */
#pragma once

#include <QFile>
#include <QString>

#include <filesystem>

namespace app {

inline std::filesystem::path fs_path(const QString& file)
{
#ifdef _WIN32
    return std::filesystem::path(file.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(file).toStdString());
#endif
}

inline QString qt_path(const std::filesystem::path& file)
{
#ifdef _WIN32
    return QString::fromStdWString(file.wstring());
#else
    return QFile::decodeName(QByteArray::fromStdString(file.string()));
#endif
}

} // namespace app
