#pragma once

#include "sarvik/db/EntityType.h"
#include "sarvik/db/RelationType.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::backend {

class StoreEntityService;

// What a set of calendar changes touches, record by record: each changed
// calendar entry, attendance request, overtime schedule, custom activity,
// worktime correction or delegacy, and the record at the dated end of each
// changed link. A record counts on its days as stored and as changed, and
// belongs to the users (or, for a department calendar, the departments) it
// is linked to in the store or in the set; a record moved between users
// belongs to both.
class CalendarChangeDays
{
public:
    struct Record
    {
        db::EntityType type = db::EntityType(0); // as found; a base type for a record known only by a link
        int id = 0;
        QList<QDate> dates;
        QSet<int> users;
        QSet<int> departments;
        QSet<int> calendars; // of the entries, and of the users
    };

    // The kinds a calendar save carries, in the order the client exports them.
    static const QList<db::EntityType>& entityKinds();
    static const QList<db::RelationType>& relationKinds();

    static QList<Record> of(StoreEntityService& store, const common::DataSet& changes);

    // The ids linked to each id through the relation, from its first side or
    // from its second: the current links in the store and those of the set.
    static QHash<int, QSet<int>> linkedTo(StoreEntityService& store, const common::DataSet* changes,
                                          db::RelationType type, bool fromFirst, const QSet<int>& ids);
};

} // namespace sarvik::backend
