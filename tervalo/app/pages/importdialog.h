/**
 * \file importdialog.h
 * \brief The import dialog: the first rows of a sheet, the encoding a CSV
 *   file is read in (found from its bytes, the user may choose another),
 *   which column feeds which field of the table (recognised from the
 *   headings, else the last mapping used), and the rows only when every
 *   cell reads — and, when their text holds characters lost to a wrong
 *   encoding (U+FFFD), only after the user has been told and agreed.
 */
#pragma once

#include "app/import/sheet.h"
#include "app/import/tables.h"

#include <QDialog>

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QSettings;
class QTableWidget;

namespace app {

class Dialogs;
class PageDialogs;

/**
 * The whole import of one table: asks for a .csv or .xlsx file, reads it (a
 * file that does not read is said so), shows the dialog through \p dialogs.
 * \return the rows, when the dialog was accepted (every cell read).
 */
std::optional<engine::ProjectDocument> ask_import(QWidget* parent, Dialogs& dialogs, QSettings& settings,
                                                   import::Table table);

class ImportDialog : public QDialog {
    Q_OBJECT
public:
    /// \param dialogs asks before rows with lost characters are taken.
    ImportDialog(import::Table table, import::SheetFile sheet, QSettings& settings, PageDialogs& dialogs,
                 QWidget* parent = nullptr);

    /// The rows read with the mapping shown (errors included).
    import::Converted converted() const;
    /// The mapping shown: the column of each field, or -1.
    import::Mapping mapping() const;
    /// Chooses column \p column (-1: none) for field \p field.
    void set_column(std::size_t field, int column);
    /// Whether the first row is taken as headings.
    bool header_row() const;
    /// The encoding a CSV file is read in; none for a workbook.
    std::optional<import::Encoding> encoding() const { return sheet_.encoding; }
    /// Reads a CSV file again in \p encoding, as choosing it in the list does.
    void set_encoding(import::Encoding encoding);

    QTableWidget* preview() const { return preview_; }
    QCheckBox* header_box() const { return header_; }
    /// The encoding list (shown for CSV files only).
    QComboBox* encoding_box() const { return encoding_; }
    /// The messages shown when the rows did not all read.
    QLabel* messages() const { return messages_; }
    /// The warning shown while the text holds lost characters (U+FFFD).
    QLabel* lost_warning() const { return lost_; }

public slots:
    /// Takes the rows when every cell reads (and remembers the mapping);
    /// otherwise lists each unreadable cell and stays open. Rows whose text
    /// holds lost characters are taken only when the user agrees.
    void accept() override;

private:
    /// Shows the rows of sheet_: the preview, the column lists with the
    /// mapping guessed from the headings, the warning about lost characters.
    void _show_sheet();
    void _remember() const;

    import::Table table_;
    import::SheetFile sheet_;
    QSettings& settings_;
    PageDialogs& dialogs_;
    std::vector<QComboBox*> combos_;
    QTableWidget* preview_;
    QComboBox* encoding_;
    QCheckBox* header_;
    QLabel* lost_;
    QLabel* messages_;
};

} // namespace app
