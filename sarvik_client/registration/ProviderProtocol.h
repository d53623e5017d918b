#pragma once

// How every provider of the UI factory's tables builds its component:
// check the argument pack, fetch the services, then construct. Included only
// by the registration sources.

#include "injection/InjectorHelper.h"
#include "session/SessionServiceBundle.h"
#include "ui/UIFactory.h"

#include "qorb/Any.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/ServiceTags.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/IDockableWidgetBase.h"
#include "sarvik/common/ui/IPageBase.h"
#include "sarvik/common/ui/ITabBase.h"
#include "sauce/Named.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <memory>
#include <tuple>
#include <type_traits>

namespace sarvik::client::registration {

// A backend service, served by its in-process facade.
template <typename I>
using Proxy = sauce::Named<I, sarvik::common::svctag::ServiceProxy>;
// A client service or a task service.
template <typename I>
using Unnamed = sauce::Named<I, sauce::Unnamed>;

using PageArguments = QMap<QString, QVariant>;

// The services a class takes first, in its constructor's order.
template <typename... Keys>
struct Services
{
};

template <typename Key>
std::shared_ptr<typename Key::Interface> lookUp()
{
    return InjectorHelper::getInstance()->get<typename Key::Interface, typename Key::TagType>();
}

// A new Class from the services, the leading extras (a dock widget's task
// manager, a tab's page) and the elements of the pack's Tuple (the
// interface's Arguments, which the factory's openers took). A pack of
// another type throws qorb::bad_any_cast before anything is looked up, and
// every look-up ends before the allocation, so a failure leaves nothing.
template <typename Class, typename Tuple, typename... Keys, typename... Leading>
Class* construct(const qorb::any& pack, Services<Keys...>, Leading... leading)
{
    const Tuple arguments = qorb::any_cast<Tuple>(pack);
    // A braced list fetches in order.
    const std::tuple<std::shared_ptr<typename Keys::Interface>...> services{lookUp<Keys>()...};
    return std::apply(
        [&](const auto&... service) {
            return std::apply([&](const auto&... argument) { return new Class(service..., leading..., argument...); },
                              arguments);
        },
        services);
}

// What every component takes first: the session's bundle and the task service.
template <typename... Keys>
using ComponentServices =
    Services<Unnamed<core::SessionServiceBundle>, Unnamed<qorb::common::AsyncTaskService>, Keys...>;

// One row of a table: the interface I is built as Class from the pack
// I::Arguments, the bundle, the task service and the services Keys. A later
// row for the same I replaces the earlier.
template <typename I, typename Class, typename... Keys>
void bindDialog()
{
    UIFactory::dialogBindings[typeid(I)] = [](const qorb::any& pack) -> sarvik::common::IDialogBase* {
        return construct<Class, typename I::Arguments>(pack, ComponentServices<Keys...>());
    };
}

template <typename I, typename Class, typename... Keys>
void bindDockableWidget()
{
    UIFactory::dockableWidgetBindings[typeid(I)] = [](UIFactory::WidgetTaskManager* tasks,
                                                      const qorb::any& pack) -> sarvik::common::IDockableWidgetBase* {
        return construct<Class, typename I::Arguments>(pack, ComponentServices<Keys...>(), tasks);
    };
}

template <typename I, typename Class, typename... Keys>
void bindTab()
{
    UIFactory::tabBindings[typeid(I)] = [](sarvik::common::ITabPageBase* page,
                                           const qorb::any& pack) -> sarvik::common::ITabBase* {
        return construct<Class, typename I::Arguments>(pack, ComponentServices<Keys...>(), page);
    };
}

// A page takes the session's bundle and the task service (TaskService: the
// key the page asks it by) before its own services, and its page arguments.
template <typename I, typename Class, typename TaskService, typename... Keys>
void bindPage()
{
    static_assert(std::is_same_v<typename I::Arguments, std::tuple<PageArguments>>, "a page takes its page arguments");
    UIFactory::pageBindings[typeid(I)] = [](const qorb::any& pack) -> sarvik::common::IPageBase* {
        return construct<Class, typename I::Arguments>(
            pack, Services<Unnamed<core::SessionServiceBundle>, Unnamed<TaskService>, Keys...>());
    };
}

} // namespace sarvik::client::registration
