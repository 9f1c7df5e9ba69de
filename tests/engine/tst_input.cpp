/**
 * \file tst_input.cpp
 * \brief Tests of num, is_unreported, pi_state and spt_N.
 */
#include "engine/input.h"
#include "testutil.h"

using engine::ProjectDocument;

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
};

void TestInput::num_data()
{
    QTest::addColumn<ProjectDocument>("x");
    QTest::addColumn<std::optional<double>>("expected");
    using O = std::optional<double>;
    QTest::newRow("persian digits, decimal sign, blanks") << ProjectDocument(" ۱۲٫۵ ") << O(12.5);
    QTest::newRow("comma decimal") << ProjectDocument("12,5") << O(12.5);
    QTest::newRow("arabic-indic digit") << ProjectDocument("٣") << O(3.0);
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
    QTest::newRow("nan text") << ProjectDocument("nan") << O();
    QTest::newRow("inf text") << ProjectDocument("inf") << O();
    QTest::newRow("infinity text") << ProjectDocument("-Infinity") << O();
    QTest::newRow("overflow") << ProjectDocument("1e999") << O();
    QTest::newRow("hex") << ProjectDocument("0x10") << O();
    QTest::newRow("exponent without digits") << ProjectDocument("1e") << O();
    QTest::newRow("boolean") << ProjectDocument(true) << O();
    QTest::newRow("list") << J("[1]") << O();
}

void TestInput::num()
{
    QFETCH(ProjectDocument, x);
    QFETCH(std::optional<double>, expected);
    COMPARE_OPT(engine::num(x), expected, 0.0);
}

void TestInput::num_default()
{
    QCOMPARE(engine::num(ProjectDocument(), 18.5), std::optional<double>(18.5));
    QCOMPARE(engine::num(ProjectDocument("abc"), 0.0), std::optional<double>(0.0));
    QCOMPARE(engine::num(ProjectDocument(0), 7.0), std::optional<double>(0.0));
    QCOMPARE(engine::num("nan", 1.0), std::optional<double>(1.0));
    QCOMPARE(engine::num(std::string("۶٫۵")), std::optional<double>(6.5));
    QCOMPARE(engine::num(std::nan(""), 2.0), std::optional<double>(2.0));
}

void TestInput::is_unreported_data()
{
    // Nothing reported, against a value that is there but is no number.
    QTest::addColumn<ProjectDocument>("x");
    QTest::addColumn<bool>("expected");
    QTest::newRow("null") << ProjectDocument() << true;
    QTest::newRow("empty text") << ProjectDocument("") << true;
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
    QTest::newRow("boolean") << ProjectDocument(false) << false;
}

void TestInput::is_unreported()
{
    QFETCH(ProjectDocument, x);
    QFETCH(bool, expected);
    QCOMPARE(engine::is_unreported(x), expected);
}

void TestInput::pi_state_data()
{
    QTest::addColumn<ProjectDocument>("v");
    QTest::addColumn<QString>("state");
    QTest::addColumn<std::optional<double>>("value");
    using O = std::optional<double>;
    QTest::newRow("np lower") << ProjectDocument("np") << "np" << O(0.0);
    QTest::newRow("N.P.") << ProjectDocument("N.P.") << "np" << O(0.0);
    QTest::newRow("n.p") << ProjectDocument(" n.p ") << "np" << O(0.0);
    QTest::newRow("integer 0") << ProjectDocument(0) << "np" << O(0.0);
    QTest::newRow("text 0") << ProjectDocument("0") << "np" << O(0.0);
    QTest::newRow("real 0.0") << ProjectDocument(0.0) << "num" << O(0.0);
    QTest::newRow("text 0.0") << ProjectDocument("0.0") << "num" << O(0.0);
    QTest::newRow("persian zero") << ProjectDocument("۰") << "num" << O(0.0);
    QTest::newRow("text 12") << ProjectDocument("12") << "num" << O(12.0);
    QTest::newRow("number 12") << ProjectDocument(12) << "num" << O(12.0);
    QTest::newRow("question mark") << ProjectDocument("?") << "unknown" << O();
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

void TestInput::spt_N_data()
{
    QTest::addColumn<ProjectDocument>("row");
    QTest::addColumn<std::optional<double>>("expected");
    using O = std::optional<double>;
    QTest::newRow("n2 + n3") << J(R"({"n1": 3, "n": "", "n2": 7, "n3": 9})") << O(16.0);
    QTest::newRow("direct zero wins") << J(R"({"n": 0, "n2": 7, "n3": 9})") << O(0.0);
    QTest::newRow("n3 missing") << J(R"({"n": null, "n2": 7, "n3": null})") << O();
    QTest::newRow("dash and persian") << J(R"({"n": "—", "n2": 8, "n3": "۱۰"})") << O(18.0);
    QTest::newRow("n1 never counts") << J(R"({"n1": 50, "n2": 7})") << O();
    QTest::newRow("not a record") << J("[1, 2]") << O();
}

void TestInput::spt_N()
{
    QFETCH(ProjectDocument, row);
    QFETCH(std::optional<double>, expected);
    COMPARE_OPT(engine::spt_N(row), expected, 0.0);
}

QTEST_GUILESS_MAIN(TestInput)
#include "tst_input.moc"
