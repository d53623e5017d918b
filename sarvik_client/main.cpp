#include "local/InstallLocalModuleProviders.h"
#include "local/LocalBackendStartup.h"

#include "injection/InjectorHelper.h"
#include "sarvik/common/AppConfig.h"
#include "sarvik/common/ServiceTags.h"
#include "sarvik/db/ModelDescriptors.h"

#include <QApplication>
#include <QDebug>

#include <exception>

int main(int argc, char* argv[])
{
    sarvik::common::AppConfig::ProductEdition = 0;
    // The providers must be in place before the container is built.
    sarvik::local::installLocalModuleProviders();
    try {
        sarvik::client::InjectorHelper::getInstance()->get<sarvik::common::svctag::MainInjector>();
    } catch (const std::exception& e) {
        qCritical("Could not build the dependency-injection container: %s", e.what());
        return 1;
    }
    qInfo("Dependency-injection container built");

    sarvik::db::ModelDescriptors::staticInit();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quessel Solutions"));
    QCoreApplication::setApplicationName(QStringLiteral("Vexa"));
    int result = 0;
    try {
        sarvik::local::LocalBackendStartup::start();
        qInfo("In-process backend connected");
    } catch (const std::exception& e) {
        qCritical("Could not connect the in-process backend: %s", e.what());
        result = 1;
    }

    // Nothing to show until the log-in exists: let the backend go and leave.
    if (!sarvik::local::LocalBackendStartup::stop())
        return 1;
    qInfo("Shut down");
    return result;
}
