// The device tools: the terminals' listening socket and the password and
// clock commands sent to every active, initialised controller and terminal.
#include "BackendFixture.h"

#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/records/SettingsValueStore.h"
#include "sarvik/backend/store/changes/ChangeLog.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/backend/store/sql/SqlDialect.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/ITerminalAPIService.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/db/WorktimeTerminal.h"

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QtTest>

using namespace sarvik;
using backend::DeviceSimulator;
using Device = backend::DeviceGateway::Device;
using Kind = backend::DeviceGateway::DeviceKind;
using Key = db::SettingsDataKey;
using Sockets = QList<QPair<unsigned int, unsigned short>>;
// Declared ahead so that DeviceCall can take the test object by reference; a data row can then
// call the object's private accessors, which only works because the rows' lambdas are written
// inside its own member functions.
class tst_BackendDeviceTools;
using DeviceCall = std::function<void(tst_BackendDeviceTools&)>;
// A test data column is held as a QVariant, so the function type must be a known meta type before
// addColumn and QFETCH use it. The macro has to stand at global scope, outside the namespace
// below.
Q_DECLARE_METATYPE(DeviceCall)

namespace {

// Gives the raw 16 bytes, the form in which the devices take and hold a password. The setting and
// a controller's reported hash hold the same digest as 32 hex characters, so comparisons with
// those go through toHex first.
QByteArray md5(const QByteArray& text)
{
    return QCryptographicHash::hash(text, QCryptographicHash::Md5);
}

// Takes the first argument of each recorded signal as a device id. Sorting makes the comparison
// independent of arrival order, but duplicates are kept: a device told twice gives a longer list
// than idsOf and fails the test.
QList<int> idsHeard(const QSignalSpy& spy)
{
    QList<int> ids;
    for (const auto& call : spy)
        ids << call.at(0).toInt();
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

// Each test works on a backend of its own with a simulated device network. storeDevices puts the
// same six devices into the store and the network, a command goes out through a service, and the
// confirmations arrive once the simulated time is advanced. The results are then read from three
// sides: what the simulated device holds, what the store holds and which signals were heard.
class tst_BackendDeviceTools : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs initTestCase once, then init and cleanup around each test function and around
    // each row of its data. A slot ending in _data fills the table for the slot of the same name,
    // so the two names must be changed together.
    void initTestCase();
    void init();
    void cleanup();
    void theTerminalSocketFollowsItsSetting();
    void thePasswordReachesEveryActiveInitialisedDevice();
    void noPasswordStoresTheEmptySetting();
    void refusedRequestsChangeNothing_data();
    void refusedRequestsChangeNothing();
    void theClocksFollowTheBackend();
    void theControllersPageListsTheTerminals();
    void theControllersPageHearsOnlyThePasswordVerdict();
    void theConfirmationsAreStoredTogetherBeforeTheyAreTold_data();
    void theConfirmationsAreStoredTogetherBeforeTheyAreTold();
    void aReportNotStoredIsNotToldAsSet_data();
    void aReportNotStoredIsNotToldAsSet();
    void theSimulatorConfirmsAsToldAndChecksTheDigest();
    void aHandOverConfirmsItsAnsweringDevicesTogether_data();
    void aHandOverConfirmsItsAnsweringDevicesTogether();

private:
    // The accessors look their object up in the running backend at each call, so they work only
    // between init and cleanup.
    common::ITerminalAPIService& terminals() const { return *fixture->runtime().get<common::ITerminalAPIService>(); }
    common::ISettingsService& settings() const { return *fixture->runtime().get<common::ISettingsService>(); }
    common::ISettingsAPIService& settingsApi() const { return *fixture->runtime().get<common::ISettingsAPIService>(); }
    DeviceSimulator& network() const { return *fixture->runtime().simulator(); }
    // Reads the value below the settings service, which shows only a mask, so a test can see the
    // hex text that was really stored.
    QString storedDigest() const
    {
        return backend::SettingsValueStore(fixture->runtime().store(), fixture->runtime().entityCache())
            .read({Key::ControllerPasswordDigest})
            .value(Key::ControllerPasswordDigest)
            .toString();
    }
    QVariant shownDigest() const
    {
        return BackendFixture::result(settings().getValues({Key::ControllerPasswordDigest}))
            .value(Key::ControllerPasswordDigest);
    }
    // Three controllers and a terminal that get the commands, and a
    // controller and a terminal that do not (inactive, not initialised).
    void storeDevices();
    // An empty result means a controller that has reported no password, "(gone)" one that is no
    // longer in the store; a test can thus tell a deletion from a missing report. An unknown
    // serial is looked up as id 0.
    QString reportedHash(const QString& serial) const
    {
        const auto acu = fixture->runtime().store()->getById(db::EntityType::ACU, _ids.value(serial),
                                                             common::EntityQueryMethod::Current);
        return acu ? std::static_pointer_cast<db::ACU>(acu)->getPasswordHash() : QStringLiteral("(gone)");
    }
    // The ids of each update of controllers logged for the other workstations after that log id.
    QList<QList<int>> loggedAcuUpdates(qint64 after) const
    {
        // The table name is put into the text because SQL cannot bind an identifier; the values
        // are bound. Sorting by id returns the rows in the order they were logged.
        QSqlQuery rows = backend::SqlRunner::run(
            fixture->runtime().store()->connections().database(),
            QStringLiteral("SELECT kind, ids FROM %1 WHERE id > ? AND family = ? AND type = ? ORDER BY id")
                .arg(backend::ChangeLog::Table),
            {after, int(backend::ChangeLog::EntityFamily), int(db::EntityType::ACU)});
        QList<QList<int>> updates;
        while (rows.next()) {
            // The kind is a set of flags, so the update bit is tested rather than the whole value
            // compared. Each row becomes one list: two controllers saved together give {{a, b}},
            // saved one after the other {{a}, {b}}.
            if (rows.value(0).toInt() & backend::EntitySignalHub::Updated)
                updates << backend::ChangeLog::expandIds(rows.value(1).toString());
        }
        return updates;
    }
    // The store refuses to change those controllers, as a failing database would.
    void refuseAcuUpdates(const QStringList& serials) const;

    // Sorted, as idsHeard gives them.
    QList<int> idsOf(const QStringList& serials) const
    {
        // A serial missing from _ids would silently count as id 0, so storeDevices must have run
        // first.
        QList<int> ids;
        for (const QString& serial : serials)
            ids << _ids.value(serial);
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // Filled by storeDevices once the store has given the final ids. The test object lives through
    // all the tests, and each call replaces the ids of the test before.
    QMap<QString, int> _ids; // by serial

    // Kept as a member so that the file lasts as long as the tests do: a QTemporaryFile removes
    // its file when it is destroyed.
    QTemporaryFile _emptyNetwork;
    std::unique_ptr<BackendFixture> fixture;
};

void tst_BackendDeviceTools::initTestCase()
{
    // This runs before the first init, so the variable is set before any backend starts. The file
    // stays open, hence the flush: without it the two characters could still sit in the buffer
    // when the file is opened by its name.
    QVERIFY(_emptyNetwork.open());
    _emptyNetwork.write("{}");
    _emptyNetwork.flush();
    qputenv("VEXA_SIM_SCENARIO", _emptyNetwork.fileName().toLocal8Bit());
}

void tst_BackendDeviceTools::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
}

void tst_BackendDeviceTools::cleanup()
{
    // QtTest calls this after a failed test too. Without the reset, the assignment in init would
    // build the next backend while the previous one was still alive, since the old object is
    // destroyed only after the new one is made.
    fixture.reset();
}

void tst_BackendDeviceTools::theTerminalSocketFollowsItsSetting()
{
    // The expected port comes from the setting's default, not from a literal, so a changed default
    // does not break the test. The addresses below are numbers with the first part in the highest
    // byte: 0xc0a8010a is c0.a8.01.0a, or 192.168.1.10.
    const unsigned short defaultPort = db::getDefaultValue(Key::TerminalServerUdpPort).toUInt();
    // On each of the simulated server's addresses: 127.0.0.1 and 192.168.1.10.
    const auto on = [](unsigned short port) { return Sockets{{0x7f000001u, port}, {0xc0a8010au, port}}; };
    QCOMPARE(BackendFixture::result(terminals().getListeningSockets()), on(defaultPort));

    // The spy has to exist before the first save. ServerUdpPort is a different port and must leave
    // the count at 0; saving the terminals' own port raises it to 1.
    QSignalSpy moved(terminals().getMeta(), &common::details::ITerminalAPIServiceMeta::listeningSocketsChanged);
    BackendFixture::run(settings().setValues({{Key::ServerUdpPort, 6001}}, fixture->operatorContext(), false));
    QCOMPARE(moved.count(), 0);
    BackendFixture::run(settings().setValues({{Key::TerminalServerUdpPort, 6004}}, fixture->operatorContext(), false));
    QCOMPARE(moved.count(), 1);
    QCOMPARE(BackendFixture::result(terminals().getListeningSockets()), on(6004));

    // A port another workstation saved is found, and told, on the next read.
    backend::SettingsValueStore(fixture->runtime().store(), fixture->runtime().entityCache())
        .write({{Key::TerminalServerUdpPort, 6104}});
    // The write above went straight to the store and not through the settings service. The read
    // that notices the new port also sends the signal, so the count may be checked only after it.
    QCOMPARE(BackendFixture::result(terminals().getListeningSockets()), on(6104));
    QCOMPARE(moved.count(), 2);
    // A failing port lists nothing.
    network().setServerSocketListening(6104, false);
    QCOMPARE(BackendFixture::result(terminals().getListeningSockets()), Sockets{});
}

// The backend compares the digests; the page data carry none of them.
void tst_BackendDeviceTools::theControllersPageHearsOnlyThePasswordVerdict()
{
    storeDevices();
    backend::StoreEntityService& store = *fixture->runtime().store();
    // Stores a digest as if the controller had reported it, without sending the device anything.
    // The change is made on a clone, so the object returned by getById is not altered before the
    // store has accepted the change set.
    const auto report = [&](const QString& serial, const QByteArray& digest) {
        auto acu = std::static_pointer_cast<db::ACU>(
            store.getById(db::EntityType::ACU, _ids.value(serial), common::EntityQueryMethod::Current)->clone());
        acu->setPasswordHash(QString::fromLatin1(digest.toHex()));
        auto set = std::make_shared<common::DataSet>();
        set->addEntities({acu}, common::DataSet::updatedTag + db::ACU::typeName);
        store.persistDataSet(set);
    };
    // Sorted because idsOf sorts too; the order in which the service lists the controllers is not
    // part of the test.
    const auto verdict = [&] {
        auto ids = BackendFixture::result(settingsApi().getControllersWithOtherPassword());
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    // No system password: the digest of an empty one matches, another does
    // not, and a controller that reported nothing is not judged.
    report(QStringLiteral("M2-0001"), md5(QByteArray()));
    // Only M2-0002 is expected: M2-0001 matches the empty password, while VX-0003 and M2-0005 have
    // reported nothing.
    report(QStringLiteral("M2-0002"), md5("old"));
    QCOMPARE(verdict(), idsOf({"M2-0002"}));

    // Two reports are in the store by now, so the empty hashes below show that the page leaves
    // them out, not that there were none. The four controllers include the inactive M2-0005.
    const auto page = BackendFixture::result(settingsApi().getDataForControllersPage());
    QCOMPARE(page->getEntities().value(db::EntityType::ACU).size(), 4);
    for (const auto& acu : page->getEntitiesOfType<db::ACU>())
        QVERIFY2(acu->getPasswordHash().isEmpty(), qPrintable(acu->getSerial()));
    for (const auto& terminal : page->getEntitiesOfType<db::WorktimeTerminal>())
        QVERIFY2(terminal->getPasswordHash().isEmpty(), qPrintable(terminal->getSerial()));

    // A new system password: both differ until they confirm it; the one
    // that never confirms keeps reporting nothing.
    network().setConfirms(QStringLiteral("VX-0003"), false);
    BackendFixture::run(settingsApi().setDevicePassword(md5("gate-1234"), fixture->operatorContext()));
    // M2-0001 matched the empty password a moment ago and differs now, because the system password
    // has changed while its stored report has not. Once the delay has passed, both reports hold
    // the new digest and the list is empty.
    QCOMPARE(verdict(), idsOf({"M2-0001", "M2-0002"}));
    fixture->advance(DeviceSimulator::ConfirmationDelayMs);
    QCOMPARE(verdict(), QList<int>());
}

// Each controller's confirmation is stored before it is told, all of a
// delivery in one change set, which the other workstations hear as one.
void tst_BackendDeviceTools::theConfirmationsAreStoredTogetherBeforeTheyAreTold_data()
{
    QTest::addColumn<QStringList>("deletedMeanwhile");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("every controller current") << QStringList() << QStringList{"M2-0001", "M2-0002"};
    // A controller deleted after it took the command is still told as set, since the test expects
    // both ids in either row. What changes is the store: no row is left to update, so the log
    // names M2-0002 alone.
    QTest::newRow("one deleted meanwhile") << QStringList{"M2-0001"} << QStringList{"M2-0002"};
}

void tst_BackendDeviceTools::theConfirmationsAreStoredTogetherBeforeTheyAreTold()
{
    QFETCH(QStringList, deletedMeanwhile);
    QFETCH(QStringList, stored);
    storeDevices();
    network().setConfirms(QStringLiteral("VX-0003"), false);
    const QString hex = QString::fromLatin1(md5("gate-1234").toHex());
    QList<int> heard;
    QMap<int, QString> heldWhenTold;
    // The hash is read inside the handler because only there can the order be seen: a check after
    // the test's wait would also pass if the signal had come before the save. Naming this object
    // as the context makes the handler run on the test's thread.
    QObject::connect(settingsApi().getMeta(), &common::details::ISettingsAPIServiceMeta::passwordSet, this,
                     [&](int id) {
                         heard << id;
                         heldWhenTold.insert(id, reportedHash(_ids.key(id)));
                     });
    BackendFixture::run(settingsApi().setDevicePassword(md5("gate-1234"), fixture->operatorContext()));
    backend::StoreEntityService& store = *fixture->runtime().store();
    // The deletion must follow the command, or the controller would not be among the devices
    // addressed.
    for (const QString& serial : deletedMeanwhile) {
        auto set = std::make_shared<common::DataSet>();
        set->addEntities({store.getById(db::EntityType::ACU, _ids.value(serial), common::EntityQueryMethod::Current)},
                         common::DataSet::deletedTag + db::ACU::typeName);
        store.persistDataSet(set);
    }
    // The mark is taken after the command and the deletions, so the log query at the end sees only
    // what the confirmations caused.
    const qint64 logged = backend::ChangeLog::newestId(store.connections());

    fixture->advance(DeviceSimulator::ConfirmationDelayMs);
    // In the order the commands went, each told once the store held it (told
    // on the device writer's thread, heard here through the event loop).
    QTRY_COMPARE_WITH_TIMEOUT(heard, idsOf({"M2-0001", "M2-0002"}), 30000);
    for (const QString& serial : stored) {
        QCOMPARE(heldWhenTold.value(_ids.value(serial)), hex);
        QCOMPARE(reportedHash(serial), hex);
    }
    QCOMPARE(reportedHash(QStringLiteral("VX-0003")), QString());
    // Exactly one logged update holding every stored id is expected. Separate saves would give two
    // lists of one id each and fail here.
    QCOMPARE(loggedAcuUpdates(logged), QList<QList<int>>{idsOf(stored)});
}

// Puts a trigger on the controllers' table that makes an update of the given rows fail inside the
// database, so the store meets a real SQL error. Inserts and updates of other rows go through. It
// needs the ids, so storeDevices must come first.
void tst_BackendDeviceTools::refuseAcuUpdates(const QStringList& serials) const
{
    QStringList ids;
    for (const QString& serial : serials)
        ids << QString::number(_ids.value(serial));
    const QSqlDatabase db = fixture->runtime().store()->connections().database();
    // Taken from the mapping, so the trigger lands on the table the store really writes to.
    const QString table = fixture->runtime().store()->mapping().entityClass(int(db::EntityType::ACU))->table->name;
    // The ids go into the SQL text because the body of a trigger or function cannot take bound
    // values. Ids 5 and 6, for example, give IN (5,6).
    const QString refused = ids.join(QLatin1Char(','));
    if (backend::SqlDialect::of(db).isSQLite()) {
        backend::SqlRunner::run(db,
                                QStringLiteral("CREATE TRIGGER refuse_acu BEFORE UPDATE ON \"%1\" WHEN OLD.id "
                                               "IN (%2) BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                    .arg(table, refused));
        return;
    }
    // PostgreSQL keeps the trigger's body in a function, which must exist before the trigger that
    // names it. RETURN NEW lets the other rows through; a null result would silently skip their
    // update.
    backend::SqlRunner::run(db,
                            QStringLiteral("CREATE FUNCTION refuse_acu() RETURNS trigger AS $$ BEGIN IF OLD.id "
                                           "IN (%1) THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ "
                                           "LANGUAGE plpgsql")
                                .arg(refused));
    backend::SqlRunner::run(
        db,
        QStringLiteral("CREATE TRIGGER refuse_acu BEFORE UPDATE ON \"%1\" FOR EACH ROW EXECUTE PROCEDURE refuse_acu()")
            .arg(table));
}

// A report the store refused is logged and its controller never told as
// set (its row fails by its time-out); the others of the delivery still are.
void tst_BackendDeviceTools::aReportNotStoredIsNotToldAsSet_data()
{
    // The two columns split the controllers that confirm, M2-0001 and M2-0002, between them.
    // VX-0003 is in neither, as the test keeps it silent.
    QTest::addColumn<QStringList>("refused");
    QTest::addColumn<QStringList>("told");
    QTest::newRow("one of two") << QStringList{"M2-0002"} << QStringList{"M2-0001"};
    QTest::newRow("both") << QStringList{"M2-0001", "M2-0002"} << QStringList();
}

void tst_BackendDeviceTools::aReportNotStoredIsNotToldAsSet()
{
    QFETCH(QStringList, refused);
    QFETCH(QStringList, told);
    storeDevices();
    network().setConfirms(QStringLiteral("VX-0003"), false);
    // The trigger comes after storeDevices, which supplies the ids, and before the password is
    // sent, so it is in place when the confirmations are saved.
    refuseAcuUpdates(refused);
    QSignalSpy controllers(settingsApi().getMeta(), &common::details::ISettingsAPIServiceMeta::passwordSet);
    QSignalSpy terminalsHeard(terminals().getMeta(), &common::details::ITerminalAPIServiceMeta::passwordSet);
    BackendFixture::run(settingsApi().setDevicePassword(md5("gate-1234"), fixture->operatorContext()));
    // An expected message that never comes fails the test, so this also checks that each refused
    // controller is logged: the row "both" needs two warnings. The expectations must be set before
    // the time advances.
    for (int i = 0; i < refused.size(); ++i)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("new password could not be stored"));

    fixture->advance(DeviceSimulator::ConfirmationDelayMs);
    QCOMPARE(idsHeard(controllers), idsOf(told));
    // The terminal's confirmation does not depend on the controllers' rows and must be told in
    // both cases.
    QCOMPARE(idsHeard(terminalsHeard), idsOf({"WT-0004"}));
    for (const QString& serial : told)
        QCOMPARE(reportedHash(serial), QString::fromLatin1(md5("gate-1234").toHex()));
    for (const QString& serial : refused)
        QCOMPARE(reportedHash(serial), QString());
}

// All six devices are also added to the simulated network, the inactive and the uninitialised one
// included. A device that gets no command was therefore left out by the backend, not missing from
// the network.
void tst_BackendDeviceTools::storeDevices()
{
    struct Row
    {
        QString serial;
        bool terminal;
        bool active;
        bool initialized;
    };
    // M2-0005 and WT-0006 each fail just one of the two conditions, so neither condition can hide
    // behind the other.
    const QList<Row> rows{{"M2-0001", false, true, true},  {"M2-0002", false, true, true},
                          {"VX-0003", false, true, true},  {"WT-0004", true, true, true},
                          {"M2-0005", false, false, true}, {"WT-0006", true, true, false}};
    auto set = std::make_shared<common::DataSet>();
    // The final ids are known only after saving, so the entities are kept by serial until then.
    QMap<QString, std::shared_ptr<db::Entity>> made;
    backend::StoreEntityService& store = *fixture->runtime().store();
    for (const Row& row : rows) {
        if (row.terminal) {
            auto terminal =
                std::static_pointer_cast<db::WorktimeTerminal>(store.create(db::EntityType::WorktimeTerminal));
            terminal->setName(QStringLiteral("Terminal ") + row.serial);
            terminal->setSerial(row.serial);
            terminal->setIsActive(row.active);
            terminal->setIsInitialized(row.initialized);
            set->addEntities({terminal}, common::DataSet::createdTag + terminal->getTypeName());
            made.insert(row.serial, terminal);
            network().addTerminal(row.serial);
        } else {
            auto acu = std::static_pointer_cast<db::ACU>(store.create(db::EntityType::ACU));
            acu->setName(QStringLiteral("Controller ") + row.serial);
            acu->setSerial(row.serial);
            acu->setIsActive(row.active);
            acu->setIsInitialized(row.initialized);
            set->addEntities({acu}, common::DataSet::createdTag + acu->getTypeName());
            made.insert(row.serial, acu);
            DeviceSimulator::NetworkController controller;
            controller.status.info.serial = row.serial;
            network().addController(controller);
        }
    }
    const auto ids = store.persistDataSet(set);
    // The store returns, for each type, a map from the id an entity had before saving to the id it
    // was stored under. An entity not found in the map keeps the id it has.
    for (auto it = made.begin(); it != made.end(); ++it)
        _ids.insert(it.key(), ids.value(it.value()->getType()).value(it.value()->getId(), it.value()->getId()));
}

void tst_BackendDeviceTools::thePasswordReachesEveryActiveInitialisedDevice()
{
    storeDevices();
    network().setConfirms(QStringLiteral("VX-0003"), false);
    // The spies are made before the command, so that a confirmation sent too early would be
    // counted; the check for 0 before the delay relies on this.
    QSignalSpy controllers(settingsApi().getMeta(), &common::details::ISettingsAPIServiceMeta::passwordSet);
    QSignalSpy terminalsHeard(terminals().getMeta(), &common::details::ITerminalAPIServiceMeta::passwordSet);
    QSignalSpy changed(settings().getMeta(), &common::details::ISettingsServiceMeta::valueChanged);

    const QByteArray digest = md5("gate-1234");
    BackendFixture::run(settingsApi().setDevicePassword(digest, fixture->operatorContext()));
    // Each addressed device holds the raw digest at once, the silent one too.
    for (const auto& device : {Device{Kind::Controller, "M2-0001"}, Device{Kind::Controller, "M2-0002"},
                               Device{Kind::Controller, "VX-0003"}, Device{Kind::Terminal, "WT-0004"}})
        QCOMPARE(network().passwordDigest(device), digest);
    // Both devices are known to the network and would hold a digest if the command had reached
    // them.
    QVERIFY(network().passwordDigest({Kind::Controller, "M2-0005"}).isEmpty());
    QVERIFY(network().passwordDigest({Kind::Terminal, "WT-0006"}).isEmpty());
    QCOMPARE(controllers.count(), 0);

    fixture->advance(DeviceSimulator::ConfirmationDelayMs);
    QCOMPARE(idsHeard(controllers), idsOf({"M2-0001", "M2-0002"}));
    QCOMPARE(idsHeard(terminalsHeard), idsOf({"WT-0004"}));

    // Stored as hex, read by every caller only as a mask.
    QCOMPARE(storedDigest(), QString::fromLatin1(digest.toHex()));
    QCOMPARE(shownDigest(), QVariant(QStringLiteral("********")));
    // One change of the setting gives one signal, however many devices took the password. Its
    // second argument is the new value, and it too carries only the mask.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(1), QVariant(QStringLiteral("********")));
}

void tst_BackendDeviceTools::noPasswordStoresTheEmptySetting()
{
    storeDevices();
    // An earlier password makes the next step visible: the stored setting has to be cleared, and
    // the device that misses the second command can be recognised by the old digest.
    BackendFixture::run(settingsApi().setDevicePassword(md5("old"), fixture->operatorContext()));
    // An unreachable device is passed over: the others still get it.
    network().setReachable(QStringLiteral("M2-0002"), false);
    BackendFixture::run(settingsApi().setDevicePassword(md5(QByteArray()), fixture->operatorContext()));
    // The device gets the digest of the empty text, which is 16 bytes like any other; only the
    // setting becomes an empty string. A digest of no bytes at all is refused instead, as the row
    // "empty" of refusedRequestsChangeNothing shows.
    QCOMPARE(network().passwordDigest({Kind::Controller, "M2-0001"}), md5(QByteArray()));
    QCOMPARE(network().passwordDigest({Kind::Controller, "M2-0002"}), md5("old"));
    QCOMPARE(storedDigest(), QString());
    QCOMPARE(shownDigest(), QVariant(QString()));
}

void tst_BackendDeviceTools::refusedRequestsChangeNothing_data()
{
    using Call = DeviceCall;
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("refusal");
    // The digest is captured by value because the call runs later, in the test itself, when this
    // function has already returned.
    const auto send = [](const QByteArray& digest) {
        return Call([digest](tst_BackendDeviceTools& test) {
            BackendFixture::run(test.settingsApi().setDevicePassword(digest, test.fixture->operatorContext()));
        });
    };
    const QString invalidData = common::APIException::InvalidData.second;
    // Lengths 15 and 17 enclose the only accepted one, 16 bytes. The clear password fails the same
    // way, with its 9 bytes.
    QTest::newRow("15 bytes") << send(md5("x").left(15)) << invalidData;
    QTest::newRow("17 bytes") << send(md5("x") + 'x') << invalidData;
    QTest::newRow("the clear password") << send(QByteArray("gate-1234")) << invalidData;
    QTest::newRow("empty") << send(QByteArray()) << invalidData;
    // The digest can be changed only through setDevicePassword. RelayDelay travels in the same
    // request to show that the request is refused as a whole: the test checks that this value has
    // not changed either.
    QTest::newRow("setValues of the digest") << Call([](tst_BackendDeviceTools& test) {
        const QVariant hex = QString::fromLatin1(md5("x").toHex());
        BackendFixture::run(test.settings().setValues({{Key::ControllerPasswordDigest, hex}, {Key::RelayDelay, 900}},
                                                      test.fixture->operatorContext(), false));
    }) << common::APIException::InvalidOperation.second;
    QTest::newRow("no session") << Call([](tst_BackendDeviceTools& test) {
        BackendFixture::run(test.settingsApi().setDevicePassword(md5("x"), common::CallerContext()));
    }) << QString("Authentication required");
}

void tst_BackendDeviceTools::refusedRequestsChangeNothing()
{
    QFETCH(DeviceCall, call);
    QFETCH(QString, refusal);
    storeDevices();
    // A known password is set first, so that "unchanged" can be told from "never set" and from
    // "cleared".
    BackendFixture::run(settingsApi().setDevicePassword(md5("kept"), fixture->operatorContext()));
    const Key relayDelay = Key::RelayDelay;
    const QVariant delayBefore = BackendFixture::result(settings().getValues({relayDelay})).value(relayDelay);

    const QString outcome = BackendFixture::outcome([&] { call(*this); });
    // An empty outcome is ruled out on its own, because an empty refusal text would be found in
    // any string and let a call that succeeded pass.
    QVERIFY2(!outcome.isEmpty() && outcome.contains(refusal, Qt::CaseInsensitive), qPrintable(outcome));
    QCOMPARE(storedDigest(), QString::fromLatin1(md5("kept").toHex()));
    QCOMPARE(network().passwordDigest({Kind::Controller, "M2-0001"}), md5("kept"));
    QCOMPARE(BackendFixture::result(settings().getValues({relayDelay})).value(relayDelay), delayBefore);
}

void tst_BackendDeviceTools::theClocksFollowTheBackend()
{
    storeDevices();
    const Device controller{Kind::Controller, "M2-0001"};
    const Device terminal{Kind::Terminal, "WT-0004"};
    const Device left{Kind::Controller, "M2-0005"};
    // Minus 90 * 60 * 1000 is -5400000 milliseconds: the three clocks start an hour and a half
    // slow. M2-0005 is inactive and must still be as slow after the command, which is the -90 * 60
    // seconds checked below.
    for (const Device& device : {controller, terminal, left})
        network().setClockOffset(device, -90 * 60 * 1000);
    QSignalSpy controllers(settingsApi().getMeta(), &common::details::ISettingsAPIServiceMeta::dateTimeSet);
    QSignalSpy terminalsHeard(terminals().getMeta(), &common::details::ITerminalAPIServiceMeta::dateTimeSet);

    BackendFixture::run(settingsApi().syncDevicesTime());
    // The clocks are right as soon as the command is handed over; only the confirmations wait for
    // the delay.
    QCOMPARE(network().deviceTime(controller), fixture->now());
    QCOMPARE(network().deviceTime(terminal), fixture->now());
    QCOMPARE(network().deviceTime(left), fixture->now().addSecs(-90 * 60));
    fixture->advance(DeviceSimulator::ConfirmationDelayMs);
    // The clocks keep running with the simulated time.
    QCOMPARE(network().deviceTime(controller), fixture->now());
    QCOMPARE(idsHeard(controllers), idsOf({"M2-0001", "M2-0002", "VX-0003"}));
    QCOMPARE(idsHeard(terminalsHeard), idsOf({"WT-0004"}));
}

void tst_BackendDeviceTools::theControllersPageListsTheTerminals()
{
    storeDevices();
    const auto data = BackendFixture::result(settingsApi().getDataForControllersPage());
    QMap<QString, QPair<bool, bool>> terminalsListed;
    for (const auto& entity : data->getEntities().value(db::EntityType::WorktimeTerminal)) {
        const auto terminal = std::static_pointer_cast<db::WorktimeTerminal>(entity);
        terminalsListed.insert(terminal->getSerial(), {terminal->getIsActive(), terminal->getIsInitialized()});
    }
    // WT-0006 is listed although it is not initialised: the page shows the devices that the
    // commands pass over. The outer parentheses keep the macro from splitting its argument at the
    // commas of the template.
    QCOMPARE(terminalsListed,
             (QMap<QString, QPair<bool, bool>>{{"WT-0004", {true, true}}, {"WT-0006", {true, false}}}));
    QCOMPARE(data->getEntities().value(db::EntityType::ACU).size(), 4);
}

void tst_BackendDeviceTools::theSimulatorConfirmsAsToldAndChecksTheDigest()
{
    storeDevices();
    QList<QString> heard;
    // Makes a callback that adds its own word to the list. The list is held by reference and the
    // word by value, since the callback runs after this call has ended.
    const auto confirmed = [&heard](const QString& what) { return [&heard, what] { heard << what; }; };
    const Device first{Kind::Controller, "M2-0001"};
    network().setDevicePassword(first, md5("a"), confirmed("password"));
    network().setDeviceTime({Kind::Terminal, "WT-0004"}, fixture->now(), confirmed("time"));
    network().setConfirms(QStringLiteral("M2-0002"), false);
    network().setDevicePassword({Kind::Controller, "M2-0002"}, md5("a"), confirmed("silent"));
    // An explicit step delivers what is due, in order, and only once.
    QCOMPARE(network().deliverConfirmations(), 2);
    QCOMPARE(heard, (QList<QString>{"password", "time"}));
    // The two confirmations would fall due now had they not been delivered already. The size stays
    // 2, and the silent device adds nothing even after the delay.
    fixture->advance(DeviceSimulator::ConfirmationDelayMs);
    QCOMPARE(heard.size(), 2);

    // The text is 10 bytes long, not 16. The refusal must leave the digest from the earlier
    // command in place.
    QVERIFY_EXCEPTION_THROWN(network().setDevicePassword(first, "clear text", {}), backend::DeviceGateway::Refused);
    QCOMPARE(network().passwordDigest(first), md5("a"));
    QVERIFY_EXCEPTION_THROWN(network().setDevicePassword({Kind::Terminal, "WT-9999"}, md5("a"), {}),
                             backend::DeviceGateway::Unreachable);
    // A terminal and a controller with one serial are two devices.
    QVERIFY(network().passwordDigest({Kind::Terminal, "M2-0001"}).isEmpty());
}

// One hand-over to many devices: each takes the command as alone, the
// unreachable ones are named by their places and take nothing, and those
// that answer confirm together, once, as many confirmations; when none
// answers, nothing is told.
void tst_BackendDeviceTools::aHandOverConfirmsItsAnsweringDevicesTogether_data()
{
    // The places are positions in the list of devices built in the test, counted from 0, not
    // device ids: 0, 1 and 2 are the controllers and 3 is the terminal.
    QTest::addColumn<QStringList>("unreachable");
    QTest::addColumn<QStringList>("silent");
    QTest::addColumn<QList<int>>("unreachablePlaces");
    QTest::addColumn<QList<int>>("confirming");
    QTest::newRow("every device answers") << QStringList() << QStringList() << QList<int>() << QList<int>{0, 1, 2, 3};
    QTest::newRow("a device that does not answer")
        << QStringList() << QStringList{"VX-0003"} << QList<int>() << QList<int>{0, 1, 3};
    // Place 1 is unreachable and is returned at once; place 2 takes the command but stays silent.
    // That leaves 0 and 3 to confirm.
    QTest::newRow("a mixed batch") << QStringList{"M2-0002"} << QStringList{"VX-0003"} << QList<int>{1}
                                   << QList<int>{0, 3};
    QTest::newRow("no device answers") << QStringList{"M2-0001"} << QStringList{"M2-0002", "VX-0003", "WT-0004"}
                                       << QList<int>{0} << QList<int>();
}

void tst_BackendDeviceTools::aHandOverConfirmsItsAnsweringDevicesTogether()
{
    QFETCH(QStringList, unreachable);
    QFETCH(QStringList, silent);
    QFETCH(QList<int>, unreachablePlaces);
    QFETCH(QList<int>, confirming);
    storeDevices();
    for (const QString& serial : unreachable)
        network().setReachable(serial, false);
    for (const QString& serial : silent)
        network().setConfirms(serial, false);
    const QList<Device> devices{{Kind::Controller, "M2-0001"},
                                {Kind::Controller, "M2-0002"},
                                {Kind::Controller, "VX-0003"},
                                {Kind::Terminal, "WT-0004"}};
    QList<QList<int>> heard;
    const auto confirmed = [&heard](const QList<int>& places) { heard << places; };
    // Either one call that names every confirming place, or no call at all. A call with an empty
    // list would fail the comparison.
    const QList<QList<int>> once = confirming.isEmpty() ? QList<QList<int>>() : QList<QList<int>>{confirming};

    // A digest of the wrong length refuses the whole batch before any device takes it, so even the
    // first device still holds nothing.
    QVERIFY_EXCEPTION_THROWN(network().setDevicePasswords(devices, "clear text", confirmed),
                             backend::DeviceGateway::Refused);
    QVERIFY(network().passwordDigest(devices.at(0)).isEmpty());
    QCOMPARE(network().setDevicePasswords(devices, md5("a"), confirmed), unreachablePlaces);
    // Only the unreachable devices lack the digest. A silent one holds it like the rest, since it
    // differs only in not confirming.
    for (int place = 0; place < devices.size(); ++place)
        QCOMPARE(network().passwordDigest(devices.at(place)),
                 unreachablePlaces.contains(place) ? QByteArray() : md5("a"));
    QVERIFY(heard.isEmpty());
    // The result counts devices, not calls: the mixed batch returns 2 while heard gets a single
    // entry.
    QCOMPARE(network().deliverConfirmations(), confirming.size());
    QCOMPARE(heard, once);

    // Unless delivered first, they confirm after the delay, and only once.
    heard.clear();
    // The terminal's clock is put a minute fast so that the command has something to correct.
    // Place 3 is reachable in every row, so the check of its time holds for all of them.
    network().setClockOffset(devices.at(3), 60000);
    QCOMPARE(network().setDeviceTimes(devices, fixture->now(), confirmed), unreachablePlaces);
    QCOMPARE(network().deviceTime(devices.at(3)), fixture->now());
    fixture->advance(DeviceSimulator::ConfirmationDelayMs);
    QCOMPARE(heard, once);
    // Passing the delay has delivered everything, so nothing is left for an explicit step.
    QCOMPARE(network().deliverConfirmations(), 0);
}

// Starts the tests with a core application and no GUI. Its event loop carries the signals sent
// from other threads.
QTEST_GUILESS_MAIN(tst_BackendDeviceTools)
#include "tst_BackendDeviceTools.moc"
