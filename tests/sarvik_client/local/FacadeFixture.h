#pragma once

#include "OperatorEntityService.h"

#include "local/facades/LocalFacade.h"

#include "sarvik/common/AuthorizatorRegistrar.h"
#include "sarvik/common/EntityCacheService.h"

#include "qorb/common/AsyncTaskService.h"

#include <QMap>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

namespace qorb::common {
class IService;
}

namespace sauce {
class Binder;
class Injector;
} // namespace sauce

// The services a facade is built from, with two operators: "clerk" (a group
// without privileges) and "root" (a group with all privileges).
struct FacadeFixture
{
    FacadeFixture();
    ~FacadeFixture();

    template <typename F, typename I>
    std::shared_ptr<F> facade(std::shared_ptr<I> core)
    {
        return std::make_shared<F>(std::move(core), tasks, operators, cache, registrar);
    }
    // The facade of every service the backend serves, each around the
    // service's generated base, by service name.
    QMap<QString, std::shared_ptr<qorb::common::IService>> facadesOverBases();
    // An operator whose only group holds exactly these levels, unless the
    // name is taken already.
    void addOperatorHolding(const QString& userName, const QMap<QString, int>& levels);

    std::shared_ptr<qorb::common::AsyncTaskService> tasks;
    std::shared_ptr<OperatorEntityService> operators;
    std::shared_ptr<sarvik::common::EntityCacheService> cache;
    std::shared_ptr<sarvik::common::AuthorizatorRegistrar> registrar;

private:
    QSet<QString> _holders;
};

// Adds the operators "clerk" and "root" of the fixture.
void addFixtureOperators(OperatorEntityService& operators);

// Who the facades believe is logged in, with a session that fixtureSessions
// knows; empty for nobody.
void logIn(const QString& userName);
// The operator named with a session that has ended: its token is unknown.
void logInWithEndedSession(const QString& userName);
// The session look-up of the fixture's registrars: the sessions logIn opens.
sarvik::common::AuthorizationChecker::SessionLookup fixtureSessions();

// What became of a call, in words: "refused at call", "done", "reached the
// backend" (the core service's not-available failure, of its task or at the
// call), "denied: <text>", "canceled", "failed: <text>" or "no task" (the
// call answered none). Runs the task on the calling thread.
QString outcomeOf(const std::function<sarvik::local::TaskPtr()>& call);

// The unnamed bindings the facades wrap, as the backend would make them:
// task service, entity service (with the fixture's operators), entity cache
// and a core service (the generated base, where nothing is available) for
// each facade's interface.
// The interface named by skip stays unbound.
void bindCoreServices(sauce::Binder& binder, const QString& skip = QString());

// The process's injector in the in-process configuration: the program's
// module providers over the core services of bindCoreServices, with the
// authorizators registered.
std::shared_ptr<sauce::Injector> buildInjector(const QString& skip = QString());
