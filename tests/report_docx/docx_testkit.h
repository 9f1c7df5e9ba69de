// Reading saved report packages back in tests: the parts of a .docx (libzip),
// parsed with pugixml, and the schema validator.
#pragma once

#include <map>
#include <string>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <pugixml.hpp>

#include "report_docx/r.h"

namespace docx_test {

/// Every entry of the ZIP package at path: name → bytes.  Throws on failure.
std::map<std::string, std::string> read_package(const QString& path);

/// A saved document, read back.
struct Saved {
    QString path;
    std::map<std::string, std::string> parts;
    pugi::xml_document document;  // word/document.xml
    pugi::xml_node body;          // its w:body
    /// Parses another part.
    pugi::xml_document part(const std::string& name) const;
};

/// Saves the writer's document to a new file in dir, notes it for
/// validation, and reads it back.
Saved save_and_read(const report_docx::R& r, const QTemporaryDir& dir, const QString& name = QString());

/// Runs docx-validate over every file saved by save_and_read so far.
/// Returns false with a message when a package fails; sets absent when the
/// validator is not there (a clone without ../shared; testkit::shared_dir()).
bool validate_saved(QString& message, bool& absent);
/// Validates one file.
bool validate(const QStringList& files, QString& message, bool& absent);

/// The body's block children (w:p, w:tbl), without the final w:sectPr.
std::vector<pugi::xml_node> blocks(pugi::xml_node body);

/// The element serialized compactly; `xml` parsed and serialized the same
/// way, so that both can be compared as text.
std::string xml_of(pugi::xml_node node);
std::string canonical(const std::string& xml);

/// Text of all w:t of a node joined.
std::string text_of(pugi::xml_node node);

}  // namespace docx_test
