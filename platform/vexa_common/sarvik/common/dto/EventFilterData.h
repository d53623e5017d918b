#pragma once

#include "sarvik/db/EventCode.h"
#include "sarvik/db/EventQuery.h"

#include <QDateTime>
#include <QList>
#include <QPair>

#include <optional>

namespace sarvik::common {

// The filter, paging window and order of an event list request, in the
// order of the request's arguments.
struct EventFilterData
{
    QDateTime from;
    QDateTime to;
    QList<db::EventCode> eventCodes;
    std::optional<bool> withRecordingsOnly;
    std::optional<bool> alertsOnly;
    QList<int> zoneIds;
    QList<int> doorIds;
    QList<int> readerIds;
    QList<int> terminalIds;
    QList<int> userIds;
    QList<int> accessGroupIds;
    QList<int> departmentIds;
    QList<int> guestTypeIds;
    bool anyAccessGroup = true;
    bool anyDepartment = true;
    bool flag = true;
    std::optional<QPair<int, int>> page; // (limit, offset)
    QList<db::EventQuery::getProjectionForEventListOrdering> ordering;
};

} // namespace sarvik::common
