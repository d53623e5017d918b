// The simulator's time and its readers.
#include "sarvik/backend/DeviceSimulator.h"
#include "sarvik/backend/ManualClock.h"
#include "sarvik/backend/RealTimeClock.h"

#include <QtTest>

using namespace sarvik::backend;

// Drives the two clocks and the DeviceSimulator without hardware. ManualClock moves only when a
// test calls advance(), which runs the work that falls due on the way; RealTimeClock runs work by
// itself while the event loop turns. The card test ties the parts together: the simulator is given
// a clock, a presented card goes to the handler set with onCardRead(), and the read carries that
// clock's time.
class tst_BackendSimulator : public QObject
{
    Q_OBJECT

private slots:
    void manualTimeRunsDueWorkInOrder();
    void realTimeRunsScheduledWork();
    void cardsReachHandlersWithTheSimulatedTime_data();
    void cardsReachHandlersWithTheSimulatedTime();
};

void tst_BackendSimulator::manualTimeRunsDueWorkInOrder()
{
    ManualClock clock;
    const QDateTime start = clock.now();
    QList<QPair<QString, qint64>> ran;
    const auto note = [&](const QString& name) {
        // The name is copied because the returned function runs after note() has ended; ran, start
        // and clock are locals of the test and outlive it.
        return [&, name] { ran << qMakePair(name, start.msecsTo(clock.now())); };
    };
    // Scheduled first but due last, so running in order of scheduling would show at once.
    clock.schedule(300, note(QStringLiteral("late")));
    clock.schedule(100, note(QStringLiteral("first")));
    // Has the same due time as "first", so scheduling order decides between them. It adds work
    // from inside a callback, due at 100 + 50 = 150 ms, which still falls within the advance to
    // 250 that is under way.
    clock.schedule(100, [&] {
        note(QStringLiteral("second"))();
        clock.schedule(50, note(QStringLiteral("follow-up")));
    });

    clock.advance(250);
    QCOMPARE(clock.now(), start.addMSecs(250));
    // Each callback sees the clock at its own due time, 100, 100 and 150, and not at the 250 where
    // the advance ends. "late", due at 300, has not run yet.
    const QList<QPair<QString, qint64>> expected{
        {QStringLiteral("first"), 100}, {QStringLiteral("second"), 100}, {QStringLiteral("follow-up"), 150}};
    QCOMPARE(ran, expected);
    // Moves from 250 to exactly 300: work due at the very end of an advance is run.
    clock.advance(50);
    QCOMPARE(ran.size(), 4);
    QCOMPARE(ran.last(), qMakePair(QStringLiteral("late"), qint64(300)));
}

void tst_BackendSimulator::realTimeRunsScheduledWork()
{
    RealTimeClock clock;
    const QDateTime start = clock.now();
    QVERIFY(qAbs(start.msecsTo(QDateTime::currentDateTimeUtc())) < 1000);
    bool ran = false;
    clock.schedule(20, [&] { ran = true; });
    // Scheduling must not call the function straight away; QTRY_VERIFY below turns the event loop
    // until it has run.
    QVERIFY(!ran);
    QTRY_VERIFY(ran);
    QVERIFY(start.msecsTo(clock.now()) >= 20);
}

void tst_BackendSimulator::cardsReachHandlersWithTheSimulatedTime_data()
{
    QTest::addColumn<int>("reader");
    QTest::addColumn<QString>("serialReader");
    QTest::addColumn<bool>("read");
    // A desk reader is known by a number and a serial one by its port name; the serial rows leave
    // the number at 0, and their reads carry that 0 as well.
    QTest::newRow("the built-in desk reader") << 1 << QString() << true;
    QTest::newRow("an added desk reader") << 5 << QString() << true;
    QTest::newRow("an unknown desk reader") << 6 << QString() << false;
    QTest::newRow("an added serial reader") << 0 << QStringLiteral("ttyUSB0") << true;
    QTest::newRow("an unknown serial reader") << 0 << QStringLiteral("ttyUSB1") << false;
}

void tst_BackendSimulator::cardsReachHandlersWithTheSimulatedTime()
{
    QFETCH(int, reader);
    QFETCH(QString, serialReader);
    QFETCH(bool, read);
    auto clock = std::make_shared<ManualClock>();
    DeviceSimulator simulator(clock);
    simulator.addDeskReader(5, QStringLiteral("Gate"));
    simulator.addSerialReader(QStringLiteral("ttyUSB0"));
    // Number 1 is there without being added; adding 5 does not replace it.
    QCOMPARE(simulator.deskReaders(),
             (QMap<int, QString>{{1, QStringLiteral("Desk reader")}, {5, QStringLiteral("Gate")}}));
    // Zero is refused as a desk reader's number; in a read it goes with a serial reader.
    QVERIFY_EXCEPTION_THROWN(simulator.addDeskReader(0, QStringLiteral("Nothing")), std::invalid_argument);
    // Moves away from the start time, so a read stamped with the time the simulator was made would
    // fail the last check.
    clock->advance(1234);

    QList<DeviceGateway::CardRead> reads;
    simulator.onCardRead([&](const DeviceGateway::CardRead& r) { reads << r; });
    // The type of the first argument picks the overload: a number for desk readers, a string for
    // serial ones.
    const bool accepted =
        serialReader.isEmpty() ? simulator.presentCard(reader, 77) : simulator.presentCard(serialReader, 77);
    QCOMPARE(accepted, read);
    // A card at an unknown reader is turned down by the return value and must not reach the
    // handler either.
    QCOMPARE(reads.size(), read ? 1 : 0);
    if (!read)
        return;
    QCOMPARE(reads.first().reader, reader);
    QCOMPARE(reads.first().serialReader, serialReader);
    QCOMPARE(reads.first().cardNumber, quint64(77));
    QCOMPARE(reads.first().time, clock->now());
}

QTEST_MAIN(tst_BackendSimulator)
#include "tst_backend_simulator.moc"
