#pragma once

#include "local/facades/FacadeFactory.h"

#include "sarvik/common/AsyncTaskService.h"
#include "sarvik/common/AuthorizatorRegistrar.h"
#include "sarvik/common/EntityCacheService.h"
#include "sarvik/common/IEntityService.h"
#include "sarvik/common/ServiceTags.h"

#include "sauce/Binder.h"
#include "sauce/Provider.h"
#include "sauce/Scopes.h"

#include <memory>
#include <utility>

namespace sarvik::local {

// Makes the facade of I through its own unit's makeFacade, so that the
// binding instantiates nothing of the facade.
template <typename I>
class FacadeProvider : public sauce::Provider<I>
{
public:
    FacadeProvider(std::shared_ptr<I> core, std::shared_ptr<common::AsyncTaskService> taskService,
                   std::shared_ptr<common::IEntityService> entityService,
                   std::shared_ptr<common::EntityCacheService> entityCacheService,
                   std::shared_ptr<common::AuthorizatorRegistrar> registrar)
        : _core(std::move(core)),
          _services{std::move(taskService), std::move(entityService), std::move(entityCacheService),
                    std::move(registrar)}
    { }

    std::shared_ptr<I> get() override { return makeFacade(_core, _services); }

private:
    std::shared_ptr<I> _core;
    FacadeServices _services;
};

// Binds the facade of interface I as its service-proxy face, one per
// injector. It wraps the unnamed binding of I, the backend's own service.
template <typename I>
void bindFacade(sauce::Binder& binder)
{
    binder.bind<I>()
        .template named<common::svctag::ServiceProxy>()
        .template in<sauce::SingletonScope>()
        .template toProvider<FacadeProvider<I>(I&, common::AsyncTaskService&, common::IEntityService&,
                                               common::EntityCacheService&, common::AuthorizatorRegistrar&)>();
}

} // namespace sarvik::local
