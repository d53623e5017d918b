// The stress tests through the runtime's benchmark service: what a run
// creates is gone after it, only one run of a kind runs at a time, and only
// full access to the settings page starts one.
#include "BackendFixture.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/store/ResourceLockStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/benchmarks/StressTestRuns.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IBenchmarkAPIService.h"
#include "sarvik/common/IBenchmarkAPIServiceAuthorizator.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/User.h"

#include <QtTest>

#include <atomic>

using namespace sarvik;
using backend::StressTestRuns;
using common::EventStressTestParameters;
using common::EventTestMode;
using common::EventTestPushMode;
using common::GuestStressTestParameters;
using common::GuestStressTestUploadConfig;
using db::EntityType;
using TaskPtr = std::shared_ptr<qorb::common::AsyncTask>;

namespace {

// Used for both the stored controller and the simulated device, so that the two stand for the same
// controller.
const QString Serial = QStringLiteral("ST-1");
// For work that ends on the backend's threads, long on a loaded machine.
constexpr int Patience = 30000;

} // namespace

// Most tests start a task and watch the store from outside while it works, because a run that
// cleans up shows no trace once it has ended. Each data row gets a new backend, so a running
// stress test cannot block the next row.
class tst_BackendStressTests : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void guestsLeaveTheCountsAsBefore_data();
    void guestsLeaveTheCountsAsBefore();
    void keptGuestsHaveTheirTypeAndUnusedCards();
    void outOfRangeCountsAreRefused_data();
    void outOfRangeCountsAreRefused();
    void oneShotEventsAreGoneAfter_data();
    void oneShotEventsAreGoneAfter();
    void continuousRunsEndAtTenMinutesOrOff_data();
    void continuousRunsEndAtTenMinutesOrOff();
    void aSecondStartIsRefused();
    void anotherOperatorsLockKeepsNoGuestBehind();
    void theRulesFollowThePages();

private:
    backend::StoreEntityService& store() const { return *fixture->runtime().store(); }
    // Asked from the runtime on each call and returned as a shared pointer, so the service lives
    // at least until the calling expression is done.
    std::shared_ptr<common::IBenchmarkAPIService> service() const
    {
        return fixture->runtime().get<common::IBenchmarkAPIService>();
    }
    int count(EntityType type) const
    {
        return store().getCount(type, common::ConstantPredicate::All, common::EntityQueryMethod::All);
    }
    // Filters by the event code, so events that a controller or a login may cause do not disturb
    // the expected numbers.
    int stressEvents() const
    {
        return store().getCount(
            EntityType::Event,
            common::Predicate(common::Predicate::Equal, db::Event::Code, int(db::EventCode::StressTestEvent)),
            common::EntityQueryMethod::All);
    }
    // Runs the task on a worker while the clock moves in steps, as a
    // running backend's clock would; false when it did not end.
    bool runWithClock(const TaskPtr& task, qint64 stepMs = 100, int maxSteps = 2000);
    int addController();
    // Text for a failed state check. A stored exception is thrown again because outcome takes a
    // callable and reports what comes out of it; without one, the number of the task's state has
    // to do.
    static QString failureOf(const TaskPtr& task)
    {
        const auto error = task->getStoredException();
        return error ? BackendFixture::outcome([&] { std::rethrow_exception(error); })
                     : QStringLiteral("state %1").arg(int(task->getState()));
    }

    std::unique_ptr<BackendFixture> fixture;
};

// Starts the backend without a controller. Tests that need one call addController themselves.
void tst_BackendStressTests::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
}

void tst_BackendStressTests::cleanup()
{
    fixture.reset();
}

// Starts the task and then alternates between moving the backend's clock and waiting 2 ms, which
// also lets the test's own timers fire. With the defaults the clock moves at most 2000 times 100
// ms, or 200 seconds. Ended does not mean successful, so callers check the state afterwards.
bool tst_BackendStressTests::runWithClock(const TaskPtr& task, qint64 stepMs, int maxSteps)
{
    task->runUnmanaged();
    for (int i = 0; i < maxSteps && !task->isEnded(); ++i) {
        fixture->advance(stepMs);
        QTest::qWait(2);
    }
    // The clock stands from here on. A task that still needs clock time after the last step runs
    // into the timeout, and one that has ended returns at once.
    return QTest::qWaitFor([&] { return task->isEnded(); }, Patience);
}

// Makes the controller twice, as a stored entity and as a device in the simulator, joined by the
// serial number. The id returned is the stored one, read after the save, and is what the event
// tests pass as their controller.
int tst_BackendStressTests::addController()
{
    auto acu = std::static_pointer_cast<db::ACU>(store().create(EntityType::ACU));
    acu->setName(QStringLiteral("Stress controller"));
    acu->setSerial(Serial);
    acu->setIpAddress(0x0a000001);
    store().persist(EntityType::ACU, acu);
    backend::DeviceSimulator::NetworkController device;
    device.status.info.serial = Serial;
    fixture->runtime().simulator()->addController(device);
    return acu->getId();
}

void tst_BackendStressTests::guestsLeaveTheCountsAsBefore_data()
{
    QTest::addColumn<bool>("cards");
    QTest::addColumn<GuestStressTestUploadConfig>("upload");
    QTest::newRow("cards, no upload") << true << GuestStressTestUploadConfig::DontUpload;
    QTest::newRow("cards, upload when finished") << true << GuestStressTestUploadConfig::UploadWhenFinished;
    QTest::newRow("no cards, upload by steps") << false << GuestStressTestUploadConfig::UploadBySteps;
}

// Compares the counts before and after a run that removes its own guests. Since equal counts would
// also come from a run that did nothing, the highest counts seen on the way must show that all 20
// guests were there.
void tst_BackendStressTests::guestsLeaveTheCountsAsBefore()
{
    QFETCH(bool, cards);
    QFETCH(GuestStressTestUploadConfig, upload);
    addController();
    const QList<EntityType> types{EntityType::User, EntityType::Card, EntityType::GuestType};
    // Taken after the controller is added and before the run starts, so that only the run can make
    // a difference. The users already in the store are part of these numbers.
    QMap<EntityType, int> before;
    for (const auto type : types)
        before.insert(type, count(type));
    const int uploads = count(EntityType::UploadLog);
    // Twenty guests. The last flag makes the run remove what it created;
    // keptGuestsHaveTheirTypeAndUnusedCards passes false there and finds its guests afterwards.
    const auto task = service()->executeGuestStressTest(GuestStressTestParameters{20, upload, cards, true},
                                                        fixture->operatorContext());
    // What the run had created before it removed it.
    std::atomic_int mostGuests{0};
    std::atomic_int mostCards{0};
    // Each progress report compares the store with the counts from before and keeps the maximum,
    // as later reports may come when the removal is under way.
    task->onProgress(
        [&](TaskPtr, int) {
            mostGuests = std::max<int>(mostGuests, count(EntityType::User) - before[EntityType::User]);
            mostCards = std::max<int>(mostCards, count(EntityType::Card) - before[EntityType::Card]);
        },
        false);
    QVERIFY(runWithClock(task));
    // Tells a finished run from one that failed or was cancelled, since runWithClock is satisfied
    // with any end.
    QVERIFY2(task->getState() == qorb::common::AsyncTask::Finished, qPrintable(failureOf(task)));
    QCOMPARE(int(mostGuests), 20);
    QCOMPARE(int(mostCards), cards ? 20 : 0);
    for (const auto type : types)
        QCOMPARE(count(type), before[type]);
    // Uploads go through the upload queue, as the operator's.
    if (upload != GuestStressTestUploadConfig::DontUpload)
        QTRY_VERIFY_WITH_TIMEOUT(count(EntityType::UploadLog) > uploads, Patience);
    else
        QCOMPARE(count(EntityType::UploadLog), uploads);
    // No link outlives its ends.
    for (const auto relation : {db::RelationType::GuestTypeUsersRelation, db::RelationType::CardUserRelation})
        QCOMPARE(store().getRelationRecords(relation, common::EntityQueryMethod::All).size(), 0);
}

void tst_BackendStressTests::keptGuestsHaveTheirTypeAndUnusedCards()
{
    // A number in use before the run is not handed out again.
    auto taken = std::static_pointer_cast<db::Card>(store().create(EntityType::Card));
    taken->setNumber(QStringLiteral("4000000000"));
    store().persist(EntityType::Card, taken);
    // The last flag is false, so the guests stay for the checks below.
    BackendFixture::run(service()->executeGuestStressTest(
        GuestStressTestParameters{20, GuestStressTestUploadConfig::DontUpload, true, false},
        fixture->operatorContext()));

    const auto types = store().getAll(EntityType::GuestType, common::EntityQueryMethod::All);
    const auto type = std::find_if(types.begin(), types.end(), [](const auto& entity) {
        return std::static_pointer_cast<db::GuestType>(entity)->getName() == QLatin1String("Stress test");
    });
    QVERIFY(type != types.end());
    const auto guests = store().getRelatedIds(db::HandleType::GuestTypeUsersRelation_GuestsHandle, *type,
                                              common::ConstantPredicate::All, common::RelationQueryMethod::Current,
                                              common::EntityQueryMethod::Current);
    // Counted through the links of the guest type, so a guest stored without its type would be
    // missing here.
    QCOMPARE(guests.size(), 20);
    QSet<QString> numbers;
    for (const auto& entity : store().getAll(EntityType::Card, common::EntityQueryMethod::All))
        numbers << std::static_pointer_cast<db::Card>(entity)->getNumber();
    // Twenty cards of the run and the one saved before it. The set drops equal numbers, so handing
    // out "4000000000" again would give 20.
    QCOMPARE(numbers.size(), 21);
}

void tst_BackendStressTests::outOfRangeCountsAreRefused_data()
{
    QTest::addColumn<bool>("guests");
    QTest::addColumn<int>("number");
    QTest::newRow("no guest") << true << 0;
    // The names of this row and of the last one spell out the limits as 200 and 65535, while the
    // values come from the constants. A changed limit needs a new name here as well.
    QTest::newRow("201 guests") << true << StressTestRuns::MaxGuests + 1;
    QTest::newRow("no event") << false << 0;
    QTest::newRow("65536 events") << false << StressTestRuns::MaxEvents + 1;
}

// The task is made outside codedRefusal, so the refusal has to come from running it and not from
// the call that makes it. The text starts with the error code, and only that code is compared.
void tst_BackendStressTests::outOfRangeCountsAreRefused()
{
    QFETCH(bool, guests);
    QFETCH(int, number);
    const int acuId = addController();
    const int users = count(EntityType::User);
    const auto task = guests
        ? service()->executeGuestStressTest(
            GuestStressTestParameters{number, GuestStressTestUploadConfig::DontUpload, true, false},
            fixture->operatorContext())
        : service()->executeEventStressTest(
            EventStressTestParameters{acuId, EventTestMode::OneShot, EventTestPushMode::Burst, number},
            fixture->operatorContext());
    const QString refusal = BackendFixture::codedRefusal([&] { BackendFixture::run(task); });
    QVERIFY2(refusal.startsWith(QString::number(common::APIException::InvalidData.first)), qPrintable(refusal));
    QCOMPARE(count(EntityType::User), users);
    // The new backend has no guest types, so 0 means that the refused run did not leave its type
    // behind either.
    QCOMPARE(count(EntityType::GuestType), 0);
}

void tst_BackendStressTests::oneShotEventsAreGoneAfter_data()
{
    QTest::addColumn<EventTestPushMode>("push");
    QTest::newRow("normal") << EventTestPushMode::Normal;
    QTest::newRow("burst") << EventTestPushMode::Burst;
    QTest::newRow("reverse burst") << EventTestPushMode::RerverseBurst;
    QTest::newRow("off: collected") << EventTestPushMode::Off;
}

// Makes 1000 events in each push mode and takes the highest number seen as proof that they were
// stored, since none may be left at the end.
void tst_BackendStressTests::oneShotEventsAreGoneAfter()
{
    QFETCH(EventTestPushMode, push);
    const int acuId = addController();
    const int events = count(EntityType::Event);
    const auto task = service()->executeEventStressTest(
        EventStressTestParameters{acuId, EventTestMode::OneShot, push, 1000}, fixture->operatorContext());
    std::atomic_int most{0};
    // Called from the progress reports and from the timer, whichever sees more. The timer belongs
    // to this thread and fires while runWithClock waits.
    const auto watch = [&] { most = std::max(int(most), stressEvents()); };
    task->onProgress([&](TaskPtr, int) { watch(); }, false);
    // What the collector stores shows only while the clock moves.
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, this, watch);
    watcher.start(1);
    // Steps of 50 ms, half the default, let the watcher look more often for the same stretch of
    // clock time. The limit is then 100 seconds of the clock.
    QVERIFY(runWithClock(task, 50));
    QVERIFY2(task->getState() == qorb::common::AsyncTask::Finished, qPrintable(failureOf(task)));
    // Pushed events must all be in the store at one moment. When they are collected, the test asks
    // only that some were seen.
    if (push != EventTestPushMode::Off)
        QCOMPARE(int(most), 1000);
    else
        QVERIFY(most > 0);
    QCOMPARE(stressEvents(), 0);
    // The count of all events is compared too, so the run may neither leave other events behind
    // nor remove any that were there before.
    QCOMPARE(count(EntityType::Event), events);
}

void tst_BackendStressTests::continuousRunsEndAtTenMinutesOrOff_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("ten minutes") << QStringLiteral("time");
    QTest::newRow("off while it runs") << QStringLiteral("off");
    // Its task waited behind others: the Off that came after it still ends it.
    QTest::newRow("off before its task began") << QStringLiteral("off first");
}

void tst_BackendStressTests::continuousRunsEndAtTenMinutesOrOff()
{
    QFETCH(QString, end);
    const int acuId = addController();
    const auto context = fixture->operatorContext();
    const EventStressTestParameters continuous{acuId, EventTestMode::Continous, EventTestPushMode::Burst, 10};
    // Switching off is a run of its own with the mode Off. It is carried to its end here, so the
    // request has been handled when this returns.
    const auto off = [&] {
        BackendFixture::run(service()->executeEventStressTest(
            EventStressTestParameters{acuId, EventTestMode::Off, EventTestPushMode::Off, 1}, context));
    };

    // Only made here, not started. In the "off first" row the Off is handled between this line and
    // the start, and the task must still end.
    const auto task = service()->executeEventStressTest(continuous, context);
    if (end == QLatin1String("time")) {
        // Ten minutes of the clock in seconds: 600 steps of ten events.
        int most = 0;
        task->onProgress([&](TaskPtr, int) { most = std::max(most, stressEvents()); }, false);
        // The peak is the sum of all steps because the run keeps its events until it ends. The
        // limit of 5000 steps leaves ample room beyond the 600 needed.
        QVERIFY(runWithClock(task, 1000, 5000));
        QCOMPARE(most, 6000);
    } else {
        if (end == QLatin1String("off first"))
            off();
        task->runUnmanaged();
        if (end == QLatin1String("off")) {
            // Waits for a stored event, so that the Off meets a run that is really at work and not
            // one still waiting to begin.
            QVERIFY(QTest::qWaitFor([&] { return stressEvents() > 0; }, Patience));
            off();
        }
        // The clock stands: only the Off ends the run.
        QVERIFY(QTest::qWaitFor([&] { return task->isEnded(); }, Patience));
    }
    QVERIFY2(task->getState() == qorb::common::AsyncTask::Finished, qPrintable(failureOf(task)));
    QCOMPARE(stressEvents(), 0);
}

// The first run must be at work before the second is tried, or the refusal would depend on which
// one began first. It is left running through the guest part, which shows that one kind does not
// block the other.
void tst_BackendStressTests::aSecondStartIsRefused()
{
    const int acuId = addController();
    const auto context = fixture->operatorContext();
    const auto first = service()->executeEventStressTest(
        EventStressTestParameters{acuId, EventTestMode::Continous, EventTestPushMode::Normal, 1}, context);
    first->runUnmanaged();
    QVERIFY(QTest::qWaitFor([&] { return stressEvents() > 0; }, Patience));
    const QString refusal = BackendFixture::codedRefusal([&] {
        BackendFixture::run(service()->executeEventStressTest(
            EventStressTestParameters{acuId, EventTestMode::OneShot, EventTestPushMode::Burst, 100}, context));
    });
    QCOMPARE(refusal,
             QStringLiteral("%1: An event stress test is already running. It was started by %2.")
                 .arg(common::APIException::InvalidOperation.first)
                 .arg(BackendFixture::OperatorName));
    // The clock is not moved in this test, so the continuous run stays at its first step of one
    // event. More than 1 would mean that the refused run had stored some of its 100.
    QCOMPARE(stressEvents(), 1);

    // A guest run while another guest run stores its first step.
    const auto guests = service()->executeGuestStressTest(
        GuestStressTestParameters{40, GuestStressTestUploadConfig::DontUpload, false, true}, context);
    QString second;
    guests->onProgress(
        [&](TaskPtr, int) {
            // Only the first report tries a second run; later ones find the text set. Trying it
            // inside the report means that the first guest run cannot have ended yet.
            if (second.isNull())
                second = BackendFixture::codedRefusal([&] {
                    BackendFixture::run(service()->executeGuestStressTest(
                        GuestStressTestParameters{1, GuestStressTestUploadConfig::DontUpload, false, true}, context));
                });
        },
        false);
    BackendFixture::run(guests);
    QCOMPARE(second,
             QStringLiteral("%1: A guest stress test is already running. It was started by %2.")
                 .arg(common::APIException::InvalidOperation.first)
                 .arg(BackendFixture::OperatorName));

    // A cancelled run removes its events too; the task may end before its body does.
    first->cancel();
    QVERIFY(QTest::qWaitFor([&] { return first->isEnded() && stressEvents() == 0; }, Patience));
}

// The run removes what it made although another operator edits all users.
void tst_BackendStressTests::anotherOperatorsLockKeepsNoGuestBehind()
{
    const auto clerk = fixture->loggedInOperator(QStringLiteral("clerk"), QStringLiteral("Clerk-Secret-1"), {});
    backend::ResourceLockStore locks(store().connections(), store().transactions(), [this] { return fixture->now(); });
    // The lock covers the users as a whole and is held under the clerk's token. If it were not
    // granted, the run would meet no obstacle and the rest would show nothing, so this is checked
    // first.
    QVERIFY(locks.acquire(
        {{{common::LockableResource::EntitySetKind, EntityType::User, -1}, common::ResourceLockType::Write}},
        {clerk.token, QStringLiteral("clerk")}));
    // Counted after the clerk has logged in, so a user made for that login is not taken for one
    // left by the run.
    const int before = count(EntityType::User);
    const auto run = service()->executeGuestStressTest(
        GuestStressTestParameters{3, GuestStressTestUploadConfig::DontUpload, false, true}, fixture->operatorContext());
    // An empty outcome means that the run ended without an error. The count below then shows that
    // its three guests were removed in spite of the lock.
    QCOMPARE(BackendFixture::outcome(
                 [&] { BackendFixture::callAs(fixture->operatorContext(), [&] { BackendFixture::run(run); }); }),
             QString());
    QCOMPARE(count(EntityType::User), before);
}

// Puts one operator per case before the authorizator and compares each call with one of three
// expected answers. No benchmark or stress test is started, which is why empty parameters do for
// the last two calls.
void tst_BackendStressTests::theRulesFollowThePages()
{
    const auto authorizator = fixture->authorizator<common::IBenchmarkAPIServiceAuthorizator>();
    const auto allowed = &BackendFixture::allowed;
    struct Case
    {
        QString name;
        QMap<QString, int> levels;
        bool reads; // the benchmarks and the dialog's controllers
        bool rows; // what the "WithData" benchmarks hand back
        bool starts; // the stress tests
    };
    const QString settings = QStringLiteral("ISettingsPage");
    // The settings page is needed for everything: full access to the lists by itself opens
    // nothing. Reading it opens the plain benchmarks, and reading the three lists as well opens
    // those that return data. Starting a run takes level 2 on the settings page, and that alone,
    // as "keeper" shows, does not open the data.
    const QList<Case> cases{
        {QStringLiteral("none"), {}, false, false, false},
        {QStringLiteral("lists only"),
         {{QStringLiteral("IEventListPage"), 2},
          {QStringLiteral("IUploadHistoryPage"), 2},
          {QStringLiteral("IUsersAndDepartmentsPage"), 2}},
         false,
         false,
         false},
        {QStringLiteral("reader"), {{settings, 1}}, true, false, false},
        {QStringLiteral("reader of the lists"),
         {{settings, 1},
          {QStringLiteral("IEventListPage"), 1},
          {QStringLiteral("IUploadHistoryPage"), 1},
          {QStringLiteral("IUsersAndDepartmentsPage"), 1}},
         true,
         true,
         false},
        {QStringLiteral("keeper"), {{settings, 2}}, true, false, true},
    };
    for (const Case& c : cases) {
        // The case name is also the login name, so the names have to differ from each other within
        // this list.
        const auto caller = fixture->loggedInOperator(c.name, QStringLiteral("Secret-pass-1"), c.levels);
        QCOMPARE(allowed([&] { return authorizator->benchmarkLastEvents(caller); }), c.reads);
        QCOMPARE(allowed([&] { return authorizator->benchmarkUploadHistory(caller); }), c.reads);
        QCOMPARE(allowed([&] { return authorizator->getDataForStressTestDialog(caller); }), c.reads);
        QCOMPARE(allowed([&] { return authorizator->benchmarkUserFilters(caller); }), c.reads);
        QCOMPARE(allowed([&] { return authorizator->benchmarkUserFiltersWithData(caller); }), c.rows);
        QCOMPARE(allowed([&] { return authorizator->benchmarkQueriedUserFiltersWithData(caller); }), c.rows);
        QCOMPARE(allowed([&] { return authorizator->benchmarkCalendarEntriesWithData(caller); }), c.rows);
        QCOMPARE(allowed([&] { return authorizator->benchmarkLastEventsWithData(caller); }), c.rows);
        QCOMPARE(allowed([&] { return authorizator->benchmarkUploadHistoryWithData(caller); }), c.rows);
        QCOMPARE(allowed([&] { return authorizator->executeGuestStressTest(caller, {}); }), c.starts);
        QCOMPARE(allowed([&] { return authorizator->executeEventStressTest(caller, {}); }), c.starts);
    }
}

QTEST_MAIN(tst_BackendStressTests)
#include "tst_BackendStressTests.moc"
