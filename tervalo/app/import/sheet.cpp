#include "app/import/sheet.h"

#include <pugixml.hpp>
#include <zip.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace import {
namespace {

char guess_separator(std::string_view bytes)
{
    const std::string_view first = bytes.substr(0, bytes.find('\n'));
    char best = ',';
    std::ptrdiff_t most = 0;
    for (char c : {',', ';', '\t'}) {
        const auto n = std::count(first.begin(), first.end(), c);
        if (n > most) {
            most = n;
            best = c;
        }
    }
    return best;
}

bool blank(const std::vector<std::string>& cells)
{
    return std::all_of(cells.begin(), cells.end(), [](const std::string& c) {
        return c.find_first_not_of(" \t\r") == std::string::npos;
    });
}

/// Reads one member of the zip whole; empty when it is not there.
std::string zip_member(zip_t* archive, const char* name, bool* found = nullptr)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(archive, name, 0, &st) != 0) {
        if (found)
            *found = false;
        return {};
    }
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen(archive, name, 0), zip_fclose);
    if (!file)
        throw std::runtime_error(std::string("cannot read ") + name);
    std::string out(std::size_t(st.size), '\0');
    if (zip_fread(file.get(), out.data(), st.size) != zip_int64_t(st.size))
        throw std::runtime_error(std::string("cannot read ") + name);
    if (found)
        *found = true;
    return out;
}

/// The text of a shared string or inline string: its <t> runs joined.
std::string run_text(const pugi::xml_node& node)
{
    std::string text;
    for (const pugi::xpath_node& t : node.select_nodes(".//*[local-name()='t']"))
        text += t.node().text().get();
    return text;
}

/// Column index (0 for A) of a cell reference such as "C12".
int column_of(std::string_view ref)
{
    int col = 0;
    for (char c : ref) {
        if (c < 'A' || c > 'Z')
            break;
        col = col * 26 + (c - 'A' + 1);
    }
    return col - 1;
}

int row_of(std::string_view ref)
{
    int row = 0;
    for (char c : ref)
        if (c >= '0' && c <= '9')
            row = row * 10 + (c - '0');
    return row;
}

} // namespace

Sheet read_csv(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    const char sep = guess_separator(bytes);
    Sheet sheet;
    std::vector<std::string> cells;
    std::string cell;
    bool quoted = false;
    int line = 1;
    int row_start = 1;
    auto end_row = [&] {
        cells.push_back(cell);
        cell.clear();
        if (!blank(cells))
            sheet.push_back({row_start, cells});
        cells.clear();
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < bytes.size() && bytes[i + 1] == '"') {
                    cell += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n')
                    ++line;
                cell += c;
            }
            continue;
        }
        if (c == '"' && cell.empty())
            quoted = true;
        else if (c == sep) {
            cells.push_back(cell);
            cell.clear();
        } else if (c == '\n') {
            end_row();
            row_start = ++line;
        } else if (c != '\r')
            cell += c;
    }
    if (!cell.empty() || !cells.empty())
        end_row();
    return sheet;
}

Sheet read_xlsx(const std::filesystem::path& path)
{
    int error = 0;
    std::unique_ptr<zip_t, int (*)(zip_t*)> archive(zip_open(reinterpret_cast<const char*>(path.u8string().c_str()), ZIP_RDONLY, &error), zip_close);
    if (!archive)
        throw std::runtime_error("not an .xlsx workbook (cannot open it as a zip file)");

    // The first sheet of the workbook, through its relationship.
    std::string sheet_name = "xl/worksheets/sheet1.xml";
    pugi::xml_document workbook, rels;
    if (workbook.load_string(zip_member(archive.get(), "xl/workbook.xml").c_str())
        && rels.load_string(zip_member(archive.get(), "xl/_rels/workbook.xml.rels").c_str())) {
        const pugi::xml_node first = workbook.select_node("//*[local-name()='sheet']").node();
        const std::string id = first.attribute("r:id").value();
        for (pugi::xml_node rel : rels.first_child().children())
            if (id.size() && rel.attribute("Id").value() == id) {
                std::string target = rel.attribute("Target").value();
                sheet_name = target.starts_with('/') ? target.substr(1) : "xl/" + target;
            }
    }

    std::vector<std::string> shared;
    bool has_shared = false;
    const std::string shared_xml = zip_member(archive.get(), "xl/sharedStrings.xml", &has_shared);
    if (has_shared) {
        pugi::xml_document doc;
        if (!doc.load_string(shared_xml.c_str()))
            throw std::runtime_error("unreadable shared strings in the workbook");
        for (pugi::xml_node si : doc.first_child().children())
            if (std::string_view(si.name()).ends_with("si"))
                shared.push_back(run_text(si));
    }

    bool found = false;
    const std::string sheet_xml = zip_member(archive.get(), sheet_name.c_str(), &found);
    pugi::xml_document doc;
    if (!found || !doc.load_string(sheet_xml.c_str()))
        throw std::runtime_error("no readable worksheet in the workbook");

    Sheet sheet;
    int next_row = 1;
    for (const pugi::xpath_node& xr : doc.select_nodes("//*[local-name()='sheetData']/*[local-name()='row']")) {
        const pugi::xml_node row = xr.node();
        SheetRow out;
        out.number = row.attribute("r") ? row.attribute("r").as_int() : next_row;
        next_row = out.number + 1;
        int next_col = 0;
        for (pugi::xml_node c : row.children()) {
            if (!std::string_view(c.name()).ends_with("c"))
                continue;
            const std::string_view ref = c.attribute("r").value();
            const int col = ref.empty() ? next_col : column_of(ref);
            if (!ref.empty() && row_of(ref) > 0)
                out.number = row_of(ref);
            next_col = col + 1;
            const std::string_view type = c.attribute("t").value();
            std::string text;
            const pugi::xml_node v = c.select_node("*[local-name()='v']").node();
            if (type == "s") {
                const std::size_t k = std::size_t(v.text().as_ullong(~0ull));
                text = k < shared.size() ? shared[k] : std::string();
            } else if (type == "inlineStr") {
                text = run_text(c);
            } else {
                text = v.text().get();
            }
            if (col < 0 || col > 16383)
                continue;
            if (out.cells.size() <= std::size_t(col))
                out.cells.resize(std::size_t(col) + 1);
            out.cells[std::size_t(col)] = text;
        }
        if (!blank(out.cells))
            sheet.push_back(std::move(out));
    }
    return sheet;
}

Sheet read_sheet(const std::filesystem::path& path)
{
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == ".xlsx")
        return read_xlsx(path);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open the file");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return read_csv(bytes.str());
}

} // namespace import
