/**
 * \file cells.h
 * \brief The cells of the window's read-only result tables.
 */
#pragma once

#include <QString>
#include <QTableWidgetItem>

namespace app {

/// A new table cell holding \p text, centred (the owner takes it).
inline QTableWidgetItem* centred(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace app
