/**
 * \file tst_hand_value.cpp
 * \brief Tests of hand_value, the rounding taken before every comparison with
 *   a limit of the codes.
 */
#include "engine/hand_value.h"
#include "testutil.h"

#include <limits>

// Checks that computed quantities are rounded to twelve significant digits, so that a result which
// is exact by hand does not land beside a limit because of binary arithmetic. A table covers
// residues, the digit where rounding sets in and both large and small magnitudes, and a last slot
// covers zero, infinities, NaN and the ends of the double range.
class TestHandValue : public QObject {
    Q_OBJECT
private slots:
    void rounding_data();
    void rounding();
    void special_values();
};

void TestHandValue::rounding_data()
{
    QTest::addColumn<double>("computed");
    QTest::addColumn<double>("expected");
    // Binary residues of quantities that are exact by hand.
    QTest::newRow("Cu 0.35 / 0.1") << 0.35 / 0.1 << 3.5;
    // The quotients are computed here in double arithmetic on purpose, since typing 3.5 would
    // leave no residue to remove.
    QTest::newRow("Cu 0.7 / 0.2") << 0.7 / 0.2 << 3.5;
    QTest::newRow("Cu 1.05 / 0.3, residue above") << 1.05 / 0.3 << 3.5;
    QTest::newRow("gwt 16.1 - df 6.1") << 16.1 - 6.1 << 10.0;
    QTest::newRow("z 32.05 - df 12.05") << 32.05 - 12.05 << 20.0;
    QTest::newRow("0.9 x LL 31.4") << 0.9 * 31.4 << 28.26;
    QTest::newRow("100 - gravel 64.4") << 100.0 - 64.4 << 35.6;
    QTest::newRow("negative residue") << 6.1 - 16.1 << -10.0;
    // Twelve significant digits survive, whatever the magnitude; the
    // thirteenth is rounded away.
    QTest::newRow("twelve digits kept") << 3.49999999999 << 3.49999999999;
    QTest::newRow("thirteenth digit below half") << 3.499999999994 << 3.49999999999;
    // The carry runs through all the nines: 3.499999999996 has thirteen digits and becomes
    // 3.50000000000.
    QTest::newRow("thirteenth digit above half") << 3.499999999996 << 3.5;
    QTest::newRow("large value") << 123456789012.4 << 123456789012.0;
    QTest::newRow("small value") << 1.23456789012345e-7 << 1.23456789012e-7;
    QTest::newRow("one unit of a typed digit stays") << 0.01767 << 0.01767;
}

void TestHandValue::rounding()
{
    QFETCH(double, computed);
    QFETCH(double, expected);
    QCOMPARE(engine::hand_value(computed), expected);
}

void TestHandValue::special_values()
{
    QCOMPARE(engine::hand_value(0.0), 0.0);
    // Negative zero compares equal to zero, so only the sign bit shows that it was kept.
    QVERIFY(std::signbit(engine::hand_value(-0.0)));
    const double inf = std::numeric_limits<double>::infinity();
    QCOMPARE(engine::hand_value(inf), inf);
    QCOMPARE(engine::hand_value(-inf), -inf);
    // NaN is not equal even to itself and needs its own check.
    QVERIFY(std::isnan(engine::hand_value(std::numeric_limits<double>::quiet_NaN())));
    const double tiny = std::numeric_limits<double>::denorm_min();
    // The smallest positive double must not be rounded to zero, which would change the outcome of
    // a comparison with zero.
    QVERIFY(engine::hand_value(tiny) > 0.0);
    const double huge = std::numeric_limits<double>::max();
    // The digits after 1.79769313486 are 23, so the largest double rounds down and stays finite.
    QCOMPARE(engine::hand_value(huge), 1.79769313486e308);
}

QTEST_GUILESS_MAIN(TestHandValue)
#include "tst_hand_value.moc"
