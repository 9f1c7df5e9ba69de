#include "app/pages/importdialog.h"

#include "app/import/import_texts.h"
#include "app/dialogs.h"
#include "app/paths.h"
#include "app/ui_texts.h"
#include "numtext/digits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSettings>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace app {
namespace {

constexpr int PREVIEW_ROWS = 8;

QString text(const std::string& s) { return QString::fromStdString(s); }

QString settings_key(import::Table table, const std::string& field)
{
    return QStringLiteral("import/") + text(std::string(import::member(table))) + u'/' + text(field);
}

} // namespace

std::optional<engine::ProjectDocument> ask_import(QWidget* parent, Dialogs& dialogs, QSettings& settings,
                                                   import::Table table)
{
    const QString file = dialogs.open_file(parent, ui::s(ui::IMPORT_OPEN_TITLE), ui::s(ui::IMPORT_FILTER));
    if (file.isEmpty())
        return std::nullopt;
    import::Sheet sheet;
    try {
        sheet = import::read_sheet(fs_path(file));
    } catch (const std::exception& e) {
        dialogs.critical(parent, ui::s(ui::ERROR_TITLE), ui::isolated(file) + u'\n' + QString::fromUtf8(e.what()));
        return std::nullopt;
    }
    if (sheet.empty()) {
        dialogs.warning(parent, ui::s(ui::IMPORT_TITLE), text(import::texts::NO_ROWS));
        return std::nullopt;
    }
    ImportDialog dialog(table, std::move(sheet), settings, parent);
    if (!dialogs.run_dialog(dialog))
        return std::nullopt;
    return dialog.converted().rows;
}

ImportDialog::ImportDialog(import::Table table, import::Sheet sheet, QSettings& settings, QWidget* parent)
    : QDialog(parent), table_(table), sheet_(std::move(sheet)), settings_(settings),
      preview_(new QTableWidget), header_(new QCheckBox(ui::s(ui::IMPORT_HEADER_ROW))), messages_(new QLabel)
{
    setWindowTitle(ui::s(ui::IMPORT_TITLE));
    setLayoutDirection(Qt::RightToLeft);
    resize(820, 600);
    auto* layout = new QVBoxLayout(this);

    // The first rows as they are in the file.
    std::size_t columns = 0;
    for (const import::SheetRow& row : sheet_)
        columns = std::max(columns, row.cells.size());
    const int shown = int(std::min<std::size_t>(sheet_.size(), PREVIEW_ROWS));
    preview_->setRowCount(shown);
    preview_->setColumnCount(int(columns));
    QStringList letters, numbers;
    for (std::size_t c = 0; c < columns; ++c)
        letters << text(import::column_letters(int(c)));
    preview_->setHorizontalHeaderLabels(letters);
    for (int r = 0; r < shown; ++r) {
        numbers << text(numtext::fa_int(sheet_[std::size_t(r)].number));
        for (std::size_t c = 0; c < sheet_[std::size_t(r)].cells.size(); ++c)
            preview_->setItem(r, int(c), new QTableWidgetItem(text(sheet_[std::size_t(r)].cells[c])));
    }
    preview_->setVerticalHeaderLabels(numbers);
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(new QLabel(ui::s(ui::IMPORT_PREVIEW)));
    layout->addWidget(preview_, 1);

    // Field ← column: from the headings, else the column that had the same
    // heading when this table was last imported.
    const std::vector<std::string> header = sheet_.empty() ? std::vector<std::string>{} : sheet_.front().cells;
    import::Mapping guess = import::guess_mapping(table_, header);
    const bool recognised = import::any_mapped(guess);
    const std::vector<import::Field> fields = import::fields(table_);
    for (std::size_t f = 0; f < fields.size(); ++f) {
        if (guess[f] >= 0)
            continue;
        const QString last = settings_.value(settings_key(table_, fields[f].key)).toString();
        if (last.isEmpty())
            continue;
        for (std::size_t c = 0; c < header.size(); ++c)
            if (text(header[c]).trimmed() == last && std::find(guess.begin(), guess.end(), int(c)) == guess.end())
                guess[f] = int(c);
    }
    auto* form = new QFormLayout;
    for (std::size_t f = 0; f < fields.size(); ++f) {
        auto* combo = new QComboBox;
        combo->addItem(ui::s(ui::IMPORT_NO_COLUMN), -1);
        for (std::size_t c = 0; c < columns; ++c) {
            const QString head = c < header.size() ? text(header[c]) : QString();
            combo->addItem(ui::import_column(letters[qsizetype(c)], head), int(c));
        }
        combo->setCurrentIndex(guess[f] + 1);
        combos_.push_back(combo);
        form->addRow(text(fields[f].heading) + u':', combo);
    }
    layout->addLayout(form);
    header_->setChecked(recognised || import::any_mapped(guess));
    layout->addWidget(header_);

    messages_->setWordWrap(true);
    messages_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    messages_->setStyleSheet(QStringLiteral("color:#B42318;"));
    messages_->hide();
    layout->addWidget(messages_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &ImportDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ImportDialog::reject);
    layout->addWidget(buttons);
}

import::Mapping ImportDialog::mapping() const
{
    import::Mapping out;
    for (const QComboBox* combo : combos_)
        out.push_back(combo->currentData().toInt());
    return out;
}

void ImportDialog::set_column(std::size_t field, int column)
{
    combos_.at(field)->setCurrentIndex(column + 1);
}

bool ImportDialog::header_row() const { return header_->isChecked(); }

import::Converted ImportDialog::converted() const
{
    return import::convert(table_, sheet_, mapping(), header_row());
}

void ImportDialog::accept()
{
    QStringList lines;
    const import::Converted result = converted();
    if (!import::any_mapped(mapping()))
        lines << text(import::texts::NOTHING_MAPPED);
    for (const std::string& e : result.errors)
        lines << text(e);
    if (lines.isEmpty() && result.rows.empty())
        lines << text(import::texts::NO_ROWS);
    if (!lines.isEmpty()) {
        messages_->setText(ui::s(ui::IMPORT_REFUSED) + u'\n' + lines.join(u'\n'));
        messages_->show();
        return;
    }
    _remember();
    QDialog::accept();
}

void ImportDialog::_remember() const
{
    if (!header_row() || sheet_.empty())
        return;
    const std::vector<import::Field> fields = import::fields(table_);
    const import::Mapping m = mapping();
    for (std::size_t f = 0; f < fields.size(); ++f) {
        const int c = m[f];
        if (c >= 0 && std::size_t(c) < sheet_.front().cells.size())
            settings_.setValue(settings_key(table_, fields[f].key), text(sheet_.front().cells[std::size_t(c)]).trimmed());
    }
}

} // namespace app
