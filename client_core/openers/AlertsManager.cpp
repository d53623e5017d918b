#include "openers/AlertsManager.h"

#include "CoreLogging.h"
#include "entitymanager/EntityManager.h"
#include "helpers/EventHelper.h"
#include "session/IAuthContext.h"
#include "ui/UndockedWindow.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/SubjectPredicate.h"
#include "sarvik/common/dto/AlertsManagerData.h"
#include "sarvik/common/dto/EventProjection.h"
#include "sarvik/common/ui/IAlertViewer.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorCameraRelation.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/Map.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorktimeTerminal.h"

#include <QDebug>
#include <QScopeGuard>

#include <stdexcept>
#include <tuple>

namespace sarvik::client::core {

using sarvik::common::DataSet;
using sarvik::common::EntityQueryMethod;
using sarvik::common::EventProjection;
using sarvik::common::Predicate;
using sarvik::db::EntityType;
using sarvik::db::RelationType;

namespace {

// Look-ups in the alert store see current entities only.
constexpr EntityQueryMethod StoreQuery = EntityQueryMethod::Current;

// The entity types an alert names, with the event's id of each, in the
// order the related entities are gathered and removed.
struct RelatedType
{
    EntityType type;
    std::optional<int> EventProjection::*alertId;
    std::optional<int> (sarvik::db::Event::*eventId)() const;
};

const RelatedType relatedTypes[] = {
    {EntityType::ACU, &EventProjection::controllerId, &sarvik::db::Event::getAcuId},
    {EntityType::WorktimeTerminal, &EventProjection::terminalId, &sarvik::db::Event::getTerminalId},
    {EntityType::Door, &EventProjection::doorId, &sarvik::db::Event::getDoorId},
    {EntityType::User, &EventProjection::userId, &sarvik::db::Event::getUserId},
};

// The others of the door's doors, seen from one of its relatives through the handle.
Predicate otherDoors(const sarvik::db::Door& door, sarvik::db::HandleType handle)
{
    return Predicate(Predicate::NotEqual, sarvik::db::Door::Id, door.getId()).inContext(handle);
}

} // namespace

AlertsManager::AlertsManager(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                             std::shared_ptr<sarvik::common::IMonitorAPIService> monitorService,
                             std::shared_ptr<sarvik::common::IEntitySignalService> entitySignalService,
                             std::shared_ptr<IAuthContext> authContext)
    : QObject(nullptr), qorb::common::TaskManager<qorb::common::CancellableOnly>(std::move(taskService)),
      sarvik::common::CallbackHolder(true), monitorService(std::move(monitorService)),
      entitySignalService(std::move(entitySignalService)), authContext(std::move(authContext)),
      alertEntities(std::make_shared<EntityManager>())
{
    alertEntities->setAsOwnerOfEntities(true);
}

AlertsManager::~AlertsManager() = default;

void AlertsManager::initialize()
{
    {
        const Lock lock(mutex);
        newestAlertTime = QDateTime::currentDateTime();
        syncing = false;
        following = false;
    }
    const auto callback = sarvik::common::Callback<QList<int>>::create(
        this, [this](const QList<int>& eventIds) { onAlertsPersisted(eventIds); }, provideContext());
    const sarvik::common::SubjectPredicate<sarvik::db::Event> isAlert(Predicate::Equal, sarvik::db::Event::IsAlert,
                                                                      true);
    const auto listening = entitySignalService->listenEntitiesPersisted(callback, EntityType::Event, isAlert);
    listening->onEnded(this, [this](std::shared_ptr<qorb::common::AsyncTask>, bool success) {
        const Lock lock(mutex);
        following = success;
        if (!success)
            qCCritical(lcPorvaneCore) << "[AlertManager] Alerts cannot be followed";
    });
    listening->runUnmanaged();
    // Changes were missed: the held alerts' doors, users and statuses are fetched anew.
    const auto reloaded = sarvik::common::Callback<void>::create(
        this,
        [this] {
            QList<int> held;
            {
                const Lock lock(mutex);
                held = alerts.keys();
            }
            onAlertsPersisted(held);
        },
        provideContext());
    entitySignalService->listenFullReload(reloaded)->runUnmanaged();
}

bool AlertsManager::isFollowing() const
{
    const Lock lock(mutex);
    return following;
}

void AlertsManager::reset()
{
    const Lock lock(mutex);
    alertEntities->clear();
    doorStatuses.clear();
    alerts.clear();
    alertsByRelatedEntity.clear();
}

void AlertsManager::onAlertsPersisted(const QList<int>& eventIds)
{
    if (eventIds.isEmpty())
        return;
    const Lock lock(mutex);
    pendingEventIds += eventIds;
    if (!syncing) {
        syncing = true;
        onEventReceived(eventIds);
    }
}

void AlertsManager::onEventReceived(QList<int> eventIds)
{
    if (eventIds.isEmpty())
        return;
    qCDebug(lcPorvaneCore) << "[AlertManager] Syncing with ids" << eventIds;
    QDateTime newest;
    {
        const Lock lock(mutex);
        newest = newestAlertTime;
    }
    const auto fetch = monitorService->getDataForAlertsManager(authContext->getCallerContext(), std::nullopt, eventIds,
                                                               true, QDateTime::currentDateTime().addDays(-7), newest);
    // The manager may be gone by the time a continuation is delivered.
    fetch->onFinished(this,
                      [this, eventIds](sarvik::common::AlertsManagerData data) { onDataReceived(data, eventIds); });
    fetch->onEnded(this, [this, eventIds](std::shared_ptr<qorb::common::AsyncTask>, bool success) {
        onFetchEnded(eventIds, success);
    });
    fetch->runManaged(this);
}

void AlertsManager::onDataReceived(const sarvik::common::AlertsManagerData& data, const QList<int>& requested)
{
    QList<AlertPtr> added;
    {
        const Lock lock(mutex);
        qCDebug(lcPorvaneCore) << "[AlertManager] Data received for ids" << requested;
        mergeAlertEntities(data.dataSet_);
        for (auto it = data.doorStatuses_.cbegin(); it != data.doorStatuses_.cend(); ++it)
            doorStatuses.insert(it.key(), it.value());
        for (const EventProjection& projection : data.events_) {
            const int id = projection.eventId;
            if (alerts.contains(id) || !pendingEventIds.contains(id))
                continue;
            if (projection.secondTime.isValid() && projection.secondTime > newestAlertTime)
                newestAlertTime = projection.secondTime;
            const auto alert = std::make_shared<EventProjection>(projection);
            alerts.insert(id, alert);
            added << alert;
            pendingEventIds.removeAll(id);
            indexRelatedEntities(*alert);
        }
    }
    for (const AlertPtr& alert : qAsConst(added)) {
        qCDebug(lcPorvaneCore) << "[AlertManager] Added alert" << alert->eventId;
        handleViewerOnNewAlert(alert);
        emit signalObject()->alertAdded(alert);
    }
}

void AlertsManager::onFetchEnded(const QList<int>& requested, bool success)
{
    const Lock lock(mutex);
    for (int id : requested)
        pendingEventIds.removeAll(id);
    if (!success)
        qCCritical(lcPorvaneCore) << "[AlertManager] Error occurred during downloading alert data for event ids:"
                                  << requested;
    if (pendingEventIds.isEmpty()) {
        qCDebug(lcPorvaneCore) << "[AlertManager] Sync finished";
        syncing = false;
    } else {
        qCDebug(lcPorvaneCore) << "[AlertManager] Continue syncing with ids" << pendingEventIds;
        onEventReceived(pendingEventIds);
    }
}

void AlertsManager::indexRelatedEntities(const EventProjection& alert)
{
    for (const RelatedType& related : relatedTypes) {
        if (const std::optional<int> id = alert.*related.alertId)
            alertsByRelatedEntity[related.type][*id].insert(alert.eventId);
    }
}

void AlertsManager::mergeAlertEntities(const std::shared_ptr<DataSet>& dataSet)
{
    if (!dataSet)
        return;
    const Lock lock(mutex);
    alertEntities->beginMassChange();
    const auto endMassChange = qScopeGuard([this] { alertEntities->endMassChange(); });
    const EntityManager::EntityUpdate importEntity = [](const EntityPtr& held, const EntityPtr& incoming) {
        held->importFieldsFrom(*incoming, true);
    };
    const EntityManager::RelationUpdate importRelation =
        [](const EntityManager::RelationPtr& held, const EntityManager::RelationPtr& incoming) { *held = *incoming; };
    for (EntityType type :
         {EntityType::Event, EntityType::Door, EntityType::DoorStatus, EntityType::Camera, EntityType::Map,
          EntityType::AccessZone, EntityType::User, EntityType::ACU, EntityType::WorktimeTerminal})
        alertEntities->mergeEntities(type, dataSet, false, importEntity);
    struct RelationMerge
    {
        RelationType type;
        EntityType first;
        EntityType second;
        bool firstComplete;
        bool secondComplete;
    };
    for (const RelationMerge& merge : {
             RelationMerge{RelationType::DoorCurrentStatusRelation, EntityType::DoorStatus, EntityType::Door, true,
                           true},
             RelationMerge{RelationType::DoorCameraRelation, EntityType::Door, EntityType::Camera, true, false},
             RelationMerge{RelationType::MapDoorRelation, EntityType::Map, EntityType::Door, false, true},
             RelationMerge{RelationType::ZoneDoorRelation, EntityType::AccessZone, EntityType::Door, false, true},
             RelationMerge{RelationType::WorktimeTerminalCameraRelation, EntityType::WorktimeTerminal,
                           EntityType::Camera, true, true},
         })
        alertEntities->mergeRelations(merge.type, merge.first, merge.second, dataSet, merge.firstComplete,
                                      merge.secondComplete, importRelation);
}

int AlertsManager::alertCount() const
{
    const Lock lock(mutex);
    return alerts.size();
}

IAlertsManager::AlertPtr AlertsManager::getFirstAlert()
{
    const Lock lock(mutex);
    return alerts.isEmpty() ? nullptr : alerts.first();
}

IAlertsManager::AlertPtr AlertsManager::getAlert(int eventId)
{
    const Lock lock(mutex);
    return alerts.value(eventId);
}

QList<IAlertsManager::AlertPtr> AlertsManager::getAllAlerts()
{
    const Lock lock(mutex);
    return alerts.values();
}

QList<IAlertsManager::AlertPtr> AlertsManager::alertsWhere(const std::function<bool(const AlertPtr&)>& accepts) const
{
    const Lock lock(mutex);
    QList<AlertPtr> accepted;
    for (const AlertPtr& alert : alerts) {
        if (accepts(alert))
            accepted << alert;
    }
    return accepted;
}

QList<IAlertsManager::AlertPtr> AlertsManager::getAlertsOnDoor(int doorId)
{
    return alertsWhere([doorId](const AlertPtr& alert) { return alert->doorId.value_or(0) == doorId; });
}

bool AlertsManager::hasAlertsOnDoor(int doorId)
{
    return !getAlertsOnDoor(doorId).isEmpty();
}

int AlertsManager::alertCountOnDoors(const std::optional<QList<int>>& doorIds,
                                     const std::optional<QList<int>>& secondIds)
{
    return alertsWhere([&](const AlertPtr& alert) { return EventHelper::shouldShowEvent(doorIds, secondIds, alert); })
        .size();
}

QMap<int, std::shared_ptr<sarvik::db::DoorStatus>> AlertsManager::getDoorStatuses()
{
    const Lock lock(mutex);
    return doorStatuses;
}

std::shared_ptr<DataSet> AlertsManager::getAlertAndEntities(int eventId)
{
    auto dataSet = std::make_shared<DataSet>();
    const Lock lock(mutex);
    const auto event = alertEntities->getById<sarvik::db::Event>(eventId, StoreQuery);
    if (!event)
        return dataSet;
    DataSet::EntitySet entities{event};
    for (const RelatedType& related : relatedTypes) {
        const std::optional<int> id = ((*event).*related.eventId)();
        if (id && *id > 0) {
            if (const EntityPtr entity = alertEntities->getById(related.type, *id, StoreQuery))
                entities << entity;
        }
    }
    dataSet->addEntities(entities);
    return dataSet;
}

std::shared_ptr<DataSet> AlertsManager::getDoorsAndCameras()
{
    auto dataSet = std::make_shared<DataSet>();
    const Lock lock(mutex);
    DataSet::EntitySet doors;
    DataSet::RelationSet links;
    for (const auto& door : alertEntities->getAll<sarvik::db::Door>(StoreQuery)) {
        doors << door;
        for (const auto& [camera, relation] : door->getCameras<1>(StoreQuery)) {
            if (camera && relation)
                links << sarvik::common::RelationWithKeys(relation->clone(), door->getId(), camera->getId());
        }
    }
    DataSet::EntitySet cameras;
    for (const auto& camera : alertEntities->getAll<sarvik::db::Camera>(StoreQuery))
        cameras << camera;
    dataSet->addEntities(doors);
    dataSet->addEntities(cameras);
    dataSet->addRelations(links);
    return dataSet;
}

void AlertsManager::dismissAlert(int eventId)
{
    qCDebug(lcPorvaneCore) << "[AlertManager] Dismissing alert with id" << eventId;
    AlertPtr alert;
    {
        const Lock lock(mutex);
        alert = alerts.take(eventId);
        for (auto& byId : alertsByRelatedEntity) {
            for (auto& eventIds : byId)
                eventIds.remove(eventId);
        }
    }
    removeAlertEntities(eventId);
    if (!alert)
        return;
    qCDebug(lcPorvaneCore) << "[AlertManager] Alert dismissed with id" << eventId;
    emit signalObject()->alertDismissed(alert);
}

void AlertsManager::dismissAlertsFromDoor(int doorId)
{
    for (const AlertPtr& alert : getAlertsOnDoor(doorId))
        dismissAlert(alert->eventId);
}

void AlertsManager::dismissAllAlerts()
{
    for (const AlertPtr& alert : getAllAlerts())
        dismissAlert(alert->eventId);
}

void AlertsManager::removeAlertEntities(int eventId)
{
    const Lock lock(mutex);
    const auto event = alertEntities->getById<sarvik::db::Event>(eventId, StoreQuery);
    if (!event)
        return;
    qCDebug(lcPorvaneCore) << "[AlertManager] Removing related entities of alert" << eventId;
    for (const RelatedType& related : relatedTypes) {
        std::function<void(const EntityPtr&)> cleanup;
        if (related.type == EntityType::Door)
            cleanup = [this](const EntityPtr& door) {
                removeDoorRelatives(std::static_pointer_cast<sarvik::db::Door>(door));
            };
        removeRelatedEntity(related.type, ((*event).*related.eventId)(), cleanup);
    }
}

void AlertsManager::removeRelatedEntity(EntityType type, std::optional<int> id,
                                        const std::function<void(const EntityPtr&)>& cleanup)
{
    if (!id)
        return;
    const EntityPtr entity = alertEntities->getById(type, *id, StoreQuery);
    if (!entity || !alertsByRelatedEntity.value(type).value(*id).isEmpty())
        return;
    qCDebug(lcPorvaneCore) << "[AlertManager]    Removing relative" << sarvik::db::toString(type) << *id;
    if (cleanup)
        cleanup(entity);
    entity->remove();
}

void AlertsManager::removeDoorRelatives(const std::shared_ptr<sarvik::db::Door>& door)
{
    const char* const ending = " - belonged to door";
    if (const auto status = door->getCurrentStatus(StoreQuery)) {
        qCDebug(lcPorvaneCore) << "[AlertManager]    Removing relative door status" << status->getId() << ending
                               << door->getId();
        status->remove();
    }
    for (const auto& camera : door->getCameras(StoreQuery)) {
        if (camera->getDoorCount(otherDoors(*door, sarvik::db::HandleType::DoorCameraRelation_DoorsHandle)) == 0) {
            qCDebug(lcPorvaneCore) << "[AlertManager]    Removing relative camera" << camera->getId() << ending
                                   << door->getId();
            camera->remove();
        }
    }
    if (const auto map = door->getMap(StoreQuery)) {
        if (map->getDoorCount(otherDoors(*door, sarvik::db::HandleType::MapDoorRelation_DoorsHandle)) == 0) {
            qCDebug(lcPorvaneCore) << "[AlertManager]    Removing relative map" << map->getId() << ending
                                   << door->getId();
            map->remove();
        }
    }
    for (const auto& zone : door->getZones(StoreQuery)) {
        if (zone->getDoorCount(otherDoors(*door, sarvik::db::HandleType::ZoneDoorRelation_DoorsHandle)) == 0) {
            qCDebug(lcPorvaneCore) << "[AlertManager]    Removing relative zone" << zone->getId() << ending
                                   << door->getId();
            zone->remove();
        }
    }
}

void AlertsManager::openAlertViewer()
{
    if (alertViewerWindow)
        return;
    const QString title = tr("Alert viewer");
    try {
        alertViewerWindow =
            undockedwindow::create<sarvik::common::IAlertViewer>(title, {static_cast<QWidget*>(nullptr)});
    } catch (const std::runtime_error& error) {
        // No viewer is registered: a new alert must not end the event loop.
        qCWarning(lcPorvaneCore) << "[AlertManager] Alert viewer not opened:" << error.what();
        return;
    }
    alertViewerWindow->setWindowTitle(title);
    alertViewerWindow->show();
    alertViewerWindow->activateWindow();
}

void AlertsManager::handleViewerOnNewAlert(AlertPtr alert)
{
    const bool recentDoorAlert =
        alert && alert->doorId.value_or(0) != 0 && alert->time >= QDateTime::currentDateTime().addSecs(-600);
    if (!recentDoorAlert)
        return;
    const auto doorsAndCameras = getDoorsAndCameras();
    if (!doorsAndCameras)
        return;
    // Stream address and name of the door's camera shown on alerts, by
    // direction: outward (-1) first, then inward (1).
    QString streams[2];
    QString names[2];
    for (const auto& link : doorsAndCameras->getRelations().value(RelationType::DoorCameraRelation)) {
        const auto relation = std::dynamic_pointer_cast<sarvik::db::DoorCameraRelation>(link.relation);
        if (!relation || !relation->getShowOnAlert() || link.firstId != *alert->doorId)
            continue;
        const auto door = doorsAndCameras->get<sarvik::db::Door>(link.firstId);
        const auto camera = doorsAndCameras->get<sarvik::db::Camera>(link.secondId);
        const int direction = int(relation->getDirection());
        if (!door || !camera || (direction != 1 && direction != -1))
            continue;
        const int index = direction == 1 ? 1 : 0;
        streams[index] = camera->getRtspUrl();
        names[index] = camera->getName();
    }
    if (streams[0].isEmpty() && streams[1].isEmpty())
        return;
    if (!alertViewerWindow) {
        openAlertViewer();
        return;
    }
    if (auto* viewer = dynamic_cast<sarvik::common::IAlertViewer*>(undockedwindow::panelOf(alertViewerWindow)))
        viewer->addAlert(*alert, streams[0], streams[1], names[0], names[1]);
    alertViewerWindow->activateWindow();
}

} // namespace sarvik::client::core
