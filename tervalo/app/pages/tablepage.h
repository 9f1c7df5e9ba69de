/**
 * \file tablepage.h
 * \brief A table page: title, hint, row buttons, a DataTable and an
 *   optional note; and the columns of the three project tables.
 */
#pragma once

#include "app/widgets/datatable.h"

#include <QWidget>

#include <functional>
#include <vector>

class QLabel;

namespace app {

/// Columns of the layers table (`layers`), from project/columns.h.
std::vector<ColumnDef> layer_columns();
/// Columns of the classification samples table (`samples`).
std::vector<ColumnDef> sample_columns();
/// Columns of the SPT table (`spt`).
std::vector<ColumnDef> spt_columns();

/// What the SPT row \p record gives as N, in words: the sum of the second
/// and third increments with its terms, the N entered, a refusal, or why
/// the row gives none. Empty for a blank row.
QString spt_n_note(const engine::ProjectDocument& record);

class TablePage : public QWidget {
    Q_OBJECT
public:
    TablePage(const QString& title, const QString& hint, std::vector<ColumnDef> columns,
              const QString& note = {}, QWidget* parent = nullptr);

    DataTable* table() const { return table_; }

    /// Shows under the table what \p note says of the current row's record,
    /// kept up to date as the row or its cells change.
    void set_row_note(std::function<QString(const engine::ProjectDocument&)> note);
    /// The label of set_row_note; null before it.
    QLabel* row_note() const { return row_note_; }

private:
    void _update_row_note();

    DataTable* table_;
    QLabel* row_note_ = nullptr;
    std::function<QString(const engine::ProjectDocument&)> note_;
};

} // namespace app
