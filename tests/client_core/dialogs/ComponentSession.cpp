/*
 * Sets up a two operator backend for component tests and puts stubs and fakes in place of the
 * window, hook, preference and settings services the injector hands out. Backend::start() makes a
 * fresh main window stub and passes bindComponentServices() on; the providers then return the
 * objects held here. bundle() gathers them with the injector's other services for the component
 * under test, while mainWindow() and hooks() give the test the same stubs to read. start() comes
 * first: before it the main window is null.
 */
#include "ComponentSession.h"

#include "FakePreferenceCache.h"
#include "FakeSettingsCache.h"
#include "StandInBundle.h"

#include "injection/InjectorHelper.h"
#include "session/IAdminPreferenceCache.h"
#include "session/IAuthContext.h"
#include "session/ISettingsCache.h"
#include "session/TaskRegistry.h"

#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/common/IResourceLockService.h"
#include "sarvik/common/ServerControlService.h"
#include "sarvik/common/ServiceTags.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/User.h"
#include "sauce/Binder.h"

using namespace sarvik;

namespace components {

const QString Warden = QStringLiteral("warden");
const QString Clerk = QStringLiteral("clerk");

namespace {

struct Current
{
    // Null until the first Backend::start(), which replaces it each time.
    std::shared_ptr<MainWindowStub> mainWindow;
    // Made once and kept across starts, so its list of runs keeps growing unless a test clears it.
    std::shared_ptr<HookRegistryStub> hooks = std::make_shared<HookRegistryStub>();
};

Current& current()
{
    static Current instance;
    return instance;
}

// Looks the window up on every request, so after a new start the injector gives out the new stub.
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
        // Lives as long as the process: what one test puts into the cache is there for the next.
        // The settings below behave the same way.
        static const auto preferences = std::make_shared<FakePreferenceCache>();
        return preferences;
    }
};
struct SettingsProvider : sauce::Provider<client::core::ISettingsCache>
{
    std::shared_ptr<client::core::ISettingsCache> get() override
    {
        static const auto settings = std::make_shared<FakeSettingsCache>();
        return settings;
    }
};

// NoScope makes the injector ask the provider each time instead of keeping the first result, which
// would be an outdated window after a restart.
void bindComponentServices(sauce::Binder& binder)
{
    binder.bind<client::core::IMainWindow>().in<sauce::NoScope>().toProvider<MainWindowProvider()>();
    binder.bind<client::core::IClientHookRegistry>().in<sauce::NoScope>().toProvider<HooksProvider()>();
    binder.bind<client::core::IAdminPreferenceCache>().in<sauce::NoScope>().toProvider<PreferencesProvider()>();
    binder.bind<client::core::ISettingsCache>().in<sauce::NoScope>().toProvider<SettingsProvider()>();
}

} // namespace

QWidget* MainWindowStub::widget()
{
    // The stub owns the window, so the pointer is good only while the stub lives.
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
    // Only the order of "pre" and "post" is recorded; the type and the component are ignored.
    runs << QStringLiteral("pre");
}

void HookRegistryStub::runPostInitLifecycleHook(std::type_index, common::IUIComponentBase*)
{
    runs << QStringLiteral("post");
}

// The levels apply to the clerk.
Backend::Backend(const QMap<QString, int>& clerkLevels) : TwoOperatorBackend(Warden, Clerk, clerkLevels) {}

void Backend::start()
{
    // Set before the base class starts, so that a window injected during the start is not null.
    current().mainWindow = std::make_shared<MainWindowStub>();
    TwoOperatorBackend::start(bindComponentServices);
}

// Stores a user whose first and display names are equal and returns the id, read after the data
// set has been persisted.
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

std::shared_ptr<MainWindowStub> mainWindow()
{
    return current().mainWindow;
}

std::shared_ptr<HookRegistryStub> hooks()
{
    return current().hooks;
}

std::shared_ptr<client::core::SessionServiceBundle> bundle()
{
    // The components under test read no filter data and list no background task.
    static const auto filters = std::make_shared<fixtures::NoFilterCache>();
    // Has a task service of its own, apart from the one tasks() returns, and is shared by all
    // bundles.
    static const auto taskRegistry = std::make_shared<client::core::TaskRegistry>(
        std::make_shared<qorb::common::AsyncTaskService>(), nullptr, nullptr);
    // The injector is asked on every call, so each bundle carries the main window of the latest
    // start.
    const auto injector = client::InjectorHelper::getInstance();
    return std::make_shared<client::core::SessionServiceBundle>(
        injector->get<client::core::IAdminPreferenceCache>(), injector->get<client::core::IAuthContext>(), filters,
        injector->get<client::core::ISettingsCache>(), taskRegistry, injector->get<client::core::IMainWindow>(),
        injector->get<client::core::IClientHookRegistry>(),
        injector->get<common::IResourceLockService, common::svctag::ServiceProxy>(),
        injector->get<common::ServerControlService>());
}

std::shared_ptr<qorb::common::AsyncTaskService> tasks()
{
    return client::InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>();
}

} // namespace components
