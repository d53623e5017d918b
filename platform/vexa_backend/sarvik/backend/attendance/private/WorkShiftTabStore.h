#pragma once

#include "sarvik/backend/attendance/private/ShiftPageUsers.h"
#include "sarvik/common/dto/PrivilegeSet.h"

#include <QPair>

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::db {
class Administrator;
}

namespace sarvik::backend {

class StoreEntityService;

// The work-shift tab's base data and its calendar save.
class WorkShiftTabStore
{
public:
    // Users, departments with their parents, the department memberships,
    // worktime profiles and their users' links, ended links included; an
    // operator restricted to departments gets their users and those
    // departments with their ancestors only.
    static std::shared_ptr<common::DataSet> read(StoreEntityService& store,
                                                 const std::shared_ptr<db::Administrator>& reader);
    // One page of the users that match the filter (ShiftPageUsers), in the
    // order of their ids, with their calendars as read serves them, and how
    // many match. Throws APIException(InvalidData) for a negative limit or
    // offset.
    static QPair<std::shared_ptr<common::DataSet>, int> readShiftPage(StoreEntityService& store,
                                                                      const std::shared_ptr<db::Administrator>& reader,
                                                                      const ShiftPageUsers::Filter& filter, int limit,
                                                                      int offset);
    // Stores the calendar changes of the set in one transaction: entries,
    // requests (a settled request with its entries), overtime schedules,
    // custom activities, corrections and delegacies with their links.
    // Anything else is refused (InvalidData); so is a set that touches a
    // user-day the saver may not change or another's lock holds
    // (CalendarWriteScope, InvalidOperation). A refused save stores nothing.
    static void save(StoreEntityService& store, const std::shared_ptr<db::Administrator>& saver,
                     const common::PrivilegeSet& privileges, const std::shared_ptr<common::DataSet>& changes);
};

} // namespace sarvik::backend
