#include "sarvik/common/ForeignInjectorRegistry.h"

#include <map>
#include <mutex>

namespace sarvik::common {

namespace {

struct Registry
{
    std::mutex mutex;
    std::map<std::type_index, std::shared_ptr<sauce::Injector>> injectors;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

} // namespace

// Replaced and removed injectors are released after the lock is let go:
// dropping the last share of an injector runs destructors that may call back
// into the registry.

void ForeignInjectorRegistry::registerForeignInjector(const std::type_index& type,
                                                      std::shared_ptr<sauce::Injector> injector)
{
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.injectors[type].swap(injector);
}

void ForeignInjectorRegistry::unregisterForeignInjector(const std::type_index& type)
{
    std::shared_ptr<sauce::Injector> released;
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    const auto it = r.injectors.find(type);
    if (it == r.injectors.end())
        return;
    released.swap(it->second);
    r.injectors.erase(it);
}

std::shared_ptr<sauce::Injector> ForeignInjectorRegistry::getForeignInjector(const std::type_index& type, bool)
{
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    const auto it = r.injectors.find(type);
    return it == r.injectors.end() ? nullptr : it->second;
}

void ForeignInjectorRegistry::reset()
{
    std::map<std::type_index, std::shared_ptr<sauce::Injector>> released;
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    released.swap(r.injectors);
}

} // namespace sarvik::common
