/*
 * Gives page tests a client session without a server, and helpers that move users between a store
 * and an entity manager. A Session puts the same service objects into a bundle and into the
 * injector, so code using either one meets the same instances. Its destructor takes the injector
 * down before letting go of those objects. The helpers seed, read and persist users, and a gate
 * can hold a persist task back while a test looks at the state in between.
 */
#include "PageTestSupport.h"

#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"

#include "FakeLockService.h"
#include "sarvik/common/ServerControlService.h"
#include "sarvik/common/ServiceTags.h"

#include "qorb/common/AsyncTask.h"

#include <QSemaphore>

#include <algorithm>
#include <utility>

namespace pagetest {

namespace {
// Hands the injector an object that already exists. The instance is static per type, so binding a
// second object of the same T replaces the first, whatever its tag.
template <typename T>
struct Given : sauce::Provider<T>
{
    static std::shared_ptr<T> instance;
    std::shared_ptr<T> get() override { return instance; }
};
template <typename T>
std::shared_ptr<T> Given<T>::instance;

// Lets go of the given objects with the session, not at exit when the
// application (and its widgets' world) is gone.
QList<std::function<void()>>& releases()
{
    static QList<std::function<void()>> list;
    return list;
}

// Fills the static slot before binding, and notes how to empty it again when the session ends.
template <typename T, typename Tag = sauce::Unnamed>
void bindGiven(sauce::Binder& binder, std::shared_ptr<T> instance)
{
    Given<T>::instance = std::move(instance);
    releases() << [] { Given<T>::instance.reset(); };
    binder.bind<T>().template named<Tag>().template in<sauce::SingletonScope>().template toProvider<Given<T>()>();
}
} // namespace

Session::Session()
{
    auto auth = std::make_shared<AuthContext>();
    auto settings = std::make_shared<SettingsCache>();
    // The editor bar's lock manager: every lock is granted.
    auto locks = std::make_shared<FakeLockService>(tasks);
    auto server = std::make_shared<common::ServerControlService>();
    sessionBundle = std::make_shared<client::core::SessionServiceBundle>(
        preferences, auth, std::make_shared<FilterCache>(), settings, std::make_shared<TaskRegistry>(), mainWindow,
        hooks, locks, server);
    client::InjectorHelper::getInstance([=] {
        sauce::InjectorBuilder builder;
        builder.apply([=](sauce::Binder& binder) {
            bindGiven<qorb::common::AsyncTaskService>(binder, tasks);
            bindGiven<client::core::IMainWindow>(binder, mainWindow);
            bindGiven<client::core::IClientHookRegistry>(binder, hooks);
            bindGiven<client::core::IAuthContext>(binder, auth);
            bindGiven<client::core::IAdminPreferenceCache>(binder, preferences);
            bindGiven<client::core::ISettingsCache>(binder, settings);
            // The one binding with a tag; a request for the untagged lock service would not find
            // it.
            bindGiven<common::IResourceLockService, common::svctag::ServiceProxy>(binder, locks);
            bindGiven<common::ServerControlService>(binder, server);
        });
        return builder.build(std::make_unique<sauce::internal::NullLockFactory>());
    });
}

// The injector goes first, since its singletons share these objects. The exchange leaves an empty
// list behind, so the next session starts without old entries.
Session::~Session()
{
    client::InjectorHelper::resetInstance();
    for (const auto& release : std::exchange(releases(), {}))
        release();
}

// Returns clones, so a test can edit the users without changing the store's own.
std::shared_ptr<common::DataSet> readUsers(backend::StoreEntityService& store)
{
    auto set = std::make_shared<common::DataSet>();
    const auto users =
        backend::StoreEntityService::cloned(store.getAll(db::EntityType::User, common::EntityQueryMethod::Current));
    set->addEntities(common::DataSet::EntitySet(users.begin(), users.end()));
    return set;
}

// The changes are gathered when this is called, but written only when the returned task runs. With
// a gate the task blocks until someone releases it; a null gate lets it write at once.
std::shared_ptr<qorb::common::AsyncTask> persistUsers(qorb::common::AsyncTaskService& tasks,
                                                      client::EntityManager& entityManager,
                                                      backend::StoreEntityService& store,
                                                      std::shared_ptr<QSemaphore> gate)
{
    auto set = entityManager.getDataSetForPersist();
    entityManager.addEntityChangesToDataSet<db::User>(set);
    // A plain pointer, so the store must outlive the task.
    auto* target = &store;
    return tasks.createTask([target, set, gate](std::shared_ptr<qorb::common::AsyncTask>) {
        if (gate)
            gate->acquire();
        target->persistDataSet(set);
    });
}

QStringList storedNames(backend::StoreEntityService& store)
{
    QStringList names;
    for (const auto& entity : store.getAll(db::EntityType::User, common::EntityQueryMethod::Current))
        names << std::static_pointer_cast<db::User>(entity)->getDisplayName();
    // Sorted, so comparisons do not depend on the store's order.
    names.sort();
    return names;
}

// Uses a temporary entity manager, so new users take the same change-set path as in
// persistUsers(), but are stored before this returns. A repeated name gives two users.
void addUsers(backend::StoreEntityService& store, const QStringList& names)
{
    auto seed = std::make_shared<client::EntityManager>(std::make_shared<client::EntityManager>());
    seed->setAsOwnerOfEntities(true);
    for (const QString& name : names)
        std::static_pointer_cast<db::User>(seed->create(db::EntityType::User))->setDisplayName(name);
    auto set = seed->getDataSetForPersist();
    seed->addEntityChangesToDataSet<db::User>(set);
    store.persistDataSet(set);
}

} // namespace pagetest
