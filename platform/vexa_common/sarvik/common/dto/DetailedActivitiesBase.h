#pragma once

#include "sarvik/common/dto/DetailedActivity.h"

#include <QList>
#include <QMetaType>

#include <tuple>

namespace sarvik::common {

// A user's activities: the shown and the hidden ones.
struct DetailedActivitiesBase
{
    QList<DetailedActivity> activities_;
    QList<DetailedActivity> hiddenActivities_;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const DetailedActivitiesBase& other) const
    {
        return std::tie(activities_, hiddenActivities_) == std::tie(other.activities_, other.hiddenActivities_);
    }
    bool operator!=(const DetailedActivitiesBase& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::DetailedActivitiesBase)
