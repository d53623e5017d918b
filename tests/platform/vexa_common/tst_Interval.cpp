// How ranges of a day combine when one is added, and how times of the day
// become hours and back.
#include "sarvik/common/DateTimeHelper.h"
#include "sarvik/common/Interval.h"

#include <QtTest>

using sarvik::common::DateTimeHelper;
using sarvik::common::Interval;

namespace {

// One minute in hours, the unit of the interval bounds: 08:30 is 8.5. Passed to combineIntervals,
// it is the step between neighbouring bounds, so 09:59 and 10:00 count as touching.
constexpr double Minute = 1.0 / 60.0;

// "hh:mm-hh:mm/type" for each interval, the upper end the last minute.
QString describe(const QList<Interval>& intervals)
{
    QStringList parts;
    for (const Interval& each : intervals)
        parts << QStringLiteral("%1-%2/%3")
                     .arg(DateTimeHelper::doubleToTime(each.getLower()).toString(QStringLiteral("hh:mm")),
                          DateTimeHelper::doubleToTime(each.getUpper()).toString(QStringLiteral("hh:mm")))
                     .arg(each.getType());
    return parts.join(QLatin1Char(' '));
}

// Both ends are inclusive minutes: 08:00 to 09:59 is two full hours, and a single minute has equal
// ends. The texts must match hh:mm, otherwise an invalid QTime goes on to timeToDouble.
Interval span(const QString& from, const QString& to, int type)
{
    return Interval(DateTimeHelper::timeToDouble(QTime::fromString(from, QStringLiteral("hh:mm"))),
                    DateTimeHelper::timeToDouble(QTime::fromString(to, QStringLiteral("hh:mm"))), type);
}

} // namespace

// QTest hands column values over as QVariant, so Interval has to be a known metatype; Qt then
// handles the list of them as well.
Q_DECLARE_METATYPE(Interval)

class tst_Interval : public QObject
{
    Q_OBJECT

private slots:
    void combineIntervals_data();
    void combineIntervals();
    void hoursOfTheDay();
};

void tst_Interval::combineIntervals_data()
{
    QTest::addColumn<QList<Interval>>("existing");
    QTest::addColumn<Interval>("added");
    QTest::addColumn<QString>("combined");

    const Interval day = span("08:00", "17:59", 1);
    QTest::newRow("into nothing") << QList<Interval>{} << span("08:00", "09:59", 1) << "08:00-09:59/1";
    QTest::newRow("sorted by start") << QList<Interval>{span("12:00", "12:59", 1)} << span("08:00", "09:59", 2)
                                     << "08:00-09:59/2 12:00-12:59/1";
    // The hour of type 2 cuts the day in two: the first piece ends at 12:00 less a minute, 11:59,
    // and the second starts at 12:59 plus a minute, 13:00.
    QTest::newRow("other type inside splits")
        << QList<Interval>{day} << span("12:00", "12:59", 2) << "08:00-11:59/1 12:00-12:59/2 13:00-17:59/1";
    QTest::newRow("same type inside is absorbed")
        << QList<Interval>{day} << span("12:00", "12:59", 1) << "08:00-17:59/1";
    QTest::newRow("overlap on the left cuts the end")
        << QList<Interval>{span("08:00", "11:59", 1)} << span("10:00", "13:59", 2) << "08:00-09:59/1 10:00-13:59/2";
    // The existing start moves to 10:59 plus a minute, 11:00. The added interval starts earlier
    // and so comes first in the result.
    QTest::newRow("overlap on the right cuts the start")
        << QList<Interval>{span("10:00", "13:59", 1)} << span("08:00", "10:59", 2) << "08:00-10:59/2 11:00-13:59/1";
    QTest::newRow("covered ones vanish") << QList<Interval>{span("09:00", "09:59", 1), span("11:00", "11:59", 3)}
                                         << span("08:00", "12:59", 2) << "08:00-12:59/2";
    QTest::newRow("same type overlapping merge")
        << QList<Interval>{span("08:00", "09:59", 1)} << span("09:00", "11:59", 1) << "08:00-11:59/1";
    // 09:59 plus a minute is 10:00, so no free minute lies between them. In the next row 09:59 is
    // free, and both intervals stay.
    QTest::newRow("same type adjacent merge")
        << QList<Interval>{span("08:00", "09:59", 1)} << span("10:00", "11:59", 1) << "08:00-11:59/1";
    QTest::newRow("same type a free minute apart stay")
        << QList<Interval>{span("08:00", "09:58", 1)} << span("10:00", "11:59", 1) << "08:00-09:58/1 10:00-11:59/1";
    QTest::newRow("other type adjacent stay")
        << QList<Interval>{span("08:00", "09:59", 1)} << span("10:00", "11:59", 2) << "08:00-09:59/1 10:00-11:59/2";
    QTest::newRow("bridging joins both neighbours")
        << QList<Interval>{span("08:00", "09:59", 1), span("12:00", "13:59", 1)} << span("10:00", "11:59", 1)
        << "08:00-13:59/1";
    // Equal ends still cover one minute. The existing interval gives way to 23:58, and no third
    // piece appears after the end of the day.
    QTest::newRow("one minute at the day's end")
        << QList<Interval>{span("00:00", "23:59", 1)} << span("23:59", "23:59", 2) << "00:00-23:58/1 23:59-23:59/2";
}

void tst_Interval::combineIntervals()
{
    QFETCH(QList<Interval>, existing);
    QFETCH(Interval, added);
    QFETCH(QString, combined);
    // The results are compared as text because sums of minutes are inexact as doubles, while
    // doubleToTime brings them back to whole minutes.
    QCOMPARE(describe(Interval::combineIntervals(existing, added, Minute)), combined);
}

void tst_Interval::hoursOfTheDay()
{
    QCOMPARE(DateTimeHelper::timeToDouble(QTime(23, 59)), 23.983333333333334);
    QCOMPARE(DateTimeHelper::doubleToTime(23.983333333333334), QTime(23, 59));
    // Sums of minutes come back to the minute they stand for.
    QCOMPARE(DateTimeHelper::doubleToTime(12.0 - Minute), QTime(11, 59));
    // Hours outside the day are clamped to its first and last minute instead of wrapping round.
    QCOMPARE(DateTimeHelper::doubleToTime(-1.0), QTime(0, 0));
    QCOMPARE(DateTimeHelper::doubleToTime(30.0), QTime(23, 59));
    // Reversed bounds are kept as given, and the negative length tells them apart from a
    // one-minute interval.
    QVERIFY(Interval(10.0, 9.5).getLength() < 0);
}

QTEST_GUILESS_MAIN(tst_Interval)
#include "tst_Interval.moc"
