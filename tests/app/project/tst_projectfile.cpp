// The project file form, its reader and the atomic writer.
#include "numtext/format.h"
#include "app/project/projectfile.h"
#include "engine/site_params.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

using Doc = engine::ProjectDocument;
namespace fs = std::filesystem;

// Checks the text form of a project file and its way to and from disk: project::to_text writes a
// document, from_text parses it and checks its structure, and read_file and write_file work on a
// path. Round-trip rows must come back byte for byte, refusal rows look for a fragment of the
// error message, and the write tests inspect a temporary folder afterwards. std::string is
// registered as a column type so that raw bytes reach from_text without passing through QString.
Q_DECLARE_METATYPE(std::string)

namespace {

// Binary mode keeps line ends untranslated, which the byte comparisons need. A file that cannot be
// opened gives an empty string, not an error.
std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The unnamed stream is closed at the end of the statement, so the text is in the file before the
// caller goes on. Existing content is replaced.
void spill(const fs::path& p, const std::string& text)
{
    std::ofstream(p, std::ios::binary) << text;
}

fs::path dir_path(const QTemporaryDir& dir) { return fs::path(dir.path().toStdString()); }

} // namespace

class TestProjectFile : public QObject {
    Q_OBJECT

private slots:
    void numberText_data();
    void numberText();
    void toTextLayout();
    void roundTrip_data();
    void roundTrip();
    void oneBoreholeSiteWrittenInTodaysForm();
    void refusesBadText_data();
    void refusesBadText();
    void acceptsTolerantValues();
    void readMissingFile();
    void writeReplacesAtomically();
    void writeFailureKeepsOldFile();
    void newTemplate();
    void newTemplateFollowsTheTable();
};

void TestProjectFile::numberText_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("text");
    // The ".0" makes a whole real read back as a real and not as an integer.
    QTest::newRow("whole keeps .0") << 60.0 << "60.0";
    QTest::newRow("zero") << 0.0 << "0.0";
    QTest::newRow("negative zero") << -0.0 << "-0.0";
    QTest::newRow("short fraction") << 0.1 << "0.1";
    QTest::newRow("negative") << -2.5 << "-2.5";
    QTest::newRow("shortest round trip") << 1.0 / 3.0 << "0.3333333333333333";
    // Fixed notation reaches down to 1e-4. The next row, 5e-05, is already in exponent form, with
    // the exponent padded to two digits.
    QTest::newRow("0.0001 stays fixed") << 0.0001 << "0.0001";
    QTest::newRow("below 1e-4 goes exponent") << 5e-05 << "5e-05";
    QTest::newRow("small with digits") << -1.25e-7 << "-1.25e-07";
    // Upward, fixed notation holds below 1e16: 1e15 is written out with ".0", and 1e16 becomes
    // "1e+16".
    QTest::newRow("1e15 stays fixed") << 1e15 << "1000000000000000.0";
    QTest::newRow("16 digits before point") << 1234567890123456.8 << "1234567890123456.8";
    QTest::newRow("1e16 goes exponent") << 1e16 << "1e+16";
    QTest::newRow("large with digits") << 1.2345678901234568e+20 << "1.2345678901234568e+20";
    // The smallest positive double: one digit is enough to read it back.
    QTest::newRow("three digit exponent") << 5e-324 << "5e-324";
    QTest::newRow("largest") << std::numeric_limits<double>::max() << "1.7976931348623157e+308";
    // JSON has no infinity, so a value that is not finite is written as null.
    QTest::newRow("not finite") << std::numeric_limits<double>::infinity() << "null";
}

void TestProjectFile::numberText()
{
    QFETCH(double, x);
    QFETCH(QString, text);
    const std::string got = numtext::file_form(x);
    QCOMPARE(QString::fromStdString(got), text);
    // The null of a value that is not finite cannot be read back as a double, so only finite rows
    // go through the parser.
    if (std::isfinite(x)) {
        const double back = Doc::parse(got).get<double>();
        QCOMPARE(back, x);
        // 0.0 and -0.0 compare equal, so a lost minus sign would show only here.
        QCOMPARE(std::signbit(back), std::signbit(x));
    }
}

void TestProjectFile::toTextLayout()
{
    // Members are added in the order the expected text lists them. Sorted by name, layers and
    // samples would come before site.
    Doc doc = Doc::object();
    doc["info"] = Doc{{"title", "نمونه‌ای \"ساده\"\n"}, {"borehole", ""}};
    // The integer 60 stands beside the real 2.0 to show that each keeps its kind: "60" against
    // "2.0".
    doc["site"] = Doc{{"gwt", 2.0}, {"er", 60}, {"mags", Doc::array({6.0, 6.5})}};
    doc["layers"] = Doc::array();
    doc["samples"] = Doc::array({Doc{{"depth", 3.0}, {"pi", "NP"}, {"d10", 5e-05}, {"w", nullptr}}});
    doc["spt"] = Doc::array({Doc::object()});
    // The form indents by one space per level, puts each list entry on its own line, keeps empty
    // lists and objects closed on one line, leaves Persian letters unescaped, and ends without a
    // line break.
    const std::string expected = "{\n"
                                 " \"info\": {\n"
                                 "  \"title\": \"نمونه‌ای \\\"ساده\\\"\\n\",\n"
                                 "  \"borehole\": \"\"\n"
                                 " },\n"
                                 " \"site\": {\n"
                                 "  \"gwt\": 2.0,\n"
                                 "  \"er\": 60,\n"
                                 "  \"mags\": [\n"
                                 "   6.0,\n"
                                 "   6.5\n"
                                 "  ]\n"
                                 " },\n"
                                 " \"layers\": [],\n"
                                 " \"samples\": [\n"
                                 "  {\n"
                                 "   \"depth\": 3.0,\n"
                                 "   \"pi\": \"NP\",\n"
                                 "   \"d10\": 5e-05,\n"
                                 "   \"w\": null\n"
                                 "  }\n"
                                 " ],\n"
                                 " \"spt\": [\n"
                                 "  {}\n"
                                 " ]\n"
                                 "}";
    QCOMPARE(project::to_text(doc), expected);
}

void TestProjectFile::roundTrip_data()
{
    QTest::addColumn<std::string>("text");
    QTest::newRow("template") << project::to_text(project::new_template());
    // The sample must already be in the exact layout of to_text, because roundTrip compares bytes.
    // If the file cannot be opened, slurp gives an empty text, which from_text refuses.
    QTest::newRow("sample project") << slurp(fs::path(TERVALO_SOURCE_DIR) / "tervalo" / "sample_project.json");
    // The integers stay without ".0", and the number typed in Persian digits stays a text: reading
    // and writing a file converts neither.
    QTest::newRow("integers and unicode") << std::string(
        "{\n \"info\": {\n  \"date\": 1403\n },\n \"spt\": [\n  {\n   \"n\": -7,\n   \"fc\": \"۱۲٫۵\"\n  }\n ]\n}");
    // Every borehole, its overrides and the members the program does not
    // know (of the project, of a borehole, of a row) come back as they were.
    QTest::newRow("site of two boreholes, unknown members kept") << std::string(
        "{\n \"info\": {\n  \"title\": \"t\"\n },\n \"site\": {\n  \"gwt\": 2.0,\n  \"mags\": [\n   7.0\n  ]\n },\n"
        " \"survey\": \"x\",\n \"boreholes\": [\n  {\n   \"name\": \"BH-01\",\n   \"chainage\": 0.0,\n"
        "   \"elevation\": 1210.5,\n   \"layers\": [\n    {\n     \"top\": 0.0,\n     \"bot\": 5.0,\n     \"colour\": \"red\"\n"
        "    }\n   ],\n   \"samples\": [],\n   \"spt\": [],\n   \"driller\": \"ک\"\n  },\n  {\n   \"name\": \"BH-02\",\n"
        "   \"site\": {\n    \"gwt\": 3.5,\n    \"er\": 72.0\n   },\n   \"layers\": [],\n   \"samples\": [],\n   \"spt\": []\n"
        "  }\n ]\n}");
    // The chainage of a single borehole has no place in the form without a boreholes list, so the
    // list is kept. Without such a member the borehole is folded into the top level, as
    // oneBoreholeSiteWrittenInTodaysForm shows.
    QTest::newRow("site of one borehole that today's form cannot hold") << std::string(
        "{\n \"boreholes\": [\n  {\n   \"name\": \"BH-01\",\n   \"chainage\": 12.0\n  }\n ]\n}");
}

void TestProjectFile::oneBoreholeSiteWrittenInTodaysForm()
{
    // The borehole's own er of 70.0 wins over the shared 60.0, while gwt, which it does not
    // override, stays 2.0. Its name becomes info.borehole, its tables move to the top level, and
    // the unknown member extra is kept after them.
    const Doc site = project::from_text(R"({"info": {"title": "t"}, "site": {"gwt": 2.0, "er": 60.0}, "extra": 1,
        "boreholes": [{"name": "BH-01", "site": {"er": 70.0}, "layers": [{"top": 0.0}], "samples": [], "spt": []}]})",
                                        "x.json");
    const std::string expected = "{\n \"info\": {\n  \"title\": \"t\",\n  \"borehole\": \"BH-01\"\n },\n"
                                 " \"site\": {\n  \"gwt\": 2.0,\n  \"er\": 70.0\n },\n \"layers\": [\n  {\n   \"top\": 0.0\n  }\n ],\n"
                                 " \"samples\": [],\n \"spt\": [],\n \"extra\": 1\n}";
    QCOMPARE(project::to_text(site), expected);
    // What is written reads back as one borehole, the same one.
    QVERIFY(!project::from_text(expected, "x.json").contains("boreholes"));
}

void TestProjectFile::roundTrip()
{
    QFETCH(std::string, text);
    const Doc doc = project::from_text(text, "x.tervalo.json");
    // The file name is only a label for error messages; nothing is opened under it.
    QCOMPARE(project::to_text(doc), text);
    QVERIFY(project::from_text(project::to_text(doc), "x.tervalo.json") == doc);
}

void TestProjectFile::refusesBadText_data()
{
    // The second column holds a fragment of the message, so wording around it may change without
    // breaking the row.
    QTest::addColumn<std::string>("text");
    QTest::addColumn<QString>("fault");
    QTest::newRow("not json") << std::string("{\"layers\": [") << "JSON";
    QTest::newRow("empty file") << std::string() << "خط ۱، ستون ۱";
    QTest::newRow("syntax fault placed") << std::string("{\n  \"layers\": [}\n") << "خط ۲، ستون ۱۴";
    // 1e400 is beyond the largest double, about 1.8e308, and is refused instead of becoming
    // infinity.
    QTest::newRow("number beyond double") << std::string(R"({"site": {"gwt": 1e400}})") << "بزرگ‌تر از حد";
    QTest::newRow("root is a list") << std::string("[]") << "شیء JSON";
    QTest::newRow("layers not a list") << std::string(R"({"layers": {"top": 0}})") << "«layers»";
    QTest::newRow("spt not a list") << std::string(R"({"spt": 3})") << "«spt»";
    // Rows are numbered from 1 and in Persian digits: the 4 is the second entry, so the message
    // speaks of row 2.
    QTest::newRow("sample row not an object") << std::string(R"({"samples": [{}, 4]})") << "ردیف ۲ از «samples»";
    QTest::newRow("info not an object") << std::string(R"({"info": "x"})") << "«info»";
    QTest::newRow("site a list") << std::string(R"({"site": [2.0]})") << "«site»";
    // The reader is stricter than load_site, which would take a bare 7.5 as the first magnitude.
    QTest::newRow("mags not a list") << std::string(R"({"site": {"mags": 7.5}})") << "«site.mags»";
    QTest::newRow("magnitude a list") << std::string(R"({"site": {"mags": [[7.5]]}})") << "«site.mags»";
    QTest::newRow("site value an object") << std::string(R"({"site": {"gwt": {}}})") << "«site.gwt»";
    QTest::newRow("info value a list") << std::string(R"({"info": {"title": ["a"]}})") << "«info.title»";
    QTest::newRow("layer value a list") << std::string(R"({"layers": [{"top": [0]}]})") << "«layers.top»";
    // A site: each fault names its borehole, isolated; names are needed
    // and unique.
    QTest::newRow("boreholes not a list") << std::string(R"({"boreholes": {"name": "A"}})") << "«boreholes»";
    QTest::newRow("no borehole") << std::string(R"({"boreholes": []})") << "هیچ گمانه‌ای ندارد";
    QTest::newRow("borehole not an object")
        << std::string(R"({"boreholes": [{"name": "A"}, 3]})") << "گمانهٔ شمارهٔ ۲ در فهرست «boreholes» یک شیء نیست";
    QTest::newRow("borehole without a name")
        << std::string(R"({"boreholes": [{"name": "A"}, {"layers": []}]})") << "گمانهٔ شمارهٔ ۲ نام ندارد";
    QTest::newRow("blank name") << std::string(R"({"boreholes": [{"name": "  "}]})") << "گمانهٔ شمارهٔ ۱ نام ندارد";
    QTest::newRow("name not a text") << std::string(R"({"boreholes": [{"name": 7}]})") << "گمانهٔ شمارهٔ ۱ نام ندارد";
    // Names are compared without surrounding spaces, so the first and third clash. The message
    // gives their places in the list, 1 and 3, and the trimmed name.
    QTest::newRow("two boreholes of one name")
        << std::string(R"({"boreholes": [{"name": "BH-1"}, {"name": "B"}, {"name": " BH-1 "}]})")
        << "دو گمانه (شمارهٔ ۱ و ۳) نام «\u2068BH-1\u2069» را دارند؛ نام هر گمانه باید یکتا باشد.";
    // The marks U+2068 and U+2069 isolate the Latin name, so that it does not disturb the order of
    // the right-to-left sentence around it.
    QTest::newRow("a borehole's row not an object")
        << std::string(R"({"boreholes": [{"name": "A"}, {"name": "BH-02", "spt": [{}, {}, 5]}]})")
        << "گمانهٔ \u2068BH-02\u2069: ردیف ۳ از «spt» یک شیء نیست.";
    QTest::newRow("a borehole's site value a list")
        << std::string(R"({"boreholes": [{"name": "BH-02", "site": {"gwt": [1]}}]})")
        << "گمانهٔ \u2068BH-02\u2069: مقدار «site.gwt»";
    QTest::newRow("a borehole's site not an object")
        << std::string(R"({"boreholes": [{"name": "BH-02", "site": 2}]})") << "گمانهٔ \u2068BH-02\u2069: عضو «site»";
    QTest::newRow("chainage an object")
        << std::string(R"({"boreholes": [{"name": "BH-02", "chainage": {}}]})") << "«boreholes.chainage»";
    // Once there is a boreholes list, a filled table at the top level would belong to no borehole,
    // so it is refused.
    QTest::newRow("tables outside the boreholes")
        << std::string(R"({"layers": [{"top": 0}], "boreholes": [{"name": "A"}]})") << "جدول «layers» بیرون از گمانه‌ها";
    // Deep nesting is refused before any recursive walk can overflow the stack.
    QTest::newRow("nested 65 levels") << "{\"x\": " + std::string(64, '[') + std::string(64, ']') + "}" << "تودرتو";
}

void TestProjectFile::refusesBadText()
{
    QFETCH(std::string, text);
    QFETCH(QString, fault);
    // The exception is caught by hand because its message is examined: it must name the file as
    // well as the fault.
    try {
        project::from_text(text, "/tmp/پروژه.tervalo.json");
        // Reached only when from_text returns normally; QFAIL then ends this row.
        QFAIL("accepted");
    } catch (const project::FileError& e) {
        const QString what = QString::fromUtf8(e.what());
        QVERIFY2(what.contains("/tmp/پروژه.tervalo.json"), e.what());
        QVERIFY2(what.contains(fault), e.what());
    }
}

void TestProjectFile::acceptsTolerantValues()
{
    // Values the load rules read tolerantly, nulls for whole members, and
    // members the program does not know all pass the structural check.
    const std::string text = R"({"info": null, "site": {"gwt": "۲٫۵", "mags": null, "extra": [1]},
        "layers": [{"top": "0", "bot": null, "note": {"a": 1}}], "samples": null, "spt": [{"n": true}]})";
    // Lists and objects pass here only under unknown names, extra and note. Under a known name
    // such as gwt or top they are refused, as refusesBadText shows.
    const Doc doc = project::from_text(text, "f.json");
    // The Persian text is kept as it is; turning it into a number is left to the load rules.
    QVERIFY(doc["site"]["gwt"] == Doc("۲٫۵"));

    // 64 levels are still a document; brackets inside text are no nesting.
    const std::string deep = "{\"x\": " + std::string(63, '[') + std::string(63, ']') + "}";
    // 63 lists and the outer object make exactly 64 levels, the deepest document accepted.
    QVERIFY(project::from_text(deep, "f.json")["x"].is_array());
    // The 100 brackets would pass the limit of 64 if they were counted. The escaped quote after
    // them must not be taken for the end of the text, or the brace behind it would count as
    // nesting.
    const std::string quoted = R"({"info": {"title": ")" + std::string(100, '[') + R"(\"{"}})";
    QCOMPARE(project::from_text(quoted, "f.json")["info"]["title"].get<std::string>(), std::string(100, '[') + "\"{");
}

void TestProjectFile::readMissingFile()
{
    QTemporaryDir dir;
    // The name is not plain ASCII, so the test also shows that such a path reaches the message
    // intact.
    const fs::path missing = dir_path(dir) / "نیست.tervalo.json";
    try {
        project::read_file(missing);
        QFAIL("read a missing file");
    } catch (const project::FileError& e) {
        QVERIFY2(QString::fromUtf8(e.what()).contains("نیست.tervalo.json"), e.what());
        QVERIFY2(QString::fromUtf8(e.what()).contains("وجود ندارد"), e.what());
    }
}

void TestProjectFile::writeReplacesAtomically()
{
    QTemporaryDir dir;
    const fs::path file = dir_path(dir) / "p.tervalo.json";
    // The old content is far longer than the template, so writing over it without cutting it off
    // would leave a tail of x that the comparison below catches.
    spill(file, std::string(5000, 'x'));

    const Doc doc = project::new_template();
    project::write_file(file, doc);
    QCOMPARE(slurp(file), project::to_text(doc));
    QVERIFY(project::read_file(file) == doc);

    // Only the target remains: the temporary file was renamed, not copied.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_path(dir)))
        ++entries;
    QCOMPARE(entries, 1);
}

void TestProjectFile::writeFailureKeepsOldFile()
{
    QTemporaryDir dir;
    const fs::path file = dir_path(dir) / "p.tervalo.json";
    spill(file, "old");

    // The bytes 0xFF and 0xFE never occur in UTF-8, so this document has no valid file text. The
    // write must fail with a FileError and leave the old content as it was.
    Doc bad = project::new_template();
    bad["info"]["title"] = std::string("\xff\xfe");  // not UTF-8
    QVERIFY_THROWS_EXCEPTION(project::FileError, project::write_file(file, bad));
    QCOMPARE(slurp(file), std::string("old"));

    // The second failure is in the path: write_file must report the missing folder and must not
    // create it.
    const fs::path nowhere = dir_path(dir) / "missing-folder" / "p.tervalo.json";
    try {
        project::write_file(nowhere, project::new_template());
        QFAIL("wrote into a missing folder");
    } catch (const project::FileError& e) {
        QVERIFY2(QString::fromUtf8(e.what()).contains("missing-folder"), e.what());
    }
    QVERIFY(!fs::exists(nowhere.parent_path()));
}

void TestProjectFile::newTemplate()
{
    const Doc t = project::new_template();
    // The five members are info, site and the three tables.
    QCOMPARE(t.size(), std::size_t(5));
    QVERIFY(t["info"] == Doc({{"title", "بررسی استعداد و ارزیابی وقوع روانگرایی خاک"}}));
    // Comparing the text, not the values, also fixes the order of the members and the ".0" of
    // whole reals. These are template values, which can differ from the load defaults: gwt is 2.0
    // here, but 1.0 when a file lacks it.
    const std::string site = project::to_text(t["site"]);
    QCOMPARE(site, std::string("{\n \"gwt\": 2.0,\n \"df\": 1.5,\n \"amax\": 0.35,\n \"mags\": [\n  6.0,\n"
                               "  6.5,\n  7.0\n ],\n \"er\": 60.0,\n \"cb\": 1.0,\n \"cs\": 1.0,\n"
                               " \"stickup\": 1.0,\n \"f\": 0.7,\n \"pa\": 101.3,\n"
                               " \"fc_missing\": \"nearest\"\n}"));
    for (const char* table : {"layers", "samples", "spt"})
        QVERIFY(t[table] == Doc::array());
}

void TestProjectFile::newTemplateFollowsTheTable()
{
    // The member is copied out, because the document returned by new_template is gone at the end
    // of this statement.
    const Doc site = project::new_template()["site"];
    // The numeric members of the table, then the fines-content rule.
    QCOMPARE(site.size(), engine::SITE_PARAMS.size() + 1);
    QCOMPARE(site.back().get<std::string>(), std::string("nearest"));
    // The iterator moves in step with the table. The size check above ends the test on a mismatch,
    // so it cannot run past the last member.
    auto member = site.begin();
    for (const engine::SiteParam& p : engine::SITE_PARAMS) {
        QCOMPARE(member.key(), std::string(p.key)); // file order is table order
        // value() throws if a one-field entry has no template value, so such a gap fails the test
        // too.
        if (p.fields == 1)
            QCOMPARE(member->get<double>(), p.template_value.value());
        else
            QVERIFY(*member == Doc(engine::DEFAULT_MAGS));
        ++member;
    }
}

// Qt Test supplies a main without a GUI application. The moc output included below it defines the
// meta-object of a class declared in a .cpp file, so it has to come after the class.
QTEST_GUILESS_MAIN(TestProjectFile)
#include "tst_projectfile.moc"
