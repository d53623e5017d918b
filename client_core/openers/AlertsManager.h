#pragma once

#include "porvane_client_core_export.h"
#include "session/IAlertsManager.h"

#include "qorb/common/TaskManager.h"
#include "sarvik/common/CallbackHolder.h"
#include "sarvik/db/EntityType.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>
#include <mutex>

class QWidget;

namespace qorb::common {
class AsyncTaskService;
}

namespace sarvik::common {
class IEntitySignalService;
class IMonitorAPIService;
struct AlertsManagerData;
} // namespace sarvik::common

namespace sarvik::db {
class Door;
class Entity;
} // namespace sarvik::db

namespace sarvik::client {
class EntityManager;
} // namespace sarvik::client

namespace sarvik::client::core {

class IAuthContext;

// Follows the alert events the store keeps, fetches each with the entities
// around it, and holds them until they are dismissed. One fetch runs at a
// time: ids announced meanwhile wait and go together in the next one.
// Continuations and callbacks arrive on the main thread, but any thread may
// read; every field is guarded by one recursive mutex, and signals and
// overridable calls happen only once it is released.
class PORVANE_CLIENT_CORE_EXPORT AlertsManager : public QObject,
                                                 public qorb::common::TaskManager<qorb::common::CancellableOnly>,
                                                 public IAlertsManager,
                                                 public sarvik::common::CallbackHolder
{
    Q_OBJECT

public:
    AlertsManager(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                  std::shared_ptr<sarvik::common::IMonitorAPIService> monitorService,
                  std::shared_ptr<sarvik::common::IEntitySignalService> entitySignalService,
                  std::shared_ptr<IAuthContext> authContext);
    ~AlertsManager() override;

    int alertCount() const override;
    AlertPtr getFirstAlert() override;
    AlertPtr getAlert(int eventId) override;
    QList<AlertPtr> getAllAlerts() override;
    std::shared_ptr<sarvik::common::DataSet> getAlertAndEntities(int eventId) override;
    QMap<int, std::shared_ptr<sarvik::db::DoorStatus>> getDoorStatuses() override;
    void dismissAlert(int eventId) override;
    void dismissAllAlerts() override;
    int alertCountOnDoors(const std::optional<QList<int>>& doorIds,
                          const std::optional<QList<int>>& secondIds) override;
    bool hasAlertsOnDoor(int doorId) override;
    void dismissAlertsFromDoor(int doorId) override;
    QList<AlertPtr> getAlertsOnDoor(int doorId) override;
    std::shared_ptr<sarvik::common::DataSet> getDoorsAndCameras() override;
    void initialize() override;
    void reset() override;
    void openAlertViewer() override;
    void handleViewerOnNewAlert(AlertPtr alert) override;
    // Whether the listener of the latest initialize stands: alarms stored
    // before then are not announced to this manager.
    bool isFollowing() const;

private slots:
    // Starts one fetch for exactly these ids.
    void onEventReceived(QList<int> eventIds);

private:
    using Lock = std::lock_guard<std::recursive_mutex>;
    using EntityPtr = std::shared_ptr<sarvik::db::Entity>;

    void onAlertsPersisted(const QList<int>& eventIds);
    void onDataReceived(const sarvik::common::AlertsManagerData& data, const QList<int>& requested);
    void onFetchEnded(const QList<int>& requested, bool success);
    void mergeAlertEntities(const std::shared_ptr<sarvik::common::DataSet>& dataSet);
    void indexRelatedEntities(const sarvik::common::EventProjection& alert);
    // The held alerts the predicate accepts, in ascending event id.
    QList<AlertPtr> alertsWhere(const std::function<bool(const AlertPtr&)>& accepts) const;
    void removeAlertEntities(int eventId);
    void removeRelatedEntity(sarvik::db::EntityType type, std::optional<int> id,
                             const std::function<void(const EntityPtr&)>& cleanup = {});
    void removeDoorRelatives(const std::shared_ptr<sarvik::db::Door>& door);

    const std::shared_ptr<sarvik::common::IMonitorAPIService> monitorService;
    const std::shared_ptr<sarvik::common::IEntitySignalService> entitySignalService;
    const std::shared_ptr<IAuthContext> authContext;

    // Guards every field below.
    mutable std::recursive_mutex mutex;
    // Every entity and relation that came with the alerts.
    const std::shared_ptr<EntityManager> alertEntities;
    // Type -> entity id -> the held alerts that name the entity.
    QMap<sarvik::db::EntityType, QMap<int, QSet<int>>> alertsByRelatedEntity;
    QMap<int, AlertPtr> alerts;
    QMap<int, std::shared_ptr<sarvik::db::DoorStatus>> doorStatuses;
    // Never moves backwards.
    QDateTime newestAlertTime;
    // Announced and not yet settled, in arrival order, duplicates kept.
    QList<int> pendingEventIds;
    bool syncing = false;
    bool following = false;
    // Deletes itself when closed, which clears the pointer. Main thread only.
    QPointer<QWidget> alertViewerWindow;
};

} // namespace sarvik::client::core
