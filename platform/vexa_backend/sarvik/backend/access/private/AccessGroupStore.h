#pragma once

#include "sarvik/db/EntityType.h"

#include <QList>
#include <QSet>

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::backend {

class StoreEntityService;

// The access groups and their members, as the access groups page and the
// access group dialog read and change them.
class AccessGroupStore
{
public:
    explicit AccessGroupStore(std::shared_ptr<StoreEntityService> store);

    // Clones of the current access groups (of the ids, when given), users and
    // departments, with the users' memberships in the groups served, their
    // departments and the departments' parents.
    std::shared_ptr<common::DataSet> read(const QList<int>& groupIds) const;
    // A client's changes as its entity manager gathered them: access groups
    // created, renamed and deleted, memberships added, moved and removed.
    // Anything else fails with APIException(InvalidData), and so does a
    // created or renamed group whose name does not pass the name rule
    // ("Invalid access group name.") and a user left in two groups. A name
    // another group holds fails with APIException(NotUnique); a renamed group
    // or a membership's user or group that is not stored with
    // APIException(ResourceNotAvailable).
    // A deleted group's access privileges end with it. All or nothing; the
    // set's persisted handlers run with the stored ids.
    void applyChanges(const std::shared_ptr<common::DataSet>& changes);

private:
    void requireOnlyGroupsAndMembers(const common::DataSet& changes) const;
    void endPrivilegesOfDeleted(common::DataSet& changes) const;
    static QSet<int> deletedGroups(const common::DataSet& changes);
    [[noreturn]] static void refuseGone(db::EntityType type);
    // Current users or access groups, else APIException(ResourceNotAvailable).
    void requireStored(db::EntityType type, const QSet<int>& ids) const;
    // After the set is written, inside its transaction.
    void requireUniqueNames(const QSet<int>& changedGroups) const;
    void requireOneGroupEach(const QSet<int>& users) const;

    std::shared_ptr<StoreEntityService> _store;
};

} // namespace sarvik::backend
