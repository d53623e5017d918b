#include "app/ProcessLogger.h"
#include "app/SarvikApplication.h"
#include "injection/ClientModuleProvider.h"
#include "local/InstallLocalModuleProviders.h"
#include "local/LocalBackendStartup.h"

#include "injection/InjectorHelper.h"
#include "injection/ModuleProviders.h"
#include "sarvik/common/AppConfig.h"
#include "sarvik/common/ServiceTags.h"
#include "sarvik/db/ModelDescriptors.h"

#include <exception>
#include <iostream>
#include <optional>

int main(int argc, char* argv[])
{
    using namespace sarvik;
    common::AppConfig::ProductEdition = 0;
    // The providers must be in place before the container is built.
    local::installLocalModuleProviders();
    client::core::ModuleProviders::clientServiceProvider = std::make_shared<client::ClientModuleProvider>();
    client::InjectorHelper::getInstance()->get<common::svctag::MainInjector>();

    client::ProcessLogger::install(client::ProcessLogger::readOptions(argc, argv));
    db::ModelDescriptors::staticInit();

    int result = 0;
    std::optional<client::SarvikApplication> application;
    application.emplace(argc, argv);
    if (!application->exitRequested()) {
        try {
            result = application->exec();
        } catch (const std::exception& e) {
            std::cerr << e.what() << std::endl;
            result = -1;
        }
    }
    // Running tasks end first: their bodies use the services the container
    // owns. When some do not, the services are kept and the exit says so.
    if (!local::LocalBackendStartup::stop())
        result = 1;
    application.reset();
    return result;
}
