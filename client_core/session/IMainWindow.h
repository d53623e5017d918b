#pragma once

#include "porvane_client_core_export.h"
#include "session/ITypedClientCoreService.h"
#include "session/details/IMainWindowMeta.h"

#include <QString>

#include <typeindex>

class QWidget;

namespace sarvik::client::core {

// The session's main window as the components and plug-ins see it; it
// announces log-out, closing and its alert count through its signal object.
class PORVANE_CLIENT_CORE_EXPORT IMainWindow
    : public ITypedClientCoreService<IMainWindow, details::IMainWindowMeta>
{
public:
    ~IMainWindow() override;

    // The window itself; never null while it exists. Its destruction ends
    // the session's window.
    virtual QWidget* widget() = 0;
    QWidget* mainWindowWidget() { return widget(); }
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
