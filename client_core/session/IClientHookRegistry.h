#pragma once

#include "porvane_client_core_export.h"
#include "session/IClientCoreService.h"
#include "session/details/IClientHookRegistryMeta.h"

#include "qorb/common/ITypedService.h"
#include "sarvik/db/AcceptedWorktimeValue.h"
#include "sarvik/db/SavedFilterFilterType.h"

#include <QList>

#include <functional>
#include <typeindex>

class QWidget;

namespace sarvik::common {
class IReportDialog;
class IUIComponentBase;
} // namespace sarvik::common

namespace sarvik::client {
class AssignmentManager;
class IClientPlugin;
} // namespace sarvik::client

namespace sarvik::client::core {

class ILoginDialog;
class IMainWindow;

// Where client plug-ins attach code to fixed points of the program, one hook
// of each kind per plug-in (the first one added stays). The program runs the
// hooks at those points; the registry never decides when. Main thread only.
class PORVANE_CLIENT_CORE_EXPORT IClientHookRegistry
    : public qorb::common::ITypedService<IClientHookRegistry, details::IClientHookRegistryMeta>,
      public IClientCoreService
{
public:
    using Typed = qorb::common::ITypedService<IClientHookRegistry, details::IClientHookRegistryMeta>;
    using ComponentHook = std::function<void(sarvik::common::IUIComponentBase*)>;

    ~IClientHookRegistry() override;

    std::type_index getServiceType() const override { return Typed::getServiceType(); }
    details::IClientHookRegistryMeta* getMeta() const override { return Typed::getMeta(); }

    // Before the component's load task is made.
    virtual void runPreInitLifecycleHook(std::type_index interfaceType,
                                         sarvik::common::IUIComponentBase* component) = 0;
    // Once the component's user interface is built.
    virtual void runPostInitLifecycleHook(std::type_index interfaceType,
                                          sarvik::common::IUIComponentBase* component) = 0;
    virtual void addPostInitLoginDialogHook(IClientPlugin* plugin, std::function<void(ILoginDialog*)> hook) = 0;
    virtual void runPostInitLoginDialogHook(ILoginDialog* dialog) = 0;
    virtual void removePostInitLoginDialogHookForPlugin(IClientPlugin* plugin) = 0;
    virtual void addAfterLoginHook(IClientPlugin* plugin, std::function<void(IMainWindow*)> hook) = 0;
    virtual void runAfterLoginHooks(IMainWindow* mainWindow) = 0;
    // Every hook of the plug-in, of every kind; its library may go next.
    virtual void removeHooksForPlugin(IClientPlugin* plugin) = 0;
    virtual void addAssignmentsHook(IClientPlugin* plugin, std::function<void(AssignmentManager*)> hook) = 0;
    virtual void runAssignmentHooks(AssignmentManager* manager) = 0;
    virtual void addManualHook(IClientPlugin* plugin, std::function<void(QWidget*)> hook) = 0;
    virtual void runManualHooks(QWidget* manualPage) = 0;
    virtual void addReportProviderHook(IClientPlugin* plugin,
                                       std::function<void(sarvik::common::IReportDialog*)> hook) = 0;
    virtual void runReportProviderHooks(sarvik::common::IReportDialog* dialog) = 0;
    virtual QList<sarvik::db::SavedFilterFilterType> getEventsOnlyFilterTypes() = 0;
    virtual void addEventsOnlyFilterType(sarvik::db::SavedFilterFilterType type) = 0;
    virtual void addWebConfigWorktimeValues(QList<sarvik::db::AcceptedWorktimeValue> values) = 0;
    virtual QList<sarvik::db::AcceptedWorktimeValue> getWebConfigWorktimeValues() = 0;

    // A hook for the components registered under the interface T; it
    // receives them as T.
    template <typename T>
    void addPreInitLifecycleHook(IClientPlugin* plugin, std::function<void(T*)> hook)
    {
        addPreInitLifecycleHookBase(plugin, typeid(T), asComponentHook(std::move(hook)));
    }
    template <typename T>
    void addPostInitLifecycleHook(IClientPlugin* plugin, std::function<void(T*)> hook)
    {
        addPostInitLifecycleHookBase(plugin, typeid(T), asComponentHook(std::move(hook)));
    }

protected:
    virtual void addPreInitLifecycleHookBase(IClientPlugin* plugin, std::type_index interfaceType,
                                             ComponentHook hook) = 0;
    virtual void addPostInitLifecycleHookBase(IClientPlugin* plugin, std::type_index interfaceType,
                                              ComponentHook hook) = 0;

private:
    // An empty hook stays empty, so the registry can refuse it.
    template <typename T>
    static ComponentHook asComponentHook(std::function<void(T*)> hook)
    {
        if (!hook)
            return {};
        return [hook = std::move(hook)](sarvik::common::IUIComponentBase* component) {
            hook(dynamic_cast<T*>(component));
        };
    }
};

} // namespace sarvik::client::core
