#pragma once

#include <QList>
#include <QMetaType>

#include <tuple>

namespace sarvik::common {

// Movements of one person for the tracking widget. Not read by the client; the least the widget needs.
struct TrackingData
{
    int userId_ = 0;
    QList<int> eventIds_; // in time order

    bool operator==(const TrackingData& other) const
    {
        return std::tie(userId_, eventIds_) == std::tie(other.userId_, other.eventIds_);
    }
    bool operator!=(const TrackingData& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::TrackingData)
