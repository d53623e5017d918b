#pragma once

#include "porvane_client_core_export.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <memory>

namespace sarvik::db {
class Door;
}

namespace sarvik::client {

namespace core {
class IMainWindow;
}

// The windows and pages a door opens.
namespace doorhelper {

// Opens the door's datasheet in a window of its own; "doorId" is set in the
// arguments, the other entries are passed on.
PORVANE_CLIENT_CORE_EXPORT void openDoorDatasheet(const std::shared_ptr<db::Door>& door, bool unused,
                                                  QMap<QString, QVariant> arguments);
// Asks the operator for the door's new name; an empty answer keeps the name.
// The door is marked updated either way.
PORVANE_CLIENT_CORE_EXPORT void renameDoor(core::IMainWindow& mainWindow, const std::shared_ptr<db::Door>& door);
// Shows the door on the doors-and-maps page: on the page itself when it is
// shown, otherwise by switching to it. Nothing for the id 0 or a null door.
PORVANE_CLIENT_CORE_EXPORT void showOnMap(core::IMainWindow& mainWindow, int doorId);
PORVANE_CLIENT_CORE_EXPORT void showOnMap(core::IMainWindow& mainWindow, const std::shared_ptr<db::Door>& door);

} // namespace doorhelper

} // namespace sarvik::client
