// Office Math fragments: escaping, structure, the prebuilt symbols, the
// inline table and the oMath wrapper.

#include <QTest>

#include <pugixml.hpp>

#include "report_docx/omml.h"

using namespace report_docx;

namespace {

// The fragment parsed inside a root that declares m; blank-only text kept.
pugi::xml_document parse_fragment(const std::string& f)
{
    // The wrapping root gives a fragment of several siblings, or of bare text, the single document
    // element that XML needs.
    pugi::xml_document d;
    const std::string xml = std::string("<root xmlns:m=\"") + OMML_NS + "\">" + f + "</root>";
    // load_string parses its own copy, so xml may go out of scope while d is returned.
    // parse_ws_pcdata keeps text made only of blanks, which parse_default drops; without it a run
    // of blanks would read back empty and stray blanks between elements would go unnoticed.
    const auto res = d.load_string(xml.c_str(), pugi::parse_default | pugi::parse_ws_pcdata);
    // QVERIFY returns from a void function, so it cannot be used in this helper. qFatal ends the
    // whole test program, not just the current row.
    if (!res) qFatal("fragment is not well-formed: %s", f.c_str());
    return d;
}

// A compact reading of a fragment: element local names with their children
// in brackets, run texts in quotes, e.g. sSub[e[r"N"]sub[r"1"]].
std::string shape(pugi::xml_node n)
{
    std::string out;
    for (pugi::xml_node c : n.children()) {
        if (c.type() != pugi::node_element) {
            // Text between elements is marked rather than skipped, so a stray blank or unescaped
            // text changes the shape and fails the comparison. The text of a run does not come
            // here, because runs are not descended into.
            out += "#text";
            continue;
        }
        std::string name = c.name();
        // "m:sSub" has its colon at 1, so substr(2) leaves "sSub". With no prefix find gives npos,
        // and npos + 1 wraps to 0, which keeps the whole name.
        name = name.substr(name.find(':') + 1);
        if (name == "r") {
            // Only the first m:t of a run is read. Run properties and attributes do not appear in
            // a shape, so tests that care about them compare the raw strings.
            out += "r\"" + std::string(c.child("m:t").text().get()) + "\"";
        } else {
            out += name + "[" + shape(c) + "]";
        }
    }
    return out;
}

// The temporary document lives until the end of the full expression, which keeps the node valid
// while shape walks it. The result is a string of its own.
std::string shape_of(const std::string& fragment) { return shape(parse_fragment(fragment).document_element()); }

}  // namespace

// Qt Test runs the private slots in the order declared. A slot with a _data partner runs once for
// each row the partner adds, and its QFETCH names and types must agree with the addColumn calls
// there.
class TestOmml : public QObject {
    Q_OBJECT
private slots:
    void mrEscapesAndPreserves_data();
    void mrEscapesAndPreserves();
    void builders_data();
    void builders();
    void inlineTable_data();
    void inlineTable();
    void prebuiltSymbolsMatchBuilders();
    void omathWrapper();
    void omathRejectsBrokenMarkup();
};

void TestOmml::mrEscapesAndPreserves_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("markup");  // expected content of m:t as written
    QTest::addColumn<QString>("value");   // the text read back
    QTest::newRow("less-than escaped, ≤ kept") << QString::fromUtf8("9.15<z≤23 m")
                                               << QString::fromUtf8("9.15&lt;z≤23 m") << QString::fromUtf8("9.15<z≤23 m");
    QTest::newRow("ampersand and greater-than") << "a&b>c" << "a&amp;b&gt;c" << "a&b>c";
    QTest::newRow("quotes stay") << "v' \"x\"" << "v' \"x\"" << "v' \"x\"";
    QTest::newRow("leading and trailing blanks") << "   =   " << "   =   " << "   =   ";
    QTest::newRow("control characters dropped") << QString("a") + QChar(1) + "b" + QChar(0x1F) << "ab" << "ab";
    // Written raw, this text would close the run and add an element x beside it. Escaped, it stays
    // the text of one m:t and reads back unchanged.
    QTest::newRow("markup cannot break out") << "</m:t></m:r><x/>" << "&lt;/m:t&gt;&lt;/m:r&gt;&lt;x/&gt;"
                                             << "</m:t></m:r><x/>";
}

void TestOmml::mrEscapesAndPreserves()
{
    QFETCH(QString, text);
    QFETCH(QString, markup);
    QFETCH(QString, value);
    const std::string f = mr(text.toStdString());
    // The whole string is compared, so the attribute xml:space="preserve" is checked too; it asks
    // XML readers to keep leading and trailing blanks. Parsing the run afterwards shows that the
    // escaping can be undone.
    QCOMPARE(QString::fromStdString(f),
             QStringLiteral("<m:r><m:t xml:space=\"preserve\">") + markup + QStringLiteral("</m:t></m:r>"));
    const pugi::xml_document d = parse_fragment(f);
    QCOMPARE(QString::fromUtf8(d.document_element().child("m:r").child("m:t").text().get()), value);
}

void TestOmml::builders_data()
{
    QTest::addColumn<std::string>("fragment");
    QTest::addColumn<QString>("expected");
    QTest::newRow("msub") << msub(mr("a"), mr("b")) << QString::fromUtf8(R"(sSub[e[r"a"]sub[r"b"]])");
    QTest::newRow("msup") << msup(mr("a"), mr("2")) << QString::fromUtf8(R"(sSup[e[r"a"]sup[r"2"]])");
    QTest::newRow("mfrac") << mfrac(mr("n"), mr("d")) << QString::fromUtf8(R"(f[num[r"n"]den[r"d"]])");
    QTest::newRow("mpar") << mpar(mr("x")) << QString::fromUtf8(R"(d[e[r"x"]])");
    QTest::newRow("S") << S("r", "d") << QString::fromUtf8(R"(sSub[e[r"r"]sub[r"d"]])");
    // Fragments are plain strings, so an operand may be several of them joined with +. All three
    // pieces must end up as siblings inside num.
    QTest::newRow("operand of several pieces") << mfrac(S("a", "1") + mr("+") + S("b", "2"), mr("c"))
                                               << QString::fromUtf8(R"(f[num[sSub[e[r"a"]sub[r"1"]]r"+"sSub[e[r"b"]sub[r"2"]]]den[r"c"]])");
    QTest::newRow("N160") << N160 << QString::fromUtf8(R"(sSub[e[d[e[sSub[e[r"N"]sub[r"1"]]]]]sub[r"60"]])");
    QTest::newRow("N160CS") << N160CS << QString::fromUtf8(R"(sSub[e[d[e[sSub[e[r"N"]sub[r"1"]]]]]sub[r"60cs"]])");
    QTest::newRow("SV") << SV << QString::fromUtf8("sSub[e[r\"\u03C3\"]sub[r\"v\"]]");
    QTest::newRow("SVE") << SVE << QString::fromUtf8("sSub[e[r\"\u03C3\"]sub[r\"v'\"]]");
}

void TestOmml::builders()
{
    QFETCH(std::string, fragment);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(shape_of(fragment)), expected);
    // The second search also matches a run holding exactly one blank, so no row above may use mr("
    // ").
    QVERIFY2(fragment.find('\n') == std::string::npos && fragment.find("> <") == std::string::npos,
             "builders add no white space between elements");
}

void TestOmml::inlineTable_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("N160") << "N160" << QString::fromUtf8(R"(sSub[e[d[e[sSub[e[r"N"]sub[r"1"]]]]]sub[r"60"]])");
    QTest::newRow("N160cs") << "N160cs" << QString::fromUtf8(R"(sSub[e[d[e[sSub[e[r"N"]sub[r"1"]]]]]sub[r"60cs"]])");
    QTest::newRow("CRR") << "CRR" << QString::fromUtf8(R"(sSub[e[r"CRR"]sub[r"7.5"]])");
    QTest::newRow("Ks") << "Ks" << QString::fromUtf8("sSub[e[r\"K\"]sub[r\"\u03C3\"]]");
    QTest::newRow("rd") << "rd" << QString::fromUtf8(R"(sSub[e[r"r"]sub[r"d"]])");
    QTest::newRow("PL") << "PL" << QString::fromUtf8(R"(sSub[e[r"P"]sub[r"L"]])");
    // These keys stand for themselves: the expected shape is one run with the key as its text and
    // no subscript.
    for (const char* plain : {"CSR", "MSF", "FS", "FC", "PI", "LL", "NL"})
        QTest::newRow(plain) << plain << QString::fromStdString("r\"" + std::string(plain) + "\"");
}

void TestOmml::inlineTable()
{
    QFETCH(QString, key);
    QFETCH(QString, expected);
    const auto it = INLINE.find(key.toStdString());
    // A failed QVERIFY leaves the slot here, before the end iterator could be dereferenced below.
    QVERIFY(it != INLINE.end());
    QCOMPARE(QString::fromStdString(shape_of(it->second)), expected);
    // The rows cover six symbols and seven plain keys, 13 in all. A new key in the table needs a
    // new row and a new count here.
    QCOMPARE(INLINE.size(), size_t(13));
    QVERIFY2(INLINE.find("n160") == INLINE.end(), "keys match with case");
}

void TestOmml::prebuiltSymbolsMatchBuilders()
{
    // Comparing the strings themselves is stricter than comparing shapes, which leave out
    // attributes and run properties.
    QCOMPARE(QString::fromStdString(N160), QString::fromStdString(msub(mpar(S("N", "1")), mr("60"))));
    QCOMPARE(QString::fromStdString(N160CS), QString::fromStdString(msub(mpar(S("N", "1")), mr("60cs"))));
    QCOMPARE(QString::fromStdString(SV), QString::fromStdString(S("\u03C3", "v")));
    QCOMPARE(QString::fromStdString(SVE), QString::fromStdString(S("\u03C3", "v'")));
}

void TestOmml::omathWrapper()
{
    const pugi::xml_document empty = omath();
    QCOMPARE(QString(empty.document_element().name()), QStringLiteral("m:oMath"));
    QCOMPARE(QString(empty.document_element().attribute("xmlns:m").value()), QString(OMML_NS));
    QVERIFY(!empty.document_element().first_child());

    // The last piece is a run of three blanks. It must still be there in the shape, so omath has
    // to keep blank-only text when it parses the pieces.
    const pugi::xml_document eq = omath(mr("MSF="), mfrac(mr("1"), mr("2")), mr("   "));
    QCOMPARE(QString::fromStdString(shape(eq.document_element())), QString::fromUtf8(R"(r"MSF="f[num[r"1"]den[r"2"]]r"   ")"));

    const pugi::xml_document from_list = omath(std::vector<std::string>{SV, mr("/"), SVE});
    QCOMPARE(QString::fromStdString(shape(from_list.document_element())),
             QString::fromStdString("sSub[e[r\"\u03C3\"]sub[r\"v\"]]r\"/\"sSub[e[r\"\u03C3\"]sub[r\"v'\"]]"));
}

void TestOmml::omathRejectsBrokenMarkup()
{
    // Here m:t is closed by the end tag of m:r; in the next line a bare "<" starts no tag. Both
    // must be reported by an exception, not by an empty or partial equation.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, omath(std::string("<m:r><m:t>x</m:r>")));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, omath(std::string("a < b")));
}

// The guiless main starts a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestOmml)
#include "tst_omml.moc"
