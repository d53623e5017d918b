#pragma once

#include "porvane_client_core_export.h"

#include <QObject>

namespace sarvik::client::core::details {

// Signal object of the main window: what it announces to the components.
class PORVANE_CLIENT_CORE_EXPORT IMainWindowMeta : public QObject
{
    Q_OBJECT

public:
    explicit IMainWindowMeta(QObject* parent = nullptr);
    ~IMainWindowMeta() override;

signals:
    // Before a log-out; undocked windows close on it.
    void logoutRequested();
    // Before the main window closes; undocked windows close, dialogs are rejected.
    void closeWindowRequested();
};

} // namespace sarvik::client::core::details
