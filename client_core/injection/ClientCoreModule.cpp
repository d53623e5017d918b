#include "injection/ClientCoreModule.h"

#include "injection/ModuleProviders.h"
#include "sarvik/common/IModuleProvider.h"
#include "sauce/Binder.h"
#include "session/ClientPluginLoader.h"
#include "session/FileDialogHandler.h"
#include "session/HookRegistry.h"
#include "session/StylesheetLoader.h"

namespace sarvik::client::core {

void ClientCoreModule(sauce::Binder& binder)
{
    if (const std::shared_ptr<sarvik::common::IModuleProvider> provider = ModuleProviders::clientServiceProvider)
        (*provider)(binder);

    // Core service bindings go here, one statement each; the singletons are
    // created eagerly in statement order.
    binder.bind<ClientPluginLoader>().in<sauce::SingletonScope>().to<ClientPluginLoader()>();
    binder.bind<IStylesheetLoader>().in<sauce::SingletonScope>().to<StylesheetLoader()>();
    binder.bind<IFileDialogHandler>().in<sauce::SingletonScope>().to<FileDialogHandler()>();
    binder.bind<IClientHookRegistry>().in<sauce::SingletonScope>().to<HookRegistry()>();
}

} // namespace sarvik::client::core
