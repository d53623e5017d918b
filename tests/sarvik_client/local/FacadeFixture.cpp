/*
 * Puts the program's facades over fallback core services, so a test can see whether a call is
 * refused, denied or passed on without running a backend. FacadeFixture wires the facades by hand,
 * while buildInjector goes through the program's modules; both use the operators clerk and root
 * and the same session lookup. logIn sets the static current user that the lookup later judges by
 * its token, and outcomeOf runs a call and turns its result into a short text to compare. In both
 * routes the lookup is set before the authorizators are registered.
 */
#include "FacadeFixture.h"

#include "sarvik/backend/CoreServices.h"
#include "sarvik/common/AllServices.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/dto/CallerContext.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/local/LocalServiceBase.h"

#include "local/InstallLocalModuleProviders.h"
#include "local/LocalBackendContext.h"
#include "local/facades/FacadeFactory.h"

#include "sarvik/common/IModuleProvider.h"
#include "sarvik/common/ModuleProviders.h"
#include "sarvik/common/Modules.h"

#include "sauce/Binder.h"
#include "sauce/Injector.h"
#include "sauce/InjectorBuilder.h"
#include "sauce/Provider.h"
#include "sauce/Scopes.h"
#include "sauce/internal/NullLockFactory.h"

#include <typeinfo>

using namespace sarvik;

// The cache and registrar are built from operators, so the class must declare operators ahead of
// them; members are initialized in declaration order, whatever the order of this list.
FacadeFixture::FacadeFixture()
    : tasks(std::make_shared<qorb::common::AsyncTaskService>()),
      operators(OperatorEntityService::make()),
      cache(std::make_shared<common::EntityCacheService>(operators)),
      registrar(std::make_shared<common::AuthorizatorRegistrar>(operators))
{
    common::registerMetaTypes();
    addFixtureOperators(*operators);
    registrar->setSessionLookup(fixtureSessions());
    // From here on every new facade gets its authorizator at once.
    registrar->registerAuthorizators();
}

FacadeFixture::~FacadeFixture()
{
    // The current user is static and outlives the fixture, so without this the next test would
    // start logged in.
    logIn(QString());
    tasks->shutdown(5000);
}

// Builds a new set of facades on each call, keyed by service name, all sharing this fixture's task
// service, operators, cache and registrar.
QMap<QString, std::shared_ptr<qorb::common::IService>> FacadeFixture::facadesOverBases()
{
    QMap<QString, std::shared_ptr<qorb::common::IService>> facades;
    const local::FacadeServices services{tasks, operators, cache, registrar};
    // The lambda's argument serves only to carry a type. Each fallback is cast to its interface,
    // so makeFacade receives the interface type and not the concrete class.
    backend::forEachCoreService(backend::AllCoreServices(), [&](auto service) {
        using Core = decltype(service);
        using I = typename Core::Interface;
        auto core = std::static_pointer_cast<I>(std::make_shared<typename Core::Fallback>(tasks));
        facades.insert(QLatin1String(common::ServiceTraits<I>::serviceName),
                       local::makeFacade(std::move(core), services));
    });
    return facades;
}

// The first call for a name decides its levels: asking for the same user again with other levels
// adds neither a group nor an operator.
void FacadeFixture::addOperatorHolding(const QString& userName, const QMap<QString, int>& levels)
{
    if (!_holders.contains(userName))
        operators->addOperator(userName, {operators->addGroup(false, levels)});
    _holders.insert(userName);
}

namespace {

// Shared by logIn and fixtureSessions, which must agree on the text: clerk gives "session of
// clerk".
QString tokenOf(const QString& userName)
{
    return QStringLiteral("session of ") + userName;
}

} // namespace

void addFixtureOperators(OperatorEntityService& operators)
{
    operators.addOperator(QStringLiteral("clerk"), {operators.addGroup(false, {})});
    operators.addOperator(QStringLiteral("root"), {operators.addGroup(true, {})});
}

// An empty name logs out by clearing the token too. The lookup then finds no session, since an
// empty token differs from "session of ".
void logIn(const QString& userName)
{
    local::LocalServiceBase::_currentUserName.setSession(userName, userName.isEmpty() ? QString() : tokenOf(userName));
}

// Keeps the user name but sets a token that tokenOf can't produce, so fixtureSessions returns no
// user for it.
void logInWithEndedSession(const QString& userName)
{
    local::LocalServiceBase::_currentUserName.setSession(userName, QStringLiteral("ended session"));
}

common::AuthorizationChecker::SessionLookup fixtureSessions()
{
    return [](const common::CallerContext& context) -> std::optional<QString> {
        return context.token == tokenOf(context.userName) ? std::optional<QString>(context.userName) : std::nullopt;
    };
}

// Takes a callable instead of a task, so that exceptions thrown while the task is being created
// are classified as well.
QString outcomeOf(const std::function<local::TaskPtr()>& call)
{
    local::TaskPtr task;
    try {
        task = call();
    } catch (const common::APIException& e) {
        // This ending counts as proof that the call got past the facade. It is tested again below,
        // because the same error may surface only when the task runs.
        if (e.getInfo().endsWith(QLatin1String(" is not available")))
            return QStringLiteral("reached the backend");
        // Only NotSupported without any info counts as a refusal; the same code with a text is
        // reported as a failure.
        return e.getCode() == common::APIException::NotSupported && e.getInfo().isEmpty()
            ? QStringLiteral("refused at call")
            : QStringLiteral("failed at call: ") + QString::fromUtf8(e.what());
    }
    if (!task)
        return QStringLiteral("no task");
    task->runSync(false);
    if (task->isFinished())
        return QStringLiteral("done");
    // Neither finished nor holding an exception is taken as canceled.
    if (!task->getStoredException())
        return QStringLiteral("canceled");
    // Rethrown so that the handlers can sort it by type. Access denial comes first, so it keeps
    // its own text even if it is also an APIException.
    try {
        task->throwStoredException();
    } catch (const common::AccessDeniedException& e) {
        return QStringLiteral("denied: ") + QString::fromUtf8(e.what());
    } catch (const common::APIException& e) {
        if (e.getInfo().endsWith(QLatin1String(" is not available")))
            return QStringLiteral("reached the backend");
        return QStringLiteral("failed: ") + QString::fromUtf8(e.what());
    } catch (const std::exception& e) {
        return QStringLiteral("failed: ") + QString::fromUtf8(e.what());
    }
    return QStringLiteral("failed");
}

namespace {

// Leaves out the one service whose name equals skip; a name that matches none leaves every core
// service bound.
template <typename I, typename Core>
void bindCore(sauce::Binder& binder, const QString& skip)
{
    if (skip != QLatin1String(common::ServiceTraits<I>::serviceName))
        binder.bind<I>().template in<sauce::SingletonScope>().template to<Core(qorb::common::AsyncTaskService&)>();
}

// The backend's store as far as the facades read it: the fixture's operators.
class FixtureOperatorsProvider : public sauce::Provider<common::IEntityService>
{
public:
    // Each call makes a fresh set of operators; the singleton scope in bindCoreServices is what
    // makes one injector share a single set.
    std::shared_ptr<common::IEntityService> get() override
    {
        const auto operators = OperatorEntityService::make();
        addFixtureOperators(*operators);
        return operators;
    }
};

// The program's part of the backend provider, without the backend itself:
// the core services come from bindCoreServices.
class ProgramBindingsOnly : public common::IModuleProvider
{
public:
    void operator()(sauce::Binder& binder) override
    {
        // The registrar takes its IEntityService from the injector, so bindCoreServices must be
        // applied to the same builder.
        binder.bind<common::BackendContext>().in<sauce::SingletonScope>().to<local::LocalBackendContext()>();
        binder.bind<common::AuthorizatorRegistrar>()
            .in<sauce::SingletonScope>()
            .to<common::AuthorizatorRegistrar(common::IEntityService&)>();
    }
};

} // namespace

void bindCoreServices(sauce::Binder& binder, const QString& skip)
{
    binder.bind<qorb::common::AsyncTaskService>().in<sauce::SingletonScope>().to<qorb::common::AsyncTaskService()>();
    binder.bind<common::IEntityService>().in<sauce::SingletonScope>().toProvider<FixtureOperatorsProvider()>();
    binder.bind<common::EntityCacheService>()
        .in<sauce::SingletonScope>()
        .to<common::EntityCacheService(common::IEntityService&)>();
    backend::forEachCoreService(backend::AllCoreServices(), [&](auto service) {
        using Core = decltype(service);
        bindCore<typename Core::Interface, typename Core::Fallback>(binder, skip);
    });
}

std::shared_ptr<sauce::Injector> buildInjector(const QString& skip)
{
    common::registerMetaTypes();
    local::installLocalModuleProviders();
    // Set after installLocalModuleProviders, so it replaces whatever that call put there. The
    // provider is static and stays in place after this function returns.
    common::ModuleProviders::backendServiceProvider = std::make_shared<ProgramBindingsOnly>();
    sauce::InjectorBuilder builder;
    // skip is captured by value, so the lambda doesn't depend on the caller's string.
    builder.apply([skip](sauce::Binder& binder) { bindCoreServices(binder, skip); });
    for (const auto& module : {common::BackendServiceModule, common::LocalModule, common::PersistenceProxyModule,
                               common::MiscProxyModule, common::ControlProxyModule, common::APIProxyModule})
        builder.apply(module);
    auto injector = builder.build(std::make_unique<sauce::internal::NullLockFactory>());
    // As the application does at start-up; facades made later get theirs at once.
    const auto registrar = injector->get<sauce::Named<common::AuthorizatorRegistrar>>();
    registrar->setSessionLookup(fixtureSessions());
    registrar->registerAuthorizators();
    return injector;
}
