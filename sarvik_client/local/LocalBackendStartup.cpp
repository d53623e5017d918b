/*
 * Brings the in-process backend up and down around the shared injector. Starting hands the
 * injector to the backend context before plug-ins load and singletons are created; stopping sets
 * the deadline, waits for running tasks and only then releases the services.
 */
#include "local/LocalBackendStartup.h"

#include "local/LocalBackendContext.h"
#include "local/LocalLogging.h"

#include "injection/InjectorHelper.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/common/AuthorizatorRegistrar.h"
#include "sarvik/common/DeadlineJoin.h"
#include "sarvik/common/IBackendPluginLoader.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/db/ModelDescriptors.h"

#include "qorb/common/AsyncTaskService.h"

#include <QDebug>
#include <QThread>

#include <stdexcept>

namespace sarvik::local {

using client::InjectorHelper;

void LocalBackendStartup::start()
{
    common::registerMetaTypes();
    db::ModelDescriptors::staticInit();
    InjectorHelper* helper = InjectorHelper::getInstance();
    // Records the calling thread as the main one, so start has to be called from the main thread.
    helper->get<qorb::common::AsyncTaskService>()->setMainThread(QThread::currentThread());

    const auto injector = helper->getInjector();
    const auto context = std::dynamic_pointer_cast<LocalBackendContext>(
        injector->get<sauce::Named<common::BackendContext, sauce::Unnamed>>());
    if (!context)
        throw std::logic_error("The backend context is not the in-process one.");
    context->setInjector(injector);

    helper->get<common::IBackendPluginLoader>()->loadPlugins();
    helper->eagerlyInjectSingletonScopeServices();
    const auto registrar = helper->get<common::AuthorizatorRegistrar>();
    registrar->registerAuthorizators();
    registrar->clearSubjects();
}

void LocalBackendStartup::endBy(QDeadlineTimer deadline)
{
    InjectorHelper::getInstance()->get<backend::BackendRuntime>()->setShutdownDeadline(deadline);
}

bool LocalBackendStartup::stop(QDeadlineTimer deadline)
{
    // The runtime learns the deadline first, so it is known before the wait for the tasks begins.
    endBy(deadline);
    const int timeoutMs = common::DeadlineJoin::msLeft(common::ProgramEnd::lastWaitsBy(deadline));
    if (!InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>()->shutdown(timeoutMs)) {
        // Tasks still running may use the services, so the injector is not reset on this path and
        // the caller gets false.
        qCCritical(lcSarvikLocal) << "Tasks were still running at the end's deadline; the services are kept.";
        common::ProgramEnd::leaveRunning();
        return false;
    }
    // Reached only after the task service has shut down in time.
    InjectorHelper::resetInstance();
    return true;
}

} // namespace sarvik::local
