// The XML layer: schema order of properties children (before/after XML),
// text made safe for XML, the inline markup split, and the PNG size reader.

#include <QTest>

#include <pugixml.hpp>

#include "docx_testkit.h"
#include "report_docx/body.h"
#include "report_docx/markup.h"
#include "report_docx/oxml.h"
#include "report_docx/png.h"
#include "report_docx/xmltext.h"

using namespace report_docx;

namespace {

// Parses `before` (namespaces declared by the test kit) into d and returns
// its element.
pugi::xml_node load(pugi::xml_document& d, const std::string& before)
{
    // pugixml does not resolve namespaces, so any value does for xmlns:w, and a row may use
    // m:oMath without declaring m.
    const std::string wrapped = std::string("<root xmlns:w=\"w\">") + before + "</root>";
    if (!d.load_string(wrapped.c_str())) qFatal("bad XML in test: %s", before.c_str());
    // The node is only a handle into d, so the caller must keep d alive for as long as it uses the
    // result.
    return d.document_element().first_child();
}

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// The tests work on small trees or byte strings in memory, with no package saved. Most are table
// driven: the _data slot gives input and expected result, and the slot of the same name runs once
// per row.
class TestOxml : public QObject {
    Q_OBJECT
private slots:
    void childOrder_data();
    void childOrder();
    void childKeepsExisting();
    void rtlParaOnce();
    void fontRun_data();
    void fontRun();
    void xmlSafe_data();
    void xmlSafe();
    void markupSplit_data();
    void markupSplit();
    void pngSize();
};

// (XML before, children added in this order, XML after)
void TestOxml::childOrder_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QString>("after");
    // With no later sibling present to be placed before, the new child goes to the end.
    QTest::newRow("bidi alone is last") << "<w:pPr><w:pStyle/></w:pPr>" << QStringList{"w:bidi"}
                                        << "<w:pPr><w:pStyle/><w:bidi/></w:pPr>";
    QTest::newRow("bidi before spacing and jc")
        << "<w:pPr><w:spacing/><w:jc/></w:pPr>" << QStringList{"w:bidi"} << "<w:pPr><w:bidi/><w:spacing/><w:jc/></w:pPr>";
    QTest::newRow("bidi before outlineLvl and rPr")
        << "<w:pPr><w:keepNext/><w:outlineLvl/><w:rPr/></w:pPr>" << QStringList{"w:bidi"}
        << "<w:pPr><w:keepNext/><w:bidi/><w:outlineLvl/><w:rPr/></w:pPr>";
    // The three are added in an order that differs from the schema's. Each must find its own place
    // among the children already there, including those added just before it.
    QTest::newRow("pBdr before bidi, pStyle first")
        << "<w:pPr><w:bidi/><w:jc/></w:pPr>" << QStringList{"w:pBdr", "w:pStyle", "w:pageBreakBefore"}
        << "<w:pPr><w:pStyle/><w:pageBreakBefore/><w:pBdr/><w:bidi/><w:jc/></w:pPr>";
    // w:rtl is added first and w:rFonts last, yet they end up last and first. Callers may
    // therefore set run properties in any order.
    QTest::newRow("run properties in any call order")
        << "<w:rPr/>" << QStringList{"w:rtl", "w:szCs", "w:sz", "w:iCs", "w:bCs", "w:color", "w:i", "w:b", "w:rFonts"}
        << "<w:rPr><w:rFonts/><w:b/><w:bCs/><w:i/><w:iCs/><w:color/><w:sz/><w:szCs/><w:rtl/></w:rPr>";
    QTest::newRow("bidiVisual before tblW and the rest")
        << "<w:tblPr><w:tblStyle/><w:jc/><w:tblLayout/></w:tblPr>" << QStringList{"w:tblBorders", "w:bidiVisual", "w:tblW"}
        << "<w:tblPr><w:tblStyle/><w:bidiVisual/><w:tblW/><w:jc/><w:tblBorders/><w:tblLayout/></w:tblPr>";
    QTest::newRow("cell properties")
        << "<w:tcPr><w:tcW/></w:tcPr>" << QStringList{"w:vAlign", "w:tcMar", "w:shd"}
        << "<w:tcPr><w:tcW/><w:shd/><w:tcMar/><w:vAlign/></w:tcPr>";
    QTest::newRow("row properties") << "<w:trPr/>" << QStringList{"w:tblHeader", "w:cantSplit"}
                                    << "<w:trPr><w:cantSplit/><w:tblHeader/></w:trPr>";
    // titlePg has to pass over w:cols, which is already there, and still stop before w:bidi. The
    // references go ahead of w:pgSz.
    QTest::newRow("section: references first, titlePg after pgMar")
        << "<w:sectPr><w:pgSz/><w:pgMar/><w:cols/><w:bidi/></w:sectPr>"
        << QStringList{"w:titlePg", "w:headerReference", "w:footerReference"}
        << "<w:sectPr><w:headerReference/><w:footerReference/><w:pgSz/><w:pgMar/><w:cols/><w:titlePg/><w:bidi/></w:sectPr>";
    QTest::newRow("table borders") << "<w:tblBorders/>"
                                   << QStringList{"w:insideV", "w:insideH", "w:right", "w:bottom", "w:left", "w:top"}
                                   << "<w:tblBorders><w:top/><w:left/><w:bottom/><w:right/><w:insideH/><w:insideV/></w:tblBorders>";
    QTest::newRow("cell margins") << "<w:tcMar/>" << QStringList{"w:right", "w:left", "w:bottom", "w:top"}
                                  << "<w:tcMar><w:top/><w:left/><w:bottom/><w:right/></w:tcMar>";
    // Properties must lead their parent even when it already has content, so here the new child
    // goes before the first run instead of being appended.
    QTest::newRow("pPr leads a paragraph with content")
        << "<w:p><w:r/><m:oMath/></w:p>" << QStringList{"w:pPr"} << "<w:p><w:pPr/><w:r/><m:oMath/></w:p>";
    QTest::newRow("tcPr leads a cell") << "<w:tc><w:p/></w:tc>" << QStringList{"w:tcPr"}
                                       << "<w:tc><w:tcPr/><w:p/></w:tc>";
    QTest::newRow("style: pPr before rPr")
        << "<w:style><w:name/><w:qFormat/><w:rPr/></w:style>" << QStringList{"w:pPr"}
        << "<w:style><w:name/><w:qFormat/><w:pPr/><w:rPr/></w:style>";
}

void TestOxml::childOrder()
{
    QFETCH(QString, before);
    QFETCH(QStringList, added);
    QFETCH(QString, after);
    pugi::xml_document d;
    const pugi::xml_node n = load(d, before.toStdString());
    // n is const only as a handle; the tree behind it changes with each call. The returned child
    // is not needed, since the whole parent is compared afterwards.
    for (const QString& name : added) oxml::child(n, name.toUtf8().constData());
    QCOMPARE(q(docx_test::xml_of(n)), q(docx_test::canonical(after.toStdString())));
}

void TestOxml::childKeepsExisting()
{
    pugi::xml_document d;
    const pugi::xml_node n = load(d, "<w:pPr><w:spacing w:after=\"0\"/></w:pPr>");
    // Setting a value twice must change the one w:jc, not add a second. The same holds for
    // w:keepNext, which goes from off to on and ends as a bare element with no w:val. The spacing
    // that was there keeps its attribute.
    oxml::set_val(n, "w:jc", "left");
    oxml::set_val(n, "w:jc", "center");
    oxml::set_on_off(n, "w:keepNext", false);
    oxml::set_on_off(n, "w:keepNext", true);
    QCOMPARE(q(docx_test::xml_of(n)),
             q(docx_test::canonical("<w:pPr><w:keepNext/><w:spacing w:after=\"0\"/><w:jc w:val=\"center\"/></w:pPr>")));
}

void TestOxml::rtlParaOnce()
{
    pugi::xml_document d;
    const pugi::xml_node p = load(d, "<w:p><w:pPr><w:pBdr/><w:jc/></w:pPr><w:r/></w:p>");
    // The second call must find the w:bidi of the first and add nothing. The mark goes between
    // w:pBdr and w:jc, and the existing w:jc stays.
    _rtl_para(p);
    _rtl_para(p);
    QCOMPARE(q(docx_test::xml_of(p)),
             q(docx_test::canonical("<w:p><w:pPr><w:pBdr/><w:bidi/><w:jc/></w:pPr><w:r/></w:p>")));
}

void TestOxml::fontRun_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QString>("color");
    QTest::addColumn<bool>("rtl");
    QTest::addColumn<QString>("rpr");
    // Complex-script text takes its font from w:cs, the other three attributes cover the remaining
    // scripts. All rows expect the same fonts.
    const QString fonts = R"(<w:rFonts w:ascii="Times New Roman" w:hAnsi="Times New Roman" w:eastAsia="Times New Roman" w:cs="B Nazanin"/>)";
    // Sizes are written in half-points, so 12 becomes 24. Bold and italic that are off are written
    // as "0", without the bCs and iCs that accompany them when on.
    QTest::newRow("defaults: off written, rtl") << 12.0 << false << false << QString() << true
        << "<w:rPr>" + fonts + R"(<w:b w:val="0"/><w:i w:val="0"/><w:sz w:val="24"/><w:szCs w:val="24"/><w:rtl/></w:rPr>)";
    // 13.5 pt gives 27 half-points, a whole number. With rtl false the w:rtl element is left out,
    // not written as off.
    QTest::newRow("bold italic colour, 13.5 pt, ltr") << 13.5 << true << true << "2E5597" << false
        << "<w:rPr>" + fonts + R"(<w:b/><w:bCs/><w:i/><w:iCs/><w:color w:val="2E5597"/><w:sz w:val="27"/><w:szCs w:val="27"/></w:rPr>)";
    QTest::newRow("9.5 pt in half-points") << 9.5 << false << true << QString() << false
        << "<w:rPr>" + fonts + R"(<w:b w:val="0"/><w:i/><w:iCs/><w:sz w:val="19"/><w:szCs w:val="19"/></w:rPr>)";
}

void TestOxml::fontRun()
{
    QFETCH(double, size);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QString, color);
    QFETCH(bool, rtl);
    QFETCH(QString, rpr);
    pugi::xml_document d;
    const pugi::xml_node r = load(d, "<w:r><w:t>x</w:t></w:r>");
    // The colour is passed on as a string_view, so the string behind it needs a name and must live
    // until the call is over.
    const std::string c = color.toStdString();
    // An empty colour in a row stands for no colour and becomes nullopt, for which no w:color is
    // expected.
    _font_run(r, size, bold, italic, color.isEmpty() ? std::nullopt : std::optional<std::string_view>(c), rtl);
    QCOMPARE(q(docx_test::xml_of(r)), q(docx_test::canonical("<w:r>" + rpr.toStdString() + "<w:t>x</w:t></w:r>")));
}

void TestOxml::xmlSafe_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    // The function only drops what XML cannot hold; it does not escape. Escaping here as well
    // would show the reader entities in place of the characters.
    QTest::newRow("plain and markup characters kept") << QByteArray("a<b&c\"d'") << QByteArray("a<b&c\"d'");
    QTest::newRow("tab, newline, CR kept") << QByteArray("a\tb\nc\rd") << QByteArray("a\tb\nc\rd");
    // The length is given, as in the next row, where a NUL would otherwise end the input. The
    // literal is split before b because \x1F would take the b as another hex digit.
    QTest::newRow("C0 controls dropped") << QByteArray("a\x01\x08\x0B\x1F" "b", 6) << QByteArray("ab");
    QTest::newRow("NUL dropped") << QByteArray("a\0b", 3) << QByteArray("ab");
    QTest::newRow("Persian kept") << QByteArray("لایه") << QByteArray("لایه");
    QTest::newRow("astral kept") << QByteArray("\xF0\x9F\x98\x80") << QByteArray("\xF0\x9F\x98\x80");
    QTest::newRow("U+FFFE dropped") << QByteArray("a\xEF\xBF\xBE" "b") << QByteArray("ab");
    // ED A0 80 is the three-byte form of U+D800, a surrogate, which is not a character in XML. All
    // three bytes must go, not just the first.
    QTest::newRow("surrogate dropped") << QByteArray("a\xED\xA0\x80" "b") << QByteArray("ab");
    QTest::newRow("stray continuation dropped") << QByteArray("a\x80" "b") << QByteArray("ab");
    // D9 announces a two-byte sequence, but the input ends there. The reader must neither keep the
    // lone byte nor read past the end.
    QTest::newRow("truncated sequence dropped") << QByteArray("a\xD9") << QByteArray("a");
    // C0 BC would decode to 3C, the character "<", in two bytes where one is enough. UTF-8 forbids
    // such forms, so both bytes are dropped.
    QTest::newRow("overlong form dropped") << QByteArray("a\xC0\xBC" "b") << QByteArray("ab");
}

void TestOxml::xmlSafe()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    // The bytes are compared directly, because converting to QString would replace malformed UTF-8
    // and hide what was left in.
    QCOMPARE(QByteArray::fromStdString(xml_safe(input.toStdString())), expected);
}

// The pieces as kind:text, joined by "|".
void TestOxml::markupSplit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pieces");
    // The blank between the two matches is a piece of its own, so joining the pieces gives back
    // the spacing of the text.
    QTest::newRow("bold and equation") << "A **B** {{FS}}" << "P:A |B:B|P: |M:FS";
    QTest::newRow("no markup") << QString::fromUtf8("عمق 12 m") << QString::fromUtf8("P:عمق 12 m");
    QTest::newRow("adjacent matches, no empty pieces") << "**a**{{b}}" << "B:a|M:b";
    QTest::newRow("stretch beginning ** is bold") << "**a*b**" << "B:a*b";
    // The first asterisk stays plain and the bold starts at the second. Braces behave the other
    // way in the next row: the first two open the equation and the third belongs to the key.
    QTest::newRow("three asterisks") << "***a**" << "P:*|B:a";
    QTest::newRow("braces inside key") << "{{{a}}" << "M:{a";
    QTest::newRow("unclosed equation stays text") << "x {{FS" << "P:x {{FS";
    // After a match the rest is searched again; an opening with no end is kept with its braces as
    // plain text.
    QTest::newRow("unclosed after a match stays whole") << "**a**{{b" << "B:a|P:{{b";
    QTest::newRow("empty") << "" << "";
}

void TestOxml::markupSplit()
{
    QFETCH(QString, text);
    QFETCH(QString, pieces);
    const std::string s = text.toStdString();
    QStringList got;
    for (const Piece& p : split_markup(s)) {
        const char* kind = p.kind == Piece::Bold ? "B:" : p.kind == Piece::Math ? "M:" : "P:";
        // The text is taken with its length, so it need not end in a NUL.
        got << QString::fromLatin1(kind) + QString::fromUtf8(p.text.data(), static_cast<qsizetype>(p.text.size()));
    }
    QCOMPARE(got.join('|'), pieces);
}

void TestOxml::pngSize()
{
    // The 33 bytes are the signature (8), the chunk length and type (8), the IHDR data (13) and a
    // CRC (4). The width at offset 16 is 00 00 01 2C, 256 + 44 = 300; the height at 20 is 00 00 00
    // 96, 150. The length is explicit because the literal contains NULs.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x2c\0\0\0\x96\x08\x06\0\0\0\0\0\0\0", 33);
    const PngSize s = png_size(png);
    QCOMPARE(s.width, 300u);
    QCOMPARE(s.height, 150u);
    // The text is longer than 33 bytes, so it is the missing signature that must cause the
    // rejection, not the length.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, png_size("GIF89a....................................."));
    // Twenty bytes hold the signature and the whole width but end just before the height.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, png_size(png.substr(0, 20)));
    png[16] = png[17] = png[18] = png[19] = '\0';  // width 0
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, png_size(png));
}

QTEST_GUILESS_MAIN(TestOxml)
#include "tst_oxml.moc"
