// The controllers' service: page data, discovery and registration with the
// initialisation that follows, the address pool, reset and upload, firmware
// upgrades, the editor's save and its refusals, replacement, removal and the
// levels of the controllers page.

#include "BackendFixture.h"
#include "sarvik/backend/store/changes/ChangeLog.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/backend/store/sql/SqlRunner.h"

#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/records/SettingsValueStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/AuthorizatorRegistrar.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/ISettingsAPIServiceAuthorizator.h"
#include "sarvik/common/ITypedAuthorizationSubject.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUStatus.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/PowerSupplyUnit.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"
#include "sarvik/db/ReaderPrivilegesRelation.h"

#include <QSqlQuery>
#include <QtTest>

using namespace sarvik;
using backend::DeviceSimulator;
using common::ACUDiscoveryResponse;
using common::CallerContext;
using common::DataSet;
using common::EntityQueryMethod;
using common::RelationWithKeys;
using db::EntityType;
using db::RelationType;

namespace {

const QString ClerkPassword = QStringLiteral("Clerk-Secret-1");

// (code, info) of the failure; (0, "") when the call succeeds.
QPair<int, QString> failure(const std::function<void()>& call)
{
    // Only the two service exceptions become a pair. Anything else passes through and fails the
    // test as an unexpected exception.
    try {
        call();
        return {0, QString()};
    } catch (const common::APIException& e) {
        return {e.getCode().first, e.getInfo()};
    } catch (const common::AccessDeniedException& e) {
        // This exception is given -1 in place of a code, which lets a caller tell a denial from a
        // successful call's 0.
        return {-1, QString::fromUtf8(e.what())};
    }
}

// Much of the device is derived from its serial: M2-0001 gives type M2, a MAC address ending in 01
// and hardware version 2.1. The last two characters must therefore be hexadecimal digits, as in
// M2-00F1, for the MAC address to be well formed.
DeviceSimulator::NetworkController device(const QString& serial, const QString& ip)
{
    DeviceSimulator::NetworkController controller;
    auto& info = controller.status.info;
    info.serial = serial;
    info.mac = QStringLiteral("02:00:00:00:00:%1").arg(serial.right(2));
    info.type = serial.left(2);
    info.firmwareVersion = QStringLiteral("1.0.0");
    info.hardwareVersion = QStringLiteral("2.%1").arg(serial.right(1));
    info.network = {QHostAddress(ip), QHostAddress(QStringLiteral("255.255.255.0")),
                    QHostAddress(QStringLiteral("10.0.0.1")), 5000};
    return controller;
}

// An answer as discovery would give it, for tests that register without discovering. MAC address
// and hardware version are left unset. Several answers may share the default address, since
// registration assigns addresses from the pool.
ACUDiscoveryResponse response(const QString& serial, const QString& ip = QStringLiteral("10.0.0.50"))
{
    ACUDiscoveryResponse found;
    found.serial_ = serial;
    found.ipAddress_ = QHostAddress(ip);
    found.netmask_ = QHostAddress(QStringLiteral("255.255.255.0"));
    found.gateway_ = QHostAddress(QStringLiteral("10.0.0.1"));
    found.protocol_ = 1;
    found.selected_ = true;
    return found;
}

QString dotted(int address)
{
    // Stored addresses are signed ints, so -1062731420 has to go back through quint32 to read
    // 192.168.1.100.
    return QHostAddress(quint32(address)).toString();
}

} // namespace

// Each test puts simulated controllers on the fixture's network, calls the settings service and
// compares three views: the service's answer, the simulated device and the stored entities. Device
// work such as initialisation and upgrades moves with the fixture's clock, so a test has to
// advance it, directly or through registered and monitored, before it can expect a result.
// Refusals are turned into a code and text by failure, and most refusal tests then check that the
// store is as it was.
class tst_BackendControllers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void discoveredControllersAreRegisteredAndInitialised();
    void aFailedInitialisationFailsItsMonitor();
    void thePoolGivesEachControllerItsAddress();
    void resetRefusesUncollectedEventsUnlessForced_data();
    void resetRefusesUncollectedEventsUnlessForced();
    void upgradesEndAsTheControllersReport();
    void testCommunicationStoresWhatAnswered();
    void deviceCommandsReachTheControllerAndTheStore();
    void theEditorSavesANewController_data();
    void theEditorSavesANewController();
    void aNewControllerIsCheckedAgainstTheCurrentOnes_data();
    void aNewControllerIsCheckedAgainstTheCurrentOnes();
    void theEditorsRefusalsWriteNothing_data();
    void theEditorsRefusalsWriteNothing();
    void replacementMovesTheConfiguration();
    void replacementRefusals_data();
    void replacementRefusals();
    void removalTakesTheDependants();
    void theLevelsOfTheControllersPage_data();
    void theLevelsOfTheControllersPage();

private:
    // These accessors reach through the fixture and are valid between init and cleanup;
    // initTestCase runs before a fixture exists.
    backend::StoreEntityService& store() const { return *fixture->runtime().store(); }
    DeviceSimulator& network() const { return *fixture->runtime().simulator(); }
    common::ISettingsAPIService& service() const { return *fixture->runtime().get<common::ISettingsAPIService>(); }
    const CallerContext& context() const { return fixture->operatorContext(); }

    // Registered and initialised; serial -> id.
    QMap<QString, int> registered(const QStringList& serials);
    // Gives null when no current controller has the id, which the removal and replacement tests
    // use to see that one is gone.
    std::shared_ptr<db::ACU> stored(int id) const
    {
        return std::static_pointer_cast<db::ACU>(store().getById(EntityType::ACU, id, EntityQueryMethod::Current));
    }
    // Asks the service again on each call, so what a test changes in a set it already holds does
    // not show in a later one.
    std::shared_ptr<DataSet> editorData(int id) const
    {
        return BackendFixture::result(service().getDataForEditControllerDialog(id));
    }
    // Reader id -> number of the controller's current reader records.
    QMap<int, int> readerNumbers(int acuId) const;
    // The stored communication status, -1 for none.
    int communication(int acuId) const;
    // Runs the monitor on a worker while the clock moves on, then an upload's step at a time until it ends.
    QPair<int, QString> monitored(const std::shared_ptr<qorb::common::AsyncTask>& task, qint64 advanceMs);

    // Kept as a member because the file disappears with the object while the environment variable
    // still names it.
    QTemporaryFile _emptyNetwork;
    std::unique_ptr<BackendFixture> fixture;
};

void tst_BackendControllers::initTestCase()
{
    // No demonstration network: each test sets up the controllers it needs.
    QVERIFY(_emptyNetwork.open());
    _emptyNetwork.write("{}");
    // Pushes the buffered text to disk, as the file is passed on by name and not by handle.
    _emptyNetwork.flush();
    // Set once, ahead of the first init, so the variable is in place before any fixture is built.
    qputenv("VEXA_SIM_SCENARIO", _emptyNetwork.fileName().toLocal8Bit());
}

void tst_BackendControllers::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
}

void tst_BackendControllers::cleanup()
{
    // Qt runs cleanup after a failed check too, so a test that returns early still gives up its
    // fixture before the next begins.
    fixture.reset();
}

QMap<QString, int> tst_BackendControllers::registered(const QStringList& serials)
{
    QList<ACUDiscoveryResponse> responses;
    for (int i = 0; i < serials.size(); ++i) {
        const QString ip = QStringLiteral("10.0.0.%1").arg(50 + i);
        // A controller already on the network is kept as it is. Tests rely on this to add one
        // beforehand with uncollected events, a failing upgrade or a tamper mark, which a new
        // device would wipe out.
        if (!network().networkController(serials.at(i)))
            network().addController(device(serials.at(i), ip));
        responses << response(serials.at(i), ip);
    }
    const auto ids = BackendFixture::result(service().registerControllers(responses, context()));
    // Registration alone leaves the controllers uninitialised; the initialisation ends as the
    // clock passes these steps.
    fixture->advance(4 * DeviceSimulator::InitializationStepMs);
    return ids;
}

QMap<int, int> tst_BackendControllers::readerNumbers(int acuId) const
{
    QMap<int, int> numbers;
    // The first key of the relation is the reader. The map is therefore ordered by reader id, and
    // its values need not come out in number order.
    for (const auto& record : editorData(acuId)->getRelations().value(RelationType::ReaderACURelation))
        numbers.insert(record.firstId, std::static_pointer_cast<db::ReaderACURelation>(record.relation)->getNumber());
    return numbers;
}

// Joins the page's own data: the current-status relation has the status as first key and the
// controller as second, and the status is then looked up among the page's entities. A relation
// whose status is not on the page also ends in -1.
int tst_BackendControllers::communication(int acuId) const
{
    const auto page = BackendFixture::result(service().getDataForControllersPage());
    for (const auto& record : page->getRelations().value(RelationType::ACUCurrentStatusRelation)) {
        if (record.secondId != acuId)
            continue;
        for (const auto& status : page->getEntitiesOfType<db::ACUStatus>()) {
            if (status->getId() == record.firstId)
                return int(status->getCommunicationStatus());
        }
    }
    return -1;
}

QPair<int, QString> tst_BackendControllers::monitored(const std::shared_ptr<qorb::common::AsyncTask>& task,
                                                      qint64 advanceMs)
{
    // Returns without waiting for the monitor, which leaves this thread free to move the clock the
    // monitor depends on. Waiting here first would leave nobody to advance it.
    task->runUnmanaged();
    fixture->advance(advanceMs);
    // The limit keeps a monitor that does not end from hanging the run. Its -2 is distinct from
    // the 0 of success and the -1 of a denial.
    if (!fixture->advanceUntil([&] { return task->isEnded(); }, DeviceSimulator::UploadStepMs, 5000))
        return {-2, QStringLiteral("the monitor did not end")};
    // The task ran elsewhere and kept its exception; raising it again here lets failure translate
    // it. A monitor that ended well gives (0, "").
    return failure([&] { task->throwStoredException(); });
}

void tst_BackendControllers::discoveredControllersAreRegisteredAndInitialised()
{
    network().addController(device(QStringLiteral("M2-0001"), QStringLiteral("10.0.0.11")));
    network().addController(device(QStringLiteral("VX-0002"), QStringLiteral("10.0.0.12")));
    auto locked = device(QStringLiteral("M2-0003"), QStringLiteral("10.0.0.13"));
    // A locked controller is on the network but must be missing from the answers, which is why
    // three devices are added and two serials expected.
    locked.status.info.locked = true;
    network().addController(locked);

    QList<ACUDiscoveryResponse> found;
    QList<float> percents;
    const auto* meta = service().getMeta();
    // Answers come by signal and not as the call's result, so the connections have to be made
    // before the discovery starts.
    QObject::connect(meta, &common::details::ISettingsAPIServiceMeta::acuDiscovered,
                     [&](const ACUDiscoveryResponse& answer) { found << answer; });
    QObject::connect(meta, &common::details::ISettingsAPIServiceMeta::discoveryPercentChanged,
                     [&](float percent) { percents << percent; });
    BackendFixture::run(service().startDiscovery(false));
    // The discovery runs in clock steps; the answers and percentages collected above arrive while
    // these pass.
    fixture->advance(10 * DeviceSimulator::DiscoveryStepMs);
    QStringList serials;
    for (const auto& answer : found)
        serials << answer.serial_;
    // The order of the answers is left open. Sorting also makes the list comparable with the keys
    // of the id map below, which QMap returns in order.
    serials.sort();
    QCOMPARE(serials, (QStringList{QStringLiteral("M2-0001"), QStringLiteral("VX-0002")}));
    QVERIFY(!percents.isEmpty());
    QCOMPARE(percents.last(), 1.0f);
    // A first value strictly between 0 and 1 shows that progress was reported on the way and not
    // just at the end.
    QVERIFY(percents.first() > 0.f && percents.first() < 1.0f);

    // Each as it reports itself.
    for (const auto& answer : found)
        QCOMPARE(answer.hardwareVersion_, QStringLiteral("2.%1").arg(answer.serial_.right(1)));
    const auto ids = BackendFixture::result(service().registerControllers(found, context()));
    QCOMPARE(ids.keys(), serials);
    // The clock has not moved since the registration, so nothing is known of the device yet.
    QCOMPARE(communication(ids.value(QStringLiteral("M2-0001"))), int(db::DeviceCommunicationStatus::NotYetDetermined));
    // One monitor starts before the end, the other only after it.
    const int first = ids.value(QStringLiteral("M2-0001"));
    // Both controllers initialise on the same clock, so the steps spent on the first monitor also
    // finish the second controller. Its monitor is then asked after the fact and must still give
    // the outcome.
    const int second = ids.value(QStringLiteral("VX-0002"));
    QCOMPARE(monitored(service().monitorAcuInitialization(first), 4 * DeviceSimulator::InitializationStepMs),
             qMakePair(0, QString()));
    QCOMPARE(failure([&] { BackendFixture::run(service().monitorAcuInitialization(second)); }),
             qMakePair(0, QString()));

    const auto page = BackendFixture::result(service().getDataForControllersPage());
    QCOMPARE(page->getEntities().value(EntityType::ACU).size(), 2);
    QCOMPARE(page->getEntities().value(EntityType::ACUStatus).size(), 2);
    QCOMPARE(page->getRelations().value(RelationType::ACUCurrentStatusRelation).size(), 2);
    const auto acu = stored(first);
    QVERIFY(acu->getIsInitialized());
    QCOMPARE(acu->getHardwareVersion(), QStringLiteral("2.1"));
    // Determined once initialised, for every page.
    QCOMPARE(communication(first), int(db::DeviceCommunicationStatus::Reliable));
    QCOMPARE(communication(second), int(db::DeviceCommunicationStatus::Reliable));
    QCOMPARE(int(acu->getAcuType()), int(db::ACUAcuType::M2));
    QCOMPARE(int(acu->getDoorMode()), int(db::ACUDoorMode::FourDoorsOneWay));
    // Which of the two answered first is not fixed, so the matching answer is picked by its
    // serial.
    QCOMPARE(acu->getMacAddress(),
             found.first().serial_ == QStringLiteral("M2-0001") ? found.first().macAddress_ : found.last().macAddress_);
    // The pool's first addresses, sent to the controller by the initialisation.
    const QSet<QString> addresses{dotted(acu->getIpAddress()), dotted(stored(second)->getIpAddress())};
    // Compared as a set because the test does not say which of the two gets the lower address.
    QCOMPARE(addresses, (QSet<QString>{QStringLiteral("192.168.1.100"), QStringLiteral("192.168.1.101")}));
    QCOMPARE(network().networkController(QStringLiteral("M2-0001"))->status.info.network.ip.toString(),
             dotted(acu->getIpAddress()));
    QCOMPARE(acu->getLastKnownIpAddress(), acu->getIpAddress());
    // Sorted first, as the values come in the order of reader ids; what counts here is that 1 to 4
    // are each used once.
    QList<int> numbers = readerNumbers(first).values();
    std::sort(numbers.begin(), numbers.end());
    QCOMPARE(numbers, (QList<int>{1, 2, 3, 4}));
    const auto editor = editorData(first);
    QCOMPARE(editor->getEntities().value(EntityType::Door).size(), 4);
    // Readers as the editor makes them: the default kind and a name from their door; numbered in the order
    // they were made, so that lists sorted by id read Door 1 to 4.
    auto readers = editor->getEntitiesOfType<db::Reader>();
    // Sorting by id makes the comparison with the names below a check of the order of creation,
    // not just of the names.
    std::sort(readers.begin(), readers.end(), [](const auto& a, const auto& b) { return a->getId() < b->getId(); });
    QStringList readerNames;
    for (const auto& reader : readers) {
        QCOMPARE(int(reader->getKind()), 3);
        readerNames << reader->getDerivedName();
    }
    QCOMPARE(readerNames,
             (QStringList{"M2-0001 - Door 1-[In]", "M2-0001 - Door 2-[In]", "M2-0001 - Door 3-[In]",
                          "M2-0001 - Door 4-[In]"}));
    QCOMPARE(editor->getEntities().value(EntityType::CardType).size(), 4);
    const auto power = editor->getEntitiesOfType<db::PowerSupplyUnit>();
    QCOMPARE(power.size(), 1);
    QCOMPARE(power.first()->getBatteryCapacity(), 7);
    QCOMPARE(power.first()->getTestBatteryTime(), QTime(22, 0));
    // Two controllers have taken an address each and 99 are left, so the default pool holds 101.
    QCOMPARE(BackendFixture::result(service().getFreeIPCount()), 99);
    QCOMPARE(BackendFixture::result(service().isControllerSerialFree(QStringLiteral("M2-0001"))), false);
}

void tst_BackendControllers::aFailedInitialisationFailsItsMonitor()
{
    auto failing = device(QStringLiteral("M2-00F1"), QStringLiteral("10.0.0.21"));
    // This device answers but its initialisation fails, while the next one does not answer at all.
    // The two must end with different communication statuses though both monitors fail.
    failing.initFails = true;
    network().addController(failing);
    network().addController(device(QStringLiteral("M2-00F2"), QStringLiteral("10.0.0.22")));
    network().setReachable(QStringLiteral("M2-00F2"), false);
    const auto ids = BackendFixture::result(service().registerControllers(
        {response(QStringLiteral("M2-00F1")), response(QStringLiteral("M2-00F2"))}, context()));

    // The steps spent on this monitor are enough for the other controller as well, so the silent
    // one can be asked without moving the clock again.
    const auto initFailed = monitored(service().monitorAcuInitialization(ids.value(QStringLiteral("M2-00F1"))),
                                      4 * DeviceSimulator::InitializationStepMs);
    QCOMPARE(initFailed.first, common::APIException::InvalidOperation.first);
    QVERIFY(!initFailed.second.isEmpty());
    // A controller that did not answer is registered all the same; its monitor fails.
    const auto silent =
        failure([&] { BackendFixture::run(service().monitorAcuInitialization(ids.value(QStringLiteral("M2-00F2")))); });
    QCOMPARE(silent.first, common::APIException::InvalidOperation.first);
    // The message has to name the controller, so that a user who registered several can tell which
    // one failed.
    QVERIFY2(silent.second.contains(QStringLiteral("M2-00F2")), qPrintable(silent.second));
    QVERIFY(!stored(ids.value(QStringLiteral("M2-00F1")))->getIsInitialized());
    // One answered though it failed, the other did not.
    QCOMPARE(communication(ids.value(QStringLiteral("M2-00F1"))), int(db::DeviceCommunicationStatus::Reliable));
    QCOMPARE(communication(ids.value(QStringLiteral("M2-00F2"))), int(db::DeviceCommunicationStatus::Offline));
    // Nothing was ever started for an unknown id.
    QCOMPARE(failure([&] { BackendFixture::run(service().monitorAcuFirmwareUpgrade(4711)); }).first,
             common::APIException::InvalidOperation.first);
}

void tst_BackendControllers::thePoolGivesEachControllerItsAddress()
{
    backend::SettingsValueStore(fixture->runtime().store(), fixture->runtime().entityCache())
        .write(
            {{db::SettingsDataKey::ControllerIpPoolFrom,
              int(QHostAddress(QStringLiteral("10.1.0.254")).toIPv4Address())},
             {db::SettingsDataKey::ControllerIpPoolTo, int(QHostAddress(QStringLiteral("10.1.1.0")).toIPv4Address())}});
    QCOMPARE(BackendFixture::result(service().getFreeIPCount()), 3);
    registered({QStringLiteral("M2-0101")});
    QCOMPARE(BackendFixture::result(service().getFreeIPCount()), 2);
    // The first controller took 10.1.0.254. The next address ends in 255 and is given out like any
    // other in the range.
    QCOMPARE(BackendFixture::result(service().getNextFreeIP()).toString(), QStringLiteral("10.1.0.255"));
    // Too few addresses: nothing is registered.
    const auto refused = failure([&] {
        // Three are asked for with two addresses free. The call must fail as a whole and not
        // register the two that would fit.
        BackendFixture::result(
            service().registerControllers({response(QStringLiteral("M2-0102")), response(QStringLiteral("M2-0103")),
                                           response(QStringLiteral("M2-0104"))},
                                          context()));
    });
    QCOMPARE(refused.first, common::APIException::InvalidOperation.first);
    QCOMPARE(store().getCount(EntityType::ACU, common::ConstantPredicate::All, EntityQueryMethod::Current), 1);
    // The refused call must not have used up addresses: the two still free are just enough for
    // these two controllers.
    registered({QStringLiteral("M2-0102"), QStringLiteral("M2-0103")});
    QCOMPARE(BackendFixture::result(service().getFreeIPCount()), 0);
    // An exhausted pool is told by a null address, not by an exception.
    QVERIFY(BackendFixture::result(service().getNextFreeIP()).isNull());
    // A serial registered already, or not a controller serial at all.
    QCOMPARE(failure([&] {
                 // The pool is empty by now, yet the failure expected is the one for a serial
                 // already taken, so the serial is judged before the addresses are counted.
                 BackendFixture::result(
                     service().registerControllers({response(QStringLiteral("M2-0101"))}, context()));
             }).first,
             1);
    QCOMPARE(failure([&] {
                 // One letter and digits with no dash: refused for its form, again ahead of the
                 // empty pool.
                 BackendFixture::result(
                     service().registerControllers({response(QStringLiteral("A0000001"))}, context()));
             }).first,
             common::APIException::InvalidData.first);
}

void tst_BackendControllers::resetRefusesUncollectedEventsUnlessForced_data()
{
    QTest::addColumn<int>("events");
    QTest::newRow("one event") << 1;
    QTest::newRow("three events") << 3;
}

// Asked together with a controller that holds none: refused as a whole,
// the other one is not reset either.
void tst_BackendControllers::resetRefusesUncollectedEventsUnlessForced()
{
    QFETCH(int, events);
    auto holding = device(QStringLiteral("M2-0201"), QStringLiteral("10.0.0.51"));
    holding.status.uncollectedEvents = events;
    // Added before registered is called, which then leaves this device and its events in place.
    network().addController(holding);
    const auto ids = registered({QStringLiteral("M2-0200"), QStringLiteral("M2-0201")});
    const int clean = ids.value(QStringLiteral("M2-0200"));
    const int id = ids.value(QStringLiteral("M2-0201"));
    QVERIFY(stored(clean)->getIsInitialized());
    QVERIFY(stored(id)->getIsInitialized());

    // The controller without events comes first in the list, so a reset that worked through the
    // list and stopped at the refusal would already have touched it.
    const auto refused = failure([&] {
        BackendFixture::run(service().resetAndUploadAcus({clean, id}, context(), false));
    });
    // The refusal has a code of its own, 1, which lets the caller ask whether to force the reset.
    QCOMPARE(refused.first, 1);
    QCOMPARE(network().networkController(QStringLiteral("M2-0201"))->status.uncollectedEvents, events);
    QVERIFY(stored(id)->getIsInitialized());
    // Still initialised, so the refusal came before any controller in the list was reset.
    QVERIFY(stored(clean)->getIsInitialized());

    BackendFixture::run(service().resetAndUploadAcus({id}, context(), true));
    // The price of forcing: the events on the device are gone, not collected.
    QCOMPARE(network().networkController(QStringLiteral("M2-0201"))->status.uncollectedEvents, 0);
    // The reset takes the mark away at once; it comes back when the clock has passed the new
    // initialisation.
    QVERIFY(!stored(id)->getIsInitialized());
    // The upload gave the controller its four doors, then it initialised again and holds its configuration.
    QCOMPARE(network().controller(QStringLiteral("M2-0201"))->doors.size(), 4);
    QCOMPARE(monitored(service().monitorAcuInitialization(id), 4 * DeviceSimulator::InitializationStepMs),
             qMakePair(0, QString()));
    QVERIFY(stored(id)->getIsInitialized() && network().configuration(QStringLiteral("M2-0201")));

    // A controller without a valid serial is refused with its own message.
    auto unfinished = editorData(id)->get<db::ACU>(id);
    unfinished->setSerial(QString());
    auto changes = std::make_shared<DataSet>();
    changes->addEntities({unfinished}, DataSet::updatedTag + unfinished->getTypeName());
    BackendFixture::run(service().saveDataForEditControllerDialog(id, changes, context()));
    QCOMPARE(failure([&] { BackendFixture::run(service().resetAndUploadAcus({id}, context(), true)); }),
             qMakePair(common::APIException::InvalidOperation.first,
                       QStringLiteral("Controllers without a valid serial cannot be reset.")));
}

void tst_BackendControllers::upgradesEndAsTheControllersReport()
{
    // Devices made by the helper report version 1.0.0, so releasing 2.0.0 for their type is what
    // makes both controllers need an upgrade.
    network().setReleasedFirmware(QStringLiteral("M2"), QStringLiteral("2.0.0"));
    auto breaking = device(QStringLiteral("M2-0302"), QStringLiteral("10.0.0.51"));
    // Breaks off halfway, so the upgrade starts like the good one and fails on the way.
    breaking.upgradeFailsAtPercent = 50;
    network().addController(breaking);
    const auto ids = registered({QStringLiteral("M2-0301"), QStringLiteral("M2-0302")});
    const int good = ids.value(QStringLiteral("M2-0301"));
    const int bad = ids.value(QStringLiteral("M2-0302"));
    QVERIFY(stored(good)->getNeedsFirmwareUpgrade());

    // Returns once the upgrades are started; neither has moved, because the clock stands still.
    BackendFixture::run(service().upgradeFirmware({good, bad}, context(), nullptr));
    // Asked before the controller's first step, a monitor waits for the upgrade.
    const auto early = service().monitorAcuFirmwareUpgrade(good);
    early->runUnmanaged();
    // This passes real time and leaves the fixture's clock alone. It gives the worker a chance to
    // end too early, which the next check would catch.
    QTest::qWait(100);
    QVERIFY(!early->isEnded());
    // A second monitor on the same upgrade. The ten steps it runs with carry both controllers to
    // their end, so the failing one can be asked straight afterwards.
    QCOMPARE(monitored(service().monitorAcuFirmwareUpgrade(good), 10 * DeviceSimulator::UpgradeStepMs),
             qMakePair(0, QString()));
    // The early monitor notices the end on its own worker, possibly a little later than this
    // thread, so the check is repeated until it holds.
    QTRY_VERIFY(early->isEnded());
    // Ended covers a failed task as well; finished is what tells that it succeeded.
    QVERIFY(early->isFinished());
    QCOMPARE(failure([&] { BackendFixture::run(service().monitorAcuFirmwareUpgrade(bad)); }).first,
             common::APIException::InvalidOperation.first);
    QCOMPARE(stored(good)->getFirmwareVersion(), QStringLiteral("2.0.0"));
    QVERIFY(!stored(good)->getNeedsFirmwareUpgrade());
    // A failed upgrade leaves the controller marked, so that it can be offered the upgrade again.
    QVERIFY(stored(bad)->getNeedsFirmwareUpgrade());

    // No firmware released for the type: refused, and its monitor fails too.
    network().addController(device(QStringLiteral("VX-0303"), QStringLiteral("10.0.0.52")));
    // The release above was for M2; a VX controller has none, although the device itself is
    // reachable and initialised.
    const int other = registered({QStringLiteral("VX-0303")}).first();
    QCOMPARE(failure([&] { BackendFixture::run(service().upgradeFirmware({other}, context(), nullptr)); }).first,
             common::APIException::InvalidOperation.first);
    // The refused request is remembered for the controller, so a page that goes on to monitor it
    // gets a failure and does not wait for an upgrade that was not started.
    QCOMPARE(failure([&] { BackendFixture::run(service().monitorAcuFirmwareUpgrade(other)); }).first,
             common::APIException::InvalidOperation.first);
}

void tst_BackendControllers::testCommunicationStoresWhatAnswered()
{
    const auto ids = registered({QStringLiteral("M2-0401"), QStringLiteral("M2-0402")});
    network().setReachable(QStringLiteral("M2-0402"), false);
    // A copy of the simulated device with just its address changed. Adding it again under the same
    // serial stands for a controller that was given another address behind the backend's back.
    auto moved = *network().networkController(QStringLiteral("M2-0401"));
    moved.status.info.network.ip = QHostAddress(QStringLiteral("192.168.1.250"));
    network().addController(moved);

    BackendFixture::run(service().testCommunication());
    const auto page = BackendFixture::result(service().getDataForControllersPage());
    // Controller id to communication status, built from the page's own relation and entities as
    // the page would show them.
    QMap<int, int> statuses;
    for (const auto& record : page->getRelations().value(RelationType::ACUCurrentStatusRelation)) {
        const auto status = page->get<db::ACUStatus>(record.firstId);
        statuses.insert(record.secondId, int(status->getCommunicationStatus()));
    }
    QCOMPARE(statuses.value(ids.value(QStringLiteral("M2-0401"))), int(db::DeviceCommunicationStatus::Reliable));
    QCOMPARE(statuses.value(ids.value(QStringLiteral("M2-0402"))), int(db::DeviceCommunicationStatus::Offline));
    // The address it answered from, for the page's mismatch warning.
    QCOMPARE(dotted(stored(ids.value(QStringLiteral("M2-0401")))->getLastKnownIpAddress()),
             QStringLiteral("192.168.1.250"));
}

void tst_BackendControllers::deviceCommandsReachTheControllerAndTheStore()
{
    // The tamper mark is set before the registration, so there is something to clear on the device
    // and in the store.
    auto tampered = device(QStringLiteral("M2-0451"), QStringLiteral("10.0.0.50"));
    tampered.status.tamper = true;
    network().addController(tampered);
    const int id = registered({QStringLiteral("M2-0451")}).first();
    // Both lambdas fetch anew on each call. A status kept from before a command would still hold
    // the old values.
    const auto status = [&] { return editorData(id)->getEntitiesOfType<db::ACUStatus>().first(); };
    const auto onNetwork = [&] { return network().networkController(QStringLiteral("M2-0451"))->status; };

    BackendFixture::run(service().setServiceMode(id, true, context()));
    // Each command is checked twice, on the device and in the stored status, since one could
    // succeed without the other.
    QVERIFY(onNetwork().serviceMode);
    QVERIFY(status()->getServiceModeActive());
    BackendFixture::run(service().deleteTamperInfo(id, context()));
    QVERIFY(!onNetwork().tamper);
    QVERIFY(!status()->getTamperStatus());

    const QHostAddress address(QStringLiteral("192.168.7.10"));
    const QHostAddress netmask(QStringLiteral("255.255.255.0"));
    const QHostAddress gateway(QStringLiteral("192.168.7.1"));
    // The port differs from the helper's 5000, so the checks below can tell a port that was sent
    // from one left as it was.
    BackendFixture::run(service().setAcuIp(id, address, netmask, gateway, quint16(5100), context()));
    QCOMPARE(onNetwork().info.network.ip, address);
    QCOMPARE(onNetwork().info.network.udpPort, quint16(5100));
    QCOMPARE(dotted(stored(id)->getIpAddress()), address.toString());
    QCOMPARE(stored(id)->getUdpPort(), 5100);
    // A null gateway is refused and nothing is stored.
    QCOMPARE(failure([&] {
                 BackendFixture::run(service().setAcuIp(id, QHostAddress(QStringLiteral("192.168.7.11")), netmask,
                                                        QHostAddress(), std::nullopt, context()));
             }).first,
             common::APIException::InvalidData.first);
    QCOMPARE(dotted(stored(id)->getIpAddress()), address.toString());

    // A silent controller: the command fails as unreachable.
    network().setReachable(QStringLiteral("M2-0451"), false);
    // An unreachable device has a code of its own, apart from the codes for refused operations and
    // bad data.
    QCOMPARE(failure([&] { BackendFixture::run(service().rebootAcu(id, false)); }).first,
             common::APIException::ResourceNotAvailable.first);
    QCOMPARE(failure([&] { BackendFixture::run(service().setServiceMode(id, false, context())); }).first,
             common::APIException::ResourceNotAvailable.first);
    // The failed call asked for service mode to be switched off. The stored status must go on
    // saying it is active, as the device was not told otherwise.
    QVERIFY(status()->getServiceModeActive());
}

// A new controller's status reads whether its device answers once its
// initialisation ended; one whose device does not answer is stored offline
// with the save, its failed initialisation storing nothing more.
void tst_BackendControllers::theEditorSavesANewController_data()
{
    QTest::addColumn<bool>("onTheNetwork");
    QTest::addColumn<int>("savedAs");
    QTest::addColumn<bool>("initialised");
    QTest::addColumn<int>("endsAs");
    // Counts later changes to the controller's status record; storing the record in the first
    // place is not one of them.
    QTest::addColumn<int>("statusUpdates");
    // Its door, which never reports, as saved and in the end.
    QTest::addColumn<int>("doorSavedAs");
    QTest::addColumn<int>("doorEndsAs");
    using Door = db::DoorStatusCommunicationStatus;
    // Here the save cannot know yet whether the device answers, so both statuses start
    // undetermined and turn reliable when the initialisation ends, at the cost of one update.
    QTest::newRow("its device answers") << true << int(db::DeviceCommunicationStatus::NotYetDetermined) << true
                                        << int(db::DeviceCommunicationStatus::Reliable) << 1
                                        << int(Door::NotYetDetermined) << int(Door::Reliable);
    // The save already finds that nobody answers and stores both statuses as offline. The failed
    // initialisation then has nothing to add, hence 0 updates.
    QTest::newRow("its device is not on the network")
        << false << int(db::DeviceCommunicationStatus::Offline) << false << int(db::DeviceCommunicationStatus::Offline)
        << 0 << int(Door::Offline) << int(Door::Offline);
}

void tst_BackendControllers::theEditorSavesANewController()
{
    QFETCH(bool, onTheNetwork);
    QFETCH(int, savedAs);
    QFETCH(bool, initialised);
    QFETCH(int, endsAs);
    QFETCH(int, statusUpdates);
    QFETCH(int, doorSavedAs);
    QFETCH(int, doorEndsAs);
    // -1 unless the door has exactly one status.
    const auto doorCommunication = [this] {
        // Asking for exactly one status also catches a second record left beside the first, which
        // reading just the first entry would miss.
        const auto statuses = store().getAll(EntityType::DoorStatus, EntityQueryMethod::Current);
        return statuses.size() == 1
            ? int(std::static_pointer_cast<db::DoorStatus>(statuses.first())->getCommunicationStatus())
            : -1;
    };
    // Without this the serial is unknown to the network, which is how the second row gets a
    // controller whose device is missing.
    if (onTheNetwork)
        network().addController(device(QStringLiteral("SD-0501"), QStringLiteral("10.0.0.60")));
    auto changes = std::make_shared<DataSet>();
    auto acu = std::static_pointer_cast<db::ACU>(store().create(EntityType::ACU));
    acu->setName(QStringLiteral("Gate"));
    acu->setSerial(QStringLiteral("SD-0501"));
    acu->setIsActive(true);
    acu->setIpAddress(int(BackendFixture::result(service().getNextFreeIP()).toIPv4Address()));
    acu->setUdpPort(5000);
    acu->setServicePort(80);
    auto reader = std::static_pointer_cast<db::Reader>(store().create(EntityType::Reader));
    auto number = std::make_shared<db::ReaderACURelation>();
    number->setNumber(1);
    auto door = std::static_pointer_cast<db::Door>(store().create(EntityType::Door));
    door->setName(QStringLiteral("Gate door"));
    changes->addEntities({acu}, DataSet::createdTag + acu->getTypeName());
    changes->addEntities({reader}, DataSet::createdTag + reader->getTypeName());
    changes->addEntities({door}, DataSet::createdTag + door->getTypeName());
    // The reader is the link between door and controller: this relation joins reader to controller
    // with the number, and the one after it joins door to reader.
    changes->addRelations({RelationWithKeys(number, reader->getId(), acu->getId())}, DataSet::createdTag);
    changes->addRelations(
        {RelationWithKeys(std::make_shared<db::DoorReaderRelation>(), door->getId(), reader->getId())},
        DataSet::createdTag);
    // Taken before the save, so the log query at the end covers the save itself as well as the
    // initialisation after it.
    const qint64 logged = backend::ChangeLog::newestId(store().connections());
    BackendFixture::run(service().saveDataForEditControllerDialog(acu->getId(), changes, context()));

    const auto found = store().getAll(EntityType::ACU, EntityQueryMethod::Current);
    QCOMPARE(found.size(), 1);
    // Read back from the store and used from here on, in place of the id the editor's entity had
    // before it was saved.
    const int id = found.first()->getId();
    QCOMPARE(readerNumbers(id).values(), QList<int>{1});
    // It has a status record for the page and is initialised like a registered one.
    QCOMPARE(editorData(id)->getEntities().value(EntityType::ACUStatus).size(), 1);
    QCOMPARE(communication(id), savedAs);
    QCOMPARE(doorCommunication(), doorSavedAs);
    // Used for both rows: the clock has to move for the device that answers, while the other's
    // monitor ends with its failure.
    const auto ended = monitored(service().monitorAcuInitialization(id), 4 * DeviceSimulator::InitializationStepMs);
    QCOMPARE(ended.first, initialised ? 0 : common::APIException::InvalidOperation.first);
    QCOMPARE(stored(id)->getIsInitialized(), initialised);
    QCOMPARE(communication(id), endsAs);
    QCOMPARE(doorCommunication(), doorEndsAs);
    // Fetches all status rows since the mark, whatever their kind, and leaves the choice to the
    // loop. A row that only stores the record lacks the updated bit and adds 0.
    QSqlQuery updates = backend::SqlRunner::run(
        store().connections().database(),
        QStringLiteral("SELECT kind FROM %1 WHERE id > ? AND family = ? AND type = ?").arg(backend::ChangeLog::Table),
        {logged, int(backend::ChangeLog::EntityFamily), int(EntityType::ACUStatus)});
    int statusUpdated = 0;
    while (updates.next())
        statusUpdated += (updates.value(0).toInt() & backend::EntitySignalHub::Updated) ? 1 : 0;
    QCOMPARE(statusUpdated, statusUpdates);
}

void tst_BackendControllers::aNewControllerIsCheckedAgainstTheCurrentOnes_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("other"); // how the stored controller differs: "", "custom host", "removed"
    QTest::addColumn<bool>("sameAddress");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    const int invalid = common::APIException::InvalidData.first;
    const QString taken = QStringLiteral("There is already a controller with the given serial.");
    const QString address = QStringLiteral("Another controller has the IP address 10.0.0.50.");
    QTest::newRow("a free serial and address") << "M2-0702"
                                               << "" << false << 0 << QString();
    // The stored serial is M2-0701, so the two differ in case alone and must still count as the
    // same.
    QTest::newRow("the serial in another case") << "m2-0701"
                                                << "" << false << 1 << taken;
    // Both serial and address clash here and the serial's message is expected, which fixes the
    // order of the checks.
    QTest::newRow("the serial before the address") << "M2-0701"
                                                   << "" << true << 1 << taken;
    QTest::newRow("the address") << "M2-0702"
                                 << "" << true << invalid << address;
    // The stored controller has the same address but is reached by its host name, so its address
    // does not block the new one.
    QTest::newRow("the address of one reached by its host name") << "M2-0702"
                                                                 << "custom host" << true << 0 << QString();
    // A removed controller frees its serial and its address, so this row clashes on both and is
    // still accepted.
    QTest::newRow("the serial of a removed controller") << "M2-0701"
                                                        << "removed" << true << 0 << QString();
}

// The narrow reads behind the save's checks see what the editor saves
// against: current controllers only, serials in any case, addresses unless
// the stored controller is reached by its host name.
void tst_BackendControllers::aNewControllerIsCheckedAgainstTheCurrentOnes()
{
    QFETCH(QString, serial);
    QFETCH(QString, other);
    QFETCH(bool, sameAddress);
    QFETCH(int, code);
    QFETCH(QString, message);
    const int first = registered({QStringLiteral("M2-0701")}).value(QStringLiteral("M2-0701"));
    // The local variable hides the member function of the same name, hence the explicit this. A
    // clone is changed, not the entity the store returned.
    auto stored = std::static_pointer_cast<db::ACU>(store().cloneEntity(this->stored(first)));
    stored->setIpAddress(int(QHostAddress(QStringLiteral("10.0.0.50")).toIPv4Address()));
    if (other == QLatin1String("custom host"))
        stored->setCustomHost(QStringLiteral("gate.example"));
    auto update = std::make_shared<DataSet>();
    update->addEntities({stored}, DataSet::updatedTag + stored->getTypeName());
    // Goes to the store directly; the editor's save and its checks are kept for the controller
    // under test.
    store().persistDataSet(update);
    // Comes after the update, so the removed controller had the clashing address when it went.
    if (other == QLatin1String("removed"))
        BackendFixture::run(service().removeAcu({first}, context()));

    auto changes = std::make_shared<DataSet>();
    auto acu = std::static_pointer_cast<db::ACU>(store().create(EntityType::ACU));
    acu->setName(QStringLiteral("Porch"));
    acu->setSerial(serial);
    acu->setIsActive(true);
    acu->setIpAddress(
        int(QHostAddress(sameAddress ? QStringLiteral("10.0.0.50") : QStringLiteral("10.0.0.51")).toIPv4Address()));
    acu->setUdpPort(5000);
    acu->setServicePort(80);
    changes->addEntities({acu}, DataSet::createdTag + acu->getTypeName());
    // The controller id passed is 0, unlike in the test above, which passes the new entity's own
    // id. The checks have to work from the set in both cases.
    QCOMPARE(failure([&] { BackendFixture::run(service().saveDataForEditControllerDialog(0, changes, context())); }),
             qMakePair(code, message));
    // Counted by name because the stored controller may or may not still be current; the new one
    // is the only one with this name, so 1 means accepted and 0 refused.
    int named = 0;
    for (const auto& entity : store().getAll(EntityType::ACU, EntityQueryMethod::Current))
        named += std::static_pointer_cast<db::ACU>(entity)->getName() == QLatin1String("Porch");
    QCOMPARE(named, code == 0 ? 1 : 0);
}

void tst_BackendControllers::theEditorsRefusalsWriteNothing_data()
{
    // A key the test turns into an edit of the set; a new row needs a matching branch there, or
    // the test saves nothing but the rename.
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    const int invalid = common::APIException::InvalidData.first;
    QTest::newRow("serial of another controller")
        << QStringLiteral("serial") << 1 << QStringLiteral("There is already a controller with the given serial.");
    QTest::newRow("address of another controller")
        << QStringLiteral("address") << invalid
        << QStringLiteral("Another controller has the IP address 192.168.1.100.");
    // With 0 in the row after the next comment-free case, this covers both ends: 1 and 4 are
    // allowed, 0 and 5 are the nearest values outside.
    QTest::newRow("reader number 5") << QStringLiteral("number 5") << invalid
                                     << QStringLiteral("Reader number 5 is not from 1 to 4.");
    QTest::newRow("reader number 0") << QStringLiteral("number 0") << invalid
                                     << QStringLiteral("Reader number 0 is not from 1 to 4.");
    QTest::newRow("reader number used twice") << QStringLiteral("number twice") << invalid
                                              << QStringLiteral("Reader number 1 is used twice on the controller.");
    QTest::newRow("UDP port 0") << QStringLiteral("udp 0") << invalid
                                << QStringLiteral("The UDP port must be from 1 to 65535.");
    // The nearest value above the range, while the row before it takes the nearest below.
    QTest::newRow("service port 65536") << QStringLiteral("service 65536") << invalid
                                        << QStringLiteral("The service port must be from 1 to 65535.");
    QTest::newRow("an entity the editor does not save")
        << QStringLiteral("other entity") << invalid
        << QStringLiteral("Only a controller with its doors, readers and power supply can be saved here.");
}

// Each change rides with a rename of the controller: a refusal leaves both unstored.
void tst_BackendControllers::theEditorsRefusalsWriteNothing()
{
    QFETCH(QString, change);
    QFETCH(int, code);
    QFETCH(QString, message);
    const auto ids = registered({QStringLiteral("M2-0601"), QStringLiteral("M2-0602")});
    const int first = ids.value(QStringLiteral("M2-0601"));
    const int id = ids.value(QStringLiteral("M2-0602"));
    // Taken from the store before any edit and compared at the end, so a half-applied renumbering
    // would show.
    const QMap<int, int> numbersBefore = readerNumbers(id);

    const auto data = editorData(id);
    auto acu = data->get<db::ACU>(id);
    acu->setName(QStringLiteral("Renamed"));
    auto changes = std::make_shared<DataSet>();
    // The set takes the shared pointer, so the branches below can go on changing the controller
    // after it was added.
    changes->addEntities({acu}, DataSet::updatedTag + acu->getTypeName());
    // A number belongs to the relation, so changing it means deleting the old relation and
    // creating one with the same two keys. For example, renumber(4, 5) takes the reader with
    // number 4 and ties it to the same controller as number 5.
    const auto renumber = [&](int readerNumber, int newNumber) {
        for (const auto& record : data->getRelations().value(RelationType::ReaderACURelation)) {
            if (std::static_pointer_cast<db::ReaderACURelation>(record.relation)->getNumber() != readerNumber)
                continue;
            auto renumbered = std::make_shared<db::ReaderACURelation>();
            renumbered->setNumber(newNumber);
            changes->addRelations({record}, DataSet::deletedTag);
            changes->addRelations({RelationWithKeys(renumbered, record.firstId, record.secondId)}, DataSet::createdTag);
        }
    };
    // The other controller's serial in lower case, so this row also needs the comparison to ignore
    // case.
    if (change == QLatin1String("serial"))
        acu->setSerial(QStringLiteral("m2-0601"));
    else if (change == QLatin1String("address"))
        acu->setIpAddress(stored(first)->getIpAddress());
    else if (change == QLatin1String("number 5"))
        renumber(4, 5);
    else if (change == QLatin1String("number 0"))
        renumber(3, 0);
    else if (change == QLatin1String("number twice"))
        renumber(2, 1);
    else if (change == QLatin1String("udp 0"))
        acu->setUdpPort(0);
    else if (change == QLatin1String("service 65536"))
        acu->setServicePort(65536);
    else if (change == QLatin1String("other entity")) {
        // A status is changed by the devices and not by the editor, so it has no place in the
        // editor's set even though the editor's data includes it.
        auto status = data->getEntitiesOfType<db::ACUStatus>().first();
        status->setTamperStatus(true);
        changes->addEntities({status}, DataSet::updatedTag + status->getTypeName());
    }

    QCOMPARE(failure([&] { BackendFixture::run(service().saveDataForEditControllerDialog(id, changes, context())); }),
             qMakePair(code, message));
    // Registration names a controller after its serial. Finding that name shows that the rename,
    // valid in itself, was not stored either.
    QCOMPARE(stored(id)->getName(), QStringLiteral("M2-0602"));
    QCOMPARE(readerNumbers(id), numbersBefore);
}

void tst_BackendControllers::replacementMovesTheConfiguration()
{
    const auto ids = registered({QStringLiteral("M2-0701")});
    const int old = ids.first();
    const auto before = editorData(old);
    const QMap<int, int> numbers = readerNumbers(old);
    network().addController(device(QStringLiteral("M2-0799"), QStringLiteral("10.0.0.99")));

    auto replacement = response(QStringLiteral("M2-0799"), QStringLiteral("192.168.1.150"));
    const auto answer = BackendFixture::result(service().replaceAcu(old, replacement, context()));
    QCOMPARE(answer.keys(), QStringList{QStringLiteral("M2-0799")});
    const int id = answer.first();
    // The replacement is a new entity and the old one is no longer current, so callers have to go
    // on with the id from the answer.
    QVERIFY(id != old);
    QVERIFY(!stored(old));
    const auto acu = stored(id);
    // The name moves over from the old controller, while serial and address are those of the
    // replacement.
    QCOMPARE(acu->getName(), QStringLiteral("M2-0701"));
    QCOMPARE(acu->getSerial(), QStringLiteral("M2-0799"));
    QCOMPARE(dotted(acu->getIpAddress()), QStringLiteral("192.168.1.150"));
    // The clock has not moved yet; the new device gets its configuration by the initialisation
    // monitored at the end.
    QVERIFY(!acu->getIsInitialized());
    // The same readers with the same numbers, power supply and status.
    QCOMPARE(readerNumbers(id), numbers);
    const auto after = editorData(id);
    QCOMPARE(after->getEntities().value(EntityType::PowerSupplyUnit).size(), 1);
    // The same id again shows the power supply was moved, not copied.
    QCOMPARE(after->getEntitiesOfType<db::PowerSupplyUnit>().first()->getId(),
             before->getEntitiesOfType<db::PowerSupplyUnit>().first()->getId());
    // Exactly one, so the new controller does not end up with a status of its own beside the one
    // it took over.
    QCOMPARE(after->getEntities().value(EntityType::ACUStatus).size(), 1);
    QCOMPARE(after->getEntities().value(EntityType::Door).size(), 4);
    QCOMPARE(store().getCount(EntityType::ACU, common::ConstantPredicate::All, EntityQueryMethod::Current), 1);
    QCOMPARE(monitored(service().monitorAcuInitialization(id), 4 * DeviceSimulator::InitializationStepMs),
             qMakePair(0, QString()));
}

void tst_BackendControllers::replacementRefusals_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    // The type is read from the serial's first two characters: VX cannot stand in for an M2
    // controller.
    QTest::newRow("another type") << QStringLiteral("VX-0800") << QStringLiteral("10.0.0.80")
                                  << common::APIException::InvalidOperation.first
                                  << QStringLiteral("Selected controller's type is different.");
    QTest::newRow("a registered serial") << QStringLiteral("M2-0802") << QStringLiteral("10.0.0.80") << 1
                                         << QStringLiteral("There is already a controller with the given serial.");
    // An underscore where the dash belongs, otherwise like a valid serial.
    QTest::newRow("no controller serial")
        << QStringLiteral("M2_0800") << QStringLiteral("10.0.0.80") << common::APIException::InvalidData.first
        << QStringLiteral("Invalid controller serial: \"M2_0800\".");
    QTest::newRow("no address") << QStringLiteral("M2-0800") << QStringLiteral("")
                                << common::APIException::InvalidData.first
                                << QStringLiteral("The replacement needs an IP address, a netmask and a gateway.");
    // The second address of the default pool, which belongs to the controller that is not being
    // replaced.
    QTest::newRow("the address of another controller")
        << QStringLiteral("M2-0800") << QStringLiteral("192.168.1.101") << common::APIException::InvalidData.first
        << QStringLiteral("Another controller has the IP address 192.168.1.101.");
}

void tst_BackendControllers::replacementRefusals()
{
    QFETCH(QString, serial);
    QFETCH(QString, ip);
    QFETCH(int, code);
    QFETCH(QString, message);
    const auto ids = registered({QStringLiteral("M2-0801"), QStringLiteral("M2-0802")});
    const int old = ids.value(QStringLiteral("M2-0801"));
    // None of these serials but the registered one is on the network, so the refusals cannot
    // depend on a device answering.
    QCOMPARE(failure([&] { BackendFixture::result(service().replaceAcu(old, response(serial, ip), context())); }),
             qMakePair(code, message));
    // The old controller has to survive with all its readers; losing them before the refusal would
    // leave a controller without doors.
    QVERIFY(stored(old));
    QCOMPARE(readerNumbers(old).size(), 4);
    QCOMPARE(store().getCount(EntityType::ACU, common::ConstantPredicate::All, EntityQueryMethod::Current), 2);
}

void tst_BackendControllers::removalTakesTheDependants()
{
    const auto ids = registered({QStringLiteral("M2-0901"), QStringLiteral("M2-0902")});
    const int gone = ids.value(QStringLiteral("M2-0901"));
    const int kept = ids.value(QStringLiteral("M2-0902"));
    // Counts current entities over the whole store, so both controllers' dependants are in each
    // number.
    const auto count = [&](EntityType type) {
        return store().getCount(type, common::ConstantPredicate::All, EntityQueryMethod::Current);
    };
    // Two controllers with four doors each; the later expectation of 4 is the kept controller's
    // half.
    QCOMPARE(count(EntityType::Door), 8);
    // A privilege on one of its readers goes with it.
    auto grant = std::make_shared<DataSet>();
    auto privilege = store().create(EntityType::AccessPrivilege);
    grant->addEntities({privilege}, DataSet::createdTag + privilege->getTypeName());
    // The reader is the first key, the privilege the second. The lowest reader id of the
    // controller to be removed serves as the example.
    grant->addRelations({RelationWithKeys(std::make_shared<db::ReaderPrivilegesRelation>(),
                                          readerNumbers(gone).firstKey(), privilege->getId())},
                        DataSet::createdTag);
    store().persistDataSet(grant);
    QCOMPARE(count(EntityType::AccessPrivilege), 1);

    BackendFixture::run(service().removeAcu({gone}, context()));
    // The privilege hung on the removed reader alone, so nothing is left that it could apply to.
    QCOMPARE(count(EntityType::AccessPrivilege), 0);
    QVERIFY(!stored(gone));
    QVERIFY(stored(kept));
    for (const auto type : {EntityType::Door, EntityType::Reader, EntityType::CardType})
        QCOMPARE(count(type), 4);
    // One power supply and one status for each controller, so a single one of each remains.
    for (const auto type : {EntityType::PowerSupplyUnit, EntityType::ACUStatus})
        QCOMPARE(count(type), 1);
    QCOMPARE(readerNumbers(kept).size(), 4);
    const auto page = BackendFixture::result(service().getDataForControllersPage());
    QCOMPARE(page->getRelations().value(RelationType::ACUCurrentStatusRelation).size(), 1);
    // Its serial and address are free again.
    QVERIFY(BackendFixture::result(service().isControllerSerialFree(QStringLiteral("M2-0901"))));
    // One of the default pool's 101 addresses is still in use by the kept controller.
    QCOMPARE(BackendFixture::result(service().getFreeIPCount()), 100);
}

void tst_BackendControllers::theLevelsOfTheControllersPage_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<bool>("changes");
    QTest::newRow("no privilege") << 0 << false << false;
    QTest::newRow("level 1 reads and tests") << 1 << true << false;
    QTest::newRow("level 2 changes") << 2 << true << true;
}

// The facade's checks come from the service description.
void tst_BackendControllers::theLevelsOfTheControllersPage()
{
    QFETCH(int, level);
    QFETCH(bool, reads);
    QFETCH(bool, changes);
    QMap<QString, int> levels;
    // For level 0 no entry is made, so the clerk logs in without any privilege on the page and not
    // with one of level zero.
    if (level)
        levels.insert(QStringLiteral("IControllersPage"), level);
    const CallerContext clerk = fixture->loggedInOperator(QStringLiteral("clerk"), ClerkPassword, levels);

    // An empty set is enough, as the authorizator answers whether a call is allowed and does not
    // carry it out. For the same reason the id 1 used below needs no controller behind it.
    const auto set = std::make_shared<DataSet>();
    const auto a = fixture->authorizator<common::ISettingsAPIServiceAuthorizator>();
    // Calls open from level 1. A failed check prints the index in the list, so the order matters
    // when reading a failure.
    const QList<std::function<bool()>> readCalls{
        [&] { return a->getDataForControllersPage(clerk); },
        [&] { return a->getControllersPageRows(clerk); },
        [&] { return a->getNextFreeIP(clerk); },
        [&] { return a->getFreeIPCount(clerk); },
        [&] { return a->getDataForEditControllerDialog(clerk, 1); },
        [&] { return a->monitorAcuInitialization(clerk, 1); },
        [&] { return a->monitorAcuFirmwareUpgrade(clerk, 1); },
        [&] { return a->testCommunication(clerk); },
        [&] { return a->isControllerSerialFree(clerk, QStringLiteral("M2-0001")); },
        [&] { return a->isControllerNameFree(clerk, QStringLiteral("Gate")); },
        [&] { return a->isDoorNameFree(clerk, QStringLiteral("Gate")); },
    };
    // Calls that need level 2. Discovery is among them, although it only looks for controllers,
    // while testing communication is open to level 1.
    const QList<std::function<bool()>> changeCalls{
        [&] { return a->startDiscovery(clerk, false); },
        [&] { return a->registerControllers(clerk, {response(QStringLiteral("M2-0001"))}); },
        [&] { return a->replaceAcu(clerk, 1, response(QStringLiteral("M2-0001"))); },
        [&] { return a->resetAndUploadAcus(clerk, {1}, false); },
        [&] { return a->removeAcu(clerk, {1}); },
        [&] { return a->upgradeFirmware(clerk, {1}, nullptr); },
        [&] { return a->rebootAcu(clerk, 1, false); },
        [&] { return a->saveDataForEditControllerDialog(clerk, 1, set); },
        [&] { return a->setServiceMode(clerk, 1, true); },
        [&] { return a->deleteTamperInfo(clerk, 1); },
        [&] { return a->activateAuxRelay(clerk, 1, true, false, std::nullopt); },
        [&] { return a->deactivateAuxRelay(clerk, 1, true, false, std::nullopt); },
        [&] {
            return a->setAcuIp(clerk, 1, QHostAddress(QStringLiteral("10.0.0.2")),
                               QHostAddress(QStringLiteral("255.0.0.0")), QHostAddress(QStringLiteral("10.0.0.1")),
                               std::nullopt);
        },
    };
    const QString denied = QString::fromLatin1(common::AccessDeniedException::AccessDenied);
    // Reduces a call to its text: empty when allowed, the denial's message when refused by
    // exception.
    const auto check = [](const std::function<bool()>& call) {
        const auto outcome = failure([&] {
            // A plain false would otherwise look like success. The runtime_error is not one that
            // failure catches, so it ends the test and cannot be taken for an allowed call.
            if (!call())
                throw std::runtime_error("refused without a reason");
        });
        return outcome.second;
    };
    for (int i = 0; i < readCalls.size(); ++i)
        QVERIFY2(check(readCalls.at(i)) == (reads ? QString() : denied), qPrintable(QString::number(i)));
    // At level 1 this list is denied while the one before is allowed, which is the row that tells
    // the two groups apart.
    for (int i = 0; i < changeCalls.size(); ++i)
        QVERIFY2(check(changeCalls.at(i)) == (changes ? QString() : denied), qPrintable(QString::number(i)));
    // Without a session the backend itself refuses what changes controllers.
    CallerContext nobody;
    // The code for a denied access is expected and not one for an unknown controller, although
    // none with id 1 was registered: the session is checked first.
    QCOMPARE(failure([&] { BackendFixture::run(service().removeAcu({1}, nobody)); }).first, -1);
}

// A core application is enough, as the tests need an event loop for signals and waits but no
// windows. The moc output follows because the test class is defined in this source file.
QTEST_GUILESS_MAIN(tst_BackendControllers)
#include "tst_BackendControllers.moc"
