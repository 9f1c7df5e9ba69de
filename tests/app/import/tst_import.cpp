// Import of table rows: the CSV and .xlsx readers, the column mapping and
// the conversion with its cell-by-cell messages, and `tervalo import` run as
// the real executable (also on a workbook saved by LibreOffice Calc).
#include "xlsx_fixture.h"

#include "app/import/encoding.h"
#include "app/import/import_texts.h"
#include "app/import/sheet.h"
#include "app/import/tables.h"
#include "app/project/projectfile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

using Doc = engine::ProjectDocument;
using import::Encoding;
using import::Table;

// Lets Encoding travel inside a QVariant, which is how the encoding tests pass it as a table
// column from addColumn to QFETCH.
Q_DECLARE_METATYPE(import::Encoding)

#define QCOMPARE_DOC(a, b) QVERIFY2((a) == (b), ((a).dump() + " != " + (b).dump()).c_str())

namespace {

// TERVALO_SOURCE_DIR must be a string literal defined by the build, since it is joined to the rest
// at compile time. Each run that takes this project also passes --out with a path in a temporary
// directory, so results go there and not beside the sample.
const QString SAMPLE = QStringLiteral(TERVALO_SOURCE_DIR "/tervalo/sample_project.json");

// Outcome of one run of the executable. A code of -1 means it did not start or did not end
// normally; out is then empty and err holds QProcess's own message instead of the program's.
struct Run {
    int code;
    QString out;
    QString err;
};

// Runs the built executable to its end, with no time limit, and collects both streams. They are
// decoded as UTF-8 because the messages checked below are partly Persian.
Run run_tervalo(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(TERVALO_EXE), args);
    // The exit code of a crashed process means nothing, so the exit status is checked before it is
    // used. The -1 returned here matches none of the codes the tests expect (0, 1 and 2).
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit)
        return {-1, {}, p.errorString()};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// Writes the bytes unchanged, without text mode, so that line ends and code pages reach the
// readers as given. The file is flushed and closed on return, before a reader or the executable
// opens it. If opening fails, QVERIFY marks the test as failed but leaves only this helper; the
// caller goes on. A plain literal passed here ends at its first zero byte, so UTF-16 content must
// come as a QByteArray with its length, as utf16() returns it.
void write_bytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

/// \p text in UTF-16 (little- or big-endian), with or without its mark.
QByteArray utf16(const QString& text, bool little_endian, bool bom)
{
    QByteArray out;
    if (bom)
        out += little_endian ? "\xFF\xFE" : "\xFE\xFF";
    // Goes by UTF-16 code units, not characters, so a surrogate pair comes out as its two units in
    // order without special handling.
    for (QChar c : text) {
        const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
        // The explicit length of 1 keeps zero bytes, which every ASCII letter has: 'd' (U+0064)
        // becomes 64 00 in little-endian and 00 64 in big-endian.
        out += little_endian ? QByteArray{&lo, 1} + QByteArray{&hi, 1} : QByteArray{&hi, 1} + QByteArray{&lo, 1};
    }
    return out;
}

// Turns the UTF-8 cells of a row into a QStringList, which QCOMPARE can print when a comparison
// fails. The row's number is not included and is checked separately.
QStringList cells_of(const import::SheetRow& row)
{
    QStringList out;
    for (const std::string& c : row.cells)
        out << QString::fromStdString(c);
    return out;
}

} // namespace

// Checks the import from the bytes of a file up to the written project: first the readers, number
// parsing, heading mapping and conversion called directly, then the same path through the
// executable. Qt Test runs the private slots in the order declared, on one object, so files put
// into the shared temporary directory stay there for later tests; a test should write what it
// needs itself and use names that no other test relies on being absent.
class TestImport : public QObject {
    Q_OBJECT
private slots:
    void csv_reading();
    // Qt Test pairs slots by name: the one ending in _data fills a table first, then the slot
    // without the suffix runs once per row. Such a pair must be renamed together.
    void numbers_data();
    void numbers();
    void xlsx_reading();
    void mapping_from_headings();
    void every_bad_cell_is_reported();
    void command_line();
    void command_line_refusals_data();
    void command_line_refusals();
    void workbook_saved_by_libreoffice();
    void encoding_detection_data();
    void encoding_detection();
    void windows1256_code_page();
    void broken_text_becomes_replacement_data();
    void broken_text_becomes_replacement();
    void arabic_letters_become_persian();
    void broken_workbooks_data();
    void broken_workbooks();
    void command_line_encodings();

private:
    // Shared by all tests and removed with the object at the end of the run.
    QTemporaryDir dir_;
    QString path(const QString& name) const { return dir_.filePath(name); }
};

// The literal is split after the byte order mark because a hex escape takes as many hex digits as
// follow, and the d of "depth" would be read as one.
void TestImport::csv_reading()
{
    // BOM, semicolons chosen from the first line, a quoted cell with a line
    // break and a doubled quote, a blank line left out, CRLF ends.
    const import::Sheet sheet =
        import::read_csv("\xEF\xBB\xBF" "depth;n1;desc\r\n1.5;3;\"loose\nsand, \"\"wet\"\"\"\r\n\r\n;;\r\n2;4\r\n");
    // Heading, quoted row and "2;4". The line of separators alone (";;") is dropped just like the
    // blank one.
    QCOMPARE(sheet.size(), std::size_t(3));
    QCOMPARE(cells_of(sheet[0]), (QStringList{"depth", "n1", "desc"}));
    QCOMPARE(cells_of(sheet[1]), (QStringList{"1.5", "3", "loose\nsand, \"wet\""}));
    QCOMPARE(sheet[2].number, 6); // file line of the row, the quoted break counted
    // A short row keeps its two cells and is not filled up to the width of the heading, so code
    // that reads cells by column index must check the size of the row.
    QCOMPARE(cells_of(sheet[2]), (QStringList{"2", "4"}));
    QCOMPARE(import::read_csv("a,b\n1,2").back().cells.size(), std::size_t(2)); // no final line end
}

// Rows that must not read carry 0.0 only to fill the column; numbers() does not compare it.
void TestImport::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<double>("value");
    QTest::newRow("ascii") << "12.5" << true << 12.5;
    QTest::newRow("persian digits and separator") << "۱۲٫۵" << true << 12.5;
    QTest::newRow("arabic-indic") << "١٢" << true << 12.0;
    QTest::newRow("persian digits, ascii point") << "۰.۳۵" << true << 0.35;
    // A lone comma here is the decimal sign, while in the next row the point after it makes the
    // comma a grouping sign: "12,5" is 12.5 but "1,234.5" is 1234.5.
    QTest::newRow("comma decimal") << "12,5" << true << 12.5;
    QTest::newRow("grouped") << "1,234.5" << true << 1234.5;
    QTest::newRow("padded") << "  7 " << true << 7.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    // Text after the number refuses the whole cell. Reading 12 and dropping the rest would let a
    // mistyped cell into the project without a message.
    QTest::newRow("number and unit") << "12 m" << false << 0.0;
}

void TestImport::numbers()
{
    QFETCH(QString, text);
    QFETCH(bool, reads);
    QFETCH(double, value);
    const auto v = import::read_number(text.toStdString());
    // Must come before the value is compared: QCOMPARE leaves the function on a mismatch, so an
    // empty optional is not dereferenced below.
    QCOMPARE(v.has_value(), reads);
    if (reads)
        QCOMPARE(*v, value);
}

void TestImport::xlsx_reading()
{
    const QString file = path("log.xlsx");
    // Covers an empty heading, markup characters that have to survive the XML of the sheet, a
    // fully empty row, and a row whose first cell is empty and must still hold its column.
    QVERIFY(write_xlsx(file, {{"عمق (m)", "n1", "", "desc"}, {"1.5", "3", "", "ماسه <ریز> & لای"}, {}, {"", "7"}}));
    const import::Sheet sheet = import::read_xlsx(file.toStdString());
    QCOMPARE(sheet.size(), std::size_t(3)); // the empty row 3 is left out
    QCOMPARE(cells_of(sheet[0]), (QStringList{"عمق (m)", "n1", "", "desc"}));
    QCOMPARE(cells_of(sheet[1]), (QStringList{"1.5", "3", "", "ماسه <ریز> & لای"}));
    // The row's number in the workbook, not its place in the list: it is the third row kept but
    // the fourth in the sheet.
    QCOMPARE(sheet[2].number, 4);
    QCOMPARE(cells_of(sheet[2]), (QStringList{"", "7"}));
    QCOMPARE(import::read_sheet(file.toStdString()).size(), std::size_t(3));
    // CSV text under an .xlsx name: the ending does not make it a workbook, and the reader has to
    // throw instead of returning an empty sheet.
    write_bytes(path("fake.xlsx"), "depth\n1\n");
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, import::read_xlsx(path("fake.xlsx").toStdString()));
}

void TestImport::mapping_from_headings()
{
    // Window headings (spacing and direction marks aside), file names in any
    // case, unknown columns ignored, the first matching column wins.
    const std::vector<std::string> header = {"note", "\u2068DEPTH\u2069", "ضربات ۱۵cm دوم", "N1", "fc", "depth"};
    const import::Mapping m = import::guess_mapping(Table::Spt, header);
    // A mapping has one entry per field of the table, holding the index of the heading found for
    // it, or -1. Here the first field takes heading 1 and not the repeated "depth" at 5, the
    // second takes "N1" at 3, the third the Persian heading at 2 and the last "fc" at 4; "note" at
    // 0 is used by none.
    QCOMPARE(m, (import::Mapping{1, 3, 2, -1, -1, 4}));
    QCOMPARE(import::guess_mapping(Table::Layers, {"از عمق (m)", "تا  عمق (m)", "gamma"}),
             (import::Mapping{0, 1, -1, 2, -1}));
    QVERIFY(!import::any_mapped(import::guess_mapping(Table::Samples, {"x", "y"})));
    QCOMPARE(import::column_letters(0), std::string("A"));
    // Letters have no zero digit: A to Z are 0 to 25, AA is 26, so 27 is AB.
    QCOMPARE(import::column_letters(27), std::string("AB"));
}

// Conversion does not stop at the first bad cell: it collects one message for each and still
// returns the rows, so a user can correct a whole sheet in one go.
void TestImport::every_bad_cell_is_reported()
{
    const import::Sheet sheet = import::read_csv("depth,uscs,pi,ll\n"
                                                 "۳٫۵,SM,NP,\n"
                                                 "4,CL,12x,30\n"
                                                 "5,ML,np,abc\n");
    const import::Converted c = import::convert(Table::Samples, sheet, import::guess_mapping(Table::Samples, sheet[0].cells), true);
    QCOMPARE(c.errors.size(), std::size_t(2));
    // Compared in full, including the invisible isolate characters (U+2066, U+2068, closed by
    // U+2069) that keep Latin letters and cell text from being reordered inside the right-to-left
    // sentence. The row is the line of the file, heading included, in Persian digits; the column
    // is named by its letter.
    QCOMPARE(QString::fromStdString(c.errors[0]), QString("ردیف ۳، ستون \u2068C\u2069 («\u2066PI %\u2069»): «\u206812x\u2069» عدد نیست."));
    QVERIFY(QString::fromStdString(c.errors[1]).startsWith("ردیف ۴، ستون \u2068D\u2069 («\u2066LL %\u2069»)"));
    // All three data rows come back, those with a bad cell too, so a caller has to look at errors
    // before using rows.
    QCOMPARE(c.rows.size(), std::size_t(3));
    // The empty last cell gives no "ll" key at all, neither null nor zero.
    QCOMPARE_DOC(c.rows[0], Doc::parse(R"({"depth": 3.5, "uscs": "SM", "pi": "NP"})"));
    // Written "np" in the file; the stored form is upper case.
    QCOMPARE_DOC(c.rows[2]["pi"], Doc("NP"));

    // Blow counts: refusal notation is kept as written, a mistyped count is not.
    const import::Sheet spt = import::read_csv("depth,n1,n2,n3\n"
                                               "4,20,35,50/8cm\n"
                                               "5,R,,\n"
                                               "6,4,5,1O\n");
    // The last count is typed with the letter O in place of a zero. It is reported, whereas
    // "50/8cm" and "R" are accepted and stored as text beside ordinary numeric counts.
    const import::Converted b = import::convert(Table::Spt, spt, import::guess_mapping(Table::Spt, spt[0].cells), true);
    QCOMPARE(b.errors.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(b.errors[0]).contains("\u20681O\u2069"));
    QCOMPARE_DOC(b.rows[0], Doc::parse(R"({"depth": 4.0, "n1": 20.0, "n2": 35.0, "n3": "50/8cm"})"));
    QCOMPARE_DOC(b.rows[1], Doc::parse(R"({"depth": 5.0, "n1": "R"})"));
}

void TestImport::command_line()
{
    // The mark, the Persian digits, the zero-width non-joiner inside a word and the quoted cell
    // must all come through the executable; the headings mix Persian and English names.
    write_bytes(path("layers.csv"), "\xEF\xBB\xBF" "از عمق (m),تا عمق (m),USCS,gamma,desc\n"
                                    "۰,۲٫۵,SM,18.5,ماسه لای\u200cدار\n"
                                    "2.5,10,CL,19,\"رس، سفت\"\n");
    const QString out = path("new.tervalo.json");
    const Run r = run_tervalo({"import", SAMPLE, "layers", path("layers.csv"), "--out", out});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    const Doc before = project::read_file(SAMPLE.toStdString());
    const Doc after = project::read_file(out.toStdString());
    // Exactly the two imported rows: the table is replaced, and no layer of the sample may remain
    // in front of or behind them.
    QCOMPARE_DOC(after["layers"], Doc::parse(R"([{"top": 0.0, "bot": 2.5, "uscs": "SM", "gamma": 18.5, "desc": "ماسه لای‌دار"},
                                             {"top": 2.5, "bot": 10.0, "uscs": "CL", "gamma": 19.0, "desc": "رس، سفت"}])"));
    // Puts the old layers back into a copy, so that one comparison of the whole document shows any
    // change outside the imported table.
    Doc rest = after;
    rest["layers"] = before["layers"];
    QVERIFY(rest == before); // nothing else changed

    // The same from a workbook, into the SPT table.
    QVERIFY(write_xlsx(path("spt.xlsx"), {{"depth", "n1", "n2", "n3"}, {"3", "4", "5", "6"}, {"4.5", "6", "7", "8"}}));
    // Starts from the project written by the first import, not from the sample, so this part
    // depends on the steps above.
    QVERIFY(run_tervalo({"import", out, "spt", path("spt.xlsx"), "--out", path("two.json")}).code == 0);
    QCOMPARE_DOC(project::read_file(path("two.json").toStdString())["spt"], Doc::parse(R"([{"depth": 3.0, "n1": 4.0, "n2": 5.0, "n3": 6.0}, {"depth": 4.5, "n1": 6.0, "n2": 7.0, "n3": 8.0}])"));
}

// File names are given bare, and command_line_refusals() puts the directory in front. The err
// column is a regular expression, not plain text. Code 2 stands for a wrong command line, code 1
// for a sheet that cannot be read or imported.
void TestImport::command_line_refusals_data()
{
    QTest::addColumn<QStringList>("args"); // after "import"
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("err");
    // In bad.csv the x sits in row 2, column B, and abc in row 3, column A. Since the dot does not
    // match a line break, the anchored pattern allows exactly these two lines on the error stream
    // and nothing before or after them.
    QTest::newRow("bad cells") << QStringList{SAMPLE, "spt", "bad.csv"} << 1
                               << "^ردیف ۲، ستون \u2068B\u2069 .*«\u2068x\u2069».*\nردیف ۳، ستون \u2068A\u2069 .*\n$";
    // A count with a word stuck to it is refused as a whole, and a workbook gives the same kind of
    // message as a CSV file.
    QTest::newRow("bad cell in a workbook") << QStringList{SAMPLE, "spt", "bad.xlsx"} << 1
                                            << "^ردیف ۲، ستون \u2068C\u2069 .*«\u2068۵ضربه\u2069» عدد نیست.\n$";
    QTest::newRow("no heading") << QStringList{SAMPLE, "spt", "noheading.csv"} << 1 << "سرستون";
    QTest::newRow("unknown table") << QStringList{SAMPLE, "borehole", "bad.csv"} << 2 << "unknown table";
    QTest::newRow("no sheet") << QStringList{SAMPLE, "spt"} << 2 << "give PROJECT";
    // No test may create none.csv; the row needs it absent. The message has to name the file.
    QTest::newRow("missing sheet") << QStringList{SAMPLE, "spt", "none.csv"} << 1 << "none\\.csv";
}

void TestImport::command_line_refusals()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, err);
    write_bytes(path("bad.csv"), "depth,n\n1,x\nabc,5\n3,7\n");
    QVERIFY(write_xlsx(path("bad.xlsx"), {{"depth", "n1", "n2"}, {"2", "3", "۵ضربه"}}));
    write_bytes(path("noheading.csv"), "1,2\n3,4\n");
    // Only sheet names get the directory. SAMPLE is a full path ending in .json and stays as it
    // is.
    for (QString& a : args)
        if (a.endsWith(".csv") || a.endsWith(".xlsx"))
            a = path(a);
    const QString out = path("refused.json");
    const Run r = run_tervalo(QStringList{"import"} + args + QStringList{"--out", out});
    QCOMPARE(r.code, code);
    QVERIFY2(QRegularExpression(err).match(r.err).hasMatch(), qPrintable(r.err));
    // A refused import must leave no output file, not even a partial one. This holds as a check
    // only while no other test writes refused.json.
    QVERIFY(!QFile::exists(out));
}

void TestImport::workbook_saved_by_libreoffice()
{
    // Looks along PATH. Without the program the test is skipped, not failed, so machines without
    // an office suite can still run the rest.
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty())
        QSKIP("soffice is not installed (Debian package libreoffice-calc-nogui): no workbook from a real spreadsheet program");
    QTemporaryDir work;
    write_bytes(work.filePath("log.csv"), "depth,n1,n2,n3,fc\n1.5,2,3,4,12\n3,5,6,7,\n4.5,8,9,10,30.5\n");
    QProcess p;
    p.setWorkingDirectory(work.path());
    // A profile of its own keeps the conversion apart from the user's settings and from an office
    // already running, which could otherwise take over the command. In the filter options, 44 and
    // 34 are the character codes of the comma and the double quote.
    p.start(soffice, {"-env:UserInstallation=file://" + work.filePath("profile"), "--headless",
                      "--infilter=CSV:44,34,76,1", "--convert-to", "xlsx", "--outdir", work.path(),
                      work.filePath("log.csv")});
    // Up to three minutes, since a first start also has to create the profile.
    QVERIFY(p.waitForFinished(180000));
    // The workbook itself is the proof of success; the exit code is not looked at, and the
    // program's error output becomes the failure message.
    QVERIFY2(QFile::exists(work.filePath("log.xlsx")), p.readAllStandardError().constData());
    const Run r = run_tervalo({"import", SAMPLE, "spt", work.filePath("log.xlsx"), "--out", work.filePath("new.json")});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    // The second row has no "fc" key because its cell was empty in the CSV and must still count as
    // empty after the trip through the workbook.
    QCOMPARE_DOC(project::read_file(work.filePath("new.json").toStdString())["spt"], Doc::parse(R"([{"depth": 1.5, "n1": 2.0, "n2": 3.0, "n3": 4.0, "fc": 12.0},
                            {"depth": 3.0, "n1": 5.0, "n2": 6.0, "n3": 7.0},
                            {"depth": 4.5, "n1": 8.0, "n2": 9.0, "n3": 10.0, "fc": 30.5}])"));
}

// Each text is the expected decoding without a byte order mark. encoding_detection() also splits
// its last line at the commas, so a new row must not end in a line break or have quoted cells
// there.
void TestImport::encoding_detection_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<QString>("text");
    const QString persian = QStringLiteral("عمق,پی\n۱,ک");
    QTest::newRow("UTF-8 with BOM") << ("\xEF\xBB\xBF" + persian.toUtf8()) << Encoding::Utf8 << persian;
    QTest::newRow("UTF-8 without BOM") << persian.toUtf8() << Encoding::Utf8 << persian;
    QTest::newRow("ASCII") << QByteArray("depth,n\n1,2") << Encoding::Utf8 << QString("depth,n\n1,2");
    QTest::newRow("UTF-16LE with BOM") << utf16(persian, true, true) << Encoding::Utf16Le << persian;
    QTest::newRow("UTF-16BE with BOM") << utf16(persian, false, true) << Encoding::Utf16Be << persian;
    // Without a mark, the zero bytes have to give the encoding away: "d" is 64 00 here, and 00 64
    // in the big-endian row below.
    QTest::newRow("UTF-16LE without BOM") << utf16("depth,n\n1,2", true, false) << Encoding::Utf16Le
                                          << QString("depth,n\n1,2");
    // The Persian letters have 06 as their high byte, so only part of the high bytes are zero and
    // detection must not require all of them to be.
    QTest::newRow("UTF-16BE without BOM") << utf16("depth,desc\n1,ماسه", false, false) << Encoding::Utf16Be
                                          << QString("depth,desc\n1,ماسه");
    // U+1D400 is stored as the two units D835 DC00. They must be joined into one character, with
    // nothing counted as replaced.
    QTest::newRow("UTF-16 surrogate pair") << utf16(QString::fromUcs4(U"a\U0001D400"), true, true)
                                           << Encoding::Utf16Le << QString::fromUcs4(U"a\U0001D400");
    // As Excel on a Persian Windows saves "CSV": yeh and kaf in their Arabic
    // forms, since the code page has no others.
    QTest::newRow("Windows-1256") << QByteArray("\xDA\xE3\xDE,\xED\xDF\n1,\x81\x8D\x8E\x90\x98")
                                  << Encoding::Windows1256 << QString("عمق,يك\n1,پچژگک");
    // None of these high bytes is followed by the continuation bytes UTF-8 would need, so the text
    // cannot be UTF-8. The literal is split because the final a would be read as a hex digit.
    QTest::newRow("Windows-1256, Latin letters alike") << QByteArray("caf\xE9 \xE0 \xE7" "a") << Encoding::Windows1256
                                                       << QString("café à ça");
}

void TestImport::encoding_detection()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Encoding, encoding);
    QFETCH(QString, text);
    // The length is given explicitly because UTF-16 data holds zero bytes, where a conversion from
    // a C string would stop.
    const std::string_view view(bytes.constData(), std::size_t(bytes.size()));
    QCOMPARE(import::detect_encoding(view), encoding);
    const import::Decoded decoded = import::decode(view, encoding);
    QCOMPARE(QString::fromStdString(decoded.utf8), text);
    QCOMPARE(decoded.replaced, std::size_t(0));
    // The sheet reads alike.
    const import::Sheet sheet = import::read_csv(view);
    // read_csv() gets the same raw bytes and no encoding, so it must detect and decode on its own
    // before it splits the cells.
    QCOMPARE(cells_of(sheet.back()), text.split('\n').back().split(','));
}

void TestImport::windows1256_code_page()
{
    // Pairs from the code page as Microsoft publishes it (cp1256).
    const std::pair<unsigned char, char16_t> known[] = {
        {0x41, u'A'},     {0x80, 0x20AC}, {0x81, 0x067E}, {0x8D, 0x0686}, {0x8E, 0x0698}, {0x90, 0x06AF},
        {0x98, 0x06A9},   {0x9D, 0x200C}, {0xA1, 0x060C}, {0xBA, 0x061B}, {0xBF, 0x061F}, {0xC1, 0x0621},
        {0xC7, 0x0627},   {0xD7, 0x00D7}, {0xDF, 0x0643}, {0xE1, 0x0644}, {0xEC, 0x0649}, {0xED, 0x064A},
        {0xF0, 0x064B},   {0xFD, 0x200E}, {0xFE, 0x200F}, {0xFF, 0x06D2}};
    for (const auto& [byte, character] : known)
        QVERIFY2(import::windows1256(byte) == character, qPrintable(QString::number(byte, 16)));
    // Where the toolkit has a decoder of its own (built with ICU), every byte agrees.
    QStringDecoder icu("windows-1256");
    // Skipped only after the fixed pairs have been checked, so those count in every build.
    if (!icu.isValid())
        QSKIP("Qt has no Windows-1256 decoder here; the published pairs above are the check");
    // The counter is an int because an unsigned char would wrap from 0xFF to 0 and the loop would
    // never end.
    for (int b = 0x80; b <= 0xFF; ++b) {
        const char byte = char(b);
        const QString theirs = icu(QByteArrayView(&byte, 1));
        // The size is tested first, so that an empty result is not indexed.
        QVERIFY2(theirs.size() == 1 && theirs[0].unicode() == import::windows1256(static_cast<unsigned char>(b)),
                 qPrintable(QString::number(b, 16)));
    }
}

// The replaced column counts the U+FFFD characters in the result, which shows how many marks each
// kind of damage leaves.
void TestImport::broken_text_becomes_replacement_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("replaced");
    const QString r(QChar(0xFFFD));
    // DA, E3 and DE each announce a longer character, but none is followed by a continuation byte,
    // so each becomes a mark of its own and the ",1" after them survives.
    QTest::newRow("Windows-1256 read as UTF-8") << QByteArray("\xDA\xE3\xDE,1") << Encoding::Utf8
                                                << r + r + r + ",1" << 3;
    QTest::newRow("cut UTF-8 character") << QByteArray("a\xD8") << Encoding::Utf8 << "a" + r << 1;
    QTest::newRow("overlong UTF-8") << QByteArray("\xC0\xAFx") << Encoding::Utf8 << r + r + "x" << 2;
    // ED A0 80 would spell the surrogate U+D800, which UTF-8 forbids. Each of the three bytes is
    // replaced separately.
    QTest::newRow("UTF-8 surrogate") << QByteArray("\xED\xA0\x80") << Encoding::Utf8 << r + r + r << 3;
    // The input is valid, yet the count is 1: a mark already in the text counts like one made by
    // decoding, so the number is not strictly that of decoding errors.
    QTest::newRow("replacement already in the text") << QString("a" + r).toUtf8() << Encoding::Utf8 << "a" + r << 1;
    // Five bytes: the mark, "a" as 61 00, then a single 62 with no partner, which becomes one
    // replacement. The length is given because of the zero byte inside.
    QTest::newRow("odd UTF-16 byte") << QByteArray("\xFF\xFE" "a\x00" "b", 5) << Encoding::Utf16Le << "a" + r << 1;
    // The unit D800 has no second half. It alone is replaced, and the 0041 after it is still read
    // as "A".
    QTest::newRow("lone UTF-16 surrogate") << QByteArray("\x00\xD8\x41\x00", 4) << Encoding::Utf16Le << r + "A" << 1;
}

void TestImport::broken_text_becomes_replacement()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Encoding, encoding);
    QFETCH(QString, text);
    QFETCH(int, replaced);
    const import::Decoded decoded = import::decode(std::string_view(bytes.constData(), std::size_t(bytes.size())), encoding);
    QCOMPARE(QString::fromStdString(decoded.utf8), text);
    QCOMPARE(decoded.replaced, std::size_t(replaced));
    // Whatever the input bytes, the result must be valid UTF-8, since it goes on into cells and
    // the project file.
    QVERIFY(import::valid_utf8(decoded.utf8));
}

void TestImport::arabic_letters_become_persian()
{
    // Text cells from a Windows-1256 file: Arabic yeh and kaf become Persian;
    // numbers, Latin text and the other letters stay.
    const QByteArray bytes = "top,bot,uscs,desc\n0,2,SM,\xE3\xC7\xD3\xE5 \xED \xDF\xE1\xED\n";
    const import::Sheet sheet = import::read_csv(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    const import::Converted c = import::convert(Table::Layers, sheet, import::guess_mapping(Table::Layers, sheet[0].cells), true);
    QVERIFY(c.errors.empty());
    QCOMPARE_DOC(c.rows, Doc::parse(R"([{"top": 0.0, "bot": 2.0, "uscs": "SM", "desc": "ماسه ی کلی"}])"));
}

// Expected messages come from import::texts, so a change of wording needs no change here; what is
// fixed is which message belongs to which damage.
void TestImport::broken_workbooks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("not a zip") << "text.xlsx" << QString::fromStdString(import::texts::NOT_A_WORKBOOK);
    // A zip archive keeps its directory at the end, so the first half of a good workbook cannot be
    // opened and gives the same message as a file that is no zip.
    QTest::newRow("cut short") << "cut.xlsx" << QString::fromStdString(import::texts::NOT_A_WORKBOOK);
    QTest::newRow("no worksheet") << "empty.xlsx" << QString::fromStdString(import::texts::NO_WORKSHEET);
    QTest::newRow("worksheet not XML") << "badsheet.xlsx" << QString::fromStdString(import::texts::NO_WORKSHEET);
    QTest::newRow("shared strings not XML") << "badstrings.xlsx"
                                            << QString::fromStdString(import::texts::SHARED_STRINGS_UNREADABLE);
    // The list holds one string, so index 0 in A1 is good and index 5 in B1 is the one to be
    // named, with the index in Persian digits.
    QTest::newRow("shared string beyond the list")
        << "index.xlsx" << QString::fromStdString(import::texts::missing_shared_string("B1", "۵"));
    QTest::newRow("shared string index not a number")
        << "letters.xlsx" << QString::fromStdString(import::texts::missing_shared_string("A1", "x1"));
}

// Every file is built again for each row of the table, but only the one in name is read, first
// directly and then through the executable.
void TestImport::broken_workbooks()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    const std::string sheet = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
                              "<c r=\"B1\" t=\"s\"><v>5</v></c></row></sheetData></worksheet>";
    const std::string strings = "<sst><si><t>depth</t></si></sst>";
    write_bytes(path("text.xlsx"), "depth\n1\n");
    QVERIFY(write_xlsx(path("whole.xlsx"), {{"depth", "n1"}, {"1", "2"}}));
    QFile whole(path("whole.xlsx"));
    QVERIFY(whole.open(QIODevice::ReadOnly));
    write_bytes(path("cut.xlsx"), whole.readAll().left(int(whole.size() / 2)));
    QVERIFY(write_zip(path("empty.xlsx"), {{"[Content_Types].xml", "<Types/>"}}));
    QVERIFY(write_zip(path("badsheet.xlsx"), {{"xl/worksheets/sheet1.xml", "<worksheet><sheetData>"}}));
    QVERIFY(write_zip(path("badstrings.xlsx"), {{"xl/worksheets/sheet1.xml", sheet}, {"xl/sharedStrings.xml", "<sst><si>"}}));
    QVERIFY(write_zip(path("index.xlsx"), {{"xl/worksheets/sheet1.xml", sheet}, {"xl/sharedStrings.xml", strings}}));
    QVERIFY(write_zip(path("letters.xlsx"),
                      {{"xl/worksheets/sheet1.xml", "<worksheet><sheetData><row><c r=\"A1\" t=\"s\"><v>x1</v></c>"
                                                    "</row></sheetData></worksheet>"},
                       {"xl/sharedStrings.xml", strings}}));
    // Caught by hand instead of with QVERIFY_THROWS_EXCEPTION because the text of the exception is
    // compared too. QFAIL is reached only if reading succeeds.
    try {
        import::read_sheet(path(name).toStdString());
        QFAIL("read");
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString::fromUtf8(e.what()), message);
    }
    // The command line says the same.
    const Run r = run_tervalo({"import", SAMPLE, "spt", path(name), "--out", path("out.json")});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
}

void TestImport::command_line_encodings()
{
    // Excel's "CSV" on a Persian Windows: Windows-1256, found without being told.
    write_bytes(path("1256.csv"), "top,bot,uscs,desc\n0,2,SM,\xE3\xC7\xD3\xE5 \xDF\xE1\xED\n");
    const QString out = path("1256.json");
    Run r = run_tervalo({"import", SAMPLE, "layers", path("1256.csv"), "--out", out});
    // An encoding that was detected is used without a remark: the error stream must be empty, not
    // merely free of errors.
    QVERIFY2(r.code == 0 && r.err.isEmpty(), qPrintable(r.err));
    QCOMPARE(project::read_file(out.toStdString())["layers"][0]["desc"].get<std::string>(), std::string("ماسه کلی"));

    // Told a wrong encoding: the lost characters are written, with a warning.
    r = run_tervalo({"import", SAMPLE, "layers", path("1256.csv"), "--out", out, "--encoding", "utf-8"});
    // Lost characters do not refuse the import: the project is still written and the exit code
    // stays 0, so only the warning tells the user.
    QCOMPARE(r.code, 0);
    // The word of four letters and the one of three give seven bytes that are not valid UTF-8,
    // hence seven marks, shown in Persian digits.
    QCOMPARE(r.err.trimmed(), QString::fromStdString(import::texts::replaced_characters("۷")));
    // Counts the marks in the saved table, which must agree with the number in the warning.
    QCOMPARE(import::replaced_in(project::read_file(out.toStdString())["layers"]), std::size_t(7));

    // Told the right one for a file that does not say.
    write_bytes(path("16.csv"), utf16("depth,n\n3,12\n", false, false));
    r = run_tervalo({"import", SAMPLE, "spt", path("16.csv"), "--out", out, "--encoding", "UTF-16BE"});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE_DOC(project::read_file(out.toStdString())["spt"], Doc::parse(R"([{"depth": 3.0, "n": 12.0}])"));
    // An unknown encoding name is a mistake in the command line and gives code 2, like an unknown
    // table.
    QCOMPARE(run_tervalo({"import", SAMPLE, "spt", path("16.csv"), "--out", out, "--encoding", "koi8"}).code, 2);
}

// Generates a main() with a QCoreApplication, so the tests need no display. The .moc file has to
// be included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestImport)
#include "tst_import.moc"
