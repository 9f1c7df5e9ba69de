/// \file package.h
/// \brief The parts of a report package in memory, and their writing as a
/// .docx (ZIP) file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace report_docx {

class Package {
public:
    /// The base document, parsed from the compiled-in parts.
    Package();

    pugi::xml_document content_types, package_rels, document, document_rels, styles, numbering, settings,
        font_table, header, footer;
    bool has_header_footer = false;

    /// w:body and its final w:sectPr; content goes before sect_pr.
    pugi::xml_node body, sect_pr;

    /// An image part word/media/<name> with its bytes.
    struct Media {
        std::string name;
        std::string bytes;
    };
    std::vector<Media> media;

    /// A new element appended to the body, before the section properties.
    pugi::xml_node append_block(const char* name);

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
};

}  // namespace report_docx
