#include "local/bindings/BackendServiceProvider.h"

#include "local/bindings/RuntimePartProvider.h"

#include "sarvik/backend/CoreServices.h"
#include "sarvik/common/AuthorizatorRegistrar.h"
#include "sarvik/common/BackendContext.h"
#include "sarvik/common/EntityCacheService.h"
#include "sarvik/common/IEntityService.h"
#include "sarvik/common/IBackendPluginLoader.h"
#include "sarvik/common/ISerialPortService.h"
#include "sarvik/common/IThreadWatcherService.h"
#include "sarvik/common/ModuleProviders.h"
#include "sarvik/common/ServerControlService.h"
#include "sarvik/common/ServiceTags.h"

#include "qorb/common/AsyncTaskService.h"
#include "sauce/Binder.h"

namespace sarvik::local {

using backend::BackendRuntime;

namespace {

// Making the main-injector key readies the runtime; the key itself carries
// nothing.
class MainInjectorProvider : public sauce::Provider<common::svctag::MainInjector>
{
public:
    MainInjectorProvider(std::shared_ptr<BackendRuntime> runtime,
                         std::shared_ptr<common::AuthorizatorRegistrar> registrar)
    {
        runtime->configureAuthorization(*registrar);
        common::BackendContext::setServiceInstaller(
            [weak = std::weak_ptr<BackendRuntime>(runtime)](common::BackendContext& context) {
                if (const auto runtime = weak.lock())
                    runtime->installServiceMethods(context);
            });
    }

    std::shared_ptr<common::svctag::MainInjector> get() override
    {
        return std::make_shared<common::svctag::MainInjector>();
    }
};

template <typename T>
void bindPart(sauce::Binder& binder)
{
    binder.bind<T>()
        .template in<sauce::SingletonScope>()
        .template toProvider<RuntimePartProvider<T>(BackendRuntime&)>();
}

} // namespace

BackendServiceProvider::BackendServiceProvider() = default;

BackendServiceProvider::~BackendServiceProvider() = default;

void BackendServiceProvider::operator()(sauce::Binder& binder)
{
    binder.bind<BackendRuntime>().in<sauce::SingletonScope>().to<BackendRuntime()>();
    backend::forEachCoreService(backend::AllCoreServices(),
                                [&binder](auto service) { bindPart<typename decltype(service)::Interface>(binder); });
    bindPart<qorb::common::AsyncTaskService>(binder);
    bindPart<common::IEntityService>(binder);
    bindPart<common::EntityCacheService>(binder);
    bindPart<common::IBackendPluginLoader>(binder);
    bindPart<common::IThreadWatcherService>(binder);
    bindPart<common::ServerControlService>(binder);
    bindPart<common::ISerialPortService>(binder);
    binder.bind<common::svctag::MainInjector>()
        .in<sauce::SingletonScope>()
        .toProvider<MainInjectorProvider(BackendRuntime&, common::AuthorizatorRegistrar&)>();
}

void initializeModuleProviders()
{
    common::ModuleProviders::backendServiceProvider = std::make_shared<BackendServiceProvider>();
}

} // namespace sarvik::local
