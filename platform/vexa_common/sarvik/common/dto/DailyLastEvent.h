#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <tuple>

namespace sarvik::common {

// The last event of a user's day.
struct DailyLastEvent
{
    int activityCode_ = 0;
    QString activityName_;
    QDateTime timestamp_;
    QString location_;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const DailyLastEvent& other) const
    {
        return std::tie(activityCode_, activityName_, timestamp_, location_)
            == std::tie(other.activityCode_, other.activityName_, other.timestamp_, other.location_);
    }
    bool operator!=(const DailyLastEvent& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::DailyLastEvent)
