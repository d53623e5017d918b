#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/db/DoorReaderRelationDirection.h"

#include <QList>
#include <QString>

#include <memory>

#include <optional>

namespace qorb::common {
class AsyncTask;
}

namespace sarvik::common {
class IMonitorAPIService;
struct CallerContext;
} // namespace sarvik::common

namespace sarvik::db {
class Door;
class MasterlockConfigGlobal;
} // namespace sarvik::db

namespace sarvik::client {

namespace core {
class IAuthContext;
}

// The entries of a pinned door's context menu, from the door's kind, live
// status and relations and the operator's rights. A command is offered
// exactly when the backend would carry it out for the operator: a remote
// command (open, close, turns, masterlocks) needs RemoteOpen at full access,
// and RemoteOpenProtected as well for a door in a protected zone; keeping the
// door open or closed and giving it back to its profile need full access to
// the door profiles page. The global masterlocks given (the enabled ones) add
// a pair of entries each when they hold one of the door's zones.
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

    using GlobalMasterlocks = QList<std::shared_ptr<db::MasterlockConfigGlobal>>;

    static QList<Entry> entries(const db::Door& door, const core::IAuthContext& auth,
                                const GlobalMasterlocks& globalMasterlocks = {});
    static bool mayCommand(const db::Door& door, const core::IAuthContext& auth);
    static bool inProtectedZone(const db::Door& door);
    static bool mayKeepDoorModes(const core::IAuthContext& auth);
    static bool mayViewCameras(const core::IAuthContext& auth);
    // The backend request of a remote command entry (remote open, close and
    // turns, keep open or closed, door profile); null for other entries.
    static std::shared_ptr<qorb::common::AsyncTask>
    request(const Entry& entry, int doorId, common::IMonitorAPIService& service, const common::CallerContext& context);
    // The refusal as the operator reads it: the text, and on a line of its
    // own the server's reason when there is one.
    static QString withReason(const QString& text, const std::shared_ptr<qorb::common::AsyncTask>& failed);
};

} // namespace sarvik::client
