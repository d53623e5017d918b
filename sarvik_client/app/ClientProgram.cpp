#include "app/ClientProgram.h"

#include "ClientLogging.h"
#include "app/ApplicationOptions.h"
#include "app/ProcessLogger.h"
#include "app/SarvikApplication.h"
#include "app/TerminationSignals.h"
#include "injection/ClientModuleProvider.h"
#include "local/InstallLocalModuleProviders.h"
#include "local/LocalBackendStartup.h"

#include "injection/InjectorHelper.h"
#include "sarvik/common/AppConfig.h"
#include "sarvik/common/ServiceTags.h"
#include "sarvik/db/ModelDescriptors.h"

#include <QStringList>

#include <exception>
#include <iostream>

namespace sarvik::client {

void ClientProgram::prepare(int argc, char** argv)
{
    common::AppConfig::ProductEdition = 0;
    // The providers must be in place before the container is built.
    local::installLocalModuleProviders();
    installClientModuleProvider();
    InjectorHelper::getInstance()->get<common::svctag::MainInjector>();

    ProcessLogger::install(ProcessLogger::readOptions(argc, argv));
    db::ModelDescriptors::staticInit();
}

bool ClientProgram::refusesOptions(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QString scenario = qEnvironmentVariable("VEXA_SIM_SCENARIO");
    if (!ApplicationOptions::parse(arguments, {}).demo || scenario.isEmpty())
        return false;
    qCCritical(lcSarvikClient).noquote()
        << QStringLiteral("--demo opens the built-in demonstration, which plays no scenario, but VEXA_SIM_SCENARIO "
                          "names %1. Start without VEXA_SIM_SCENARIO for the demonstration, or without --demo to "
                          "have a new database filled from the scenario.")
               .arg(scenario);
    return true;
}

int ClientProgram::run(SarvikApplication& application)
{
    if (application.exitRequested())
        return 0;
    const TerminationSignals endRequests;
    QObject::connect(&endRequests, &TerminationSignals::requested, &application, &SarvikApplication::requestShutdown);
    try {
        return application.exec();
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return -1;
    }
}

int ClientProgram::finish(std::optional<SarvikApplication>& application, int result)
{
    // Running tasks end first: their bodies use the services the container
    // owns. When some do not, the services are kept and the exit says so.
    if (!local::LocalBackendStartup::stop())
        result = 1;
    application.reset();
    return result;
}

} // namespace sarvik::client
