#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/db/DoorReaderRelationDirection.h"

#include <QList>
#include <QString>

#include <optional>

namespace sarvik::db {
class Door;
}

namespace sarvik::client {

namespace core {
class IAuthContext;
}

// The entries of a pinned door's context menu, from the door's kind, live
// status and relations and the operator's rights. A remote command is offered
// exactly when the backend would carry it out for the operator: RemoteOpen,
// and RemoteOpenProtected as well for a door in a protected zone.
class PORVANE_CLIENT_CORE_EXPORT PinnedDoorMenu
{
public:
    enum class Command {
        RemoteOpen,
        RemoteClose,
        RemoteTurnIn,
        RemoteTurnOut,
        Datasheet,
        KeepOpen,
        KeepClosed,
        UseDoorProfile,
        ViewCameras,
        ShowOnMap,
        MasterlockOn,
        MasterlockOff,
    };
    struct Entry
    {
        QString text;
        Command command;
        std::optional<db::DoorReaderRelationDirection> direction;
    };

    PinnedDoorMenu() = delete;

    static QList<Entry> entries(const db::Door& door, const core::IAuthContext& auth);
    static bool mayCommand(const db::Door& door, const core::IAuthContext& auth);
    static bool mayViewCameras(const core::IAuthContext& auth);
};

} // namespace sarvik::client
