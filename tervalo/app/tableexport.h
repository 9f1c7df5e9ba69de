/**
 * \file tableexport.h
 * \brief A table's text as CSV (for a file Excel opens with its Persian
 *   intact) and as tab-separated text (for the clipboard).
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QTableWidget;

namespace app {

/**
 * The header row and every row of \p table that is not blank, as shown,
 * cell by cell. Direction
 * marks and isolates are left out, and a cell that is a number written in
 * Persian digits is given in Latin digits with "." as the decimal point, so
 * that a spreadsheet reads it as a number.
 */
QList<QStringList> table_rows(const QTableWidget& table);

/// \p rows as CSV: comma separated, CRLF line ends, a field with a comma,
/// quote or line break quoted (quotes doubled).
QString to_csv(const QList<QStringList>& rows);

/// to_csv() as a file's bytes: UTF-8 with a byte-order mark.
QByteArray csv_bytes(const QList<QStringList>& rows);

/// \p rows as tab-separated text, "\n" line ends; tabs and line breaks inside
/// a cell become spaces.
QString to_tsv(const QList<QStringList>& rows);

/// Writes csv_bytes(\p rows) to \p path, replacing it whole; the reason on
/// failure.
std::optional<QString> save_csv(const QString& path, const QList<QStringList>& rows);

} // namespace app
