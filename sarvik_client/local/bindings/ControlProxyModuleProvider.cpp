#include "local/bindings/ControlProxyModuleProvider.h"

#include "local/bindings/FacadeBinding.h"

#include "sarvik/common/IDatabaseControlService.h"

namespace sarvik::local {

void ControlProxyModuleProvider::operator()(sauce::Binder& binder)
{
    bindFacade<common::IDatabaseControlService>(binder);
}

} // namespace sarvik::local
