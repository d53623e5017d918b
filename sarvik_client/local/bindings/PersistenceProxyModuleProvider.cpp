#include "local/bindings/PersistenceProxyModuleProvider.h"

#include "local/bindings/FacadeBinding.h"
#include "local/facades/LocalEntitySignalService.h"

namespace sarvik::local {

void PersistenceProxyModuleProvider::operator()(sauce::Binder& binder)
{
    bindFacade<common::IEntitySignalService, LocalEntitySignalService>(binder);
}

} // namespace sarvik::local
