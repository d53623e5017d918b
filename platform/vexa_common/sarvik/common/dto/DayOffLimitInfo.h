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
    int userId_ = 0;
    int dayOffTypeId_ = 0;
    int year_ = 0;
    bool isHourBased_ = false;
    bool isUnlimited_ = false;
    bool exceedsLimit_ = false;
    int limit_ = 0;
    int used_ = 0; // minutes, hour-based limits
    int registering_ = 0;
    int available_ = 0; // may be negative
    int daysUsed_ = 0;
    QMap<QDate, int> affectedDays_; // date -> minutes taken on it

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const DayOffLimitInfo& other) const
    {
        return std::tie(userId_, dayOffTypeId_, year_, isHourBased_, isUnlimited_, exceedsLimit_, limit_, used_,
                        registering_, available_, daysUsed_, affectedDays_)
            == std::tie(other.userId_, other.dayOffTypeId_, other.year_, other.isHourBased_, other.isUnlimited_,
                        other.exceedsLimit_, other.limit_, other.used_, other.registering_, other.available_,
                        other.daysUsed_, other.affectedDays_);
    }
    bool operator!=(const DayOffLimitInfo& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::DayOffLimitInfo)
