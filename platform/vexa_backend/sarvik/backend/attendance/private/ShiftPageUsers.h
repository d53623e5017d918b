#pragma once

#include <QDate>
#include <QList>

namespace sarvik::backend {

class StoreEntityService;

// The users a page of the work-shift tab shows: those asked for (none when
// none is), that the store's caller reads (WorktimeReadScope), and that pass
// the department and profile filters over the period.
class ShiftPageUsers
{
public:
    struct Filter
    {
        QDate start;
        QDate end; // included
        // Members on a day of the period, and with withoutDepartment those in
        // none at its end; an empty list with withoutDepartment filters nothing.
        QList<int> departmentIds;
        bool withoutDepartment = true;
        QList<int> userIds;
        // Assigned on a day of the period, and with withoutProfile (or -1
        // listed) those without one on a day of it; an empty list with
        // withoutProfile filters nothing.
        QList<int> profileIds;
        bool withoutProfile = true;
    };

    // In the order of the ids. Throws APIException(InvalidData) for a
    // period that ends before it starts.
    static QList<int> matching(StoreEntityService& store, const Filter& filter);
};

} // namespace sarvik::backend
