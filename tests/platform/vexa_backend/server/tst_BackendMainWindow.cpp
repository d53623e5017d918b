// What the main window asks the backend for right after log-in: the alerts
// manager's data, the device sockets, the upload button and the background
// work, and the database control the application starts the backend with.
#include "BackendFixture.h"

#include "sarvik/backend/store/APIDataSanitizer.h"
#include "sarvik/backend/sessions/AuthenticationCoreService.h"
#include "sarvik/backend/server/BackgroundTaskCoreService.h"
#include "sarvik/backend/server/DatabaseControlCoreService.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/server/LifecycleCoreService.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/IUploadAPIService.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/AutomatedReportRule.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/Map.h"
#include "sarvik/db/MonitorProfile.h"
#include "sarvik/db/PendingChangeData.h"
#include "sarvik/db/ScheduledTask.h"
#include "sarvik/db/SettingsData.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorktimeTerminal.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

using namespace sarvik;
using common::AlertsManagerData;
using common::CallerContext;
using db::EntityType;
using db::HandleType;

namespace {

// Collects the ids of one entity type in ascending order, so a result can be compared with a
// sorted list whatever order the data set keeps its entities in. A type the set does not hold
// gives an empty list.
QList<int> idsOf(const common::DataSet& data, EntityType type)
{
    QList<int> ids;
    for (const auto& entity : data.getEntities().value(type))
        ids << entity->getId();
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The event ids by name ("front alert", ...), for table rows.
using EventNames = QStringList;

} // namespace

// Qt Test calls init before and cleanup after each test function, and for each row of a
// data-driven one, so rows share no stored records. A test fills the store through stored and
// link, or through storeInstallation, then asks a service of the same runtime and compares the
// answer with the ids it kept. Each function ending in _data supplies the rows of the function it
// is named after.
class tst_BackendMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void alertsAreTheStoredEventsAskedFor_data();
    void alertsAreTheStoredEventsAskedFor();
    void alertsComeWithTheirRecords();
    void alertsNeedALiveSessionAndAKnownProfile();
    void deviceSocketsInErrorAreListed();
    void uploadButtonShowsStoredPendingChanges();
    void backgroundWorkIsAnnouncedWhileItRuns();
    void aDueAutomatedReportIsAnnouncedWhileItRuns();
    void theApplicationConnectsAndMayKeepTheCache_data();
    void theApplicationConnectsAndMayKeepTheCache();

private:
    template <typename T>
    std::shared_ptr<T> stored(const std::function<void(T&)>& fill = {});
    void link(HandleType handle, const std::shared_ptr<db::Entity>& owner, const std::shared_ptr<db::Entity>& related);
    // A door with its status, camera, map and zone, a controller, a
    // terminal with a camera, a user, and events named by the map.
    void storeInstallation();
    AlertsManagerData alertsData(const QList<int>& ids, bool alertsOnly, const QDateTime& from,
                                 std::optional<int> profile = std::nullopt, CallerContext context = {});

    std::unique_ptr<BackendFixture> fixture;
    // Borrowed from the fixture's runtime, which keeps the service alive. It can be used from the
    // end of init until cleanup resets the fixture.
    backend::StoreEntityService* store = nullptr;
    // Event name to stored id. The tables name events by these keys because the ids are known only
    // once storeInstallation has run, after the rows are built.
    QMap<QString, int> events;
    // The other records of the installation by short name, kept as entities so that their ids can
    // be looked up.
    QMap<QString, std::shared_ptr<db::Entity>> records;
};

void tst_BackendMainWindow::init()
{
    common::registerMetaTypes();
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    // Must follow the start of the fixture, as the runtime's store is what the helpers write to.
    store = fixture->runtime().store().get();
    events.clear();
    records.clear();
}

// The entities are let go before the backend that created them. After the reset, store points at
// nothing usable until the next init sets it again.
void tst_BackendMainWindow::cleanup()
{
    records.clear();
    fixture.reset();
}

// Creates an entity of the type named by T::type, fills it and persists it. The filling comes
// before persist so that the saved record has the values. The caller gets the same object that was
// persisted and reads its id from it. Without a fill the entity is saved as create made it.
template <typename T>
std::shared_ptr<T> tst_BackendMainWindow::stored(const std::function<void(T&)>& fill)
{
    auto entity = std::static_pointer_cast<T>(store->create(T::type));
    if (fill)
        fill(*entity);
    store->persist(T::type, entity);
    return entity;
}

// The order of the two entities matters: the owner becomes the first end of the relation and the
// related one the second. For the door status relation the status is the owner, and
// alertsComeWithTheirRecords checks firstId against the status and secondId against the door.
void tst_BackendMainWindow::link(HandleType handle, const std::shared_ptr<db::Entity>& owner,
                                 const std::shared_ptr<db::Entity>& related)
{
    store->linkRelation(handle, owner, related, nullptr);
}

// The back door is left without status, camera, map, zone or profile, so a test can tell records
// fetched for the events asked for from records that merely exist. Tests must call this before
// they look anything up in events or records.
void tst_BackendMainWindow::storeInstallation()
{
    // Returns a filler that works for each type with a setName, since its parameter is generic.
    // The user is named through setDisplayName and so needs a filler of its own.
    const auto named = [](const QString& name) { return [name](auto& e) { e.setName(name); }; };
    auto acu = stored<db::ACU>([](db::ACU& a) {
        a.setName(QStringLiteral("Main controller"));
        // Gives the secret check at the end of alertsComeWithTheirRecords something to remove.
        // Without a stored hash here and on the terminal, that check would pass whatever the
        // sanitizer did.
        a.setPasswordHash(QStringLiteral("controller-secret"));
    });
    auto front = stored<db::Door>(named(QStringLiteral("Front door")));
    auto back = stored<db::Door>(named(QStringLiteral("Back door")));
    // The same 4 is expected back from doorStatuses_ in alertsComeWithTheirRecords, so change both
    // together.
    auto status = stored<db::DoorStatus>([](db::DoorStatus& s) { s.setCurrentMode(4); });
    auto camera = stored<db::Camera>(named(QStringLiteral("Lobby camera")));
    auto map = stored<db::Map>(named(QStringLiteral("Ground floor")));
    auto zone = stored<db::AccessZone>(named(QStringLiteral("Lobby")));
    auto terminal = stored<db::WorktimeTerminal>([](db::WorktimeTerminal& t) {
        t.setName(QStringLiteral("Time clock"));
        t.setPasswordHash(QStringLiteral("terminal-secret"));
    });
    auto terminalCamera = stored<db::Camera>(named(QStringLiteral("Clock camera")));
    auto ann = stored<db::User>([](db::User& u) { u.setDisplayName(QStringLiteral("Ann")); });
    auto profile = stored<db::MonitorProfile>();
    link(HandleType::DoorCurrentStatusRelation_DoorHandle, status, front);
    link(HandleType::DoorCameraRelation_CamerasHandle, front, camera);
    link(HandleType::MapDoorRelation_DoorsHandle, map, front);
    link(HandleType::ZoneDoorRelation_DoorsHandle, zone, front);
    link(HandleType::WorktimeTerminalCameraRelation_CameraHandle, terminal, terminalCamera);
    // The profile holds the front door alone. That is what separates the front events from the
    // back door's and the terminal's in the profile row of the table.
    link(HandleType::DoorsMonitorRelation_DoorsHandle, profile, front);
    records = {{QStringLiteral("acu"), acu},
               {QStringLiteral("front"), front},
               {QStringLiteral("back"), back},
               {QStringLiteral("status"), status},
               {QStringLiteral("camera"), camera},
               {QStringLiteral("map"), map},
               {QStringLiteral("zone"), zone},
               {QStringLiteral("terminal"), terminal},
               {QStringLiteral("clock camera"), terminalCamera},
               {QStringLiteral("ann"), ann},
               {QStringLiteral("profile"), profile}};

    // Read once, so that the ages of the events are all measured from the same moment.
    const QDateTime now = fixture->now();
    // Stores one event and keeps its id under the given name. A terminal makes it a terminal event
    // without a controller id; a null terminal makes it a controller event carrying the
    // controller's id. The door id is set independently, and stays empty when no door is given.
    const auto event = [&](const QString& name, bool alert, qint64 ageHours, const std::shared_ptr<db::Entity>& door,
                           const std::shared_ptr<db::Entity>& onTerminal) {
        auto saved = stored<db::Event>([&](db::Event& e) {
            e.setCode(db::EventCode::SystemEvent1);
            e.setDeviceType(onTerminal ? db::EventDeviceType::WorktimeTerminal : db::EventDeviceType::Controller);
            e.setIsAlert(alert);
            e.setAcuId(onTerminal ? std::nullopt : std::optional<int>(acu->getId()));
            e.setDoorId(door ? std::optional<int>(door->getId()) : std::nullopt);
            e.setTerminalId(onTerminal ? std::optional<int>(onTerminal->getId()) : std::nullopt);
            e.setUserId(ann->getId());
            e.setTime(now.addSecs(-ageHours * 3600));
            // Received two seconds after it happened: for an age of 1 hour the time is now - 3600
            // s and the received time now - 3598 s, the value later expected as secondTime.
            e.setReceivedTime(now.addSecs(-ageHours * 3600 + 2));
        });
        events.insert(name, saved->getId());
    };
    event(QStringLiteral("front alert"), true, 1, front, nullptr);
    // Differs from the front alert in the alert flag alone, so its absence from an alerts-only
    // answer can have no other cause.
    event(QStringLiteral("front pass"), false, 1, front, nullptr);
    // 192 hours is one day beyond the 7-day bound of the table, yet within the 30 days that
    // alertsData passes as its last argument.
    event(QStringLiteral("old alert"), true, 8 * 24, front, nullptr);
    event(QStringLiteral("terminal alert"), true, 2, nullptr, terminal);
    event(QStringLiteral("back alert"), true, 3, back, nullptr);
}

// Asks the monitor service for the alerts manager's data and waits for the result. A failure of
// the call reaches the caller, which alertsNeedALiveSessionAndAKnownProfile relies on.
AlertsManagerData tst_BackendMainWindow::alertsData(const QList<int>& ids, bool alertsOnly, const QDateTime& from,
                                                    std::optional<int> profile, CallerContext context)
{
    // A context with an empty token stands for "the operator". A test that wants its own context
    // used must therefore give it a token that is not empty, as the forged one is.
    if (context.token.isEmpty())
        context = fixture->operatorContext();
    auto monitor = fixture->runtime().get<common::IMonitorAPIService>();
    // The manager's own call: its newest alert is no bound on what it asks for.
    return BackendFixture::result(
        monitor->getDataForAlertsManager(context, profile, ids, alertsOnly, from, fixture->now().addDays(-30)));
}

// Each row gives the question and the events expected in the answer. The names in served may stand
// in any order, as the test turns them into ids and sorts them.
void tst_BackendMainWindow::alertsAreTheStoredEventsAskedFor_data()
{
    QTest::addColumn<EventNames>("asked");
    QTest::addColumn<bool>("alertsOnly");
    QTest::addColumn<int>("fromDaysAgo"); // 0: no bound
    QTest::addColumn<bool>("onProfile");
    QTest::addColumn<EventNames>("served");
    const EventNames all{"front alert", "front pass", "old alert", "terminal alert", "back alert"};
    // Of the five events, the pass is dropped because it is no alert and the old alert because 8
    // days is past the bound of 7, which leaves three.
    QTest::newRow("the manager's call") << all << true << 7 << false
                                        << EventNames{"front alert", "terminal alert", "back alert"};
    QTest::newRow("every event") << all << false << 0 << false << all;
    QTest::newRow("older ones left out") << all << false << 7 << false
                                         << EventNames{"front alert", "front pass", "terminal alert", "back alert"};
    // Both events are recent, but the front pass is no alert. The other recent alerts must stay
    // out although they would match, since their ids were not asked for.
    QTest::newRow("only what is asked for")
        << EventNames{"back alert", "front pass"} << true << 7 << false << EventNames{"back alert"};
    // With no time bound the old alert counts again. The back door and the terminal are not on the
    // profile, so their alerts drop out, and the front pass falls to the alerts-only filter.
    QTest::newRow("the profile's doors") << all << true << 0 << true << EventNames{"front alert", "old alert"};
    QTest::newRow("nothing stored") << EventNames{"unknown"} << false << 0 << false << EventNames{};
}

void tst_BackendMainWindow::alertsAreTheStoredEventsAskedFor()
{
    QFETCH(EventNames, asked);
    QFETCH(bool, alertsOnly);
    QFETCH(int, fromDaysAgo);
    QFETCH(bool, onProfile);
    QFETCH(EventNames, served);
    storeInstallation();
    QList<int> ids;
    // A name without a stored event becomes an id far above those of the few events stored here.
    for (const QString& name : asked)
        ids << events.value(name, 999999);
    // Zero days becomes a null date, which means no lower bound; 7 becomes the fixture's clock
    // minus seven days.
    const auto data =
        alertsData(ids, alertsOnly, fromDaysAgo ? fixture->now().addDays(-fromDaysAgo) : QDateTime(),
                   onProfile ? std::optional<int>(records.value(QStringLiteral("profile"))->getId()) : std::nullopt);
    QList<int> expected;
    for (const QString& name : served)
        expected << events.value(name);
    // Only the expected ids are sorted, not the rows. The comparison below thus also requires the
    // service to return its rows in ascending order of id.
    std::sort(expected.begin(), expected.end());
    QList<int> rows;
    for (const auto& row : data.events_)
        rows << row.eventId;
    QCOMPARE(rows, expected);
    // The data set must hold the same events as the rows: none missing, and none added on the way
    // to the related records.
    QCOMPARE(idsOf(*data.dataSet_, EntityType::Event), expected);
}

void tst_BackendMainWindow::alertsComeWithTheirRecords()
{
    storeInstallation();
    const auto id = [&](const QString& name) { return records.value(name)->getId(); };
    // One controller event and one terminal event, so that both ways of reaching related records
    // are followed in a single answer.
    const QList<int> asked{events.value(QStringLiteral("front alert")), events.value(QStringLiteral("terminal alert"))};
    const auto data = alertsData(asked, true, fixture->now().addDays(-7));
    QCOMPARE(data.events_.size(), 2);
    // Rows come by ascending id and the front alert was stored first, so it is row 0 and the
    // terminal alert row 1.
    const auto& front = data.events_.at(0);
    QCOMPARE(front.eventId, events.value(QStringLiteral("front alert")));
    QVERIFY(front.isAlert);
    QVERIFY(front.isControllerEvent);
    QCOMPARE(front.time, fixture->now().addSecs(-3600));
    QCOMPARE(front.secondTime, fixture->now().addSecs(-3598));
    QCOMPARE(front.controllerId, std::optional<int>(id(QStringLiteral("acu"))));
    QCOMPARE(front.controllerName, std::optional<QString>(QStringLiteral("Main controller")));
    QCOMPARE(front.doorId, std::optional<int>(id(QStringLiteral("front"))));
    QCOMPARE(front.doorName, std::optional<QString>(QStringLiteral("Front door")));
    QCOMPARE(front.userId, std::optional<int>(id(QStringLiteral("ann"))));
    QCOMPARE(front.displayName, std::optional<QString>(QStringLiteral("Ann")));
    QCOMPARE(data.events_.at(1).terminalId, std::optional<int>(id(QStringLiteral("terminal"))));
    QCOMPARE(data.events_.at(1).terminalName, std::optional<QString>(QStringLiteral("Time clock")));

    const auto& set = *data.dataSet_;
    // The back door exists in the store but no event asked for names it, so it must not be served.
    QCOMPARE(idsOf(set, EntityType::Door), QList<int>{id(QStringLiteral("front"))});
    QCOMPARE(idsOf(set, EntityType::DoorStatus), QList<int>{id(QStringLiteral("status"))});
    QCOMPARE(idsOf(set, EntityType::Map), QList<int>{id(QStringLiteral("map"))});
    QCOMPARE(idsOf(set, EntityType::AccessZone), QList<int>{id(QStringLiteral("zone"))});
    QCOMPARE(idsOf(set, EntityType::WorktimeTerminal), QList<int>{id(QStringLiteral("terminal"))});
    // One camera is reached through the front door and the other through the terminal. The list is
    // sorted to match what idsOf returns.
    QList<int> cameras{id(QStringLiteral("camera")), id(QStringLiteral("clock camera"))};
    std::sort(cameras.begin(), cameras.end());
    QCOMPARE(idsOf(set, EntityType::Camera), cameras);
    const auto statusLinks = set.getRelations().value(db::RelationType::DoorCurrentStatusRelation).values();
    QCOMPARE(statusLinks.size(), 1);
    // Fixes the direction of the link: status first, door second. Ids swapped here would attach
    // the status to the wrong record.
    QCOMPARE(statusLinks.first().firstId, id(QStringLiteral("status")));
    QCOMPARE(statusLinks.first().secondId, id(QStringLiteral("front")));
    for (const auto type : {db::RelationType::DoorCameraRelation, db::RelationType::MapDoorRelation,
                            db::RelationType::ZoneDoorRelation, db::RelationType::WorktimeTerminalCameraRelation})
        QCOMPARE(set.getRelations().value(type).size(), 1);
    // The map is keyed by the id of the door, not by that of the status record.
    QCOMPARE(data.doorStatuses_.keys(), QList<int>{id(QStringLiteral("front"))});
    QCOMPARE(data.doorStatuses_.first()->getCurrentMode(), 4);
    for (const auto& entities : set.getEntities()) {
        for (const auto& entity : entities)
            QVERIFY(!entity->isServiceSet());
    }

    // What the operator is served keeps no device secret.
    const auto served = backend::APIDataSanitizer::prepareForAPI(data.dataSet_, nullptr);
    // Both records were stored with a password hash. The size check comes first because a record
    // missing altogether would also show no secret, and first() needs an entry.
    for (const auto type : {EntityType::ACU, EntityType::WorktimeTerminal}) {
        const auto entities = served->getEntities().value(type);
        QCOMPARE(entities.size(), 1);
        QCOMPARE(entities.values().first()->getField(QStringLiteral("passwordHash")).toString(), QString());
    }
}

// Each of the two calls changes one thing from a call that would succeed, so the refusal can be
// traced to it.
void tst_BackendMainWindow::alertsNeedALiveSessionAndAKnownProfile()
{
    storeInstallation();
    const QList<int> ids{events.value(QStringLiteral("front alert"))};
    // A real operator context with just the token replaced: everything else in it is valid, so it
    // is the token that must be refused.
    CallerContext forged = fixture->operatorContext();
    forged.token = QStringLiteral("forged");
    QCOMPARE(BackendFixture::outcome([&] { alertsData(ids, true, QDateTime(), std::nullopt, forged); }),
             QString::fromLatin1(common::AccessDeniedException::AuthenticationRequired));
    // The session is live again here, and an id that belongs to no stored profile must fail
    // instead of giving an empty list.
    QCOMPARE(BackendFixture::outcome([&] { alertsData(ids, true, QDateTime(), 424242); }),
             common::APIException::ResourceNotAvailable.second);
}

void tst_BackendMainWindow::deviceSocketsInErrorAreListed()
{
    auto settingsApi = fixture->runtime().get<common::ISettingsAPIService>();
    auto& simulator = *fixture->runtime().simulator();
    // Set up before the first change, since a spy counts only what is emitted after it was
    // created.
    QSignalSpy changed(settingsApi->getMeta(), &common::details::ISettingsAPIServiceMeta::serverSocketErrorChanged);
    const auto failing = [&] { return BackendFixture::result(settingsApi->isServerSocketListening()); };
    QCOMPARE(failing(), QList<unsigned short>{});

    // The ports go down in the order 5004, 5001 while the answer is expected as 5001, 5004, so the
    // list must be sorted and not in order of failure.
    simulator.setServerSocketListening(5004, false);
    simulator.setServerSocketListening(5001, false);
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(failing(), (QList<unsigned short>{5001, 5004}));
    QCOMPARE(changed.size(), 2);
    simulator.setServerSocketListening(5001, false); // no change, no news
    QCOMPARE(changed.size(), 2);
    simulator.setServerSocketListening(5001, true);
    simulator.setServerSocketListening(5004, true);
    QCOMPARE(failing(), QList<unsigned short>{});
    // Two ports going down and two coming back make four signals; the repeated call for 5001 adds
    // none. The counts are compared without waiting, so the signal must be emitted before the
    // simulator's call returns.
    QCOMPARE(changed.size(), 4);
}

void tst_BackendMainWindow::uploadButtonShowsStoredPendingChanges()
{
    auto upload = fixture->runtime().get<common::IUploadAPIService>();
    // Asks the service anew on each call, so the checks before, during and after the change do not
    // read one old answer.
    const auto button = [&] { return BackendFixture::result(upload->getDataForUploadButton()); };
    QVERIFY(!button().hasPendingChanges_);
    auto change = stored<db::PendingChangeData>([](db::PendingChangeData& p) {
        p.setChangeType(db::PendingChangeDataChangeType::Modified);
        p.setRelatedEntityType(db::PendingChangeDataRelatedEntityType::User);
    });
    const auto info = button();
    QVERIFY(info.hasPendingChanges_);
    QVERIFY(!info.isUploading_);
    QVERIFY(info.scheduledUpload_.isNull());
    // Removing the stored record must be enough to clear the button: the answer has to follow the
    // store in both directions.
    store->remove(EntityType::PendingChangeData, change);
    QVERIFY(!button().hasPendingChanges_);
}

void tst_BackendMainWindow::backgroundWorkIsAnnouncedWhileItRuns()
{
    // The test starts work itself through start, which it calls on the concrete service, hence the
    // cast from the interface.
    auto service = std::dynamic_pointer_cast<backend::BackgroundTaskCoreService>(
        fixture->runtime().get<common::IBackgroundTaskService>());
    QVERIFY(service);
    const CallerContext context = fixture->operatorContext();
    const auto* meta = service->getMeta();
    QSignalSpy started(meta, &common::details::IBackgroundTaskServiceMeta::automatedReportStarted);
    QSignalSpy ended(meta, &common::details::IBackgroundTaskServiceMeta::automatedReportEnded);
    QSignalSpy counts(meta, &common::details::IBackgroundTaskServiceMeta::automatedReportsChanged);
    const auto inProgress = [&] { return BackendFixture::result(service->isBackgroundTaskInProgress(context)); };
    QVERIFY(!inProgress());

    // Holds the work open for as long as the test needs. The body blocks on it by reference, so it
    // must outlive the work, which ends after the release below.
    QSemaphore release;
    const auto work = fixture->runtime().taskService()->createTask([&](auto) { release.acquire(); });
    const common::AutomatedReportTask report{QStringLiteral("Monthly hours"), QStringLiteral("Worktime report")};
    service->start(report, work);
    QVERIFY(inProgress());
    QCOMPARE(BackendFixture::result(service->getBackgroundTaskList(context)), QList<QString>{report.name_});
    QCOMPARE(started.size(), 1);
    QCOMPARE(started.first().first().value<common::AutomatedReportTask>(), report);
    // Taking the entry out leaves the list empty, so the next takeFirst sees whatever is announced
    // next.
    QCOMPARE(counts.takeFirst().first().toInt(), 1);
    // A second start under a name still in progress is refused. It must announce nothing either: a
    // further count would be taken in place of the 0 expected after the work ends.
    QCOMPARE(
        BackendFixture::outcome([&] { service->start(report, fixture->runtime().taskService()->createNoOpTask()); }),
        common::APIException::InvalidOperation.second);

    // Waiting for the work ends with it.
    const auto waiting = service->getBackgroundTask(report.name_, context);
    waiting->runUnmanaged();
    // Gives the waiting task time to end too early, if it were to. With the semaphore still held,
    // it must not.
    QTest::qWait(50);
    QVERIFY(!waiting->isEnded());
    release.release();
    QTRY_VERIFY(waiting->isFinished());
    // The end is announced from the work's side and may arrive later than the end of the waiting
    // task, so the check is repeated while events are processed.
    QTRY_COMPARE(ended.size(), 1);
    QCOMPARE(counts.takeFirst().first().toInt(), 0);
    QVERIFY(!inProgress());
    // Once ended, the report is forgotten, and asking for its task by name fails as for an unknown
    // one.
    QCOMPARE(BackendFixture::outcome([&] { BackendFixture::run(service->getBackgroundTask(report.name_, context)); }),
             common::APIException::ResourceNotAvailable.second);
}

// The runtime's scheduler hands each run to the service, which announces it.
void tst_BackendMainWindow::aDueAutomatedReportIsAnnouncedWhileItRuns()
{
    const auto* meta = fixture->runtime().get<common::IBackgroundTaskService>()->getMeta();
    QSignalSpy started(meta, &common::details::IBackgroundTaskServiceMeta::automatedReportStarted);
    QSignalSpy ended(meta, &common::details::IBackgroundTaskServiceMeta::automatedReportEnded);
    QSignalSpy counts(meta, &common::details::IBackgroundTaskServiceMeta::automatedReportsChanged);
    const auto rule = stored<db::AutomatedReportRule>([](auto& r) { r.setName(QStringLiteral("Night balance")); });
    // Due at the current moment of the fixture's clock, so the first step forward is already past
    // it.
    const QDateTime due = fixture->now();
    auto task = stored<db::ScheduledTask>([due](db::ScheduledTask& t) {
        t.setBaseDateTime(due);
        t.setTargetDateTime(due);
        t.setFrequency(1);
        t.setUnit(db::ScheduledTaskUnit::Days);
        // Running once keeps the counts below exact: further steps of the clock must not start the
        // report again.
        t.setRunType(db::ScheduledTaskRunType::Once);
    });
    // The link has to be stored before the update that follows, or the scheduler would read a task
    // without a report rule.
    link(HandleType::ScheduledTaskAutomatedReportRelation_AutomatedReportRuleHandle, task, rule);
    store->update(EntityType::ScheduledTask, task); // the scheduler reads the rules again now
    // It reads them in a task of its own: a step of the clock may come first.
    QElapsedTimer waited;
    waited.start();
    // Two changes of the count are one whole run, up to 1 and back to 0. Each round waits at least
    // about 50 ms, so the 20 seconds allow some 400 steps of a minute, less than seven hours on
    // the fixture's clock.
    while (counts.size() < 2 && waited.elapsed() < 20000) {
        fixture->advance(60 * 1000);
        QTest::qWait(50);
    }

    QTRY_COMPARE(counts.size(), 2);
    QCOMPARE(counts.at(0).first().toInt(), 1);
    QCOMPARE(counts.at(1).first().toInt(), 0);
    QCOMPARE(started.size(), 1);
    const auto report = started.first().first().value<common::AutomatedReportTask>();
    QCOMPARE(report.description_, QStringLiteral("Night balance"));
    // The name starts with the rule's name and an opening bracket; what follows is left unchecked,
    // while the description is the bare name of the rule.
    QVERIFY(report.name_.startsWith(QStringLiteral("Night balance (")));
    QCOMPARE(ended.size(), 1);
    QCOMPARE(ended.first().first().value<common::AutomatedReportTask>(), report);
}

// The value starts at 30, another runtime sets 120, and the second database holds 1030. The number
// read at the end therefore tells which source answered: 120 for the same database, with or
// without the cache, and 1030 for the other one even though keeping the cache was asked for.
void tst_BackendMainWindow::theApplicationConnectsAndMayKeepTheCache_data()
{
    QTest::addColumn<bool>("keepCache");
    QTest::addColumn<bool>("sameDatabase");
    QTest::addColumn<int>("read"); // what the first backend reads after starting again
    QTest::newRow("cache dropped") << false << true << 120;
    QTest::newRow("cache kept on the same database") << true << true << 120;
    QTest::newRow("cache never kept for another database") << true << false << 1030;
}

void tst_BackendMainWindow::theApplicationConnectsAndMayKeepTheCache()
{
    QFETCH(bool, keepCache);
    QFETCH(bool, sameDatabase);
    QFETCH(int, read);
    auto& runtime = fixture->runtime();
    const auto key = db::SettingsDataKey::OpenTooLongTime;
    const auto valueOf = [&] {
        return BackendFixture::result(runtime.get<common::ISettingsService>()->getValues({key})).value(key).toInt();
    };
    QCOMPARE(valueOf(), 30); // cached from here on

    // Another workstation changes the value: the cache hears it, as every
    // cache of a process follows what others save.
    backend::BackendRuntime other;
    // A second runtime in the same process, connected to the same database under its own node
    // name. It must connect before it is initialized, and it needs a login of its own to save a
    // setting.
    BackendFixture::run(other.databaseControl()->connectToDatabase(fixture->database().node(QStringLiteral("other"))));
    BackendFixture::run(other.lifecycle()->initialize());
    const auto otherContext = BackendFixture::contextOf(BackendFixture::result(other.authentication()->login(
        BackendFixture::OperatorName, BackendFixture::OperatorPassword, std::nullopt, std::nullopt)));
    BackendFixture::run(other.get<common::ISettingsService>()->setValues({{key, 120}}, otherContext, false));
    // The change comes from another runtime and takes a while to arrive, so the read is repeated
    // for up to 10 seconds. A cache that missed it would go on answering 30.
    QTRY_COMPARE_WITH_TIMEOUT(valueOf(), 120, 10000);

    // Declared outside the block below because the runtime under test connects to it later; it
    // lives until the end of this function.
    StoreTestDatabase second;
    if (!sameDatabase) {
        // create returns an error text, which is empty on success.
        QVERIFY(second.create().isEmpty());
        // The other database holds another value, which must be the one read.
        backend::BackendRuntime secondRuntime;
        // This runtime serves to prepare the second database. It ends with the block, before the
        // runtime under test connects there.
        BackendFixture::run(secondRuntime.databaseControl()->connectToDatabase(second.node(QStringLiteral("second"))));
        BackendFixture::run(secondRuntime.lifecycle()->initialize());
        backend::StoreEntityService& secondStore = *secondRuntime.store();
        for (const auto& entity : secondStore.getAll(EntityType::SettingsData, common::EntityQueryMethod::Current)) {
            auto row = std::static_pointer_cast<db::SettingsData>(entity);
            if (row->getKey() == key) {
                // Settings are stored as text, which valueOf turns back into a number.
                row->setValue(QString::number(1030));
                secondStore.update(EntityType::SettingsData, row);
            }
        }
    }

    // The choice is made before the backend goes down, so it is in place for the whole restart:
    // deinitialize, connect, initialize.
    runtime.databaseControl()->setKeepCache(keepCache);
    BackendFixture::run(runtime.lifecycle()->deinitialize());
    BackendFixture::run(runtime.databaseControl()->connectToDatabase(
        sameDatabase ? fixture->database().node(QStringLiteral("test")) : second.node(QStringLiteral("second"))));
    BackendFixture::run(runtime.lifecycle()->initialize());
    QCOMPARE(valueOf(), read);
    // The second database is destroyed when this function returns, while the fixture's runtime
    // lives on until cleanup. It has to be taken down first.
    if (!sameDatabase)
        BackendFixture::run(runtime.lifecycle()->deinitialize()); // before the second database goes
}

// Runs the tests with a core application: no display is needed, but there is an event loop for the
// waiting checks.
QTEST_GUILESS_MAIN(tst_BackendMainWindow)
#include "tst_BackendMainWindow.moc"
