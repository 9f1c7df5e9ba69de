// The writer's paragraphs, headings, captions, figures, header and footer
// and base document, read back from saved packages.

#include <cmath>
#include <string>
#include <utility>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "docx_testkit.h"
#include "shared_tools.h"
#include "report_docx/r.h"

using namespace report_docx;
using docx_test::blocks;
using docx_test::canonical;
using docx_test::xml_of;

namespace {

// Builds small documents, saves each through docx_test::save_and_read and checks the package that
// comes back. Expected XML passes through canonical and actual nodes through xml_of, so both sides
// are compared in one form; contents condenses a paragraph to short strings where run splitting
// matters more than exact XML. The two one-line helpers turn UTF-8 into QString so that QCOMPARE
// can print Persian text. After the last test, cleanupTestCase asks for validation of the saved
// packages, which covers schema rules the single tests don't spell out.
QString q(const std::string& s) { return QString::fromStdString(s); }
QString u(const char* s) { return QString::fromUtf8(s); }

// Spliced into the expected run properties below. Word picks w:cs for complex scripts, so Persian
// runs use B Nazanin while Latin ones use Times New Roman.
const char* const FONTS =
    R"(<w:rFonts w:ascii="Times New Roman" w:hAnsi="Times New Roman" w:eastAsia="Times New Roman" w:cs="B Nazanin"/>)";

// A short description of each child of a paragraph after its w:pPr:
// "r[b,rtl]:text" for a run (bold, right-to-left flags), "math:<shape>" for
// an equation.
QStringList contents(pugi::xml_node p)
{
    QStringList out;
    // Children other than w:r and m:oMath, such as w:pPr, add nothing to the list.
    for (pugi::xml_node c : p.children()) {
        const std::string name = c.name();
        if (name == "w:r") {
            QStringList flags;
            const pugi::xml_node rpr = c.child("w:rPr");
            // A bare w:b means bold, hence the default of "1" when w:val is missing. An explicit
            // w:val="0" switches bold off and gives no flag.
            if (rpr.child("w:b") && std::string(rpr.child("w:b").attribute("w:val").as_string("1")) != "0") flags << "b";
            if (rpr.child("w:rtl")) flags << "rtl";
            // "en" marks a run whose complex-script language is English; Latin digits inside
            // Persian text carry it without losing their rtl flag.
            if (std::string_view(rpr.child("w:lang").attribute("w:bidi").value()) == "en-US") flags << "en";
            const pugi::xml_node t = c.child("w:t");
            QString text = QString::fromUtf8(t.text().get());
            // Quotes stand for xml:space="preserve". Without that attribute Word may drop blanks
            // at the edges of a run, so the expected 'A ' checks both the blank and its
            // protection.
            if (std::string(t.attribute("xml:space").value()) == "preserve") text = "'" + text + "'";
            out << "r[" + flags.join(',') + "]:" + text;
        } else if (name == "m:oMath") {
            QStringList runs;
            // Collects the text pieces at any depth in document order, so a base with its scripts
            // reads as "N 1 60cs" whatever elements nest them.
            for (pugi::xpath_node t : c.select_nodes(".//m:t")) runs << QString::fromUtf8(t.node().text().get());
            out << "math:" + runs.join(' ');
        }
    }
    return out;
}

}  // namespace

// Qt Test runs init before each test function and cleanupTestCase once after the last. Every test
// builds its own document, so none depends on numbering or content left by another; only the
// temporary directory is shared.
class TestWriter : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanupTestCase();
    void baseDocumentSetUp();
    void emptyParagraph();
    void paragraphProperties_data();
    void paragraphProperties();
    void inlineMarkupRuns_data();
    void inlineMarkupRuns();
    void headings();
    void bulletNumberedNote();
    void pageBreak();
    void captionsNumberIndependently();
    void figureSizeAndPart();
    void figureFromMemory();
    void headerAndFooter();

private:
    // Deleted with the test object, hence after cleanupTestCase, so files in it stay available
    // through the whole run.
    QTemporaryDir dir_;
};

// A failed check in init makes Qt Test skip the test function, so no test tries to write into a
// directory that couldn't be created.
void TestWriter::init() { QVERIFY(dir_.isValid()); }

// The result rests on ok alone. A missing validator is reported as a warning, so that a run
// without schema checks can be told from one with them.
void TestWriter::cleanupTestCase()
{
    QString message;
    bool absent = false;
    const bool ok = docx_test::validate_saved(message, absent);
    if (absent)
        qWarning("docx-validate not found under %s; saved packages not schema-checked", qPrintable(testkit::shared_dir()));
    QVERIFY2(ok, qPrintable(message));
}

void TestWriter::baseDocumentSetUp()
{
    R r;
    const auto s = docx_test::save_and_read(r, dir_);
    const pugi::xml_node sect = s.body.child("w:sectPr");
    // Page measures are in twips, 1440 to the inch: 11906 by 16838 is A4, 210 by 297 mm. The
    // margins of 1134 are 20 mm and the top one of 1247 is 22 mm.
    QCOMPARE(sect.child("w:pgSz").attribute("w:w").as_int(), 11906);
    QCOMPARE(sect.child("w:pgSz").attribute("w:h").as_int(), 16838);
    const pugi::xml_node mar = sect.child("w:pgMar");
    QCOMPARE(mar.attribute("w:left").as_int(), 1134);
    QCOMPARE(mar.attribute("w:right").as_int(), 1134);
    QCOMPARE(mar.attribute("w:top").as_int(), 1247);
    QCOMPARE(mar.attribute("w:bottom").as_int(), 1134);
    QVERIFY2(!sect.child("w:titlePg"), "no different first page before header_footer");

    const pugi::xml_document styles = s.part("word/styles.xml");
    auto style = [&](const char* id) {
        // Looks styles up by w:styleId, the key that w:pStyle in a paragraph refers to, not by the
        // displayed w:name.
        return styles.document_element().find_child_by_attribute("w:style", "w:styleId", id);
    };
    const pugi::xml_node normal = style("Normal");
    QCOMPARE(q(normal.child("w:name").attribute("w:val").value()), QStringLiteral("Normal"));
    // With lineRule auto, w:line counts 240ths of a line, so 276 is 1.15 lines. The 120 twips
    // after a paragraph are 6 points.
    QCOMPARE(q(xml_of(normal.child("w:pPr"))), q(canonical(R"(<w:pPr><w:spacing w:after="120" w:line="276" w:lineRule="auto"/></w:pPr>)")));
    QCOMPARE(q(xml_of(normal.child("w:rPr"))),
             q(canonical(R"(<w:rPr><w:rFonts w:ascii="Times New Roman" w:hAnsi="Times New Roman" w:cs="B Nazanin"/><w:sz w:val="24"/></w:rPr>)")));

    // The headings as a reader meets them: kept with the text they open,
    // in the outline (navigation pane, table of contents) at their level,
    // bold and larger than the body in the Persian script as in the Latin
    // (w:bCs, w:szCs), set off by space above, in a colour that reads on
    // white. The schema's order of the children is the validator's check
    // (cleanupTestCase).
    int larger_than = 24; // Normal, in half-points
    // Heading2 has to come first: larger_than starts at the body's 24 and takes each heading's
    // size in turn, so the loop proves body < Heading2 < Heading1. In the other order the size
    // check would fail.
    for (const auto& [id, level] : {std::pair{"Heading2", 1}, std::pair{"Heading1", 0}}) {
        const pugi::xml_node ppr = style(id).child("w:pPr");
        const pugi::xml_node rpr = style(id).child("w:rPr");
        QVERIFY2(ppr.child("w:keepNext") && ppr.child("w:keepLines"), id);
        // The default of -1 makes a missing w:outlineLvl fail. With the usual default of 0 it
        // would pass for Heading1, whose level is 0.
        QCOMPARE(ppr.child("w:outlineLvl").attribute("w:val").as_int(-1), level);
        // The comparison is strict, so a style without w:spacing, read as 0 and 0, fails too.
        QVERIFY2(ppr.child("w:spacing").attribute("w:before").as_int() > ppr.child("w:spacing").attribute("w:after").as_int(), id);
        QCOMPARE(q(xml_of(rpr.child("w:rFonts"))), q(canonical(FONTS)));
        QVERIFY2(rpr.child("w:b") && rpr.child("w:bCs"), id);
        const int sz = rpr.child("w:sz").attribute("w:val").as_int();
        // Word sizes Persian text by w:szCs and Latin text by w:sz; if they differed, a mixed
        // heading would show two sizes.
        QCOMPARE(rpr.child("w:szCs").attribute("w:val").as_int(), sz);
        QVERIFY2(sz > larger_than, id); // Heading 1 above Heading 2 above the body
        larger_than = sz;
        // QColor needs the leading # that the XML omits. A value such as "auto" then gives an
        // invalid colour and is caught by the next check.
        const QColor colour(QStringLiteral("#") + q(rpr.child("w:color").attribute("w:val").value()));
        QVERIFY2(colour.isValid(), id);
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        const double luminance = 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF())
                                 + 0.0722 * channel(colour.blueF());
        // White has luminance 1, so the ratio reaches 4.5 only if the heading's luminance is at
        // most 1.05 / 4.5 - 0.05, about 0.183.
        QVERIFY2((1.0 + 0.05) / (luminance + 0.05) >= 4.5, qPrintable(colour.name()));
    }

    // List Bullet reaches a bullet level through the numbering part.
    const pugi::xml_node bullet = style("ListBullet");
    QCOMPARE(q(bullet.child("w:name").attribute("w:val").value()), QStringLiteral("List Bullet"));
    // The style names a w:num, which in turn names the w:abstractNum that holds the levels. A
    // break in either link would leave the paragraphs without a bullet.
    const std::string num_id = bullet.child("w:pPr").child("w:numPr").child("w:numId").attribute("w:val").value();
    const pugi::xml_document numbering = s.part("word/numbering.xml");
    const pugi::xml_node num = numbering.document_element().find_child_by_attribute("w:num", "w:numId", num_id.c_str());
    QVERIFY(num);
    const pugi::xml_node abs = numbering.document_element().find_child_by_attribute(
        "w:abstractNum", "w:abstractNumId", num.child("w:abstractNumId").attribute("w:val").value());
    // child returns the first w:lvl, the level a list paragraph takes when it names none.
    QCOMPARE(q(abs.child("w:lvl").child("w:numFmt").attribute("w:val").value()), QStringLiteral("bullet"));
    // The hanging indent keeps wrapped lines aligned with the text instead of running under the
    // bullet.
    QVERIFY(abs.child("w:lvl").child("w:pPr").child("w:ind").attribute("w:hanging"));
}

void TestWriter::emptyParagraph()
{
    R r;
    r.p();
    r.p("", {.after = 12});
    const auto s = docx_test::save_and_read(r, dir_);
    const auto b = blocks(s.body);
    QCOMPARE(b.size(), size_t(2));
    // This fixes the defaults: justified, right-to-left, nothing before and 6 points after. Empty
    // text yields a paragraph with properties but no run.
    QCOMPARE(q(xml_of(b[0])),
             q(canonical(R"(<w:p><w:pPr><w:keepNext w:val="0"/><w:bidi/><w:spacing w:before="0" w:after="120"/><w:jc w:val="both"/></w:pPr></w:p>)")));
    // Spacing is given in points and stored in twips, 20 to the point: 12 becomes 240.
    QCOMPARE(b[1].child("w:pPr").child("w:spacing").attribute("w:after").as_int(), 240);
}

void TestWriter::paragraphProperties_data()
{
    QTest::addColumn<QString>("align");
    QTest::addColumn<double>("before");
    QTest::addColumn<double>("after");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<QString>("ppr");
    // In a w:bidi paragraph Word reads jc "left" as the leading side, which is the right-hand edge
    // of the page. Writing "right" would push the text to the left.
    QTest::newRow("right sits at the start edge: jc left") << "right" << 0.0 << 6.0 << false
        << R"(<w:pPr><w:keepNext w:val="0"/><w:bidi/><w:spacing w:before="0" w:after="120"/><w:jc w:val="left"/></w:pPr>)";
    // Keeping with the next paragraph is written as a bare element; the other rows write
    // w:val="0", which also overrides a style that turns it on.
    QTest::newRow("center, spacing in twips, keep next") << "center" << 6.0 << 3.0 << true
        << R"(<w:pPr><w:keepNext/><w:bidi/><w:spacing w:before="120" w:after="60"/><w:jc w:val="center"/></w:pPr>)";
    // 1.5 points become 30 twips. Cutting the value to whole points before scaling would give 20.
    QTest::newRow("justify, fractional points") << "justify" << 1.5 << 0.0 << false
        << R"(<w:pPr><w:keepNext w:val="0"/><w:bidi/><w:spacing w:before="30" w:after="0"/><w:jc w:val="both"/></w:pPr>)";
}

void TestWriter::paragraphProperties()
{
    QFETCH(QString, align);
    QFETCH(double, before);
    QFETCH(double, after);
    QFETCH(bool, keep);
    QFETCH(QString, ppr);
    R r;
    // Designated initializers must follow the order in which the members are declared, so after
    // stands before before here.
    r.p("x", {.align = align.toStdString(), .after = after, .before = before, .keep_next = keep});
    const auto s = docx_test::save_and_read(r, dir_);
    QCOMPARE(q(xml_of(blocks(s.body).at(0).child("w:pPr"))), q(canonical(ppr.toStdString())));

    // Alignment names are matched exactly: "left" is refused although it is a valid w:jc value,
    // and so is a capital letter. Both throw instead of falling back to a default.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, r.p("x", {.align = "left"}));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, r.p("x", {.align = "Right"}));
}

void TestWriter::inlineMarkupRuns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QStringList>("expected");
    // Text without Persian letters or digits gets neither rtl nor language flags, and the blanks
    // around the bold piece stay in the plain runs.
    QTest::newRow("A **B** {{FS}}") << "A **B** {{FS}}" << false
                                    << QStringList{"r[]:'A '", "r[b]:B", "r[]:' '", "math:FS"};
    // Latin digits in Persian text are runs of their own marked English, so
    // that a reader shaping digits after their language keeps them Latin.
    QTest::newRow("Latin digits in Persian text keep their shapes")
        << u("عمق 12.5 متر و {{N160cs}}") << false
        << QStringList{u("r[rtl]:'عمق '"), "r[rtl,en]:12", "r[rtl]:.", "r[rtl,en]:5", u("r[rtl]:' متر و '"),
                       "math:N 1 60cs"};
    QTest::newRow("Persian digits stay Persian text") << u("عمق ۱۲ متر") << false << QStringList{u("r[rtl]:عمق ۱۲ متر")};
    // The blank before 12 is still right-to-left although its own piece holds no Persian letter,
    // so direction follows the whole text and not the single piece.
    QTest::newRow("Latin digits after Persian") << u("**لایه** 12") << false
                                                << QStringList{u("r[b,rtl]:لایه"), "r[rtl]:' '", "r[rtl,en]:12"};
    // A Latin name in Persian text is an isolated left-to-right run, and
    // what follows it starts with a right-to-left mark: the number after
    // the name stays after it in the Persian sentence.
    QTest::newRow("Latin name before a number")
        << u("روش NCEER ۴٫۸۹ و روش Idriss و Boulanger (۲۰۰۸)") << false
        << QStringList{u("r[rtl]:'روش '"), u("r[en]:\u2066NCEER\u2069"), u("r[rtl]:'\u200F ۴٫۸۹ و روش '"),
                       u("r[en]:\u2066Idriss\u2069"), u("r[rtl]:'\u200F و '"), u("r[en]:\u2066Boulanger\u2069"),
                       u("r[rtl]:\u200F (۲۰۰۸)")};
    // The right-to-left mark appears only where something follows a Latin run; CSR7.5 ends the
    // paragraph, so no run is added just to carry one.
    QTest::newRow("a symbol keeps its brackets and digits")
        << u("مقدار (N1)60cs برابر CSR7.5") << false
        << QStringList{u("r[rtl]:'مقدار '"), u("r[en]:\u2066(N1)60cs\u2069"), u("r[rtl]:'\u200F برابر '"),
                       u("r[en]:\u2066CSR7.5\u2069")};
    // Latin name and following text lie on opposite sides of the closing asterisks, yet the next
    // piece still begins with the mark. The state has to carry over from one markup piece to the
    // next.
    QTest::newRow("a bold Latin piece") << u("روش **NCEER** 1.2") << false
                                        << QStringList{u("r[rtl]:'روش '"), u("r[b,en]:\u2066NCEER\u2069"),
                                                       u("r[rtl]:'\u200F '"), "r[rtl,en]:1", "r[rtl]:.",
                                                       "r[rtl,en]:2"};
    // A key without a known symbol is shown by its name instead of throwing or vanishing.
    QTest::newRow("unknown key becomes its own run") << "{{xyz}}" << false << QStringList{"math:xyz"};
    // The caller's bold is the base for every piece: asterisks can add bold but don't toggle it
    // off.
    QTest::newRow("caller bold applies to plain pieces") << "a **b** c" << true
                                                         << QStringList{"r[b]:'a '", "r[b]:b", "r[b]:' c'"};
    // These characters must be escaped on saving, or they would read back as elements and
    // entities. The text comes back exactly as given.
    QTest::newRow("markup characters are text") << "<w:r>&amp;\"x\"" << false << QStringList{"r[]:<w:r>&amp;\"x\""};
}

void TestWriter::inlineMarkupRuns()
{
    QFETCH(QString, text);
    QFETCH(bool, bold);
    QFETCH(QStringList, expected);
    R r;
    r.p(text.toStdString(), {.size = 10.5, .bold = bold, .italic = true, .color = NAVY});
    const auto s = docx_test::save_and_read(r, dir_);
    const pugi::xml_node p = blocks(s.body).at(0);
    QCOMPARE(contents(p), expected);
    for (pugi::xml_node run : p.children("w:r")) {
        const pugi::xml_node rpr = run.child("w:rPr");
        // Word stores sizes in half-points: 10.5 points become 21, which whole points could not
        // express.
        QCOMPARE(rpr.child("w:sz").attribute("w:val").as_int(), 21);
        QCOMPARE(q(rpr.child("w:color").attribute("w:val").value()), QStringLiteral("1F3864"));
        // Italic on is a bare element, so a w:val attribute here would mean that it was written in
        // another form.
        QVERIFY(rpr.child("w:i") && !rpr.child("w:i").attribute("w:val"));
    }
}

void TestWriter::headings()
{
    R r;
    r.h1("فصل ۱");
    r.h1("فصل ۲", true);
    r.h2("۲-۱. روش NCEER **نه**");
    const auto s = docx_test::save_and_read(r, dir_);
    const auto b = blocks(s.body);
    // A border's w:sz counts eighths of a point, so 8 is a 1-point rule; w:space is in whole
    // points.
    const std::string rule = R"(<w:pBdr><w:bottom w:val="single" w:sz="8" w:space="4" w:color="2E5597"/></w:pBdr>)";
    QCOMPARE(q(xml_of(b[0].child("w:pPr"))),
             q(canonical(R"(<w:pPr><w:pStyle w:val="Heading1"/><w:pageBreakBefore w:val="0"/>)" + rule +
                         R"(<w:bidi/><w:jc w:val="left"/></w:pPr>)")));
    // The flag turns the break on as a bare element, while the first heading writes w:val="0" and
    // so overrides any break its style might ask for.
    QVERIFY(b[1].child("w:pPr").child("w:pageBreakBefore") && !b[1].child("w:pPr").child("w:pageBreakBefore").attribute("w:val"));
    QCOMPARE(q(xml_of(b[0].child("w:r").child("w:rPr"))),
             q(canonical(std::string("<w:rPr>") + FONTS +
                         R"(<w:b/><w:bCs/><w:i w:val="0"/><w:color w:val="1F3864"/><w:sz w:val="32"/><w:szCs w:val="32"/><w:rtl/></w:rPr>)")));
    // Neither spacing nor keepNext is repeated in the paragraph, so the values of the Heading2
    // style apply.
    QCOMPARE(q(xml_of(b[2].child("w:pPr"))),
             q(canonical(R"(<w:pPr><w:pStyle w:val="Heading2"/><w:bidi/><w:jc w:val="left"/></w:pPr>)")));
    // 27 half-points are 13.5 points, against 32, or 16 points, for the level above.
    QCOMPARE(q(xml_of(b[2].child("w:r").child("w:rPr"))),
             q(canonical(std::string("<w:rPr>") + FONTS +
                         R"(<w:b/><w:bCs/><w:i w:val="0"/><w:color w:val="2E5597"/><w:sz w:val="27"/><w:szCs w:val="27"/><w:rtl/></w:rPr>)")));
    // Asterisks stay literal here: heading text is split into Latin and Persian runs but not read
    // for bold markup.
    QCOMPARE(contents(b[2]), (QStringList{u("r[b,rtl]:'۲-۱. روش '"), u("r[b,en]:\u2066NCEER\u2069"),
                                          u("r[b,rtl]:\u200F **نه**")}));
}

void TestWriter::bulletNumberedNote()
{
    R r;
    r.bullet("مورد **مهم**");
    r.numbered(2, "text");
    r.numbered(12, "**گام**");
    r.note("یادداشت");
    const auto s = docx_test::save_and_read(r, dir_);
    const auto b = blocks(s.body);
    // List items stand closer than body paragraphs, with 60 twips or 3 points after them. The
    // bullet itself comes from the style's numbering.
    QCOMPARE(q(xml_of(b[0].child("w:pPr"))),
             q(canonical(R"(<w:pPr><w:pStyle w:val="ListBullet"/><w:keepNext w:val="0"/><w:bidi/><w:spacing w:before="0" w:after="60"/><w:jc w:val="both"/></w:pPr>)")));
    QCOMPARE(contents(b[0]), (QStringList{u("r[rtl]:'مورد '"), u("r[b,rtl]:مهم")}));
    QCOMPARE(b[0].child("w:r").child("w:rPr").child("w:sz").attribute("w:val").as_int(), 24);

    // Numbered items carry no list style: their number is ordinary text, so Word won't renumber
    // them and the caller has to pass the right value.
    QVERIFY(!b[1].child("w:pPr").child("w:pStyle"));
    QCOMPARE(b[1].child("w:pPr").child("w:spacing").attribute("w:after").as_int(), 60);
    // The item's text is purely Latin, but the number in front is in Persian digits, which makes
    // the paragraph Persian and sets "text" off as an isolated run.
    QCOMPARE(contents(b[1]), (QStringList{u("r[rtl]:'۲. '"), u("r[en]:\u2066text\u2069")}));
    QCOMPARE(contents(b[2]), (QStringList{u("r[rtl]:'۱۲. '"), u("r[b,rtl]:گام")}));

    // The note is italic in both scripts through w:i and w:iCs, grey, 9.5 points high and followed
    // by 8 points of space.
    QCOMPARE(q(xml_of(b[3])),
             q(canonical(std::string(R"(<w:p><w:pPr><w:keepNext w:val="0"/><w:bidi/><w:spacing w:before="0" w:after="160"/><w:jc w:val="both"/></w:pPr><w:r><w:rPr>)") +
                         FONTS + R"(<w:b w:val="0"/><w:i/><w:iCs/><w:color w:val="555555"/><w:sz w:val="19"/><w:szCs w:val="19"/><w:rtl/></w:rPr><w:t>یادداشت</w:t></w:r></w:p>)")));
}

void TestWriter::pageBreak()
{
    R r;
    r.page_break();
    const auto s = docx_test::save_and_read(r, dir_);
    // The break sits in a paragraph of its own, without the w:pPr that text paragraphs get.
    QCOMPARE(q(xml_of(blocks(s.body).at(0))), q(canonical(R"(<w:p><w:r><w:br w:type="page"/></w:r></w:p>)")));
}

void TestWriter::captionsNumberIndependently()
{
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::blue);
    const QString png = dir_.filePath("c.png");
    QVERIFY(img.save(png, "PNG"));

    R r;
    // The calls give five blocks: two table captions at 0 and 1, the picture at 2 with its caption
    // at 3, and the equation at 4. The indexes below depend on this order.
    r.table_caption("اول");
    r.table_caption("**B** {{FS}}");
    r.figure(png.toStdString(), 5, "نمودار");
    r.eq(mr("x"));
    // Each kind is counted separately: the figure is number 1 although two table captions come
    // before it.
    QCOMPARE(r.tn, 2);
    QCOMPARE(r.fn, 1);
    QCOMPARE(r.en, 1);
    const auto s = docx_test::save_and_read(r, dir_);
    const auto b = blocks(s.body);
    QCOMPARE(contents(b[0]), QStringList{u("r[b,rtl]:جدول ۱ – اول")});
    // The number is in Persian digits, and since the prefix is Persian, the Latin B is isolated
    // and followed by a mark as in body text.
    QCOMPARE(contents(b[1]), (QStringList{u("r[b,rtl]:'جدول ۲ – '"), u("r[b,en]:\u2066B\u2069"), u("r[b,rtl]:'\u200F '"), "math:FS"}));
    // A table caption stands above its table, so keepNext holds the two on one page.
    QCOMPARE(q(xml_of(b[0].child("w:pPr"))),
             q(canonical(R"(<w:pPr><w:keepNext/><w:bidi/><w:spacing w:before="120" w:after="60"/><w:jc w:val="center"/></w:pPr>)")));
    const pugi::xml_node rpr = b[0].child("w:r").child("w:rPr");
    QCOMPARE(rpr.child("w:sz").attribute("w:val").as_int(), 21);
    QCOMPARE(q(rpr.child("w:color").attribute("w:val").value()), QStringLiteral("1F3864"));

    QCOMPARE(contents(b[3]), QStringList{u("r[b,rtl]:شکل ۱ – نمودار")});
    // The figure's caption comes after the picture, so it need not hold on to what follows; the
    // picture's own paragraph has keepNext instead.
    QCOMPARE(q(xml_of(b[3].child("w:pPr"))),
             q(canonical(R"(<w:pPr><w:keepNext w:val="0"/><w:bidi/><w:spacing w:before="0" w:after="200"/><w:jc w:val="center"/></w:pPr>)")));
    QCOMPARE(q(docx_test::text_of(b[4])), u("(۱)"));
}

void TestWriter::figureSizeAndPart()
{
    QImage img(300, 150, QImage::Format_ARGB32);
    img.fill(Qt::red);
    // The name contains characters that are special in XML; written unescaped into an attribute
    // they would make the part unreadable.
    const QString png = dir_.filePath("fig <&>.png");
    QVERIFY(img.save(png, "PNG"));

    R r;
    r.figure(png.toStdString(), 16, "a");
    r.figure(png.toStdString(), 3.5, "b");
    const auto s = docx_test::save_and_read(r, dir_);
    const auto b = blocks(s.body);
    const pugi::xml_node p = b[0];
    QCOMPARE(q(xml_of(p.child("w:pPr"))), q(canonical(R"(<w:pPr><w:keepNext/><w:jc w:val="center"/></w:pPr>)")));
    const pugi::xml_node extent = p.select_node(".//wp:inline/wp:extent").node();
    // Drawing sizes are in EMU, 360000 to the centimetre: 16 × 360000 = 5760000. The height
    // follows from the pixels, 16 × 150 / 300 = 8 cm.
    QCOMPARE(extent.attribute("cx").as_llong(), 5760000LL);  // 16 cm
    QCOMPARE(extent.attribute("cy").as_llong(), 2880000LL);  // 8 cm: aspect kept
    const pugi::xml_node ext2 = b[2].select_node(".//wp:inline/wp:extent").node();
    // 3.5 cm gives 1260000, so a fractional width must not be cut to whole centimetres before
    // scaling.
    QCOMPARE(ext2.attribute("cx").as_llong(), 1260000LL);
    QCOMPARE(ext2.attribute("cy").as_llong(), 630000LL);

    // The blip names a relationship whose target is the stored image.
    const std::string rid = p.select_node(".//a:blip").node().attribute("r:embed").value();
    const pugi::xml_document rels = s.part("word/_rels/document.xml.rels");
    const pugi::xml_node rel = rels.document_element().find_child_by_attribute("Relationship", "Id", rid.c_str());
    QVERIFY(rel);
    // The relationship's target is relative to the folder of document.xml, while the parts are
    // keyed by their full path in the package.
    const std::string target = "word/" + std::string(rel.attribute("Target").value());
    QVERIFY(s.parts.count(target));
    QImage stored;
    QVERIFY(stored.loadFromData(QByteArray::fromStdString(s.parts.at(target)), "PNG"));
    // The stored picture keeps its 300 by 150 pixels; only the extent scales it on the page.
    QCOMPARE(stored.size(), QSize(300, 150));
    const std::string rid2 = b[2].select_node(".//a:blip").node().attribute("r:embed").value();
    // Placing the same file twice must give each drawing a relationship of its own.
    QVERIFY(rid2 != rid);
    const pugi::xml_document types = s.part("[Content_Types].xml");
    // A package has to declare a content type for every part; without one for png Word reports the
    // file as damaged.
    QVERIFY(types.document_element().find_child_by_attribute("Default", "Extension", "png"));
}

void TestWriter::figureFromMemory()
{
    // A picture handed over as PNG bytes lands exactly as one read from a file.
    QImage img(300, 150, QImage::Format_RGB32);
    img.fill(Qt::green);
    const QString png = dir_.filePath("memory.png");
    QVERIFY(img.save(png, "PNG"));
    QFile file(png);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::string bytes = file.readAll().toStdString();

    R from_file;
    from_file.figure(png.toStdString(), 16, "a");
    R from_memory;
    // The PngBytes wrapper tells picture data from a file path, since both are held in a
    // std::string.
    from_memory.figure(report_docx::PngBytes{bytes}, 16, "a");
    QCOMPARE(from_memory.fn, 1);
    const auto a = docx_test::save_and_read(from_file, dir_);
    const auto b = docx_test::save_and_read(from_memory, dir_);
    // Equal bodies mean that size, identifiers and relationship names don't depend on where the
    // picture came from.
    QCOMPARE(q(xml_of(a.body)), q(xml_of(b.body)));
    // The bytes go in as they are. Decoding and saving again could give the same picture with
    // different bytes.
    QVERIFY(b.parts.at("word/media/image1.png") == bytes);

    R bad;
    // Data that isn't PNG and a width of zero are both refused by an exception.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, bad.figure(report_docx::PngBytes{"GIF89a not a PNG"}, 10, "x"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, bad.figure(report_docx::PngBytes{bytes}, 0, "x"));
    // A refused figure must leave no trace: the number is not used up and the body stays empty, so
    // a caller who catches the exception can go on.
    QCOMPARE(bad.fn, 0);
    QVERIFY(docx_test::blocks(docx_test::save_and_read(bad, dir_).body).empty());
}

void TestWriter::headerAndFooter()
{
    R r;
    r.header_footer("گزارش <روانگرایی> & \"ساختگاه\"");
    const auto s = docx_test::save_and_read(r, dir_);
    const pugi::xml_node sect = s.body.child("w:sectPr");
    // titlePg asks for a separate first page. With no header reference of type "first" Word leaves
    // that page's header blank.
    QVERIFY(sect.child("w:titlePg"));
    QVERIFY2(!sect.find_child_by_attribute("w:headerReference", "w:type", "first"), "the cover shows no header");
    const pugi::xml_node href = sect.find_child_by_attribute("w:headerReference", "w:type", "default");
    const pugi::xml_node fref = sect.find_child_by_attribute("w:footerReference", "w:type", "default");
    QVERIFY(href && fref);

    const pugi::xml_document rels = s.part("word/_rels/document.xml.rels");
    // Follows the r:id of a reference through the relationships to the part's path, so the test
    // doesn't rely on the name given to the header or footer part.
    auto target_of = [&](pugi::xml_node ref) {
        return "word/" + std::string(rels.document_element()
                                         .find_child_by_attribute("Relationship", "Id", ref.attribute("r:id").value())
                                         .attribute("Target").value());
    };
    const pugi::xml_document hdr = s.part(target_of(href));
    const pugi::xml_node hp = hdr.document_element().child("w:p");
    // The title comes back as text, with its angle brackets and ampersand escaped. Quotes need no
    // escaping inside an element. The rule below the header is 4 eighths, or half a point, thick.
    QCOMPARE(q(xml_of(hp)),
             q(canonical(std::string(R"(<w:p><w:pPr><w:pStyle w:val="Header"/><w:pBdr><w:bottom w:val="single" w:sz="4" w:space="2" w:color="A6B8CC"/></w:pBdr><w:bidi/><w:jc w:val="left"/></w:pPr><w:r><w:rPr>)") +
                         FONTS + R"(<w:b w:val="0"/><w:i w:val="0"/><w:color w:val="555555"/><w:sz w:val="18"/><w:szCs w:val="18"/><w:rtl/></w:rPr><w:t>گزارش &lt;روانگرایی&gt; &amp; "ساختگاه"</w:t></w:r></w:p>)")));

    const pugi::xml_document ftr = s.part(target_of(fref));
    const pugi::xml_node fp = ftr.document_element().child("w:p");
    QCOMPARE(q(fp.child("w:pPr").child("w:jc").attribute("w:val").value()), QStringLiteral("center"));
    QCOMPARE(q(fp.child("w:fldSimple").attribute("w:instr").value()), QStringLiteral("PAGE"));
    // The "1" is only the stored result of the PAGE field; Word replaces it with the real number
    // on each page.
    QCOMPARE(q(docx_test::text_of(fp.child("w:fldSimple"))), QStringLiteral("1"));
    // The page number is Persian text, so that it takes Persian digits.
    const pugi::xml_node page_rpr = fp.child("w:fldSimple").child("w:r").child("w:rPr");
    QVERIFY(fp.child("w:pPr").child("w:bidi") && page_rpr.child("w:rtl"));
    // Word chooses digit shapes by the run's complex-script language, so fa-IR here does the
    // reverse of the en-US that keeps digits Latin in body text.
    QCOMPARE(q(page_rpr.child("w:lang").attribute("w:bidi").value()), QStringLiteral("fa-IR"));
}

QTEST_GUILESS_MAIN(TestWriter)
#include "tst_writer.moc"
