/**
 * \file report_day.h
 * \brief The day a report is made.
 */
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QtGlobal>

namespace reportjob {

/// Today, or, when the environment variable SOURCE_DATE_EPOCH holds a whole
/// number of seconds since 1970-01-01 UTC (the convention of reproducible
/// builds), the UTC day of that moment: a report made again then carries the
/// same date, whatever the clock says. Anything else in the variable is
/// ignored.
inline QDate report_day()
{
    bool ok = false;
    const qint64 seconds = qEnvironmentVariable("SOURCE_DATE_EPOCH").trimmed().toLongLong(&ok);
    if (ok && seconds >= 0)
        return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).date();
    return QDate::currentDate();
}

} // namespace reportjob
