#pragma once

// The session a page or tab stands on in tests: the container holds a main
// window, hook registry and caches of the test's own, and the pages read
// and write users on the real backend's store.
#include "injection/InjectorHelper.h"
#include "session/IAdminPreferenceCache.h"
#include "FakePreferenceCache.h"
#include "FakeSettingsCache.h"
#include "FixedAuthContext.h"
#include "session/HookRegistry.h"
#include "session/IFilterCacheClientService.h"
#include "session/IMainWindow.h"
#include "session/ISettingsCache.h"
#include "session/TaskRegistry.h"
#include "session/SessionServiceBundle.h"
#include "session/details/IMainWindowMeta.h"

#include "qorb/common/AsyncTaskService.h"
#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/User.h"
#include "sauce/InjectorBuilder.h"
#include "sauce/internal/NullLockFactory.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class QSemaphore;

namespace sarvik::client {
class EntityManager;
}

namespace pagetest {

using namespace sarvik;

class MainWindow : public client::core::IMainWindow
{
public:
    QWidget* widget() override { return &window; }
    void cancelDeferredPageAction() override { ++cancelledActions; }
    bool isForceClosing() override { return false; }

    QWidget window;
    int cancelledActions = 0;
};

class HookRegistry : public client::core::HookRegistry
{
public:
    void runPreInitLifecycleHook(std::type_index, common::IUIComponentBase*) override { calls << "pre"; }
    void runPostInitLifecycleHook(std::type_index, common::IUIComponentBase*) override { calls << "post"; }
    QStringList calls;
};

using AuthContext = FixedAuthContext;

using PreferenceCache = FakePreferenceCache;
using SettingsCache = FakeSettingsCache;
// The real registry on a task service of its own; nothing asks it about
// automated reports.
class TaskRegistry : public client::core::TaskRegistry
{
public:
    TaskRegistry() : client::core::TaskRegistry(std::make_shared<qorb::common::AsyncTaskService>(), nullptr, nullptr) {}
};
// The pages under test read no filter data.
class FilterCache : public client::core::IFilterCacheClientService
{
public:
    void initialize() override {}
    std::shared_ptr<qorb::common::AsyncFunction<FilterData>>
    loadDataToEntityManager(const client::core::FilterLoadData&) override
    {
        return nullptr;
    }
    std::shared_ptr<qorb::common::AsyncTask> listenChangeCallback(std::shared_ptr<common::Callback<void>>,
                                                                  const client::core::FilterLoadData&) override
    {
        return nullptr;
    }
};

// Installs the container for the test's life and hands out the bundle.
class Session
{
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    std::shared_ptr<client::core::SessionServiceBundle> bundle() const { return sessionBundle; }

    std::shared_ptr<qorb::common::AsyncTaskService> tasks = std::make_shared<qorb::common::AsyncTaskService>();
    std::shared_ptr<MainWindow> mainWindow = std::make_shared<MainWindow>();
    std::shared_ptr<HookRegistry> hooks = std::make_shared<HookRegistry>();
    std::shared_ptr<PreferenceCache> preferences = std::make_shared<PreferenceCache>();

private:
    std::shared_ptr<client::core::SessionServiceBundle> sessionBundle;
};

// The users of the store as the services hand them out (clones).
std::shared_ptr<common::DataSet> readUsers(backend::StoreEntityService& store);
// A task storing the user changes of the entity manager; with a gate, it
// waits for the gate first.
std::shared_ptr<qorb::common::AsyncTask> persistUsers(qorb::common::AsyncTaskService& tasks,
                                                      client::EntityManager& entityManager,
                                                      backend::StoreEntityService& store,
                                                      std::shared_ptr<QSemaphore> gate);
// Display names of the stored users, sorted.
QStringList storedNames(backend::StoreEntityService& store);
// Stores new users with these names.
void addUsers(backend::StoreEntityService& store, const QStringList& names);

} // namespace pagetest
