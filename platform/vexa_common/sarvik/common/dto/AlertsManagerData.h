#pragma once

#include "sarvik/common/dto/EventProjection.h"

#include <QList>
#include <QMap>
#include <QMetaType>

#include <memory>
#include <tuple>

namespace sarvik::db {
class DoorStatus;
}

namespace sarvik::common {

class DataSet;

// Alert events with the entities around them and the current status of their doors. Door statuses are
// held by pointer, since entities are not copied by value.
struct AlertsManagerData
{
    std::shared_ptr<DataSet> dataSet_;
    QList<EventProjection> events_;
    QMap<int, std::shared_ptr<db::DoorStatus>> doorStatuses_; // by door id

    bool operator==(const AlertsManagerData& other) const
    {
        return std::tie(dataSet_, events_, doorStatuses_)
            == std::tie(other.dataSet_, other.events_, other.doorStatuses_);
    }
    bool operator!=(const AlertsManagerData& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::AlertsManagerData)
