// The operator chooses another database while what the devices reported for
// the first still waits for its store: none of it reaches the second, which
// takes what the devices report from then on, and what the first did not
// take is named lost for it. The device writer runs on its own thread.

#include "DeviceEvents.h"
#include "LogCapture.h"

#include "sarvik/backend/devices/DeviceWriter.h"
#include "sarvik/backend/devices/EventCollector.h"
#include "sarvik/backend/server/DatabaseControlCoreService.h"
#include "sarvik/backend/server/LifecycleCoreService.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/details/ILifecycleServiceMeta.h"
#include "sarvik/db/Department.h"

#include <QSemaphore>
#include <QtTest>

using namespace sarvik;

class tst_BackendDatabaseSwitch : public QObject, public DeviceEvents
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void whatTheFirstDatabaseDidNotTakeNeverReachesTheNext_data();
    void whatTheFirstDatabaseDidNotTakeNeverReachesTheNext();
    void aWriteRunningPastTheCloseStaysOnItsDatabase();
    void aDatabaseChosenWhileTheFirstClosesOpensAfterIt();

private:
    // As the connection selector does: the backend de-initialised, the
    // other database chosen and the backend initialised on it.
    void switchTo(StoreTestDatabase& next);
};

void tst_BackendDatabaseSwitch::init()
{
    startDeviceEvents();
}

void tst_BackendDatabaseSwitch::cleanup()
{
    fixture.reset();
}

void tst_BackendDatabaseSwitch::switchTo(StoreTestDatabase& next)
{
    auto& runtime = fixture->runtime();
    BackendFixture::run(runtime.lifecycle()->deinitialize());
    BackendFixture::run(runtime.databaseControl()->connectToDatabase(next.node(QStringLiteral("next"))));
    BackendFixture::run(runtime.lifecycle()->initialize());
}

void tst_BackendDatabaseSwitch::whatTheFirstDatabaseDidNotTakeNeverReachesTheNext_data()
{
    QTest::addColumn<DeviceStep>("leave");
    QTest::addColumn<DeviceStep>("release");
    QTest::addColumn<QStringList>("named");
    QTest::newRow("events behind another session's lock")
        << DeviceStep([](DeviceEvents& devices, HeldLock& other) {
               QVERIFY(other.take());
               for (int i = 0; i < 3; ++i) {
                   devices.open(QStringLiteral("EW-1"));
                   devices.open(QStringLiteral("EW-2"));
               }
           })
        << DeviceStep([](DeviceEvents&, HeldLock& other) { QVERIFY(other.release()); })
        << QStringList{QStringLiteral("The database closes while events of the controller EW-1 wait for the store: "
                                      "3 are lost."),
                       QStringLiteral("The database closes while events of the controller EW-2 wait for the store: "
                                      "3 are lost.")};
    QTest::newRow("the events a silent controller keeps")
        << DeviceStep([](DeviceEvents& devices, HeldLock&) {
               devices.simulator().setReachable(QStringLiteral("EW-1"), false);
               const int reader = devices.readersOf(QStringLiteral("EW-1")).first();
               for (quint64 card = 1; card <= 5; ++card)
                   devices.present(QStringLiteral("EW-1"), reader, card);
           })
        << DeviceStep(
               [](DeviceEvents& devices, HeldLock&) { devices.simulator().setReachable(QStringLiteral("EW-1"), true); })
        << QStringList{QStringLiteral("The database closes while the controller EW-1 keeps events it has not handed "
                                      "over: 5 are lost.")};
    QTest::newRow("a state waiting for its retry")
        << DeviceStep([](DeviceEvents& devices, HeldLock& other) {
               QVERIFY(other.refuse(QStringLiteral("e_acu_status")));
               devices.simulator().setReachable(QStringLiteral("EW-1"), false);
               QTRY_VERIFY_WITH_TIMEOUT(!devices.writer().waitingStates().isEmpty(), 30000);
           })
        << DeviceStep([](DeviceEvents&, HeldLock& other) { QVERIFY(other.takeAgain(QStringLiteral("e_acu_status"))); })
        << QStringList{QStringLiteral("The database closes while the communication status of the controller EW-1 "
                                      "waits for the store: it is lost.")};
}

// The second database has the same controllers under the same ids, so that
// an event or state of the first would fit it.
void tst_BackendDatabaseSwitch::whatTheFirstDatabaseDidNotTakeNeverReachesTheNext()
{
    QFETCH(DeviceStep, leave);
    QFETCH(DeviceStep, release);
    QFETCH(QStringList, named);
    StoreTestDatabase next;
    STORE_TEST_DATABASE(next);
    LogCapture log;
    HeldLock other(store().connections().database());
    leave(*this, other);
    if (QTest::currentTestFailed())
        return;
    switchTo(next);
    // The network is the program's: the same devices, as they are.
    installControllers(false);
    const int communication = communicationOf(QStringLiteral("EW-1"));
    release(*this, other);
    // What the first database left would come due with the retries.
    for (int i = 0; i < 3; ++i) {
        fixture->advance(backend::DeviceWriter::RetryMs);
        QVERIFY(fixture->devicesWritten());
    }
    QVERIFY(fixture->advanceUntil(
        [&] {
            return fixture->devicesWritten() && collector().waiting().isEmpty() && writer().waitingStates().isEmpty()
                && simulator().keptEvents().isEmpty();
        },
        backend::DeviceWriter::RetryMs, 60000));
    const Made opened = open(QStringLiteral("EW-2"));
    QVERIFY(fixture->devicesWritten());
    QCOMPARE(stored(), QList<Made>{opened});
    QCOMPARE(communicationOf(QStringLiteral("EW-1")), communication);
    for (const QString& line : named)
        QCOMPARE(log.containing(line).size(), 1);
    QCOMPARE(log.containing(QStringLiteral("lost")).size(), named.size());
}

// A job of the writer begun on the first database is held past the close's
// bound and writes once the second is open: the write is the first's.
void tst_BackendDatabaseSwitch::aWriteRunningPastTheCloseStaysOnItsDatabase()
{
    StoreTestDatabase next;
    STORE_TEST_DATABASE(next);
    HeldLock first(store().connections().database());
    const auto storePtr = fixture->runtime().store();
    const auto named = [](backend::StoreEntityService& in) {
        int count = 0;
        for (const auto& entity : in.getAll(db::EntityType::Department, common::EntityQueryMethod::Current))
            count += std::static_pointer_cast<db::Department>(entity)->getName() == QLatin1String("Night shift");
        return count;
    };
    const int before = named(*storePtr);
    QSemaphore started;
    QSemaphore proceed;
    QVERIFY(writer().post([&started, &proceed, storePtr] {
        started.release();
        proceed.acquire();
        auto department = std::static_pointer_cast<db::Department>(storePtr->create(db::EntityType::Department));
        department->setName(QStringLiteral("Night shift"));
        storePtr->persist(db::EntityType::Department, department);
    }));
    started.acquire();
    switchTo(next);
    proceed.release();
    QVERIFY(fixture->devicesWritten());
    QCOMPARE(named(*storePtr), 0);
    QCOMPARE(first.value(QStringLiteral("SELECT COUNT(*) FROM e_department WHERE name = 'Night shift'")).toInt(),
             before + 1);
}

// The connection selector opens the second database while the first still
// closes behind another session's lock: it opens once the first is closed,
// gets none of its events, and stays open.
void tst_BackendDatabaseSwitch::aDatabaseChosenWhileTheFirstClosesOpensAfterIt()
{
    StoreTestDatabase next;
    STORE_TEST_DATABASE(next);
    auto& runtime = fixture->runtime();
    HeldLock other(store().connections().database());
    QVERIFY(other.take());
    for (int i = 0; i < 3; ++i)
        open(QStringLiteral("EW-1"));
    std::atomic<bool> closing{false};
    std::atomic<bool> closed{false};
    QObject::connect(
        runtime.lifecycle()->getMeta(), &common::details::ILifecycleServiceMeta::deinitializeServices, this,
        [&closing] { closing = true; }, Qt::DirectConnection);
    runtime.lifecycle()
        ->deinitialize()
        ->onEnded([&closed](const std::shared_ptr<qorb::common::AsyncTask>&, bool) { closed = true; }, false)
        ->runUnmanaged();
    QTRY_VERIFY_WITH_TIMEOUT(closing, 60000);
    BackendFixture::run(runtime.databaseControl()->connectToDatabase(next.node(QStringLiteral("next"))));
    BackendFixture::run(runtime.lifecycle()->initialize());
    QTRY_VERIFY_WITH_TIMEOUT(closed, 60000);
    QVERIFY(other.release());
    installControllers(false);
    fixture->advance(backend::DeviceWriter::RetryMs);
    QVERIFY(fixture->devicesWritten());
    const Made opened = open(QStringLiteral("EW-2"));
    QVERIFY(fixture->devicesWritten());
    QCOMPARE(stored(), QList<Made>{opened});
}

QTEST_GUILESS_MAIN(tst_BackendDatabaseSwitch)
#include "tst_BackendDatabaseSwitch.moc"
