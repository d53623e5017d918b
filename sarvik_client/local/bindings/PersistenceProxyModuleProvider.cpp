#include "local/bindings/PersistenceProxyModuleProvider.h"

#include "local/bindings/FacadeBinding.h"

#include "sarvik/common/IEntitySignalService.h"

namespace sarvik::local {

void PersistenceProxyModuleProvider::operator()(sauce::Binder& binder)
{
    bindFacade<common::IEntitySignalService>(binder);
}

} // namespace sarvik::local
