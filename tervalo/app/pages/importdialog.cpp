/*
 * Imports the rows of one table from a sheet file chosen by the user. ask_import picks and loads
 * the file, hands the sheet to a modal ImportDialog and returns the converted rows, or nullopt
 * when a step fails or is cancelled. In the dialog, _show_sheet turns the sheet into a preview and
 * a guessed column for each field; the combo boxes then hold the mapping that conversion reads.
 * Choosing another encoding rereads the sheet and runs _show_sheet again. Accepting checks the
 * conversion first, then stores the chosen headings in the settings, where the next guess for the
 * same table looks them up.
 */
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
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace app {
namespace {

// Limits the preview alone; conversion is given every row of the sheet.
constexpr int PREVIEW_ROWS = 8;

QString text(const std::string& s) { return QString::fromStdString(s); }

QString count_text(std::size_t n) { return text(numtext::fa_int(static_cast<long long>(n))); }

// The table is part of the key, so two tables with a field of the same key remember their headings
// separately.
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
    import::SheetFile sheet;
    try {
        sheet = import::load_sheet(fs_path(file));
    } catch (const std::exception& e) {
        dialogs.critical(parent, ui::s(ui::ERROR_TITLE), ui::shown_path(file) + u'\n' + QString::fromUtf8(e.what()));
        return std::nullopt;
    }
    if (sheet.rows.empty()) {
        dialogs.warning(parent, ui::s(ui::IMPORT_TITLE), text(import::texts::NO_ROWS));
        return std::nullopt;
    }
    // The sheet is moved into the dialog, so the local one must not be read after this.
    ImportDialog dialog(table, std::move(sheet), settings, dialogs, parent);
    if (!dialogs.run_dialog(dialog))
        return std::nullopt;
    // Converts again from the dialog's final choices; accept() has already refused a mapping that
    // gives errors or no rows.
    return dialog.converted().rows;
}

ImportDialog::ImportDialog(import::Table table, import::SheetFile sheet, QSettings& settings, PageDialogs& dialogs,
                           QWidget* parent)
    : QDialog(parent), table_(table), sheet_(std::move(sheet)), settings_(settings), dialogs_(dialogs),
      preview_(new QTableWidget), encoding_(new QComboBox), header_(new QCheckBox(ui::s(ui::IMPORT_HEADER_ROW))),
      lost_(new QLabel), messages_(new QLabel)
{
    setWindowTitle(ui::s(ui::IMPORT_TITLE));
    setLayoutDirection(Qt::RightToLeft);
    resize(820, 640);
    auto* layout = new QVBoxLayout(this);

    // A CSV file's encoding, as found; another may be chosen.
    if (sheet_.encoding) {
        for (import::Encoding e : import::ENCODINGS)
            encoding_->addItem(ui::import_encoding(text(std::string(import::encoding_name(e))), e == *sheet_.encoding),
                               int(e));
        // Selected before the signal is connected, so filling the box does not start a reread.
        encoding_->setCurrentIndex(encoding_->findData(int(*sheet_.encoding)));
        connect(encoding_, &QComboBox::currentIndexChanged, this,
                [this] { set_encoding(import::Encoding(encoding_->currentData().toInt())); });
        auto* row = new QFormLayout;
        row->addRow(ui::s(ui::IMPORT_ENCODING), encoding_);
        layout->addLayout(row);
    } else {
        encoding_->hide();
    }
    lost_->setWordWrap(true);
    lost_->setStyleSheet(QStringLiteral("color:#B54708;"));
    layout->addWidget(lost_);

    // The first rows as they are in the file.
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(new QLabel(ui::s(ui::IMPORT_PREVIEW)));
    layout->addWidget(preview_, 1);

    auto* form = new QFormLayout;
    for (const import::Field& field : import::fields(table_)) {
        auto* combo = new QComboBox;
        // Kept in the order of import::fields(): the position in combos_ is the field index that
        // _show_sheet, mapping() and set_column() rely on.
        combos_.push_back(combo);
        form->addRow(text(field.heading) + u':', combo);
    }
    layout->addLayout(form);
    layout->addWidget(header_);

    messages_->setWordWrap(true);
    messages_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    messages_->setStyleSheet(QStringLiteral("color:#B42318;"));
    messages_->hide();
    layout->addWidget(messages_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Ok goes through ImportDialog::accept, which can keep the window open with messages.
    connect(buttons, &QDialogButtonBox::accepted, this, &ImportDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ImportDialog::reject);
    layout->addWidget(buttons);

    // Comes last because it fills the combo boxes and labels made above.
    _show_sheet();
}

// Rebuilds everything that depends on the sheet's text, so it runs at construction and after each
// successful reread. Column choices made by hand are replaced by a fresh guess.
void ImportDialog::_show_sheet()
{
    const import::Sheet& rows = sheet_.rows;
    std::size_t columns = 0;
    // Rows may differ in length; the widest one sets the column count, so a column that the first
    // row lacks can still be chosen.
    for (const import::SheetRow& row : rows)
        columns = std::max(columns, row.cells.size());
    const int shown = int(std::min<std::size_t>(rows.size(), PREVIEW_ROWS));
    preview_->clear();
    preview_->setRowCount(shown);
    preview_->setColumnCount(int(columns));
    QStringList letters, numbers;
    for (std::size_t c = 0; c < columns; ++c)
        letters << text(import::column_letters(int(c)));
    preview_->setHorizontalHeaderLabels(letters);
    for (int r = 0; r < shown; ++r) {
        // The row's own number from the sheet, not its position in the preview.
        numbers << text(numtext::fa_int(rows[std::size_t(r)].number));
        for (std::size_t c = 0; c < rows[std::size_t(r)].cells.size(); ++c)
            preview_->setItem(r, int(c), new QTableWidgetItem(text(rows[std::size_t(r)].cells[c])));
    }
    preview_->setVerticalHeaderLabels(numbers);

    // Field ← column: from the headings, else the column that had the same
    // heading when this table was last imported.
    const std::vector<std::string> header = rows.empty() ? std::vector<std::string>{} : rows.front().cells;
    import::Mapping guess = import::guess_mapping(table_, header);
    const bool recognised = import::any_mapped(guess);
    const std::vector<import::Field> fields = import::fields(table_);
    for (std::size_t f = 0; f < fields.size(); ++f) {
        // A column found from the headings wins over a remembered one; a negative entry means the
        // field has no column yet.
        if (guess[f] >= 0)
            continue;
        const QString last = settings_.value(settings_key(table_, fields[f].key)).toString();
        if (last.isEmpty())
            continue;
        // A column already given to another field is passed over, so the remembered headings never
        // make two fields share one.
        for (std::size_t c = 0; c < header.size(); ++c)
            if (text(header[c]).trimmed() == last && std::find(guess.begin(), guess.end(), int(c)) == guess.end())
                guess[f] = int(c);
    }
    for (std::size_t f = 0; f < fields.size(); ++f) {
        QComboBox* combo = combos_[f];
        combo->clear();
        // "No column" takes index 0 with data -1, so column c sits at index c + 1: column 2 is
        // selected by index 3, and an unmapped field (-1) by index 0.
        combo->addItem(ui::s(ui::IMPORT_NO_COLUMN), -1);
        for (std::size_t c = 0; c < columns; ++c) {
            const QString head = c < header.size() ? text(header[c]) : QString();
            combo->addItem(ui::import_column(letters[qsizetype(c)], head), int(c));
        }
        combo->setCurrentIndex(guess[f] + 1);
    }
    // A matched heading shows that the first row holds headings, not data; with no match the box
    // starts unticked.
    header_->setChecked(recognised || import::any_mapped(guess));

    // Characters already lost: most likely the wrong encoding.
    lost_->setVisible(sheet_.replaced > 0);
    if (sheet_.replaced > 0)
        lost_->setText(text(import::texts::replaced_characters(numtext::fa_int(static_cast<long long>(sheet_.replaced))))
                       + (sheet_.encoding ? u' ' + ui::s(ui::IMPORT_TRY_ENCODING) : QString()));
    messages_->hide();
}

// Rereads the sheet in another encoding, whether called from the box or from code. Does nothing
// for a sheet without an encoding or when the encoding is already in use.
void ImportDialog::set_encoding(import::Encoding encoding)
{
    if (!sheet_.encoding || *sheet_.encoding == encoding)
        return;
    const import::Encoding before = *sheet_.encoding;
    try {
        import::reread(sheet_, encoding);
    } catch (const std::exception& e) { // the rows stay as they were read
        // Puts the box back to the encoding still in use; with signals blocked this does not call
        // set_encoding again.
        const QSignalBlocker quiet(encoding_);
        encoding_->setCurrentIndex(encoding_->findData(int(before)));
        messages_->setText(QString::fromUtf8(e.what()));
        messages_->show();
        return;
    }
    {
        const QSignalBlocker quiet(encoding_);
        encoding_->setCurrentIndex(encoding_->findData(int(encoding)));
    }
    // The headings may read differently now, so the preview and the guess are made anew; this also
    // hides an earlier failure message.
    _show_sheet();
}

import::Mapping ImportDialog::mapping() const
{
    import::Mapping out;
    for (const QComboBox* combo : combos_)
        out.push_back(combo->currentData().toInt());
    return out;
}

// Takes a column index from 0, or -1 for no column; a field index out of range throws from at().
void ImportDialog::set_column(std::size_t field, int column)
{
    combos_.at(field)->setCurrentIndex(column + 1);
}

bool ImportDialog::header_row() const { return header_->isChecked(); }

import::Converted ImportDialog::converted() const
{
    return import::convert(table_, sheet_.rows, mapping(), header_row());
}

// Closes the dialog only when the conversion has no errors, some field is mapped and there are
// rows. Otherwise the reasons are listed and the choices stay as they are for correction.
void ImportDialog::accept()
{
    QStringList lines;
    const import::Converted result = converted();
    if (!import::any_mapped(mapping()))
        lines << text(import::texts::NOTHING_MAPPED);
    for (const std::string& e : result.errors)
        lines << text(e);
    // Said only when nothing else explains the empty result.
    if (lines.isEmpty() && result.rows.empty())
        lines << text(import::texts::NO_ROWS);
    if (!lines.isEmpty()) {
        messages_->setText(ui::s(ui::IMPORT_REFUSED) + u'\n' + lines.join(u'\n'));
        messages_->show();
        return;
    }
    // Lost characters do not refuse the import but need the user's consent; answering no returns
    // to the dialog with nothing remembered.
    if (const std::size_t lost = import::replaced_in(result.rows);
        lost > 0 && !dialogs_.question(this, ui::s(ui::IMPORT_TITLE), ui::import_lost_question(count_text(lost))))
        return;
    _remember();
    QDialog::accept();
}

void ImportDialog::_remember() const
{
    // Without a heading row the first row is data, and its cells must not be stored as headings.
    if (!header_row() || sheet_.rows.empty())
        return;
    const std::vector<import::Field> fields = import::fields(table_);
    const import::Mapping m = mapping();
    const std::vector<std::string>& header = sheet_.rows.front().cells;
    for (std::size_t f = 0; f < fields.size(); ++f) {
        const int c = m[f];
        // Trimmed because _show_sheet compares trimmed headings. A field without a column, or with
        // one beyond the first row's cells, keeps the heading remembered earlier.
        if (c >= 0 && std::size_t(c) < header.size())
            settings_.setValue(settings_key(table_, fields[f].key), text(header[std::size_t(c)]).trimmed());
    }
}

} // namespace app
