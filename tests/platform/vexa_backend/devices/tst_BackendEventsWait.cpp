// What the controllers report while the store does not take writes waits
// with them and is stored once it does: each event once, in the order its
// controller made it, with its own time; the thread that presents the cards
// (the window's, in the program) never waits for the store meanwhile.

#include "BackendFixture.h"
#include "LogCapture.h"

#include "sarvik/backend/devices/DeviceWriter.h"
#include "sarvik/backend/devices/EventCollector.h"
#include "sarvik/backend/devices/RemoteDoorCommands.h"
#include "sarvik/backend/monitoring/MonitorCoreService.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/simulator/private/ScenarioInstallation.h"
#include "sarvik/backend/simulator/private/SimScenario.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUStatus.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/Event.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

using namespace sarvik;
using backend::DeviceGateway;
using Kind = DeviceGateway::LiveEventKind;

namespace {

// Two controllers: the hall's two readers and door, the dock's reader.
const char* Installation = R"({
    "controllers": [{"serial": "EW-1", "name": "Hall", "doors": [{"name": "Entry", "readers": [1, 2]}]},
                    {"serial": "EW-2", "name": "Dock", "doors": [{"name": "Ramp", "readers": [1]}]}]})";

struct Made
{
    QString serial;
    QString card; // empty for a door event
    int code = 0;
    QDateTime time;
    bool operator==(const Made& o) const
    {
        return serial == o.serial && card == o.card && code == o.code && time == o.time;
    }
};

char* toString(const Made& made)
{
    return qstrdup(qPrintable(QStringLiteral("%1 %2 %3 %4")
                                  .arg(made.serial, made.card)
                                  .arg(made.code)
                                  .arg(made.time.toString(Qt::ISODateWithMs))));
}

// The lock a second workstation's long write holds: SQLite's write lock, or on
// PostgreSQL the events' table locked against every insert.
class HeldLock
{
public:
    explicit HeldLock(const QSqlDatabase& store) : _name(QStringLiteral("holder"))
    {
        QSqlDatabase other = QSqlDatabase::cloneDatabase(store, _name);
        _open = other.open();
        _postgres = other.driverName() == QLatin1String("QPSQL");
    }
    ~HeldLock()
    {
        {
            QSqlDatabase other = QSqlDatabase::database(_name, false);
            QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
            other.close();
        }
        QSqlDatabase::removeDatabase(_name);
    }
    bool take()
    {
        QSqlQuery query(QSqlDatabase::database(_name, false));
        if (!_open || !query.exec(_postgres ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE")))
            return false;
        return !_postgres || query.exec(QStringLiteral("LOCK TABLE e_event IN EXCLUSIVE MODE"));
    }
    bool release() { return QSqlQuery(QSqlDatabase::database(_name, false)).exec(QStringLiteral("COMMIT")); }
    // Every new event is refused, as by a full disk, until taken again.
    bool refuseEvents()
    {
        if (!_postgres)
            return run({QStringLiteral("CREATE TRIGGER refuse_events BEFORE INSERT ON e_event "
                                       "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END")});
        return run({QStringLiteral("CREATE FUNCTION refuse_events() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                   "'could not extend file: No space left on device'; END $$ LANGUAGE plpgsql"),
                    QStringLiteral("CREATE TRIGGER refuse_events BEFORE INSERT ON e_event FOR EACH ROW EXECUTE "
                                   "FUNCTION refuse_events()")});
    }
    bool takeEventsAgain()
    {
        return run({_postgres ? QStringLiteral("DROP TRIGGER refuse_events ON e_event")
                              : QStringLiteral("DROP TRIGGER refuse_events")});
    }
    // Statements on the second connection; false on the first that fails.
    bool run(const QStringList& statements)
    {
        QSqlQuery query(QSqlDatabase::database(_name, false));
        for (const QString& statement : statements) {
            if (!query.exec(statement)) {
                qWarning() << statement << query.lastError().text();
                return false;
            }
        }
        return true;
    }
    bool postgres() const { return _postgres; }

private:
    const QString _name;
    bool _open = false;
    bool _postgres = false;
};

// How late a 10 ms timer of the calling thread ran at most.
class Lateness : public QObject
{
public:
    Lateness()
    {
        _timer.setInterval(TickMs);
        connect(&_timer, &QTimer::timeout, this, [this] { _worst = std::max(_worst, _since.restart() - TickMs); });
        _since.start();
        _timer.start();
    }
    qint64 worstMs() const { return _worst; }

private:
    static constexpr int TickMs = 10;
    QTimer _timer;
    QElapsedTimer _since;
    qint64 _worst = 0;
};

} // namespace

class tst_BackendEventsWait : public QObject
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
    void aControllerBackHandsOverWhatItKeptFirst();
    void anOrderlyEndTriesWhatWaitsOnceMore_data();
    void anOrderlyEndTriesWhatWaitsOnceMore();
    void aProgramStartedAgainStoresWhatItsControllersTell();

private:
    backend::StoreEntityService& store() { return *fixture->runtime().store(); }
    backend::DeviceSimulator& simulator() { return *fixture->runtime().simulator(); }
    backend::DeviceWriter& writer() { return *fixture->runtime().deviceWriter(); }
    const backend::EventCollector& collector()
    {
        return std::dynamic_pointer_cast<backend::MonitorCoreService>(
                   fixture->runtime().get<common::IMonitorAPIService>())
            ->eventCollector();
    }
    void install();
    // The reader ids of the controller, in their inputs' order.
    QList<int> readersOf(const QString& serial);
    int doorOf(const QString& serial);
    // The controller's "Comm. status" as stored.
    int communicationOf(const QString& serial);
    Made present(const QString& serial, int reader, quint64 card);
    Made open(const QString& serial);
    // The stored events in the order of their ids.
    QList<Made> stored();
    QList<Made> storedOf(const QString& serial);
    // Moves the clock on, a retry at a time, until the writer waits for
    // nothing and holds nothing.
    bool retriedUntilStored(int count);

    std::unique_ptr<BackendFixture> fixture;
};

void tst_BackendEventsWait::init()
{
    fixture = std::make_unique<BackendFixture>();
    fixture->writeDevicesOnOwnThread();
    BACKEND_FIXTURE_START(*fixture);
    install();
}

void tst_BackendEventsWait::cleanup()
{
    fixture.reset();
}

void tst_BackendEventsWait::install()
{
    const auto scenario = backend::SimScenario::parse(QJsonDocument::fromJson(Installation).object());
    backend::ScenarioInstallation::install(store(), scenario);
    for (const auto& controller : scenario.controllers)
        simulator().addController(controller.network);
    for (const auto& entity : store().getAll(db::EntityType::ACU, common::EntityQueryMethod::Current))
        simulator().configureController(
            backend::RemoteDoorCommands(store(), simulator()).layoutOf(*std::static_pointer_cast<db::ACU>(entity)));
    QVERIFY(writer().flush(5000));
}

QList<int> tst_BackendEventsWait::readersOf(const QString& serial)
{
    QList<int> readers;
    const auto layout = simulator().controller(serial);
    for (const auto& door : layout->doors)
        readers << door.readers;
    std::sort(readers.begin(), readers.end());
    return readers;
}

int tst_BackendEventsWait::doorOf(const QString& serial)
{
    const auto layout = simulator().controller(serial);
    return layout->doors.firstKey();
}

int tst_BackendEventsWait::communicationOf(const QString& serial)
{
    int acu = 0;
    for (const auto& entity : store().getAll(db::EntityType::ACU, common::EntityQueryMethod::Current)) {
        if (std::static_pointer_cast<db::ACU>(entity)->getSerial() == serial)
            acu = entity->getId();
    }
    const auto status =
        store().getRelationsOf(db::HandleType::ACUCurrentStatusRelation_CurrentStatusHandle, {acu},
                               common::RelationQueryMethod::Current, common::EntityQueryMethod::Current);
    const auto linked = status.value(acu);
    return linked.isEmpty()
        ? -1
        : int(std::static_pointer_cast<db::ACUStatus>(linked.first().first)->getCommunicationStatus());
}

Made tst_BackendEventsWait::present(const QString& serial, int reader, quint64 card)
{
    const auto decision = simulator().presentCard(serial, reader, card);
    fixture->advance(100);
    return {serial, QString::number(card), decision ? int(decision->code()) : -1, fixture->now().addMSecs(-100)};
}

Made tst_BackendEventsWait::open(const QString& serial)
{
    simulator().raiseLiveEvent({serial, Kind::DoorOpened, doorOf(serial), 0, fixture->now()});
    fixture->advance(100);
    return {serial, QString(), int(db::EventCode::OpenCloseEvent432), fixture->now().addMSecs(-100)};
}

QList<Made> tst_BackendEventsWait::stored()
{
    QHash<int, QString> serials;
    for (const auto& entity : store().getAll(db::EntityType::ACU, common::EntityQueryMethod::All))
        serials.insert(entity->getId(), std::static_pointer_cast<db::ACU>(entity)->getSerial());
    auto events = store().getAll(db::EntityType::Event, common::EntityQueryMethod::All);
    std::sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a->getId() < b->getId(); });
    QList<Made> out;
    for (const auto& entity : events) {
        const auto event = std::static_pointer_cast<db::Event>(entity);
        out << Made{serials.value(event->getAcuId().value_or(0)), event->getCardNumber().value_or(QString()),
                    int(event->getCode()), event->getTime()};
    }
    return out;
}

QList<Made> tst_BackendEventsWait::storedOf(const QString& serial)
{
    QList<Made> out;
    for (const Made& each : stored()) {
        if (each.serial == serial)
            out << each;
    }
    return out;
}

bool tst_BackendEventsWait::retriedUntilStored(int count)
{
    return fixture->advanceUntil(
        [&] {
            if (!writer().flush(10000) || !collector().waiting().isEmpty() || !writer().waitingStates().isEmpty())
                return false;
            try {
                return stored().size() >= count;
            } catch (const std::exception&) {
                return false; // this thread's own connection was cut too
            }
        },
        backend::EventCollector::RetryMs, 60000);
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
    Lateness lateness;
    QElapsedTimer held;
    held.start();
    made << present(QStringLiteral("EW-1"), hall.at(0), 501);
    made << present(QStringLiteral("EW-2"), dock.at(0), 502);
    made << open(QStringLiteral("EW-1"));
    // Past the busy timeout of the first write: it failed, the rest waits.
    while (held.elapsed() < 6500) {
        made << present(QStringLiteral("EW-1"), hall.at(made.size() % 2), quint64(600 + made.size()));
        QTest::qWait(250);
    }
    const int presentedDuringTheLock = made.size();
    QTest::qWait(50); // the timer's turn after the last card
    QVERIFY2(lateness.worstMs() <= 100, qPrintable(QString::number(lateness.worstMs())));
    released.dismiss();
    QVERIFY(lock.release());
    made << present(QStringLiteral("EW-1"), hall.at(1), 777); // after the lock, behind the waiting ones

    QVERIFY(retriedUntilStored(made.size()));
    for (const QString& serial : {QStringLiteral("EW-1"), QStringLiteral("EW-2")}) {
        QList<Made> ofSerial;
        for (const Made& each : made) {
            if (each.serial == serial)
                ofSerial << each;
        }
        QCOMPARE(storedOf(serial), ofSerial);
    }
    QCOMPARE(stored().size(), made.size());
    QVERIFY(presentedDuringTheLock > 10);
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
    if (!postgres)
        QTRY_COMPARE_WITH_TIMEOUT(writer().waitingStates(), QStringList{QStringLiteral("communication EW-2")}, 15000);
    simulator().setReachable(QStringLiteral("EW-2"), true);
    simulator().setReachable(QStringLiteral("EW-2"), false);
    QVERIFY(lock.release());
    QVERIFY(fixture->advanceUntil([&] { return writer().flush(10000) && writer().waitingStates().isEmpty(); },
                                  backend::DeviceWriter::RetryMs, 60000));
    QCOMPARE(communicationOf(QStringLiteral("EW-2")), int(db::DeviceCommunicationStatus::Offline));
    if (!postgres) {
        QCOMPARE(log.containing(QStringLiteral("communication status of the controller EW-2 was not stored")).size(),
                 1);
        QVERIFY(!log.containing(QStringLiteral("device states that waited were stored")).isEmpty());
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
            QTRY_VERIFY_WITH_TIMEOUT(!collector().waiting().isEmpty(), 15000);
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

// A controller that answers again hands over what it kept before a card
// read after its return, which it keeps behind it until then.
void tst_BackendEventsWait::aControllerBackHandsOverWhatItKeptFirst()
{
    const int reader = readersOf(QStringLiteral("EW-1")).first();
    simulator().setReachable(QStringLiteral("EW-1"), false);
    QList<Made> made;
    made << present(QStringLiteral("EW-1"), reader, 61);
    simulator().setReachable(QStringLiteral("EW-1"), true); // tells the server soon
    made << present(QStringLiteral("EW-1"), reader, 62);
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
    const auto scenario = backend::SimScenario::parse(QJsonDocument::fromJson(Installation).object());
    for (const auto& controller : scenario.controllers)
        simulator().addController(controller.network);
    for (const auto& entity : store().getAll(db::EntityType::ACU, common::EntityQueryMethod::Current))
        simulator().configureController(
            backend::RemoteDoorCommands(store(), simulator()).layoutOf(*std::static_pointer_cast<db::ACU>(entity)));
    made << present(QStringLiteral("EW-1"), reader, 54) << present(QStringLiteral("EW-1"), reader, 55);
    QVERIFY(writer().flush(5000));
    QCOMPARE(stored(), made);
}

QTEST_GUILESS_MAIN(tst_BackendEventsWait)
#include "tst_BackendEventsWait.moc"
