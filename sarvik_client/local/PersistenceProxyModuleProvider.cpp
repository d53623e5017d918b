#include "local/PersistenceProxyModuleProvider.h"

#include "local/FacadeBinding.h"
#include "local/LocalEntitySignalService.h"

namespace sarvik::local {

void PersistenceProxyModuleProvider::operator()(sauce::Binder& binder)
{
    bindFacade<common::IEntitySignalService, LocalEntitySignalService>(binder);
}

} // namespace sarvik::local
