// The import dialog and a CSV file's encoding: the one found is shown and
// may be changed, the rows and headings are read again in the one chosen,
// characters lost to a wrong one are warned about, and rows holding them
// are taken only when the user agrees.
#include "fake_dialogs.h"

#include "app/import/import_texts.h"
#include "app/pages/importdialog.h"
#include "app/paths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using Doc = engine::ProjectDocument;
using import::Encoding;

namespace {

/// Layers as Excel on a Persian Windows saves them (Windows-1256, which
/// has no Persian yeh): the window's headings, a description with the
/// Arabic yeh and kaf.
const QByteArray LAYERS_1256 = "\xC7\xD2 \xDA\xE3\xDE (m),\xCA\xC7 \xDA\xE3\xDE (m),\xCA\xE6\xD5\xED\xDD "
                               "\xCE\xC7\x98\n0,2,\xD1\xD3 \xDF\xE3\xED\n";

struct Opened {
    QTemporaryDir dir;
    FakeDialogs dialogs;
    std::unique_ptr<QSettings> settings;
    std::unique_ptr<app::ImportDialog> dialog;

    Opened(const QByteArray& bytes, import::Table table)
    {
        settings = std::make_unique<QSettings>(dir.filePath("settings.ini"), QSettings::IniFormat);
        const QString file = dir.filePath("layers.csv");
        QFile f(file);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        f.close();
        dialog = std::make_unique<app::ImportDialog>(table, import::load_sheet(app::fs_path(file)), *settings, dialogs);
    }
    app::ImportDialog* operator->() const { return dialog.get(); }
};

QString preview_text(const app::ImportDialog& d, int row, int column)
{
    const QTableWidgetItem* it = d.preview()->item(row, column);
    return it ? it->text() : QString();
}

} // namespace

class TestImportDialog : public QObject {
    Q_OBJECT
private slots:
    void found_encoding_can_be_changed();
    void lost_characters_are_imported_only_when_agreed_data();
    void lost_characters_are_imported_only_when_agreed();
    void workbook_has_no_encoding();
};

void TestImportDialog::found_encoding_can_be_changed()
{
    Opened d(LAYERS_1256, import::Table::Layers);
    QCOMPARE(d->encoding(), std::optional<Encoding>(Encoding::Windows1256));
    QComboBox* box = d->encoding_box();
    QVERIFY(box->isVisibleTo(d.dialog.get()));
    QCOMPARE(box->count(), int(import::ENCODINGS.size()));
    QCOMPARE(box->currentText(), QStringLiteral("\u2068Windows-1256\u2069 (یافته\u200cشده از پرونده)"));
    QCOMPARE(preview_text(*d.dialog, 0, 0), QString("از عمق (m)"));
    QCOMPARE(d->mapping(), (import::Mapping{0, 1, -1, -1, 2}));
    QVERIFY(!d->lost_warning()->isVisibleTo(d.dialog.get()));

    // Chosen as UTF-8: the headings no longer read, the lost characters are said.
    box->setCurrentIndex(box->findData(int(Encoding::Utf8)));
    QCOMPARE(d->encoding(), std::optional<Encoding>(Encoding::Utf8));
    QVERIFY(preview_text(*d.dialog, 0, 0).contains(QChar(0xFFFD)));
    QVERIFY(!import::any_mapped(d->mapping()));
    QVERIFY(d->lost_warning()->isVisibleTo(d.dialog.get()));
    QVERIFY2(d->lost_warning()->text().contains(QStringLiteral("کدگذاری دیگری را از فهرست بالا برگزینید.")),
             qPrintable(d->lost_warning()->text()));

    // And back: all as first found; the rows come with the Persian letters.
    d->set_encoding(Encoding::Windows1256);
    QCOMPARE(box->currentData().toInt(), int(Encoding::Windows1256));
    QVERIFY(!d->lost_warning()->isVisibleTo(d.dialog.get()));
    QCOMPARE(d->mapping(), (import::Mapping{0, 1, -1, -1, 2}));
    d->accept();
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QVERIFY(d.dialogs.boxes.isEmpty());
    const Doc rows = d->converted().rows;
    QVERIFY2(rows == Doc::parse(R"([{"top": 0.0, "bot": 2.0, "desc": "رس کمی"}])"), rows.dump().c_str());
}

void TestImportDialog::lost_characters_are_imported_only_when_agreed_data()
{
    QTest::addColumn<bool>("agreed");
    QTest::newRow("agreed") << true;
    QTest::newRow("refused") << false;
}

void TestImportDialog::lost_characters_are_imported_only_when_agreed()
{
    QFETCH(bool, agreed);
    // A UTF-8 file whose description was damaged before it came here.
    Opened d(QByteArray("top,bot,desc\n0,2,ab\xFF" "c\n"), import::Table::Layers);
    QCOMPARE(d->encoding(), std::optional<Encoding>(Encoding::Windows1256)); // not UTF-8: the best guess
    d->set_encoding(Encoding::Utf8);
    QVERIFY(d->lost_warning()->isVisibleTo(d.dialog.get()));
    d.dialogs.answer_yes = agreed;
    d->accept();
    QCOMPARE(d.dialogs.boxes.size(), 1);
    QCOMPARE(d.dialogs.boxes[0].kind, QString("question"));
    QCOMPARE(d.dialogs.boxes[0].text,
             QStringLiteral("متن ردیف\u200cهای درون\u200cریزی ۱ نویسهٔ ناخوانا (\u2068\uFFFD\u2069) دارد که جای "
                            "نویسه\u200cهای ازدست\u200cرفته نشسته\u200cاند. با این حال درون\u200cریزی شود؟"));
    QCOMPARE(d->result(), agreed ? int(QDialog::Accepted) : int(QDialog::Rejected));

    // Lost characters in a column that is not imported are no question.
    d.dialogs.boxes.clear();
    d->set_column(4, -1);
    d->accept();
    QVERIFY(d.dialogs.boxes.isEmpty());
    QCOMPARE(d->result(), int(QDialog::Accepted));
}

void TestImportDialog::workbook_has_no_encoding()
{
    // A workbook's text is Unicode by its own rules: nothing to choose.
    QTemporaryDir dir;
    QSettings settings(dir.filePath("settings.ini"), QSettings::IniFormat);
    FakeDialogs dialogs;
    import::SheetFile sheet;
    sheet.rows = {{1, {"depth", "n"}}, {2, {"1", "2"}}};
    app::ImportDialog d(import::Table::Spt, sheet, settings, dialogs);
    QVERIFY(!d.encoding());
    QVERIFY(!d.encoding_box()->isVisibleTo(&d));
    d.set_encoding(Encoding::Utf16Le); // nothing to read again
    QCOMPARE(d.preview()->rowCount(), 2);
}

QTEST_MAIN(TestImportDialog)
#include "tst_importdialog.moc"
