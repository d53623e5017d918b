#pragma once

#include "sarvik/db/EntityType.h"

#include <QList>
#include <QMap>
#include <QSet>

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::backend {

class StoreEntityService;

// The users-and-departments page: its data, its one save and the flags its
// tool bar sets on many users at once.
class UsersPageStore
{
public:
    explicit UsersPageStore(std::shared_ptr<StoreEntityService> store);

    // Clones of the current users, departments and access groups with the
    // current memberships, department tree and responsible users.
    std::shared_ptr<common::DataSet> read() const;
    // The number of current cards of every current user, by user id, from
    // one grouped query.
    QMap<int, int> cardCounts() const;
    // The page's changes: users and departments, their tree, memberships
    // and responsible users. Anything else fails with
    // APIException(InvalidData), as do a department name outside 1 to 100
    // characters and a department that would be its own ancestor; two
    // departments of one name on one level fail with
    // APIException(NotUnique). A deleted user keeps its history: it is
    // closed with its memberships and responsibilities. So is a deleted
    // department: its members' memberships and its responsible users end and
    // stay as history, its other links go, so its members are left without
    // a department and the departments below it move to the top. All or
    // nothing.
    void applyChanges(const std::shared_ptr<common::DataSet>& changes);

    // Current users only; others are left alone. Deactivation also ends the
    // users' current location.
    void setActive(const QList<int>& userIds, bool active);
    void setWatched(const QList<int>& userIds, bool watched);
    // Marks current visitors deleted as a deleted user is, and frees their
    // cards; their movements stay. Anyone else among the ids fails with
    // APIException(InvalidData), storing nothing.
    void removeGuests(const QList<int>& userIds);

    // Ends the current location of the users; their last arrival and
    // departure stay as history.
    static void resetLocations(StoreEntityService& store, const QList<int>& userIds);

private:
    void requireOnlyPageData(const common::DataSet& changes) const;
    // Inside the save's transaction, after the set is written.
    void closeLinksOfDeleted(const QList<int>& users, const QList<int>& departments) const;
    void requireValidDepartments(const QSet<int>& touched) const;

    std::shared_ptr<StoreEntityService> _store;
};

} // namespace sarvik::backend
