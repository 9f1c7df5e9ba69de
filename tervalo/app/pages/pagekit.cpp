/*
 * Sets up the frame pages share: page_layout installs the layout on a page, and _title then adds
 * two labels to it.
 */
#include "app/pages/pagekit.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace app {

QVBoxLayout* page_layout(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 18, 24, 18);
    return layout;
}

void _title(QVBoxLayout* layout, const QString& title, const QString& hint)
{
    auto* t = new QLabel(title);
    t->setObjectName(QStringLiteral("PageTitle"));
    auto* h = new QLabel(hint);
    h->setObjectName(QStringLiteral("PageHint"));
    h->setWordWrap(true);
    // The labels are created without a parent; the widget that owns the layout adopts them.
    layout->addWidget(t);
    layout->addWidget(h);
}

} // namespace app
