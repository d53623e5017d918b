#pragma once

#include <QList>
#include <QMetaType>

#include <memory>

namespace sarvik::db {
class Door;
class Reader;
} // namespace sarvik::db

namespace sarvik::client {

// What a change of a controller's door mode did to its reader and door pool.
struct DoorConfigurationChanges
{
    // Readers that sat on a reader input before and sit on none now.
    QList<std::shared_ptr<db::Reader>> removedReaders;
    // Readers on an input whose door is not the one that input number had
    // before, readers newly put on an input among them.
    QList<std::shared_ptr<db::Reader>> movedReaders;
    // Doors that had a reader on an input before and have none now; listed
    // once for each input number they stood under.
    QList<std::shared_ptr<db::Door>> removedDoors;
};

} // namespace sarvik::client

Q_DECLARE_METATYPE(sarvik::client::DoorConfigurationChanges)
