// Real conversions with the installed LibreOffice: a tiny right-to-left
// Persian document in the report's font becomes a one-page PDF whose text
// layer holds the Persian, set in the font that stands in for the report's;
// a figure goes into the PDF with every pixel it has.
#include "pdf_export/convert.h"
#include "report_docx/fonts.h"
#include "report_docx/r.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <zip.h>

#include <cmath>

namespace {

// Both written into the document and searched for in the PDF's text layer. write_docx puts it into
// the XML unescaped, so it must hold no markup characters such as & or <.
const QString PERSIAN = QString::fromUtf8("گزارش ارزیابی روانگرایی خاک");

/// A minimal WordprocessingML package: one right-to-left paragraph whose
/// complex-script font is the report font.
bool write_docx(const QString& path, const QString& text)
{
    // The three parts stay in named locals because libzip is handed pointers into them and reads
    // the bytes only in zip_close; a temporary would be gone by then.
    const QByteArray types =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
        R"(<Default Extension="xml" ContentType="application/xml"/>)"
        R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
        R"(</Types>)";
    const QByteArray rels =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
        R"(</Relationships>)";
    // w:rtl marks the run as right-to-left, which makes the w:cs font and w:szCs apply to it
    // instead of the ascii font and plain size. w:szCs counts half-points, so 28 is 14 pt.
    const QByteArray document =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)"
        R"(<w:p><w:pPr><w:bidi/><w:jc w:val="left"/></w:pPr><w:r><w:rPr>)"
        R"(<w:rFonts w:ascii=")" + QByteArray(report_docx::EN_FONT) + R"(" w:hAnsi=")" + report_docx::EN_FONT
        + R"(" w:cs=")" + report_docx::FA_FONT + R"("/><w:rtl/><w:szCs w:val="28"/>)"
        R"(</w:rPr><w:t>)" + text.toUtf8() + R"(</w:t></w:r></w:p></w:body></w:document>)";

    int error = 0;
    // ZIP_TRUNCATE drops whatever an existing file at this path held, so the package has just the
    // parts added below.
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        return false;
    const std::pair<const char*, const QByteArray*> parts[] = {
        {"[Content_Types].xml", &types}, {"_rels/.rels", &rels}, {"word/document.xml", &document}};
    for (const auto& [name, data] : parts) {
        // The last argument, 0, leaves ownership of the buffer with the QByteArray; libzip must
        // not free it.
        zip_source_t* source = zip_source_buffer(zip, data->constData(), static_cast<zip_uint64_t>(data->size()), 0);
        // zip_file_add takes over the source only when it succeeds. After a failure the source is
        // still ours to free, and zip_discard then drops the archive without writing it.
        if (!source || zip_file_add(zip, name, source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            zip_discard(zip);
            return false;
        }
    }
    // The package is written to disk here, so a full disk or an unwritable folder shows up as a
    // false return at this point.
    return zip_close(zip) == 0;
}

// Returns the program's standard output, or an empty string when it cannot start or exits with a
// nonzero code. The callers search the result for something non-empty, so a failed tool fails
// their check. The wait has no time limit.
QString run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool has_office()
{
    return !QStandardPaths::findExecutable("soffice").isEmpty()
        || !QStandardPaths::findExecutable("libreoffice").isEmpty();
}

} // namespace

class TestLibreOffice : public QObject {
    Q_OBJECT

private slots:
    void persian_report_to_pdf()
    {
        if (!has_office())
            QSKIP("LibreOffice is not installed");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString docx = dir.filePath("Liquefaction_Report.docx");
        const QString pdf = dir.filePath("Liquefaction_Report.pdf");
        QVERIFY(write_docx(docx, PERSIAN));
        // Snapshot of the input, compared after the conversion to show that convert leaves the
        // source document unchanged.
        const QByteArray docx_before = [&] { QFile f(docx); f.open(QIODevice::ReadOnly); return f.readAll(); }();

        pdf_export::ConvertOptions options;
        const QString assets = QStringLiteral(TERVALO_SOURCE_DIR "/tervalo/assets");
        options.font_dir = assets;
        const report_docx::FontSubstitute& sub = report_docx::PDF_FONT_SUBSTITUTES[0];
        options.replacements = {{sub.font, sub.family, {sub.files[0], sub.files[1]}}};
        const auto result = pdf_export::convert(docx, pdf, options);

        QVERIFY2(result.ok, qPrintable(result.text));
        // On success the text names the converter that did the work, so this also fails if another
        // route made the PDF; on failure it is the message shown above.
        QCOMPARE(result.text, QStringLiteral("LibreOffice"));
        // An exact listing, so a work file left beside the output fails the test too.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 QStringList({"Liquefaction_Report.docx", "Liquefaction_Report.pdf"}));
        QFile after(docx);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), docx_before);

        // Multiline mode lets ^ and $ match at each line of the pdfinfo output; the $ keeps a
        // count such as 12 from passing as 1.
        QVERIFY(run("pdfinfo", {pdf}).contains(QRegularExpression("^Pages:\\s+1$",
                                                                  QRegularExpression::MultilineOption)));
        const QString text = run("pdftotext", {"-enc", "UTF-8", pdf, "-"});
        QVERIFY2(text.contains(PERSIAN), qPrintable(text));
        QVERIFY(QFileInfo::exists(QDir(assets).filePath(sub.files[0])));
        QVERIFY(run("pdffonts", {pdf}).contains(sub.family));
    }

    // A figure is a line drawing placed at far more than 300 dpi; it goes
    // into the PDF at its own size and losslessly, not scaled down to JPEG.
    void figure_keeps_its_pixels()
    {
        if (!has_office())
            QSKIP("LibreOffice is not installed");
        // Checked separately because run() would return an empty string for a missing tool, which
        // looks the same as a wrong image list.
        if (QStandardPaths::findExecutable("pdfimages").isEmpty())
            QSKIP("pdfimages (Debian package poppler-utils) is not installed");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // RGB32 has no alpha channel, so the picture is plain three-component colour, as the
        // pdfimages row below expects.
        QImage image(1600, 800, QImage::Format_RGB32);
        image.fill(Qt::white);
        // The curve swings at most 300 rows around row 400, so y stays within 100 to 700 of the
        // 800 rows and setPixel never leaves the image.
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, 400 + int(300 * std::sin(x / 100.0)), qRgb(31, 56, 100));
        QByteArray png;
        QBuffer buffer(&png);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG"));
        report_docx::R r;
        // The width is in centimetres: 1600 pixels over 4 cm, or 1.575 inches, give about 1016
        // dpi.
        r.figure(report_docx::PngBytes{png.toStdString()}, 4.0, "figure");  // about 1,000 dpi
        const QString docx = dir.filePath("figure.docx");
        const QString pdf = dir.filePath("figure.pdf");
        r.save(docx.toStdString());

        const auto result = pdf_export::convert(docx, pdf, {});

        QVERIFY2(result.ok, qPrintable(result.text));
        // page num type width height color comp bpc enc ...
        // PDF/A-2b, tagged: the archival mark in the metadata, the structure tree.
        QFile made(pdf);
        QVERIFY(made.open(QIODevice::ReadOnly));
        // Both marks are sought in the raw file bytes, so they are found only where the PDF stores
        // them uncompressed.
        const QByteArray bytes = made.readAll();
        QVERIFY(bytes.contains("<pdfaid:part>2</pdfaid:part>"));
        QVERIFY(bytes.contains("/StructTreeRoot"));
        const QString list = run("pdfimages", {"-list", pdf});
        // Downscaling would change 1600 or 800, and JPEG would show as "jpeg" in the encoding
        // column, where the second "image" stands.
        QVERIFY2(list.contains(QRegularExpression(R"(^\s*1\s+0\s+image\s+1600\s+800\s+rgb\s+3\s+8\s+image\s)",
                                                  QRegularExpression::MultilineOption)),
                 qPrintable(list));
    }
};

// Runs with a QCoreApplication, so no display is needed; QImage works without one.
QTEST_GUILESS_MAIN(TestLibreOffice)
#include "tst_libreoffice.moc"
