#include "local/bindings/LocalBackendServiceProvider.h"

#include "local/LocalBackendContext.h"

#include "sarvik/common/AuthorizatorRegistrar.h"
#include "sarvik/common/IEntityService.h"

#include "sauce/Binder.h"
#include "sauce/Scopes.h"

namespace sarvik::local {

void LocalBackendServiceProvider::operator()(sauce::Binder& binder)
{
    binder.bind<common::BackendContext>().in<sauce::SingletonScope>().to<LocalBackendContext()>();
    binder.bind<common::AuthorizatorRegistrar>()
        .in<sauce::SingletonScope>()
        .to<common::AuthorizatorRegistrar(common::IEntityService&)>();
    BackendServiceProvider::operator()(binder);
}

} // namespace sarvik::local
