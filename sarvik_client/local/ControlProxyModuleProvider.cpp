/*
 * Binds the database control interface, the only one handled here, to the facade that serves it
 * in-process.
 */
#include "local/ControlProxyModuleProvider.h"

#include "local/FacadeBinding.h"
#include "local/LocalDatabaseControlService.h"

namespace sarvik::local {

void ControlProxyModuleProvider::operator()(sauce::Binder& binder)
{
    bindFacade<common::IDatabaseControlService, LocalDatabaseControlService>(binder);
}

} // namespace sarvik::local
