#pragma once

#include "sarvik/common/AsyncTaskService.h"
#include "sarvik/common/AuthorizatorRegistrar.h"
#include "sarvik/common/EntityCacheService.h"
#include "sarvik/common/IEntityService.h"
#include "sarvik/common/ServiceTags.h"

#include "sauce/Binder.h"
#include "sauce/Scopes.h"

namespace sarvik::local {

// Binds the facade F as the service-proxy face of interface I, one per
// injector. It wraps the unnamed binding of I, the backend's own service.
template <typename I, typename F>
void bindFacade(sauce::Binder& binder)
{
    binder.bind<I>()
        .template named<common::svctag::ServiceProxy>()
        .template in<sauce::SingletonScope>()
        .template to<F(I&, common::AsyncTaskService&, common::IEntityService&, common::EntityCacheService&,
                       common::AuthorizatorRegistrar&)>();
}

} // namespace sarvik::local
