#include "TwoOperatorBackend.h"

#include "BackendFixture.h"
#include "ProgramHarness.h"

#include "local/LocalBackendStartup.h"

#include "injection/ModuleProviders.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/IModuleProvider.h"
#include "sauce/Binder.h"

#include <QtTest>

using namespace sarvik;
using namespace ProgramHarness;

namespace {

const QString Password = QStringLiteral("Operators-Secret-4");

std::shared_ptr<OperatorSession>& acting()
{
    static std::shared_ptr<OperatorSession> session;
    return session;
}

struct ActingSession : sauce::Provider<client::core::IAuthContext>
{
    std::shared_ptr<client::core::IAuthContext> get() override { return acting(); }
};

struct SessionBindings : common::IModuleProvider
{
    explicit SessionBindings(TwoOperatorBackend::Bindings more) : more(std::move(more)) {}

    void operator()(sauce::Binder& binder) override
    {
        binder.bind<client::core::IAuthContext>().in<sauce::NoScope>().toProvider<ActingSession()>();
        if (more)
            more(binder);
    }

    TwoOperatorBackend::Bindings more;
};

std::shared_ptr<OperatorSession> logIn(const QString& name)
{
    return std::make_shared<OperatorSession>(
        resultOf(facade<common::IAuthenticationService>()->login(name, Password, std::nullopt, std::nullopt)));
}

} // namespace

TwoOperatorBackend::TwoOperatorBackend(const QString& wardenName, const QString& clerkName,
                                       const QMap<QString, int>& clerkLevels)
    : wardenName(wardenName), clerkName(clerkName), clerkLevels(clerkLevels)
{
}

void TwoOperatorBackend::start(const Bindings& bindings)
{
    QVERIFY(home.isValid());
    ProgramHarness::prepare(home);
    STORE_TEST_DATABASE(database);
    client::core::ModuleProviders::clientServiceProvider = std::make_shared<SessionBindings>(bindings);
    startBackend();
    started = true;
    openSite(database);
    if (QTest::currentTestFailed())
        return;
    warden = logIn(wardenName); // the first log-in makes the operator
    BackendFixture::addOperator(store(), clerkName, Password, clerkLevels);
    clerk = logIn(clerkName);
    actAs(warden);
}

void TwoOperatorBackend::stop()
{
    if (started)
        QVERIFY(local::LocalBackendStartup::stop());
    client::core::ModuleProviders::clientServiceProvider.reset();
}

backend::StoreEntityService& TwoOperatorBackend::store()
{
    return *client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->store();
}

void TwoOperatorBackend::actAs(std::shared_ptr<OperatorSession> session)
{
    acting() = std::move(session);
}
