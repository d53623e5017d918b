// The plate-reader panel's and dialog's service: what is saved and refused,
// the locks of another operator, the sockets of the simulated recognizers
// with their losses and reconnects, plate reads stored as events at the
// channel's readers, and the levels of the parking management privilege.
#include "BackendFixture.h"
#include "StoreSeeding.h"

#include "sarvik/backend/simulator/SimPlateReaders.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IResourceLockService.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/ISettingsAPIServiceAuthorizator.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"
#include "sarvik/db/Truck_LPR.h"
#include "sarvik/db/Truck_LPRChannel.h"
#include "sarvik/db/Truck_LPRChannelReadersRelation.h"
#include "sarvik/db/Truck_LPRChannelsRelation.h"
#include "sarvik/db/Truck_Truck.h"

#include <QtTest>

#include <memory>

using namespace sarvik;
using common::CallerContext;
using common::DataSet;
using common::EntityQueryMethod;
using common::RelationWithKeys;
using db::EntityType;
using db::RelationType;
using Socket = backend::SimPlateReaders::Socket;

namespace {

const QString ClerkPassword = QStringLiteral("Clerk-Secret-1");

// A recognizer as the dialog sends it; channels are numbered from 1.
struct Recognizer
{
    QString name = QStringLiteral("Gate");
    QString host = QStringLiteral("10.0.0.5");
    int type = 1;
    int dataPort = 7000;
    int controlPort = 7001;
    int channels = 1;
};

} // namespace

Q_DECLARE_METATYPE(Recognizer)

namespace {

using fixtures::fresh;

template <typename R>
void link(DataSet& set, int first, int second)
{
    set.addRelations({RelationWithKeys(std::make_shared<R>(), first, second)}, DataSet::createdTag + R::typeName);
}

} // namespace

class tst_BackendPlateReaders : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aRecognizerGoesRoundTrip();
    void unsoundRecognizersAreRefusedWhole_data();
    void unsoundRecognizersAreRefusedWhole();
    void editingKeepsItsOwnPorts();
    void anotherOperatorsLocksRefuseSaveAndRemoval();
    void aDeadDataSocketStaysDeadUntilReconnect();
    void plateReadsBecomeEventsAtTheChannelsReaders();
    void removalEndsTheRecognizerWithItsChannels();
    void theLevelsOfParkingManagement_data();
    void theLevelsOfParkingManagement();

private:
    backend::StoreEntityService& store() const { return *fixture->runtime().store(); }
    common::ISettingsAPIService& service() const { return *fixture->runtime().get<common::ISettingsAPIService>(); }
    backend::SimPlateReaders& devices() const { return *fixture->runtime().plateReaders(); }
    int count(EntityType type) const
    {
        return store().getCount(type, common::ConstantPredicate::All, EntityQueryMethod::Current);
    }
    std::shared_ptr<DataSet> newRecognizer(const Recognizer& wanted, QList<int> readersOfChannel1 = {}) const;
    // Saves as the first operator; the id of the recognizer named.
    int save(const Recognizer& wanted, const QList<int>& readers = {});
    int idOf(const QString& name) const;
    // Recognizer id -> "control data", each socket "up" or "down".
    QMap<int, QString> statuses() const
    {
        QMap<int, QString> texts;
        const auto states = BackendFixture::result(service().getAllLPRStatus(fixture->operatorContext()));
        for (auto it = states.begin(); it != states.end(); ++it)
            texts.insert(it.key(),
                         QStringLiteral("%1 %2").arg(it->isControlSocketOk_ ? "up" : "down",
                                                     it->isDataSocketOk_ ? "up" : "down"));
        return texts;
    }

    std::unique_ptr<BackendFixture> fixture;
    QList<int> readers; // two readers of one door of one controller
    int doorId = 0;
    int acuId = 0;
};

void tst_BackendPlateReaders::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    auto set = std::make_shared<DataSet>();
    auto acu = fresh<db::ACU>(store(), *set);
    acu->setName(QStringLiteral("Gate controller"));
    auto door = fresh<db::Door>(store(), *set);
    door->setName(QStringLiteral("Truck gate"));
    QList<std::shared_ptr<db::Reader>> made;
    for (const QString& name : {QStringLiteral("Gate in"), QStringLiteral("Gate out")}) {
        auto reader = fresh<db::Reader>(store(), *set);
        reader->setDerivedName(name);
        link<db::DoorReaderRelation>(*set, door->getId(), reader->getId());
        link<db::ReaderACURelation>(*set, reader->getId(), acu->getId());
        made << reader;
    }
    store().persistDataSet(set);
    readers.clear();
    for (const auto& reader : made)
        readers << reader->getId();
    doorId = door->getId();
    acuId = acu->getId();
}

void tst_BackendPlateReaders::cleanup()
{
    fixture.reset();
}

std::shared_ptr<DataSet> tst_BackendPlateReaders::newRecognizer(const Recognizer& wanted,
                                                                QList<int> readersOfChannel1) const
{
    auto set = std::make_shared<DataSet>();
    auto lpr = fresh<db::Truck_LPR>(store(), *set);
    lpr->setName(wanted.name);
    lpr->setHostAddress(wanted.host);
    lpr->setLPRType(db::intToTruck_LPRLPRType(wanted.type));
    lpr->setDataPort(wanted.dataPort);
    lpr->setControlPort(wanted.controlPort);
    for (int number = 1; number <= wanted.channels; ++number) {
        auto channel = fresh<db::Truck_LPRChannel>(store(), *set);
        channel->setChannel(number);
        channel->setName(QStringLiteral("Channel %1").arg(number));
        channel->setRole(db::Truck_LPRChannelRole::Plate);
        link<db::Truck_LPRChannelsRelation>(*set, lpr->getId(), channel->getId());
        if (number == 1) {
            for (const int reader : readersOfChannel1)
                link<db::Truck_LPRChannelReadersRelation>(*set, channel->getId(), reader);
        }
    }
    return set;
}

int tst_BackendPlateReaders::save(const Recognizer& wanted, const QList<int>& channelReaders)
{
    BackendFixture::run(
        service().saveDataForAddLPRDialog(newRecognizer(wanted, channelReaders), fixture->operatorContext()));
    return idOf(wanted.name);
}

int tst_BackendPlateReaders::idOf(const QString& name) const
{
    for (const auto& entity : store().getAll(EntityType::Truck_LPR, EntityQueryMethod::Current)) {
        if (std::static_pointer_cast<db::Truck_LPR>(entity)->getName() == name)
            return entity->getId();
    }
    return 0;
}

void tst_BackendPlateReaders::aRecognizerGoesRoundTrip()
{
    Recognizer wanted;
    wanted.channels = 3;
    const int id = save(wanted, readers);
    QVERIFY(id > 0);
    for (const auto& data :
         {BackendFixture::result(service().getDataForLPRWidgetBase(fixture->operatorContext())),
          BackendFixture::result(service().getDataForAddLPRDialog({}, fixture->operatorContext()))}) {
        const auto lprs = data->getEntities().value(EntityType::Truck_LPR);
        QCOMPARE(lprs.size(), 1);
        const auto lpr = std::static_pointer_cast<db::Truck_LPR>(*lprs.begin());
        QCOMPARE(lpr->getHostAddress(), wanted.host);
        QCOMPARE(lpr->getDataPort(), 7000);
        QCOMPARE(lpr->getControlPort(), 7001);
        QCOMPARE(data->getEntities().value(EntityType::Truck_LPRChannel).size(), 3);
        QCOMPARE(data->getEntities().value(EntityType::Reader).size(), 2);
        QCOMPARE(data->getRelations().value(RelationType::Truck_LPRChannelsRelation).size(), 3);
        QCOMPARE(data->getRelations().value(RelationType::Truck_LPRChannelReadersRelation).size(), 2);
    }
}

void tst_BackendPlateReaders::unsoundRecognizersAreRefusedWhole_data()
{
    QTest::addColumn<Recognizer>("wanted");
    QTest::addColumn<QString>("refusal");
    const QString used = QStringLiteral("Your data port is already used by another LPR.\nPlease choose a different "
                                        "port!");
    const auto with = [](auto change) {
        Recognizer r;
        r.name = QStringLiteral("Second");
        change(r);
        return r;
    };
    QTest::newRow("name of one letter") << with([](Recognizer& r) { r.name = QStringLiteral(" A "); })
                                        << QStringLiteral("The LPR must have a name between 2 and 50 characters.");
    QTest::newRow("name of 51 letters") << with([](Recognizer& r) { r.name = QString(51, QLatin1Char('n')); })
                                        << QStringLiteral("The LPR must have a name between 2 and 50 characters.");
    QTest::newRow("octet over 255") << with([](Recognizer& r) { r.host = QStringLiteral("999.1.1.1"); })
                                    << QStringLiteral("The IP address of the LPR \"Second\" is not valid.");
    QTest::newRow("no address") << with([](Recognizer& r) { r.host.clear(); })
                                << QStringLiteral("The IP address of the LPR \"Second\" is not valid.");
    QTest::newRow("port 0") << with([](Recognizer& r) { r.dataPort = 0; })
                            << QStringLiteral("The ports of an LPR must be between 1 and 65535.");
    QTest::newRow("port 65536") << with([](Recognizer& r) { r.controlPort = 65536; })
                                << QStringLiteral("The ports of an LPR must be between 1 and 65535.");
    QTest::newRow("equal ports") << with([](Recognizer& r) { r.controlPort = r.dataPort = 8000; })
                                 << QStringLiteral("Your data port is the same as your controller port.\nPlease choose "
                                                   "unique ports!");
    QTest::newRow("data port is the first's control port")
        << with([](Recognizer& r) { r.dataPort = 7001, r.controlPort = 8001; }) << used;
    QTest::newRow("control port is the first's data port")
        << with([](Recognizer& r) { r.dataPort = 8000, r.controlPort = 7000; })
        << QStringLiteral("Your controller port is already used by another LPR.\nPlease choose a different port!");
    QTest::newRow("no channel") << with([](Recognizer& r) { r.channels = 0, r.dataPort = 8000, r.controlPort = 8001; })
                                << QStringLiteral("An LPR has 1 to 8 channels.");
    QTest::newRow("nine channels") << with([](Recognizer& r) {
        r.channels = 9, r.dataPort = 8000, r.controlPort = 8001;
    }) << QStringLiteral("An LPR has 1 to 8 channels.");
    QTest::newRow("shared data port with two channels")
        << with([](Recognizer& r) { r.type = 2, r.channels = 2; })
        << QStringLiteral("An LPR with a shared data port has exactly one channel.");
    // A recognizer with a shared data port takes no port of its own: never in conflict.
    QTest::newRow("shared data port on used ports") << with([](Recognizer& r) { r.type = 2; }) << QString();
    QTest::newRow("host name and free ports") << with([](Recognizer& r) {
        r.host = QStringLiteral("lpr-2.gate"), r.dataPort = 8000, r.controlPort = 8001, r.channels = 8;
    }) << QString();
}

// Against a stored Techson recognizer on 7000/7001.
void tst_BackendPlateReaders::unsoundRecognizersAreRefusedWhole()
{
    QFETCH(Recognizer, wanted);
    QFETCH(QString, refusal);
    save(Recognizer());
    QCOMPARE(BackendFixture::refusal([&] { save(wanted); }), refusal);
    const int expected = refusal.isEmpty() ? 2 : 1;
    QCOMPARE(count(EntityType::Truck_LPR), expected);
    QCOMPARE(count(EntityType::Truck_LPRChannel), 1 + (refusal.isEmpty() ? wanted.channels : 0));
}

// The recognizer's own ports are no conflict; another's are, also when the
// set changes only the ports.
void tst_BackendPlateReaders::editingKeepsItsOwnPorts()
{
    const int first = save(Recognizer());
    Recognizer second;
    second.name = QStringLiteral("Second");
    second.dataPort = 8000;
    second.controlPort = 8001;
    const int other = save(second);
    const auto edit = [&](int id, const QString& name, int dataPort) {
        auto lpr = std::static_pointer_cast<db::Truck_LPR>(
            store().getById(EntityType::Truck_LPR, id, EntityQueryMethod::Current));
        lpr->setName(name);
        lpr->setDataPort(dataPort);
        auto set = std::make_shared<DataSet>();
        set->addEntities({lpr}, DataSet::updatedTag + db::Truck_LPR::typeName);
        BackendFixture::run(service().saveDataForAddLPRDialog(set, fixture->operatorContext()));
    };
    edit(first, QStringLiteral("Renamed"), 7000);
    QCOMPARE(idOf(QStringLiteral("Renamed")), first);
    QCOMPARE(BackendFixture::refusal([&] { edit(other, QStringLiteral("Second"), 7001); }),
             QStringLiteral("Your data port is already used by another LPR.\nPlease choose a different port!"));
}

void tst_BackendPlateReaders::anotherOperatorsLocksRefuseSaveAndRemoval()
{
    const int id = save(Recognizer());
    const CallerContext clerk = fixture->loggedInOperator(QStringLiteral("clerk"), ClerkPassword,
                                                          {{QStringLiteral("IParkingManagementPage"), 2}});
    const auto locks = fixture->runtime().get<common::IResourceLockService>();
    for (const auto type : {EntityType::Truck_LPR, EntityType::Reader}) {
        QMap<common::LockableResource, common::ResourceLockType> wanted{
            {{common::LockableResource::EntitySetKind, type, -1}, common::ResourceLockType::Write}};
        QVERIFY(BackendFixture::result(locks->acquireLocks(wanted, clerk)));
        Recognizer second;
        second.name = QStringLiteral("Second");
        second.dataPort = 8000;
        second.controlPort = 8001;
        QCOMPARE(BackendFixture::refusal([&] { save(second); }),
                 QStringLiteral("The plate readers are being edited by clerk."));
        QCOMPARE(BackendFixture::refusal(
                     [&] { BackendFixture::run(service().removeLPRs({id}, fixture->operatorContext())); }),
                 QStringLiteral("The plate readers are being edited by clerk."));
        QCOMPARE(count(EntityType::Truck_LPR), 1);
        // The holder's own save passes its lock.
        BackendFixture::run(service().saveDataForAddLPRDialog(newRecognizer(second), clerk));
        QCOMPARE(count(EntityType::Truck_LPR), 2);
        BackendFixture::run(service().removeLPRs({idOf(second.name)}, clerk));
        BackendFixture::run(locks->releaseLocks(wanted, clerk));
    }
}

void tst_BackendPlateReaders::aDeadDataSocketStaysDeadUntilReconnect()
{
    devices().addDevice({QStringLiteral("10.0.0.5"), 7001, 7000});
    devices().addDevice({QStringLiteral("cam.gate"), 0, 0});
    const int techson = save(Recognizer());
    Recognizer shared;
    shared.name = QStringLiteral("Shared");
    shared.host = QStringLiteral("cam.gate");
    shared.type = 2;
    const int hikvision = save(shared);
    Recognizer nowhere;
    nowhere.name = QStringLiteral("Nowhere");
    nowhere.host = QStringLiteral("10.0.0.99");
    nowhere.dataPort = 9000;
    nowhere.controlPort = 9001;
    const int absent = save(nowhere);
    const QString up = QStringLiteral("up up");
    QCOMPARE(statuses(), (QMap<int, QString>{{techson, up}, {hikvision, up}, {absent, QStringLiteral("down down")}}));

    devices().setAnswering(QStringLiteral("10.0.0.5"), Socket::Data, false);
    QCOMPARE(statuses().value(techson), QStringLiteral("up down"));
    devices().setAnswering(QStringLiteral("10.0.0.5"), Socket::Data, true);
    QCOMPARE(statuses().value(techson), QStringLiteral("up down"));
    QVERIFY(!devices().presentPlate(QStringLiteral("10.0.0.5"), 1, QStringLiteral("ABC-123")));

    BackendFixture::run(service().reconnectAllLPRs(fixture->operatorContext()));
    QCOMPARE(statuses().value(techson), up);
    QVERIFY(devices().presentPlate(QStringLiteral("10.0.0.5"), 1, QStringLiteral("ABC-123")));

    // A device still silent at the reconnect stays lost.
    devices().setAnswering(QStringLiteral("10.0.0.5"), Socket::Control, false);
    BackendFixture::run(service().reconnectAllLPRs(fixture->operatorContext()));
    QCOMPARE(statuses().value(techson), QStringLiteral("down up"));
    devices().setAnswering(QStringLiteral("cam.gate"), Socket::Data, false);
    QCOMPARE(statuses().value(hikvision), QStringLiteral("down down"));
}

// Channel 1 reads plates for both readers, channel 2 containers for the
// first, channel 3 serves none.
void tst_BackendPlateReaders::plateReadsBecomeEventsAtTheChannelsReaders()
{
    devices().addDevice({QStringLiteral("10.0.0.5"), 7001, 7000});
    Recognizer wanted;
    wanted.channels = 3;
    const int id = save(wanted, readers);
    auto set = std::make_shared<DataSet>();
    auto truck = fresh<db::Truck_Truck>(store(), *set);
    truck->setLicensePlate(QStringLiteral("ABC-123"));
    for (const auto& entity : store().getAll(EntityType::Truck_LPRChannel, EntityQueryMethod::Current)) {
        const auto channel = std::static_pointer_cast<db::Truck_LPRChannel>(entity);
        if (channel->getChannel() != 2)
            continue;
        channel->setRole(db::Truck_LPRChannelRole::Container1);
        set->addEntities({channel}, DataSet::updatedTag + db::Truck_LPRChannel::typeName);
        link<db::Truck_LPRChannelReadersRelation>(*set, channel->getId(), readers.first());
    }
    store().persistDataSet(set);
    QVERIFY(statuses().contains(id));

    QVERIFY(devices().presentPlate(QStringLiteral("10.0.0.5"), 1, QStringLiteral("abc 123")));
    fixture->advance(1000);
    QVERIFY(devices().presentPlate(QStringLiteral("10.0.0.5"), 1, QStringLiteral("XYZ999")));
    QVERIFY(devices().presentPlate(QStringLiteral("10.0.0.5"), 2, QStringLiteral("MSKU 1234565")));
    QVERIFY(devices().presentPlate(QStringLiteral("10.0.0.5"), 3, QStringLiteral("ABC123")));
    QVERIFY(!devices().presentPlate(QStringLiteral("10.0.0.99"), 1, QStringLiteral("ABC123")));
    QVERIFY(fixture->devicesWritten());
    // code@reader read/vehicle/container
    QStringList stored;
    for (const auto& entity : store().getAll(EntityType::Event, EntityQueryMethod::Current)) {
        const auto event = std::static_pointer_cast<db::Event>(entity);
        QCOMPARE(int(event->getDeviceType()), int(db::EventDeviceType::LicencePlateRecognizer));
        QCOMPARE(event->getDoorId(), std::optional<int>(doorId));
        QCOMPARE(event->getAcuId(), std::optional<int>(acuId));
        QCOMPARE(event->getTruckId(), event->getVehiclePlate() ? std::optional<int>(truck->getId()) : std::nullopt);
        stored << QStringLiteral("%1@%2 %3/%4/%5")
                      .arg(int(event->getCode()))
                      .arg(readers.indexOf(event->getReaderId().value_or(0)))
                      .arg(event->getRecognizedPlate().value_or(QString()),
                           event->getVehiclePlate().value_or(QString()),
                           event->getRecognizedContainer1().value_or(QString()));
        QCOMPARE(event->getTime().isValid(), true);
    }
    stored.sort();
    QCOMPARE(stored,
             (QStringList{"370@0 //MSKU 1234565", "370@0 XYZ999//", "370@1 XYZ999//", "40@0 abc 123/ABC-123/",
                          "40@1 abc 123/ABC-123/"}));
}

void tst_BackendPlateReaders::removalEndsTheRecognizerWithItsChannels()
{
    devices().addDevice({QStringLiteral("10.0.0.5"), 7001, 7000});
    Recognizer wanted;
    wanted.channels = 2;
    const int id = save(wanted, readers);
    Recognizer kept;
    kept.name = QStringLiteral("Kept");
    kept.dataPort = 8000;
    kept.controlPort = 8001;
    const int keptId = save(kept);
    QCOMPARE(statuses().keys(), (QList<int>{id, keptId}));
    BackendFixture::run(service().removeLPRs({id}, fixture->operatorContext()));
    QCOMPARE(count(EntityType::Truck_LPR), 1);
    QCOMPARE(count(EntityType::Truck_LPRChannel), 1);
    QCOMPARE(count(EntityType::Reader), 2);
    const auto data = BackendFixture::result(service().getDataForLPRWidgetBase(fixture->operatorContext()));
    QCOMPARE(data->getRelations().value(RelationType::Truck_LPRChannelReadersRelation).size(), 0);
    QCOMPARE(data->getRelations().value(RelationType::Truck_LPRChannelsRelation).size(), 1);
    QCOMPARE(statuses().keys(), (QList<int>{keptId}));
    QVERIFY(!devices().presentPlate(QStringLiteral("10.0.0.5"), 1, QStringLiteral("ABC123")));
    // Its ports are free again.
    Recognizer again;
    again.name = QStringLiteral("Again");
    QVERIFY(save(again) > 0);
}

void tst_BackendPlateReaders::theLevelsOfParkingManagement_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("change");
    const QString denied = QString::fromLatin1(common::AccessDeniedException::AccessDenied);
    QTest::newRow("no privilege") << 0 << denied << denied;
    QTest::newRow("level 1 reads") << 1 << QString() << denied;
    QTest::newRow("level 2 changes") << 2 << QString() << QString();
}

// The facade's check comes from the service description; the backend's own
// check is the live session.
void tst_BackendPlateReaders::theLevelsOfParkingManagement()
{
    QFETCH(int, level);
    QFETCH(QString, read);
    QFETCH(QString, change);
    QMap<QString, int> levels;
    if (level)
        levels.insert(QStringLiteral("IParkingManagementPage"), level);
    const CallerContext clerk = fixture->loggedInOperator(QStringLiteral("clerk"), ClerkPassword, levels);
    const auto authorizator = fixture->authorizator<common::ISettingsAPIServiceAuthorizator>();
    const auto check = [](const std::function<bool()>& call) {
        return BackendFixture::refusal([&] {
            if (!call())
                throw std::runtime_error("refused without a reason");
        });
    };
    const auto changes = newRecognizer(Recognizer());
    QCOMPARE(check([&] { return authorizator->getDataForLPRWidgetBase(clerk); }), read);
    QCOMPARE(check([&] { return authorizator->getAllLPRStatus(clerk); }), read);
    QCOMPARE(check([&] { return authorizator->getDataForAddLPRDialog(clerk, {}); }), read);
    QCOMPARE(check([&] { return authorizator->saveDataForAddLPRDialog(clerk, changes); }), change);
    QCOMPARE(check([&] { return authorizator->removeLPRs(clerk, {1}); }), change);
    QCOMPARE(check([&] { return authorizator->reconnectAllLPRs(clerk); }), change);

    CallerContext nobody;
    const QString required = QString::fromLatin1(common::AccessDeniedException::AuthenticationRequired);
    QCOMPARE(check([&] { return authorizator->getAllLPRStatus(nobody); }), required);
    QCOMPARE(BackendFixture::refusal([&] { BackendFixture::result(service().getDataForLPRWidgetBase(nobody)); }),
             required);
    QCOMPARE(BackendFixture::refusal([&] { BackendFixture::run(service().saveDataForAddLPRDialog(changes, nobody)); }),
             required);
    QCOMPARE(BackendFixture::refusal([&] { BackendFixture::run(service().reconnectAllLPRs(nobody)); }), required);
    QCOMPARE(count(EntityType::Truck_LPR), 0);
}

QTEST_GUILESS_MAIN(tst_BackendPlateReaders)
#include "tst_BackendPlateReaders.moc"
