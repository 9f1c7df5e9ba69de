// Layer names, factor-of-safety fills, label tables, placeholders and the
// number formats of the report.

#include <QTest>

#include "engine/site.h"
#include "report_docx/report/numfmt.h"
#include "report_docx/report/vocabulary.h"
#include "report_docx/text.h"

using namespace report_docx;

// Pins down the small formatting helpers of the report by comparing their output with texts and
// colours written out by hand. Slots ending in _data fill a table of named rows, and Qt Test then
// runs the slot of the same name without the suffix once per row, fetching the columns by name;
// the remaining slots run once. No state is kept between slots, so each can run alone. Many rows
// sit exactly on or just beside a limit, where a changed comparison or rounding shows first.
class TestVocabulary : public QObject {
    Q_OBJECT
private slots:
    void layerName_data();
    void layerName();
    void fsflag_data();
    void fsflag();
    void fsflagMarginOfTarget_data();
    void fsflagMarginOfTarget();
    void fsflagOnPrintedValue();
    void unknownCodeNamesIt();
    void fillKeepsInlineMarkup();
    void shortForm_data();
    void shortForm();
    void significantDigits_data();
    void significantDigits();
    void enteredValue_data();
    void enteredValue();
};

void TestVocabulary::layerName_data()
{
    // The text columns are QString because Qt Test stores a streamed string literal as a QString;
    // a std::string column would not match the type of the rows.
    QTest::addColumn<QString>("uscs");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("bot");
    QTest::addColumn<QString>("name");
    QTest::newRow("CL from 2.5 to 6") << "CL" << 2.5 << 6.0 << "رس ۲٫۵ تا ۶ متر";
    // CL-ML also contains a silt code and SC below contains a C, so the name must follow how the
    // code begins, not a letter found anywhere in it.
    QTest::newRow("CL-ML is clay") << "CL-ML" << 0.0 << 1.0 << "رس ۰ تا ۱ متر";
    QTest::newRow("CH is clay") << "CH" << 3.0 << 12.5 << "رس ۳ تا ۱۲٫۵ متر";
    QTest::newRow("lower-case ml is silt") << "ml" << 1.0 << 2.0 << "لای ۱ تا ۲ متر";
    QTest::newRow("GW is gravel") << "GW" << 1.0 << 2.0 << "شن ۱ تا ۲ متر";
    QTest::newRow("SC is sand") << "SC" << 1.0 << 2.0 << "ماسه ۱ تا ۲ متر";
    QTest::newRow("SC-SM is sand") << "SC-SM" << 1.0 << 2.0 << "ماسه ۱ تا ۲ متر";
    QTest::newRow("SP is sand") << "SP" << 1.0 << 2.0 << "ماسه ۱ تا ۲ متر";
    // OL, PT and an empty class are neither clay, silt, gravel nor fill, and sand is the expected
    // fallback for them.
    QTest::newRow("OL is sand") << "OL" << 1.0 << 2.0 << "ماسه ۱ تا ۲ متر";
    QTest::newRow("PT is sand") << "PT" << 1.0 << 2.0 << "ماسه ۱ تا ۲ متر";
    QTest::newRow("no class is sand") << "" << 1.0 << 2.0 << "ماسه ۱ تا ۲ متر";
    QTest::newRow("Fill in any case") << "fIlL" << 0.0 << 1.5 << "خاک دستی ۰ تا ۱٫۵ متر";
}

void TestVocabulary::layerName()
{
    QFETCH(QString, uscs);
    QFETCH(double, top);
    QFETCH(double, bot);
    QFETCH(QString, name);
    // Only the class and the two depths are set, so the name has to come from these three fields
    // alone.
    engine::Layer l;
    l.uscs = uscs.toStdString();
    l.top = top;
    l.bot = bot;
    QCOMPARE(QString::fromStdString(_layer_name(l)), name);
}

void TestVocabulary::fsflag_data()
{
    QTest::addColumn<std::optional<double>>("fs");
    QTest::addColumn<QString>("fill");
    using O = std::optional<double>;
    QTest::newRow("0.99 red") << O(0.99) << C_RED;
    // Rounded to two decimals this would be 1.00 and yellow, so the row fails if the fill is
    // chosen from a rounded factor. The 1.2496 row guards the 1.25 limit in the same way.
    QTest::newRow("just below 1 red") << O(0.996) << C_RED;
    QTest::newRow("1.00 yellow") << O(1.0) << C_YEL;
    QTest::newRow("1.24 yellow") << O(1.24) << C_YEL;
    QTest::newRow("just below 1.25 yellow") << O(1.2496) << C_YEL;
    QTest::newRow("1.25 green") << O(1.25) << C_GRN;
    QTest::newRow("0.5 red") << O(0.5) << C_RED;
    // An empty optional stands for NL and takes the same green as a factor with enough margin.
    QTest::newRow("NL green") << O() << C_GRN;
}

void TestVocabulary::fsflag()
{
    QFETCH(std::optional<double>, fs);
    QFETCH(QString, fill);
    QCOMPARE(QString::fromStdString(fs_fill(fs)), fill);
}

void TestVocabulary::fsflagMarginOfTarget_data()
{
    // 1.25 × 1.12 is 1.4 by hand, 1.4000000000000001 in binary.
    QTest::addColumn<double>("fs");
    QTest::addColumn<QString>("fill");
    // The double 1.40 is smaller than that product, so a plain comparison of fs with 1.25 * target
    // would give yellow. A factor that equals the margin by hand must count as reaching it.
    QTest::newRow("1.40 on the margin, green") << 1.40 << C_GRN;
    QTest::newRow("1.39 yellow") << 1.39 << C_YEL;
    QTest::newRow("1.41 green") << 1.41 << C_GRN;
    QTest::newRow("1.12 on the target, yellow") << 1.12 << C_YEL;
    QTest::newRow("1.11 red") << 1.11 << C_RED;
}

void TestVocabulary::fsflagMarginOfTarget()
{
    QFETCH(double, fs);
    QFETCH(QString, fill);
    // Calls the engine's overload with a target, so red ends at 1.12 and yellow at 1.4 instead of
    // 1 and 1.25.
    QCOMPARE(QString::fromLatin1(engine::fill_hex(engine::fs_fill(fs, 1.12))), fill);
}

void TestVocabulary::fsflagOnPrintedValue()
{
    // The colour and the printed value tell the same story: 0.996 is below
    // 1, so it is red and prints 0.99, not 1.00.
    QCOMPARE(engine::fs_text(0.996), std::string("0.99"));
    QCOMPARE(fs_fill(0.996), std::string(C_RED));
}

void TestVocabulary::unknownCodeNamesIt()
{
    QCOMPARE(label(ST2800, "DRY"), std::string("بالای تراز آب"));
    QCOMPARE(label(VERD, "OK"), label(VERD, "NL"));
    try {
        label(YN, "maybe");
        QFAIL("an unknown code must not pass");
    } catch (const std::out_of_range& e) {
        // The exception type is not enough: the message must carry the code that was looked up, so
        // that a failed lookup can be traced.
        QVERIFY(std::string(e.what()).find("maybe") != std::string::npos);
    }
}

void TestVocabulary::fillKeepsInlineMarkup()
{
    // Both {M} are replaced, while the doubled braces and {x}, which has no value given, stay as
    // they are.
    QCOMPARE(fill("{{rd}} {M} و {M}، {x}", {{"M", "۶"}}), std::string("{{rd}} ۶ و ۶، {x}"));
    // Replacement runs key after key on the text so far: {a}{b} becomes {b}{b}, then 22. A single
    // pass over the template would leave {b}2.
    QCOMPARE(fill("{a}{b}", {{"a", "{b}"}, {"b", "2"}}), std::string("22"));
}

void TestVocabulary::shortForm_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("persian");
    QTest::newRow("whole") << 3.0 << "3" << "۳";
    QTest::newRow("trailing zero") << 2.50 << "2.5" << "۲٫۵";
    QTest::newRow("quarter") << 7.25 << "7.25" << "۷٫۲۵";
    QTest::newRow("negative") << -0.5 << "-0.5" << "-۰٫۵";
    QTest::newRow("negative zero") << -0.0 << "0" << "۰";
    // In binary the difference is slightly below 0.8, so printing the shortest exact form would
    // show a long row of digits; the value has to be rounded first.
    QTest::newRow("rounding noise") << (2.3 - 1.5) << "0.8" << "۰٫۸";
}

void TestVocabulary::shortForm()
{
    QFETCH(double, x);
    QFETCH(QString, text);
    QFETCH(QString, persian);
    QCOMPARE(QString::fromStdString(short_num(x)), text);
    QCOMPARE(QString::fromStdString(short_fa(x)), persian);
}

void TestVocabulary::significantDigits_data()
{
    // The appendix's intermediate values, which a reader checks by hand.
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("text");
    QTest::newRow("fraction, four digits") << 0.25314 << 4 << "0.2531";
    QTest::newRow("rounded up") << 123.46 << 4 << "123.5";
    QTest::newRow("trailing zeros kept") << 1.0 << 4 << "1.000";
    // Digits count from the first non-zero one, so 0.1 needs four decimals here while 123.46 keeps
    // only one.
    QTest::newRow("tenth padded") << 0.1 << 4 << "0.1000";
    QTest::newRow("three digits") << 0.25354 << 3 << "0.254";
    QTest::newRow("two whole digits") << 12.3456 << 4 << "12.35";
    QTest::newRow("zero") << 0.0 << 4 << "0";
    QTest::newRow("ΔN of clean sand is zero, not a row of zeros") << 1.959e-10 << 4 << "0";
    // The cut to a bare 0 goes by size without sign: 0.00004 is under 0.00005 and vanishes, while
    // 0.00005 itself in the next row still prints with its four digits.
    QTest::newRow("below half a unit of the fourth decimal") << -0.00004 << 4 << "0";
    QTest::newRow("at half a unit of the fourth decimal") << 0.00005 << 4 << "0.00005000";
}

void TestVocabulary::significantDigits()
{
    QFETCH(double, x);
    QFETCH(int, digits);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(sig(x, digits)), text);
}

void TestVocabulary::enteredValue_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("text");
    QTest::newRow("real whole prints as an integer") << "12.0" << "12";
    QTest::newRow("real") << "7.5" << "7.5";
    QTest::newRow("integer") << "24" << "24";
    QTest::newRow("text as typed") << "\"R\"" << "R";
    QTest::newRow("null") << "null" << "—";
    QTest::newRow("empty text") << "\"\"" << "—";
    // Zero counts as not entered, whether stored as an integer or a real, and gives the same dash
    // as null and empty text.
    QTest::newRow("zero") << "0" << "—";
    QTest::newRow("real zero") << "0.0" << "—";
}

void TestVocabulary::enteredValue()
{
    QFETCH(QString, json);
    QFETCH(QString, text);
    // Parsing the row's text keeps the JSON type, so 12.0 arrives as a real and 24 as an integer,
    // and both paths are tested.
    const auto v = engine::ProjectDocument::parse(json.toStdString());
    QCOMPARE(QString::fromStdString(entered_or_dash(v)), text);
}

// Runs on a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestVocabulary)
#include "tst_vocabulary.moc"
