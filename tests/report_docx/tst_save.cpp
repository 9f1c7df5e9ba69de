// Saving: replacing a file safely, failures that leave earlier files intact,
// pictures that cannot be used, and a sample using every operation that the
// schema validator accepts.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <future>
#include <stdexcept>
#include <thread>

#include <unistd.h>

#include "docx_testkit.h"
#include "shared_tools.h"
#include "report_docx/r.h"

using namespace report_docx;

namespace {

// Hidden files are listed so that a leftover temporary file with a leading dot is seen. Folders
// are not, so a test may create one and still expect an empty list.
QStringList entries(const QString& dir) { return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot); }

// Every operation once or more, with texts a user could type.
void build_sample(R& r, const QString& png)
{
    r.header_footer("گزارش ارزیابی روانگرایی – پروژه <نمونه> & \"آزمایشی\"");
    r.p("گزارش ارزیابی روانگرایی", {.size = 20, .bold = true, .color = NAVY, .align = "center", .after = 12});
    r.p("", {.after = 12});
    // The control characters stand between two blanks. Once they are dropped both blanks remain,
    // which the search for this note in the saved text relies on.
    r.note("ساختگاه: A&B <Co> \x01\x02 \"quoted\" 'single'");
    r.h1("۱- مقدمه", true);
    // xyz is not a key of the inline table, so the sample also covers an equation the table cannot
    // supply.
    r.p("این گزارش به‌طور خلاصه **روانگرایی** را با {{N160cs}} و {{CRR}} و {{xyz}} بررسی می‌کند؛ عمق 12.5 m.");
    r.p("Right aligned English text", {.align = "right"});
    r.h2("۱-۱ داده‌ها");
    r.bullet("داده‌های **آزمایش‌های** صحرایی");
    r.bullet("SPT blow counts");
    r.numbered(1, "گام نخست: {{rd}} و {{MSF}}");
    r.numbered(2, "گام دوم");
    r.table_caption("مشخصات لایه‌ها");
    // Header cells may be a plain string, several lines, or lines mixing an equation with text.
    // The third data row has three cells for four columns, so a short row is part of the sample as
    // well.
    r.table({"لایه", std::vector<Line>{"عمق", "(m)"}, std::vector<Line>{math(SVE), "kPa"}, "FS"},
            {{"ماسه لای‌دار SM", "0.0-3.5", math(mfrac(SV, SVE)), "1.25"},
             {"رس CL", "3.5-9.0", "48.2", "0.85"},
             {"ماسه", "9.0-15", std::vector<Line>{"55", math(mr("9.15<z≤23 m"))}},
             {"شن GW", "15-20", "120.0", "NL"}},
            {3, 2, 2, 1.5},
            {.flag = [](const std::string& t, int ci, int) -> std::optional<std::string> {
                 // Only the last cell of the second data row matches both conditions; nullopt
                 // leaves the fill of the other cells alone.
                 if (ci == 3 && t == "0.85") return "F8D7DA";
                 return std::nullopt;
             },
             .first_col_shade = true,
             .bold_first = true,
             .text_left = true});
    r.eq(mr("CSR=0.65"), mfrac(mr("a"), mr("g")), mpar(mfrac(SV, SVE)), msub(mr("r"), mr("d")));
    r.eq(mr("FS="), mfrac(msub(mr("CRR"), mr("7.5")) + mr("·MSF·") + S("K", "σ"), mr("CSR")));
    r.eq(N160CS, mr("="), N160, mr(" + Δ"), N160, msup(mr("x"), mr("2")));
    r.page_break();
    r.figure(png.toStdString(), 12, "ضریب اطمینان {{FS}} در برابر عمق");
    // These two tables have no caption, so they do not raise r.tn. They cover options with only a
    // size given, and no options at all.
    r.table({"a", "b"}, {{"1", "2"}}, {1, 1}, {.size = 9});
    r.table({"c"}, {{"3"}}, {1});
}

}  // namespace

// The tests share dir_ for packages that are saved and read back, and the picture png_ made before
// the first test. Tests that check which files remain use a temporary folder of their own, so that
// other files cannot disturb the listing.
class TestSave : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void sampleWithEveryOperationIsValid();
    void replacesExistingFile();
    void unwritablePaths_data();
    void unwritablePaths();
    void readOnlyFolderKeepsEarlierFile();
    void unusablePictures();
    void picturesOnTheirWay();

private:
    QTemporaryDir dir_;
    QString png_;
};

void TestSave::initTestCase()
{
    QVERIFY(dir_.isValid());
    QImage img(400, 300, QImage::Format_RGB32);
    img.fill(Qt::white);
    // Draws a diagonal from the lower left to the upper right: y is 299 at x = 0 and 299 - 299 = 0
    // at x = 399, so every pixel stays inside the image. Multiplying before dividing keeps the
    // integer slope from becoming 0.
    for (int x = 0; x < 400; ++x) img.setPixel(x, 300 - 1 - x * 3 / 4, qRgb(31, 56, 100));
    png_ = dir_.filePath("fs.png");
    QVERIFY(img.save(png_, "PNG"));
}

void TestSave::cleanupTestCase()
{
    QString message;
    bool absent = false;
    QVERIFY2(docx_test::validate_saved(message, absent), qPrintable(message));
}

void TestSave::sampleWithEveryOperationIsValid()
{
    R r;
    build_sample(r, png_);
    // The counters follow the captions and equations of the sample: one table_caption, one figure
    // and three eq calls.
    QCOMPARE(r.tn, 1);
    QCOMPARE(r.fn, 1);
    QCOMPARE(r.en, 3);
    const auto s = docx_test::save_and_read(r, dir_, QStringLiteral("sample.docx"));
    const QByteArray keep = qgetenv("TERVALO_DOCX_SAMPLE_OUT");  // for looking at the pages by hand
    if (!keep.isEmpty()) {
        // QFile::copy does not overwrite, so a copy from an earlier run has to be removed first.
        QFile::remove(QString::fromLocal8Bit(keep));
        QVERIFY(QFile::copy(s.path, QString::fromLocal8Bit(keep)));
    }
    const std::string all = docx_test::text_of(s.body);
    QVERIFY2(all.find('\x01') == std::string::npos, "forbidden characters are dropped");
    // the Latin words isolated (U+2066 … U+2069) and followed by U+200F in the Persian note
    QVERIFY(all.find("\u2066A&B\u2069\u200F <\u2066Co\u2069\u200F>  \"\u2066quoted\u2069\u200F\" '\u2066single'\u2069") != std::string::npos);

    QString message;
    bool absent = false;
    const bool ok = docx_test::validate({s.path}, message, absent);
    // A missing validator skips the rest of the test and must be looked at before ok, or it would
    // count as an invalid document.
    if (absent)
        QSKIP(qPrintable("docx-validate not found under " + testkit::shared_dir() + "/tools, or python3-lxml missing"));
    QVERIFY2(ok, qPrintable(message));
}

void TestSave::replacesExistingFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("report.docx");
    QFile junk(path);
    QVERIFY(junk.open(QIODevice::WriteOnly));
    // The file to be replaced is deliberately no package, so a save that tried to read or update
    // the old content would fail.
    junk.write("not a zip");
    junk.close();

    R r;
    r.p("first");
    r.save(path.toStdString());
    R r2;
    r2.p("second");
    // The second save replaces a real package of the same name; only the text of r2 is looked for
    // afterwards.
    r2.save(path.toStdString());
    QCOMPARE(entries(dir.path()), QStringList{"report.docx"});  // no temporary file left behind
    const auto parts = docx_test::read_package(path);
    QVERIFY(parts.at("word/document.xml").find("second") != std::string::npos);
}

void TestSave::unwritablePaths_data()
{
    QTest::addColumn<QString>("relative");
    // The missing folders are not created by the save; it must throw. In the next row the target
    // exists but is a folder, which a file cannot replace.
    QTest::newRow("folder missing") << "no/such/folder/report.docx";
    QTest::newRow("path is a folder") << "existing_folder";
}

void TestSave::unwritablePaths()
{
    QFETCH(QString, relative);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("existing_folder"));
    R r;
    r.p("x");
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, r.save(dir.filePath(relative).toStdString()));
    // existing_folder does not show in this list, so an empty list means that the failed save left
    // neither a report nor a temporary file.
    QCOMPARE(entries(dir.path()), QStringList());
}

void TestSave::readOnlyFolderKeepsEarlierFile()
{
    // Root may write in a folder whatever its mode, so the save would succeed and the test would
    // fail for no reason.
    if (geteuid() == 0) QSKIP("running as root: folder permissions do not apply");
    QTemporaryDir dir;
    const QString path = dir.filePath("report.docx");
    R first;
    first.p("earlier");
    first.save(path.toStdString());
    const auto before = docx_test::read_package(path);

    // The folder can be read and entered but takes no new or renamed files, while report.docx
    // itself stays writable. A save that wrote straight into the old file would succeed here and
    // lose the earlier report.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    R later;
    later.p("later");
    bool threw = false;
    try {
        later.save(path.toStdString());
    } catch (const std::runtime_error& e) {
        threw = true;
        QVERIFY2(QString::fromUtf8(e.what()).contains("report.docx"), e.what());
    }
    // Write permission comes back before the outcome is checked: a failed QVERIFY leaves the slot,
    // and QTemporaryDir could not then delete its content.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(threw);
    QCOMPARE(entries(dir.path()), QStringList{"report.docx"});
    // Comparing all parts shows that the earlier report is still complete, not merely present.
    QVERIFY(docx_test::read_package(path) == before);
}

void TestSave::unusablePictures()
{
    QTemporaryDir dir;
    const QString fake = dir.filePath("fake.png");
    QFile f(fake);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("GIF89a this is not a PNG at all, only some bytes");
    f.close();
    const QString jpeg = dir.filePath("photo.png");
    // JPEG data under a .png name: the content has to decide, not the extension.
    QVERIFY(QImage(10, 10, QImage::Format_RGB32).save(jpeg, "JPEG"));

    R r;
    // A file that cannot be read gives runtime_error, while a readable but unusable picture or a
    // width of 0 gives invalid_argument.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, r.figure(dir.filePath("missing.png").toStdString(), 10, "x"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, r.figure(fake.toStdString(), 10, "x"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, r.figure(jpeg.toStdString(), 10, "x"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, r.figure(png_.toStdString(), 0, "x"));
    // A picture on its way needs its size and something that makes it.
    std::promise<PngBytes> made;
    // The promise is never kept, so figure must reject the size of 0 without waiting for the
    // picture.
    const std::shared_future<PngBytes> coming = made.get_future().share();
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, r.figure(PendingPng{0, 300, coming}, 10, "x"));
    // A default-made shared_future has no shared state; waiting on it would be undefined, so it
    // must be refused when the figure is added.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, r.figure(PendingPng{400, 300, {}}, 10, "x"));
    // The figure number must not move for rejected pictures, or the next caption would skip
    // numbers.
    QCOMPARE(r.fn, 0);
    const auto s = docx_test::save_and_read(r, dir_);
    QVERIFY2(docx_test::blocks(s.body).empty(), "a rejected figure adds nothing");
    for (const auto& [name, bytes] : s.parts) QVERIFY2(name.rfind("word/media/", 0) != 0, name.c_str());
}

void TestSave::picturesOnTheirWay()
{
    QFile file(png_);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::string bytes = file.readAll().toStdString();  // 400 x 300

    // Made on another thread while the document is composed: the save waits
    // for it and places it at the size announced.
    {
        // made is declared before maker, so the jthread is joined before the promise it uses is
        // destroyed.
        std::promise<PngBytes> made;
        R r;
        r.figure(PendingPng{400, 300, made.get_future().share()}, 10, "later");
        std::jthread maker([&made, &bytes] { made.set_value({bytes}); });
        const auto s = docx_test::save_and_read(r, dir_, QStringLiteral("pending.docx"));
        QCOMPARE(s.parts.at("word/media/image1.png"), bytes);
        const pugi::xml_node extent = s.body.select_node("//wp:extent").node();
        // For a 4:3 picture cx * 3 equals cy * 4; multiplying avoids the rounding of a division.
        QCOMPARE(extent.attribute("cx").as_llong() * 3, extent.attribute("cy").as_llong() * 4);
    }

    // A picture that did not come, or not at the size announced, fails the
    // save and leaves no file.
    struct Case {
        const char* name;
        int width;
        std::function<void(std::promise<PngBytes>&)> make;
        const char* reason;
    };
    // The first case announces the true width of 400, so the exception is the only thing wrong.
    // The second announces 200 for a picture 400 wide, so only the size is.
    const Case cases[] = {
        {"failed", 400,
         [](std::promise<PngBytes>& p) { p.set_exception(std::make_exception_ptr(std::runtime_error("encoder broke"))); },
         "encoder broke"},
        {"another size", 200, [&bytes](std::promise<PngBytes>& p) { p.set_value({bytes}); }, "size"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        std::promise<PngBytes> made;
        R r;
        r.figure(PendingPng{c.width, 300, made.get_future().share()}, 10, "x");
        // The promise is settled after figure has returned, so the failure can only surface in the
        // save.
        c.make(made);
        QString what;
        try {
            r.save(dir.filePath("report.docx").toStdString());
        } catch (const std::exception& e) {
            what = QString::fromUtf8(e.what());
        }
        // If the save does not throw, what stays empty and this check fails, so no separate flag
        // is needed.
        QVERIFY2(what.contains(QLatin1String(c.reason)), c.name);
        QVERIFY2(entries(dir.path()).isEmpty(), c.name);
    }
}

QTEST_GUILESS_MAIN(TestSave)
#include "tst_save.moc"
