#pragma once

#include "porvane_client_core_export.h"
#include "session/IClientHookRegistry.h"

#include <unordered_map>

namespace sarvik::client::core {

// The hook tables, keyed by plug-in. The registry owns the hook functions,
// never the plug-ins.
class PORVANE_CLIENT_CORE_EXPORT HookRegistry : public IClientHookRegistry
{
public:
    template <typename Argument>
    using HookTable = std::unordered_map<IClientPlugin*, std::function<void(Argument*)>>;
    using LifecycleTable = std::unordered_map<IClientPlugin*, std::unordered_map<std::type_index, ComponentHook>>;

    HookRegistry();
    ~HookRegistry() override;

    void runPreInitLifecycleHook(std::type_index interfaceType, sarvik::common::IUIComponentBase* component) override;
    void runPostInitLifecycleHook(std::type_index interfaceType, sarvik::common::IUIComponentBase* component) override;
    void addPostInitLoginDialogHook(IClientPlugin* plugin, std::function<void(ILoginDialog*)> hook) override;
    void runPostInitLoginDialogHook(ILoginDialog* dialog) override;
    void removePostInitLoginDialogHookForPlugin(IClientPlugin* plugin) override;
    void addAfterLoginHook(IClientPlugin* plugin, std::function<void(IMainWindow*)> hook) override;
    void runAfterLoginHooks(IMainWindow* mainWindow) override;
    void removeHooksForPlugin(IClientPlugin* plugin) override;
    void addAssignmentsHook(IClientPlugin* plugin, std::function<void(AssignmentManager*)> hook) override;
    void runAssignmentHooks(AssignmentManager* manager) override;
    void addManualHook(IClientPlugin* plugin, std::function<void(QWidget*)> hook) override;
    void runManualHooks(QWidget* manualPage) override;
    void addReportProviderHook(IClientPlugin* plugin,
                               std::function<void(sarvik::common::IReportDialog*)> hook) override;
    void runReportProviderHooks(sarvik::common::IReportDialog* dialog) override;
    QList<sarvik::db::SavedFilterFilterType> getEventsOnlyFilterTypes() override;
    void addEventsOnlyFilterType(sarvik::db::SavedFilterFilterType type) override;
    void addWebConfigWorktimeValues(QList<sarvik::db::AcceptedWorktimeValue> values) override;
    QList<sarvik::db::AcceptedWorktimeValue> getWebConfigWorktimeValues() override;

protected:
    void addPreInitLifecycleHookBase(IClientPlugin* plugin, std::type_index interfaceType, ComponentHook hook) override;
    void addPostInitLifecycleHookBase(IClientPlugin* plugin, std::type_index interfaceType,
                                      ComponentHook hook) override;

private:
    HookTable<IMainWindow> afterLoginHooks;
    HookTable<ILoginDialog> loginDialogHooks;
    HookTable<AssignmentManager> assignmentsHooks;
    HookTable<sarvik::common::IReportDialog> reportProviderHooks;
    HookTable<QWidget> manualHooks;
    LifecycleTable preInitLifecycleHooks;
    LifecycleTable postInitLifecycleHooks;
    QList<sarvik::db::SavedFilterFilterType> eventsOnlyFilterTypes;
    QList<sarvik::db::AcceptedWorktimeValue> webConfigWorktimeValues;
};

} // namespace sarvik::client::core
