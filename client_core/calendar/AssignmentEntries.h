#pragma once

#include "calendar/AssignmentData.h"

#include <QDate>
#include <QIcon>
#include <QList>
#include <QString>

#include <memory>

namespace sarvik::db {
class Entity;
class User;
} // namespace sarvik::db

namespace sarvik::client {

// The (text, icon) entries of a user-day's assignments in the order the
// menu, the cell tooltips and the day-information lines show them.
class AssignmentEntries
{
public:
    struct Entry
    {
        std::shared_ptr<db::Entity> entity; // null for an entry with no entity behind it
        QString text;
        QIcon icon;
    };

    // dayInfo leaves out the day off and the shifts whose request was
    // declined; the day still counts as a day off then.
    static QList<Entry> build(const std::shared_ptr<db::User>& user, const QDate& date, const AssignmentData& data,
                              bool dayInfo);
};

} // namespace sarvik::client
