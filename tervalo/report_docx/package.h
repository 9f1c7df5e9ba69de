/// \file package.h
/// \brief The parts of a report package in memory, and their writing as a
/// .docx (ZIP) file.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "report_docx/png.h"

namespace report_docx {

class Package {
public:
    /// The base document, parsed from the compiled-in parts.
    Package();

    pugi::xml_document content_types, package_rels, document, document_rels, styles, numbering, settings,
        font_table, header, footer, core;
    bool has_header_footer = false;
    bool has_core = false;

    /// One line of the contents: a heading (list 0, level 1 or 2), a table
    /// caption (list 1) or a figure caption (list 2), and the bookmark
    /// around its paragraph.
    struct ContentsEntry {
        int list;
        int level;
        std::string text;
        std::string bookmark;
    };
    /// Lines recorded since the contents were asked for (R::contents).
    std::vector<ContentsEntry> contents;
    /// For each list, its title paragraph and the paragraph its lines go
    /// before; empty until R::contents.
    pugi::xml_node contents_title[3], contents_anchor[3];
    bool contents_on = false;

    /// w:body and its final w:sectPr; content goes before sect_pr.
    pugi::xml_node body, sect_pr;

    /// An image part word/media/<name>: its bytes, or the picture on its
    /// way, which write waits for and checks against the size announced.
    struct Media {
        std::string name;
        std::string bytes;
        std::shared_future<PngBytes> pending{};  ///< when valid, in place of bytes
        std::uint32_t width = 0, height = 0;     ///< pixels
    };
    std::vector<Media> media;

    ~Package();

    /// A new element appended to the body, before the section properties.
    pugi::xml_node append_block(const char* name);

    /**
     * A block appended to the body as finished text: \p write writes it,
     * raw XML of one or more body elements (format_raw, namespace prefixes
     * of word/document.xml), to the writer it is given. The text is kept in
     * an unnamed scratch file, not in memory, and stands in the body as a
     * placeholder node until write puts it in place. Large tables go this
     * way. When \p write throws, nothing is appended.
     * \throws std::runtime_error when no scratch file can be made or written.
     */
    void append_spooled(const std::function<void(pugi::xml_writer&)>& write);

    /**
     * The body's blocks, all but the last \p keep before the section
     * properties, written out as finished text the way append_spooled
     * keeps it, and dropped from the tree: a long document (a site's report)
     * then holds only what is still being written. The contents' titles and
     * anchors, which the contents are completed at later, stay in the tree,
     * as do blocks already written out. The last \p keep blocks stay for
     * what looks back at them (a note keeps the table above it with it).
     * \throws std::runtime_error when the scratch file cannot be written.
     */
    void spool_finished(std::size_t keep);

    /// Adds a relationship of word/document.xml; returns its identifier.
    std::string add_relationship(const char* type, const std::string& target);
    /// Adds a Default (by extension) to [Content_Types].xml unless present.
    void add_default_type(const char* extension, const char* type);
    /// Adds an Override for a part to [Content_Types].xml unless present.
    void add_override_type(const std::string& part_name, const char* type);

    /// Writes the package to a new file beside path and renames it over path.
    void write(const std::filesystem::path& path) const;

private:
    int next_rel_ = 1;

    /// Writes a block of text with \p write to the scratch file and puts its
    /// placeholder before \p before.
    void _spool(const std::function<void(pugi::xml_writer&)>& write, pugi::xml_node before);

    /// The scratch file of append_spooled (std::tmpfile: removed by the
    /// system when closed, even when the program ends abruptly).
    struct Spool {
        std::FILE* file = nullptr;
        long long size = 0;  ///< bytes of text in use
        std::vector<std::pair<long long, long long>> blocks;  ///< offset, length
    };
    std::unique_ptr<Spool> spool_;
};

}  // namespace report_docx
