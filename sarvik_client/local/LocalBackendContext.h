#pragma once

#include "sarvik/common/BackendContext.h"

#include <memory>
#include <typeindex>

namespace sauce {
class Injector;
}

namespace sarvik::local {

class LocalFacadeBase;

// The program's backend context: its method-slot table has one setter per
// installable method of every service, which stores the backend's
// implementation in the facade that serves the method.
class LocalBackendContext : public common::BackendContext
{
public:
    LocalBackendContext();
    ~LocalBackendContext() override;

    // Remembers the injector, in which the setters find the facades, and
    // lets the backend install its implementations. The injector owns this
    // context, so the context does not own the injector: otherwise neither
    // would ever be released.
    void setInjector(std::shared_ptr<sauce::Injector> injector);

    // The table the context hands its base: an entry throws
    // qorb::bad_any_cast, leaving the facade as it was, unless the value
    // holds exactly the method's function type.
    static SlotTable methodSlotTable(LocalBackendContext& context);

private:
    std::shared_ptr<LocalFacadeBase> facadeOf(std::type_index service) const;

    std::weak_ptr<sauce::Injector> _injector;
};

} // namespace sarvik::local
