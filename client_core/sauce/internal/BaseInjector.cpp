#include "sauce/internal/BaseInjector.h"

#include "sauce/internal/Lock.h"
#include "sauce/internal/LockFactory.h"

namespace sauce::internal {

BaseInjector::BaseInjector(Bindings bindings, std::unique_ptr<LockFactory> lockFactory)
    : _bindings(std::move(bindings)), _lockFactory(std::move(lockFactory))
{
}

BaseInjector::~BaseInjector() = default;

std::unique_ptr<Lock> BaseInjector::createLock() const
{
    return _lockFactory->createLock();
}

void BaseInjector::validateAcyclic(const NamedTypeId& key, bool checkProviding,
                                   const std::shared_ptr<Injector>& requester, KeysInProgress& keys, void (*onCycle)(),
                                   Bindings::Fallback fallback) const
{
    const DependencyCycleGuard guard(keys, key, onCycle);
    if (checkProviding)
        _bindings.getProviding(key, fallback)->validateAcyclic(requester, keys);
    for (const std::shared_ptr<OpaqueBinding>& modifier : _bindings.findModifying(key))
        modifier->validateAcyclic(requester, keys);
}

} // namespace sauce::internal
