/// \file base_parts.h
/// \brief The base document: the package parts a new report starts from,
/// written by hand and compiled into the program.
#pragma once

namespace report_docx::base {

// Namespace URIs and relationship and content types (ECMA-376 Part 1 §15,
// Part 2 (OPC) §10, §11).
inline constexpr const char* NS_W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr const char* NS_R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr const char* NS_PKG_RELS = "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr const char* NS_WP = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
inline constexpr const char* NS_A = "http://schemas.openxmlformats.org/drawingml/2006/main";
inline constexpr const char* NS_PIC = "http://schemas.openxmlformats.org/drawingml/2006/picture";

inline constexpr const char* REL_HEADER =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/header";
inline constexpr const char* REL_FOOTER =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer";
inline constexpr const char* REL_IMAGE = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
inline constexpr const char* CT_HEADER =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml";
inline constexpr const char* CT_FOOTER =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml";
inline constexpr const char* CT_PNG = "image/png";
inline constexpr const char* REL_CORE =
    "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";
inline constexpr const char* CT_CORE = "application/vnd.openxmlformats-package.core-properties+xml";

/// Part names and their XML, in the order they are stored in the package.
extern const char* const CONTENT_TYPES;   // [Content_Types].xml
extern const char* const PACKAGE_RELS;    // _rels/.rels
extern const char* const DOCUMENT;        // word/document.xml
extern const char* const DOCUMENT_RELS;   // word/_rels/document.xml.rels
extern const char* const STYLES;          // word/styles.xml
extern const char* const NUMBERING;       // word/numbering.xml
extern const char* const SETTINGS;        // word/settings.xml
extern const char* const FONT_TABLE;      // word/fontTable.xml
extern const char* const HEADER;          // word/header1.xml (added by header_footer)
extern const char* const FOOTER;          // word/footer1.xml (added by header_footer)
extern const char* const CORE;            // docProps/core.xml (added by properties)

}  // namespace report_docx::base
