#pragma once

#include <QSet>

#include <optional>

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::db {
class Administrator;
}

namespace sarvik::backend {

class StoreEntityService;

// Narrows worktime data read for the store's current caller to what he may
// read: an operator restricted to the departments he administers keeps only
// the calendars of their users (in one of them today) and of those
// departments themselves; an unknown caller keeps none.
class WorktimeReadScope
{
public:
    // In place: the calendars left out go with their entries and links.
    static void limitCalendars(StoreEntityService& store, common::DataSet& data);
    // In place, by the same rule: the users left out go with their links, and
    // so do the departments he does not read but for the ancestors of those
    // he does.
    static void limitUsers(StoreEntityService& store, common::DataSet& data);
    // The ids of the users he reads by the same rule; nothing when he reads
    // every user.
    static std::optional<QSet<int>> readableUsers(StoreEntityService& store);
    // The same for the operator, whoever calls.
    static std::optional<QSet<int>> readableUsersOf(StoreEntityService& store,
                                                    const std::shared_ptr<db::Administrator>& admin);
    // In place: the calendars not kept go with their entries and links to them.
    static void keepCalendars(common::DataSet& data, const QSet<int>& kept);
};

} // namespace sarvik::backend
