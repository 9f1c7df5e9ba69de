/**
 * \file importdialog.h
 * \brief The import dialog: the first rows of a sheet, which column feeds
 *   which field of the table (recognised from the headings, else the last
 *   mapping used), and the rows only when every cell reads.
 */
#pragma once

#include "app/import/tables.h"

#include <QDialog>

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QSettings;
class QTableWidget;

namespace app {

class Dialogs;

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
    ImportDialog(import::Table table, import::Sheet sheet, QSettings& settings, QWidget* parent = nullptr);

    /// The rows read with the mapping shown (errors included).
    import::Converted converted() const;
    /// The mapping shown: the column of each field, or -1.
    import::Mapping mapping() const;
    /// Chooses column \p column (-1: none) for field \p field.
    void set_column(std::size_t field, int column);
    /// Whether the first row is taken as headings.
    bool header_row() const;

    QTableWidget* preview() const { return preview_; }
    QCheckBox* header_box() const { return header_; }
    /// The messages shown when the rows did not all read.
    QLabel* messages() const { return messages_; }

public slots:
    /// Takes the rows when every cell reads (and remembers the mapping);
    /// otherwise lists each unreadable cell and stays open.
    void accept() override;

private:
    void _remember() const;

    import::Table table_;
    import::Sheet sheet_;
    QSettings& settings_;
    std::vector<QComboBox*> combos_;
    QTableWidget* preview_;
    QCheckBox* header_;
    QLabel* messages_;
};

} // namespace app
