#include "sauce/internal/ClauseState.h"

#include "sauce/Binder.h"
#include "sauce/internal/Bindings.h"

namespace sauce::internal {

ClauseState::ClauseState(Binder& binder) : _bindings(binder._bindings), _binder(&binder), _name(unnamed())
{
    binder.throwPending();
}

ClauseState::~ClauseState()
{
    if (!_binding)
        return;
    _binding->setName(_name);
    _binding->setDynamicDependencyNames(_dependencyNames);
    _bindings->put(_binding);
    if (_providerBinding)
        _bindings->put(_providerBinding);
}

void ClauseState::bind(std::shared_ptr<OpaqueBinding> binding)
{
    _binding = std::move(binding);
}

void ClauseState::bindProvider(std::shared_ptr<OpaqueBinding> providerBinding)
{
    _providerBinding = std::move(providerBinding);
}

void ClauseState::setName(std::string name)
{
    _name = std::move(name);
}

void ClauseState::setDependencyNames(std::vector<std::string> names)
{
    _dependencyNames = std::move(names);
}

void ClauseState::arm(PendingThrow pendingThrow)
{
    _binder->_pendingThrow = pendingThrow;
}

void ClauseState::disarm()
{
    _binder->_pendingThrow = nullptr;
}

} // namespace sauce::internal
