/**
 * \file tablepage.h
 * \brief A table page: title, hint, row buttons, a DataTable and an
 *   optional note; and the columns of the three project tables.
 */
#pragma once

#include "app/widgets/datatable.h"

#include <QWidget>

#include <vector>

namespace app {

/// Columns of the layers table (`layers`), from project/columns.h.
std::vector<ColumnDef> layer_columns();
/// Columns of the classification samples table (`samples`).
std::vector<ColumnDef> sample_columns();
/// Columns of the SPT table (`spt`).
std::vector<ColumnDef> spt_columns();

class TablePage : public QWidget {
    Q_OBJECT
public:
    TablePage(const QString& title, const QString& hint, std::vector<ColumnDef> columns,
              const QString& note = {}, QWidget* parent = nullptr);

    DataTable* table() const { return table_; }

private:
    DataTable* table_;
};

} // namespace app
