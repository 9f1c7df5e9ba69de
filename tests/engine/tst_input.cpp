/**
 * \file tst_input.cpp
 * \brief Tests of num, is_unreported, pi_state, spt_N, blow_cell and
 *   spt_reading.
 */
#include "engine/input.h"
#include "engine/spt_row.h"
#include "testutil.h"

using engine::ProjectDocument;

// Checks how typed cells become numbers, plasticity states and blow counts, from single values up
// to a whole row of a penetration test. The lower slots cover what counts as a number and what
// counts as not reported. Those for blow_cell classify one cell as count, blank, refusal or
// unreadable, and those for spt_reading combine the cells of a row into depth, N, a refusal flag
// and at most one issue. The last slot follows an issue into the message shown to the user.
class TestInput : public QObject {
    Q_OBJECT
private slots:
    void num_data();
    void num();
    void num_default();
    void is_unreported_data();
    void is_unreported();
    void pi_state_data();
    void pi_state();
    void spt_N_data();
    void spt_N();
    void blow_cell_data();
    void blow_cell();
    void spt_reading_data();
    void spt_reading();
    void issue_text_names_the_typed_cell();
};

// An empty expected value means that the cell is no number. The rows accept Persian and
// Arabic-Indic digits, outer blanks and a comma as decimal sign, and they refuse whatever does not
// read as one finite decimal number from end to end.
void TestInput::num_data()
{
    QTest::addColumn<ProjectDocument>("x");
    QTest::addColumn<std::optional<double>>("expected");
    using O = std::optional<double>;
    QTest::newRow("persian digits, decimal sign, blanks") << ProjectDocument(" ۱۲٫۵ ") << O(12.5);
    QTest::newRow("comma decimal") << ProjectDocument("12,5") << O(12.5);
    QTest::newRow("arabic-indic digit") << ProjectDocument("٣") << O(3.0);
    // The comma stands for a decimal sign, so this text would have two of them. It is refused
    // rather than read as 1234.5 or 1.234.
    QTest::newRow("thousands separator") << ProjectDocument("1,234.5") << O();
    QTest::newRow("empty text") << ProjectDocument("") << O();
    QTest::newRow("blank text") << ProjectDocument("   ") << O();
    QTest::newRow("na") << ProjectDocument("na") << O();
    QTest::newRow("n/a") << ProjectDocument("n/a") << O();
    QTest::newRow("np") << ProjectDocument("np") << O();
    QTest::newRow("hyphen") << ProjectDocument("-") << O();
    QTest::newRow("em dash") << ProjectDocument("—") << O();
    QTest::newRow("integer zero") << ProjectDocument(0) << O(0.0);
    QTest::newRow("real") << ProjectDocument(18.25) << O(18.25);
    QTest::newRow("null") << ProjectDocument() << O();
    QTest::newRow("signed exponent") << ProjectDocument("-2.5e-1") << O(-0.25);
    QTest::newRow("leading point") << ProjectDocument(".5") << O(0.5);
    QTest::newRow("two points") << ProjectDocument("1.2.3") << O();
    QTest::newRow("trailing letters") << ProjectDocument("12m") << O();
    // Words that common number parsers accept, such as nan and inf, must not get through, and
    // neither may a value too large for a double. Callers can then take a returned number as
    // finite.
    QTest::newRow("nan text") << ProjectDocument("nan") << O();
    QTest::newRow("inf text") << ProjectDocument("inf") << O();
    QTest::newRow("infinity text") << ProjectDocument("-Infinity") << O();
    QTest::newRow("overflow") << ProjectDocument("1e999") << O();
    QTest::newRow("hex") << ProjectDocument("0x10") << O();
    QTest::newRow("exponent without digits") << ProjectDocument("1e") << O();
    // A boolean is not turned into 1 or 0.
    QTest::newRow("boolean") << ProjectDocument(true) << O();
    QTest::newRow("list") << J("[1]") << O();
}

void TestInput::num()
{
    QFETCH(ProjectDocument, x);
    QFETCH(std::optional<double>, expected);
    // The tolerance is zero because the expected values are the very numbers typed.
    COMPARE_OPT(engine::num(x), expected, 0.0);
}

// The default replaces a missing or unreadable value, but not a zero: with 0 in the cell and 7 as
// default the result is 0. The lines also call num with a document, a string literal, a
// std::string and a plain double, and a NaN double takes the default too.
void TestInput::num_default()
{
    QCOMPARE(engine::num(ProjectDocument(), 18.5), std::optional<double>(18.5));
    QCOMPARE(engine::num(ProjectDocument("abc"), 0.0), std::optional<double>(0.0));
    QCOMPARE(engine::num(ProjectDocument(0), 7.0), std::optional<double>(0.0));
    QCOMPARE(engine::num("nan", 1.0), std::optional<double>(1.0));
    QCOMPARE(engine::num(std::string("۶٫۵")), std::optional<double>(6.5));
    QCOMPARE(engine::num(std::nan(""), 2.0), std::optional<double>(2.0));
}

// An empty result from num does not tell a blank from a typing error. This predicate does: "abc"
// and "12m" are no numbers, yet something was entered, so they count as reported.
void TestInput::is_unreported_data()
{
    // Nothing reported, against a value that is there but is no number.
    QTest::addColumn<ProjectDocument>("x");
    QTest::addColumn<bool>("expected");
    QTest::newRow("null") << ProjectDocument() << true;
    QTest::newRow("empty text") << ProjectDocument("") << true;
    // The bytes C2 A0 are a no-break space in UTF-8, which must be trimmed like an ordinary blank.
    QTest::newRow("blanks and a no-break space") << ProjectDocument(" \xC2\xA0 ") << true;
    QTest::newRow("na") << ProjectDocument("na") << true;
    QTest::newRow("N/A padded") << ProjectDocument(" N/A ") << true;
    QTest::newRow("np") << ProjectDocument("np") << true;
    QTest::newRow("hyphen") << ProjectDocument("-") << true;
    QTest::newRow("em dash") << ProjectDocument("—") << true;
    QTest::newRow("letters") << ProjectDocument("abc") << false;
    QTest::newRow("thousands separator") << ProjectDocument("1,234.5") << false;
    QTest::newRow("trailing unit") << ProjectDocument("12m") << false;
    QTest::newRow("question mark") << ProjectDocument("?") << false;
    QTest::newRow("persian number") << ProjectDocument("۱۲٫۵") << false;
    QTest::newRow("zero") << ProjectDocument(0) << false;
    // False is a value that was entered, although num reads no number from it.
    QTest::newRow("boolean") << ProjectDocument(false) << false;
}

void TestInput::is_unreported()
{
    QFETCH(ProjectDocument, x);
    QFETCH(bool, expected);
    QCOMPARE(engine::is_unreported(x), expected);
}

// The state is np, num or unknown. Both np and num carry a value, and np carries 0, so code that
// needs to know whether a soil is non-plastic must look at the state and not at the number.
void TestInput::pi_state_data()
{
    QTest::addColumn<ProjectDocument>("v");
    QTest::addColumn<QString>("state");
    QTest::addColumn<std::optional<double>>("value");
    using O = std::optional<double>;
    QTest::newRow("np lower") << ProjectDocument("np") << "np" << O(0.0);
    QTest::newRow("N.P.") << ProjectDocument("N.P.") << "np" << O(0.0);
    QTest::newRow("n.p") << ProjectDocument(" n.p ") << "np" << O(0.0);
    // The way a zero is written decides the state: the integer 0 and the text "0" mean np, whereas
    // 0.0, "0.0" and the Persian zero are measured numbers equal to zero.
    QTest::newRow("integer 0") << ProjectDocument(0) << "np" << O(0.0);
    QTest::newRow("text 0") << ProjectDocument("0") << "np" << O(0.0);
    QTest::newRow("real 0.0") << ProjectDocument(0.0) << "num" << O(0.0);
    QTest::newRow("text 0.0") << ProjectDocument("0.0") << "num" << O(0.0);
    QTest::newRow("persian zero") << ProjectDocument("۰") << "num" << O(0.0);
    QTest::newRow("text 12") << ProjectDocument("12") << "num" << O(12.0);
    QTest::newRow("number 12") << ProjectDocument(12) << "num" << O(12.0);
    QTest::newRow("question mark") << ProjectDocument("?") << "unknown" << O();
    // Unlike np, a dash says nothing about plasticity, so it gives unknown and no value.
    QTest::newRow("hyphen") << ProjectDocument("-") << "unknown" << O();
    QTest::newRow("empty") << ProjectDocument("") << "unknown" << O();
    QTest::newRow("null") << ProjectDocument() << "unknown" << O();
    QTest::newRow("abc") << ProjectDocument("abc") << "unknown" << O();
}

void TestInput::pi_state()
{
    QFETCH(ProjectDocument, v);
    QFETCH(QString, state);
    QFETCH(std::optional<double>, value);
    const engine::PiState s = engine::pi_state(v);
    QCOMPARE(QString::fromStdString(s.state), state);
    COMPARE_OPT(s.value, value, 0.0);
}

// N is taken from n if that holds a count, otherwise from n2 + n3, here 7 + 9 = 16. The first
// increment is never added, and one missing increment leaves N empty instead of giving a partial
// sum.
void TestInput::spt_N_data()
{
    QTest::addColumn<ProjectDocument>("row");
    QTest::addColumn<std::optional<double>>("expected");
    using O = std::optional<double>;
    QTest::newRow("n2 + n3") << J(R"({"n1": 3, "n": "", "n2": 7, "n3": 9})") << O(16.0);
    QTest::newRow("direct zero wins") << J(R"({"n": 0, "n2": 7, "n3": 9})") << O(0.0);
    QTest::newRow("n3 missing") << J(R"({"n": null, "n2": 7, "n3": null})") << O();
    // The dash counts as blank, so the increments are used: 8 + 10 = 18.
    QTest::newRow("dash and persian") << J(R"({"n": "—", "n2": 8, "n3": "۱۰"})") << O(18.0);
    QTest::newRow("n1 never counts") << J(R"({"n1": 50, "n2": 7})") << O();
    QTest::newRow("not a record") << J("[1, 2]") << O();
    // Refusal gives N = 50, and the 30 blows of the second increment are not added to it.
    QTest::newRow("refusal in n3") << J(R"({"n2": 30, "n3": "50/10"})") << O(50.0);
    QTest::newRow("direct count wins over refusal") << J(R"({"n": 62, "n3": "R"})") << O(62.0);
}

void TestInput::spt_N()
{
    QFETCH(ProjectDocument, row);
    QFETCH(std::optional<double>, expected);
    COMPARE_OPT(engine::spt_N(row), expected, 0.0);
}

// A cell is classified on its own, without regard to its row. Only a count carries a value: a
// refusal has none here, and the N of 50 is set when the row is read.
void TestInput::blow_cell_data()
{
    QTest::addColumn<ProjectDocument>("cell");
    QTest::addColumn<int>("kind");
    QTest::addColumn<std::optional<double>>("value");
    using O = std::optional<double>;
    using K = engine::BlowKind;
    // The kind is stored as an int, so the enumeration needs no metatype of its own. Leaving out
    // the value means that none is expected.
    const auto row = [](const char* name, ProjectDocument cell, K kind, O value = {}) {
        QTest::newRow(name) << cell << int(kind) << value;
    };
    row("number", 12, K::Count, 12.0);
    row("zero", 0, K::Count, 0.0);
    row("persian digits", "۱۷", K::Count, 17.0);
    row("null", nullptr, K::Blank);
    row("blank text", "  ", K::Blank);
    row("dash", "—", K::Blank);
    // Refusal as field logs write it.
    row("50/10", "50/10", K::Refusal);
    row("50/8cm", "50/8cm", K::Refusal);
    row("50 / 8 CM", " 50 / 8 CM ", K::Refusal);
    row("50/80mm", "50/80mm", K::Refusal);
    // A refusal needs at least 50 blows over no more than one increment of 15 cm. The full 15 cm
    // still qualifies, while 50/20 below does not.
    row("50/15 full increment", "50/15", K::Refusal);
    row("persian 50/10", "۵۰/۱۰", K::Refusal);
    row("R", "R", K::Refusal);
    row("r", "r", K::Refusal);
    row("Ref.", "Ref.", K::Refusal);
    row("refusal", "Refusal", K::Refusal);
    row("persian word", "امتناع", K::Refusal);
    row("50+", "50+", K::Refusal);
    row("60+", "60+", K::Refusal);
    row(">50", ">50", K::Refusal);
    row(">=50", ">= 50", K::Refusal);
    row("≥50", "≥50", K::Refusal);
    // Not a refusal, and not a count.
    row("too few blows over 10 cm", "10/10", K::Unreadable);
    row("too few blows plus", "30+", K::Unreadable);
    row("more than an increment", "50/20", K::Unreadable);
    // The unit is converted before the check: 80 mm is 8 cm and passes above, but 200 mm is 20 cm
    // and exceeds the increment.
    row("200 mm", "50/200mm", K::Unreadable);
    row("negative penetration", "50/-5", K::Unreadable);
    // The letter O in place of a zero must be reported as unreadable. Reading it as 1 would
    // quietly lower the count.
    row("letter o for zero", "1O", K::Unreadable);
    row("two numbers", "12 14", K::Unreadable);
    row("bare slash", "/", K::Unreadable);
    row("boolean", true, K::Unreadable);
}

void TestInput::blow_cell()
{
    QFETCH(ProjectDocument, cell);
    QFETCH(int, kind);
    QFETCH(std::optional<double>, value);
    const engine::BlowCell got = engine::blow_cell(cell);
    QCOMPARE(int(got.kind), kind);
    COMPARE_OPT(got.value, value, 0.0);
    // The temporary string lives until the end of the full expression, so the view into it stays
    // valid during the call.
    if (cell.is_string()) // the typed-text form reads the same
        QCOMPARE(int(engine::blow_cell(std::string_view(cell.get<std::string>())).kind), kind);
}

// The expected N shows the order of precedence: a count in n, then n2 + n3, then a refusal in one
// of the cells, and otherwise no N and an issue naming the cause. An issue may also accompany a
// valid N, when a cell was passed over or the depth cannot be used.
void TestInput::spt_reading_data()
{
    QTest::addColumn<ProjectDocument>("row");
    QTest::addColumn<std::optional<double>>("N");
    QTest::addColumn<bool>("refusal");
    QTest::addColumn<QString>("issue");  // code, empty for none
    QTest::addColumn<QString>("column"); // member named by the issue
    using O = std::optional<double>;
    // The issue and its column default to empty text, which stands for a row without an issue.
    const auto row = [](const char* name, const char* json, O N, bool refusal, const char* issue = "",
                        const char* column = "") {
        QTest::newRow(name) << J(json) << N << refusal << QString(issue) << QString(column);
    };
    row("clean", R"({"depth": 3, "n1": 4, "n2": 7, "n3": 9})", 16.0, false);
    row("direct N", R"({"depth": 3, "n": 21})", 21.0, false);
    // N is 50, not 35 + 50 or more: once refusal decides the row, counts in the other increments
    // are not added.
    row("refusal in the third", R"({"depth": 3, "n1": 20, "n2": 35, "n3": "50/8cm"})", 50.0, true);
    row("refusal in the first", R"({"depth": 3, "n1": "50/10"})", 50.0, true);
    row("refusal as N", R"({"depth": 3, "n": "R"})", 50.0, true);
    row("refusal in the second, third blank", R"({"depth": 3, "n1": 30, "n2": ">50", "n3": null})", 50.0, true);
    // Refusal in the first increment does not matter if the two that count are complete, so N is
    // 10 + 12 = 22 and the flag stays off.
    row("both counts beat a refusal in the first", R"({"depth": 3, "n1": "R", "n2": 10, "n3": 12})", 22.0, false);
    row("blank third", R"({"depth": 3, "n1": 5, "n2": 7, "n3": null})", O(), false, "no_third", "n3");
    row("blank second", R"({"depth": 3, "n2": "", "n3": 9})", O(), false, "no_second", "n2");
    // With n2 and n3 both absent no single cell is to blame, so the column is empty.
    row("no counts at all", R"({"depth": 3, "n1": 4})", O(), false, "no_counts");
    row("mistyped third", R"({"depth": 3, "n2": 7, "n3": "1O"})", O(), false, "bad_count", "n3");
    row("mistyped N, blank increments", R"({"depth": 3, "n": "2l"})", O(), false, "bad_count", "n");
    // Ten blows over 10 cm are no refusal, so the cell is treated as a bad count and not as a
    // reason to set N to 50.
    row("too few blows for a refusal", R"({"depth": 3, "n2": 7, "n3": "10/10"})", O(), false, "bad_count", "n3");
    // N still comes from 7 + 9, and the issue tells the user that the typed n was not used.
    row("mistyped N passed over", R"({"depth": 3, "n": "2l", "n2": 7, "n3": 9})", 16.0, false, "passed_over", "n");
    row("mistyped first passed over", R"({"depth": 3, "n1": "x", "n2": 7, "n3": 9})", 16.0, false, "passed_over", "n1");
    // N is read even without a depth, but the row is not usable. A blank and a mistyped depth have
    // separate codes.
    row("blank depth", R"({"depth": null, "n": 12})", 12.0, false, "no_depth", "depth");
    row("mistyped depth", R"({"depth": "3m", "n": 12})", 12.0, false, "bad_depth", "depth");
}

void TestInput::spt_reading()
{
    QFETCH(ProjectDocument, row);
    QFETCH(std::optional<double>, N);
    QFETCH(bool, refusal);
    QFETCH(QString, issue);
    QFETCH(QString, column);
    const engine::SptReading r = engine::spt_reading(row);
    COMPARE_OPT(r.N, N, 0.0);
    QCOMPARE(r.refusal, refusal);
    // Presence is checked first, so that the code and column are read only when there is an issue.
    QCOMPARE(r.issue.has_value(), !issue.isEmpty());
    if (r.issue) {
        QCOMPARE(QString::fromUtf8(engine::code(r.issue->code)), issue);
        QCOMPARE(QString::fromStdString(r.issue->column), column);
    }
    // A row is usable exactly when it has both a depth and N, and then only
    // a passed-over cell may be named.
    QCOMPARE(r.usable(), r.depth.has_value() && N.has_value());
    if (r.usable() && r.issue)
        QCOMPARE(r.issue->code, engine::SptIssueCode::PassedOver);
    // The short form spt_N must give the same N as the full reading for every row of this table.
    COMPARE_OPT(engine::spt_N(row), N, 0.0);
}

void TestInput::issue_text_names_the_typed_cell()
{
    const auto r = engine::spt_reading(J(R"({"depth": 4, "n2": 7, "n3": "1O"})"));
    QVERIFY(r.issue);
    // The issue was verified just before, since dereferencing an empty optional is undefined.
    const std::string text = engine::issue_text(*r.issue);
    // The typed text, isolated so that it reads in order, and the column.
    QVERIFY2(text.find("\u2068" "1O" "\u2069") != std::string::npos, text.c_str());
    QVERIFY2(text.find("ضربات ۱۵ سانتی\u200cمتر سوم") != std::string::npos, text.c_str());
    // The warning must begin with the row number exactly as passed, written in Persian digits, and
    // must contain the issue text unchanged.
    const std::string warning = engine::row_warning(3, *r.issue);
    QVERIFY2(warning.find("ردیف ۳ ") == 0 && warning.find(text) != std::string::npos, warning.c_str());
}

QTEST_GUILESS_MAIN(TestInput)
#include "tst_input.moc"
