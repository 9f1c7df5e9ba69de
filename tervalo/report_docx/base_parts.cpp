// The base document of a report.  These parts were written for this program;
// the writer's constructor then applies the report's page and style set-up.

#include "report_docx/base_parts.h"

namespace report_docx::base {

// Only the relationship parts and five XML parts have a type here. The Default for "xml" gives the
// generic application/xml, so a WordprocessingML part added later needs its own Override: without
// one, /word/header1.xml would resolve to application/xml and not be recognised as a header. The
// same holds for the footer and the core properties. Pictures are covered by a Default for "png",
// which R::figure registers. PartName values are absolute and begin with a slash, unlike the
// relationship targets below.
const char* const CONTENT_TYPES = R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>
<Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>
<Override PartName="/word/numbering.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml"/>
<Override PartName="/word/settings.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml"/>
<Override PartName="/word/fontTable.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.fontTable+xml"/>
</Types>)";

// A reader finds the main document through the officeDocument relationship, not through its file
// name, so this target and the PartName in CONTENT_TYPES must name the same part. The target is
// relative to the package root. Ids must be unique within one relationships part, so a
// relationship added here, such as the one for the core properties, cannot reuse rId1.
const char* const PACKAGE_RELS = R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>
</Relationships>)";

// The body starts with nothing but its section properties, and w:sectPr must stay the last child
// of w:body, so content has to go in before it. The root declares the prefixes r, m, wp, a and pic
// for nodes added later: add_drawing writes wp:, a: and pic: elements without declaring them, and
// dropping one here would leave the saved XML with an unbound prefix. Sizes are in twentieths of a
// point: 12240 by 15840 is 8.5 by 11 in and 1440 is 1 in, which leaves a text width of 9360, or
// 6.5 in. w:bidi makes the section right-to-left.
const char* const DOCUMENT = R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" xmlns:m="http://schemas.openxmlformats.org/officeDocument/2006/math" xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture">
<w:body>
<w:sectPr>
<w:pgSz w:w="12240" w:h="15840"/>
<w:pgMar w:top="1440" w:right="1440" w:bottom="1440" w:left="1440" w:header="709" w:footer="709" w:gutter="0"/>
<w:cols w:space="709"/>
<w:bidi/>
</w:sectPr>
</w:body>
</w:document>)";

// Targets are relative to the word folder, so "styles.xml" means word/styles.xml. Word finds these
// four parts by relationship type and the body never cites their Ids, whereas pictures, headers
// and footers are cited by Id from the XML. Ids handed out later must differ from these four. Each
// target also has an Override in CONTENT_TYPES, so renaming a part means changing both places.
const char* const DOCUMENT_RELS = R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rIdStyles" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>
<Relationship Id="rIdNumbering" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/numbering" Target="numbering.xml"/>
<Relationship Id="rIdSettings" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings" Target="settings.xml"/>
<Relationship Id="rIdFontTable" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/fontTable" Target="fontTable.xml"/>
</Relationships>)";

// Normal, the two built-in headings, List Bullet (numbering 1), the header
// and footer paragraph styles and the default table style.  No theme is
// referred to: every font is named, the report's own by the writer
// (fonts.h).
const char* const STYLES = R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">
<w:docDefaults>
<w:rPrDefault><w:rPr>
<w:rFonts/>
<w:sz w:val="24"/><w:szCs w:val="24"/>
<w:lang w:val="en-US" w:eastAsia="en-US" w:bidi="fa-IR"/>
</w:rPr></w:rPrDefault>
<w:pPrDefault><w:pPr><w:spacing w:after="120" w:line="276" w:lineRule="auto"/></w:pPr></w:pPrDefault>
</w:docDefaults>
<w:style w:type="paragraph" w:default="1" w:styleId="Normal">
<w:name w:val="Normal"/><w:qFormat/>
</w:style>
<w:style w:type="paragraph" w:styleId="Heading1">
<w:name w:val="heading 1"/><w:basedOn w:val="Normal"/><w:next w:val="Normal"/><w:uiPriority w:val="9"/><w:qFormat/>
<w:pPr><w:keepLines/><w:outlineLvl w:val="0"/></w:pPr>
</w:style>
<w:style w:type="paragraph" w:styleId="Heading2">
<w:name w:val="heading 2"/><w:basedOn w:val="Normal"/><w:next w:val="Normal"/><w:uiPriority w:val="9"/><w:unhideWhenUsed/><w:qFormat/>
<w:pPr><w:keepLines/><w:outlineLvl w:val="1"/></w:pPr>
</w:style>
<w:style w:type="paragraph" w:styleId="ListBullet">
<w:name w:val="List Bullet"/><w:basedOn w:val="Normal"/><w:uiPriority w:val="99"/><w:unhideWhenUsed/>
<w:pPr><w:numPr><w:numId w:val="1"/></w:numPr><w:contextualSpacing/></w:pPr>
</w:style>
<w:style w:type="paragraph" w:styleId="Header">
<w:name w:val="header"/><w:basedOn w:val="Normal"/><w:uiPriority w:val="99"/><w:unhideWhenUsed/>
<w:pPr><w:tabs><w:tab w:val="center" w:pos="4819"/><w:tab w:val="right" w:pos="9638"/></w:tabs><w:spacing w:after="0" w:line="240" w:lineRule="auto"/></w:pPr>
</w:style>
<w:style w:type="paragraph" w:styleId="Footer">
<w:name w:val="footer"/><w:basedOn w:val="Normal"/><w:uiPriority w:val="99"/><w:unhideWhenUsed/>
<w:pPr><w:tabs><w:tab w:val="center" w:pos="4819"/><w:tab w:val="right" w:pos="9638"/></w:tabs><w:spacing w:after="0" w:line="240" w:lineRule="auto"/></w:pPr>
</w:style>
<w:style w:type="table" w:default="1" w:styleId="TableNormal">
<w:name w:val="Normal Table"/><w:uiPriority w:val="99"/><w:semiHidden/><w:unhideWhenUsed/>
<w:tblPr><w:tblInd w:w="0" w:type="dxa"/><w:tblCellMar><w:top w:w="0" w:type="dxa"/><w:left w:w="108" w:type="dxa"/><w:bottom w:w="0" w:type="dxa"/><w:right w:w="108" w:type="dxa"/></w:tblCellMar></w:tblPr>
</w:style>
</w:styles>)";

// One bullet list: a round bullet with a hanging indent of 0.25 in at
// 0.5 in from the start edge.
const char* const NUMBERING = R"(<w:numbering xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">
<w:abstractNum w:abstractNumId="0">
<w:multiLevelType w:val="singleLevel"/>
<w:lvl w:ilvl="0">
<w:start w:val="1"/><w:numFmt w:val="bullet"/><w:pStyle w:val="ListBullet"/><w:lvlText w:val="&#x2022;"/><w:lvlJc w:val="left"/>
<w:pPr><w:ind w:left="720" w:hanging="360"/></w:pPr>
<w:rPr><w:rFonts w:ascii="Times New Roman" w:hAnsi="Times New Roman" w:cs="Times New Roman" w:hint="default"/></w:rPr>
</w:lvl>
</w:abstractNum>
<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>
</w:numbering>)";

// The children stand in schema order, which matters when one is added. R::complete_contents
// inserts w:updateFields directly before w:compat; if w:compat were removed, that insertion would
// have no reference node and the page numbers would not be refreshed on opening. compatibilityMode
// 15 keeps current Word from opening the report in compatibility mode. The default tab stop of 720
// is half an inch. The m prefix is declared for m:mathPr, whose font is the Cambria Math entry of
// FONT_TABLE.
const char* const SETTINGS = R"(<w:settings xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" xmlns:m="http://schemas.openxmlformats.org/officeDocument/2006/math">
<w:zoom w:percent="100"/>
<w:defaultTabStop w:val="720"/>
<w:characterSpacingControl w:val="doNotCompress"/>
<w:compat><w:compatSetting w:name="compatibilityMode" w:uri="http://schemas.microsoft.com/office/word" w:val="15"/></w:compat>
<m:mathPr><m:mathFont m:val="Cambria Math"/><m:dispDef/><m:lMargin m:val="0"/><m:rMargin m:val="0"/><m:defJc m:val="centerGroup"/><m:wrapIndent m:val="1440"/><m:intLim m:val="subSup"/><m:naryLim m:val="undOvr"/></m:mathPr>
<w:themeFontLang w:val="en-US" w:bidi="fa-IR"/>
<w:decimalSymbol w:val="."/>
<w:listSeparator w:val=","/>
</w:settings>)";

// The report's Latin font, its Persian font (Arabic character set), Cambria
// Math; the writer puts in the first two names (fonts.h).
const char* const FONT_TABLE = R"(<w:fonts xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">
<w:font w:name=""><w:panose1 w:val="02020603050405020304"/><w:charset w:val="00"/><w:family w:val="roman"/><w:pitch w:val="variable"/></w:font>
<w:font w:name=""><w:charset w:val="B2"/><w:family w:val="auto"/><w:pitch w:val="variable"/></w:font>
<w:font w:name="Cambria Math"><w:panose1 w:val="02040503050406030204"/><w:charset w:val="00"/><w:family w:val="roman"/><w:pitch w:val="variable"/></w:font>
</w:fonts>)";

// A header must hold at least one block, hence the empty paragraph, which also gives text a place
// to go. w:pStyle refers to the styleId "Header" in STYLES, not to the style's name "header". The
// part shows on a page only once it has a relationship, a content type and a reference in the
// section properties; DOCUMENT carries no such reference.
const char* const HEADER = R"(<w:hdr xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<w:p><w:pPr><w:pStyle w:val="Header"/></w:pPr></w:p>
</w:hdr>)";

// Built like HEADER, with its own root element and style. The Footer style has a centre tab at
// 4819 and a right tab at 9638 twentieths of a point, about 8.5 and 17 cm, so one paragraph can
// hold text at the start, middle and end of a 17 cm line. A different text width calls for other
// tab positions.
const char* const FOOTER = R"(<w:ftr xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<w:p><w:pPr><w:pStyle w:val="Footer"/></w:pPr></w:p>
</w:ftr>)";

// Title, subject and creator are present but empty. Each property may occur only once in this
// part, so a value belongs in the existing element, not in a second one. The language is fixed to
// Persian, matching the bidi language in STYLES. No element here uses dcterms or xsi, but a
// dcterms:created date with its xsi:type needs both declared.
const char* const CORE = R"(<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<dc:title/>
<dc:subject/>
<dc:creator/>
<dc:language>fa-IR</dc:language>
</cp:coreProperties>)";

}  // namespace report_docx::base
