#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/db/DoorKind.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVariant>

#include <memory>
#include <utility>

class QAction;
class QMenu;

namespace sarvik::db {
class Door;
class DoorProfile;
class DoorProfileDoorRelation;
class DoorStatus;
} // namespace sarvik::db

namespace sarvik::client {

class EntityManager;

namespace core {
class IAlertsManager;
}

namespace doorhelper {

// The standard entries of a door's context menu.
enum class ContextMenuAction : int {
    RemoteOpen = 0,
    RemoteClose = 1,
    RemoteTurnInwards = 2,
    RemoteTurnOutwards = 3,
    ShowOnMap = 4,
    ShowDatasheet = 5,
    RenameDoor = 6,
    ActivateMasterlock = 7,
    DeactivateMasterlock = 8,
    ActivateMasterlockInwards = 9,
    ActivateMasterlockOutwards = 10,
    DeactivateMasterlockInwards = 11,
    DeactivateMasterlockOutwards = 12,
    RemoteBlockInReader = 13,
    RemoteBlockOutReader = 14,
    RemoteUnblockInReader = 15,
    RemoteUnblockOutReader = 16,
    ReleaseRandomCheckingInReader = 17,
    ReleaseRandomCheckingOutReader = 18,
    ClosePermanently = 19,
    OpenPermanently = 20,
    UseDoorProfile = 21,
    DismissAlerts = 22,
};

// Adds every entry to the menu by text ("Remote close" first, then "Remote
// open", then the rest in value order) and returns them with the flag true.
// Visibility, enabling and handlers are the caller's.
PORVANE_CLIENT_CORE_EXPORT QMap<ContextMenuAction, QPair<QAction*, bool>> createContextMenuActions(QMenu& menu);

// Every door kind but bistable; the tripod only when it may be offered.
PORVANE_CLIENT_CORE_EXPORT QList<db::DoorKind> getAvailableKindsForDoor(const std::shared_ptr<db::Door>& door,
                                                                        bool tripodAllowed);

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
// The profile the door's status reports it runs in place of the one it was
// last sent: while a remote command keeps it open or closed, until it is
// given back to its profile. Null when it runs the one last sent, or when the
// manager does not hold the reported one.
PORVANE_CLIENT_CORE_EXPORT std::shared_ptr<db::DoorProfile>
getKeptDoorProfile(const std::shared_ptr<EntityManager>& manager, const std::shared_ptr<db::Door>& door);
// Whether a profile assigned to the door (in force or not) has a door
// timeline that needs first-card users.
PORVANE_CLIENT_CORE_EXPORT bool needDoorProfileManagers(const std::shared_ptr<db::Door>& door);

// The picture of the door for its kind and live status, under
// ":/images/doors/". A null door, an unknown kind, and a door without status
// (nothing heard from it) show an error picture.
// The alerted pictures need the alerts; without them (null) none is alerted.
PORVANE_CLIENT_CORE_EXPORT QString getDoorImageResource(core::IAlertsManager* alerts,
                                                        const std::shared_ptr<db::Door>& door,
                                                        const std::shared_ptr<db::DoorStatus>& status);
PORVANE_CLIENT_CORE_EXPORT QString getDoorImageResource(core::IAlertsManager* alerts,
                                                        const std::shared_ptr<db::Door>& door);
PORVANE_CLIENT_CORE_EXPORT QImage getDoorImage(core::IAlertsManager* alerts, const std::shared_ptr<db::Door>& door,
                                               const std::shared_ptr<db::DoorStatus>& status);
PORVANE_CLIENT_CORE_EXPORT QImage getDoorImage(core::IAlertsManager* alerts, const std::shared_ptr<db::Door>& door);
// The mask the live map colours the door's picture through; empty (a null
// image) for a null door or an unknown kind.
PORVANE_CLIENT_CORE_EXPORT QString getDoorImageMask(const std::shared_ptr<db::Door>& door,
                                                    const std::shared_ptr<db::DoorStatus>& status);
PORVANE_CLIENT_CORE_EXPORT QImage getDoorMask(const std::shared_ptr<db::Door>& door,
                                              const std::shared_ptr<db::DoorStatus>& status);
// "door", "bistable", "gate", "tripod" or "barrier"; empty for other kinds.
// The icon is ":/images/common-icons/blue-<word>.png".
PORVANE_CLIENT_CORE_EXPORT QString getIconForDoorKind(db::DoorKind kind);

PORVANE_CLIENT_CORE_EXPORT QString getDoorName(const std::shared_ptr<db::Door>& door);
// A door's outside and inside camera: stream address and caption of each,
// empty for a side without one.
struct DoorCameras
{
    QString outsideAddress;
    QString insideAddress;
    QString outsideName;
    QString insideName;
};
PORVANE_CLIENT_CORE_EXPORT DoorCameras getDoorCameras(const std::shared_ptr<db::Door>& door);
// The door's rich-text tool tip: name, controller, profile, relay, sensor
// and mode, read from the manager's copy of the door. Stored names are
// escaped.
PORVANE_CLIENT_CORE_EXPORT QString getDoorTooltip(const std::shared_ptr<EntityManager>& manager,
                                                  const std::shared_ptr<db::Door>& door);

} // namespace doorhelper
} // namespace sarvik::client
