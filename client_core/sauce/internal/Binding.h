#pragma once

#include "sauce/Named.h"
#include "sauce/Scopes.h"
#include "sauce/internal/InjectorFriend.h"
#include "sauce/internal/ResolvedBinding.h"

namespace sauce::internal {

// A binding of D in Scope: applies the scope rule around provide().
template <typename D, typename Scope>
class Binding : public ResolvedBinding<D>, protected InjectorFriend
{
public:
    using typename ResolvedBinding<D>::Interface;

    std::string getName() const override { return _name; }
    void setName(std::string name) override { _name = std::move(name); }
    TypeId getScopeKey() const override { return typeIdOf<Scope>(); }
    void setDynamicDependencyNames(const std::vector<std::string>&) override {}

    void eagerlyInject(const std::shared_ptr<OpaqueBinding>& self, const std::shared_ptr<Injector>& requester) override
    {
        if (getScopeKey() == typeIdOf<NoScope>())
            return;
        KeysInProgress keys;
        this->validateAcyclic(requester, keys);
        std::shared_ptr<Interface> ignored;
        get(ignored, std::static_pointer_cast<ResolvedBinding<D>>(self), requester);
    }

    // A cached object is reused; a new one is cached only once it is fully
    // built, so a failed build leaves nothing behind and can be retried.
    void get(std::shared_ptr<Interface>& target, const std::shared_ptr<ResolvedBinding<D>>& self,
             const std::shared_ptr<Injector>& requester) override
    {
        const TypeId scope = getScopeKey();
        if (scope == typeIdOf<NoScope>() || this->isModifier()) {
            provide(target, self, requester);
            return;
        }
        if (probe<D>(requester, target, scope, _name))
            return;
        provide(target, self, requester);
        cache<D>(requester, target, scope, _name);
    }

protected:
    // Builds the object into target; leaves target untouched when it raises.
    virtual void provide(std::shared_ptr<Interface>& target, const std::shared_ptr<ResolvedBinding<D>>& self,
                         const std::shared_ptr<Injector>& requester) = 0;

private:
    std::string _name = unnamed();
};

} // namespace sauce::internal
