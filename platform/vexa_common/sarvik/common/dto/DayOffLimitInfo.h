#pragma once

#include <QDate>
#include <QMap>
#include <QMetaType>

#include <tuple>

namespace sarvik::common {

// How one day-off limit stands for a user and year, with the effect of a
// pending registration. Day-based limits count days; hour-based ones minutes.
struct DayOffLimitInfo
{
    int userId = 0;
    int dayOffTypeId = 0;
    int year = 0;
    bool isHourBased = false;
    bool isUnlimited = false;
    bool exceedsLimit = false;
    int limit = 0;
    int used = 0;        // minutes, hour-based limits
    int registering = 0;
    int available = 0;   // may be negative
    int daysUsed = 0;
    QMap<QDate, int> affectedDays; // date -> minutes taken on it

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const DayOffLimitInfo& other) const
    {
        return std::tie(userId, dayOffTypeId, year, isHourBased, isUnlimited, exceedsLimit, limit, used,
            registering, available, daysUsed, affectedDays) == std::tie(other.userId, other.dayOffTypeId, other.year,
            other.isHourBased, other.isUnlimited, other.exceedsLimit, other.limit, other.used, other.registering,
            other.available, other.daysUsed, other.affectedDays);
    }
    bool operator!=(const DayOffLimitInfo& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::DayOffLimitInfo)
