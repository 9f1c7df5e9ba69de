/**
 * \file fuzz_paste.cpp
 * \brief Fuzz target: arbitrary clipboard text pasted into a samples table
 *   at an arbitrary cell, then read back as records and saved as a project.
 *
 * Rules: the table grows to exactly the rows the lines need; every pasted
 * value lands trimmed in its cell, values beyond the last column are
 * dropped; the records read back hold only the column members, numbers
 * finite; the project made of them saves and reopens unchanged. The same
 * bytes, when they parse as JSON, are also loaded as the table's records.
 */
#include "fuzz_check.h"

#include "app/project/projectfile.h"
#include "app/widgets/datatable.h"
#include "engine/input.h"
#include "numtext/parse.h"

#include <QApplication>
#include <QClipboard>

#include <cstdint>
#include <cstdlib>

using namespace fuzzcheck;

namespace {

std::vector<app::ColumnDef> _columns()
{
    using K = app::ColumnKind;
    std::vector<app::ColumnDef> cols;
    for (const char* key : {"depth", "uscs", "gravel", "sand", "silt", "clay", "fc", "d10", "d30", "d50", "d60", "ll",
                            "pi", "w", "f005"}) {
        const std::string k = key;
        cols.push_back({k, QString::fromStdString(k), 70, k == "uscs" ? K::Text : k == "pi" ? K::Pi : K::Num});
    }
    return cols;
}

void check_records(const app::DataTable& table)
{
    const engine::ProjectDocument records = table.get_data();
    check(records.is_array(), "get_data is not a list");
    for (const auto& rec : records) {
        check(rec.size() == table.columns().size(), "record member count differs from the columns");
        for (const app::ColumnDef& c : table.columns()) {
            const auto it = rec.find(c.key);
            check(it != rec.end(), "record lacks a column member", c.key);
            // A number cell gives its number, or keeps what does not read as
            // one as typed (never an empty text).
            if (c.kind == app::ColumnKind::Num || c.kind == app::ColumnKind::Blows)
                check(it->is_null() || it->is_number_float()
                          || (it->is_string() && !it->get<std::string>().empty() && !engine::num(*it)),
                      "num cell is neither null, a number nor a text that reads as none", c.key);
            if (c.kind == app::ColumnKind::Text)
                check(it->is_string(), "text cell is not a text", c.key);
        }
    }
    check_finite(records);

    engine::ProjectDocument doc = project::new_template();
    doc["samples"] = records;
    const engine::ProjectDocument back = project::from_text(project::to_text(doc), "paste.tervalo.json");
    check(back.dump() == doc.dump(), "pasted records do not survive save and reopen");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    static app::DataTable table(_columns());
    const int rows0 = data[0] % 8;
    table.setRowCount(0);
    table.setRowCount(rows0);
    if (rows0 > 0)
        table.setCurrentCell(data[1] % rows0, data[2] % table.columnCount());
    else
        table.setCurrentCell(-1, -1);
    const int row0 = std::max(table.currentRow(), 0);
    const int col0 = std::max(table.currentColumn(), 0);

    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data) + 3, qsizetype(size - 3));
    QApplication::clipboard()->setText(text);
    const QString held = QApplication::clipboard()->text();
    table.paste();

    const QList<QStringList> lines = app::split_tsv(held);
    if (held.isEmpty()) {
        check(table.rowCount() == rows0, "an empty clipboard changed the table");
    } else {
        check(table.rowCount() == std::max<qsizetype>(rows0, row0 + lines.size()), "table grew wrongly");
        for (qsizetype i = 0; i < lines.size(); ++i)
            for (qsizetype j = 0; j < lines[i].size() && col0 + j < table.columnCount(); ++j) {
                const QTableWidgetItem* it = table.item(int(row0 + i), int(col0 + j));
                // Numbers are rewritten in Latin digits; they still read the same.
                const app::ColumnKind kind = table.columns()[std::size_t(col0 + j)].kind;
                check(it && it->text() == app::pasted_text(lines[i][j], kind), "pasted value not in its cell");
                const QString trimmed = lines[i][j].trimmed();
                if (kind == app::ColumnKind::Num && it->text() != trimmed)
                    check(numtext::parse(it->text().toStdString())
                              == numtext::parse(trimmed.toStdString(), numtext::Groups::accept),
                          "a pasted number changed its value");
            }
    }
    check_records(table);

    const auto parsed = engine::ProjectDocument::parse(data + 3, data + size, nullptr, false);
    if (!parsed.is_discarded()) {
        table.set_data(parsed);
        check(table.rowCount() == (parsed.is_array() ? int(parsed.size()) : 0), "set_data row count");
        check_records(table);
    }
    return 0;
}
