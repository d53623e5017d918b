#pragma once

#include "local/facades/LocalFacadeBase.h"

#include "sarvik/common/ITypedAuthorizationSubject.h"
#include "sarvik/common/MethodSlot.h"
#include "sarvik/common/MethodTraits.h"

#include <memory>
#include <tuple>
#include <typeindex>
#include <vector>

namespace qorb::common {
class AsyncTaskService;
template <typename T>
class AsyncFunction;
} // namespace qorb::common

namespace sarvik::common {
class AuthorizatorRegistrar;
class EntityCacheService;
class IEntityService;
} // namespace sarvik::common

namespace sarvik::local {

// What the service methods return.
using TaskPtr = std::shared_ptr<qorb::common::AsyncTask>;
template <typename T>
using FunctionPtr = std::shared_ptr<qorb::common::AsyncFunction<T>>;

namespace detail {

template <typename List>
struct ServiceSlots;

template <typename... Tags>
struct ServiceSlots<common::TagList<Tags...>>
{
    using TagTuple = std::tuple<Tags...>;
    using SlotTuple = std::tuple<typename common::MethodTraits<Tags>::Slot...>;
};

template <typename Signature>
struct Parameters;

template <typename R, typename... P>
struct Parameters<R(P...)>
{
    using Tuple = std::tuple<P...>;
};

} // namespace detail

// The in-process facade of service interface I. The generated dispatch of I
// (included by the facade's header) turns every task method into one call
// of serve<Tag>: it returns an unstarted task whose body, on a worker,
// requires a logged-in operator the store knows, authorizes the call,
// refuses a predicate that names a field the operator is not served, hands
// the prepared arguments to the implementation the backend installed
// for the method (or to the same method of the core service while none is
// installed), runs the backend's task to its end and serves its result
// prepared for the operator.
//
// The members are defined in LocalFacadeImpl.h. Each facade's own source
// includes it and instantiates the facade and its dispatch there, once; its
// header declares both instantiations extern, so that no other unit
// instantiates the bodies of the service's methods.
template <typename I>
class LocalFacade : public LocalFacadeBase,
                    public common::ServiceDispatch<I>::template Type<LocalFacade<I>>,
                    public common::ITypedAuthorizationSubject<typename common::ServiceTraits<I>::Authorizator>
{
    using Dispatch = typename common::ServiceDispatch<I>::template Type<LocalFacade<I>>;
    friend Dispatch;

public:
    using Interface = I;
    using Authorizator = typename common::ServiceTraits<I>::Authorizator;

    LocalFacade(std::shared_ptr<I> core, std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                std::shared_ptr<common::IEntityService> entityService,
                std::shared_ptr<common::EntityCacheService> entityCacheService,
                std::shared_ptr<common::AuthorizatorRegistrar> registrar);
    ~LocalFacade() override;

    void installMethod(const common::MethodSlot& slot, qorb::any implementation) override;
    std::vector<std::type_index> installedMethods() const override;

    // Besides the class names, the service interface and the authorization
    // subject answer to their own names.
    void* qt_metacast(const char* name) override;

protected:
    // For the methods that go straight to the core service.
    I& core() const { return *_core; }

    template <typename Tag, AuthorizationForm Form = AuthorizationForm::Required, typename... Args>
    auto serve(Args&&... args);

    // A value of a forwarded signal, prepared for the operator logged in now.
    template <typename T>
    T prepareSignalValue(T value) const;

private:
    using Slots = detail::ServiceSlots<typename common::ServiceTraits<I>::Tags>;
    using SlotTuple = typename Slots::SlotTuple;

    template <typename Tag, AuthorizationForm Form, typename Outer, typename Arguments>
    void runBody(const Outer& outer, InnerTaskSlot& innerSlot, const Arguments& arguments);
    template <typename Tag, AuthorizationForm Form, typename Arguments>
    void authorize(const common::CallerContext& caller, const Arguments& prepared);
    // Calls the backend with the prepared arguments, each linked back to the
    // caller's own where the backend answers through it.
    template <typename Tag, typename Arguments, std::size_t... N>
    auto callBackend(const Arguments& originals, const Arguments& prepared,
                     const std::shared_ptr<db::Administrator>& admin, std::index_sequence<N...>);
    template <typename Tag, typename... Args>
    auto callImplementation(Args... args);
    template <std::size_t... N>
    bool installAt(std::type_index tag, qorb::any& implementation, std::index_sequence<N...>);
    template <std::size_t N>
    void store(qorb::any& implementation);
    template <std::size_t... N>
    void collectInstalled(std::vector<std::type_index>& installed, std::index_sequence<N...>) const;

    std::shared_ptr<I> _core;
    SlotTuple _slots;
};

} // namespace sarvik::local
