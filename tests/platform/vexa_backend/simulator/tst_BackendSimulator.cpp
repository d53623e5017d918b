// The simulator's time and its readers.
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/devices/private/ManualClock.h"
#include "sarvik/backend/devices/RealTimeClock.h"

#include <QtTest>

using namespace sarvik::backend;

// Drives the simulator's clocks and DeviceSimulator directly, with no store and no backend program
// around them. ManualClock moves only when a test advances it, so due times and event times can be
// compared exactly, while the one RealTimeClock test has to wait for real milliseconds. The card
// tests share a pattern: build a simulator on a manual clock, register a handler, present cards,
// then compare what presentCard returned with what the handler received. The door rule test adds a
// controller configuration from doorRules() and can replace it between two cards.
class tst_BackendSimulator : public QObject
{
    Q_OBJECT

private slots:
    void manualTimeRunsDueWorkInOrder();
    void realTimeRunsScheduledWork();
    void cardsReachHandlersWithTheSimulatedTime_data();
    void cardsReachHandlersWithTheSimulatedTime();
    void doorRulesFollowTheConfigurationReceivedLast_data();
    void doorRulesFollowTheConfigurationReceivedLast();
};

// Each note records its name and the clock's offset from the start at the moment it runs, so the
// list proves both the order and the time that the work sees.
void tst_BackendSimulator::manualTimeRunsDueWorkInOrder()
{
    ManualClock clock;
    const QDateTime start = clock.now();
    QList<QPair<QString, qint64>> ran;
    const auto note = [&](const QString& name) {
        return [&, name] { ran << qMakePair(name, start.msecsTo(clock.now())); };
    };
    // Scheduled first but due last: order has to come from the due time, not from the order of the
    // calls.
    clock.schedule(300, note(QStringLiteral("late")));
    clock.schedule(100, note(QStringLiteral("first")));
    // Due at the same 100 ms as "first" and scheduled after it, so it runs after it. It also
    // schedules more work while the clock is being advanced.
    clock.schedule(100, [&] {
        note(QStringLiteral("second"))();
        clock.schedule(50, note(QStringLiteral("follow-up")));
    });

    // One advance over 250 ms runs the work due at 100 ms and also the follow-up, which only comes
    // to exist on the way: 100 + 50 = 150, still within 250. The clock shows each item's own due
    // time while it runs, not 250. "late" stays pending.
    clock.advance(250);
    QCOMPARE(clock.now(), start.addMSecs(250));
    const QList<QPair<QString, qint64>> expected{
        {QStringLiteral("first"), 100}, {QStringLiteral("second"), 100}, {QStringLiteral("follow-up"), 150}};
    QCOMPARE(ran, expected);
    // 250 + 50 = 300, exactly the due time of "late": work due at the very end of an advance is
    // run.
    clock.advance(50);
    QCOMPARE(ran.size(), 4);
    QCOMPARE(ran.last(), qMakePair(QStringLiteral("late"), qint64(300)));
}

void tst_BackendSimulator::realTimeRunsScheduledWork()
{
    RealTimeClock clock;
    const QDateTime start = clock.now();
    // The clock follows the system's UTC time; a second of tolerance covers the time between the
    // two readings.
    QVERIFY(qAbs(start.msecsTo(QDateTime::currentDateTimeUtc())) < 1000);
    bool ran = false;
    clock.schedule(20, [&] { ran = true; });
    // Scheduling must not run the work at once, not even for a short delay; it runs when
    // QTRY_VERIFY lets the event loop turn.
    QVERIFY(!ran);
    QTRY_VERIFY(ran);
    QVERIFY(start.msecsTo(clock.now()) >= 20);
}

// A row names either a desk reader by number or a serial reader by name. A serial row carries
// reader 0, the value its CardRead is expected to show.
void tst_BackendSimulator::cardsReachHandlersWithTheSimulatedTime_data()
{
    QTest::addColumn<int>("reader");
    QTest::addColumn<QString>("serialReader");
    QTest::addColumn<bool>("read");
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
    // Desk reader 1 is there without being added, and the serial reader does not appear among the
    // desk readers.
    QCOMPARE(simulator.deskReaders(),
             (QMap<int, QString>{{1, QStringLiteral("Desk reader")}, {5, QStringLiteral("Gate")}}));
    // 0 is refused as a desk reader's number; it is what a read from a serial reader carries in
    // its place.
    QVERIFY_EXCEPTION_THROWN(simulator.addDeskReader(0, QStringLiteral("Nothing")), std::invalid_argument);
    // Moves the clock off its starting time, so that a read stamped with the start instead of the
    // present would fail the last comparison.
    clock->advance(1234);

    QList<DeviceGateway::CardRead> reads;
    simulator.onCardRead([&](const DeviceGateway::CardRead& r) { reads << r; });
    // An empty serial name selects the overload that takes a desk reader's number.
    const bool accepted =
        serialReader.isEmpty() ? simulator.presentCard(reader, 77) : simulator.presentCard(serialReader, 77);
    // The return value and the handler must agree: a card at an unknown reader returns false and
    // reaches no handler.
    QCOMPARE(accepted, read);
    QCOMPARE(reads.size(), read ? 1 : 0);
    // Without a read the list is empty, and first() below needs an element.
    if (!read)
        return;
    QCOMPARE(reads.first().reader, reader);
    QCOMPARE(reads.first().serialReader, serialReader);
    QCOMPARE(reads.first().cardNumber, quint64(77));
    QCOMPARE(reads.first().time, clock->now());
}

namespace {

// Doors 1 (readers 11 in, 12 out) and 2 (21 in, 22 out), one interlock
// area over both, one anti-passback area over door 2; card 500 is user 7's.
ControllerConfiguration doorRules(bool interlock, bool antiPassback)
{
    // Everything a grant needs is in here: the card leads to user 7, whose rights name the readers
    // and time profile 1. The two flags only switch the areas on or off; the areas are present
    // either way, so a row with a disabled rule tests the flag and not a missing area.
    ControllerConfiguration held;
    held.timeProfiles.insert(1, {{{127, QTime(0, 0), QTime(23, 59)}, 0, 0}});
    held.users.insert(7, {});
    held.cards.insert(500, {7, std::nullopt, {}, {}});
    for (const int door : {1, 2}) {
        // Reader numbers are built from the door, door 2 giving 21 and 22, so the test can get the
        // expected door back as reader / 10. The sign is the direction, 1 for in and -1 for out.
        held.doors[door].readers = {{door * 10 + 1, 1}, {door * 10 + 2, -1}};
        held.rights[7] << ControllerConfiguration::Right{door * 10 + 1, 1}
                       << ControllerConfiguration::Right{door * 10 + 2, 1};
    }
    held.interlockAreas.insert(1, {interlock, {1, 2}});
    held.antiPassback = ControllerConfiguration::AntiPassback{1, 0, false};
    ControllerConfiguration::AntiPassbackArea area;
    area.enabled = antiPassback;
    // Only door 2's readers belong to the area, so a card at reader 11 leaves no trace that could
    // disturb the interlock rows.
    area.readers = {{21, 1}, {22, -1}};
    held.antiPassbackAreas.insert(1, area);
    return held;
}

} // namespace

void tst_BackendSimulator::doorRulesFollowTheConfigurationReceivedLast_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<bool>("interlock");
    QTest::addColumn<bool>("antiPassback");
    QTest::addColumn<bool>("resentWithout"); // both rules disabled between the cards
    QTest::addColumn<int>("wanted"); // an AccessDecider::Outcome
    using O = AccessDecider::Outcome;
    // The grant at reader 11 opens door 1 for 3 s; the second card comes at 1 s to door 2 of the
    // same area and finds door 1 still open.
    QTest::newRow("the other door of an interlock") << 11 << 21 << true << false << false << int(O::InterlockDoorOpen);
    QTest::newRow("a disabled interlock") << 11 << 21 << false << false << false << int(O::Granted);
    QTest::newRow("in twice") << 21 << 21 << false << true << false << int(O::AntiPassbackViolation);
    QTest::newRow("in twice, area disabled") << 21 << 21 << false << false << false << int(O::Granted);
    QTest::newRow("in and out") << 21 << 22 << false << true << false << int(O::Granted);
    // The same cards as in the first row, but the configuration that arrives between them has the
    // interlock off, so the door that is still open no longer counts.
    QTest::newRow("interlock, then resent without") << 11 << 21 << true << false << true << int(O::Granted);
    QTest::newRow("in twice, then resent without") << 21 << 21 << false << true << true << int(O::Granted);
}

void tst_BackendSimulator::doorRulesFollowTheConfigurationReceivedLast()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(bool, interlock);
    QFETCH(bool, antiPassback);
    QFETCH(bool, resentWithout);
    QFETCH(int, wanted);
    const auto outcome = AccessDecider::Outcome(wanted);
    auto clock = std::make_shared<ManualClock>();
    DeviceSimulator simulator(clock);
    const QString serial = QStringLiteral("S-1");
    simulator.restoreConfiguration(serial, doorRules(interlock, antiPassback));
    QList<DeviceGateway::AccessEvent> events;
    simulator.onAccessDecided([&](const DeviceGateway::AccessEvent& event) { events << event; });

    // The first card has to be granted in every row: only a grant opens door 1 or marks the user
    // as having gone in.
    QCOMPARE(simulator.presentCard(serial, first, 500)->outcome, AccessDecider::Outcome::Granted);
    // Sent under the same serial, so it replaces what the controller held rather than describing a
    // second one.
    if (resentWithout)
        simulator.restoreConfiguration(serial, doorRules(false, false));
    clock->advance(1000); // door 1 stays open 3 s after its grant
    const auto decision = simulator.presentCard(serial, second, 500);
    // The decision is optional and is read below, so its presence is checked first.
    QVERIFY(decision);
    QCOMPARE(decision->outcome, outcome);
    QCOMPARE(decision->doorId, second / 10);
    // A refusal is reported to the handler just like a grant, so two cards make two events in
    // every row.
    QCOMPARE(events.size(), 2);
    QCOMPARE(events.last().serial, serial);
    QCOMPARE(events.last().reader, second);
    QCOMPARE(events.last().decision.outcome, outcome);
}

QTEST_MAIN(tst_BackendSimulator)
#include "tst_BackendSimulator.moc"
