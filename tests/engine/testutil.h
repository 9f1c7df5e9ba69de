/**
 * \file testutil.h
 * \brief Small helpers shared by the engine tests.
 */
#pragma once

#include "engine/document.h"

#include <QMetaType>
#include <QString>
#include <QtTest>

#include <cmath>
#include <optional>

Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(engine::ProjectDocument)

/// Parses JSON text (C++ raw string) into a ProjectDocument.
inline engine::ProjectDocument J(const char* text)
{
    return engine::ProjectDocument::parse(text);
}

/// Relative closeness for printed engineering values.
inline bool near(double actual, double expected, double rel = 5e-5)
{
    return std::abs(actual - expected) <= rel * std::max(1.0, std::abs(expected));
}

/// Compares two optional reals to within \p tol.
#define COMPARE_OPT(actual, expected, tol)                                          \
    do {                                                                           \
        const std::optional<double> a_ = (actual);                                \
        const std::optional<double> e_ = (expected);                              \
        QCOMPARE(a_.has_value(), e_.has_value());                                 \
        if (a_)                                                                    \
            QVERIFY2(std::abs(*a_ - *e_) <= (tol),                                \
                     qPrintable(QString("actual %1, expected %2").arg(*a_, 0, 'g', 12) \
                                    .arg(*e_, 0, 'g', 12)));                       \
    } while (false)

/// Checks a real to the number of decimals it is printed with.
#define COMPARE_PRINTED(actual, expected, decimals)                                \
    QVERIFY2(std::abs((actual) - (expected)) <= 0.5 * std::pow(10.0, -(decimals)) + 1e-12, \
             qPrintable(QString("%1 = %2, expected %3").arg(#actual)                \
                            .arg((actual), 0, 'g', 12).arg((expected), 0, 'g', 12)))
