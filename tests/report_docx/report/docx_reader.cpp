/*
 * Flattens a saved report into plain structures that tests can query. The needed parts are copied
 * out of the archive first, then one pass over the body's children sorts them into paragraphs,
 * data tables and display equations. That pass depends on order: the paragraph before a table may
 * be its caption, and each paragraph records how many display equations came before it. Texts pass
 * through visible(), so they carry no direction marks, while the raw XML strings keep them.
 */
#include "docx_reader.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QString>

#include <pugixml.hpp>
#include <zip.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "shared_tools.h"

namespace testdocx {

namespace {

// A part that is not in the archive gives an empty string, while one that is there but cannot be
// read in full throws. A missing header is thus tolerated, but a missing word/document.xml fails
// later, when the empty string is parsed.
std::string read_part(zip_t* z, const char* name)
{
    zip_stat_t st;
    if (zip_stat(z, name, 0, &st) != 0)
        return {};
    zip_file_t* f = zip_fopen(z, name, 0);
    if (!f)
        throw std::runtime_error(std::string("cannot open part ") + name);
    std::string data(st.size, '\0');
    const zip_int64_t n = zip_fread(f, data.data(), st.size);
    zip_fclose(f);
    if (n != static_cast<zip_int64_t>(st.size))
        throw std::runtime_error(std::string("short read of ") + name);
    return data;
}

/// Text of the w:t (or, with math, m:t) below node, in document order, as
/// a reader sees it (visible()).
std::string texts(pugi::xml_node node, const char* tag)
{
    std::string out;
    for (pugi::xpath_node t : node.select_nodes((std::string(".//") + tag).c_str()))
        out += t.node().text().get();
    return visible(std::move(out));
}

// Only runs and equations that are direct children of the paragraph are read; text inside another
// wrapper element is left out. Text and math are gathered apart, so their relative order is lost.
ParaInfo para(pugi::xml_node p)
{
    ParaInfo info;
    for (pugi::xml_node r : p.children("w:r"))
        info.text += texts(r, "w:t");
    // pugixml returns null nodes for missing elements and reads them as empty, so the chain needs
    // no checks.
    info.style = p.child("w:pPr").child("w:pStyle").attribute("w:val").value();
    for (pugi::xml_node m : p.children("m:oMath")) {
        ++info.equations;
        info.math_text += texts(m, "m:t");
    }
    return info;
}

CellInfo cell(pugi::xml_node tc)
{
    CellInfo c;
    c.fill = tc.child("w:tcPr").child("w:shd").attribute("w:fill").value();
    // A flag rather than a test for empty text, so an empty first paragraph still counts: "" and
    // "a" give "\na".
    bool first = true;
    for (pugi::xml_node p : tc.children("w:p")) {
        if (!first)
            c.text += "\n";
        first = false;
        const ParaInfo pi = para(p);
        c.text += pi.text + pi.math_text;
    }
    pugi::xml_node b = tc.select_node(".//w:r/w:rPr/w:b").node();
    // A w:b without w:val reads as an empty string, which is not "0", and so counts as bold.
    // Without any w:b the node is null and the cell is not bold.
    c.bold = b && std::string(b.attribute("w:val").value()) != "0";
    return c;
}

}  // namespace

// Matches any part of the caption, ignoring U+200C on both sides, and the first table in body
// order wins. The pointer leads into tables, so it is valid only while this Docx lives and the
// vector is unchanged; it is null when nothing matches.
const TableInfo* Docx::table(const std::string& caption_part) const
{
    for (const TableInfo& t : tables)
        if (strip_zwnj(t.caption).find(strip_zwnj(caption_part)) != std::string::npos)
            return &t;
    return nullptr;
}

std::vector<std::string> Docx::bullets() const
{
    std::vector<std::string> out;
    for (const ParaInfo& p : paragraphs)
        if (p.style.find("List") != std::string::npos || p.style.find("Bullet") != std::string::npos)
            out.push_back(p.text);
    return out;
}

Docx read_docx(const std::filesystem::path& path)
{
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &err);
    if (!z)
        throw std::runtime_error("cannot open " + path.string());
    const std::string document = read_part(z, "word/document.xml");
    std::string header, core;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        const std::string name = zip_get_name(z, static_cast<zip_uint64_t>(i), 0);
        // If there are several header parts, the last one in archive order is kept.
        if (name.starts_with("word/header"))
            header = read_part(z, name.c_str());
        if (name == "docProps/core.xml")
            core = read_part(z, name.c_str());
    }
    zip_close(z);

    Docx d;
    d.document_xml = document;
    d.header_xml = header;
    d.core_xml = core;
    pugi::xml_document xml;
    // The default parse drops whitespace-only text, so a run holding just a space adds nothing to
    // the texts read here.
    if (!xml.load_string(document.c_str()))
        throw std::runtime_error("document.xml is not well-formed");
    pugi::xml_document hx;
    if (!header.empty() && hx.load_string(header.c_str()))
        d.header = texts(hx, "w:t");

    // Text of the latest paragraph, a candidate caption for the next table. It is cleared after
    // each table or equation, so one caption cannot be claimed twice.
    std::string last_para;
    pugi::xml_node body = xml.child("w:document").child("w:body");
    for (pugi::xml_node n : body.children()) {
        const std::string name = n.name();
        if (name == "w:p") {
            ParaInfo p = para(n);
            // Counts the equations met so far: a paragraph after the second one gets 2.
            p.display_equations_before = static_cast<int>(d.equation_numbers.size());
            d.pictures += static_cast<int>(n.select_nodes(".//w:drawing").size());
            if (p.text.starts_with("شکل "))
                d.figure_captions.push_back(p.text);
            d.body_text += p.text + "\n";
            last_para = p.text;
            d.paragraphs.push_back(std::move(p));
        } else if (name == "w:tbl") {
            // A row marked as a repeating header tells a data table from the layout table that
            // holds a display equation.
            const bool header_row = n.select_node("w:tr/w:trPr/w:tblHeader");
            if (!header_row) {  // a display equation: the number sits in the last cell
                // The last child of the row need not be a cell, so step back to the nearest w:tc.
                pugi::xml_node num = n.child("w:tr").last_child();
                while (num && std::string(num.name()) != "w:tc")
                    num = num.previous_sibling();
                d.equation_numbers.push_back(texts(num, "w:t"));
                last_para.clear();
                // Skips the rest, so equation tables add nothing to tables or body_text.
                continue;
            }
            TableInfo t;
            if (last_para.starts_with("جدول "))
                t.caption = last_para;
            for (pugi::xml_node gc : n.child("w:tblGrid").children("w:gridCol"))
                t.widths.push_back(gc.attribute("w:w").as_int());
            for (pugi::xml_node tr : n.children("w:tr")) {
                std::vector<CellInfo> row;
                for (pugi::xml_node tc : tr.children("w:tc")) {
                    row.push_back(cell(tc));
                    d.body_text += row.back().text + "\n";
                }
                t.rows.push_back(std::move(row));
            }
            d.tables.push_back(std::move(t));
            last_para.clear();
        }
    }
    return d;
}

std::string visible(std::string s)
{
    // Each mark is searched as its whole UTF-8 sequence, so erasing it never splits a character.
    // The search resumes at the same position, which catches marks that stand side by side.
    for (std::string_view mark : {"\u200E", "\u200F", "\u2066", "\u2067", "\u2068", "\u2069"})
        for (size_t at = s.find(mark); at != std::string::npos; at = s.find(mark, at))
            s.erase(at, mark.size());
    return s;
}

// Lets texts compare equal whether or not they are spelled with the joiner; visible() leaves it
// in.
std::string strip_zwnj(std::string s)
{
    const std::string zwnj = "\u200c";
    for (std::size_t pos = s.find(zwnj); pos != std::string::npos; pos = s.find(zwnj, pos))
        s.erase(pos, zwnj.size());
    return s;
}

std::optional<std::pair<bool, std::string>> validate_docx(const std::vector<std::string>& paths)
{
    const QString tool = testkit::docx_validator();
    // No result is kept apart from a failed one, so that callers can skip instead of fail.
    if (!QFile::exists(tool))
        return std::nullopt;
    QProcess proc;
    proc.setProcessChannelMode(QProcess::MergedChannels);
    QStringList args;
    for (const std::string& p : paths)
        args << QString::fromStdString(p);
    proc.start(tool, args);
    // Gives up after two minutes; a tool that could not start is reported the same way.
    if (!proc.waitForFinished(120000))
        return std::make_pair(false, std::string("validator did not finish"));
    // The exit status is checked as well, so a crashed validator does not pass.
    return std::make_pair(proc.exitStatus() == QProcess::NormalExit && proc.exitCode() == 0,
                          proc.readAll().toStdString());
}

std::string white_png()
{
    QImage img(40, 20, QImage::Format_RGB32);
    // A new QImage has uninitialized pixels, so it must be filled.
    img.fill(Qt::white);
    QByteArray bytes;
    // The buffer writes into bytes, which is declared first and so outlives it.
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !img.save(&buffer, "PNG"))
        throw std::runtime_error("the test figure could not be encoded");
    return bytes.toStdString();
}

}  // namespace testdocx
