#pragma once

#include "sarvik/backend/store/BackendClock.h"

#include "sarvik/db/EntityType.h"

#include <QMap>
#include <QPair>
#include <QString>

#include <QObject>

#include <functional>
#include <memory>

namespace sarvik::backend {

class StoreEntityService;

// What the dashboard's notifications count, read from the store at every
// call (nothing is cached, so another workstation's changes show at once).
// Times are the backend clock's.
class DashboardNotificationStore
{
public:
    // The number of controllers something waits to be uploaded to.
    using PendingUploads = std::function<int()>;

    DashboardNotificationStore(std::shared_ptr<StoreEntityService> store, BackendClock now);

    // Active users (guests left out) whose validity ended, and those whose
    // validity ends within a month from now.
    QPair<int, int> expiredUsers() const;
    // Temporary and visitor cards whose validity ended a week ago or earlier.
    QPair<int, int> expiredCards() const;
    // Active controllers and terminals flagged for a firmware upgrade, by
    // entity type; types without one are left out.
    QMap<db::EntityType, int> firmwareUpgrades() const;
    // Active controllers whose last known communication is troubled
    // (offline, receive or transmit problems, discovery or heartbeat only).
    QMap<db::EntityType, int> communicationTroubles() const;
    // The newer release the release history names; empty when the running
    // version is the newest.
    static QString softwareUpgrade();

    // Calls notify, in the committing thread, after every commit that may
    // change a count: users, cards and their types, controllers, their
    // statuses, terminals, the system settings (the upload folder). The
    // connections end with context.
    static void watchChanges(StoreEntityService& store, QObject* context, std::function<void()> notify);

private:
    std::shared_ptr<StoreEntityService> _store;
    BackendClock _now;
};

} // namespace sarvik::backend
