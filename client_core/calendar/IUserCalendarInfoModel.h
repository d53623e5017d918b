#pragma once

#include "porvane_client_core_export.h"

#include "calendar/RestdayState.h"

#include <QDate>

#include <memory>

namespace sarvik::db {
class User;
}

namespace sarvik::client {

// A model that knows the rest days of the users it shows.
class PORVANE_CLIENT_CORE_EXPORT IUserCalendarInfoModel
{
public:
    virtual ~IUserCalendarInfoModel() = default;
    virtual RestdayState isRestDay(const QDate& date, const std::shared_ptr<db::User>& user) const = 0;
};

} // namespace sarvik::client
