/*
 * Builds a form of line edits, one per entry of project::INFO_KEYS, and moves text between them
 * and a project document. The constructor fills the map info; values, set_values and watch_edits
 * then look fields up in it by the same keys, so they rely on it holding them all.
 */
#include "app/pages/infopage.h"

#include "app/editstack.h"
#include "app/pages/pagekit.h"
#include "app/ui_texts.h"
#include "app/project/fields.h"
#include "app/project/loadrules.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include <array>

namespace app {

namespace {

// Row labels in the order of project::INFO_KEYS.
constexpr std::array<QStringView, 9> LABELS = {
    ui::INFO_LABEL_TITLE, ui::INFO_LABEL_PROJECT, ui::INFO_LABEL_ADDRESS,
    ui::INFO_LABEL_CLIENT, ui::INFO_LABEL_SOURCE, ui::INFO_LABEL_BOREHOLE,
    ui::INFO_LABEL_COMPANY, ui::INFO_LABEL_AUTHOR, ui::INFO_LABEL_DATE};

} // namespace

InfoPage::InfoPage(QWidget* parent) : QWidget(parent)
{
    auto* layout = page_layout(this);
    _title(layout, ui::s(ui::INFO_TITLE), ui::s(ui::INFO_HINT));

    auto* group = new QGroupBox(ui::s(ui::INFO_GROUP));
    auto* form = new QFormLayout(group);
    form->setLabelAlignment(Qt::AlignRight);
    form->setHorizontalSpacing(18);
    form->setVerticalSpacing(10);
    // LABELS is indexed by the same position, so it needs an entry for each key and must change in
    // step with INFO_KEYS.
    for (std::size_t i = 0; i < project::INFO_KEYS.size(); ++i) {
        auto* edit = new QLineEdit;
        // At the right whatever the text: a date of digits alone would
        // otherwise sit at the left, unlike the fields above it.
        edit->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
        info[std::string(project::INFO_KEYS[i])] = edit;
        form->addRow(ui::s(LABELS[i]) + QChar(u':'), edit);
        connect(edit, &QLineEdit::textChanged, this, &InfoPage::edited);
    }
    layout->addWidget(group);
    layout->addStretch();
}

engine::ProjectDocument InfoPage::values() const
{
    // Starts as an empty object; a blank field is still written, as an empty string under its key.
    engine::ProjectDocument out = engine::ProjectDocument::object();
    for (std::string_view key : project::INFO_KEYS)
        out[std::string(key)] = info.at(std::string(key))->text().toStdString();
    return out;
}

void InfoPage::watch_edits(EditStack& edits) const
{
    for (std::size_t i = 0; i < project::INFO_KEYS.size(); ++i)
        edits.watch(info.at(std::string(project::INFO_KEYS[i])), ui::s(LABELS[i]));
}

void InfoPage::set_values(const engine::ProjectDocument& doc)
{
    for (std::string_view key : project::INFO_KEYS) {
        const std::string k(key);
        // A text that differs from the one shown makes the field emit textChanged, and so edited:
        // loading a document signals just as typing does.
        info.at(k)->setText(QString::fromStdString(project::info_text(doc, k)));
    }
}

} // namespace app
