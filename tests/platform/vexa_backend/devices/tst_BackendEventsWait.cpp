// What the controllers report while the store does not take writes waits
// with them and is stored once it does: each event once, in the order its
// controller made it, with its own time; the thread that presents the cards
// (the window's, in the program) never waits for the store meanwhile.

#include "DeviceEvents.h"
#include "LogCapture.h"

#include "sarvik/backend/devices/DeviceRuntime.h"
#include "sarvik/backend/devices/DeviceWriter.h"
#include "sarvik/backend/devices/EventCollector.h"
#include "sarvik/backend/server/LifecycleCoreService.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUStatus.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/Event.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QSemaphore>
#include <QScopeGuard>
#include <QtTest>

using namespace sarvik;
using backend::DeviceGateway;
using Kind = DeviceGateway::LiveEventKind;

class tst_BackendEventsWait : public QObject, public DeviceEvents
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aHeldStoreStallsNoReaderAndLosesNoEvent();
    void aStateThatWaitsIsStoredAsTheDeviceIsThen();
    void aLostStoreLosesNoEventOfABurst();
    void aBatchThatFailsPartWayIsStoredOnce_data();
    void aBatchThatFailsPartWayIsStoredOnce();
    void eventsMadeWhileOthersWaitComeAfterThem();
    void anEventToldBeforeItsControllerFellSilentComesFirst();
    void aControllerBackHandsOverWhatItKeptFirst_data();
    void aControllerBackHandsOverWhatItKeptFirst();
    void anOrderlyEndTriesWhatWaitsOnceMore_data();
    void anOrderlyEndTriesWhatWaitsOnceMore();
    void theEndsRoundsKeepApartFromAStoreThatRefusesAtOnce();
    void aProgramStartedAgainStoresWhatItsControllersTell();
    void aStateStillRefusedIsTriedAgainEveryRetry();
    void aStateThatWaitedIsStoredAsTheControllerIsAtTheRetry();
    void anOrderlyEndStoresTheStatesThatWait();
    void waitingEventsAreStoredWithinOneRetry();
    void anEventHandedBackTwiceIsStoredOnce();
    void marksUnmovedForAMonthAreForgotten();
    void everyEventStoredLateIsCounted();
    void aStoreThatRefusesLongIsToldOfOnceAMinute();
    void aFullDiskIsToldOfOnceAMinuteBeneathTheDevicesToo();
    void aDeletedControllerLosesWhatItHolds_data();
    void aDeletedControllerLosesWhatItHolds();
};

void tst_BackendEventsWait::init()
{
    startDeviceEvents();
}

void tst_BackendEventsWait::cleanup()
{
    fixture.reset();
}

// A second workstation holds the write lock longer than the store waits for
// it, while cards are read at three readers and a door opens.
void tst_BackendEventsWait::aHeldStoreStallsNoReaderAndLosesNoEvent()
{
    LogCapture log;
    HeldLock lock(store().connections().database());
    QVERIFY(lock.take());
    auto released = qScopeGuard([&] { lock.release(); });
    const QList<int> hall = readersOf(QStringLiteral("EW-1"));
    const QList<int> dock = readersOf(QStringLiteral("EW-2"));
    QCOMPARE(hall.size(), 2);

    QList<Made> made;
    made << present(QStringLiteral("EW-1"), hall.at(0), 501);
    made << present(QStringLiteral("EW-2"), dock.at(0), 502);
    made << open(QStringLiteral("EW-1"));
    // Each returned while the writer's first write still waited for the lock, which it gives up only after the
    // store's busy timeout: no reader waits for the store, however long another session holds it.
    QCOMPARE(collector().waiting(), QStringList());
    // Once it gave up, what follows waits with the controllers.
    QTRY_VERIFY_WITH_TIMEOUT(!collector().waiting().isEmpty(), 60000);
    for (int i = 0; i < 10; ++i)
        made << present(QStringLiteral("EW-1"), hall.at(i % 2), quint64(600 + i));
    released.dismiss();
    QVERIFY(lock.release());
    made << present(QStringLiteral("EW-1"), hall.at(1), 777); // after the lock, behind the waiting ones

    QVERIFY(retriedUntilStored(made.size()));
    for (const QString& serial : {QStringLiteral("EW-1"), QStringLiteral("EW-2")})
        QCOMPARE(storedOf(serial), ofController(made, serial));
    QCOMPARE(stored().size(), made.size());
    // The door's sensor, from the door event that waited.
    const auto door = store().getRelationsOf(db::HandleType::DoorCurrentStatusRelation_CurrentStatusHandle,
                                             {doorOf(QStringLiteral("EW-1"))}, common::RelationQueryMethod::Current,
                                             common::EntityQueryMethod::Current);
    QVERIFY(std::static_pointer_cast<db::DoorStatus>(door.value(doorOf(QStringLiteral("EW-1"))).first().first)
                ->getSensorStatus());
    if (!lock.postgres()) {
        QVERIFY(!log.containing(QStringLiteral("they wait with the controller")).isEmpty());
        QVERIFY(!log.containing(QStringLiteral("that waited were stored")).isEmpty());
    }
}

// A controller stops answering while the store takes no writes, answers and
// stops again: the store gets the state it is in once it takes writes.
void tst_BackendEventsWait::aStateThatWaitsIsStoredAsTheDeviceIsThen()
{
    LogCapture log;
    HeldLock lock(store().connections().database());
    const bool postgres = lock.postgres();
    QVERIFY(postgres ? lock.run({QStringLiteral("BEGIN"), QStringLiteral("LOCK TABLE e_acu_status IN EXCLUSIVE MODE")})
                     : lock.take());
    QCOMPARE(communicationOf(QStringLiteral("EW-2")), int(db::DeviceCommunicationStatus::Reliable));
    simulator().setReachable(QStringLiteral("EW-2"), false);
    // Behind the table lock the write gives up on either database, and the state waits.
    QTRY_COMPARE_WITH_TIMEOUT(writer().waitingStates(), QStringList{QStringLiteral("communication EW-2")}, 60000);
    simulator().setReachable(QStringLiteral("EW-2"), true);
    simulator().setReachable(QStringLiteral("EW-2"), false);
    QVERIFY(lock.release());
    QVERIFY(fixture->advanceUntil([&] { return writer().flush(10000) && writer().waitingStates().isEmpty(); },
                                  backend::DeviceWriter::RetryMs, 60000));
    QCOMPARE(communicationOf(QStringLiteral("EW-2")), int(db::DeviceCommunicationStatus::Offline));
    if (!postgres) {
        QCOMPARE(log.containing(QStringLiteral("communication status of the controller EW-2 was not stored")).size(),
                 1);
        QVERIFY(!log.containing(QStringLiteral("The store takes writes again: 1 device state that waited was stored."))
                     .isEmpty());
    }
}

// In the middle of a burst of card reads the store stops taking writes: on
// PostgreSQL its connections are cut, on SQLite another writer holds the lock.
void tst_BackendEventsWait::aLostStoreLosesNoEventOfABurst()
{
    HeldLock other(store().connections().database());
    const int reader = readersOf(QStringLiteral("EW-1")).first();
    QList<Made> made;
    for (int i = 0; i < 200; ++i) {
        if (i == 100) {
            QVERIFY(other.postgres() ? other.run(
                        {QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname "
                                        "= current_database() AND pid <> pg_backend_pid()")})
                                     : other.take());
        }
        made << present(QStringLiteral("EW-1"), reader, quint64(1000 + i));
        if (i == 150 && !other.postgres()) {
            // The writer may still be storing what came before the lock, each
            // event its own commit: on a loaded machine that takes long.
            QTRY_VERIFY_WITH_TIMEOUT(!collector().waiting().isEmpty(), 180000);
            QVERIFY(other.release());
        }
    }
    QVERIFY(retriedUntilStored(made.size()));
    QCOMPARE(stored(), made);
}

void tst_BackendEventsWait::aBatchThatFailsPartWayIsStoredOnce_data()
{
    QTest::addColumn<bool>("atCommit");
    QTest::newRow("an insert of the batch fails") << false;
    if (StoreTestDatabase::postgres()) // by a deferred trigger
        QTest::newRow("its commit fails") << true;
}

// A controller comes back with 120 events; the second batch fails after
// some of its rows were written.
void tst_BackendEventsWait::aBatchThatFailsPartWayIsStoredOnce()
{
    QFETCH(bool, atCommit);
    HeldLock other(store().connections().database());
    const int reader = readersOf(QStringLiteral("EW-1")).first();
    simulator().setReachable(QStringLiteral("EW-1"), false);
    QList<Made> made;
    for (int i = 0; i < 120; ++i)
        made << present(QStringLiteral("EW-1"), reader, quint64(2000 + i));
    const int before = stored().size();
    QCOMPARE(before, 0);
    const QString failWhenFull = QStringLiteral("(SELECT COUNT(*) FROM e_event) > 70");
    if (!other.postgres()) {
        QVERIFY(other.run({QStringLiteral("CREATE TRIGGER full_disk BEFORE INSERT ON e_event WHEN %1 "
                                          "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END")
                               .arg(failWhenFull)}));
    } else {
        QVERIFY(other.run(
            {QStringLiteral("CREATE FUNCTION full_disk() RETURNS trigger AS $$ BEGIN IF %1 THEN RAISE EXCEPTION "
                            "'could not extend file: No space left on device'; END IF; RETURN NEW; END $$ "
                            "LANGUAGE plpgsql")
                 .arg(failWhenFull),
             atCommit ? QStringLiteral("CREATE CONSTRAINT TRIGGER full_disk AFTER INSERT ON e_event DEFERRABLE "
                                       "INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION full_disk()")
                      : QStringLiteral("CREATE TRIGGER full_disk BEFORE INSERT ON e_event FOR EACH ROW EXECUTE "
                                       "FUNCTION full_disk()")}));
    }
    simulator().setReachable(QStringLiteral("EW-1"), true);
    fixture->advance(0);
    QTRY_VERIFY_WITH_TIMEOUT(writer().flush(1000) && !collector().waiting().isEmpty(), 10000);
    QCOMPARE(stored(), made.mid(0, 50)); // the first batch, and nothing of the second
    QVERIFY(other.run({other.postgres() ? QStringLiteral("DROP TRIGGER full_disk ON e_event")
                                        : QStringLiteral("DROP TRIGGER full_disk")}));
    QVERIFY(retriedUntilStored(made.size()));
    QCOMPARE(stored(), made);
    QCOMPARE(simulator().networkController(QStringLiteral("EW-1"))->status.uncollectedEvents, 0);
}

// While a controller's events wait, the ones it makes are kept behind them,
// not told and stored before them.
void tst_BackendEventsWait::eventsMadeWhileOthersWaitComeAfterThem()
{
    const int reader = readersOf(QStringLiteral("EW-2")).first();
    HeldLock other(store().connections().database());
    QVERIFY(other.refuseEvents());
    QList<Made> made;
    made << present(QStringLiteral("EW-2"), reader, 31);
    QTRY_VERIFY_WITH_TIMEOUT(writer().flush(1000) && !collector().waiting().isEmpty(), 15000);
    made << present(QStringLiteral("EW-2"), reader, 32);
    made << open(QStringLiteral("EW-2"));
    QVERIFY(writer().flush(10000));
    QCOMPARE(simulator().networkController(QStringLiteral("EW-2"))->status.uncollectedEvents, 3);
    QVERIFY(other.takeEventsAgain());
    made << present(QStringLiteral("EW-2"), reader, 33);
    QVERIFY(retriedUntilStored(made.size()));
    QCOMPARE(stored(), made);
}

// A card told while the store is held, its controller silent before the
// store gives up on it: the read it kept since comes after it.
void tst_BackendEventsWait::anEventToldBeforeItsControllerFellSilentComesFirst()
{
    const int reader = readersOf(QStringLiteral("EW-2")).first();
    HeldLock lock(store().connections().database());
    QVERIFY(lock.take());
    QList<Made> made;
    made << present(QStringLiteral("EW-2"), reader, 51); // the writer waits for the lock with it
    simulator().setReachable(QStringLiteral("EW-2"), false);
    made << present(QStringLiteral("EW-2"), reader, 52); // kept by the silent controller
    QTRY_VERIFY_WITH_TIMEOUT(lock.postgres() || !collector().waiting().isEmpty(), 15000);
    QVERIFY(lock.release());
    simulator().setReachable(QStringLiteral("EW-2"), true);
    QVERIFY(retriedUntilStored(made.size()));
    QCOMPARE(stored(), made);
}

void tst_BackendEventsWait::aControllerBackHandsOverWhatItKeptFirst_data()
{
    QTest::addColumn<bool>("doorEvent");
    QTest::newRow("a card read") << false;
    QTest::newRow("a door event") << true;
}

// A controller that answers again hands over what it kept before an event
// made after its return, which it keeps behind it until then.
void tst_BackendEventsWait::aControllerBackHandsOverWhatItKeptFirst()
{
    QFETCH(bool, doorEvent);
    const int reader = readersOf(QStringLiteral("EW-1")).first();
    simulator().setReachable(QStringLiteral("EW-1"), false);
    QList<Made> made;
    made << present(QStringLiteral("EW-1"), reader, 61) << present(QStringLiteral("EW-1"), reader, 62);
    simulator().setReachable(QStringLiteral("EW-1"), true); // tells the server soon
    made << (doorEvent ? open(QStringLiteral("EW-1")) : present(QStringLiteral("EW-1"), reader, 63));
    QVERIFY(retriedUntilStored(made.size()));
    QCOMPARE(stored(), made);
}

void tst_BackendEventsWait::anOrderlyEndTriesWhatWaitsOnceMore_data()
{
    QTest::addColumn<bool>("storeBack");
    QTest::newRow("the store takes writes again") << true;
    if (!StoreTestDatabase::postgres()) // a held lock there waits, it does not fail
        QTest::newRow("the store still takes none") << false;
}

// The program ends while a controller's events wait for the store, before
// the next try: the end tries them once more.
void tst_BackendEventsWait::anOrderlyEndTriesWhatWaitsOnceMore()
{
    QFETCH(bool, storeBack);
    LogCapture log;
    const int reader = readersOf(QStringLiteral("EW-1")).first();
    HeldLock lock(store().connections().database());
    QVERIFY(lock.take());
    QList<Made> made;
    made << present(QStringLiteral("EW-1"), reader, 41);
    QTRY_VERIFY_WITH_TIMEOUT(lock.postgres() || !collector().waiting().isEmpty(), 15000);
    made << present(QStringLiteral("EW-1"), reader, 42);
    if (storeBack) {
        QVERIFY(lock.release());
        fixture->restart();
        QCOMPARE(stored(), made);
        QVERIFY(log.containing(QStringLiteral("are lost")).isEmpty());
    } else {
        fixture.reset(); // the program ends while the lock is held
        QCOMPARE(log.containing(QStringLiteral("The program ends while events of the controller EW-1 wait for the "
                                               "store: 2 are lost."))
                     .size(),
                 1);
    }
}

// Two controllers' events wait for a store that refuses every write at once,
// as a full disk does, when the end begins: the end tries each of them once a
// round, its rounds DeviceRuntime::RoundMs apart until what closing needs is
// left of its bound, not as often as the store answers.
void tst_BackendEventsWait::theEndsRoundsKeepApartFromAStoreThatRefusesAtOnce()
{
    using backend::DeviceRuntime;
    HeldLock other(store().connections().database());
    QVERIFY(other.refuseEvents());
    const QStringList serials{QStringLiteral("EW-1"), QStringLiteral("EW-2")};
    for (const QString& serial : serials)
        open(serial);
    QTRY_COMPARE_WITH_TIMEOUT(collector().waiting(), serials, 30000);
    const quint64 before = collector().refusals();
    constexpr qint64 RoundsForMs = 3000;
    fixture->runtime().setShutdownDeadline(QDeadlineTimer(DeviceRuntime::ClosingMs + RoundsForMs));
    BackendFixture::run(fixture->runtime().lifecycle()->deinitialize());
    const quint64 tries = collector().refusals() - before;
    // Fewer rounds on a busy machine, never more (one at the bound's edge).
    constexpr qint64 Rounds = RoundsForMs / DeviceRuntime::RoundMs + 2;
    QVERIFY2(tries <= quint64(serials.size() * Rounds), qPrintable(QString::number(tries)));
    QVERIFY2(tries >= quint64(serials.size() * 3), qPrintable(QString::number(tries)));
}

// The simulated controllers of a program started again number their events
// from the start: what they tell is stored, however far the run before got.
void tst_BackendEventsWait::aProgramStartedAgainStoresWhatItsControllersTell()
{
    const int reader = readersOf(QStringLiteral("EW-1")).first();
    QList<Made> made;
    for (quint64 card = 51; card <= 53; ++card)
        made << present(QStringLiteral("EW-1"), reader, card);
    QVERIFY(writer().flush(5000));
    QCOMPARE(stored(), made);

    fixture->restart();
    installControllers();
    made << present(QStringLiteral("EW-1"), reader, 54) << present(QStringLiteral("EW-1"), reader, 55);
    QVERIFY(writer().flush(5000));
    QCOMPARE(stored(), made);
}

// The store refuses the controllers' states at the first retry too; at
// every retry after it they are tried again, until stored.
void tst_BackendEventsWait::aStateStillRefusedIsTriedAgainEveryRetry()
{
    HeldLock other(store().connections().database());
    QVERIFY(other.refuse(QStringLiteral("e_acu_status")));
    simulator().setReachable(QStringLiteral("EW-2"), false);
    QVERIFY(writer().flush(10000));
    QCOMPARE(writer().waitingStates(), QStringList{QStringLiteral("communication EW-2")});
    for (int retry = 0; retry < 3; ++retry) {
        fixture->advance(backend::DeviceWriter::RetryMs);
        QVERIFY(writer().flush(10000));
        QCOMPARE(writer().waitingStates().size(), 1);
    }
    QVERIFY(other.takeAgain(QStringLiteral("e_acu_status")));
    fixture->advance(backend::DeviceWriter::RetryMs);
    QVERIFY(writer().flush(10000));
    QCOMPARE(writer().waitingStates(), QStringList());
    QCOMPARE(communicationOf(QStringLiteral("EW-2")), int(db::DeviceCommunicationStatus::Offline));
}

// Reported offline while the store refused it, the controller answers again
// once the store is back: the retry stores how it is then, not the old report.
void tst_BackendEventsWait::aStateThatWaitedIsStoredAsTheControllerIsAtTheRetry()
{
    HeldLock other(store().connections().database());
    QVERIFY(other.refuse(QStringLiteral("e_acu_status")));
    simulator().setReachable(QStringLiteral("EW-2"), false);
    QVERIFY(writer().flush(10000));
    QCOMPARE(writer().waitingStates(), QStringList{QStringLiteral("communication EW-2")});
    QVERIFY(other.takeAgain(QStringLiteral("e_acu_status")));
    simulator().setReachable(QStringLiteral("EW-2"), true);
    QVERIFY(fixture->advanceUntil([&] { return writer().flush(10000) && writer().waitingStates().isEmpty(); },
                                  backend::DeviceWriter::RetryMs, 60000));
    QCOMPARE(communicationOf(QStringLiteral("EW-2")), int(db::DeviceCommunicationStatus::Reliable));
}

// The program ends before the retry of a state that waits, the store back.
void tst_BackendEventsWait::anOrderlyEndStoresTheStatesThatWait()
{
    LogCapture log;
    {
        HeldLock other(store().connections().database());
        QVERIFY(other.refuse(QStringLiteral("e_acu_status")));
        simulator().setReachable(QStringLiteral("EW-2"), false);
        QVERIFY(writer().flush(10000));
        QCOMPARE(writer().waitingStates().size(), 1);
        QVERIFY(other.takeAgain(QStringLiteral("e_acu_status")));
    }
    fixture->restart();
    QCOMPARE(communicationOf(QStringLiteral("EW-2")), int(db::DeviceCommunicationStatus::Offline));
    QVERIFY(log.containing(QStringLiteral("is lost")).isEmpty());
}

// Once the store takes writes again, one retry period of the clock stores
// every event that waited.
void tst_BackendEventsWait::waitingEventsAreStoredWithinOneRetry()
{
    HeldLock other(store().connections().database());
    QVERIFY(other.refuseEvents());
    const int reader = readersOf(QStringLiteral("EW-1")).first();
    QList<Made> made;
    for (quint64 card = 71; card <= 73; ++card)
        made << present(QStringLiteral("EW-1"), reader, card);
    QVERIFY(writer().flush(10000));
    QCOMPARE(collector().waiting(), QStringList{QStringLiteral("EW-1")});
    fixture->advance(backend::DeviceWriter::RetryMs / 2); // a retry between, still refused
    QVERIFY(writer().flush(10000));
    QVERIFY(other.takeEventsAgain());
    fixture->advance(backend::DeviceWriter::RetryMs);
    QVERIFY(writer().flush(10000));
    QCOMPARE(stored(), made);
    QCOMPARE(collector().waiting(), QStringList());
}

// An event given back to its controller a second time, as a job that ran
// late would, is kept once and stored once.
void tst_BackendEventsWait::anEventHandedBackTwiceIsStoredOnce()
{
    HeldLock other(store().connections().database());
    QVERIFY(other.refuseEvents());
    const int reader = readersOf(QStringLiteral("EW-2")).first();
    QList<Made> made;
    made << present(QStringLiteral("EW-2"), reader, 81) << present(QStringLiteral("EW-2"), reader, 82);
    QVERIFY(writer().flush(10000));
    const auto kept = simulator().uncollectedEvents(QStringLiteral("EW-2"), 10);
    QCOMPARE(kept.size(), 2);
    simulator().keepUnstored(QStringLiteral("EW-2"), kept);
    QCOMPARE(simulator().uncollectedEvents(QStringLiteral("EW-2"), 10).size(), 2);
    QVERIFY(other.takeEventsAgain());
    QVERIFY(retriedUntilStored(made.size()));
    QCOMPARE(stored(), made);
}

// The marks of a run the program ended long ago go when a database is
// chosen; those of a recent run stay.
void tst_BackendEventsWait::marksUnmovedForAMonthAreForgotten()
{
    const qint64 now = fixture->now().toMSecsSinceEpoch();
    const qint64 day = 24 * 3600 * 1000LL;
    {
        HeldLock other(store().connections().database());
        QVERIFY(other.run({QStringLiteral("INSERT INTO vexa_device_event_marks (serial, source, sequence, stored_at) "
                                          "VALUES ('EW-1', 'old run', 5, %1), ('EW-1', 'recent run', 7, %2)")
                               .arg(now - 31 * day)
                               .arg(now - 29 * day)}));
    }
    fixture->restart();
    HeldLock other(store().connections().database());
    QCOMPARE(
        other.value(QStringLiteral("SELECT COUNT(*) FROM vexa_device_event_marks WHERE source = 'old run'")).toInt(),
        0);
    QCOMPARE(
        other.value(QStringLiteral("SELECT sequence FROM vexa_device_event_marks WHERE source = 'recent run'")).toInt(),
        7);
}

// The store refuses a hall's card while the dock's cards wait behind it in
// the writer's queue, and takes writes again before they are stored: they
// were late too, and the log counts them with the hall's.
void tst_BackendEventsWait::everyEventStoredLateIsCounted()
{
    LogCapture log;
    HeldLock other(store().connections().database());
    QSemaphore firstGate;
    QSemaphore secondGate;
    QVERIFY(writer().post([&] { firstGate.acquire(); }));
    const int hall = readersOf(QStringLiteral("EW-1")).first();
    const int dock = readersOf(QStringLiteral("EW-2")).first();
    QList<Made> made;
    made << present(QStringLiteral("EW-1"), hall, 91);
    QVERIFY(writer().post([&] { secondGate.acquire(); }));
    for (quint64 card = 92; card <= 94; ++card)
        made << present(QStringLiteral("EW-2"), dock, card);
    QVERIFY(other.refuseEvents());
    firstGate.release();
    QTRY_COMPARE_WITH_TIMEOUT(collector().waiting(), QStringList{QStringLiteral("EW-1")}, 60000);
    QVERIFY(other.takeEventsAgain());
    secondGate.release();
    QVERIFY(retriedUntilStored(made.size()));
    QCOMPARE(storedOf(QStringLiteral("EW-2")), made.mid(1));
    int counted = 0;
    const QRegularExpression line(QStringLiteral("The store takes writes again: (\\d+) events? of the controller"));
    for (const QString& each : log.containing(QStringLiteral("The store takes writes again")))
        counted += line.match(each).captured(1).toInt();
    QCOMPARE(counted, made.size());
}

// Five minutes of a full disk: the log says once that the hall's events
// wait, and then at most once a minute.
void tst_BackendEventsWait::aStoreThatRefusesLongIsToldOfOnceAMinute()
{
    LogCapture log;
    HeldLock other(store().connections().database());
    QVERIFY(other.refuseEvents());
    const int reader = readersOf(QStringLiteral("EW-1")).first();
    present(QStringLiteral("EW-1"), reader, 95);
    QVERIFY(writer().flush(10000));
    for (qint64 waited = 0; waited < 5 * 60000; waited += backend::DeviceWriter::RetryMs) {
        fixture->advance(backend::DeviceWriter::RetryMs);
        QVERIFY(writer().flush(10000));
    }
    QCOMPARE(log.containing(QStringLiteral("The store does not take the events of the controller EW-1")).size(), 1);
    const int lines = log.containing(QStringLiteral("controller EW-1")).size();
    QVERIFY2(lines >= 5 && lines <= 6, qPrintable(QString::number(lines)));
    QVERIFY(other.takeEventsAgain());
    QVERIFY(retriedUntilStored(1));
}

// Three minutes of a full disk, both controllers' events waiting and tried
// again at every retry: the SQL layer tells each kind of failure once, and
// then at most once a minute, and tries no rollback of what SQLite rolled
// back itself.
void tst_BackendEventsWait::aFullDiskIsToldOfOnceAMinuteBeneathTheDevicesToo()
{
    LogCapture log;
    HeldLock other(store().connections().database());
    // SQLite's own "database or disk is full", on the writer's connection:
    // the file may grow no further.
    const auto limitTheFile = [this](const QString& limit) {
        return writer().post([this, limit] {
            QSqlQuery query(store().connections().database());
            if (!query.exec(QStringLiteral("PRAGMA max_page_count = ") + limit))
                qWarning() << query.lastError().text();
        }) && writer().flush(10000);
    };
    if (other.postgres())
        QVERIFY(other.refuseEvents());
    else
        QVERIFY(limitTheFile(QStringLiteral("1")));
    const QString full =
        other.postgres() ? QStringLiteral("No space left on device") : QStringLiteral("database or disk is full");
    const QList<int> readers{readersOf(QStringLiteral("EW-1")).first(), readersOf(QStringLiteral("EW-2")).first()};
    QList<Made> made;
    // Until the pages the file had are used up.
    for (quint64 card = 3000; card < 3500 && collector().waiting().size() < 2; ++card) {
        const QString serial = card % 2 ? QStringLiteral("EW-2") : QStringLiteral("EW-1");
        made << present(serial, readers.at(int(card % 2)), card);
        QVERIFY(writer().flush(10000));
    }
    QCOMPARE(collector().waiting().size(), 2);
    QElapsedTimer elapsed;
    elapsed.start();
    for (qint64 waited = 0; waited < 3 * 60000; waited += backend::DeviceWriter::RetryMs) {
        fixture->advance(backend::DeviceWriter::RetryMs);
        QVERIFY(writer().flush(10000));
    }
    const int minutes = int(elapsed.elapsed() / 60000);
    // The SQL layer's own lines ("<what> - <the database's words>"); the
    // first may have been told by a test before, in this process.
    const QStringList sql = log.containing(QStringLiteral(" failed - "));
    QVERIFY2(sql.size() <= 1 + minutes, qPrintable(sql.join('\n')));
    QCOMPARE(sql.filter(full).size(), sql.size());
    QCOMPARE(log.containing(QStringLiteral("cannot rollback")), QStringList());
    QCOMPARE(log.containing(QStringLiteral("Rollback failed")), QStringList());

    QVERIFY(other.postgres() ? other.takeEventsAgain() : limitTheFile(QStringLiteral("1073741823")));
    QVERIFY(retriedUntilStored(made.size()));
    QCOMPARE(stored(), made);
}

void tst_BackendEventsWait::aDeletedControllerLosesWhatItHolds_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("in the writer's queue") << QStringLiteral("queue");
    QTest::newRow("with the silent controller") << QStringLiteral("silent");
    QTest::newRow("given back, waiting for the store") << QStringLiteral("store");
}

// Its events not stored yet are counted for the operator who deletes it, by
// the caller's own rule, and named lost once it is deleted.
void tst_BackendEventsWait::aDeletedControllerLosesWhatItHolds()
{
    QFETCH(QString, where);
    LogCapture log;
    HeldLock lock(store().connections().database());
    QSemaphore writerHeld;
    const auto released = qScopeGuard([&] { writerHeld.release(); });
    const QString serial = QStringLiteral("EW-1");
    int acuId = 0;
    for (const auto& entity : store().getAll(db::EntityType::ACU, common::EntityQueryMethod::Current)) {
        if (std::static_pointer_cast<db::ACU>(entity)->getSerial() == serial)
            acuId = entity->getId();
    }
    const int reader = readersOf(serial).first();
    if (where == QLatin1String("queue"))
        writer().post([&writerHeld] { writerHeld.acquire(); });
    else if (where == QLatin1String("silent"))
        simulator().setReachable(serial, false);
    else
        QVERIFY(lock.refuseEvents());
    for (quint64 card = 81; card <= 83; ++card)
        simulator().presentCard(serial, reader, card);
    if (where == QLatin1String("store"))
        QTRY_VERIFY_WITH_TIMEOUT(collector().waiting().contains(serial), 15000);

    auto& settings = *fixture->runtime().get<common::ISettingsAPIService>();
    const auto counted = [&](const common::CallerContext& caller) {
        return BackendFixture::result(settings.getUndeliveredEventCounts({acuId}, caller));
    };
    QCOMPARE(counted(fixture->operatorContext()), (QMap<int, int>{{acuId, 3}}));
    // The facade is not asked here: the backend checks the rule again.
    const auto clerkContext = fixture->loggedInOperator(QStringLiteral("clerk"), QStringLiteral("Clerk-pass-1"), {});
    QCOMPARE(BackendFixture::refusal([&] { counted(clerkContext); }),
             QString::fromLatin1(common::AccessDeniedException::AccessDenied));

    BackendFixture::run(settings.removeAcu({acuId}, fixture->operatorContext()));
    QCOMPARE(log.containing(QStringLiteral("The controller \"Hall\" (EW-1) is deleted while it holds events not "
                                           "stored yet: 3 are lost."))
                 .size(),
             1);
}

QTEST_GUILESS_MAIN(tst_BackendEventsWait)
#include "tst_BackendEventsWait.moc"
