/*
 * Runs a whole backend inside the test process for two operators and keeps apart two notions of
 * who is acting. The session set by actAs lives in one process-wide slot, which the container
 * reads when it builds a client object; the session the facades check is set by a log-in or by
 * serveFacades. Start must come first, since the store and the device writer are fetched from the
 * running container, and stop takes the same pieces down in reverse.
 */
#include "TwoOperatorBackend.h"

#include "BackendFixture.h"
#include "ProgramHarness.h"

#include "local/LocalBackendStartup.h"

#include "injection/ModuleProviders.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/devices/DeviceWriter.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/IModuleProvider.h"
#include "sarvik/local/LocalServiceBase.h"
#include "sauce/Binder.h"

#include <QtTest>

using namespace sarvik;
using namespace ProgramHarness;

namespace {

const QString Password = QStringLiteral("Operators-Secret-4");

// A function-local static, so the slot is shared by every fixture object in the process and exists
// before its first use.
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
    SessionBindings(TwoOperatorBackend::Bindings more, TwoOperatorBackend::Sessions sessions)
        : more(std::move(more)), sessions(sessions)
    {
    }

    void operator()(sauce::Binder& binder) override
    {
        // Without a scope the provider is asked at each injection, so an object built after actAs
        // gets the new session, while one built earlier keeps the session it was given.
        if (sessions == TwoOperatorBackend::Sessions::Acted)
            binder.bind<client::core::IAuthContext>().in<sauce::NoScope>().toProvider<ActingSession()>();
        if (more)
            more(binder);
    }

    TwoOperatorBackend::Bindings more;
    TwoOperatorBackend::Sessions sessions;
};

} // namespace

const QString& TwoOperatorBackend::password()
{
    return Password;
}

common::LoginResponse TwoOperatorBackend::logIn(const QString& name)
{
    return resultOf(facade<common::IAuthenticationService>()->login(name, Password, std::nullopt, std::nullopt));
}

// The session's client-side checks ask the operator's own levels, as the
// program's session does.
std::shared_ptr<OperatorSession> TwoOperatorBackend::openSession(const QString& name)
{
    const common::LoginResponse response = logIn(name);
    auto session = std::make_shared<OperatorSession>(response);
    // The levels are asked with the context of this very log-in, so they belong to this operator
    // whatever session the container hands out.
    session->privileges = resultOf(facade<common::IAuthenticationService>()->getPrivileges(contextOf(response)));
    return session;
}

void TwoOperatorBackend::serveFacades(const common::CallerContext& session)
{
    local::LocalServiceBase::_currentUserName.setSession(session.userName, session.token);
}

void TwoOperatorBackend::addOperator(const QString& name, const QMap<QString, int>& levels)
{
    BackendFixture::addOperator(store(), name, Password, levels);
}

TwoOperatorBackend::TwoOperatorBackend(const QString& wardenName, const QString& clerkName,
                                       const QMap<QString, int>& clerkLevels)
    : wardenName(wardenName), clerkName(clerkName), clerkLevels(clerkLevels)
{
}

void TwoOperatorBackend::start(const Bindings& bindings, Sessions sessions)
{
    QVERIFY(home.isValid());
    ProgramHarness::prepare(home);
    STORE_TEST_DATABASE(database, databaseStart);
    client::core::ModuleProviders::clientServiceProvider = std::make_shared<SessionBindings>(bindings, sessions);
    startBackend();
    // Set before the site is opened, so that stop still takes the backend down when a later step
    // fails.
    started = true;
    openSite(database);
    // A failed check inside openSite returns only from openSite, so the failure has to be asked
    // for here before anyone logs in.
    if (QTest::currentTestFailed())
        return;
    warden = openSession(wardenName); // the first log-in makes the operator
    addOperator(clerkName, clerkLevels);
    clerk = openSession(clerkName);
    // Changes only what the container hands out: the facades stay with the clerk, who logged in
    // last.
    actAs(warden);
}

void TwoOperatorBackend::stop()
{
    // The outcomes are kept and checked at the very end, because a failing QVERIFY returns at once
    // and would leave the bindings installed for the next fixture.
    bool stopped = true;
    bool delivered = true;
    if (started) {
        // Held past the container's reset until the hub has delivered what
        // the last tasks committed: a subscriber holding the last reference
        // to the store would otherwise end the hub on the hub's own thread.
        const auto runtime = client::InjectorHelper::getInstance()->get<backend::BackendRuntime>();
        stopped = local::LocalBackendStartup::stop();
        // The events keep turning meanwhile: a delivery may wait for a
        // callback that runs on this thread.
        delivered = QTest::qWaitFor([&runtime] { return runtime->hub()->waitUntilDelivered(0); }, 30000);
        started = false;
    }
    client::core::ModuleProviders::clientServiceProvider.reset();
    QVERIFY(stopped);
    QVERIFY(delivered);
}

backend::StoreEntityService& TwoOperatorBackend::store()
{
    return *client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->store();
}

bool TwoOperatorBackend::devicesWritten(int timeoutMs)
{
    const auto writer = client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->deviceWriter();
    // A zero timeout makes each flush a brief poll, leaving the waiting to qWaitFor, which turns
    // the events between polls.
    return QTest::qWaitFor([&writer] { return writer->flush(0); }, timeoutMs);
}

void TwoOperatorBackend::actAs(std::shared_ptr<OperatorSession> session)
{
    acting() = std::move(session);
}
