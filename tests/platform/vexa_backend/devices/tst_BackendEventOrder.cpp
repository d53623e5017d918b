// The controllers' events reach the store each once and in their order, the
// device writer on its own thread as in the program: events of one
// controller made on several threads at once, another controller's events
// during a long collection, and what the end of the program stores and
// names lost.

#include "DeviceEvents.h"
#include "LogCapture.h"
#include "NamedLost.h"

#include "sarvik/backend/devices/DeviceEventIntake.h"
#include "sarvik/backend/devices/DeviceRuntime.h"
#include "sarvik/backend/devices/DeviceWriter.h"
#include "sarvik/backend/devices/EventCollector.h"
#include "sarvik/backend/server/LifecycleCoreService.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/ProgramEnd.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DoorCameraRelation.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/RecordingRule.h"
#include "sarvik/db/RecordingRuleDoorsRelation.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <QtTest>

#include <climits>

#include <algorithm>
#include <atomic>
#include <functional>
#include <iterator>
#include <mutex>
#include <thread>

using namespace sarvik;
using Kind = backend::DeviceGateway::LiveEventKind;

namespace {

// Holds the first line of the log that the thread writes with the text in it,
// as it is being written and before it is recorded, until a line with all of
// letGoAt is written (and recorded) on another thread, or the deadline has
// passed. Installed over the log's capture, which it hands every line.
class HeldLine
{
public:
    HeldLine(const QThread* thread, QString text, QStringList letGoAt, QDeadlineTimer deadline)
        : _thread(thread), _text(std::move(text)), _letGoAt(std::move(letGoAt)), _deadline(deadline)
    {
        held = this;
        _previous = qInstallMessageHandler(handle);
    }
    ~HeldLine()
    {
        _open.release();
        qInstallMessageHandler(_previous);
        held = nullptr;
    }
    HeldLine(const HeldLine&) = delete;
    HeldLine& operator=(const HeldLine&) = delete;

    bool holds(int timeoutMs) { return _entered.tryAcquire(1, timeoutMs); }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& line)
    {
        HeldLine& self = *held;
        if (QThread::currentThread() == self._thread && line.contains(self._text) && !self._taken.exchange(true)) {
            self._entered.release();
            self._open.tryAcquire(1, int(qMax<qint64>(0, self._deadline.remainingTime())));
        }
        self._previous(type, context, line);
        const bool letGo = std::all_of(self._letGoAt.cbegin(), self._letGoAt.cend(),
                                       [&line](const QString& part) { return line.contains(part); });
        if (letGo && QThread::currentThread() != self._thread)
            self._open.release();
    }

    static inline HeldLine* held = nullptr;
    const QThread* const _thread;
    const QString _text;
    const QStringList _letGoAt;
    const QDeadlineTimer _deadline;
    QtMessageHandler _previous = nullptr;
    std::atomic<bool> _taken{false};
    QSemaphore _entered;
    QSemaphore _open;
};

} // namespace

class tst_BackendEventOrder : public QObject, public DeviceEvents
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cardsAtOneControllerFromTwoThreadsAreEachStoredOnce();
    void aCardNumberedWhileAnotherIsToldIsStoredAfterIt();
    void aLongCollectionLetsAnotherControllersEventsIn();
    void eventsStoredAtTheEndAreRecordedBeforeTheStoreCloses();
    void whatWaitsBehindARefusalIsStoredWithTheEventsThatEndIt();
    void anEndPastItsDeadlineNamesWhatIsLost();
    void theEndStoresWhatWaitsOnceTheStoreTakesWrites_data();
    void theEndStoresWhatWaitsOnceTheStoreTakesWrites();
    void anOrderlyEndNamesWhatIsLost_data();
    void anOrderlyEndNamesWhatIsLost();
    void anotherWriterOfTheProgramDoesNotHoldTheEndBack();
    void aWriteRefusedAfterTheEndPromisesNothing();
    void aRefusalBeingToldAsTheEndRunsComesBeforeTheLoss();

private:
    // Events of the controller, by their ids.
    QList<int> idsOf(const QString& serial);
    void recordAt(int doorId);
    // The program's end: its deadline set, the backend de-initialised on a
    // task while the test's own thread turns. The runtime and its database
    // stay until the test lets them go: a PostgreSQL test database is
    // dropped as its fixture goes, ending every session still reading it.
    void endTheProgram(const std::function<void()>& meanwhile = {});
};

void tst_BackendEventOrder::init()
{
    startDeviceEvents();
}

void tst_BackendEventOrder::cleanup()
{
    fixture.reset();
}

QList<int> tst_BackendEventOrder::idsOf(const QString& serial)
{
    int acuId = 0;
    for (const auto& entity : store().getAll(db::EntityType::ACU, common::EntityQueryMethod::Current)) {
        if (std::static_pointer_cast<db::ACU>(entity)->getSerial() == serial)
            acuId = entity->getId();
    }
    QList<int> ids;
    for (const auto& entity : store().getAll(db::EntityType::Event, common::EntityQueryMethod::All)) {
        if (std::static_pointer_cast<db::Event>(entity)->getAcuId() == acuId)
            ids << entity->getId();
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// A camera outside the door, and a rule that records its events.
void tst_BackendEventOrder::recordAt(int doorId)
{
    auto set = std::make_shared<common::DataSet>();
    auto camera = std::static_pointer_cast<db::Camera>(store().create(db::EntityType::Camera));
    camera->setName(QStringLiteral("Gate"));
    auto rule = std::static_pointer_cast<db::RecordingRule>(store().create(db::EntityType::RecordingRule));
    rule->setName(QStringLiteral("Entry"));
    rule->setCameraSide(db::RecordingRuleCameraSide::Both);
    set->addEntities({camera}, common::DataSet::createdTag + camera->getTypeName());
    set->addEntities({rule}, common::DataSet::createdTag + rule->getTypeName());
    auto side = std::make_shared<db::DoorCameraRelation>();
    side->setDirection(db::DoorCameraRelationDirection::Outside);
    set->addRelations(
        {common::RelationWithKeys(side, doorId, camera->getId()),
         common::RelationWithKeys(std::make_shared<db::RecordingRuleDoorsRelation>(), rule->getId(), doorId)},
        common::DataSet::createdTag);
    store().persistDataSet(set);
}

// The program's threads that present cards, porvane_sim's requests' and the
// window's, at the two readers of one controller at once.
void tst_BackendEventOrder::cardsAtOneControllerFromTwoThreadsAreEachStoredOnce()
{
    constexpr int PerThread = 2000;
    const QList<int> readers = readersOf(QStringLiteral("EW-1"));
    QCOMPARE(readers.size(), 2);
    auto& devices = simulator();
    const auto presenting = [&devices](int reader, quint64 first) {
        for (quint64 card = first; card < first + PerThread; ++card)
            devices.presentCard(QStringLiteral("EW-1"), reader, card);
    };
    std::thread one(presenting, readers.at(0), 100000);
    std::thread two(presenting, readers.at(1), 200000);
    one.join();
    two.join();
    // Each event was told before its thread returned, by it or the other; what they left the writer is run as
    // fast as the machine lets it go: waited for while it takes on more of it, a loaded machine's pace too.
    for (int before = INT_MAX; !writer().flush(10000);) {
        const int now = writer().queued();
        QVERIFY2(now < before, qPrintable(QStringLiteral("the writer began no job in 10 s, %1 left").arg(now)));
        before = now;
    }
    QCOMPARE(collector().waiting(), QStringList());
    QList<quint64> cards;
    for (const Made& each : stored())
        cards << each.card.toULongLong();
    QCOMPARE(cards.size(), 2 * PerThread);
    // Each thread's cards in the order it presented them, each once: as many
    // as it presented, and none twice.
    for (const quint64 first : {100000, 200000}) {
        QList<quint64> ones;
        std::copy_if(cards.begin(), cards.end(), std::back_inserter(ones),
                     [first](quint64 card) { return card >= first && card < first + PerThread; });
        QCOMPARE(ones.size(), PerThread);
        const auto notAfter = std::adjacent_find(ones.begin(), ones.end(), std::greater_equal<quint64>());
        QVERIFY2(notAfter == ones.end(),
                 qPrintable(QStringLiteral("card %1 before %2").arg(*notAfter).arg(notAfter[1])));
    }
    QCOMPARE(simulator().networkController(QStringLiteral("EW-1"))->status.uncollectedEvents, 0);
}

// The window's thread took its card's event off the queue and is held before
// it tells it; porvane_sim's requests' thread presents a card at the other
// reader meanwhile: it is told after the first, and both are stored.
void tst_BackendEventOrder::aCardNumberedWhileAnotherIsToldIsStoredAfterIt()
{
    const QString serial = QStringLiteral("EW-1");
    const QList<int> readers = readersOf(serial);
    auto& devices = simulator();
    const std::thread::id window = std::this_thread::get_id();
    QSemaphore held, released;
    bool once = false;
    devices.setTellingForTesting([&] {
        if (std::this_thread::get_id() == window && !std::exchange(once, true)) {
            held.release();
            released.acquire();
        }
    });
    const auto made = [&](quint64 card, const std::optional<backend::AccessDecider::Decision>& decision) {
        return Made{serial, QString::number(card), decision ? int(decision->code()) : -1, fixture->now()};
    };
    std::optional<backend::AccessDecider::Decision> second;
    bool reached = false;
    std::thread requests([&] {
        reached = held.tryAcquire(1, 60000);
        second = devices.presentCard(serial, readers.at(1), 2002);
        released.release();
    });
    const auto first = devices.presentCard(serial, readers.at(0), 1001);
    requests.join();
    devices.setTellingForTesting({});
    QVERIFY(reached);
    QVERIFY(writer().flush(60000));
    QCOMPARE(stored(), (QList<Made>{made(1001, first), made(2002, second)}));
}

// The hall hands over 3,000 events it kept while silent; the dock's doors
// open all along on another thread: they are stored among the hall's
// batches, not after them.
void tst_BackendEventOrder::aLongCollectionLetsAnotherControllersEventsIn()
{
    const int reader = readersOf(QStringLiteral("EW-1")).first();
    simulator().setReachable(QStringLiteral("EW-1"), false);
    for (quint64 card = 1; card <= 3000; ++card)
        simulator().presentCard(QStringLiteral("EW-1"), reader, card);
    std::atomic<bool> collected{false};
    auto& devices = simulator();
    const int dockDoor = doorOf(QStringLiteral("EW-2"));
    const QDateTime time = fixture->now();
    std::thread dock([&] {
        while (!collected) {
            devices.raiseLiveEvent({QStringLiteral("EW-2"), Kind::ForcedOpen, dockDoor, 0, time});
            QThread::msleep(20);
        }
    });
    simulator().setReachable(QStringLiteral("EW-1"), true);
    fixture->advance(0);
    const bool over = QTest::qWaitFor(
        [&] {
            return writer().flush(100)
                && simulator().networkController(QStringLiteral("EW-1"))->status.uncollectedEvents == 0;
        },
        300000);
    collected = true;
    dock.join();
    QVERIFY(over);
    QVERIFY(writer().flush(60000));
    const QList<int> hall = idsOf(QStringLiteral("EW-1"));
    QCOMPARE(hall.size(), 3000);
    const QList<int> dockIds = idsOf(QStringLiteral("EW-2"));
    const bool among =
        std::any_of(dockIds.begin(), dockIds.end(), [&](int id) { return id > hall.first() && id < hall.last(); });
    QVERIFY(among);
}

// Door events at a recorded door wait for the store, which takes writes
// again just before the program ends: the end stores them, and their
// recordings, before it closes the store, and calls nothing lost.
void tst_BackendEventOrder::eventsStoredAtTheEndAreRecordedBeforeTheStoreCloses()
{
    LogCapture log;
    recordAt(doorOf(QStringLiteral("EW-1")));
    HeldLock other(store().connections().database());
    QVERIFY(other.refuseEvents());
    for (int i = 0; i < 3; ++i)
        open(QStringLiteral("EW-1"));
    QVERIFY(writer().flush(10000));
    QCOMPARE(collector().waiting(), QStringList{QStringLiteral("EW-1")});
    QVERIFY(other.takeEventsAgain());
    BackendFixture::run(fixture->runtime().lifecycle()->deinitialize());
    QCOMPARE(other.value(QStringLiteral("SELECT COUNT(*) FROM e_event")).toInt(), 3);
    // A snapshot and a clip of each event.
    QCOMPARE(other.value(QStringLiteral("SELECT COUNT(*) FROM e_recording")).toInt(), 6);
    fixture.reset();
    QVERIFY(log.containing(QStringLiteral("lost")).isEmpty());
    QVERIFY(log.containing(QStringLiteral("No database")).isEmpty());
}

// The store takes no writes, behind another program's lock of the file
// (SQLite) or with its connections ended as by the server's restart
// (PostgreSQL), as two controllers' states are reported; a silent
// controller keeps door events of a recorded door meanwhile. It answers
// again before the writer's retry and the store takes its events: what
// waited behind the refusal is stored with them, the events' recordings
// after it at once, not held behind a refusal that no longer holds. The log
// tells of the refusal once.
void tst_BackendEventOrder::whatWaitsBehindARefusalIsStoredWithTheEventsThatEndIt()
{
    LogCapture log;
    recordAt(doorOf(QStringLiteral("EW-1")));
    HeldLock other(store().connections().database());
    QVERIFY(other.postgres() ? other.run({QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                                         "WHERE datname = current_database() AND pid <> "
                                                         "pg_backend_pid()")})
                             : other.take());
    simulator().setReachable(QStringLiteral("EW-1"), false);
    simulator().setReachable(QStringLiteral("EW-2"), false);
    QTRY_COMPARE_WITH_TIMEOUT(writer().waitingStates().size(), 2, 60000);
    for (int i = 0; i < 3; ++i)
        open(QStringLiteral("EW-1"));
    QVERIFY(other.postgres() || other.release());
    simulator().setReachable(QStringLiteral("EW-1"), true);
    fixture->advance(1); // it tells on the clock that it keeps events, before the writer's retry is due
    QTRY_COMPARE_WITH_TIMEOUT(other.value(QStringLiteral("SELECT COUNT(*) FROM e_event")).toInt(), 3, 60000);
    QVERIFY(writer().flush(60000));
    QCOMPARE(writer().waitingStates(), QStringList());
    QCOMPARE(other.value(QStringLiteral("SELECT COUNT(*) FROM e_recording")).toInt(), 6);
    QCOMPARE(log.containing(QStringLiteral("was not stored")).size(), 1);
}

// The writer is held past the end's deadline with the dock's cards behind
// it: the end does not wait for it, and names what it did not come to.
void tst_BackendEventOrder::anEndPastItsDeadlineNamesWhatIsLost()
{
    LogCapture log;
    const auto gate = std::make_shared<QSemaphore>();
    QVERIFY(writer().post([gate] { gate->acquire(); }));
    const int reader = readersOf(QStringLiteral("EW-2")).first();
    for (quint64 card = 1; card <= 3; ++card)
        present(QStringLiteral("EW-2"), reader, card);
    simulator().setReachable(QStringLiteral("EW-1"), false);
    fixture.reset();
    gate->release(); // the writer's thread goes on with the parts kept
    QCOMPARE(log.containing(QStringLiteral("The program ends while events of the controller EW-2 wait for the "
                                           "store: 3 are lost."))
                 .size(),
             1);
    QCOMPARE(log.containing(QStringLiteral("The program ends while the communication status of the controller EW-1 "
                                           "waits for the store: it is lost."))
                 .size(),
             1);
}

void tst_BackendEventOrder::endTheProgram(const std::function<void()>& meanwhile)
{
    auto& runtime = fixture->runtime();
    runtime.setShutdownDeadline(QDeadlineTimer(common::ProgramEnd::BoundMs));
    const auto ended = std::make_shared<std::atomic<bool>>(false);
    runtime.lifecycle()
        ->deinitialize()
        ->onEnded([ended](const std::shared_ptr<qorb::common::AsyncTask>&, bool) { *ended = true; }, false)
        ->runUnmanaged();
    if (meanwhile)
        meanwhile();
    QTRY_VERIFY_WITH_TIMEOUT(*ended, 60000);
}

void tst_BackendEventOrder::theEndStoresWhatWaitsOnceTheStoreTakesWrites_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("takenAfterMs");
    QTest::addColumn<bool>("everything");
    QTest::newRow("a lock released 4 s into the end") << true << 4000 << true;
    // A second before the bound: how much is written by then is the machine's speed.
    QTest::newRow("a refusal lifted 7 s into the end") << false << 7000 << false;
}

// Door events at a recorded door of each controller wait for the store as the
// end begins, behind another session's lock or refused as by a full disk: the
// end goes on trying within its bound, and once the store takes writes again
// what it takes by then is stored with its recordings (every event, with time
// enough), and what it did not take is named lost, no event and no recording
// silently.
void tst_BackendEventOrder::theEndStoresWhatWaitsOnceTheStoreTakesWrites()
{
    QFETCH(bool, locked);
    QFETCH(int, takenAfterMs);
    QFETCH(bool, everything);
    LogCapture log;
    constexpr int Waiting = 6;
    const QStringList serials{QStringLiteral("EW-1"), QStringLiteral("EW-2")};
    for (const QString& serial : serials)
        recordAt(doorOf(serial));
    const auto openDoors = [&] {
        for (int i = 0; i < Waiting / 2; ++i) {
            for (const QString& serial : serials)
                open(serial);
        }
    };
    // How long this machine's writer takes to store as many, now, with their recordings.
    QElapsedTimer storing;
    storing.start();
    openDoors();
    QVERIFY(writer().flush(60000));
    const qint64 storingMs = std::max<qint64>(1, storing.elapsed());
    HeldLock other(store().connections().database());
    const int eventsBefore = other.value(QStringLiteral("SELECT COUNT(*) FROM e_event")).toInt();
    const int recordingsBefore = other.value(QStringLiteral("SELECT COUNT(*) FROM e_recording")).toInt();
    QVERIFY(locked ? other.take() : other.refuseEvents());
    openDoors();
    if (!locked)
        QTRY_COMPARE_WITH_TIMEOUT(collector().waiting(), serials, 30000);
    QElapsedTimer sinceEnd;
    qint64 takenAt = 0;
    sinceEnd.start();
    endTheProgram([&] {
        QTest::qWait(takenAfterMs);
        QVERIFY(locked ? other.release() : other.takeEventsAgain());
        takenAt = sinceEnd.elapsed();
    });
    // A job begun by the bound ends on its own: what it stores is stored.
    QVERIFY(writer().flush(30000));
    const int events = other.value(QStringLiteral("SELECT COUNT(*) FROM e_event")).toInt() - eventsBefore;
    const int recordings = other.value(QStringLiteral("SELECT COUNT(*) FROM e_recording")).toInt() - recordingsBefore;
    fixture.reset();
    const NamedLost lost = NamedLost::in(log.containing(QStringLiteral("lost")));
    QVERIFY2(events > 0, "the end no longer tried once the store took writes again");
    // The time left to the end's last writes once the store took them again, a round of its tries less, holds
    // half as many as this writer stored in that time before.
    const qint64 spareMs =
        common::ProgramEnd::BoundMs - backend::DeviceRuntime::ClosingMs - backend::DeviceRuntime::RoundMs - takenAt;
    const int due = int(std::min<qint64>(Waiting, std::max<qint64>(0, spareMs) * Waiting / (2 * storingMs)));
    QVERIFY2(events >= due,
             qPrintable(QStringLiteral("%1 of %2 stored, %3 ms to spare, %4 ms to store them before")
                            .arg(events)
                            .arg(due)
                            .arg(spareMs)
                            .arg(storingMs)));
    // Events a job still storing as the end named them lost may land too.
    QVERIFY2(events + lost.events >= Waiting,
             qPrintable(log.containing(QStringLiteral("lost")).join(QLatin1Char('\n'))));
    // A snapshot and a clip of each event stored, unless their recording is named lost.
    QCOMPARE(lost.reports.filter(QStringLiteral("cameras' recording of the event")), lost.reports);
    QCOMPARE(recordings, 2 * (events - int(lost.reports.size())));
    QCOMPARE(lost.others, QStringList());
    if (everything)
        QCOMPARE(log.containing(QStringLiteral("lost")), QStringList());
    QCOMPARE(log.containing(QStringLiteral("No database")), QStringList());
}

void tst_BackendEventOrder::anOrderlyEndNamesWhatIsLost_data()
{
    QTest::addColumn<DeviceStep>("leave");
    QTest::addColumn<QString>("named");
    QTest::newRow("the events a silent controller keeps")
        << DeviceStep([](DeviceEvents& devices, HeldLock&) {
               devices.simulator().setReachable(QStringLiteral("EW-1"), false);
               const int reader = devices.readersOf(QStringLiteral("EW-1")).first();
               for (quint64 card = 1; card <= 10; ++card)
                   devices.present(QStringLiteral("EW-1"), reader, card);
           })
        << QStringLiteral("The program ends while the controller EW-1 keeps events it has not handed over: 10 are "
                          "lost.");
    QTest::newRow("a state waiting for its retry")
        << DeviceStep([](DeviceEvents& devices, HeldLock& other) {
               QVERIFY(other.refuse(QStringLiteral("e_acu_status")));
               devices.simulator().setReachable(QStringLiteral("EW-1"), false);
               QTRY_VERIFY_WITH_TIMEOUT(!devices.writer().waitingStates().isEmpty(), 30000);
           })
        << QStringLiteral("The program ends while the communication status of the controller EW-1 waits for the "
                          "store: it is lost.");
}

// What the program's orderly end cannot store or collect is named once, per
// controller or state, as lost with the simulated devices: as the devices
// close, since a task still running at the deadline may keep the runtime
// from ending.
void tst_BackendEventOrder::anOrderlyEndNamesWhatIsLost()
{
    QFETCH(DeviceStep, leave);
    QFETCH(QString, named);
    LogCapture log;
    HeldLock other(store().connections().database());
    leave(*this, other);
    fixture->runtime().setShutdownDeadline(QDeadlineTimer(common::ProgramEnd::BoundMs));
    BackendFixture::run(fixture->runtime().lifecycle()->deinitialize());
    QCOMPARE(log.containing(named).size(), 1);
    fixture.reset();
    QCOMPARE(log.containing(named).size(), 1);
}

// Behind a second program's lock of the SQLite file another thread of the
// program tries to write, write after write, holding the program's own turn
// at the file: the end's writes wait for that turn no longer than for the
// lock, so that the device writer is done by the end's deadline and what it
// did not store is named lost.
void tst_BackendEventOrder::anotherWriterOfTheProgramDoesNotHoldTheEndBack()
{
    if (StoreTestDatabase::postgres())
        QSKIP("The writers of one program take turns at an SQLite file only.");
    LogCapture log;
    HeldLock other(store().connections().database());
    QVERIFY(other.take());
    for (const QString& serial : {QStringLiteral("EW-1"), QStringLiteral("EW-2")})
        open(serial);
    std::atomic<bool> writing{true};
    const auto storePtr = fixture->runtime().store();
    std::unique_ptr<QThread> writer(QThread::create([storePtr, &writing] {
        while (writing) {
            auto department = storePtr->create(db::EntityType::Department);
            std::static_pointer_cast<db::Department>(department)->setName(QStringLiteral("Night shift"));
            try {
                storePtr->persist(db::EntityType::Department, department);
            } catch (const std::exception&) {
            }
        }
    }));
    writer->start();
    endTheProgram();
    fixture.reset();
    writing = false;
    QVERIFY(other.release());
    QVERIFY(writer->wait(60000));
    QCOMPARE(log.containing(QStringLiteral("Backend tasks were still running")), QStringList());
    QCOMPARE(log.containing(QStringLiteral("wait for the store: 1 is lost.")).size(), 2);
}

// Another session's lock outlasts the end: once the end has named what
// waits as lost, a write still waiting for the lock and refused then does
// not say that its events wait and will be stored.
void tst_BackendEventOrder::aWriteRefusedAfterTheEndPromisesNothing()
{
    LogCapture log;
    HeldLock other(store().connections().database());
    QVERIFY(other.take());
    for (const QString& serial : {QStringLiteral("EW-1"), QStringLiteral("EW-2")})
        open(serial);
    fixture->runtime().setShutdownDeadline(QDeadlineTimer(common::ProgramEnd::BoundMs));
    BackendFixture::run(fixture->runtime().lifecycle()->deinitialize());
    fixture.reset();
    // A PostgreSQL test database goes with its fixture and ends the lock's session with it.
    if (!StoreTestDatabase::postgres())
        QVERIFY(other.release());
    const QStringList told = log.texts(QtWarningMsg);
    const auto named = std::find_if(told.cbegin(), told.cend(), [](const QString& line) {
        return line.contains(QStringLiteral("The program ends while events of the controller"));
    });
    QVERIFY2(named != told.cend(), qPrintable(told.join(QLatin1Char('\n'))));
    QCOMPARE(QStringList(named, told.cend()).filter(QStringLiteral("stored once it does")), QStringList());
}

// The store refuses a door event; its refusal's line is held on the device
// writer as it is being written, past the collector's end check, while the
// end runs: the end names what is lost only once that line is in the log,
// since the two take turns (a line held until the end's deadline lets the
// end go on then).
void tst_BackendEventOrder::aRefusalBeingToldAsTheEndRunsComesBeforeTheLoss()
{
    LogCapture log;
    HeldLock other(store().connections().database());
    QVERIFY(other.refuseEvents());
    QThread* writerThread = nullptr;
    QVERIFY(writer().post([&writerThread] { writerThread = QThread::currentThread(); }));
    QVERIFY(writer().flush(30000));
    const QString refusal = QStringLiteral("The store does not take the events of the controller EW-1");
    // The end waits for the writer a second, then names what it did not store.
    const QDeadlineTimer endsBy(backend::DeviceRuntime::ClosingMs + 1000);
    const QStringList loss{QStringLiteral("The program ends while"), QStringLiteral("events"), QStringLiteral("EW-1")};
    HeldLine held(writerThread, refusal, loss, endsBy);
    simulator().raiseLiveEvent(
        {QStringLiteral("EW-1"), Kind::DoorOpened, doorOf(QStringLiteral("EW-1")), 0, fixture->now()});
    QVERIFY(held.holds(30000));

    fixture->runtime().setShutdownDeadline(endsBy);
    BackendFixture::run(fixture->runtime().lifecycle()->deinitialize());
    QVERIFY(writer().flush(30000));
    const QStringList told = log.texts(QtWarningMsg);
    const auto at = [&told](const QStringList& parts) {
        const auto found = std::find_if(told.cbegin(), told.cend(), [&parts](const QString& line) {
            return std::all_of(parts.cbegin(), parts.cend(),
                               [&line](const QString& part) { return line.contains(part); });
        });
        return found == told.cend() ? -1 : int(std::distance(told.cbegin(), found));
    };
    const int lost = at(loss);
    const int refused = at({refusal});
    QVERIFY2(refused >= 0 && refused < lost, qPrintable(told.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(tst_BackendEventOrder)
#include "tst_BackendEventOrder.moc"
