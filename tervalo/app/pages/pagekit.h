/**
 * \file pagekit.h
 * \brief The common frame of every page: body layout, title and hint.
 */
#pragma once

#include <QString>

class QVBoxLayout;
class QWidget;

namespace app {

/// The vertical body layout of \p page, with the page margins 24, 18, 24, 18.
QVBoxLayout* page_layout(QWidget* page);

/// Appends the page title (object name PageTitle) and the word-wrapped hint
/// (object name PageHint) to \p layout.
void _title(QVBoxLayout* layout, const QString& title, const QString& hint);

} // namespace app
