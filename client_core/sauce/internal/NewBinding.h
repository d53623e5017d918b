#pragma once

#include "sauce/AbstractProvider.h"
#include "sauce/Injector.h"
#include "sauce/internal/Binding.h"
#include "sauce/internal/DependencyKey.h"
#include "sauce/internal/DisposalDeleter.h"

#include <tuple>
#include <utility>

namespace sauce::internal {

// Pads or cuts names to one per constructor parameter.
PORVANE_CLIENT_CORE_EXPORT void fitDependencyNames(std::vector<std::string>& names, std::size_t count);

template <typename D, typename Scope, typename Signature>
class NewBinding;

// Builds an Impl from its constructor parameters Deps, each fetched under
// its key type, first parameter first; the constructor receives them as
// shared pointers in the same order.
template <typename D, typename Scope, typename Impl, typename... Deps>
class NewBinding<D, Scope, Impl(Deps...)> : public Binding<D, Scope>
{
    using Base = Binding<D, Scope>;
    using Indices = std::index_sequence_for<Deps...>;

public:
    using typename Base::Interface;

    NewBinding() : _dependencyNames(sizeof...(Deps), unnamed()) {}

    void setDynamicDependencyNames(const std::vector<std::string>& names) override
    {
        if (&names != &_dependencyNames)
            _dependencyNames = names;
        fitDependencyNames(_dependencyNames, sizeof...(Deps));
    }

    void validateAcyclic(const std::shared_ptr<Injector>& requester, KeysInProgress& keys) override
    {
        validateEach(requester, keys, Indices());
    }

    void dispose(Impl* object) { delete object; }

protected:
    void provide(std::shared_ptr<Interface>& target, const std::shared_ptr<ResolvedBinding<D>>& self,
                 const std::shared_ptr<Injector>& requester) override
    {
        std::shared_ptr<Impl> object = build(std::static_pointer_cast<NewBinding>(self), requester, Indices());
        if constexpr (IsAbstractProvider<Impl>::value)
            object->setSelf(object);
        InjectorFriend::modify<Named<Impl, typename D::TagType>>(requester, object, this->getName());
        target = std::move(object);
    }

private:
    template <std::size_t... N>
    void validateEach([[maybe_unused]] const std::shared_ptr<Injector>& requester,
                      [[maybe_unused]] KeysInProgress& keys, std::index_sequence<N...>)
    {
        (InjectorFriend::validateDependency<DependencyKeyOf<Deps>>(requester, keys, _dependencyNames[N]), ...);
    }

    template <std::size_t... N>
    std::shared_ptr<Impl> build(std::shared_ptr<NewBinding> owner,
                                [[maybe_unused]] const std::shared_ptr<Injector>& requester, std::index_sequence<N...>)
    {
        std::tuple<std::shared_ptr<typename DependencyKeyOf<Deps>::Interface>...> dependencies;
        (InjectorFriend::inject<DependencyKeyOf<Deps>>(requester, std::get<N>(dependencies), _dependencyNames[N]), ...);
        return std::shared_ptr<Impl>(new Impl(std::get<N>(dependencies)...),
                                     DisposalDeleter<Impl, NewBinding>(std::move(owner)));
    }

    std::vector<std::string> _dependencyNames;
};

} // namespace sauce::internal
