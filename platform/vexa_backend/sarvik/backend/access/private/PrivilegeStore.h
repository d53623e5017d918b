#pragma once

#include "sarvik/backend/store/BackendClock.h"
#include "sarvik/common/dto/CallerContext.h"
#include "sarvik/common/dto/UserDataResponse.h"

#include <QList>

#include <memory>
#include <optional>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::db {
class Administrator;
}

namespace sarvik::backend {

class StoreEntityService;

// The access privileges as the access privileges page and the change access
// privileges dialog read and change them. A privilege joins exactly one
// subject, one location and one time profile; it is never edited, only
// created or ended, and its grantor and grant time come from here.
class PrivilegeStore
{
public:
    // The lock holder: the session's token and its operator.
    struct Caller
    {
        common::CallerContext context;
        std::shared_ptr<db::Administrator> admin;
    };

    PrivilegeStore(std::shared_ptr<StoreEntityService> store, BackendClock clock);

    // What both tabs of the page show: access zones, readers with their
    // doors and the doors' zones, users with their access groups, vehicles
    // with their vehicle groups, guest types, time profiles, and every
    // privilege with its links and its grantor (the only operators served).
    std::shared_ptr<common::DataSet> read() const;
    // What the dialog offers: ungrouped non-guest users, access groups,
    // ungrouped non-guest vehicles, vehicle groups, access zones, readers,
    // time profiles, and the privileges of the given entities with their
    // subjects (group members with their memberships) and grantors. The
    // other group members go as counts: "groups" and "vehicle_groups",
    // "id;count" joined by "|".
    common::UserDataResponse readDialog(std::optional<int> readerId, std::optional<int> accessZoneId,
                                        std::optional<int> accessGroupId, std::optional<int> userId,
                                        std::optional<int> vehicleId, std::optional<int> vehicleGroupId) const;
    // Privileges created and ended with their links, all or nothing. Refused
    // with APIException(InvalidData): other kinds of records, a changed
    // privilege, a created one without exactly one subject, one location and
    // one time profile, links added to or taken from a privilege that stays;
    // with ResourceNotAvailable: a linked entity (also one removed since it
    // was read: "The user no longer exists.") or ended privilege that is not
    // stored, or one that another session holds a write lock on (named).
    void applyChanges(const std::shared_ptr<common::DataSet>& changes, const Caller& caller);
    // Ends the stored privileges of the ids; unknown ids are skipped.
    // Refused as applyChanges refuses locked ones.
    void revoke(const QList<int>& privilegeIds, const Caller& caller);

private:
    void requireNotLockedByOthers(const std::shared_ptr<common::DataSet>& changes, const Caller& caller) const;
    void stampGrants(common::DataSet& changes, const Caller& caller) const;

    std::shared_ptr<StoreEntityService> _store;
    BackendClock _clock;
};

} // namespace sarvik::backend
