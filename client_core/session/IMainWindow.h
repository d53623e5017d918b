#pragma once

#include "porvane_client_core_export.h"
#include "session/IClientCoreService.h"

#include <QString>

#include <typeindex>

class QWidget;

namespace sarvik::client::core {

namespace details {
class IMainWindowMeta;
}

// The session's main window as the components see it.
class PORVANE_CLIENT_CORE_EXPORT IMainWindow : public IClientCoreService
{
public:
    ~IMainWindow() override;

    virtual details::IMainWindowMeta* signalObject() const = 0;
    // Its destruction ends the session's window.
    virtual QWidget* mainWindowWidget() = 0;
    // Drops an action deferred until the current page's tasks end; nothing
    // when none is deferred.
    virtual void cancelDeferredPageAction() = 0;
    virtual bool isForceClosing() = 0;
    // The getting-started hints acknowledged in this session, and those
    // dismissed for good, which the window loads at log-in. By default a
    // window keeps none, so every hint shows.
    virtual bool isInfoAcknowledged(const std::type_index& pageType, const QString& subKey, int index);
    virtual void acknowledgeInfo(const QString& key, int index);
    virtual void acknowledgeInfo(const std::type_index& pageType, const QString& subKey, int index);
};

} // namespace sarvik::client::core
