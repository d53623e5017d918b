#include "session/HookRegistry.h"

#include "CoreLogging.h"

#include <QDebug>

#include <vector>

namespace sarvik::client::core {

namespace {

// An empty hook would fail every later run and, since the first hook of a
// kind stays, would also shut out the plug-in's real one.
bool refuseEmpty(bool empty, const char* kind)
{
    if (empty)
        qCWarning(lcPorvaneCore) << "[HOOKS] Refused an empty" << kind << "hook";
    return empty;
}

template <typename Table, typename Hook>
void addHook(Table& table, IClientPlugin* plugin, Hook hook, const char* kind)
{
    if (!refuseEmpty(!hook, kind))
        table.emplace(plugin, std::move(hook));
}

// The hooks are copied first: a hook may add or remove hooks while it runs.
template <typename Argument>
void runHooks(const HookRegistry::HookTable<Argument>& table, Argument* argument)
{
    std::vector<std::function<void(Argument*)>> hooks;
    hooks.reserve(table.size());
    for (const auto& entry : table)
        hooks.push_back(entry.second);
    for (const auto& hook : hooks)
        hook(argument);
}

void addLifecycleHook(HookRegistry::LifecycleTable& table, IClientPlugin* plugin, std::type_index type,
                      HookRegistry::ComponentHook hook)
{
    if (!refuseEmpty(!hook, "lifecycle"))
        table[plugin].emplace(type, std::move(hook));
}

void runLifecycleHooks(const HookRegistry::LifecycleTable& table, std::type_index type,
                       sarvik::common::IUIComponentBase* component)
{
    std::vector<HookRegistry::ComponentHook> hooks;
    for (const auto& pluginHooks : table) {
        const auto found = pluginHooks.second.find(type);
        if (found != pluginHooks.second.end())
            hooks.push_back(found->second);
    }
    for (const auto& hook : hooks)
        hook(component);
}

} // namespace

HookRegistry::HookRegistry() = default;

HookRegistry::~HookRegistry() = default;

void HookRegistry::runPreInitLifecycleHook(std::type_index interfaceType, sarvik::common::IUIComponentBase* component)
{
    runLifecycleHooks(preInitLifecycleHooks, interfaceType, component);
}

void HookRegistry::runPostInitLifecycleHook(std::type_index interfaceType, sarvik::common::IUIComponentBase* component)
{
    runLifecycleHooks(postInitLifecycleHooks, interfaceType, component);
}

void HookRegistry::addPostInitLoginDialogHook(IClientPlugin* plugin, std::function<void(ILoginDialog*)> hook)
{
    addHook(loginDialogHooks, plugin, std::move(hook), "login dialog");
}

void HookRegistry::runPostInitLoginDialogHook(ILoginDialog* dialog)
{
    runHooks(loginDialogHooks, dialog);
}

void HookRegistry::removePostInitLoginDialogHookForPlugin(IClientPlugin* plugin)
{
    loginDialogHooks.erase(plugin);
}

void HookRegistry::addAfterLoginHook(IClientPlugin* plugin, std::function<void(IMainWindow*)> hook)
{
    addHook(afterLoginHooks, plugin, std::move(hook), "after log-in");
}

void HookRegistry::runAfterLoginHooks(IMainWindow* mainWindow)
{
    runHooks(afterLoginHooks, mainWindow);
}

void HookRegistry::removeHooksForPlugin(IClientPlugin* plugin)
{
    afterLoginHooks.erase(plugin);
    loginDialogHooks.erase(plugin);
    assignmentsHooks.erase(plugin);
    reportProviderHooks.erase(plugin);
    manualHooks.erase(plugin);
    preInitLifecycleHooks.erase(plugin);
    postInitLifecycleHooks.erase(plugin);
}

void HookRegistry::addAssignmentsHook(IClientPlugin* plugin, std::function<void(AssignmentManager*)> hook)
{
    addHook(assignmentsHooks, plugin, std::move(hook), "assignments");
}

void HookRegistry::runAssignmentHooks(AssignmentManager* manager)
{
    runHooks(assignmentsHooks, manager);
}

void HookRegistry::addManualHook(IClientPlugin* plugin, std::function<void(QWidget*)> hook)
{
    addHook(manualHooks, plugin, std::move(hook), "manual");
}

void HookRegistry::runManualHooks(QWidget* manualPage)
{
    runHooks(manualHooks, manualPage);
}

void HookRegistry::addReportProviderHook(IClientPlugin* plugin,
                                         std::function<void(sarvik::common::IReportDialog*)> hook)
{
    addHook(reportProviderHooks, plugin, std::move(hook), "report provider");
}

void HookRegistry::runReportProviderHooks(sarvik::common::IReportDialog* dialog)
{
    runHooks(reportProviderHooks, dialog);
}

QList<sarvik::db::SavedFilterFilterType> HookRegistry::getEventsOnlyFilterTypes()
{
    return eventsOnlyFilterTypes;
}

void HookRegistry::addEventsOnlyFilterType(sarvik::db::SavedFilterFilterType type)
{
    eventsOnlyFilterTypes.append(type);
}

void HookRegistry::addWebConfigWorktimeValues(QList<sarvik::db::AcceptedWorktimeValue> values)
{
    webConfigWorktimeValues.append(values);
}

QList<sarvik::db::AcceptedWorktimeValue> HookRegistry::getWebConfigWorktimeValues()
{
    return webConfigWorktimeValues;
}

void HookRegistry::addPreInitLifecycleHookBase(IClientPlugin* plugin, std::type_index interfaceType, ComponentHook hook)
{
    addLifecycleHook(preInitLifecycleHooks, plugin, interfaceType, std::move(hook));
}

void HookRegistry::addPostInitLifecycleHookBase(IClientPlugin* plugin, std::type_index interfaceType,
                                                ComponentHook hook)
{
    addLifecycleHook(postInitLifecycleHooks, plugin, interfaceType, std::move(hook));
}

} // namespace sarvik::client::core
