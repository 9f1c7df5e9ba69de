/**
 * \file datatable.h
 * \brief DataTable: a spreadsheet-like table of project records that copies
 *   and pastes tab-separated text to and from spreadsheet programs.
 */
#pragma once

#include "app/project/columns.h"
#include "engine/document.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTableWidget>

#include <functional>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace app {

/// How a column's cell text is read (one kind per column of the project's
/// column table).
using ColumnKind = project::CellKind;

/// One column of a DataTable.
struct ColumnDef {
    std::string key; ///< record member the column holds
    QString header;  ///< header text
    int width;       ///< initial width, pixels
    ColumnKind kind;
    QString about{}; ///< what the column holds (the heading's tooltip)
    QString unit{};  ///< unit of its values; empty for none
    QString range{}; ///< the values it accepts, in words
    /// The project column whose limits judge the cells; none: only the kind.
    const project::Column* limits = nullptr;
};

/// The cell texts of a table, row by row, as the cells hold them.
using TableTexts = QList<QStringList>;

/// What one change of a table's cells or rows was.
enum class TableEdit { Cell, Paste, Clear, AddRow, InsertRow, DeleteRows, Import, Sort };

/// Lines of pasted text: carriage returns removed, split at line feeds,
/// empty lines dropped, each line split at TABs (values untrimmed).
QList<QStringList> split_tsv(const QString& text);

/// Rows joined for the clipboard: values by TAB, rows by line feed, no
/// final line feed.
QString join_tsv(const QList<QStringList>& rows);

/// Cell text of a record member: "" for null, a double in the short general
/// form (numtext::general, six significant digits), an integer in decimal, a
/// string unchanged.
QString cell_text(const engine::ProjectDocument& v);

/// A pasted value as the cell keeps it: trimmed, and in a number column a
/// text that reads as a number (Persian or Arabic digits, "٫", digit-group
/// separators: numtext::Groups::accept) written with Latin digits in its
/// shortest form ("۱٬۲۳۴٫۵" → "1234.5"). Anything else stays as pasted.
QString pasted_text(const QString& text, ColumnKind kind);

/// Record member read from a trimmed, non-blank cell text by \p kind: a
/// number or blow-count column gives the number, or the text itself when it
/// reads as none (what was typed is never lost; a refusal such as "50/10"
/// stays as typed for the analysis to read).
engine::ProjectDocument cell_value(const QString& text, ColumnKind kind);

/// The first text of a new row that follows \p above (the cell texts of the
/// row before it, \p above2 those of the row before that; empty lists for
/// none), by column key: a layer starts at the bottom of the layer above
/// ("top" ← "bot"); an SPT depth ("depth" beside "n1") goes on by the last
/// step between the rows above, or 1.5 m after a single row. Columns not
/// named stay empty; a value that does not read gives nothing.
std::vector<std::pair<std::string, QString>> row_start(const std::vector<ColumnDef>& columns,
                                                       const QStringList& above, const QStringList& above2);

/**
 * A table of project records, by keyboard as much as by mouse. Its commands
 * are actions of the table (shortcuts while it has the focus, its context
 * menu, and the page's buttons): add a row after the last (Ctrl+Enter, or
 * Down on the last row when it holds values), insert one above the current
 * row (Ctrl+Shift+Enter), delete the rows with selected cells (Ctrl+Delete;
 * asks first when more than one of them holds values), copy and paste as
 * tab-separated text, and sort the rows by depth. Ctrl+Tab and
 * Ctrl+Shift+Tab leave the table (Tab moves between its cells).
 */
class DataTable : public QTableWidget {
    Q_OBJECT
public:
    explicit DataTable(std::vector<ColumnDef> columns, QWidget* parent = nullptr);

    // The table's commands, owned by the table.
    QAction* act_add_row = nullptr;
    QAction* act_insert_above = nullptr;
    QAction* act_del_rows = nullptr;
    QAction* act_paste = nullptr;
    QAction* act_copy = nullptr;
    /// Sorts the rows by depth; null for a table without a depth column.
    QAction* act_sort = nullptr;

    /// Who answers "delete these rows?" (a Yes/No question, true for Yes);
    /// without one rows are deleted unasked.
    void set_confirm(std::function<bool(const QString& question)> confirm) { confirm_ = std::move(confirm); }

    const std::vector<ColumnDef>& columns() const { return columns_; }

    /// Puts the first selection range on the clipboard as TAB-separated text.
    void copy();
    /// Pastes TAB-separated clipboard text at the current cell, adding rows
    /// as needed; values beyond the last column are dropped.
    void paste();
    /// Appends a row after the last one, started from the rows above it
    /// (row_start); its first empty cell becomes current and the table
    /// takes the keys.
    void add_row();
    /// Inserts a row above the current row (or at the top); a layer row
    /// starts at the bottom of the layer above.
    void insert_row_above();
    /// Removes every row that holds a selected cell (Delete does so when
    /// whole rows are selected, else it empties the selected cells). Asks
    /// first when more than one of them holds values.
    void del_rows();
    /// Puts the rows that hold values in order of depth (stable; a depth
    /// that does not read goes last), blank rows after them; one change.
    void sort_by_depth();
    /// True when the depths that read go down the table in order.
    bool in_depth_order() const;

    /// Replaces all rows by one row per record of the list \p records
    /// (anything else counts as an empty list); cells are centred. A
    /// loaded table: the rows are the start of its changes, not a change.
    void set_data(const engine::ProjectDocument& records);
    /// As set_data, as one change of the table (imported rows).
    void replace_data(const engine::ProjectDocument& records);
    /// Adds a blank row when the table has none, so that the keys have a
    /// cell; not a change.
    void ensure_row();

    /// Every cell's text, row by row.
    TableTexts texts() const;
    /// Puts \p texts back (undo and redo): rows and cell texts as they
    /// were, unreadable cells marked again, the changed cells current and
    /// selected. Not a change of its own; emits edited when a row holding
    /// text differs.
    void restore(const TableTexts& texts);
    /// The non-blank rows as records, one member per column in column order.
    engine::ProjectDocument get_data() const;
    /// The record of \p row as get_data() gives it; null for a blank row
    /// or none.
    engine::ProjectDocument record(int row) const;
    /// The row holding record \p index of get_data(); -1 when there is none.
    int row_of_record(std::size_t index) const;
    /// True when cell (\p row, \p column) is in a number column and holds
    /// text that does not read as a number (kept as typed, and refused by
    /// the analysis until mended); in a blow-count column refusal notation
    /// reads.
    bool unreadable(int row, int column) const;

    /// A cell editor is open: its text is not in the table yet.
    bool editing() const { return state() == EditingState; }
    /// Writes the text of an open cell editor into its cell and closes the
    /// editor; nothing when none is open.
    void commit_editor();

signals:
    /// A cell changed, or rows holding text were removed. Blank rows are
    /// no records, so adding or removing them is no edit.
    void edited();
    /// A paste did not fit: \p text says what was left out and why.
    void notice(const QString& text);
    /// One change of the table — a cell committed, a paste, cells cleared,
    /// rows added, inserted, deleted or imported — from \p before to \p
    /// after. Loading (set_data) and restore are no change.
    void changed(const app::TableTexts& before, const app::TableTexts& after, app::TableEdit what);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// The trimmed cell texts of \p row, and whether all are empty.
    QStringList row_texts(int row, bool* blank) const;
    void _insert_at(int row, TableEdit what);
    /// Builds the command actions and the context menu.
    void _commands();
    /// The column of member \p key; -1 when there is none.
    int _column(std::string_view key) const;
    /// Fills the rows from \p records (set_data without its bookkeeping).
    void _fill(const engine::ProjectDocument& records);
    /// Emits changed when the texts differ from the last ones recorded.
    void _record(TableEdit what);
    /// Makes the cells that differ between \p from and \p to current and
    /// selected.
    void _point_at_change(const TableTexts& from, const TableTexts& to);
    /// Fills and explains \p item when its value is at fault by its
    /// column's rule (project::check_cell); clears both otherwise.
    void _mark(QTableWidgetItem* item);

    std::vector<ColumnDef> columns_;
    bool removing_text_ = false; ///< rows about to be removed hold text
    bool marking_ = false;       ///< _mark is changing a cell's look
    TableTexts recorded_;        ///< the texts after the last change
    int batch_ = 0;              ///< inside one change made of many cell changes
    bool restoring_ = false;     ///< restore is putting texts back
    std::function<bool(const QString&)> confirm_;
};

} // namespace app
