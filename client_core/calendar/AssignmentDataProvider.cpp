#include "calendar/AssignmentDataProvider.h"

#include "calendar/AssignmentEntries.h"

#include "sarvik/db/Entity.h"
#include "sarvik/db/User.h"

namespace sarvik::client {

QList<IAssignmentDataProvider::Entry> AssignmentDataProvider::getEntryList(std::shared_ptr<db::User> user,
                                                                           const QDate& date) const
{
    return getEntryMap(std::move(user), date).values();
}

IAssignmentDataProvider::EntryMap AssignmentDataProvider::getEntryMap(std::shared_ptr<db::User> user,
                                                                      const QDate& date) const
{
    EntryMap map;
    const auto data = getAssignmentData(user, date);
    for (const auto& entry : AssignmentEntries::build(user, date, data, false))
        map.insert(entry.entity, {entry.text, entry.icon});
    return map;
}

} // namespace sarvik::client
