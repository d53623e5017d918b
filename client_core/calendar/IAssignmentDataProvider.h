#pragma once

#include "porvane_client_core_export.h"

#include "calendar/AssignmentData.h"

#include <QDate>
#include <QIcon>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <memory>

namespace sarvik::db {
class Entity;
class User;
} // namespace sarvik::db

namespace sarvik::client {

// The one way calendar views learn what is assigned to a user on a day.
class PORVANE_CLIENT_CORE_EXPORT IAssignmentDataProvider
{
public:
    using AssignmentData = client::AssignmentData;
    using Entry = QPair<QString, QIcon>;
    // Keyed by the calendar entity behind the entry; null for none.
    using EntryMap = QMap<std::shared_ptr<db::Entity>, Entry>;

    virtual ~IAssignmentDataProvider() = default;

    virtual AssignmentData getAssignmentData(std::shared_ptr<db::User> user, const QDate& date) const = 0;
    virtual QList<Entry> getEntryList(std::shared_ptr<db::User> user, const QDate& date) const = 0;
    virtual EntryMap getEntryMap(std::shared_ptr<db::User> user, const QDate& date) const = 0;
};

} // namespace sarvik::client
