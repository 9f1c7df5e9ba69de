// A minimal .xlsx workbook written with libzip, as a spreadsheet program
// would: shared strings for text, numbers as values, cell references.
#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <zip.h>

#include <string>
#include <vector>

/// Writes a zip of \p members (name, bytes) to \p path. False on failure.
inline bool write_zip(const QString& path, const std::vector<std::pair<std::string, std::string>>& members)
{
    int error = 0;
    zip_t* zip = zip_open(path.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        return false;
    for (const auto& [name, text] : members) {
        zip_source_t* src = zip_source_buffer(zip, text.data(), text.size(), 0); // read at close
        if (!src || zip_file_add(zip, name.c_str(), src, ZIP_FL_ENC_UTF_8) < 0) {
            zip_discard(zip);
            return false;
        }
    }
    return zip_close(zip) == 0;
}

/// Writes \p rows (text cells; a cell that is a plain decimal number is
/// stored as a number, "" leaves the cell out) to \p path. False on failure.
inline bool write_xlsx(const QString& path, const std::vector<QStringList>& rows)
{
    std::vector<std::string> shared;
    std::string sheet = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string rn = std::to_string(r + 1);
        sheet += "<row r=\"" + rn + "\">";
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            const QString cell = rows[r][c];
            if (cell.isEmpty())
                continue;
            const std::string ref = std::string(1, char('A' + c)) + rn;
            static const QRegularExpression plain_number("^[0-9]+(\\.[0-9]+)?$");
            if (plain_number.match(cell).hasMatch()) {
                sheet += "<c r=\"" + ref + "\"><v>" + cell.toStdString() + "</v></c>";
            } else {
                sheet += "<c r=\"" + ref + "\" t=\"s\"><v>" + std::to_string(shared.size()) + "</v></c>";
                shared.push_back(cell.toHtmlEscaped().toStdString());
            }
        }
        sheet += "</row>";
    }
    sheet += "</sheetData></worksheet>";
    std::string strings = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    for (const std::string& s : shared)
        strings += "<si><t>" + s + "</t></si>";
    strings += "</sst>";
    const std::vector<std::pair<std::string, std::string>> members = {
        {"[Content_Types].xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {"xl/workbook.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook "
         "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
         "<sheets><sheet name=\"Log\" sheetId=\"1\" r:id=\"rId7\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId7\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
         "worksheet\" Target=\"worksheets/log.xml\"/></Relationships>"},
        {"xl/worksheets/log.xml", sheet},
        {"xl/sharedStrings.xml", strings},
    };
    return write_zip(path, members);
}
