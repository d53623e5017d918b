#pragma once

#include "sarvik/backend/attendance/private/WorkShiftMatcher.h"

#include <QDateTime>
#include <QHash>
#include <QList>

namespace sarvik::backend {

class StoreEntityService;

// The passages worktime counts: granted reads at a door's readers, in or out
// by the reader's direction on its door. Readers marked as attendance
// exceptions, and readers an exception zone's door serves, do not count.
class AttendancePassages
{
public:
    // By user, each user's in time order; from included, to excluded.
    static QHash<int, WorkShiftMatcher::Passages> read(StoreEntityService& store, const QList<int>& userIds,
                                                       const QDateTime& from, const QDateTime& to);
};

} // namespace sarvik::backend
