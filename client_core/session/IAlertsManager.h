#pragma once

#include "porvane_client_core_export.h"
#include "session/ITypedClientCoreService.h"
#include "session/details/IAlertsManagerMeta.h"

#include <QList>
#include <QMap>

#include <memory>
#include <optional>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::db {
class DoorStatus;
}

namespace sarvik::client::core {

// The session's open alarms: alert events with the entities around them,
// kept in step with the store. Safe to call from any thread; signals are
// emitted outside the manager's lock.
class PORVANE_CLIENT_CORE_EXPORT IAlertsManager
    : public ITypedClientCoreService<IAlertsManager, details::IAlertsManagerMeta>
{
public:
    using AlertPtr = std::shared_ptr<sarvik::common::EventProjection>;

    ~IAlertsManager() override;

    virtual int alertCount() const = 0;
    virtual AlertPtr getFirstAlert() = 0;
    virtual AlertPtr getAlert(int eventId) = 0;
    virtual QList<AlertPtr> getAllAlerts() = 0;
    virtual std::shared_ptr<sarvik::common::DataSet> getAlertAndEntities(int eventId) = 0;
    virtual QMap<int, std::shared_ptr<sarvik::db::DoorStatus>> getDoorStatuses() = 0;
    virtual void dismissAlert(int eventId) = 0;
    virtual void dismissAllAlerts() = 0;
    virtual int alertCountOnDoors(const std::optional<QList<int>>& doorIds,
                                  const std::optional<QList<int>>& secondIds) = 0;
    virtual bool hasAlertsOnDoor(int doorId) = 0;
    virtual void dismissAlertsFromDoor(int doorId) = 0;
    virtual QList<AlertPtr> getAlertsOnDoor(int doorId) = 0;
    virtual std::shared_ptr<sarvik::common::DataSet> getDoorsAndCameras() = 0;
    // Starts following stored alert events; once per session, after log-in.
    virtual void initialize() = 0;
    // Forgets every alert and every related entity.
    virtual void reset() = 0;
    virtual void openAlertViewer() = 0;
    virtual void handleViewerOnNewAlert(AlertPtr alert) = 0;
};

} // namespace sarvik::client::core
