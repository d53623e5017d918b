#pragma once

// Stand-in until the doors stage's record lands; removed before that merge.

#include <QList>
#include <QMetaType>

#include <memory>

namespace sarvik::db {
class Door;
class Reader;
} // namespace sarvik::db

namespace sarvik::client {

struct DoorConfigurationChanges
{
    QList<std::shared_ptr<db::Reader>> removedReaders;
    QList<std::shared_ptr<db::Reader>> movedReaders;
    QList<std::shared_ptr<db::Door>> removedDoors;
};

} // namespace sarvik::client

Q_DECLARE_METATYPE(sarvik::client::DoorConfigurationChanges)
