#pragma once

#include "sarvik/common/RelationWithKeys.h"

#include <QList>
#include <QMetaType>

#include <memory>
#include <tuple>

namespace sarvik::db {
class Door;
class DoorStatus;
} // namespace sarvik::db

namespace sarvik::common {

// The full status of one door: the door, its status entity, its door-profile relations and the door
// profile set last.
struct DoorStatusData
{
    std::shared_ptr<db::Door> door_;
    std::shared_ptr<db::DoorStatus> doorStatus_;
    QList<RelationWithKeys> doorProfileRelations_;
    int lastSetDoorProfileId_ = 0;

    bool operator==(const DoorStatusData& other) const
    {
        return std::tie(door_, doorStatus_, doorProfileRelations_, lastSetDoorProfileId_)
            == std::tie(other.door_, other.doorStatus_, other.doorProfileRelations_, other.lastSetDoorProfileId_);
    }
    bool operator!=(const DoorStatusData& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::DoorStatusData)
