// What the backend's waits read of the end's deadline: each keeps its
// reserve, before the timeout too while the end has not begun, and the last
// ones leave the exit its time.
#include "sarvik/backend/records/ShutdownDeadline.h"

#include <QtTest>

using sarvik::backend::ShutdownDeadline;
using sarvik::common::ProgramEnd;

class tst_ShutdownDeadline : public QObject
{
    Q_OBJECT

private slots:
    void aBoundKeepsItsReserve_data();
    void aBoundKeepsItsReserve();
    void theLastWaitsLeaveTheExitItsTime();
    void theEndBeginsOnce();
};

namespace {

constexpr int TimeoutMs = 10000;
constexpr qint64 NoEnd = -1;
constexpr qint64 HourMs = 3600 * 1000;

} // namespace

void tst_ShutdownDeadline::aBoundKeepsItsReserve_data()
{
    QTest::addColumn<qint64>("endInMs");
    QTest::addColumn<qint64>("reserveMs");
    QTest::addColumn<int>("boundMs");
    QTest::newRow("before the end: the timeout") << NoEnd << qint64(0) << TimeoutMs;
    QTest::newRow("before the end: the timeout less the reserve") << NoEnd << qint64(3000) << TimeoutMs - 3000;
    QTest::newRow("before the end: a reserve past the timeout") << NoEnd << qint64(TimeoutMs + 1) << 0;
    QTest::newRow("an end far off: at most the timeout") << HourMs << qint64(3000) << TimeoutMs;
    QTest::newRow("an end that has passed") << qint64(0) << qint64(0) << 0;
}

void tst_ShutdownDeadline::aBoundKeepsItsReserve()
{
    QFETCH(qint64, endInMs);
    QFETCH(qint64, reserveMs);
    QFETCH(int, boundMs);
    ShutdownDeadline deadline(TimeoutMs);
    if (endInMs != NoEnd)
        deadline.set(QDeadlineTimer(endInMs));
    QCOMPARE(deadline.boundMs(reserveMs), boundMs);
}

// Before the end they wait the timeout; during it they are over ExitMs
// before its deadline (a timeout longer than the end lets that show).
void tst_ShutdownDeadline::theLastWaitsLeaveTheExitItsTime()
{
    ShutdownDeadline deadline(int(2 * HourMs));
    QVERIFY(deadline.lastWaitsBy().remainingTime() > HourMs);
    deadline.set(QDeadlineTimer(HourMs));
    const qint64 left = deadline.lastWaitsBy().remainingTime();
    QVERIFY2(left <= HourMs - ProgramEnd::ExitMs, qPrintable(QString::number(left)));
    QVERIFY2(left > HourMs - 2 * ProgramEnd::ExitMs, qPrintable(QString::number(left)));
}

// The program tells the deadline as its end begins and again as it stops
// the backend: the end is as old as the first.
void tst_ShutdownDeadline::theEndBeginsOnce()
{
    ShutdownDeadline deadline;
    QCOMPARE(deadline.msSinceSet(), qint64(-1));
    const QDeadlineTimer end(ProgramEnd::BoundMs);
    deadline.set(end);
    QTRY_VERIFY(deadline.msSinceSet() >= 20);
    deadline.set(end);
    QVERIFY2(deadline.msSinceSet() >= 20, qPrintable(QString::number(deadline.msSinceSet())));
}

QTEST_GUILESS_MAIN(tst_ShutdownDeadline)
#include "tst_ShutdownDeadline.moc"
