// Persian numerals, fixed-point numbers, the Arabic-block test and colours.

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include <QTest>

#include "report_docx/text.h"

using namespace report_docx;

// Checks the text helpers of report_docx/text.h: digit conversion, fixed-point formatting, the
// split into Latin and Persian stretches, the Arabic-block test and the colour constants. Qt Test
// pairs each slot ending in _data with the slot of the same name and runs the latter once per row,
// so column names and types must match the QFETCH lines. Strings cross into the helpers as UTF-8
// std::string and come back to QString for comparison, which makes a failure print readable text.
// The colour test has no table and measures contrast with a formula of its own.
class TestText : public QObject {
    Q_OBJECT
private slots:
    void faText_data();
    void faText();
    void faNumbers();
    void fnumValues_data();
    void fnumValues();
    void hasFa_data();
    void hasFa();
    void latinRuns_data();
    void latinRuns();
    void colours();
};

void TestText::faText_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // The expected digits are the Persian set starting at U+06F0, not the Arabic-Indic set at
    // U+0660, which looks alike for several digits.
    QTest::newRow("all digits") << "0123456789" << QString::fromUtf8("۰۱۲۳۴۵۶۷۸۹");
    QTest::newRow("decimal point becomes momayyez") << "12.5" << QString::fromUtf8("۱۲٫۵");
    QTest::newRow("minus stays") << "-3" << QString::fromUtf8("-۳");
    QTest::newRow("letters and Persian stay") << "N=12 عمق" << QString::fromUtf8("N=۱۲ عمق");
    QTest::newRow("empty") << "" << "";
}

void TestText::faText()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(fa(input.toStdString())), expected);
}

void TestText::latinRuns_data()
{
    // Stretches as "L:" (a Latin run) or "P:" (the Persian text between).
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    const auto u = [](const char* s) { return QString::fromUtf8(s); };
    QTest::newRow("a name before a number")
        << u("روش NCEER ۴٫۸۹") << QStringList{u("P:روش "), "L:NCEER", u("P: ۴٫۸۹")};
    QTest::newRow("the year stays in the sentence")
        << u("Idriss و Boulanger (۲۰۰۸)") << QStringList{"L:Idriss", u("P: و "), "L:Boulanger", u("P: (۲۰۰۸)")};
    // The last full stop of "CSR7.5." has no digit after it and falls to the Persian side, while
    // the dot inside 7.5 stays in the Latin run.
    QTest::newRow("symbols keep brackets and digits, not the full stop")
        << u("مقدار (N1)60cs و CSR7.5.") << QStringList{u("P:مقدار "), "L:(N1)60cs", u("P: و "), "L:CSR7.5", "P:."};
    // Only FC is Latin here: the equals sign leads to a digit, not to another Latin word, so " =
    // 0)" goes back to the sentence. In the next row the slash has Latin on both sides and joins
    // one run.
    QTest::newRow("an equation after a blank belongs to the sentence")
        << u("ماسه تمیز (FC = 0)") << QStringList{u("P:ماسه تمیز ("), "L:FC", "P: = 0)"};
    QTest::newRow("Latin words joined by signs") << u("روش NCEER / I&B") << QStringList{u("P:روش "), "L:NCEER / I&B"};
    QTest::newRow("a unit after a number") << u("۵۰ kN/m³") << QStringList{u("P:۵۰ "), u("L:kN/m³")};
    // U+2066 opens a left-to-right isolate and U+2069 closes it. Both must stay in the same
    // stretch, or the isolate would be split between two runs.
    QTest::newRow("an isolate as written, with its brackets")
        << u("وزن مخصوص (\u2066kN/m³\u2069)") << QStringList{u("P:وزن مخصوص "), u("L:(\u2066kN/m³\u2069)")};
    QTest::newRow("no Latin") << u("عمق ۱۲ متر") << QStringList{u("P:عمق ۱۲ متر")};
    QTest::newRow("empty") << "" << QStringList{};
}

void TestText::latinRuns()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    const std::string s = text.toStdString();
    QStringList got;
    std::string joined;
    for (const Stretch& st : latin_runs(s)) {
        // The length is passed explicitly, so the stretch's text needs no terminating null.
        got << QString(st.latin ? "L:" : "P:") + QString::fromUtf8(st.text.data(), qsizetype(st.text.size()));
        joined += st.text;
    }
    QCOMPARE(got, expected);
    // Joining the stretches must give back the input byte for byte: nothing dropped, repeated or
    // reordered, even where the expected list above would be hard to read.
    QCOMPARE(joined, s);
}

void TestText::faNumbers()
{
    // The arguments below are a double, an int and a long, so the overloads have to resolve for
    // each of them without ambiguity.
    QCOMPARE(QString::fromStdString(fa(12.5)), QString::fromUtf8("۱۲٫۵"));
    QCOMPARE(QString::fromStdString(fa(-3)), QString::fromUtf8("-۳"));
    QCOMPARE(QString::fromStdString(fa(2024L)), QString::fromUtf8("۲۰۲۴"));
    QCOMPARE(QString::fromStdString(fa(0.1)), QString::fromUtf8("۰٫۱"));  // shortest text, not 0.1000000000000000055
}

void TestText::fnumValues_data()
{
    QTest::addColumn<std::optional<double>>("x");
    QTest::addColumn<int>("nd");
    QTest::addColumn<QString>("dash");
    QTest::addColumn<QString>("expected");
    const QString em = QString::fromUtf8("—");
    QTest::newRow("absent gives em dash") << std::optional<double>() << 2 << em << em;
    QTest::newRow("absent gives asked dash") << std::optional<double>() << 2 << "NL" << "NL";
    // 0.125 is 1/8 and 0.375 is 3/8, both exact in binary, so they are true ties at two decimals:
    // 0.12 and 0.38 end in the even digit.
    QTest::newRow("exact tie to even, down") << std::optional(0.125) << 2 << em << "0.12";
    QTest::newRow("exact tie to even, up") << std::optional(0.375) << 2 << em << "0.38";
    // The nearest double to 2.675 is about 2.67499999999999982, so correct rounding goes down.
    // Scaling by 100 first could land on 267.5 and wrongly give 2.68.
    QTest::newRow("2.675 is stored below the tie") << std::optional(2.675) << 2 << em << "2.67";
    QTest::newRow("1.005 is stored below the tie") << std::optional(1.005) << 2 << em << "1.00";
    QTest::newRow("2.5 to even with no decimals") << std::optional(2.5) << 0 << em << "2";
    QTest::newRow("3.5 to even with no decimals") << std::optional(3.5) << 0 << em << "4";
    QTest::newRow("zero is a value") << std::optional(0.0) << 2 << em << "0.00";
    QTest::newRow("negative") << std::optional(-1.2345) << 3 << em << "-1.234";
    QTest::newRow("default-like three decimals") << std::optional(0.1) << 3 << em << "0.100";
    QTest::newRow("large") << std::optional(123456789.0) << 1 << em << "123456789.0";
    // With -1 decimals 7.6 becomes 8; rounding to tens would give 10.
    QTest::newRow("negative decimals count as none") << std::optional(7.6) << -1 << em << "8";
}

void TestText::fnumValues()
{
    QFETCH(std::optional<double>, x);
    QFETCH(int, nd);
    QFETCH(QString, dash);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(fnum(x, nd, dash.toStdString())), expected);
}

void TestText::hasFa_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    QTest::newRow("Persian word") << QString::fromUtf8("لایه") << true;
    QTest::newRow("Persian word then number") << QString::fromUtf8("عمق 12.5 m") << true;
    QTest::newRow("Extended Arabic-Indic digit") << QString::fromUtf8("۷") << true;
    QTest::newRow("momayyez alone") << QString::fromUtf8("٫") << true;
    QTest::newRow("Arabic comma") << QString::fromUtf8("a، b") << true;
    // The edges are built from code points because these characters are invisible or unassigned.
    // In UTF-8 the block runs from D8 80 to DB BF, and its neighbours are D7 BF and DC 80.
    QTest::newRow("first of the block U+0600") << QString(QChar(0x0600)) << true;
    QTest::newRow("last of the block U+06FF") << QString(QChar(0x06FF)) << true;
    QTest::newRow("just past the block U+0700") << QString(QChar(0x0700)) << false;
    QTest::newRow("just before the block U+05FF") << QString(QChar(0x05FF)) << false;
    QTest::newRow("Latin and digits") << "CSR 0.25" << false;
    // Sigma takes two bytes in UTF-8, so this row fails if every non-ASCII byte counts as Persian.
    QTest::newRow("Greek sigma") << QString::fromUtf8("σ'v") << false;
    QTest::newRow("Arabic presentation form (outside the block)") << QString(QChar(0xFEFB)) << false;
    QTest::newRow("empty") << "" << false;
}

void TestText::hasFa()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(has_fa(text.toStdString()), expected);
}

namespace {

/// Contrast ratio of two colours (WCAG 2).
double contrast(Rgb a, Rgb b)
{
    const auto luminance = [](Rgb c) {
        const auto channel = [](unsigned char v8) {
            const double v = v8 / 255.0;
            // Undoes the sRGB transfer curve: a straight line near black, a power curve above it.
            // Without this step mid-tones would get too high a luminance.
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
    };
    const double la = luminance(a), lb = luminance(b);
    // Taking the larger luminance on top makes the order of arguments irrelevant. The result runs
    // from 1 for equal colours to 1.05 / 0.05 = 21 for black on white.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

void TestText::colours()
{
    // The report's text colours read on the white page, the white heading
    // text on the header row's fill and black text on the shaded cells
    // (4.5:1, WCAG's least for body text); the two heading colours differ.
    const Rgb white{255, 255, 255};
    for (const Rgb c : {NAVY, BLUE, GREY})
        QVERIFY2(contrast(c, white) >= 4.5, c.hex().c_str());
    QVERIFY2(contrast(white, Rgb::from_hex(C_HEAD)) >= 4.5, C_HEAD);
    for (const char* fill : {C_SUB, C_ALT}) // shaded data cells, black text
        QVERIFY2(contrast(Rgb{0, 0, 0}, Rgb::from_hex(fill)) >= 4.5, fill);
    QVERIFY(!(NAVY == BLUE));
    QCOMPARE(QString::fromStdString(GREY.hex()), QStringLiteral("555555")); // hex: two digits a channel
    // Zero must come out as 00 and ten as 0A: padded to two digits and in capitals, since the
    // string goes into the document as six digits.
    QCOMPARE(QString::fromStdString((Rgb{0, 10, 255}).hex()), QStringLiteral("000AFF"));
    // Lower-case digits are accepted on input although hex() writes capitals.
    QCOMPARE(Rgb::from_hex("1f3864"), NAVY);
    QCOMPARE(Rgb::from_hex("C00000"), (Rgb{192, 0, 0}));
    // These cover empty, too short and too long input, then two strings of the right length with a
    // character that is no hex digit, which a length check alone would let through.
    for (const char* bad : {"", "12345", "1234567", "GG0000", "#12345"})
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, Rgb::from_hex(bad));
}

QTEST_GUILESS_MAIN(TestText)
#include "tst_text.moc"
