// What the controllers report of themselves reaches the store and is
// announced: the AUX relays the settings service switches, tampers and AUX
// inputs, the power supply's measurements and the battery tests the
// controllers run on the schedule they were sent, and the communication of
// the doors behind them.

#include "BackendFixture.h"

#include "sarvik/backend/devices/ControllerConfiguration.h"
#include "sarvik/backend/devices/DeviceStateStore.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/backend/upload/PendingChangeStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/upload/UploadCoreService.h"
#include "sarvik/backend/upload/UploadQueue.h"
#include "sarvik/common/ACUHelper.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/IUploadAPIService.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUStatus.h"
#include "sarvik/db/BatteryTest.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorCurrentStatusRelation.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/PowerSupplyUnit.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"

#include <QScopeGuard>
#include <QSemaphore>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <functional>
#include <mutex>

using namespace sarvik;
using backend::ControllerConfiguration;
using backend::DeviceGateway;
using backend::DeviceSimulator;
using common::CallerContext;
using common::DataSet;
using common::EntityQueryMethod;
using db::EntityType;
using db::RelationType;

namespace {

// The serial of the one controller the tests work with. init() registers it in the store and the
// network, the tests address the simulated device by it, and the scenario of the collected power
// supply repeats it so that the device found after the restart is the one already registered.
const QString Serial = QStringLiteral("M2-0701");

// Ids of the entities of a type whose updates (or creations) were announced.
// A delivery the hub began before the subscription ended may still come as
// this goes: it finds what it adds to alive.
class Heard
{
public:
    // Subscribes at once, so a Heard has to be made before the action whose announcement is
    // expected. The predicate lets through entities of the type whatever their id; tests compare
    // the ids afterwards.
    Heard(common::IEntitySignalService& service, EntityType type, common::EntityChange change)
    {
        // The callback holds its own reference to the ids instead of pointing at this object,
        // which is what keeps a late delivery from writing into a destroyed set.
        _callback = common::Callback<QList<int>>::create(&_holder, [heard = _heard](QList<int> ids) {
            std::lock_guard<std::mutex> lock(heard->mutex);
            heard->ids += QSet<int>(ids.begin(), ids.end());
        });
        BackendFixture::run(service.listenEntities(_callback, type, common::ConstantPredicate::All, change));
    }
    // Waits up to five seconds for the hub to deliver before it copies the set under the lock. The
    // outcome of the wait is not looked at: a delivery that did not come in time shows as an id
    // missing in the comparison. As it is a set, two updates of one entity count as one id.
    QSet<int> ids(backend::BackendRuntime& runtime)
    {
        runtime.hub()->waitUntilDelivered(5000);
        std::lock_guard<std::mutex> lock(_heard->mutex);
        return _heard->ids;
    }

private:
    struct Ids
    {
        std::mutex mutex;
        QSet<int> ids;
    };
    // Shared with the callback, and declared before the holder and the callback: members go in
    // reverse order, so this object lets go of its reference only after both of them are gone.
    const std::shared_ptr<Ids> _heard = std::make_shared<Ids>();
    common::CallbackHolder _holder;
    std::shared_ptr<common::Callback<QList<int>>> _callback;
};

} // namespace

// Each test acts on one side, the simulated controller or a service, and reads the result on the
// other through status(), powerSupply(), batteryTests() or doorStatuses(). Time is the fixture's
// and moves only when a test advances it, while writes to the store may run on another thread. So
// a test first advances the clock or waits for devicesWritten(), and only then reads. The fixture
// is new for each test function and data row; only the empty scenario file is shared.
class tst_BackendDeviceState : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void relaysSwitchOnTheControllerAndInItsStatus_data();
    void relaysSwitchOnTheControllerAndInItsStatus();
    void relayRefusals_data();
    void relayRefusals();
    void tampersAndInputsReachTheStatus_data();
    void tampersAndInputsReachTheStatus();
    void telemetryReachesThePowerSupply_data();
    void telemetryReachesThePowerSupply();
    void aScenarioPowerSupplyIsCollected();
    void scheduledTestsBecomeBatteryTests();
    void aSilentControllerReportsItsTestLater();
    void noScheduleRunsNoTest_data();
    void noScheduleRunsNoTest();
    void doorsFollowTheirControllersCommunication();
    void aDoorsFirstStatusIsOneRowWhicheverWriterComesFirst_data();
    void aDoorsFirstStatusIsOneRowWhicheverWriterComesFirst();
    void aDoorWithTwoStatusesTakesResultsOnItsFirst();

private:
    // These accessors go through the fixture at each call and keep nothing, so they need a started
    // fixture and cannot hand out a service of an earlier test's runtime.
    backend::StoreEntityService& store() const { return *fixture->runtime().store(); }
    DeviceSimulator& network() const { return *fixture->runtime().simulator(); }
    common::ISettingsAPIService& service() const { return *fixture->runtime().get<common::ISettingsAPIService>(); }
    common::IEntitySignalService& signalService() const
    {
        return *fixture->runtime().get<common::IEntitySignalService>();
    }

    // Finds the entity tied to the controller by a relation that has the controller as its second
    // side and the entity as its first. It takes the first current record that matches and returns
    // null if there is none. The cast is unchecked, so T must be the type on the first side of the
    // relation.
    template <typename T>
    std::shared_ptr<T> linked(RelationType type) const
    {
        for (const auto& record : store().getRelationRecords(type, EntityQueryMethod::Current)) {
            if (record.secondId == _acuId)
                return std::static_pointer_cast<T>(
                    store().getById(T::type, record.firstId, EntityQueryMethod::Current));
        }
        return nullptr;
    }
    // Null once the controller has been deleted, which relayRefusals() relies on. It is looked up
    // anew at each call, so a test that waits for a change calls it again instead of keeping the
    // pointer.
    std::shared_ptr<db::ACUStatus> status() const
    {
        return linked<db::ACUStatus>(RelationType::ACUCurrentStatusRelation);
    }
    std::shared_ptr<db::PowerSupplyUnit> powerSupply() const
    {
        return linked<db::PowerSupplyUnit>(RelationType::ACUPowerSupplyRelation);
    }
    // What the simulated device itself holds, as opposed to status(), which is what the store was
    // told. It needs the serial on the network but not in the store: it is still read after the
    // controller was deleted there.
    DeviceGateway::AuxStates onDevice() const { return network().networkController(Serial)->status.aux; }
    // The power supply's schedule as the editor stores it: it waits for the
    // controller as its power supply settings, and an upload carries it.
    void scheduleAndUpload(int weeks, int day, const QTime& time);
    // The battery tests linked to the controller's power supply, oldest first.
    QList<std::shared_ptr<db::BatteryTest>> batteryTests() const;
    // The stored status of each door, by door id; none for a door without one.
    QMap<int, std::shared_ptr<db::DoorStatus>> doorStatuses() const;
    // A door on a reader of its own of the controller, which has no status
    // yet and was last sent the profile; returns its id.
    int addUnreportedDoor(int lastSentProfile);

    // A member, because a QTemporaryFile removes its file when destroyed and the path in the
    // environment has to stay readable for every init().
    QTemporaryFile _emptyNetwork;
    std::unique_ptr<BackendFixture> fixture;
    // The store's id of the controller, set anew by init(). Services and relations go by this id,
    // the simulator by the serial.
    int _acuId = 0;
};

void tst_BackendDeviceState::initTestCase()
{
    // Runs once, before the first fixture starts, so that each backend begins with a network
    // without controllers and init() adds the only one. The flush is needed because the file is
    // read by its name, not through this object.
    QVERIFY(_emptyNetwork.open());
    _emptyNetwork.write("{}");
    _emptyNetwork.flush();
    qputenv("VEXA_SIM_SCENARIO", _emptyNetwork.fileName().toLocal8Bit());
}

void tst_BackendDeviceState::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    auto controller = BackendFixture::networkController(Serial, QStringLiteral("M2"), QStringLiteral("10.0.0.50"));
    // The controller's power supply is optional, so it is given a default one before a field of it
    // can be set. The default counts as our own maker's, as the last check of init() shows;
    // noScheduleRunsNoTest() turns just that around.
    controller.status.powerSupply = DeviceGateway::PowerSupply();
    controller.status.powerSupply->serial = QStringLiteral("PSU-1");
    _acuId = fixture->registerController(controller);
    // The simulated controller initialises in steps of the fixture's clock. Without this advance a
    // test would begin before the status and the power supply are stored, and powerSupply() is
    // dereferenced right below.
    fixture->advance(4 * DeviceSimulator::InitializationStepMs);
    QVERIFY(status());
    // Told once initialised.
    QCOMPARE(powerSupply()->getSerial(), QStringLiteral("PSU-1"));
    QVERIFY(powerSupply()->getIsSarvikPSU());
}

void tst_BackendDeviceState::cleanup()
{
    // The runtime goes with the fixture. What a test subscribed or started is local to its
    // function and has already gone by now, so it never outlives the backend it refers to.
    fixture.reset();
}

// Stores the schedule, checks that it became a pending change, uploads it and returns once the
// controller holds it. The waiting moves the fixture's clock on, so callers work out their next
// advance from fixture->now() and not from a time taken before the call.
void tst_BackendDeviceState::scheduleAndUpload(int weeks, int day, const QTime& time)
{
    auto supply = std::static_pointer_cast<db::PowerSupplyUnit>(store().cloneEntity(powerSupply()));
    supply->setTestBatteryFrequency(weeks);
    supply->setTestBatteryDayOfWeek(day);
    supply->setTestBatteryTime(time);
    auto set = std::make_shared<DataSet>();
    set->addEntities({supply}, DataSet::updatedTag + supply->getTypeName());
    store().persistDataSet(set);
    auto& upload =
        *std::dynamic_pointer_cast<backend::UploadCoreService>(fixture->runtime().get<common::IUploadAPIService>());
    // Pending changes are grouped by controller, then by entity type, then in lists of pairs whose
    // second part names the changed parameter. The schedule has to be among those of this
    // controller. Checked before the upload, a change that was never noted fails here by name and
    // not as a timeout further down.
    bool waits = false;
    const auto pending = upload.pendingChangeStore()->pendingChanges();
    for (auto it = pending.begin(); it != pending.end(); ++it) {
        for (const auto& changes : it.value().value(EntityType::ACU)) {
            for (const auto& change : changes)
                waits |= it.key()->getId() == _acuId
                    && change.second == db::PendingChangeDataChangedParameter::PowerSupplySettings;
        }
    }
    QVERIFY2(waits, "the schedule waits for the controller");

    common::CallbackHolder holder(false);
    // Does nothing when called: the end of the upload is seen by polling the controller and the
    // queue below.
    const auto queued = common::Callback<std::optional<QUuid>>::create(&holder, [](const std::optional<QUuid>&) {});
    // Weeks may have passed since the session began.
    const CallerContext caller =
        BackendFixture::contextOf(fixture->logIn(BackendFixture::OperatorName, BackendFixture::OperatorPassword));
    BackendFixture::run(upload.initUpload({_acuId}, caller, queued));
    // The same three values as were stored. Comparing the whole schedule keeps the wait from
    // ending on one the controller was sent earlier, as when scheduledTestsBecomeBatteryTests()
    // goes from every week to every two weeks.
    const ControllerConfiguration::BatteryTests sent{weeks, day, time};
    // Until the upload has ended too: the changes of a controller being
    // uploaded wait only once it has.
    QVERIFY(QTest::qWaitFor(
        [&] {
            // The upload goes by the fixture's clock and would stand still if it were not moved at
            // each poll. The ten seconds of the wait itself are real time.
            fixture->advance(DeviceSimulator::UploadStepMs);
            const auto held = network().configuration(Serial);
            return held && held->batteryTests == sent && !upload.queue()->uploading().contains(_acuId);
        },
        10000));
}

// The test is the first side of the relation and the power supply the second. The power supply has
// to exist as soon as any such record does, since its id is read for each of them.
QList<std::shared_ptr<db::BatteryTest>> tst_BackendDeviceState::batteryTests() const
{
    QList<std::shared_ptr<db::BatteryTest>> tests;
    for (const auto& record :
         store().getRelationRecords(RelationType::PowerSupplyBatteryTestRelation, EntityQueryMethod::Current)) {
        if (record.secondId == powerSupply()->getId())
            tests << std::static_pointer_cast<db::BatteryTest>(
                store().getById(EntityType::BatteryTest, record.firstId, EntityQueryMethod::Current));
    }
    // The records come in no order the tests could count on, yet they address tests by index:
    // at(0) must be the earliest performed.
    std::sort(tests.begin(), tests.end(),
              [](const auto& a, const auto& b) { return a->getPerformed() < b->getPerformed(); });
    return tests;
}

// Doors are entered with null first and then overwritten by the records, so a door without a
// status still shows up. The map is ordered by door id, which makes first() the door with the
// lowest id. If a door had two statuses, the record read last would win, so the tests concerned
// with the number of statuses read the relation or the ids themselves.
QMap<int, std::shared_ptr<db::DoorStatus>> tst_BackendDeviceState::doorStatuses() const
{
    QMap<int, std::shared_ptr<db::DoorStatus>> statuses;
    for (const auto& door : store().getAll(EntityType::Door, EntityQueryMethod::Current))
        statuses.insert(door->getId(), nullptr);
    for (const auto& record :
         store().getRelationRecords(RelationType::DoorCurrentStatusRelation, EntityQueryMethod::Current))
        statuses.insert(record.secondId,
                        std::static_pointer_cast<db::DoorStatus>(
                            store().getById(EntityType::DoorStatus, record.firstId, EntityQueryMethod::Current)));
    return statuses;
}

// Ties the door to a new reader and the reader to the controller, all in one data set. No status
// relation is made, so doorStatuses() gives null for the door until some writer makes its first
// status. The profile passed in is what that first status should then show as current.
int tst_BackendDeviceState::addUnreportedDoor(int lastSentProfile)
{
    auto door = std::static_pointer_cast<db::Door>(store().create(EntityType::Door));
    door->setName(QStringLiteral("Unreported"));
    door->setLastSetDoorProfile(lastSentProfile);
    auto reader = std::static_pointer_cast<db::Reader>(store().create(EntityType::Reader));
    auto port = std::make_shared<db::ReaderACURelation>();
    port->setNumber(4);
    auto set = std::make_shared<DataSet>();
    set->addEntities({door}, DataSet::createdTag + door->getTypeName());
    set->addEntities({reader}, DataSet::createdTag + reader->getTypeName());
    // The relations name the ids of entities not yet persisted, so they count on create() having
    // given them out already.
    set->addRelations({common::RelationWithKeys(port, reader->getId(), _acuId)}, DataSet::createdTag);
    set->addRelations(
        {common::RelationWithKeys(std::make_shared<db::DoorReaderRelation>(), door->getId(), reader->getId())},
        DataSet::createdTag);
    store().persistDataSet(set);
    return door->getId();
}

void tst_BackendDeviceState::relaysSwitchOnTheControllerAndInItsStatus_data()
{
    // Each step: on, relay 1, relay 2; then both relays' states after the steps.
    QTest::addColumn<QList<QList<bool>>>("steps");
    QTest::addColumn<bool>("relay1");
    QTest::addColumn<bool>("relay2");
    QTest::newRow("relay 1 on") << QList<QList<bool>>{{true, true, false}} << true << false;
    QTest::newRow("relay 2 on, relay 1 stays off") << QList<QList<bool>>{{true, false, true}} << false << true;
    // The first step switches both relays on. The second switches off with the flags true, false:
    // it acts on relay 1 only and leaves relay 2 as it was, so the end is off, on.
    QTest::newRow("both on, relay 1 off again")
        << QList<QList<bool>>{{true, true, true}, {false, true, false}} << false << true;
    // Nothing changes on the device here, yet the test expects the status to be announced as
    // updated for this row too.
    QTest::newRow("off while off") << QList<QList<bool>>{{false, true, true}} << false << false;
}

void tst_BackendDeviceState::relaysSwitchOnTheControllerAndInItsStatus()
{
    QFETCH(QList<QList<bool>>, steps);
    QFETCH(bool, relay1);
    QFETCH(bool, relay2);
    Heard heard(signalService(), EntityType::ACUStatus, common::EntityChange::Updated);
    for (const QList<bool>& step : steps) {
        // The flags select which relay a call acts on, not the state it gets; the state comes from
        // the choice between the two calls. A false flag leaves that relay alone.
        const auto call = step.at(0) ? &common::ISettingsAPIService::activateAuxRelay
                                     : &common::ISettingsAPIService::deactivateAuxRelay;
        BackendFixture::run((service().*call)(_acuId, step.at(1), step.at(2), fixture->operatorContext(), {}));
    }
    QCOMPARE(onDevice().relay1, relay1);
    QCOMPARE(onDevice().relay2, relay2);
    QCOMPARE(status()->getAuxRelay1State(), relay1);
    QCOMPARE(status()->getAuxRelay2State(), relay2);
    // Exactly one id however many steps ran, as the steps all change the same status row.
    QCOMPARE(heard.ids(fixture->runtime()), QSet<int>{status()->getId()});
}

void tst_BackendDeviceState::relayRefusals_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("refusal");
    // The expected texts are the endings of the refusals, starting with the code of the exception.
    // The row without a session has no such code and uses the word the test itself puts in.
    QTest::newRow("deleted")
        << QStringLiteral("deleted")
        << QStringLiteral("%1: The controller no longer exists.").arg(common::APIException::ResourceNotAvailable.first);
    QTest::newRow("unreachable") << QStringLiteral("unreachable")
                                 << QStringLiteral("%1: The controller %2 does not answer.")
                                        .arg(common::APIException::ResourceNotAvailable.first)
                                        .arg(Serial);
    QTest::newRow("no session") << QStringLiteral("no session") << QStringLiteral("refused");
}

void tst_BackendDeviceState::relayRefusals()
{
    QFETCH(QString, state);
    QFETCH(QString, refusal);
    // Starts as the operator, so that in the first two rows the state of the controller is the
    // only reason to refuse. The last row swaps in an empty context instead and leaves the
    // controller as it is.
    CallerContext caller = fixture->operatorContext();
    if (state == QLatin1String("deleted"))
        BackendFixture::run(service().removeAcu({_acuId}, caller));
    else if (state == QLatin1String("unreachable"))
        network().setReachable(Serial, false);
    else
        caller = CallerContext();
    // A missing session is refused with another exception type than the other two cases. It is
    // turned into an APIException here so that one helper and one comparison serve all rows.
    const QString outcome = BackendFixture::codedRefusal([&] {
        try {
            BackendFixture::run(service().activateAuxRelay(_acuId, true, true, caller, {}));
        } catch (const common::AccessDeniedException&) {
            throw common::APIException(common::APIException::InvalidOperation, QStringLiteral("refused"));
        }
    });
    QVERIFY2(outcome.endsWith(refusal), qPrintable(outcome));
    // A refused call must not have reached the relay. The device can be asked even in the deleted
    // row, as removing the controller from the store does not take it off the simulated network.
    QVERIFY(!onDevice().relay1);
    // With the controller deleted there is no status left to look at.
    if (status())
        QVERIFY(!status()->getAuxRelay1State());
}

void tst_BackendDeviceState::tampersAndInputsReachTheStatus_data()
{
    // Told at once, or collected once the silent controller answers again.
    QTest::addColumn<bool>("collected");
    QTest::newRow("live") << false;
    QTest::newRow("collected") << true;
}

void tst_BackendDeviceState::tampersAndInputsReachTheStatus()
{
    QFETCH(bool, collected);
    Heard heard(signalService(), EntityType::ACUStatus, common::EntityChange::Updated);
    if (collected)
        network().setReachable(Serial, false);
    // One time for all four events. In the collected row the controller hands them over later, and
    // the stored tamper time must still be this one.
    const QDateTime tampered = fixture->now();
    using Kind = DeviceGateway::LiveEventKind;
    // The order matters: input 2 goes on, then input 1, then input 2 off again, which leaves input
    // 1 on and input 2 off. Had the two events of input 2 been applied the other way round, it
    // would read on.
    for (const auto& [kind, input] : QList<QPair<Kind, int>>{
             {Kind::AuxActivated, 2}, {Kind::Tamper, 0}, {Kind::AuxActivated, 1}, {Kind::AuxDeactivated, 2}})
        QVERIFY(network().raiseLiveEvent({Serial, kind, 0, input, tampered}));
    QVERIFY(fixture->devicesWritten());
    if (collected) {
        // While the controller is silent its events stay with it and the stored status is
        // untouched.
        QVERIFY(!status()->getTamperStatus());
        network().setReachable(Serial, true);
        // Advancing by nothing lets what is already due run without moving the time. The status is
        // then polled, since it need not be stored yet when the call returns.
        fixture->advance(0);
        QVERIFY(QTest::qWaitFor([&] { return status()->getTamperStatus(); }, 5000));
    }
    QVERIFY(status()->getTamperStatus());
    QVERIFY(status()->getAuxInput1State());
    QVERIFY(!status()->getAuxInput2State());
    const auto acu =
        std::static_pointer_cast<db::ACU>(store().getById(EntityType::ACU, _acuId, EntityQueryMethod::Current));
    QCOMPARE(acu->getLastTampered(), tampered);
    QVERIFY(heard.ids(fixture->runtime()).contains(status()->getId()));
    QCOMPARE(onDevice().input1, true);
    QCOMPARE(onDevice().input2, false);
}

void tst_BackendDeviceState::telemetryReachesThePowerSupply_data()
{
    QTest::addColumn<bool>("storedBefore");
    QTest::addColumn<bool>("whileSilent"); // changed while silent, told once it answers again
    QTest::newRow("the stored power supply") << true << false;
    QTest::newRow("none stored: one is made") << false << false;
    QTest::newRow("changed while silent") << true << true;
}

void tst_BackendDeviceState::telemetryReachesThePowerSupply()
{
    QFETCH(bool, storedBefore);
    QFETCH(bool, whileSilent);
    // The stored power supply is deleted and that deletion delivered before Heard subscribes
    // below. Otherwise the id of the deleted one could turn up among the announced ids, where just
    // the new one is expected.
    if (!storedBefore) {
        auto removal = std::make_shared<DataSet>();
        removal->addEntities({powerSupply()}, DataSet::deletedTag + db::PowerSupplyUnit::typeName);
        store().persistDataSet(removal);
        QVERIFY(fixture->runtime().hub()->waitUntilDelivered(5000));
        QVERIFY(!powerSupply());
    }
    // Takes creations as well as updates, because one row makes the power supply and the others
    // change the stored one.
    Heard updated(signalService(), EntityType::PowerSupplyUnit, common::EntityChange::AnyCompleted);
    // The measurements and channel statuses differ from one another, so two fields swapped on the
    // way to the store would show. The negative battery current checks that the sign is kept. The
    // end of the outage is left unset and must be stored as null.
    DeviceGateway::PowerSupply supply;
    supply.serial = QStringLiteral("PSU-42");
    supply.ourMaker = false;
    supply.inputVoltage = 9999;
    supply.channel1Voltage = 12345;
    supply.channel2Voltage = 14001;
    supply.batteryVoltage = 11800;
    supply.channel1Current = 1280;
    supply.channel2Current = 20;
    supply.batteryCurrent = -900;
    supply.channelStatuses = {1, 2, 3, 0};
    supply.acError = true;
    supply.batteryStatus = db::PowerSupplyUnitBatteryStatus::Discharging;
    supply.batteryCapacity = 17;
    supply.estimatedBackupMinutes = 163;
    supply.outageFrom = fixture->now().addSecs(-90);
    if (whileSilent) {
        network().setReachable(Serial, false);
        QVERIFY(network().setPowerSupply(Serial, supply));
        network().setReachable(Serial, true);
        // Answering again is not enough: the store keeps the old serial until the clock is
        // advanced and the controller is asked.
        QCOMPARE(powerSupply()->getSerial(), QStringLiteral("PSU-1"));
        fixture->advance(0);
    } else {
        QVERIFY(network().setPowerSupply(Serial, supply));
        QVERIFY(fixture->devicesWritten());
    }

    const auto stored = powerSupply();
    QVERIFY(stored);
    QCOMPARE(stored->getSerial(), supply.serial);
    QCOMPARE(stored->getIsSarvikPSU(), false);
    QCOMPARE((QList<int>{stored->getInputVoltage(), stored->getChannel1Voltage(), stored->getChannel2Voltage(),
                         stored->getBatteryVoltage(), stored->getChannel1Current(), stored->getChannel2Current(),
                         stored->getBatteryCurrent()}),
             (QList<int>{9999, 12345, 14001, 11800, 1280, 20, -900}));
    QCOMPARE((QList<int>{stored->getChannel1Status(), stored->getChannel2Status(), stored->getChannel3Status(),
                         stored->getChannel4Status()}),
             (QList<int>{1, 2, 3, 0}));
    QVERIFY(stored->getAcError());
    QCOMPARE(int(stored->getBatteryStatus()), int(db::PowerSupplyUnitBatteryStatus::Discharging));
    QCOMPARE(stored->getBatteryCapacity(), 17);
    QCOMPARE(stored->getEstimatedBackupTime(), 163);
    QCOMPARE(stored->getLastPowerOutageFrom(), supply.outageFrom);
    QVERIFY(stored->getLastPowerOutageTo().isNull());
    // One id in every row: the new values go to a single power supply, whether it was there before
    // or has just been made.
    QCOMPARE(updated.ids(fixture->runtime()), QSet<int>{stored->getId()});

    // The outage ends: only the change is reported and stored.
    supply.outageTo = fixture->now();
    QVERIFY(network().setPowerSupply(Serial, supply));
    QVERIFY(fixture->devicesWritten());
    QCOMPARE(powerSupply()->getLastPowerOutageTo(), supply.outageTo);
    // The same id as before, so the second report changed the row and did not add another.
    QCOMPARE(powerSupply()->getId(), stored->getId());
}

// The server asks the controllers it talks to for their power supplies.
void tst_BackendDeviceState::aScenarioPowerSupplyIsCollected()
{
    // The serial is the one init() registered, so after the restart the store already knows the
    // controller the scenario brings. Its power supply then has to be fetched, since no test step
    // reports it.
    QTemporaryFile scenario;
    QVERIFY(scenario.open());
    scenario.write(QStringLiteral(R"({"controllers": [{"serial": "%1", "ip": "10.0.0.50", "netmask": "255.255.255.0",
        "gateway": "10.0.0.1", "powerSupply": {"serial": "PSU-7", "inputVoltage": 13100, "batteryCurrent": -800,
        "channelStatuses": [1, 3, 1, 0], "acError": true, "batteryStatus": 7}}]})")
                       .arg(Serial)
                       .toUtf8());
    scenario.flush();
    // The scenario is in the environment only for the restart. The empty network is put back
    // straight after it, before any check can end the test early, or the next init() would start
    // with this scenario's controller already on the network.
    qputenv("VEXA_SIM_SCENARIO", scenario.fileName().toLocal8Bit());
    fixture->restart();
    qputenv("VEXA_SIM_SCENARIO", _emptyNetwork.fileName().toLocal8Bit());
    QVERIFY(fixture->devicesWritten());
    const auto stored = powerSupply();
    QCOMPARE(stored->getSerial(), QStringLiteral("PSU-7"));
    QCOMPARE(stored->getInputVoltage(), 13100);
    QCOMPARE(stored->getBatteryCurrent(), -800);
    QCOMPARE(stored->getChannel2Status(), 3);
    QCOMPARE(stored->getChannel4Status(), 0);
    QVERIFY(stored->getAcError());
    QCOMPARE(int(stored->getBatteryStatus()), int(db::PowerSupplyUnitBatteryStatus::Weak));
    // The scenario gives no channel voltage, so the default of the power supply applies.
    QCOMPARE(stored->getChannel1Voltage(), DeviceGateway::PowerSupply().channel1Voltage);
}

void tst_BackendDeviceState::scheduledTestsBecomeBatteryTests()
{
    // Weekly on Wednesdays at 09:30; the clock starts on Monday, 1 January 2024.
    scheduleAndUpload(1, 3, QTime(9, 30));
    // Applies to the next test only: a poor result with five samples. The test a week later finds
    // nothing injected and passes with the simulator's default number of samples.
    network().injectBatteryTests(Serial, {{db::BatteryTestResult::LowCapacity, 5}});
    Heard created(signalService(), EntityType::BatteryTest, common::EntityChange::AnyCompleted);
    // The schedule is meant in local time while stored times are UTC, hence the conversion before
    // comparing.
    const QDateTime first = QDateTime(QDate(2024, 1, 3), QTime(9, 30), Qt::LocalTime).toUTC();
    const qint64 sample = DeviceGateway::BatterySampleMs;
    // Five samples make the report due at the start plus five sample intervals. This stops one
    // millisecond short of it, and the single millisecond below brings the test in.
    fixture->advance(fixture->now().msecsTo(first) + 5 * sample - 1);
    QVERIFY(batteryTests().isEmpty()); // reported once its last sample is taken
    fixture->advance(1);

    auto tests = batteryTests();
    QCOMPARE(tests.size(), 1);
    QCOMPARE(tests.at(0)->getPerformed(), first);
    QCOMPARE(int(tests.at(0)->getResult()), int(db::BatteryTestResult::LowCapacity));
    const auto samples = tests.at(0)->getData()->getData().toList();
    QCOMPARE(samples.size(), 5);
    QCOMPARE(*samples.first().getVoltage(), 13000);
    // The battery is discharged during the test: the voltage falls from the first sample to the
    // last while the current stays within 50 of where it began.
    QVERIFY(*samples.last().getVoltage() < *samples.first().getVoltage());
    for (const auto& each : samples)
        QVERIFY(qAbs(*each.getCurrent() - *samples.first().getCurrent()) <= 50);

    // A week later the next one, as the controller tests when not told otherwise.
    fixture->advance(first.msecsTo(first.addDays(7)) + DeviceSimulator::DefaultBatterySamples * sample);
    tests = batteryTests();
    QCOMPARE(tests.size(), 2);
    QCOMPARE(tests.at(1)->getPerformed(), first.addDays(7));
    QCOMPARE(int(tests.at(1)->getResult()), int(db::BatteryTestResult::Passed));
    QCOMPARE(tests.at(1)->getData()->getData().size(), DeviceSimulator::DefaultBatterySamples);
    QCOMPARE(created.ids(fixture->runtime()), (QSet<int>{tests.at(0)->getId(), tests.at(1)->getId()}));

    // Every two weeks from the next Wednesday on: the 17th, not the 24th.
    scheduleAndUpload(2, 3, QTime(9, 30));
    // Runs on past the time at which a test on the 24th would have been reported. A count of three
    // therefore shows that this week was skipped, not that its test is still to come.
    fixture->advance(fixture->now().msecsTo(first.addDays(21)) + DeviceSimulator::DefaultBatterySamples * sample);
    QCOMPARE(batteryTests().size(), 3);
    QCOMPARE(batteryTests().at(2)->getPerformed(), first.addDays(14));
}

void tst_BackendDeviceState::aSilentControllerReportsItsTestLater()
{
    scheduleAndUpload(1, 3, QTime(9, 30));
    network().setReachable(Serial, false);
    const QDateTime first = QDateTime(QDate(2024, 1, 3), QTime(9, 30), Qt::LocalTime).toUTC();
    // An hour past the scheduled start, so the controller has run the test on its own while nobody
    // could hear of it.
    fixture->advance(fixture->now().msecsTo(first.addSecs(3600)));
    QVERIFY(batteryTests().isEmpty());
    network().setReachable(Serial, true);
    fixture->advance(0);
    QCOMPARE(batteryTests().size(), 1);
    // The time of the test is when it ran, not when it was handed over an hour later.
    QCOMPARE(batteryTests().first()->getPerformed(), first);
}

void tst_BackendDeviceState::noScheduleRunsNoTest_data()
{
    QTest::addColumn<int>("weeks");
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("ourPowerSupply");
    // With Wednesday as 3 the days run from 1 to 7, so 0 and 8 are the values just outside on
    // either side. Each row spoils one condition and keeps the others good.
    QTest::newRow("frequency 0") << 0 << 3 << true;
    QTest::newRow("day 0") << 1 << 0 << true;
    QTest::newRow("day 8") << 1 << 8 << true;
    QTest::newRow("another maker's power supply") << 1 << 3 << false;
}

void tst_BackendDeviceState::noScheduleRunsNoTest()
{
    QFETCH(int, weeks);
    QFETCH(int, day);
    QFETCH(bool, ourPowerSupply);
    if (!ourPowerSupply) {
        // A copy of what the device has, changed in its maker only, so that nothing else can be
        // the reason that no test runs.
        auto supply = *network().networkController(Serial)->status.powerSupply;
        supply.ourMaker = false;
        QVERIFY(network().setPowerSupply(Serial, supply));
    }
    // This also waits until the controller holds the schedule. That no test follows is thus the
    // controller's doing and not an upload that failed to arrive.
    scheduleAndUpload(weeks, day, QTime(9, 30));
    // Three weeks, or 1,814,400,000 ms: a weekly schedule would have come due three times.
    fixture->advance(3 * 7 * 24 * 3600 * 1000LL);
    QVERIFY(batteryTests().isEmpty());
}

// A door reaches the server only through its controller: the doors, none of
// which has reported, read as their controller does, whichever way its
// communication is stored.
void tst_BackendDeviceState::doorsFollowTheirControllersCommunication()
{
    using Door = db::DoorStatusCommunicationStatus;
    // One value per door in the order of the door ids, with -1 for a door without a status, so a
    // missing status fails the comparison instead of being passed over.
    const auto communications = [this] {
        QList<int> each;
        for (const auto& status : doorStatuses())
            each << (status ? int(status->getCommunicationStatus()) : -1);
        return each;
    };
    // A registered controller has four doors.
    const auto everyDoor = [](Door communication) {
        // The comparison covers the number of doors too: a fifth door, or one too few, would fail
        // it.
        const int value = int(communication);
        return QList<int>{value, value, value, value};
    };
    // Initialised, the controller answers.
    QCOMPARE(int(status()->getCommunicationStatus()), int(db::DeviceCommunicationStatus::Reliable));
    QCOMPARE(communications(), everyDoor(Door::Reliable));
    for (const auto& status : doorStatuses()) {
        // These doors have never reported, so their statuses came from the controller's
        // communication alone and carry the starting values: controlled mode and profile 0.
        QCOMPARE(status->getCurrentMode(),
                 common::ACUHelper::doorOperationToMode(db::DoorTimelineOperation::Controlled));
        QCOMPARE(status->getCurrentProfile(), 0);
    }

    network().setReachable(Serial, false);
    // The store is read only after the device writer is done, or the old communication could still
    // be there.
    QVERIFY(fixture->devicesWritten());
    QCOMPARE(int(status()->getCommunicationStatus()), int(db::DeviceCommunicationStatus::Offline));
    QCOMPARE(communications(), everyDoor(Door::Offline));
    network().setReachable(Serial, true);
    QVERIFY(fixture->devicesWritten());
    QCOMPARE(communications(), everyDoor(Door::Reliable));

    // The communication test puts a door that reads otherwise in step, also
    // when the controller's own status stays as it was.
    const int stale = doorStatuses().first()->getId();
    store().updateField(EntityType::DoorStatus, db::DoorStatus::CommunicationStatus, {{stale, int(Door::Offline)}});
    BackendFixture::run(service().testCommunication());
    QVERIFY(fixture->devicesWritten());
    QCOMPARE(communications(), everyDoor(Door::Reliable));
}

// Each row names two of the actions set up in the test: the one that finds no status first, and
// the one started while the first is between finding none and storing its own. The sensor reads
// open only where the door reported it; a remote open is a command and leaves it closed.
void tst_BackendDeviceState::aDoorsFirstStatusIsOneRowWhicheverWriterComesFirst_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("communication");
    QTest::addColumn<bool>("sensorOpen");
    using Door = db::DoorStatusCommunicationStatus;
    // The controller's later silence stays on the status the first made.
    QTest::newRow("the door opens as its controller falls silent") << "opens"
                                                                   << "falls silent" << int(Door::Offline) << true;
    // The door's own report tells it reliable, as its controller does.
    QTest::newRow("the controller answers again as the door opens") << "answers"
                                                                    << "opens" << int(Door::Reliable) << true;
    QTest::newRow("a remote open as the controller falls silent") << "remote open"
                                                                  << "falls silent" << int(Door::Offline) << false;
}

// Two writers both find a door without a status: the second, started once
// the first found none, is given a second to store its own; it waits for the
// first and then changes the first's row, so the door has one status with
// both writers' results.
void tst_BackendDeviceState::aDoorsFirstStatusIsOneRowWhicheverWriterComesFirst()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, communication);
    QFETCH(bool, sensorOpen);
    // To answer again the controller has to be silent first. That silence must be written before
    // the door is added, or the write could already give the new door the status it is meant to
    // lack.
    if (first == QLatin1String("answers"))
        network().setReachable(Serial, false);
    QVERIFY(fixture->devicesWritten());
    const int doorId = addUnreportedDoor(7);
    QVERIFY(!doorStatuses().value(doorId));
    // Taken once, so that the door's event carries the same time whichever thread raises it.
    const QDateTime at = fixture->now();
    auto& monitor = *fixture->runtime().get<common::IMonitorAPIService>();
    // The actions hold references to locals of this test, so none may still be running when it
    // returns; the guard below sees to that.
    const QHash<QString, std::function<void()>> writers{
        {QStringLiteral("opens"),
         [&] {
             network().raiseLiveEvent({Serial, DeviceGateway::LiveEventKind::DoorOpened, doorId, 0, at});
         }},
        {QStringLiteral("falls silent"), [&] { network().setReachable(Serial, false); }},
        {QStringLiteral("answers"), [&] { network().setReachable(Serial, true); }},
        {QStringLiteral("remote open"),
         [&] { BackendFixture::run(monitor.remoteOpen(doorId, fixture->operatorContext(), {})); }},
    };

    // The hook can be reached by both writers, on different threads. The exchange lets the first
    // one through once and sends every later call straight back, so the second writer does not
    // start a third.
    std::atomic<bool> interleaved{false};
    bool secondStoredMeanwhile = false;
    QSemaphore secondDone;
    // A QThread, as the backend's writers run on: its end lets go of the
    // store's connection for it.
    std::unique_ptr<QThread> secondThread;
    // Called by a writer that has just found the door without a status. The hook holds that writer
    // there, in the gap where a second row could be made, while the other one runs.
    backend::DeviceStateStore::setStatusMissingForTesting([&] {
        if (interleaved.exchange(true))
            return;
        secondThread.reset(QThread::create([&] {
            writers.value(second)();
            // Stored once the device writer ran it, when it writes on its own thread.
            fixture->devicesWritten();
            secondDone.release();
        }));
        secondThread->start();
        // Gives the second writer one second. Getting the semaphore means it stored its result
        // inside the first one's gap; running out of time is the expected outcome, as it has to
        // wait until the first has stored.
        secondStoredMeanwhile = secondDone.tryAcquire(1, 1000);
    });
    // Declared after the thread and the semaphore and therefore run before they are destroyed,
    // also when a check returns early. It takes the hook out, which would otherwise reach into
    // gone locals in a later test, and joins the thread before its semaphore goes.
    const auto unhook = qScopeGuard([&] {
        backend::DeviceStateStore::setStatusMissingForTesting({});
        if (secondThread)
            secondThread->wait();
    });
    writers.value(first)();
    // The first action may only hand its work to the device writer, so the hook has surely run
    // only after this wait. Only then is it known whether there is a second thread to join.
    QVERIFY(fixture->devicesWritten());
    if (secondThread)
        secondThread->wait();
    // If the hook was never reached, the two writers did not meet and the checks below would prove
    // nothing.
    QVERIFY(interleaved);

    // Counted from the relation records, since doorStatuses() shows a single status per door and
    // would hide a second one.
    QList<int> rows;
    for (const auto& record :
         store().getRelationRecords(RelationType::DoorCurrentStatusRelation, EntityQueryMethod::Current)) {
        if (record.secondId == doorId)
            rows << record.firstId;
    }
    QCOMPARE(rows.size(), 1);
    QVERIFY2(!secondStoredMeanwhile, "the second writer waits for the first");
    const auto status = std::static_pointer_cast<db::DoorStatus>(
        store().getById(EntityType::DoorStatus, rows.first(), EntityQueryMethod::Current));
    QCOMPARE(int(status->getCommunicationStatus()), communication);
    QCOMPARE(status->getSensorStatus(), sensorOpen);
    QCOMPARE(status->getCurrentMode(), common::ACUHelper::doorOperationToMode(db::DoorTimelineOperation::Controlled));
    // The profile addUnreportedDoor() noted as last sent, whichever writer made the row.
    QCOMPARE(status->getCurrentProfile(), 7);
}

// An older database may hold two statuses for a door. The controller's
// silence and the door's own report go on the first (the lowest id), which
// the monitor shows; the other stays as it was.
void tst_BackendDeviceState::aDoorWithTwoStatusesTakesResultsOnItsFirst()
{
    using Door = db::DoorStatusCommunicationStatus;
    const int doorId = addUnreportedDoor(0);
    QList<int> rows;
    for (int i = 0; i < 2; ++i) {
        auto status = std::static_pointer_cast<db::DoorStatus>(store().create(EntityType::DoorStatus));
        // A value neither of the two reports below would set, so the row that is not touched can
        // be told from one that was.
        status->setCommunicationStatus(Door::NotYetDetermined);
        auto set = std::make_shared<DataSet>();
        set->addEntities({status}, DataSet::createdTag + status->getTypeName());
        set->addRelations(
            {common::RelationWithKeys(std::make_shared<db::DoorCurrentStatusRelation>(), status->getId(), doorId)},
            DataSet::createdTag);
        // Stored one after the other, each in a data set of its own.
        store().persistDataSet(set);
        rows << status->getId();
    }
    // The test takes the first row as the one with the lowest id, so this has to hold before the
    // rest means anything.
    QVERIFY(rows.first() < rows.last());

    // The door opens while the controller still answers. Raised after the silence, the event would
    // stay on the controller and the sensor would not be stored.
    network().raiseLiveEvent({Serial, DeviceGateway::LiveEventKind::DoorOpened, doorId, 0, fixture->now()});
    network().setReachable(Serial, false);
    QVERIFY(fixture->devicesWritten());
    // Reads a status by its own id, as going by the door could give either of the two.
    const auto stored = [this](int id) {
        return std::static_pointer_cast<db::DoorStatus>(
            store().getById(EntityType::DoorStatus, id, EntityQueryMethod::Current));
    };
    QCOMPARE(int(stored(rows.first())->getCommunicationStatus()), int(Door::Offline));
    QVERIFY(stored(rows.first())->getSensorStatus());
    QCOMPARE(int(stored(rows.last())->getCommunicationStatus()), int(Door::NotYetDetermined));
    QVERIFY(!stored(rows.last())->getSensorStatus());
    // The monitor must pick the same row the writers did. Were it to show the other, the door
    // would look closed and undetermined although both reports had been stored.
    const auto shown = BackendFixture::result(
        fixture->runtime().get<common::IMonitorAPIService>()->getFullDoorStatusData({doorId}, {}));
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown.first().doorStatus_);
    QCOMPARE(shown.first().doorStatus_->getId(), rows.first());
    QVERIFY(shown.first().doorStatus_->getSensorStatus());
}

QTEST_GUILESS_MAIN(tst_BackendDeviceState)
#include "tst_BackendDeviceState.moc"
