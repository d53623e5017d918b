#include "local/bindings/ControlProxyModuleProvider.h"

#include "local/bindings/FacadeBinding.h"
#include "local/facades/LocalDatabaseControlService.h"

namespace sarvik::local {

void ControlProxyModuleProvider::operator()(sauce::Binder& binder)
{
    bindFacade<common::IDatabaseControlService, LocalDatabaseControlService>(binder);
}

} // namespace sarvik::local
