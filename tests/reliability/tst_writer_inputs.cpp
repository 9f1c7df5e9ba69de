// Every kept input of the report-text fuzz target (seeds and findings),
// written as a document through the same entry point and checked by the
// schema validator: hostile particulars (markup fragments, XML specials,
// control characters, malformed UTF-8, bidirectional marks) still give a
// valid package.
#include "markup_doc.h"

#include "docx_testkit.h"
#include "shared_tools.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

class TestWriterInputs : public QObject {
    Q_OBJECT

private slots:
    void keptInputs_data();
    void keptInputs();
    void validates();

private:
    QTemporaryDir dir_;
    int saved_ = 0;
};

void TestWriterInputs::keptInputs_data()
{
    QTest::addColumn<QString>("file");
    int n = 0;
    for (const char* root : {FUZZ_DIR "/corpus/markup", FUZZ_DIR "/findings/markup"}) {
        QDirIterator it(QString::fromUtf8(root), QDir::Files);
        while (it.hasNext()) {
            const QString f = it.next();
            QTest::newRow(qPrintable(QFileInfo(f).dir().dirName() + '/' + QFileInfo(f).fileName())) << f;
            ++n;
        }
    }
    QVERIFY2(n > 0, "no kept inputs found");
}

void TestWriterInputs::keptInputs()
{
    QFETCH(QString, file);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    report_docx::R r;
    const fuzzdoc::Expected expected =
        fuzzdoc::write(r, reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
    const docx_test::Saved saved = docx_test::save_and_read(r, dir_);
    fuzzdoc::check_saved(saved.path.toStdString(), expected);
    ++saved_;
}

void TestWriterInputs::validates()
{
    QVERIFY2(saved_ > 0, "no documents were saved to validate");
    QString message;
    bool absent = false;
    const bool ok = docx_test::validate_saved(message, absent);
    if (absent)
        QSKIP(qPrintable("docx-validate not available under " + testkit::shared_dir() + "/tools"));
    QVERIFY2(ok, qPrintable(message));
}

QTEST_GUILESS_MAIN(TestWriterInputs)
#include "tst_writer_inputs.moc"
