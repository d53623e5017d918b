#pragma once

#include "porvane_client_core_export.h"

#include "qorb/common/details/IServiceMeta.h"

namespace sarvik::client::core::details {

// Signal object of the main window: what it announces to the application,
// the components and plug-ins. Emitted by the window only.
class PORVANE_CLIENT_CORE_EXPORT IMainWindowMeta : public qorb::common::details::IServiceMeta
{
    Q_OBJECT

public:
    IMainWindowMeta();
    ~IMainWindowMeta() override;

signals:
    // An alert came or went: the door it belongs to, 0 when it names none.
    void alertsChanged(int doorId);
    // A log-out goes ahead, after the window's own checks; undocked windows close on it.
    void logoutRequested();
    // Closing goes ahead, or the window is cleaned up by force; undocked
    // windows close, dialogs are rejected.
    void closeWindowRequested();
    // The window has finished setting itself up after log-in.
    void initializationFinished();
};

} // namespace sarvik::client::core::details
