#pragma once

#include "porvane_client_core_export.h"

#include "calendar/IAssignmentDataProvider.h"

namespace sarvik::client {

// Turns a model's assignment record into (text, icon) entries, one per
// calendar entity of the user-day. Models supply getAssignmentData only.
// A day off whose type is missing reads "Day-off", without a picture.
class PORVANE_CLIENT_CORE_EXPORT AssignmentDataProvider : public IAssignmentDataProvider
{
public:
    QList<Entry> getEntryList(std::shared_ptr<db::User> user, const QDate& date) const override;
    EntryMap getEntryMap(std::shared_ptr<db::User> user, const QDate& date) const override;
};

} // namespace sarvik::client
