// The alerts manager over the program's in-process backend: alert events
// stored in the database reach it in order with the entities around them,
// dismissal clears what no held alert names any more, and nothing is lost
// while a fetch runs, fails or a reader waits on another thread.
#include "ContainerWindowServices.h"
#include "../ui/TestComponents.h"
#include "ScreenFixture.h"
#include "LogCapture.h"
#include "ProgramHarness.h"

#include "ui/PageContainerWidget.h"
#include "injection/InjectorHelper.h"
#include "openers/AlertsManager.h"
#include "session/DockableWidgetManager.h"
#include "openers/PersonTrackingOpener.h"
#include "ui/UIFactory.h"

#include "qorb/common/AsyncTaskService.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/CallbackHolder.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/dto/EventProjection.h"
#include "sarvik/common/ui/IAlertViewer.h"
#include "sarvik/common/ui/ITypedDockableWidgetBase.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorCameraRelation.h"
#include "sarvik/db/EntityFactory.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/Map.h"
#include "sarvik/db/User.h"

#include <QApplication>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <future>
#include <vector>

using namespace sarvik;
using client::core::AlertsManager;
using client::core::IAlertsManager;
using db::EntityType;
using db::HandleType;
using ProgramHarness::facade;
using AlertPtr = IAlertsManager::AlertPtr;
using OptionalIds = std::optional<QList<int>>;

namespace {

std::shared_ptr<qorb::common::AsyncTaskService> tasks()
{
    return client::InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>();
}

// Live subscriptions to the store's changes.
int subscriptions()
{
    return client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->hub()->subscriptionCount();
}

QList<int> sorted(QList<int> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

QList<int> idsOf(const QList<AlertPtr>& alerts)
{
    QList<int> ids;
    for (const auto& alert : alerts)
        ids << alert->eventId;
    return ids;
}

QList<int> idsOf(const QSignalSpy& spy)
{
    QList<int> ids;
    for (const auto& arguments : spy)
        ids << arguments.at(0).value<AlertPtr>()->eventId;
    return ids;
}

// Type -> sorted ids of the entities in the data set.
QMap<EntityType, QList<int>> contentOf(const common::DataSet& data)
{
    QMap<EntityType, QList<int>> content;
    for (auto it = data.getEntities().cbegin(); it != data.getEntities().cend(); ++it) {
        for (const auto& entity : it.value())
            content[it.key()] << entity->getId();
        std::sort(content[it.key()].begin(), content[it.key()].end());
    }
    return content;
}

// The ids of the list a log line ends with, sorted.
QList<int> idsIn(const QString& line)
{
    const QString list = line.mid(line.lastIndexOf(QLatin1Char('(')) + 1).chopped(1);
    QList<int> ids;
    for (const QString& id : list.split(QStringLiteral(", ")))
        ids << id.toInt();
    return sorted(ids);
}

// The manager's lines about removing entities from its store, in order.
QStringList removals(const LogCapture& log)
{
    const QRegularExpression fromTheManager(QStringLiteral("^\\[AlertManager\\]"));
    return log.containing(QStringLiteral("Removing relat")).filter(fromTheManager);
}

// The alert viewer's content: records the alerts it was given.
class AlertViewer : public QWidget,
                    public fixtures::IdleDockable<common::ITypedDockableWidgetBase<common::IAlertViewer>>
{
public:
    void addAlert(const common::EventProjection& alert, const QString& outwardStreamUrl, const QString& inwardStreamUrl,
                  const QString& outwardCameraName, const QString& inwardCameraName) override
    {
        added << QStringList{QString::number(alert.eventId), outwardStreamUrl, inwardStreamUrl, outwardCameraName,
                             inwardCameraName}
                     .join(QLatin1Char(' '));
    }
    QStringList added;
};

} // namespace

// Spelled as the signals spell it, so that spies record the alerts.
Q_DECLARE_METATYPE(std::shared_ptr<sarvik::common::EventProjection>)
Q_DECLARE_METATYPE(OptionalIds)

class AlertsManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void alertsArriveInOrderWithTheirRecords();
    void alertsAreCountedByDoorsAndControllers_data();
    void alertsAreCountedByDoorsAndControllers();
    void dismissalClearsWhatNoHeldAlertNames();
    void noAlertIsLostWhenBatchesArriveDuringAFetch();
    void readersOnOtherThreadsAreNotBlockedBySignals();
    void aFailedFetchDropsItsIdsAndSyncingGoesOn();
    void servicesAreBoundPerSession();
    void theViewerShowsRecentDoorAlertsWithTheirCameras();
    void anUnboundViewerIsLoggedNotThrown();

private:
    // A manager of the session that follows the stored alerts.
    std::shared_ptr<AlertsManager> followingManager(std::shared_ptr<client::core::IAuthContext> session = {});
    // Stores the events in one transaction: one notice of their ids. A
    // door of 0 stores an event of the controller without a door.
    QList<int> storeEvents(const QList<int>& doors, bool alert = true);
    template <typename T>
    std::shared_ptr<T> stored(const std::function<void(T&)>& fill = {});
    void link(HandleType handle, const std::shared_ptr<db::Entity>& owner, const std::shared_ptr<db::Entity>& related);

    // The facades serve the clerk, who may read the monitoring page, where the
    // alerts belong, and view cameras, whose addresses the viewer needs.
    fixtures::ScreenFixture backend{{{QStringLiteral("IMonitoringPageVexa"), 1}, {QStringLiteral("ICamerasPage"), 1}}};
    int baseSubscriptions = 0;
    std::shared_ptr<AlertsManager> manager;
    // The installation: a front door with its status, a camera of its own,
    // a camera it shares with the back door, a map and a zone.
    int acu = 0;
    int front = 0;
    int back = 0;
    int status = 0;
    int soloCamera = 0;
    int sharedCamera = 0;
    int map = 0;
    int zone = 0;
    int user = 0;
};

void AlertsManagerTest::initTestCase()
{
    qRegisterMetaType<AlertPtr>();
    backend.start();
    if (!backend.isStarted())
        return;
    const auto named = [](const QString& name) { return [name](auto& e) { e.setName(name); }; };
    const auto frontDoor = stored<db::Door>(named(QStringLiteral("Front door")));
    const auto backDoor = stored<db::Door>(named(QStringLiteral("Back door")));
    const auto doorStatus = stored<db::DoorStatus>([](db::DoorStatus& s) { s.setCurrentMode(4); });
    const auto solo = stored<db::Camera>(named(QStringLiteral("Porch camera")));
    const auto shared = stored<db::Camera>(named(QStringLiteral("Hall camera")));
    const auto floor = stored<db::Map>(named(QStringLiteral("Ground floor")));
    const auto lobby = stored<db::AccessZone>(named(QStringLiteral("Lobby")));
    link(HandleType::DoorCurrentStatusRelation_DoorHandle, doorStatus, frontDoor);
    link(HandleType::DoorCameraRelation_CamerasHandle, frontDoor, solo);
    link(HandleType::DoorCameraRelation_CamerasHandle, frontDoor, shared);
    link(HandleType::DoorCameraRelation_CamerasHandle, backDoor, shared);
    link(HandleType::MapDoorRelation_DoorsHandle, floor, frontDoor);
    link(HandleType::ZoneDoorRelation_DoorsHandle, lobby, frontDoor);
    acu = stored<db::ACU>(named(QStringLiteral("Main controller")))->getId();
    front = frontDoor->getId();
    back = backDoor->getId();
    status = doorStatus->getId();
    soloCamera = solo->getId();
    sharedCamera = shared->getId();
    map = floor->getId();
    zone = lobby->getId();
    user = backend.storeUser(QStringLiteral("Ann"));
    baseSubscriptions = subscriptions();
    fixtures::useContainerWindowServices();
}

void AlertsManagerTest::cleanupTestCase()
{
    fixtures::dropWindowServices();
    manager.reset();
    backend.stop();
}

void AlertsManagerTest::cleanup()
{
    manager.reset();
    QTRY_COMPARE(subscriptions(), baseSubscriptions);
}

template <typename T>
std::shared_ptr<T> AlertsManagerTest::stored(const std::function<void(T&)>& fill)
{
    auto entity = std::static_pointer_cast<T>(backend.store().create(T::type));
    if (fill)
        fill(*entity);
    backend.store().persist(T::type, entity);
    return entity;
}

void AlertsManagerTest::link(HandleType handle, const std::shared_ptr<db::Entity>& owner,
                             const std::shared_ptr<db::Entity>& related)
{
    backend.store().linkRelation(handle, owner, related, nullptr);
}

std::shared_ptr<AlertsManager> AlertsManagerTest::followingManager(std::shared_ptr<client::core::IAuthContext> session)
{
    auto created =
        std::make_shared<AlertsManager>(tasks(), facade<common::IMonitorAPIService>(),
                                        facade<common::IEntitySignalService>(), session ? session : backend.warden);
    // Following starts with tasks: wait for the subscriptions they make, the alarms' and the full reload's.
    created->initialize();
    [&] { QTRY_COMPARE(subscriptions(), baseSubscriptions + 2); }();
    return created;
}

QList<int> AlertsManagerTest::storeEvents(const QList<int>& doors, bool alert)
{
    const QDateTime now = QDateTime::currentDateTime();
    QList<std::shared_ptr<db::Event>> events;
    for (int door : doors) {
        auto event = std::static_pointer_cast<db::Event>(backend.store().create(EntityType::Event));
        event->setCode(db::EventCode::SystemEvent1);
        event->setDeviceType(db::EventDeviceType::Controller);
        event->setIsAlert(alert);
        event->setAcuId(acu);
        event->setDoorId(door ? std::optional<int>(door) : std::nullopt);
        event->setUserId(user);
        event->setTime(now);
        event->setReceivedTime(now.addMSecs(10));
        events << event;
    }
    auto set = std::make_shared<common::DataSet>();
    set->addEntities({events.begin(), events.end()}, common::DataSet::createdTag + db::Event::typeName);
    backend.store().persistDataSet(set);
    QList<int> ids;
    for (const auto& event : events)
        ids << event->getId();
    return ids;
}

void AlertsManagerTest::alertsArriveInOrderWithTheirRecords()
{
    manager = followingManager();
    QSignalSpy added(manager->signalObject(), &client::core::details::IAlertsManagerMeta::alertAdded);
    QSignalSpy changed(manager->signalObject(), &client::core::details::IAlertsManagerMeta::alertsChanged);
    const QList<int> alerts = storeEvents({front, back, 0});
    const int passing = storeEvents({front}, false).first();

    QTRY_COMPARE(manager->alertCount(), 3);
    QCOMPARE(idsOf(added), sorted(alerts));
    QCOMPARE(changed.count(), 3);
    QCOMPARE(idsOf(manager->getAllAlerts()), sorted(alerts));
    QCOMPARE(manager->getFirstAlert()->eventId, sorted(alerts).first());
    QVERIFY(!manager->getAlert(passing));
    QCOMPARE(manager->getAlert(alerts.at(1))->doorId, std::optional<int>(back));
    QCOMPARE(manager->getAlert(alerts.at(2))->doorId, std::nullopt);

    // The statuses of the alerts' doors are kept as they arrived.
    const auto statuses = manager->getDoorStatuses();
    QCOMPARE(statuses.keys(), QList<int>{front});
    QCOMPARE(statuses.value(front)->getId(), status);
    QCOMPARE(statuses.value(front)->getCurrentMode(), 4);

    const QMap<EntityType, QList<int>> frontAlert{{EntityType::Event, {alerts.at(0)}},
                                                  {EntityType::ACU, {acu}},
                                                  {EntityType::Door, {front}},
                                                  {EntityType::User, {user}}};
    QCOMPARE(contentOf(*manager->getAlertAndEntities(alerts.at(0))), frontAlert);
    QVERIFY(manager->getAlertAndEntities(passing)->getEntities().isEmpty());

    const auto doorsAndCameras = manager->getDoorsAndCameras();
    const QMap<EntityType, QList<int>> doorsWithCameras{{EntityType::Door, {front, back}},
                                                        {EntityType::Camera, {soloCamera, sharedCamera}}};
    QCOMPARE(contentOf(*doorsAndCameras), doorsWithCameras);
    QCOMPARE(doorsAndCameras->getRelations().value(db::RelationType::DoorCameraRelation).size(), 3);
}

void AlertsManagerTest::alertsAreCountedByDoorsAndControllers_data()
{
    // Alerts on the front door, the back door and the controller alone.
    QTest::addColumn<OptionalIds>("doors");
    QTest::addColumn<OptionalIds>("controllers");
    QTest::addColumn<int>("count");
    QTest::newRow("no door list") << OptionalIds() << OptionalIds(QList<int>{}) << 3;
    QTest::newRow("no controller list") << OptionalIds(QList<int>{}) << OptionalIds() << 3;
    QTest::newRow("both empty") << OptionalIds(QList<int>{}) << OptionalIds(QList<int>{}) << 0;
    QTest::newRow("front door") << OptionalIds(QList<int>{front}) << OptionalIds(QList<int>{}) << 1;
    // A door alert does not count through its controller.
    QTest::newRow("controller") << OptionalIds(QList<int>{}) << OptionalIds(QList<int>{acu}) << 1;
    QTest::newRow("both doors and the controller")
        << OptionalIds(QList<int>{front, back}) << OptionalIds(QList<int>{acu}) << 3;
}

void AlertsManagerTest::alertsAreCountedByDoorsAndControllers()
{
    QFETCH(OptionalIds, doors);
    QFETCH(OptionalIds, controllers);
    QFETCH(int, count);
    manager = followingManager();
    const QList<int> alerts = storeEvents({front, back, 0});
    QTRY_COMPARE(manager->alertCount(), 3);

    QCOMPARE(manager->alertCountOnDoors(doors, controllers), count);
    QCOMPARE(idsOf(manager->getAlertsOnDoor(0)), QList<int>{alerts.at(2)});
    QCOMPARE(idsOf(manager->getAlertsOnDoor(back)), QList<int>{alerts.at(1)});
    QVERIFY(manager->hasAlertsOnDoor(0));
    QVERIFY(!manager->hasAlertsOnDoor(back + front + 1000));
}

void AlertsManagerTest::dismissalClearsWhatNoHeldAlertNames()
{
    manager = followingManager();
    QSignalSpy dismissed(manager->signalObject(), &client::core::details::IAlertsManagerMeta::alertDismissed);
    QSignalSpy changed(manager->signalObject(), &client::core::details::IAlertsManagerMeta::alertsChanged);
    const QList<int> alerts = storeEvents({front, front, back});
    QTRY_COMPARE(manager->alertCount(), 3);
    changed.clear();
    LogCapture log;

    // Another held alert still names the front door: everything stays.
    manager->dismissAlert(alerts.at(0));
    QCOMPARE(idsOf(dismissed), QList<int>{alerts.at(0)});
    QCOMPARE(removals(log),
             QStringList{QStringLiteral("[AlertManager] Removing related entities of alert %1").arg(alerts.at(0))});
    QCOMPARE(contentOf(*manager->getDoorsAndCameras()).value(EntityType::Door), (QList<int>{front, back}));

    // The last alert of the front door takes the door with it, with what no
    // other door of the store has; the controller and the user stay, as the
    // back door's alert names them.
    manager->dismissAlert(alerts.at(1));
    const QString ending = QStringLiteral("  - belonged to door %1").arg(front);
    QCOMPARE(removals(log).mid(1),
             (QStringList{QStringLiteral("[AlertManager] Removing related entities of alert %1").arg(alerts.at(1)),
                          QStringLiteral("[AlertManager]    Removing relative \"Door\" %1").arg(front),
                          QStringLiteral("[AlertManager]    Removing relative door status %1").arg(status) + ending,
                          QStringLiteral("[AlertManager]    Removing relative camera %1").arg(soloCamera) + ending,
                          QStringLiteral("[AlertManager]    Removing relative map %1").arg(map) + ending,
                          QStringLiteral("[AlertManager]    Removing relative zone %1").arg(zone) + ending}));
    const QMap<EntityType, QList<int>> backOnly{{EntityType::Door, {back}}, {EntityType::Camera, {sharedCamera}}};
    QCOMPARE(contentOf(*manager->getDoorsAndCameras()), backOnly);
    const QMap<EntityType, QList<int>> dismissedAlert{
        {EntityType::Event, {alerts.at(1)}}, {EntityType::ACU, {acu}}, {EntityType::User, {user}}};
    QCOMPARE(contentOf(*manager->getAlertAndEntities(alerts.at(1))), dismissedAlert);

    // An alert that is not held: only the attempt is logged.
    const int unknown = alerts.last() + 1000;
    manager->dismissAlert(unknown);
    QCOMPARE(log.containing(QStringLiteral("alert with id %1").arg(unknown)).size(), 1);
    QCOMPARE(dismissed.count(), 2);

    manager->dismissAllAlerts();
    QCOMPARE(manager->alertCount(), 0);
    QCOMPARE(idsOf(dismissed), alerts);
    QCOMPARE(changed.count(), 3);
    QVERIFY(manager->getDoorsAndCameras()->getEntities().isEmpty());
    const QMap<EntityType, QList<int>> eventOnly{{EntityType::Event, {alerts.at(2)}}};
    QCOMPARE(contentOf(*manager->getAlertAndEntities(alerts.at(2))), eventOnly);

    manager->reset();
    QCOMPARE(changed.count(), 3);
    QVERIFY(manager->getAlertAndEntities(alerts.at(0))->getEntities().isEmpty());
    QVERIFY(manager->getDoorStatuses().isEmpty());
}

void AlertsManagerTest::noAlertIsLostWhenBatchesArriveDuringAFetch()
{
    manager = followingManager();
    QSignalSpy added(manager->signalObject(), &client::core::details::IAlertsManagerMeta::alertAdded);
    // A notice of a user stored after the alerts tells that the manager has
    // heard of them all: notices go out one after another, in commit order.
    common::CallbackHolder holder(true);
    int usersStored = 0;
    const auto usersHeard = common::Callback<QList<int>>::create(
        &holder, [&usersStored](const QList<int>&) { ++usersStored; }, holder.provideContext());
    QCOMPARE(ProgramHarness::failureOf(facade<common::IEntitySignalService>()->listenEntitiesPersisted(
                 usersHeard, EntityType::User, common::ConstantPredicate::All)),
             QString());
    LogCapture log;

    // Every worker waits, so the first fetch stays queued while the later
    // batches are heard.
    QSemaphore started;
    QSemaphore release;
    const int workers = tasks()->maxThreadCount();
    for (int i = 0; i < workers; ++i) {
        tasks()
            ->createTask([&](std::shared_ptr<qorb::common::AsyncTask>) {
                started.release();
                release.acquire();
            })
            ->runUnmanaged();
    }
    QVERIFY(started.tryAcquire(workers, 10000));
    const QList<int> first = storeEvents({front});
    const QList<int> second = storeEvents({back, 0});
    const QList<int> third = storeEvents({front});
    backend.storeUser(QStringLiteral("Bob"));
    QTRY_COMPARE(usersStored, 1);
    release.release(workers);

    QTRY_COMPARE(manager->alertCount(), 4);
    QCOMPARE(idsOf(added), first + sorted(second) + third);
    // One further fetch asked for both later batches together.
    const QStringList continued = log.containing(QStringLiteral("[AlertManager] Continue syncing with ids"));
    QCOMPARE(continued.size(), 1);
    QCOMPARE(idsIn(continued.first()), sorted(second + third));
    QTRY_COMPARE(log.containing(QStringLiteral("[AlertManager] Sync finished")).size(), 1);
}

void AlertsManagerTest::readersOnOtherThreadsAreNotBlockedBySignals()
{
    manager = followingManager();
    // What a reader on another thread got while each signal was delivered;
    // -1 when it was still waiting after two seconds.
    QList<int> counts;
    // A waiting reader is let go only at the end, when nothing holds the lock.
    std::vector<std::future<int>> readers;
    const auto readElsewhere = [this, &counts, &readers] {
        readers.push_back(std::async(std::launch::async, [this] { return manager->alertCount(); }));
        auto& count = readers.back();
        counts << (count.wait_for(std::chrono::seconds(2)) == std::future_status::ready ? count.get() : -1);
    };
    connect(manager->signalObject(), &client::core::details::IAlertsManagerMeta::alertAdded, this, readElsewhere);
    connect(manager->signalObject(), &client::core::details::IAlertsManagerMeta::alertDismissed, this, readElsewhere);
    const QList<int> alerts = storeEvents({front, back});
    QTRY_COMPARE(manager->alertCount(), 2);
    manager->dismissAlert(alerts.at(0));
    QCOMPARE(counts, (QList<int>{2, 2, 1}));
}

void AlertsManagerTest::aFailedFetchDropsItsIdsAndSyncingGoesOn()
{
    auto session = std::make_shared<FixedAuthContext>(QStringLiteral("ended-session"), backend.warden->name);
    manager = followingManager(session);
    LogCapture log;
    const QList<int> refused = storeEvents({front, back});

    const QString error = QStringLiteral("[AlertManager] Error occurred during downloading alert data for event ids:");
    QTRY_COMPARE(log.containing(QStringLiteral("[AlertManager] Error")).size(), 1);
    QVERIFY(log.containing(QStringLiteral("[AlertManager] Error")).first().startsWith(error));
    QCOMPARE(idsIn(log.containing(error).first()), sorted(refused));
    QTRY_COMPARE(log.containing(QStringLiteral("[AlertManager] Sync finished")).size(), 1);
    QCOMPARE(manager->alertCount(), 0);

    // The refused ids are not asked for again; the next alert is.
    session->token = backend.warden->token;
    const int accepted = storeEvents({front}).first();
    QTRY_COMPARE(manager->alertCount(), 1);
    QCOMPARE(manager->getFirstAlert()->eventId, accepted);
    QCOMPARE(log.containing(QStringLiteral("[AlertManager] Syncing with ids")).size(), 2);
}

void AlertsManagerTest::servicesAreBoundPerSession()
{
    auto* injector = client::InjectorHelper::getInstance();
    injector->enterSessionScope();
    const auto alertsManager = injector->get<IAlertsManager>();
    QVERIFY(std::dynamic_pointer_cast<AlertsManager>(alertsManager));
    QCOMPARE(injector->get<IAlertsManager>(), alertsManager);
    QVERIFY(std::dynamic_pointer_cast<client::core::DockableWidgetManager>(
        injector->get<client::core::IDockableWidgetManager>()));
    QVERIFY(std::dynamic_pointer_cast<client::core::PersonTrackingOpener>(
        injector->get<client::core::IPersonTrackingOpener>()));
    injector->exitScope();
    injector->enterSessionScope();
    QVERIFY(injector->get<IAlertsManager>() != alertsManager);
    injector->exitScope();
}

void AlertsManagerTest::theViewerShowsRecentDoorAlertsWithTheirCameras()
{
    // A gate with an inward and an outward camera shown on alerts, and one that is not.
    auto& store = backend.store();
    const auto gate = stored<db::Door>([](db::Door& d) { d.setName(QStringLiteral("Gate")); });
    const auto camera = [&](const QString& name, int direction, bool shown) {
        const auto made = stored<db::Camera>([&](db::Camera& c) {
            c.setName(name);
            c.setRtspUrl(QStringLiteral("rtsp://") + name);
        });
        auto relation =
            std::static_pointer_cast<db::DoorCameraRelation>(db::createRelation(db::RelationType::DoorCameraRelation));
        relation->setDirection(db::DoorCameraRelationDirection(direction));
        relation->setShowOnAlert(shown);
        store.linkRelation(HandleType::DoorCameraRelation_CamerasHandle, gate, made, relation);
    };
    camera(QStringLiteral("in"), 1, true);
    camera(QStringLiteral("out"), -1, true);
    camera(QStringLiteral("hidden"), 1, false);
    client::UIFactory::dockableWidgetBindings[typeid(common::IAlertViewer)] =
        [](client::UIFactory::WidgetTaskManager*, const qorb::any&) { return new AlertViewer; };
    auto* injector = client::InjectorHelper::getInstance();
    injector->enterSessionScope(); // the viewer's window shows the session's alerts
    const auto closeWindows = qScopeGuard([injector] {
        client::UIFactory::dockableWidgetBindings.erase(typeid(common::IAlertViewer));
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<client::PageContainerWidget*>(window))
                delete window;
        }
        injector->exitScope();
    });
    manager = followingManager();

    // The first alert opens the window; later ones of the gate reach it.
    const int opening = storeEvents({gate->getId()}).first();
    QTRY_COMPARE(manager->alertCount(), 1);
    QCOMPARE(client::UIFactory::getExternalWindowCount<common::IAlertViewer>(), 1);
    AlertViewer* viewer = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* container = qobject_cast<client::PageContainerWidget*>(window)) {
            viewer = dynamic_cast<AlertViewer*>(container->page());
            QCOMPARE(container->windowTitle(), QStringLiteral("Alert viewer"));
        }
    }
    QVERIFY(viewer);
    QVERIFY(viewer->added.isEmpty());
    const int shown = storeEvents({gate->getId()}).first();
    storeEvents({back, 0});
    QTRY_COMPARE(manager->alertCount(), 4);
    QCOMPARE(viewer->added, QStringList{QStringLiteral("%1 rtsp://out rtsp://in out in").arg(shown)});
    QVERIFY(opening < shown);

    // An open window is neither opened again nor raised.
    manager->openAlertViewer();
    QCOMPARE(client::UIFactory::getExternalWindowCount<common::IAlertViewer>(), 1);
}

void AlertsManagerTest::anUnboundViewerIsLoggedNotThrown()
{
    manager = followingManager();
    LogCapture log;
    manager->openAlertViewer();
    QCOMPARE(client::UIFactory::getExternalWindowCount<common::IAlertViewer>(), 0);
    QCOMPARE(log.containing(QStringLiteral("Unbound DockableWidget requested")).size(), 1);
}

QTEST_MAIN(AlertsManagerTest)
#include "tst_AlertsManager.moc"
