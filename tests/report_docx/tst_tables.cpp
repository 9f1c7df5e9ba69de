// Data tables and numbered equations, read back from saved packages.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QTemporaryDir>
#include <QTest>

#include "docx_testkit.h"
#include "shared_tools.h"
#include "report_docx/body.h"
#include "report_docx/omml.h"
#include "report_docx/r.h"

using namespace report_docx;
using docx_test::blocks;
using docx_test::canonical;
using docx_test::xml_of;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

/// Contrast ratio of two colours given as six hex digits (WCAG 2).
double contrast(const std::string& hex_a, const std::string& hex_b)
{
    const auto luminance = [](const std::string& hex) {
        const Rgb c = Rgb::from_hex(hex);
        const auto channel = [](unsigned char v8) {
            const double v = v8 / 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
    };
    const std::string a = hex_a, b = hex_b;
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<pugi::xml_node> rows_of(pugi::xml_node tbl)
{
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node tr : tbl.children("w:tr")) out.push_back(tr);
    return out;
}

std::vector<pugi::xml_node> cells_of(pugi::xml_node tr)
{
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node tc : tr.children("w:tc")) out.push_back(tc);
    return out;
}

QString fill_of(pugi::xml_node tc) { return q(tc.child("w:tcPr").child("w:shd").attribute("w:fill").value()); }

// Fills of the data rows, row by row: "FFFFFF,FFFFFF|F5F8FB,F5F8FB".
QString data_fills(pugi::xml_node tbl)
{
    QStringList rows;
    const auto trs = rows_of(tbl);
    for (size_t i = 1; i < trs.size(); ++i) {
        QStringList fills;
        for (pugi::xml_node tc : cells_of(trs[i])) fills << fill_of(tc);
        rows << fills.join(',');
    }
    return rows.join('|');
}

const std::vector<Cell> HEAD{"a", "b"};
const std::vector<std::vector<Cell>> THREE_ROWS{{"1", "2"}, {"3", "4"}, {"5", "6"}};

}  // namespace

class TestTables : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanupTestCase();
    void tableStructure();
    void fills_data();
    void fills();
    void flagCallbackArguments();
    void cellLinesAndDirection();
    void mathAsRuns_data();
    void mathAsRuns();
    void widthsInTwips_data();
    void widthsInTwips();
    void rejectedTables();
    void equations();
    void longTableSameAsShort();
    void finishedPartsKeptAsText();

private:
    QTemporaryDir dir_;
};

void TestTables::init() { QVERIFY(dir_.isValid()); }

void TestTables::cleanupTestCase()
{
    QString message;
    bool absent = false;
    const bool ok = docx_test::validate_saved(message, absent);
    if (absent)
        qWarning("docx-validate not found under %s; saved packages not schema-checked", qPrintable(testkit::shared_dir()));
    QVERIFY2(ok, qPrintable(message));
}

void TestTables::tableStructure()
{
    R r;
    r.table({"FS", "NCEER"}, {{"1.2"}}, {3, 7});
    r.table({"x"}, {}, {1});
    const auto s = docx_test::save_and_read(r, dir_);
    const auto b = blocks(s.body);
    QCOMPARE(b.size(), size_t(4));  // table, spacer, table, spacer
    QCOMPARE(q(b[0].name()), QStringLiteral("w:tbl"));
    QCOMPARE(q(xml_of(b[1])), q(canonical(R"(<w:p><w:pPr><w:spacing w:after="40"/></w:pPr></w:p>)")));
    QCOMPARE(q(b[2].name()), QStringLiteral("w:tbl"));
    QCOMPARE(q(xml_of(b[3])), q(canonical(R"(<w:p><w:pPr><w:spacing w:after="40"/></w:pPr></w:p>)")));

    // Right to left, laid out at the given widths, framed on every side and
    // between the cells; the element order is the validator's check.
    const pugi::xml_node tblpr = b[0].child("w:tblPr");
    QVERIFY(tblpr.child("w:bidiVisual"));
    QCOMPARE(q(tblpr.child("w:tblLayout").attribute("w:type").value()), QStringLiteral("fixed"));
    QCOMPARE(q(tblpr.child("w:jc").attribute("w:val").value()), QStringLiteral("center"));
    for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
        const pugi::xml_node border = tblpr.child("w:tblBorders").child((std::string("w:") + side).c_str());
        QVERIFY2(q(border.attribute("w:val").value()) == "single" && border.attribute("w:sz").as_int() > 0, side);
        QVERIFY2(contrast(border.attribute("w:color").value(), "FFFFFF") >= 1.5, side); // seen on the white page
    }

    // The header row repeats on every page; no row breaks across pages.
    const auto trs = rows_of(b[0]);
    QCOMPARE(trs.size(), size_t(2));
    QCOMPARE(q(xml_of(trs[0].child("w:trPr"))), q(canonical("<w:trPr><w:cantSplit/><w:tblHeader/></w:trPr>")));
    QCOMPARE(q(xml_of(trs[1].child("w:trPr"))), q(canonical("<w:trPr><w:cantSplit/></w:trPr>")));

    // Widths 3 : 7 of the text width (A4 less two 2 cm margins: 9638 twips).
    const auto head = cells_of(trs[0]);
    const auto data = cells_of(trs[1]);
    const int w0 = head[0].child("w:tcPr").child("w:tcW").attribute("w:w").as_int();
    const int w1 = data[1].child("w:tcPr").child("w:tcW").attribute("w:w").as_int();
    QVERIFY2(std::abs(w0 + w1 - 9638) <= 2 && std::abs(w0 * 7 - w1 * 3) <= 10, qPrintable(QString("%1 + %2").arg(w0).arg(w1)));
    // A header cell: bold text, centred, at least 7 pt in both scripts, that
    // reads on its fill.
    const pugi::xml_node head_rpr = head[0].child("w:p").child("w:r").child("w:rPr");
    QCOMPARE(q(docx_test::text_of(head[0])), QStringLiteral("FS"));
    QCOMPARE(q(head[0].child("w:p").child("w:pPr").child("w:jc").attribute("w:val").value()), QStringLiteral("center"));
    QVERIFY(head[0].child("w:p").child("w:pPr").child("w:keepNext"));  // a short table stays on one page
    QVERIFY(head_rpr.child("w:b") && head_rpr.child("w:bCs"));
    QCOMPARE(q(head_rpr.child("w:rFonts").attribute("w:cs").value()), QStringLiteral("B Nazanin"));
    const int half_points = head_rpr.child("w:sz").attribute("w:val").as_int();
    QVERIFY(half_points >= 14);
    QCOMPARE(head_rpr.child("w:szCs").attribute("w:val").as_int(), half_points);
    const std::string head_fill = fill_of(head[0]).toStdString();
    const std::string head_text = head_rpr.child("w:color").attribute("w:val").value();
    QVERIFY2(contrast(head_text, head_fill) >= 4.5, (head_text + " on " + head_fill).c_str());
    // A short row leaves its last cell bare; data text is plain and black.
    QCOMPARE(q(xml_of(data[1])), q(canonical(R"(<w:tc><w:tcPr><w:tcW w:w="6746" w:type="dxa"/></w:tcPr><w:p/></w:tc>)")));
    const pugi::xml_node data_rpr = data[0].child("w:p").child("w:r").child("w:rPr");
    QVERIFY(!data_rpr.child("w:color"));
    QCOMPARE(q(data_rpr.child("w:b").attribute("w:val").value()), QStringLiteral("0"));
}

void TestTables::fills_data()
{
    QTest::addColumn<bool>("first_col_shade");
    QTest::addColumn<bool>("with_flag");
    QTest::addColumn<QString>("expected");
    QTest::newRow("banding: first data row white") << false << false << "FFFFFF,FFFFFF|F5F8FB,F5F8FB|FFFFFF,FFFFFF";
    QTest::newRow("first column shade over banding") << true << false << "DCE6F1,FFFFFF|DCE6F1,F5F8FB|DCE6F1,FFFFFF";
    QTest::newRow("callback over shade and banding") << true << true << "DCE6F1,FFFFFF|F8D7DA,F5F8FB|DCE6F1,F8D7DA";
}

void TestTables::fills()
{
    QFETCH(bool, first_col_shade);
    QFETCH(bool, with_flag);
    QFETCH(QString, expected);
    TableOptions opt{.first_col_shade = first_col_shade};
    // Flags cells "3" and "6"; the header cell "a" would be flagged too if
    // the header were ever passed; "" (nothing) keeps the fill.
    if (with_flag)
        opt.flag = [](const std::string& text, int, int) -> std::optional<std::string> {
            if (text == "3" || text == "6" || text == "a") return "F8D7DA";
            if (text == "1") return std::string();
            return std::nullopt;
        };
    R r;
    const pugi::xml_node tbl = r.table(HEAD, THREE_ROWS, {1, 1}, opt);
    QCOMPARE(data_fills(tbl), expected);
    const auto head = cells_of(rows_of(tbl)[0]);
    QCOMPARE(fill_of(head[0]), QStringLiteral("1F3864"));
    QCOMPARE(q(head[0].child("w:p").child("w:r").child("w:rPr").child("w:color").attribute("w:val").value()),
             QStringLiteral("FFFFFF"));
    docx_test::save_and_read(r, dir_);
}

void TestTables::flagCallbackArguments()
{
    QStringList calls;
    TableOptions opt;
    opt.flag = [&](const std::string& text, int ci, int ri) -> std::optional<std::string> {
        calls << QStringLiteral("%1@%2,%3").arg(QString::fromStdString(text)).arg(ci).arg(ri);
        return std::nullopt;
    };
    R r;
    r.table({"h1", "h2", "h3"},
            {{"t", math(mr("x")), std::vector<Line>{"l1", "l2"}}, {"u"}}, {1, 1, 1}, opt);
    QCOMPARE(calls, (QStringList{"t@0,0", "@1,0", "@2,0", "u@0,1"}));
}

namespace {
/// Whether some math run in the cell carries a colour.
bool d_math_colored(pugi::xml_node tc)
{
    for (pugi::xpath_node x : tc.select_nodes(".//m:r"))
        if (x.node().child("w:rPr").child("w:color"))
            return true;
    return false;
}
}  // namespace

void TestTables::cellLinesAndDirection()
{
    R r;
    const pugi::xml_node tbl = r.table(
        {std::vector<Line>{"FS", "NCEER"}, std::vector<Line>{math(SVE), "kPa"}, "لایه"},
        {{"ماسه", "12", math(N160)}, {"SM رس", "a b", std::vector<Line>{"عمق", math(mr("z"))}}}, {1, 1, 1},
        {.size = 10, .bold_first = true, .text_left = true});
    const auto trs = rows_of(tbl);

    // Header: a two-line cell gives two centred bold white paragraphs.
    const auto head = cells_of(trs[0]);
    std::vector<pugi::xml_node> ps;
    for (pugi::xml_node p : head[0].children("w:p")) ps.push_back(p);
    QCOMPARE(ps.size(), size_t(2));
    for (pugi::xml_node p : ps) {
        QCOMPARE(q(p.child("w:pPr").child("w:jc").attribute("w:val").value()), QStringLiteral("center"));
        QCOMPARE(q(p.child("w:pPr").child("w:spacing").attribute("w:line").value()), QStringLiteral("240"));
        const pugi::xml_node rpr = p.child("w:r").child("w:rPr");
        QVERIFY(rpr.child("w:b") && !rpr.child("w:b").attribute("w:val"));
        QCOMPARE(q(rpr.child("w:color").attribute("w:val").value()), QStringLiteral("FFFFFF"));
        QCOMPARE(rpr.child("w:sz").attribute("w:val").as_int(), 20);
    }
    QCOMPARE(q(docx_test::text_of(ps[1])), QStringLiteral("NCEER"));
    // Equation over a unit: in the header the equation is written as white
    // text runs (σ, then v' lowered), centred, without bidi: office software
    // that makes formula objects of equations draws them black on the navy.
    const pugi::xml_node eq_p = head[1].child("w:p");
    QVERIFY(!eq_p.child("m:oMath") && !eq_p.child("w:pPr").child("w:bidi"));
    QCOMPARE(q(eq_p.child("w:pPr").child("w:jc").attribute("w:val").value()), QStringLiteral("center"));
    QStringList eq_runs;
    for (pugi::xml_node run : eq_p.children("w:r")) {
        const pugi::xml_node rpr = run.child("w:rPr");
        QCOMPARE(q(rpr.child("w:color").attribute("w:val").value()), QStringLiteral("FFFFFF"));
        QCOMPARE(rpr.child("w:sz").attribute("w:val").as_int(), 20);
        eq_runs << QString::fromUtf8(run.child("w:t").text().get()) + "|"
                       + QString::fromUtf8(rpr.child("w:vertAlign").attribute("w:val").value());
    }
    QCOMPARE(eq_runs, QStringList({QString::fromUtf8("\xCF\x83|"), "v'|subscript"}));
    // A cell of Latin text alone needs no language mark for its digits.
    QVERIFY(!cells_of(trs[1])[1].child("w:p").child("w:r").child("w:rPr").child("w:lang"));
    // Data maths keep Word's default colour.
    QVERIFY(!d_math_colored(cells_of(trs[1])[2]));
    // A Persian header cell stays centred, with bidi and an rtl run.
    const pugi::xml_node fa_head = head[2].child("w:p");
    QCOMPARE(q(fa_head.child("w:pPr").child("w:jc").attribute("w:val").value()), QStringLiteral("center"));
    QVERIFY(fa_head.child("w:pPr").child("w:bidi") && fa_head.child("w:r").child("w:rPr").child("w:rtl"));

    // Data: Persian text at the start edge ("left"), Latin centred without bidi.
    const auto d1 = cells_of(trs[1]);
    const pugi::xml_node fa_p = d1[0].child("w:p");
    QCOMPARE(q(fa_p.child("w:pPr").child("w:jc").attribute("w:val").value()), QStringLiteral("left"));
    QVERIFY(fa_p.child("w:pPr").child("w:bidi") && fa_p.child("w:r").child("w:rPr").child("w:rtl"));
    QVERIFY2(!fa_p.child("w:r").child("w:rPr").child("w:b").attribute("w:val"), "bold_first makes column 0 bold");
    const pugi::xml_node num_p = d1[1].child("w:p");
    QCOMPARE(q(num_p.child("w:pPr").child("w:jc").attribute("w:val").value()), QStringLiteral("center"));
    QVERIFY(!num_p.child("w:pPr").child("w:bidi") && !num_p.child("w:r").child("w:rPr").child("w:rtl"));
    QCOMPARE(q(num_p.child("w:r").child("w:rPr").child("w:b").attribute("w:val").value()), QStringLiteral("0"));
    QVERIFY(d1[2].child("w:p").child("m:oMath"));
    // Mixed Persian and Latin counts as Persian; a list mixes both kinds.
    const auto d2 = cells_of(trs[2]);
    QCOMPARE(q(d2[0].child("w:p").child("w:pPr").child("w:jc").attribute("w:val").value()), QStringLiteral("left"));
    std::vector<pugi::xml_node> lines;
    for (pugi::xml_node p : d2[2].children("w:p")) lines.push_back(p);
    QCOMPARE(lines.size(), size_t(2));
    QVERIFY(lines[0].child("w:r") && lines[1].child("m:oMath"));
    docx_test::save_and_read(r, dir_);
}

void TestTables::mathAsRuns_data()
{
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QString>("runs");  // text|shift|i, joined by " ; "
    QTest::newRow("nested subscripts stay one level down")
        << QString::fromStdString(N160) << "(|| ; N||i ; 1|subscript| ; )|| ; 60|subscript|";
    QTest::newRow("superscript, fraction, normal text")
        << QString::fromStdString(msup(mr("e"), mr("x")) + mfrac(mr("a"), mr("2")) + mtext(" kPa"))
        << "e||i ; x|superscript|i ; a||i ; /|| ; 2|| ;  kPa||";
    QTest::newRow("delimiters with their own characters")
        << QStringLiteral(R"(<m:d><m:dPr><m:begChr m:val="|"/><m:endChr m:val="|"/></m:dPr><m:e><m:r><m:t>x</m:t></m:r></m:e></m:d>)")
        << "||| ; x||i ; |||";
}

void TestTables::mathAsRuns()
{
    QFETCH(QString, fragment);
    QFETCH(QString, runs);
    pugi::xml_document doc;
    pugi::xml_node para = doc.append_child("w:p");
    const pugi::xml_document eq = omath(fragment.toStdString());
    math_as_runs(eq.document_element(), para, 9, true, "FFFFFF");
    QStringList got;
    for (pugi::xml_node run : para.children("w:r")) {
        const pugi::xml_node rpr = run.child("w:rPr");
        QVERIFY(rpr.child("w:b") && !rpr.child("w:rtl"));
        QCOMPARE(q(rpr.child("w:color").attribute("w:val").value()), QStringLiteral("FFFFFF"));
        const bool italic = rpr.child("w:i") && std::string_view(rpr.child("w:i").attribute("w:val").value()) != "0";
        got << QString::fromUtf8(run.child("w:t").text().get()) + "|"
                   + QString::fromUtf8(rpr.child("w:vertAlign").attribute("w:val").value()) + "|" + (italic ? "i" : "");
    }
    QCOMPARE(got.join(" ; "), runs);
}

void TestTables::widthsInTwips_data()
{
    QTest::addColumn<QList<double>>("weights");
    QTest::addColumn<QList<int>>("twips");
    QTest::newRow("3 and 7: 5.1 and 11.9 cm") << QList<double>{3, 7} << QList<int>{2891, 6746};
    QTest::newRow("1, 1, 2: 4.25, 4.25, 8.5 cm") << QList<double>{1, 1, 2} << QList<int>{2409, 2409, 4819};
    QTest::newRow("one column: 17 cm") << QList<double>{0.4} << QList<int>{9638};
}

void TestTables::widthsInTwips()
{
    QFETCH(QList<double>, weights);
    QFETCH(QList<int>, twips);
    std::vector<Cell> head(static_cast<size_t>(weights.size()), Cell{"h"});
    R r;
    const pugi::xml_node tbl = r.table(head, {head}, std::vector<double>(weights.begin(), weights.end()));
    QList<int> grid;
    for (pugi::xml_node col : tbl.child("w:tblGrid").children("w:gridCol")) grid << col.attribute("w:w").as_int();
    QCOMPARE(grid, twips);
    for (pugi::xml_node tr : rows_of(tbl)) {
        QList<int> cells;
        for (pugi::xml_node tc : cells_of(tr)) cells << tc.child("w:tcPr").child("w:tcW").attribute("w:w").as_int();
        QCOMPARE(cells, twips);
    }
}

void TestTables::rejectedTables()
{
    R r;
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, r.table(HEAD, {{"1", "2", "3"}}, {1, 1}));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, r.table(HEAD, THREE_ROWS, {1}));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, r.table(HEAD, THREE_ROWS, {0, 0}));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, r.table({}, {}, {}));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, r.eq(std::string("<m:r>")));
    const auto s = docx_test::save_and_read(r, dir_);
    QVERIFY2(blocks(s.body).empty(), "a rejected call adds nothing");
    QCOMPARE(r.en, 0);
}

void TestTables::equations()
{
    R r;
    r.p("before");
    r.eq(mr("MSF="), mfrac(mr("1"), mr("2")));
    r.eq(std::vector<std::string>{SV});
    r.table(HEAD, {}, {1, 1});
    r.eq(N160);
    QCOMPARE(r.en, 3);
    const auto s = docx_test::save_and_read(r, dir_);
    const auto b = blocks(s.body);
    QStringList kinds;
    for (pugi::xml_node n : b) kinds << q(n.name());
    QCOMPARE(kinds, (QStringList{"w:p", "w:tbl", "w:tbl", "w:tbl", "w:p", "w:tbl"}));

    const std::string none = [] {
        std::string out = "<w:tblBorders>";
        for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"})
            out += std::string("<w:") + side + R"( w:val="nil"/>)";
        return out + "</w:tblBorders>";
    }();
    QCOMPARE(q(xml_of(b[1].child("w:tblPr"))),
             q(canonical(R"(<w:tblPr><w:bidiVisual/><w:tblW w:w="0" w:type="auto"/><w:jc w:val="center"/>)" + none +
                         R"(<w:tblLayout w:type="fixed"/></w:tblPr>)")));
    QCOMPARE(q(xml_of(b[1].child("w:tblGrid"))),
             q(canonical(R"(<w:tblGrid><w:gridCol w:w="8617"/><w:gridCol w:w="1020"/></w:tblGrid>)")));
    const pugi::xml_node tr = b[1].child("w:tr");
    QVERIFY(!tr.child("w:trPr"));
    const auto cells = cells_of(tr);
    QCOMPARE(cells.size(), size_t(2));
    QCOMPARE(q(xml_of(cells[0].child("w:tcPr"))),
             q(canonical(R"(<w:tcPr><w:tcW w:w="8617" w:type="dxa"/><w:vAlign w:val="center"/></w:tcPr>)")));
    const pugi::xml_node eq_p = cells[0].child("w:p");
    QCOMPARE(q(xml_of(eq_p.child("w:pPr"))), q(canonical(R"(<w:pPr><w:jc w:val="center"/></w:pPr>)")));
    const pugi::xml_node math = eq_p.child("m:oMath");
    QCOMPARE(q(math.first_child().name()), QStringLiteral("m:r"));
    QCOMPARE(q(math.first_child().next_sibling().name()), QStringLiteral("m:f"));
    QCOMPARE(q(xml_of(cells[1])),
             q(canonical(R"(<w:tc><w:tcPr><w:tcW w:w="1020" w:type="dxa"/><w:vAlign w:val="center"/></w:tcPr>)"
                         R"(<w:p><w:pPr><w:bidi/><w:jc w:val="center"/></w:pPr><w:r><w:rPr>)"
                         R"(<w:rFonts w:ascii="Times New Roman" w:hAnsi="Times New Roman" w:eastAsia="Times New Roman" w:cs="B Nazanin"/>)"
                         R"(<w:b w:val="0"/><w:i w:val="0"/><w:sz w:val="22"/><w:szCs w:val="22"/><w:rtl/></w:rPr><w:t>(۱)</w:t></w:r></w:p></w:tc>)")));
    QCOMPARE(q(docx_test::text_of(b[2])), QString::fromUtf8("(۲)"));
    QCOMPARE(q(docx_test::text_of(b[5])), QString::fromUtf8("(۳)"));
}

void TestTables::longTableSameAsShort()
{
    // A long table is written out a slice at a time, not kept as a tree: its
    // rows, properties and place in the body are those the tree would give,
    // flags, equations and Persian cells included.
    std::vector<std::vector<Cell>> rows;
    for (int i = 0; i < 230; ++i)
        rows.push_back({std::to_string(i), i % 3 == 0 ? Cell(math(mr("x"))) : Cell("لایهٔ " + std::to_string(i))});
    const TableOptions opt{.size = 9, .flag = [](const std::string&, int ci, int ri) -> std::optional<std::string> {
                               if (ci == 0 && ri % 7 == 0) return "FFC7CE";
                               return std::nullopt;
                           }, .bold_first = true};
    R whole;
    whole.p("پیش");
    whole.table(HEAD, rows, {1, 2}, opt);
    whole.p("پس");
    R part;
    part.table(HEAD, {rows.begin(), rows.begin() + 100}, {1, 2}, opt);
    const auto a = docx_test::save_and_read(whole, dir_);
    const auto b = docx_test::save_and_read(part, dir_);

    const auto ba = blocks(a.body);
    QCOMPARE(ba.size(), size_t(4));  // paragraph, table, spacer, paragraph
    QCOMPARE(q(docx_test::text_of(ba[0])), QStringLiteral("پیش"));
    QCOMPARE(q(docx_test::text_of(ba[3])), QStringLiteral("پس"));
    const pugi::xml_node short_tbl = blocks(b.body)[0];
    QCOMPARE(q(xml_of(ba[2])), q(xml_of(blocks(b.body)[1])));
    QCOMPARE(q(xml_of(ba[1].child("w:tblPr"))), q(xml_of(short_tbl.child("w:tblPr"))));
    QCOMPARE(q(xml_of(ba[1].child("w:tblGrid"))), q(xml_of(short_tbl.child("w:tblGrid"))));
    const auto long_rows = rows_of(ba[1]);
    const auto short_rows = rows_of(short_tbl);
    QCOMPARE(long_rows.size(), size_t(231));
    QCOMPARE(short_rows.size(), size_t(101));
    // (The short table's last rows are kept together, as a table's last rows are.)
    for (size_t i = 0; i + 4 < short_rows.size(); ++i)
        QCOMPARE(q(xml_of(long_rows[i])), q(xml_of(short_rows[i])));
    // Kept with the next row: the header and first two data rows, and the
    // rows before the last two of the whole table, nothing in between.
    const auto kept = [](pugi::xml_node tr) {
        return static_cast<bool>(tr.child("w:tc").child("w:p").child("w:pPr").child("w:keepNext"));
    };
    for (size_t i = 0; i < long_rows.size(); ++i)
        QVERIFY2(kept(long_rows[i]) == (i <= 2 || (i >= 227 && i < 230)), std::to_string(i).c_str());
    // Past the short table: every row in order, shaded and flagged by its index.
    for (size_t i = 101; i < long_rows.size(); ++i) {
        const auto cells = cells_of(long_rows[i]);
        QCOMPARE(q(docx_test::text_of(cells[0])), QString::number(i - 1));
        const QString expected = (i - 1) % 7 == 0 ? "FFC7CE" : i % 2 == 0 ? "F5F8FB" : "FFFFFF";
        QCOMPARE(fill_of(cells[0]), expected);
    }
    QCOMPARE(ba[1].next_sibling(), ba[2]);
}

void TestTables::finishedPartsKeptAsText()
{
    // A long document keeps its finished parts as text: the document is the
    // one the tree would give, with the contents completed after, a note
    // that keeps the table above it with it, a new page that drops the
    // spacer after a table, and a long table already kept as text.
    std::vector<std::vector<Cell>> many;
    for (int i = 0; i < 120; ++i)
        many.push_back({std::to_string(i), "لایهٔ " + std::to_string(i)});
    const auto write = [&](R& r, bool spool) {
        r.contents("فهرست", "جدول‌ها", "شکل‌ها");
        r.h1("۱. نخست");
        r.p("پیش NCEER");
        r.table_caption("کوتاه");
        r.table(HEAD, THREE_ROWS, {1, 1});
        if (spool)
            r.spool_finished();
        r.note("یادداشت زیر جدول");
        r.table_caption("بلند");
        r.table(HEAD, many, {1, 2});
        r.h2("۱-۱. بخش");
        r.table(HEAD, THREE_ROWS, {1, 1});
        if (spool) {
            r.spool_finished();
            r.spool_finished();  // nothing more to keep as text
        }
        r.h1("۲. دوم", true);
        r.p("پس");
        if (spool)
            r.spool_finished();
        r.complete_contents();
    };
    R tree, text;
    write(tree, false);
    write(text, true);
    const auto a = docx_test::save_and_read(tree, dir_);
    const auto b = docx_test::save_and_read(text, dir_);
    QCOMPARE(q(b.parts.at("word/document.xml")), q(a.parts.at("word/document.xml")));
    // The look-backs took effect on both: the short table's last row is kept
    // with the note, and no spacer stands before the new page's heading.
    const auto bb = blocks(b.body);
    QVERIFY(std::any_of(bb.begin(), bb.end(), [](pugi::xml_node n) {
        return docx_test::text_of(n) == "۲. دوم" && std::string_view(n.previous_sibling().name()) == "w:tbl";
    }));
    const auto first_table = std::find_if(bb.begin(), bb.end(), [](pugi::xml_node n) {
        return std::string_view(n.name()) == "w:tbl";
    });
    QVERIFY(first_table != bb.end());
    for (pugi::xml_node tr : rows_of(*first_table))
        QVERIFY(tr.child("w:tc").child("w:p").child("w:pPr").child("w:keepNext"));
}

QTEST_GUILESS_MAIN(TestTables)
#include "tst_tables.moc"
