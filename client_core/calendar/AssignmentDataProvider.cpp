#include "calendar/AssignmentDataProvider.h"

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
    Q_UNUSED(user)
    Q_UNUSED(date)
    return {};
}

} // namespace sarvik::client
