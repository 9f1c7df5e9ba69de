// Import of table rows: the CSV and .xlsx readers, the column mapping and
// the conversion with its cell-by-cell messages, and `tervalo import` run as
// the real executable (also on a workbook saved by LibreOffice Calc).
#include "xlsx_fixture.h"

#include "app/import/sheet.h"
#include "app/import/tables.h"
#include "app/project/projectfile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using Doc = engine::ProjectDocument;
using import::Table;

#define QCOMPARE_DOC(a, b) QVERIFY2((a) == (b), ((a).dump() + " != " + (b).dump()).c_str())

namespace {

const QString SAMPLE = QStringLiteral(TERVALO_SOURCE_DIR "/tervalo/sample_project.json");

struct Run {
    int code;
    QString out;
    QString err;
};

Run run_tervalo(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(TERVALO_EXE), args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit)
        return {-1, {}, p.errorString()};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

void write_bytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QStringList cells_of(const import::SheetRow& row)
{
    QStringList out;
    for (const std::string& c : row.cells)
        out << QString::fromStdString(c);
    return out;
}

} // namespace

class TestImport : public QObject {
    Q_OBJECT
private slots:
    void csv_reading();
    void numbers_data();
    void numbers();
    void xlsx_reading();
    void mapping_from_headings();
    void every_bad_cell_is_reported();
    void command_line();
    void command_line_refusals_data();
    void command_line_refusals();
    void workbook_saved_by_libreoffice();

private:
    QTemporaryDir dir_;
    QString path(const QString& name) const { return dir_.filePath(name); }
};

void TestImport::csv_reading()
{
    // BOM, semicolons chosen from the first line, a quoted cell with a line
    // break and a doubled quote, a blank line left out, CRLF ends.
    const import::Sheet sheet =
        import::read_csv("\xEF\xBB\xBF" "depth;n1;desc\r\n1.5;3;\"loose\nsand, \"\"wet\"\"\"\r\n\r\n;;\r\n2;4\r\n");
    QCOMPARE(sheet.size(), std::size_t(3));
    QCOMPARE(cells_of(sheet[0]), (QStringList{"depth", "n1", "desc"}));
    QCOMPARE(cells_of(sheet[1]), (QStringList{"1.5", "3", "loose\nsand, \"wet\""}));
    QCOMPARE(sheet[2].number, 6); // file line of the row, the quoted break counted
    QCOMPARE(cells_of(sheet[2]), (QStringList{"2", "4"}));
    QCOMPARE(import::read_csv("a,b\n1,2").back().cells.size(), std::size_t(2)); // no final line end
}

void TestImport::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<double>("value");
    QTest::newRow("ascii") << "12.5" << true << 12.5;
    QTest::newRow("persian digits and separator") << "۱۲٫۵" << true << 12.5;
    QTest::newRow("arabic-indic") << "١٢" << true << 12.0;
    QTest::newRow("persian digits, ascii point") << "۰.۳۵" << true << 0.35;
    QTest::newRow("comma decimal") << "12,5" << true << 12.5;
    QTest::newRow("grouped") << "1,234.5" << true << 1234.5;
    QTest::newRow("padded") << "  7 " << true << 7.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("number and unit") << "12 m" << false << 0.0;
}

void TestImport::numbers()
{
    QFETCH(QString, text);
    QFETCH(bool, reads);
    QFETCH(double, value);
    const auto v = import::read_number(text.toStdString());
    QCOMPARE(v.has_value(), reads);
    if (reads)
        QCOMPARE(*v, value);
}

void TestImport::xlsx_reading()
{
    const QString file = path("log.xlsx");
    QVERIFY(write_xlsx(file, {{"عمق (m)", "n1", "", "desc"}, {"1.5", "3", "", "ماسه <ریز> & لای"}, {}, {"", "7"}}));
    const import::Sheet sheet = import::read_xlsx(file.toStdString());
    QCOMPARE(sheet.size(), std::size_t(3)); // the empty row 3 is left out
    QCOMPARE(cells_of(sheet[0]), (QStringList{"عمق (m)", "n1", "", "desc"}));
    QCOMPARE(cells_of(sheet[1]), (QStringList{"1.5", "3", "", "ماسه <ریز> & لای"}));
    QCOMPARE(sheet[2].number, 4);
    QCOMPARE(cells_of(sheet[2]), (QStringList{"", "7"}));
    QCOMPARE(import::read_sheet(file.toStdString()).size(), std::size_t(3));
    write_bytes(path("fake.xlsx"), "depth\n1\n");
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, import::read_xlsx(path("fake.xlsx").toStdString()));
}

void TestImport::mapping_from_headings()
{
    // Window headings (spacing and direction marks aside), file names in any
    // case, unknown columns ignored, the first matching column wins.
    const std::vector<std::string> header = {"note", "\u2068DEPTH\u2069", "ضربات ۱۵cm دوم", "N1", "fc", "depth"};
    const import::Mapping m = import::guess_mapping(Table::Spt, header);
    QCOMPARE(m, (import::Mapping{1, 3, 2, -1, -1, 4}));
    QCOMPARE(import::guess_mapping(Table::Layers, {"از عمق (m)", "تا  عمق (m)", "gamma"}),
             (import::Mapping{0, 1, -1, 2, -1}));
    QVERIFY(!import::any_mapped(import::guess_mapping(Table::Samples, {"x", "y"})));
    QCOMPARE(import::column_letters(0), std::string("A"));
    QCOMPARE(import::column_letters(27), std::string("AB"));
}

void TestImport::every_bad_cell_is_reported()
{
    const import::Sheet sheet = import::read_csv("depth,uscs,pi,ll\n"
                                                 "۳٫۵,SM,NP,\n"
                                                 "4,CL,12x,30\n"
                                                 "5,ML,np,abc\n");
    const import::Converted c = import::convert(Table::Samples, sheet, import::guess_mapping(Table::Samples, sheet[0].cells), true);
    QCOMPARE(c.errors.size(), std::size_t(2));
    QCOMPARE(QString::fromStdString(c.errors[0]), QString("ردیف ۳، ستون \u2068C\u2069 («\u2066PI %\u2069»): «\u206812x\u2069» عدد نیست."));
    QVERIFY(QString::fromStdString(c.errors[1]).startsWith("ردیف ۴، ستون \u2068D\u2069 («\u2066LL %\u2069»)"));
    QCOMPARE(c.rows.size(), std::size_t(3));
    QCOMPARE_DOC(c.rows[0], Doc::parse(R"({"depth": 3.5, "uscs": "SM", "pi": "NP"})"));
    QCOMPARE_DOC(c.rows[2]["pi"], Doc("NP"));

    // Blow counts: refusal notation is kept as written, a mistyped count is not.
    const import::Sheet spt = import::read_csv("depth,n1,n2,n3\n"
                                               "4,20,35,50/8cm\n"
                                               "5,R,,\n"
                                               "6,4,5,1O\n");
    const import::Converted b = import::convert(Table::Spt, spt, import::guess_mapping(Table::Spt, spt[0].cells), true);
    QCOMPARE(b.errors.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(b.errors[0]).contains("\u20681O\u2069"));
    QCOMPARE_DOC(b.rows[0], Doc::parse(R"({"depth": 4.0, "n1": 20.0, "n2": 35.0, "n3": "50/8cm"})"));
    QCOMPARE_DOC(b.rows[1], Doc::parse(R"({"depth": 5.0, "n1": "R"})"));
}

void TestImport::command_line()
{
    write_bytes(path("layers.csv"), "\xEF\xBB\xBF" "از عمق (m),تا عمق (m),USCS,gamma,desc\n"
                                    "۰,۲٫۵,SM,18.5,ماسه لای\u200cدار\n"
                                    "2.5,10,CL,19,\"رس، سفت\"\n");
    const QString out = path("new.tervalo.json");
    const Run r = run_tervalo({"import", SAMPLE, "layers", path("layers.csv"), "--out", out});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    const Doc before = project::read_file(SAMPLE.toStdString());
    const Doc after = project::read_file(out.toStdString());
    QCOMPARE_DOC(after["layers"], Doc::parse(R"([{"top": 0.0, "bot": 2.5, "uscs": "SM", "gamma": 18.5, "desc": "ماسه لای‌دار"},
                                             {"top": 2.5, "bot": 10.0, "uscs": "CL", "gamma": 19.0, "desc": "رس، سفت"}])"));
    Doc rest = after;
    rest["layers"] = before["layers"];
    QVERIFY(rest == before); // nothing else changed

    // The same from a workbook, into the SPT table.
    QVERIFY(write_xlsx(path("spt.xlsx"), {{"depth", "n1", "n2", "n3"}, {"3", "4", "5", "6"}, {"4.5", "6", "7", "8"}}));
    QVERIFY(run_tervalo({"import", out, "spt", path("spt.xlsx"), "--out", path("two.json")}).code == 0);
    QCOMPARE_DOC(project::read_file(path("two.json").toStdString())["spt"], Doc::parse(R"([{"depth": 3.0, "n1": 4.0, "n2": 5.0, "n3": 6.0}, {"depth": 4.5, "n1": 6.0, "n2": 7.0, "n3": 8.0}])"));
}

void TestImport::command_line_refusals_data()
{
    QTest::addColumn<QStringList>("args"); // after "import"
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("err");
    QTest::newRow("bad cells") << QStringList{SAMPLE, "spt", "bad.csv"} << 1
                               << "^ردیف ۲، ستون \u2068B\u2069 .*«\u2068x\u2069».*\nردیف ۳، ستون \u2068A\u2069 .*\n$";
    QTest::newRow("bad cell in a workbook") << QStringList{SAMPLE, "spt", "bad.xlsx"} << 1
                                            << "^ردیف ۲، ستون \u2068C\u2069 .*«\u2068۵ضربه\u2069» عدد نیست.\n$";
    QTest::newRow("no heading") << QStringList{SAMPLE, "spt", "noheading.csv"} << 1 << "سرستون";
    QTest::newRow("unknown table") << QStringList{SAMPLE, "borehole", "bad.csv"} << 2 << "unknown table";
    QTest::newRow("no sheet") << QStringList{SAMPLE, "spt"} << 2 << "give PROJECT";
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
    for (QString& a : args)
        if (a.endsWith(".csv") || a.endsWith(".xlsx"))
            a = path(a);
    const QString out = path("refused.json");
    const Run r = run_tervalo(QStringList{"import"} + args + QStringList{"--out", out});
    QCOMPARE(r.code, code);
    QVERIFY2(QRegularExpression(err).match(r.err).hasMatch(), qPrintable(r.err));
    QVERIFY(!QFile::exists(out));
}

void TestImport::workbook_saved_by_libreoffice()
{
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty())
        QSKIP("soffice is not installed (Debian package libreoffice-calc-nogui): no workbook from a real spreadsheet program");
    QTemporaryDir work;
    write_bytes(work.filePath("log.csv"), "depth,n1,n2,n3,fc\n1.5,2,3,4,12\n3,5,6,7,\n4.5,8,9,10,30.5\n");
    QProcess p;
    p.setWorkingDirectory(work.path());
    p.start(soffice, {"-env:UserInstallation=file://" + work.filePath("profile"), "--headless",
                      "--infilter=CSV:44,34,76,1", "--convert-to", "xlsx", "--outdir", work.path(),
                      work.filePath("log.csv")});
    QVERIFY(p.waitForFinished(180000));
    QVERIFY2(QFile::exists(work.filePath("log.xlsx")), p.readAllStandardError().constData());
    const Run r = run_tervalo({"import", SAMPLE, "spt", work.filePath("log.xlsx"), "--out", work.filePath("new.json")});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE_DOC(project::read_file(work.filePath("new.json").toStdString())["spt"], Doc::parse(R"([{"depth": 1.5, "n1": 2.0, "n2": 3.0, "n3": 4.0, "fc": 12.0},
                            {"depth": 3.0, "n1": 5.0, "n2": 6.0, "n3": 7.0},
                            {"depth": 4.5, "n1": 8.0, "n2": 9.0, "n3": 10.0, "fc": 30.5}])"));
}

QTEST_GUILESS_MAIN(TestImport)
#include "tst_import.moc"
