#include "ComponentSession.h"

#include "BackendFixture.h"
#include "ProgramHarness.h"
#include "StoreTestDatabase.h"

#include "local/InstallLocalModuleProviders.h"
#include "local/LocalBackendStartup.h"

#include "injection/InjectorHelper.h"
#include "injection/ModuleProviders.h"
#include "session/IAdminPreferenceCache.h"
#include "session/ISettingsCache.h"
#include "session/details/IMainWindowMeta.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/User.h"
#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/IDatabaseControlService.h"
#include "sarvik/common/ILifecycleService.h"
#include "sarvik/common/IModuleProvider.h"
#include "sarvik/common/dto/DatabaseNode.h"
#include "sauce/Binder.h"

#include <QtTest>

using namespace sarvik;
using namespace ProgramHarness;

namespace components {

const QString Warden = QStringLiteral("warden");
const QString Clerk = QStringLiteral("clerk");

namespace {

const QString Password = QStringLiteral("Dialogs-Secret-4");

struct AdminPreferences : client::core::IAdminPreferenceCache
{
    QString viewPreference(const QString&, db::ViewPreferencePreferenceType) const override { return {}; }
    void setViewPreference(const QString&, db::ViewPreferencePreferenceType, const QString&) override {}
};

struct Settings : client::core::ISettingsCache
{
};

struct Current
{
    std::shared_ptr<client::core::IAuthContext> session;
    std::shared_ptr<MainWindowStub> mainWindow;
    std::shared_ptr<HookRegistryStub> hooks = std::make_shared<HookRegistryStub>();
};

Current& current()
{
    static Current instance;
    return instance;
}

template <typename T>
struct Provide : sauce::Provider<T>
{
    static std::shared_ptr<T> instance;
    std::shared_ptr<T> get() override { return instance; }
};
template <typename T>
std::shared_ptr<T> Provide<T>::instance;

struct SessionProvider : sauce::Provider<client::core::IAuthContext>
{
    std::shared_ptr<client::core::IAuthContext> get() override { return current().session; }
};
struct MainWindowProvider : sauce::Provider<client::core::IMainWindow>
{
    std::shared_ptr<client::core::IMainWindow> get() override { return current().mainWindow; }
};
struct HooksProvider : sauce::Provider<client::core::IClientHookRegistry>
{
    std::shared_ptr<client::core::IClientHookRegistry> get() override { return current().hooks; }
};
struct PreferencesProvider : sauce::Provider<client::core::IAdminPreferenceCache>
{
    std::shared_ptr<client::core::IAdminPreferenceCache> get() override
    {
        static const auto preferences = std::make_shared<AdminPreferences>();
        return preferences;
    }
};
struct SettingsProvider : sauce::Provider<client::core::ISettingsCache>
{
    std::shared_ptr<client::core::ISettingsCache> get() override
    {
        static const auto settings = std::make_shared<Settings>();
        return settings;
    }
};

struct SessionBindings : common::IModuleProvider
{
    void operator()(sauce::Binder& binder) override
    {
        binder.bind<client::core::IAuthContext>().in<sauce::NoScope>().toProvider<SessionProvider()>();
        binder.bind<client::core::IMainWindow>().in<sauce::NoScope>().toProvider<MainWindowProvider()>();
        binder.bind<client::core::IClientHookRegistry>().in<sauce::NoScope>().toProvider<HooksProvider()>();
        binder.bind<client::core::IAdminPreferenceCache>().in<sauce::NoScope>().toProvider<PreferencesProvider()>();
        binder.bind<client::core::ISettingsCache>().in<sauce::NoScope>().toProvider<SettingsProvider()>();
    }
};

std::shared_ptr<OperatorSession> logIn(const QString& name)
{
    return std::make_shared<OperatorSession>(
        resultOf(facade<common::IAuthenticationService>()->login(name, Password, std::nullopt, std::nullopt)));
}

} // namespace

OperatorSession::OperatorSession(const common::LoginResponse& login) : token(login.token_), name(login.loginName_) {}

const QString& OperatorSession::getLoggedInAdminToken()
{
    return token;
}

common::CallerContext OperatorSession::getCallerContext()
{
    return {token, name, 1, QDateTime()};
}

MainWindowStub::MainWindowStub() : meta(std::make_unique<client::core::details::IMainWindowMeta>()) {}

MainWindowStub::~MainWindowStub() = default;

client::core::details::IMainWindowMeta* MainWindowStub::signalObject() const
{
    return meta.get();
}

QWidget* MainWindowStub::mainWindowWidget()
{
    return &window;
}

void MainWindowStub::cancelDeferredPageAction()
{
    ++cancelledActions;
}

bool MainWindowStub::isForceClosing()
{
    return forceClosing;
}

void HookRegistryStub::runPreInitLifecycleHook(std::type_index, common::IUIComponentBase*)
{
    runs << QStringLiteral("pre");
}

void HookRegistryStub::runPostInitLifecycleHook(std::type_index, common::IUIComponentBase*)
{
    runs << QStringLiteral("post");
}

void Backend::start()
{
    QVERIFY(home.isValid());
    ProgramHarness::prepare(home);
    STORE_TEST_DATABASE(database);
    current().mainWindow = std::make_shared<MainWindowStub>();
    local::installLocalModuleProviders();
    client::core::ModuleProviders::clientServiceProvider = std::make_shared<SessionBindings>();
    client::InjectorHelper::getInstance()->get<common::svctag::MainInjector>();
    local::LocalBackendStartup::start();
    started = true;

    common::DatabaseNode node = database.node(QStringLiteral("site"));
    node.chosen_ = true;
    QCOMPARE(failureOf(facade<common::IDatabaseControlService>()->setDatabaseConnection(node)), QString());
    QCOMPARE(failureOf(facade<common::ILifecycleService>()->initialize()), QString());
    warden = logIn(Warden); // the first log-in makes the operator
    BackendFixture::addOperator(store(), Clerk, Password);
    clerk = logIn(Clerk);
    actAs(warden);
}

void Backend::stop()
{
    if (started)
        QVERIFY(local::LocalBackendStartup::stop());
    client::core::ModuleProviders::clientServiceProvider.reset();
}

backend::StoreEntityService& Backend::store()
{
    return *client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->store();
}

int storeUser(backend::StoreEntityService& store, const QString& firstName)
{
    auto user = std::static_pointer_cast<db::User>(store.create(db::EntityType::User));
    user->setFirstName(firstName);
    user->setDisplayName(firstName);
    auto set = std::make_shared<common::DataSet>();
    set->addEntities({user}, common::DataSet::createdTag + user->getTypeName());
    store.persistDataSet(set);
    return user->getId();
}

void actAs(std::shared_ptr<OperatorSession> session)
{
    current().session = std::move(session);
}

std::shared_ptr<MainWindowStub> mainWindow()
{
    return current().mainWindow;
}

std::shared_ptr<HookRegistryStub> hooks()
{
    return current().hooks;
}

} // namespace components
