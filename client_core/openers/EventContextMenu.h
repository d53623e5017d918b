#pragma once

#include "porvane_client_core_export.h"

#include <QList>
#include <QPoint>
#include <QString>

#include <map>
#include <memory>

namespace sarvik::common {
class IMonitorAPIService;
}

namespace sarvik::client::core {
class IAuthContext;
class IMainWindow;
class ITaskRegistry;
class SessionServiceBundle;
} // namespace sarvik::client::core

namespace sarvik::db {
class Door;
class User;
class WorktimeTerminal;
} // namespace sarvik::db

namespace sarvik::client {

// The context menu of an event row; its texts are EventHelper's.
class PORVANE_CLIENT_CORE_EXPORT EventContextMenu
{
public:
    // What the menu's entries run through.
    struct Services
    {
        std::shared_ptr<common::IMonitorAPIService> monitor;
        std::shared_ptr<core::IAuthContext> auth;
        std::shared_ptr<core::IMainWindow> mainWindow;
        std::shared_ptr<core::ITaskRegistry> tasks;

        static Services of(const core::SessionServiceBundle& session,
                           std::shared_ptr<common::IMonitorAPIService> monitor);
    };

    EventContextMenu() = delete;

    // The menu of an event row's doors, users, terminals and controllers (id
    // -> name), with the row's card number and location ("-" or empty when
    // none). It offers what the operator's privileges allow, runs modally at
    // the position and then runs the chosen entry; no entry, no menu. Remote
    // commands and location resets go to the session's task registry, and a
    // failure of theirs is shown to the operator. The flag is the callers'
    // and changes nothing here.
    static void showContextMenu(const Services& services, QList<std::shared_ptr<sarvik::db::Door>> doors,
                                QList<std::shared_ptr<sarvik::db::User>> users,
                                QList<std::shared_ptr<sarvik::db::WorktimeTerminal>> terminals,
                                std::map<int, QString> controllers, const QPoint& position, QString cardNumber,
                                bool flag, QString location);
};

} // namespace sarvik::client
