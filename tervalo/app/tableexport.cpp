/*
 * Turns a table widget into plain text rows and writes those rows out as CSV or tab-separated
 * text. table_rows() reads the widget and cleans each cell through plain(); the writers then work
 * on the row lists alone, without the widget. save_csv() passes the rows through csv_bytes(),
 * which wraps to_csv(), and hands the bytes to project::replace_file().
 */
#include "app/tableexport.h"

#include "app/paths.h"
#include "app/project/atomicwrite.h"
#include "numtext/digits.h"
#include "numtext/parse.h"

#include <QTableWidget>

namespace app {
namespace {

// The zero-width non-joiner U+200C lies outside these ranges, so Persian words keep it.
bool is_mark(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

QString plain(const QString& shown)
{
    QString text;
    for (QChar c : shown)
        if (!is_mark(c))
            text.append(c);
    // A number in Persian digits and decimal separator: Latin, "." decimal.
    QString latin = QString::fromStdString(numtext::latin(text.trimmed().toStdString()));
    latin.replace(QChar(0x066B), QChar(u'.'));
    // Only text that the conversion changed and that parses as a number is replaced: "۱۲٫۵" gives
    // "12.5", while a name containing Persian digits keeps them.
    if (latin != text.trimmed() && numtext::parse(latin.toStdString()))
        return latin;
    return text;
}

} // namespace

QList<QStringList> table_rows(const QTableWidget& table)
{
    QList<QStringList> rows;
    QStringList header;
    for (int c = 0; c < table.columnCount(); ++c) {
        const QTableWidgetItem* item = table.horizontalHeaderItem(c);
        header << plain(item ? item->text() : QString());
    }
    rows << header;
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < table.columnCount(); ++c) {
            const QTableWidgetItem* item = table.item(r, c);
            // A cell without an item gives an empty string, so later cells stay under their
            // headings.
            row << plain(item ? item->text() : QString());
        }
        if (!row.join(QString()).trimmed().isEmpty()) // blank rows are left out
            rows << row;
    }
    return rows;
}

QString to_csv(const QList<QStringList>& rows)
{
    QString out;
    for (const QStringList& row : rows) {
        QStringList fields;
        for (QString cell : row) {
            if (cell.contains(u',') || cell.contains(u'"') || cell.contains(u'\n') || cell.contains(u'\r')) {
                // Quotes are doubled before the outer pair is added, so a"b becomes "a""b".
                cell.replace(QStringLiteral("\""), QStringLiteral("\"\""));
                cell = u'"' + cell + u'"';
            }
            fields << cell;
        }
        out += fields.join(u',') + QStringLiteral("\r\n");
    }
    return out;
}

QByteArray csv_bytes(const QList<QStringList>& rows)
{
    return QByteArray("\xEF\xBB\xBF") + to_csv(rows).toUtf8();
}

QString to_tsv(const QList<QStringList>& rows)
{
    QString out;
    for (const QStringList& row : rows) {
        QStringList fields;
        for (QString cell : row) {
            // Replacement is one for one, so a CR LF pair becomes two spaces.
            for (QChar& c : cell)
                if (c == u'\t' || c == u'\n' || c == u'\r')
                    c = u' ';
            fields << cell;
        }
        out += fields.join(u'\t') + u'\n';
    }
    return out;
}

std::optional<QString> save_csv(const QString& path, const QList<QStringList>& rows)
{
    // The view passed below points into this array, which must outlive the call.
    const QByteArray bytes = csv_bytes(rows);
    if (auto error = project::replace_file(fs_path(path), std::string_view(bytes.constData(), std::size_t(bytes.size()))))
        return QString::fromStdString(*error);
    return std::nullopt;
}

} // namespace app
