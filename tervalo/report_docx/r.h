/// \file r.h
/// \brief R, the writer of the right-to-left report document (.docx, ECMA-376).
///
/// Each call appends its content to the end of the document body, so the
/// document's order is the order of the calls.  All texts are UTF-8.  Every
/// text reaches the XML through the XML library, which escapes it; characters
/// that XML 1.0 forbids are dropped.
///
/// Texts given to p, bullet, numbered, note, table_caption and the caption of
/// figure pass through the inline markup: **bold** becomes a bold run and
/// {{key}} an inline equation (INLINE of omml.h).  Texts of header_footer,
/// h1, h2, h3 and table cells are written as they are.
///
/// Failures are exceptions: std::invalid_argument for a bad argument (unknown
/// align, a row longer than the header, widths that do not fit the columns,
/// a picture that is not a PNG), std::runtime_error for files (a missing
/// picture, a path that save cannot write).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <pugixml.hpp>

#include "report_docx/omml.h"
#include "report_docx/png.h"
#include "report_docx/text.h"

namespace report_docx {

class Package;

/// The cell form ("m", fragment): an equation made of an OMML fragment.
struct MathCell {
    std::string fragment;
};
/// Shorthand for the ("m", fragment) cell form.
inline MathCell math(std::string fragment) { return MathCell{std::move(fragment)}; }

/// One line of a cell: a text or an equation.
using Line = std::variant<std::string, MathCell>;
/// A cell: a text, an equation, or a list of lines (one paragraph each).
using Cell = std::variant<std::string, MathCell, std::vector<Line>>;

/// Fill callback of table(): (cell text — empty for an equation or a list,
/// column index from 0, data-row index from 0) → six hex digits, or nothing
/// (std::nullopt or an empty text).
using Flag = std::function<std::optional<std::string>(const std::string& text, int ci, int ri)>;


/// Optional arguments of R::p.
struct ParaOptions {
    double size = 12;              ///< font size, pt
    bool bold = false;
    bool italic = false;
    std::optional<Rgb> color{};    ///< none: no w:color
    std::string align = "justify"; ///< "justify", "center" or "right"
    double after = 6;              ///< spacing after, pt
    double before = 0;             ///< spacing before, pt
    bool keep_next = false;
    /// A left-to-right paragraph (no w:bidi), for a text in a Latin script
    /// such as a reference; "justify" and "center" as usual.
    bool ltr = false;
};

/// Optional arguments of R::_runs.
struct RunOptions {
    double size = 12;  ///< pt
    bool bold = false;
    bool italic = false;
    std::optional<Rgb> color{};
};

/// Optional arguments of R::table.
struct TableOptions {
    double size = 9.5;             ///< font size of every cell, pt
    Flag flag{};                   ///< fill callback, empty: none
    bool first_col_shade = false;  ///< column 0 of data rows filled C_SUB
    bool bold_first = false;       ///< column 0 bold
    bool text_left = false;        ///< Persian data cells at the start (right) edge
    double row_height_cm = 0;      ///< least height of each data row (0: by content)
    double cell_margin_pt = 2.5;   ///< left and right inner margin of every cell
};

class R {
public:
    /// A writer holding a new base document: A4 portrait, margins 2.0/2.0/
    /// 2.2/2.0 cm, the styles Normal, Heading 1, Heading 2, List Bullet (and
    /// Heading 3 from the first h3).
    R();
    ~R();
    R(R&&) noexcept;
    R& operator=(R&&) noexcept;
    R(const R&) = delete;
    R& operator=(const R&) = delete;

    /// Header (text, right-aligned, ruled, 9 pt grey) on every page but the
    /// first, and a centred PAGE field in the footer.
    void header_footer(std::string_view text);

    /// The document properties (docProps/core.xml) that office software
    /// shows and search tools read: title, subject, author; the language
    /// fa-IR.  A later call replaces the earlier values.
    void properties(std::string_view title, std::string_view subject, std::string_view author);

    /// The table of contents and the lists of tables and of figures, here:
    /// a title paragraph for each (\p title, \p tables, \p figures) and,
    /// from then on, a hidden bookmark (_Toc…) around every heading, table
    /// caption and figure caption.  complete_contents writes the lines.
    void contents(std::string_view title, std::string_view tables, std::string_view figures);
    /// Writes the lines of the contents and lists asked for by contents: one
    /// paragraph per heading (level 2 indented) or caption, a link to it,
    /// a dotted tab and its page number as a PAGEREF field, which office
    /// software computes when it lays out the pages (and Word also when it
    /// updates fields, which the document asks for on opening).  A list
    /// without lines is left out with its title.  Nothing without contents.
    void complete_contents();

    /// A right-to-left paragraph holding the runs of text (inline markup).
    /// Throws std::invalid_argument for an align other than "justify",
    /// "center", "right".
    pugi::xml_node p(std::string_view text = "", const ParaOptions& opt = {});
    /// Appends the runs and inline equations of text (inline markup) to para.
    void _runs(pugi::xml_node para, std::string_view text, const RunOptions& opt = {});

    /// A Heading 1 paragraph with a bottom rule; new_page starts a new page.
    void h1(std::string_view text, bool new_page = false);
    /// A Heading 2 paragraph.
    void h2(std::string_view text);
    /// A Heading 3 paragraph; it has no line in the table of contents.
    void h3(std::string_view text);
    /// A List Bullet paragraph.
    pugi::xml_node bullet(std::string_view text);
    /// A paragraph beginning with the Persian number i, a full stop and a blank.
    void numbered(int i, std::string_view text);
    /// A small italic grey paragraph, kept on the page of the block above
    /// it (a paragraph, or a table's last row and spacer).
    pugi::xml_node note(std::string_view text);
    /// A paragraph holding a page break.
    void page_break();
    /// "جدول n – caption", centred navy bold, kept with the table that follows.
    pugi::xml_node table_caption(std::string_view caption);
    /// "جدول پ-n – caption" for the tables of an appendix, numbered apart
    /// from the chapters' tables (an, from 1); otherwise as table_caption.
    pugi::xml_node appendix_table_caption(std::string_view caption);
    /// A centred PNG picture width_cm wide (aspect ratio kept) and its caption
    /// "شکل n – caption".  Throws when the file is missing or not a PNG.
    void figure(const std::filesystem::path& path, double width_cm, std::string_view caption);
    /// \overload for a picture in memory, or on its way; throws when the
    /// bytes are not a PNG, or a pending picture has no size or no maker.
    void figure(Png png, double width_cm, std::string_view caption);
    /// A numbered display equation: a borderless two-cell table, the equation
    /// (omath of the fragments) on the right and "(n)" on the left.
    void eq(const std::vector<std::string>& fragments);
    template <class... F>
      requires(sizeof...(F) > 0 && (std::convertible_to<const F&, std::string_view> && ...))
    void eq(const F&... fragments)
    {
        eq(std::vector<std::string>{std::string(std::string_view(fragments))...});
    }

    /// Right-to-left, centred, fixed-layout table whose columns share the
    /// 17 cm text width by the relative weights widths; borders on: ½ pt
    /// A6B8CC rules, off: none.
    void _table_props(pugi::xml_node tbl, const std::vector<double>& widths, bool borders = true);
    /// A shaded data table with a repeating header row, followed by a small
    /// spacer paragraph.  Throws std::invalid_argument for a row with more
    /// cells than header, an empty header, or widths not one per column.
    /// A table of more than 100 data rows is written out as text at once
    /// (kept in a scratch file until save, the same text the tree would
    /// give) and the returned node is empty; a shorter one's w:tbl is returned.
    pugi::xml_node table(const std::vector<Cell>& header, const std::vector<std::vector<Cell>>& rows,
                         const std::vector<double>& widths, const TableOptions& opt = {});

    /// Writes the package to path, replacing a file there.  The package is
    /// written to a new file in the same folder and renamed over path at the
    /// end, so a failure leaves an earlier file intact.
    void save(const std::filesystem::path& path) const;

    /// What has been written so far, but the last two blocks, kept as
    /// finished text rather than as a tree (Package::spool_finished): called
    /// between the parts of a long document, it holds memory to one part.
    void spool_finished();

    /// Numbers used so far: table captions, figures, equations, appendix
    /// table captions.
    int tn = 0, fn = 0, en = 0, an = 0;

private:
    /// Records \p para as a line of contents list \p list (at \p level)
    /// with \p text, bookmarking it, once contents were asked for.
    void mark_contents(pugi::xml_node para, int list, int level, std::string_view text);

    std::unique_ptr<Package> doc;
};

}  // namespace report_docx
