#pragma once

#include "porvane_client_core_export.h"

#include <QString>

#include <memory>
#include <utility>

namespace sarvik::db {
class Door;
class DoorProfile;
class DoorProfileDoorRelation;
} // namespace sarvik::db

namespace sarvik::client {

class EntityManager;

namespace doorhelper {

// The profile whose assignment to the door is in force now: the last one in
// the door's list whose validity has begun and not ended. Without one, the
// manager's built-in controlled profile (number 2) when the fallback is
// asked for (throws std::runtime_error when the manager lacks it), else null.
PORVANE_CLIENT_CORE_EXPORT std::shared_ptr<db::DoorProfile>
getCurrentDoorProfile(const std::shared_ptr<EntityManager>& manager, const std::shared_ptr<db::Door>& door,
                      bool fallback);
// The assignment in force now with its profile; a null profile and an empty
// relation when none is.
PORVANE_CLIENT_CORE_EXPORT std::pair<std::shared_ptr<db::DoorProfile>, std::shared_ptr<db::DoorProfileDoorRelation>>
getCurrentDoorProfileAndRelation(const std::shared_ptr<db::Door>& door);
PORVANE_CLIENT_CORE_EXPORT QString getDoorName(const std::shared_ptr<db::Door>& door);
// Shows the door on the doors-and-maps page: on the page itself when it is
// shown, otherwise by switching to it. Nothing for the id 0 or a null door.
PORVANE_CLIENT_CORE_EXPORT void showOnMap(int doorId);
PORVANE_CLIENT_CORE_EXPORT void showOnMap(const std::shared_ptr<db::Door>& door);

} // namespace doorhelper
} // namespace sarvik::client
