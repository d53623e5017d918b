#pragma once

#include <QDateTime>
#include <QMetaType>

#include <optional>
#include <tuple>

namespace sarvik::common {

// Where a person was at a given time. Not read by the client; members are the least the location
// service needs.
struct PersonLocation
{
    int userId_ = 0;
    std::optional<int> zoneId_; // empty: outside every zone
    QDateTime time_;

    bool operator==(const PersonLocation& other) const
    {
        return std::tie(userId_, zoneId_, time_) == std::tie(other.userId_, other.zoneId_, other.time_);
    }
    bool operator!=(const PersonLocation& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::PersonLocation)
