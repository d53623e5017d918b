/*
 * Turns the method tags of the services into a table of entries whose function pointers hide the
 * argument and result types. The table is built on first use and then shared by the whole process.
 * A test picks an entry, installs an implementation made from an Answer in the facade, calls the
 * method through the entry and asks whether its task holds a result.
 */
#include "MethodCalls.h"

#include "ServiceSamples.h"

#include "sarvik/common/ServiceTags.h"

#include "sauce/Injector.h"

#include <algorithm>
#include <tuple>

using namespace sarvik;

namespace {

// Per result type, not per method.
template <typename Result>
auto answerFor(const Answer& how)
{
    // The samples are asked while the call is being answered, not when the task runs, so they
    // remember the result's entities even if the task never starts. They are held by plain pointer
    // and must outlive the installed implementation.
    if constexpr (!std::is_void_v<Result>) {
        if (how.result)
            return answerWith<Result>(how.tasks, [samples = how.result] { return samples->make<Result>(); });
    }
    return answerWith<Result>(how.tasks);
}

template <typename Tag>
typename common::MethodTraits<Tag>::Slot implementationOf(Answer how)
{
    // The arguments are moved into one shared tuple, so whoever keeps the pointer given to onCall
    // keeps them all alive. The hook runs before withoutTask is looked at.
    return [how = std::move(how)](auto... arguments) -> TaskOf<Tag> {
        if (how.onCall)
            how.onCall(std::make_shared<std::tuple<decltype(arguments)...>>(std::move(arguments)...));
        if (how.withoutTask)
            return nullptr;
        return answerFor<typename common::MethodTraits<Tag>::Result>(how);
    };
}

template <typename Tag>
MethodCall callOf()
{
    using Traits = common::MethodTraits<Tag>;
    using Interface = typename Traits::Interface;
    using Result = typename Traits::Result;
    return {common::MethodSlot::of<Tag>(), Traits::refused, !std::is_void_v<Result>,
            [](qorb::common::IService& service, EntitySamples& arguments) -> local::TaskPtr {
                // A service of another interface ends in std::bad_cast here. The null pointer
                // passed to the lambda only carries the argument's type.
                return invokeWith<Tag>(dynamic_cast<Interface&>(service), [&arguments](auto* type) {
                    return arguments.make<std::remove_pointer_t<decltype(type)>>();
                });
            },
            [](const qorb::common::AsyncTask& task) {
                if constexpr (std::is_void_v<Result>)
                    return false;
                else
                    return static_cast<const qorb::common::AsyncFunction<Result>&>(task).hasResult;
            },
            [](const Answer& how) { return qorb::any(implementationOf<Tag>(how)); },
            [](sauce::Injector& injector) -> std::shared_ptr<qorb::common::IService> {
                return injector.get<sauce::Named<Interface, common::svctag::ServiceProxy>>();
            }};
}

} // namespace

QString MethodCall::name() const
{
    return QLatin1String(slot.serviceName) + QLatin1String("::") + QLatin1String(slot.methodName);
}

void MethodCall::install(sauce::Injector& injector, const Answer& answer) const
{
    std::dynamic_pointer_cast<local::LocalFacadeBase>(proxy(injector))->installMethod(slot, implementation(answer));
}

const std::vector<MethodCall>& methodCalls()
{
    // Never changed after it is built, so the pointers findMethodCall returns stay valid.
    static const std::vector<MethodCall> calls = [] {
        std::vector<MethodCall> all;
        forEachServiceTag([&all](auto tag) { all.push_back(callOf<decltype(tag)>()); });
        return all;
    }();
    return calls;
}

const MethodCall* findMethodCall(std::type_index tag)
{
    const auto& calls = methodCalls();
    const auto found =
        std::find_if(calls.cbegin(), calls.cend(), [tag](const MethodCall& call) { return call.slot.tag == tag; });
    return found == calls.cend() ? nullptr : &*found;
}
