// Numbers as text: formats, Persian digits and the reader, and that none of
// them moves with the process locale.

#include "numtext/digits.h"
#include "numtext/format.h"
#include "numtext/parse.h"

#include <QtTest>

#include <clocale>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

using O = std::optional<double>;
// Makes the type known to Qt's meta-type system, without which it could not be a column of a test
// data table.
Q_DECLARE_METATYPE(O)
Q_DECLARE_METATYPE(std::string)

class TestNumtext : public QObject {
    Q_OBJECT
private slots:
    // A slot ending in _data fills the table for the slot of the same name, which Qt Test then
    // runs once per row.
    void formats_data();
    void formats();
    void fixedBelow_data();
    void fixedBelow();
    void persianDigits();
    void parse_data();
    void parse();
    void unmovedByTheLocale();
};

/// Which format a row of formats() checks.
enum Kind { Fixed, Trimmed, General, General3, Shortest, FileForm };
Q_DECLARE_METATYPE(Kind)

static std::string format(Kind kind, double x, int decimals)
{
    // Only Fixed and Trimmed use decimals; rows of the other kinds carry a 0 there to fill the
    // column.
    switch (kind) {
    case Fixed: return numtext::fixed(x, decimals);
    case Trimmed: return numtext::trimmed(x, decimals);
    case General: return numtext::general(x);
    case General3: return numtext::general(x, 3);
    case Shortest: return numtext::shortest(x);
    case FileForm: return numtext::file_form(x);
    }
    return {};
}

// The expected column is a QString because Qt Test turns string literals streamed into a row into
// that type.
void TestNumtext::formats_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    QTest::newRow("fixed pads") << Fixed << 1.5 << 2 << "1.50";
    // 0.125 is exact in binary, so it is a true tie between 0.12 and 0.13 and goes to the even
    // digit.
    QTest::newRow("fixed half to even (binary 0.125)") << Fixed << 0.125 << 2 << "0.12";
    // The nearest double to 2.675 is slightly smaller, about 2.6749999999999998, so this is no tie
    // and rounds down.
    QTest::newRow("fixed 2.675 is below the half") << Fixed << 2.675 << 2 << "2.67";
    QTest::newRow("fixed no decimals") << Fixed << 12.5 << 0 << "12";
    QTest::newRow("fixed negative decimals count as 0") << Fixed << 3.7 << -1 << "4";
    QTest::newRow("fixed large") << Fixed << 1e20 << 1 << "100000000000000000000.0";
    QTest::newRow("trimmed drops zeros") << Trimmed << 101.30 << 2 << "101.3";
    QTest::newRow("trimmed drops the point") << Trimmed << 2.0 << 3 << "2";
    // Two decimals give a negative zero here; the sign has to go along with the zeros and the
    // point.
    QTest::newRow("trimmed negative zero") << Trimmed << -0.001 << 2 << "0";
    QTest::newRow("general whole") << General << 3.0 << 0 << "3";
    QTest::newRow("general six digits") << General << 2.0 / 3.0 << 0 << "0.666667";
    QTest::newRow("general small exponent") << General << 1e-5 << 0 << "1e-05";
    // Six significant digits cannot hold the seven of 1234567, so the exponent form appears. At
    // the small end 1e-5 switches to it as well.
    QTest::newRow("general large exponent") << General << 1234567.0 << 0 << "1.23457e+06";
    QTest::newRow("general negative zero") << General << -0.0 << 0 << "0";
    // Counts significant digits, not decimals; the 0 before the point is not one of them.
    QTest::newRow("general three digits") << General3 << 0.3456 << 0 << "0.346";
    QTest::newRow("shortest") << Shortest << 0.1 << 0 << "0.1";
    QTest::newRow("shortest whole") << Shortest << 60.0 << 0 << "60";
    // The same 60 that shortest() writes as "60" keeps a decimal here, and a value that is not
    // finite becomes "null".
    QTest::newRow("file form keeps .0") << FileForm << 60.0 << 0 << "60.0";
    QTest::newRow("file form small") << FileForm << 5e-05 << 0 << "5e-05";
    QTest::newRow("file form not finite") << FileForm << std::numeric_limits<double>::infinity() << 0 << "null";
}

void TestNumtext::formats()
{
    QFETCH(Kind, kind);
    QFETCH(double, x);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(format(kind, x, decimals)), expected);
}

void TestNumtext::fixedBelow_data()
{
    // Values on either side of the limits 1 and 1.25 with two decimals.
    QTest::addColumn<double>("x");
    // A value below a limit must not be printed as if it had reached it. Where rounding would do
    // that, the result is the next lower step: 1.246 would round to 1.25 and is written 1.24.
    QTest::addColumn<QString>("expected");
    QTest::newRow("0.994 rounds down anyway") << 0.994 << "0.99";
    QTest::newRow("0.995 would print 1.00") << 0.995 << "0.99";
    QTest::newRow("0.996 would print 1.00") << 0.996 << "0.99";
    QTest::newRow("0.99999 would print 1.00") << 0.99999 << "0.99";
    // A value equal to the limit is not below it, so it prints as the limit.
    QTest::newRow("exactly 1") << 1.0 << "1.00";
    QTest::newRow("1.004 above the limit rounds") << 1.004 << "1.00";
    QTest::newRow("1.005 above the limit rounds") << 1.006 << "1.01";
    QTest::newRow("1.246 would print 1.25") << 1.246 << "1.24";
    QTest::newRow("1.2499 would print 1.25") << 1.2499 << "1.24";
    QTest::newRow("exactly 1.25") << 1.25 << "1.25";
    // Rounds up to 0.46, which shows that values are not simply cut off; only results that would
    // reach a limit are lowered.
    QTest::newRow("far below") << 0.456 << "0.46";
    QTest::newRow("zero") << 0.0 << "0.00";
}

void TestNumtext::fixedBelow()
{
    QFETCH(double, x);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(numtext::fixed_below(x, 2, {1.0, 1.25})), expected);
}

void TestNumtext::persianDigits()
{
    QCOMPARE(QString::fromStdString(numtext::fa(std::string_view("12.5 m"))), QString("۱۲٫۵ m"));
    QCOMPARE(QString::fromStdString(numtext::fa(0.1)), QString("۰٫۱"));
    // Only the digits change; the minus stays the ASCII sign in front.
    QCOMPARE(QString::fromStdString(numtext::fa(-3)), QString("-۳"));
    QCOMPARE(QString::fromStdString(numtext::fa_int(1234567890)), QString("۱۲۳۴۵۶۷۸۹۰"));
    // Both Persian and Arabic-Indic digits become Latin ones, but the decimal separator ٫ stays as
    // it is.
    QCOMPARE(QString::fromStdString(numtext::latin("۱۲٫۵ و ٣٤")), QString("12٫5 و 34"));
}

void TestNumtext::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("groups");
    QTest::addColumn<O>("expected");
    // These rows must read alike in both modes. The prefix tells the two runs apart in the test's
    // output.
    for (bool groups : {false, true}) {
        const char* mode = groups ? "typed: " : "file: ";
        const auto row = [&](const char* name) -> QTestData& { return QTest::newRow((std::string(mode) + name).c_str()); };
        row("plain") << "12.5" << groups << O(12.5);
        row("Persian digits and separator, blanks") << "  ۱۲٫۵ " << groups << O(12.5);
        row("Arabic-Indic digit") << "٣" << groups << O(3.0);
        row("comma as point") << "12,5" << groups << O(12.5);
        row("Arabic comma as point") << "12،5" << groups << O(12.5);
        row("no-break spaces") << "\u00A07\u00A0" << groups << O(7.0);
        row("exponent") << "1e-3" << groups << O(0.001);
        // The two ends differ: a number too small to represent reads as 0, one too large is
        // refused.
        row("underflow reads as zero") << "1e-999" << groups << O(0.0);
        row("overflow") << "1e999" << groups << O();
        row("nan") << "nan" << groups << O();
        row("inf") << "inf" << groups << O();
        row("letters") << "x7" << groups << O();
        row("two points") << "7..5" << groups << O();
        row("empty") << "" << groups << O();
        // A comma can also be the decimal point, as in "12,5", so repeated commas with no point
        // after them are refused even in typed text.
        row("lone comma groups") << "1,234,567" << groups << O();
        row("bad group after point") << "1,23.5" << groups << O();
    }
    // Digit groups read only in typed text.
    QTest::newRow("file: thousands and point") << "1,234.5" << false << O();
    // The point settles that the comma is a group mark.
    QTest::newRow("typed: thousands and point") << "1,234.5" << true << O(1234.5);
    QTest::newRow("typed: two groups") << "12,345,678.25" << true << O(12345678.25);
    QTest::newRow("file: Arabic thousands separator") << "۱٬۲۳۴" << false << O();
    // This separator groups digits without needing a decimal point beside it, unlike the comma.
    QTest::newRow("typed: Arabic thousands separator") << "۱٬۲۳۴" << true << O(1234.0);
    QTest::newRow("typed: Arabic separators both") << "۱٬۲۳۴٫۵" << true << O(1234.5);
    // A group needs three digits after its mark, and the row below shows that it also needs a
    // digit before it.
    QTest::newRow("typed: short group") << "1٬23" << true << O();
    QTest::newRow("typed: group mark first") << "٬123" << true << O();
}

void TestNumtext::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, groups);
    QFETCH(O, expected);
    const auto got = numtext::parse(text.toStdString(), groups ? numtext::Groups::accept : numtext::Groups::refuse);
    // Optionals are compared with ==, so the parsed value must match exactly, without the
    // tolerance QCOMPARE gives to plain doubles.
    QCOMPARE(got, expected);
}

void TestNumtext::unmovedByTheLocale()
{
    // The C library's printf and strtod follow LC_NUMERIC; these must not.
    const auto outputs = [] {
        // The last piece goes through parse() and back to text. A refused parse would show as -1.
        return numtext::fixed(1234.5, 2) + "|" + numtext::general(0.35) + "|" + numtext::shortest(6.5) + "|"
            + numtext::file_form(2.5) + "|" + numtext::fa(7.25) + "|"
            + numtext::shortest(numtext::parse("3.75").value_or(-1));
    };
    const std::string in_c = outputs();
    // Pins the reference itself, so that outputs equal in every locale but wrong cannot pass.
    QCOMPARE(in_c, std::string("1234.50|0.35|6.5|2.5|۷٫۲۵|3.75"));
    int tried = 0;
    for (const char* name : {"de_DE.UTF-8", "fa_IR.UTF-8", "fr_FR.UTF-8"}) {
        // setlocale returns null for a locale that is not installed and leaves the current one in
        // place.
        if (!std::setlocale(LC_ALL, name))
            continue;
        ++tried;
        QCOMPARE(outputs(), in_c);
    }
    // Has to come before QSKIP, which returns from the function.
    std::setlocale(LC_ALL, "C");
    // With no locale to switch to, nothing was compared, so the test reports a skip and not a
    // pass.
    if (tried == 0)
        QSKIP("no comma-decimal locale is installed (Debian package locales-all)");
}

// Runs without an application object. On Unix, creating one sets the locale from the environment,
// while unmovedByTheLocale() takes its reference output in the "C" locale.
QTEST_APPLESS_MAIN(TestNumtext)
#include "tst_numtext.moc"
