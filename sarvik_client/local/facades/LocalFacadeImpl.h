#pragma once

// The member definitions of LocalFacade<I>, for the facade's own source,
// which instantiates it.

#include "local/facades/ArgumentPreparation.h"
#include "local/facades/ArgumentRelay.h"
#include "local/facades/InnerTaskSlot.h"
#include "local/facades/LocalFacade.h"
#include "local/facades/ResultPreparation.h"

#include "sarvik/backend/sessions/SessionCalls.h"
#include "sarvik/common/AuthorizatorRegistrar.h"
#include "sarvik/common/dto/CallerContext.h"

#include "qorb/common/AsyncTaskService.h"

#include <mutex>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace sarvik::local {

template <typename I>
LocalFacade<I>::LocalFacade(std::shared_ptr<I> core, std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                            std::shared_ptr<common::IEntityService> entityService,
                            std::shared_ptr<common::EntityCacheService> entityCacheService,
                            std::shared_ptr<common::AuthorizatorRegistrar> registrar)
    : LocalFacadeBase(std::move(taskService), std::move(entityService), std::move(entityCacheService),
                      common::ServiceTraits<I>::serviceName),
      _core(std::move(core))
{
    if (!_core)
        throw std::runtime_error("Core service cannot be nullptr.");
    registrar->addSubject(this);
    Dispatch::forwardSignals(*this, *_core->getMeta(), *this->getMeta());
}

template <typename I>
LocalFacade<I>::~LocalFacade()
{
    // No forwarded signal reaches a facade that is going.
    QObject::disconnect(_core->getMeta(), nullptr, this->getMeta(), nullptr);
}

template <typename I>
void LocalFacade<I>::installMethod(const common::MethodSlot& slot, qorb::any implementation)
{
    if (!installAt(slot.tag, implementation, std::make_index_sequence<std::tuple_size_v<SlotTuple>>()))
        throw std::logic_error("No such method in this service: " + std::string(slot.methodName));
}

template <typename I>
std::vector<std::type_index> LocalFacade<I>::installedMethods() const
{
    std::vector<std::type_index> installed;
    const std::lock_guard<std::mutex> lock(slotMutex());
    collectInstalled(installed, std::make_index_sequence<std::tuple_size_v<SlotTuple>>());
    return installed;
}

template <typename I>
void* LocalFacade<I>::qt_metacast(const char* name)
{
    if (!name)
        return nullptr;
    const std::string service = std::string("common::I") + common::ServiceTraits<I>::serviceName;
    if (service == name)
        return static_cast<I*>(this);
    if ("common::ITypedAuthorizationSubject<" + service + "Authorizator>" == name)
        return static_cast<common::ITypedAuthorizationSubject<Authorizator>*>(this);
    return LocalFacadeBase::qt_metacast(name);
}

template <typename I>
template <typename Tag, AuthorizationForm Form, typename... Args>
auto LocalFacade<I>::serve(Args&&... args)
{
    using Traits = common::MethodTraits<Tag>;
    using Result = typename Traits::Result;
    using Arguments = typename detail::Parameters<typename Traits::Signature>::Tuple;
    auto inner = std::make_shared<InnerTaskSlot>(describedCall(Traits::methodName));
    auto body = [this, inner, arguments = Arguments(std::forward<Args>(args)...)](auto outer) {
        try {
            runBody<Tag, Form>(outer, *inner, arguments);
        } catch (...) {
            if (!inner->writes()->isGivenUp())
                throw;
        }
        // Given up, nothing of the call was stored: it ends cancelled, also where the backend let the give-up pass
        // or its refusal is heard before the give-up ends the caller's task; a Discard is no failure to report.
        if (inner->writes()->isGivenUp())
            outer->cancel();
    };
    if constexpr (std::is_void_v<Result>) {
        return attachRelays(_taskService->createTask(std::move(body)), inner, Traits::methodName);
    } else {
        auto task = _taskService->template createFunction<Result>(std::move(body));
        return qorb::common::AsyncFunction<Result>::fromTask(
            attachRelays(std::move(task), inner, Traits::methodName).get());
    }
}

template <typename I>
template <typename T>
T LocalFacade<I>::prepareSignalValue(T value) const
{
    T prepared = prepareResultForAPI(std::move(value), administrator(makeCallerContext().userName));
    ensureClonedEntities(prepared);
    return prepared;
}

template <typename I>
template <typename Tag, AuthorizationForm Form, typename Outer, typename Arguments>
void LocalFacade<I>::runBody(const Outer& outer, InnerTaskSlot& innerSlot, const Arguments& arguments)
{
    using Traits = common::MethodTraits<Tag>;
    using Result = typename Traits::Result;
    const InvocationScope invocation;
    const common::CallerContext caller = makeCallerContext();
    // A call that carries its own proof (the log-in) is no work of the session its context may still name.
    const backend::SessionCalls::Scope writes(innerSlot.writes(),
                                              Form == AuthorizationForm::Skipped ? QString() : caller.token);
    const AdministratorPtr admin = administrator(caller.userName);
    if (Form == AuthorizationForm::Required
        || (Form == AuthorizationForm::OperatorIfRegistered && this->getAuthorizator()))
        requireOperator(caller, admin);
    const Arguments prepared =
        std::apply([](const auto&... value) { return Arguments(prepareForBackend(value)...); }, arguments);
    authorize<Tag, Form>(caller, prepared);
    if (!std::apply([&admin](const auto&... value) { return (mayAsk(value, admin) && ...); }, prepared))
        refuseAccess(caller);
    const auto innerTask =
        callBackend<Tag>(arguments, prepared, admin, std::make_index_sequence<std::tuple_size_v<Arguments>>());
    if (!innerTask)
        refuseMissingTask(Traits::methodName);
    innerSlot.set(innerTask);
    const struct Release
    {
        InnerTaskSlot& slot;
        ~Release() { slot.clear(); }
    } release{innerSlot};
    if constexpr (!std::is_void_v<Result>) {
        innerTask->onFinished(
            [outer = std::weak_ptr<qorb::common::AsyncFunction<Result>>(outer), admin](Result value) {
                Result served = prepareResultForAPI(std::move(value), admin);
                ensureClonedEntities(served);
                if (const auto task = outer.lock())
                    task->setResult(std::move(served));
            },
            false);
    }
    innerTask->onProgress(progressRelay(outer), false);
    innerTask->runSync(true);
}

template <typename I>
template <typename Tag, AuthorizationForm Form, typename Arguments>
void LocalFacade<I>::authorize(const common::CallerContext& caller, const Arguments& prepared)
{
    if constexpr (Form != AuthorizationForm::Skipped) {
        const auto authorizator = this->getAuthorizator();
        if (!authorizator) {
            if (Form != AuthorizationForm::Required)
                return;
            refuseUnauthorized();
        }
        const bool allowed = std::apply(
            [&](const auto&... value) { return common::MethodTraits<Tag>::authorize(*authorizator, caller, value...); },
            prepared);
        if (!allowed)
            refuseAccess(caller);
    }
}

template <typename I>
template <typename Tag, typename Arguments, std::size_t... N>
auto LocalFacade<I>::callBackend(const Arguments& originals, const Arguments& prepared, const AdministratorPtr& admin,
                                 std::index_sequence<N...>)
{
    return callImplementation<Tag>(relayToBackend(std::get<N>(originals), std::get<N>(prepared), this, admin)...);
}

template <typename I>
template <typename Tag, typename... Args>
auto LocalFacade<I>::callImplementation(Args... args)
{
    using Traits = common::MethodTraits<Tag>;
    static_assert(std::is_same_v<std::tuple_element_t<Traits::index, typename Slots::TagTuple>, Tag>);
    typename Traits::Slot implementation;
    {
        const std::lock_guard<std::mutex> lock(slotMutex());
        implementation = std::get<Traits::index>(_slots);
    }
    if (implementation)
        return implementation(std::move(args)...);
    return ((*_core).*Traits::member)(std::move(args)...);
}

template <typename I>
template <std::size_t... N>
bool LocalFacade<I>::installAt([[maybe_unused]] std::type_index tag, [[maybe_unused]] qorb::any& implementation,
                               std::index_sequence<N...>)
{
    return ((tag == typeid(std::tuple_element_t<N, typename Slots::TagTuple>) && (store<N>(implementation), true))
            || ...);
}

template <typename I>
template <std::size_t N>
void LocalFacade<I>::store(qorb::any& implementation)
{
    auto function = qorb::any_cast<std::tuple_element_t<N, SlotTuple>>(std::move(implementation));
    const std::lock_guard<std::mutex> lock(slotMutex());
    std::swap(std::get<N>(_slots), function);
}

template <typename I>
template <std::size_t... N>
void LocalFacade<I>::collectInstalled([[maybe_unused]] std::vector<std::type_index>& installed,
                                      std::index_sequence<N...>) const
{
    ((std::get<N>(_slots) ? void(installed.emplace_back(typeid(std::tuple_element_t<N, typename Slots::TagTuple>)))
                          : void()),
     ...);
}

} // namespace sarvik::local
