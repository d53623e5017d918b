// The session services over the program's in-process backend, as the core
// module binds them: the operator's privileges, settings and preferences
// after a log-in, changes made elsewhere reaching them, loads that fail, and
// the scopes of the bindings.
#include "BackendFixture.h"
#include "HeldAnswer.h"
#include "LogCapture.h"
#include "ProgramHarness.h"
#include "StoreTestDatabase.h"

#include "injection/InjectorHelper.h"
#include "injection/ModuleProviders.h"
#include "local/LocalBackendStartup.h"
#include "session/AdminPreferenceCache.h"
#include "session/AuthContext.h"
#include "session/IMainWindow.h"
#include "session/SessionServiceBundle.h"
#include "session/SettingsCache.h"

#include "qorb/common/AsyncTaskService.h"
#include "sarvik/backend/AuthenticationServiceBase.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/EntitySignalServiceBase.h"
#include "sarvik/backend/SettingsServiceBase.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/DelayedResourceLockService.h"
#include "sarvik/common/AuthenticationServiceTags.h"
#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IModuleProvider.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/DashboardNotifications.h"
#include "sarvik/db/DashboardSettings.h"
#include "sarvik/db/SavedFilter.h"
#include "sauce/Binder.h"

#include <QCryptographicHash>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

using namespace sarvik;
using namespace ProgramHarness;
using client::InjectorHelper;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

const QString Warden = QStringLiteral("warden");
const QString Clerk = QStringLiteral("clerk");
// Reads the settings page, may change nothing on it.
const QString Reader = QStringLiteral("reader");
const QString Password = QStringLiteral("Session-Secret-7");
const common::Privilege SettingsPage = common::Privilege::fromKey(QStringLiteral("ISettingsPage"));
// A protected setting and an ordinary one; the controller password digest
// (key 0) is protected as well, but the cache keeps only a mask of it.
constexpr auto ProtectedKey = db::SettingsDataKey::ProtectedSetting33;
constexpr auto DigestKey = db::SettingsDataKey::ControllerPasswordDigest;
constexpr auto OrdinaryKey = db::SettingsDataKey(3);
// The threatcode: only for who may change the settings.
constexpr auto CodeKey = db::SettingsDataKey(10);

// What the program binds; the session services beside the ones under test.
struct MainWindow : client::core::IMainWindow
{
    QWidget* widget() override { return &window; }
    void cancelDeferredPageAction() override {}
    bool isForceClosing() override { return false; }
    QWidget window;
};

template <typename I, typename Impl>
struct Fixed : sauce::Provider<I>
{
    std::shared_ptr<I> get() override
    {
        static const auto instance = std::make_shared<Impl>();
        return instance;
    }
};

struct ProgramBindings : common::IModuleProvider
{
    void operator()(sauce::Binder& binder) override
    {
        using namespace client::core;
        binder.bind<IMainWindow>().in<sauce::NoScope>().toProvider<Fixed<IMainWindow, MainWindow>()>();
    }
};

InjectorHelper& injector()
{
    return *InjectorHelper::getInstance();
}

common::LoginResponse logIn(const QString& name)
{
    return resultOf(facade<common::IAuthenticationService>()->login(name, Password, std::nullopt, std::nullopt));
}

std::shared_ptr<client::core::AuthContext> contextFor(const common::LoginResponse& login)
{
    auto context = std::make_shared<client::core::AuthContext>(injector().get<qorb::common::AsyncTaskService>(),
                                                               facade<common::IAuthenticationService>());
    context->initialize(login.token_, login.loginName_, login.groupName_, login.fullName_, login.externalId_,
                        login.ldapId_);
    return context;
}

std::shared_ptr<client::core::AdminPreferenceCache> preferencesFor(
    std::shared_ptr<client::core::IAuthContext> context,
    std::shared_ptr<common::IAuthenticationService> authentication = facade<common::IAuthenticationService>())
{
    return std::make_shared<client::core::AdminPreferenceCache>(
        facade<common::ISettingsService>(), std::move(authentication), facade<common::IEntitySignalService>(),
        injector().get<qorb::common::AsyncTaskService>(), std::move(context));
}

// What make returns, once every task it started has ended: the services'
// subscriptions are registered then, so later changes reach them.
template <typename Make>
auto settled(Make make)
{
    const auto tasks = injector().get<qorb::common::AsyncTaskService>();
    auto active = std::make_shared<int>(-1);
    const QMetaObject::Connection connection =
        QObject::connect(tasks.get(), &qorb::common::AsyncTaskService::numberOfTasksChanged,
                         [active](int, int count) { *active = count; });
    auto made = make();
    if (!QTest::qWaitFor([&] { return *active == 0; }, 10000))
        qWarning() << "Tasks were still running after ten seconds.";
    QObject::disconnect(connection);
    return made;
}

// Whether the read returns within the time; a read that waits for ever is
// left behind on its own thread.
bool answersWithin(std::function<void()> read, int milliseconds = 10000)
{
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> answered = done->get_future();
    std::thread([read = std::move(read), done] {
        try {
            read();
        } catch (...) {
        }
        done->set_value();
    }).detach();
    return answered.wait_for(std::chrono::milliseconds(milliseconds)) == std::future_status::ready;
}

QString failureText(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

// The save tasks a stand-in made, held weakly: what an ended session still
// keeps of them. Each save is refused on request.
struct KeptSaves
{
    std::shared_ptr<qorb::common::AsyncTask> keep(std::shared_ptr<qorb::common::AsyncTask> task)
    {
        tasks.push_back(task);
        return task;
    }
    void refuseIfAsked() const
    {
        if (refuse)
            throw std::runtime_error("The save is refused.");
    }
    int living() const
    {
        return int(std::count_if(tasks.begin(), tasks.end(), [](const auto& task) { return !task.expired(); }));
    }
    bool ended() const
    {
        return std::all_of(tasks.begin(), tasks.end(), [](const auto& task) {
            const auto alive = task.lock();
            return !alive || alive->isEnded();
        });
    }

    std::vector<std::weak_ptr<qorb::common::AsyncTask>> tasks;
    std::atomic<bool> refuse{false};
};

// Answers the operator's data with an empty record; a request made off the
// main thread waits until the test lets it go on, and its task is kept.
class HeldAdminData : public backend::AuthenticationServiceBase
{
public:
    using AuthenticationServiceBase::AuthenticationServiceBase;
    using Refresh = std::shared_ptr<qorb::common::AsyncFunction<common::AdministratorData>>;

    Refresh getAdminData(common::CallerContext) override
    {
        const bool held = QThread::currentThread() != qApp->thread();
        if (held) {
            asked.release();
            released.acquire();
        }
        auto task = _taskService->createFunction<common::AdministratorData>(
            [](auto answer) { answer->setResult(common::AdministratorData()); });
        if (held)
            refresh = task;
        return task;
    }

    QSemaphore asked, released;
    Refresh refresh;
};

// Holds every save of the operator's data until the test lets one go on.
class HeldAdminSave : public HeldAdminData
{
public:
    using HeldAdminData::HeldAdminData;

    std::shared_ptr<qorb::common::AsyncTask> setAdminData(common::CallerContext, std::optional<QString>,
                                                          std::optional<QString>, std::optional<QString>) override
    {
        return _taskService->createTask([gate = gate](std::shared_ptr<qorb::common::AsyncTask>) { gate->acquire(); });
    }

    const std::shared_ptr<QSemaphore> gate = std::make_shared<QSemaphore>();
};

// Answers the operator's data with an empty record at once; holds each save
// of it until the test lets it go on.
class KeptAdminSaves : public backend::AuthenticationServiceBase
{
public:
    using AuthenticationServiceBase::AuthenticationServiceBase;

    std::shared_ptr<qorb::common::AsyncFunction<common::AdministratorData>> getAdminData(common::CallerContext) override
    {
        return _taskService->createFunction<common::AdministratorData>(
            [](auto answer) { answer->setResult(common::AdministratorData()); });
    }
    std::shared_ptr<qorb::common::AsyncTask> setAdminData(common::CallerContext, std::optional<QString>,
                                                          std::optional<QString>, std::optional<QString>) override
    {
        return saves.keep(_taskService->createTask([this](auto) {
            gate.acquire();
            saves.refuseIfAsked();
        }));
    }

    QSemaphore gate;
    KeptSaves saves;
};

// Keeps the callback of the subscription to the operator's record.
class KeptRecordCallback : public backend::EntitySignalServiceBase
{
public:
    using EntitySignalServiceBase::EntitySignalServiceBase;

    std::shared_ptr<qorb::common::AsyncTask>
    listenEntitiesUpdated(std::shared_ptr<common::Callback<QList<int>>> callback, db::EntityType,
                          common::Predicate) override
    {
        kept = std::move(callback);
        return _taskService->createNoOpTask();
    }

    std::shared_ptr<common::Callback<QList<int>>> kept;
};

using Preferences = QPair<QPair<std::shared_ptr<db::AdminPreferences>, std::shared_ptr<db::DashboardSettings>>,
                          QList<std::shared_ptr<db::ViewPreference>>>;
using SaveCall = std::function<void(client::core::IAdminPreferenceCache&)>;

// The operator's preferences kept here: the dashboard settings as stored,
// each save held until the test lets it go on, and the callback of the
// preference changes kept for the test to tell.
class HeldPreferenceSaves : public backend::SettingsServiceBase
{
public:
    using SettingsServiceBase::SettingsServiceBase;

    std::shared_ptr<qorb::common::AsyncFunction<Preferences>> getAdminPreferences(common::CallerContext) override
    {
        return _taskService->createFunction<Preferences>([this](auto answer) {
            answer->setResult(stored());
            ++reads;
        });
    }
    std::shared_ptr<qorb::common::AsyncTask>
    listenToPreferenceChanges(common::CallerContext, std::shared_ptr<common::Callback<Preferences>> callback) override
    {
        kept = std::move(callback);
        return _taskService->createNoOpTask();
    }
    std::shared_ptr<qorb::common::AsyncTask>
    setAdminDashboardSettings(common::CallerContext, std::shared_ptr<db::DashboardSettings> settings) override
    {
        return saves.keep(_taskService->createTask([this, settings](auto) {
            gate.acquire();
            saves.refuseIfAsked();
            const std::lock_guard<std::mutex> lock(mutex);
            dashboard = settings;
        }));
    }
    std::shared_ptr<qorb::common::AsyncTask> setAdminViewPreference(common::CallerContext, QString,
                                                                    db::ViewPreferencePreferenceType, QString) override
    {
        return saves.keep(_taskService->createTask([this](auto) {
            gate.acquire();
            saves.refuseIfAsked();
        }));
    }
    std::shared_ptr<qorb::common::AsyncFunction<QList<std::shared_ptr<db::SavedFilter>>>>
    getSavedFilters(common::CallerContext, std::optional<db::SavedFilterFilterType>) override
    {
        return _taskService->createFunction<QList<std::shared_ptr<db::SavedFilter>>>(
            [](auto answer) { answer->setResult({}); });
    }
    std::shared_ptr<qorb::common::AsyncTask> listenToSavedFilterChanges(
        common::CallerContext,
        std::shared_ptr<common::Callback<QPair<db::SavedFilterFilterType, QList<std::shared_ptr<db::SavedFilter>>>>>)
        override
    {
        return _taskService->createNoOpTask();
    }

    Preferences stored() const
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return {{nullptr, dashboard ? dashboard->cloneConcrete() : nullptr}, {}};
    }
    void storeElsewhere(const std::shared_ptr<db::DashboardSettings>& settings)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        dashboard = settings;
    }

    QSemaphore gate;
    std::shared_ptr<common::Callback<Preferences>> kept;
    std::atomic<int> reads{0};
    KeptSaves saves;

private:
    mutable std::mutex mutex;
    std::shared_ptr<db::DashboardSettings> dashboard;
};

// Dashboard settings told apart by the expired users' notification.
std::shared_ptr<db::DashboardSettings> dashboardNoticing(bool expiredUsers)
{
    auto settings = std::make_shared<db::DashboardSettings>();
    db::DashboardNotifications notifications;
    notifications.setExpiredUsers(expiredUsers);
    settings->setNotifications(notifications);
    return settings;
}

// -1 when the settings hold no notifications.
int expiredUsersOf(const std::shared_ptr<db::DashboardSettings>& settings)
{
    if (!settings)
        return -1;
    const auto notifications = settings->getNotifications();
    return notifications ? int(notifications->getExpiredUsers().value_or(false)) : -1;
}

backend::StoreEntityService& store()
{
    return *injector().get<backend::BackendRuntime>()->store();
}

std::shared_ptr<db::AdminGroup> groupNamed(const QString& name)
{
    return std::static_pointer_cast<db::AdminGroup>(store().getOne(
        db::EntityType::AdminGroup, common::Predicate(common::Predicate::Equal, db::AdminGroup::Name, name),
        common::EntityQueryMethod::Current));
}

} // namespace

Q_DECLARE_METATYPE(SaveCall)

class tst_SessionServices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void contextAnswersTheOperatorsPrivileges_data();
    void contextAnswersTheOperatorsPrivileges();
    void contextFollowsPrivilegeChanges();
    void settingsFollowThePrivileges_data();
    void settingsFollowThePrivileges();
    void preferencesLoadAndReachOtherSessions();
    void failedSavesRestoreThePreviousValue();
    void quickSavesAreStoredInOrder();
    void aChangeToldAroundASaveKeepsTheValueSetLast_data();
    void aChangeToldAroundASaveKeepsTheValueSetLast();
    void savedFiltersOfOtherTypesStay();
    void failedFirstLoadsReleaseTheReaders();
    void recordChangesAsTheSessionEndsStartNothing();
    void sessionEndAwaitsPreferenceSaves();
    void anEndedSessionKeepsNothing_data();
    void anEndedSessionKeepsNothing();
    void bindingsLiveInTheirScopes();

private:
    // Enters a session for the log-in as the application does.
    std::shared_ptr<client::core::IAuthContext> enterSession(const common::LoginResponse& login);

    QTemporaryDir home;
    StoreTestDatabase database;
    int openSessions = 0;
    bool started = false;
};

std::shared_ptr<client::core::IAuthContext> tst_SessionServices::enterSession(const common::LoginResponse& login)
{
    injector().enterSessionScope();
    ++openSessions;
    auto context = injector().get<client::core::IAuthContext>();
    context->initialize(login.token_, login.loginName_, login.groupName_, login.fullName_, login.externalId_,
                        login.ldapId_);
    return context;
}

void tst_SessionServices::initTestCase()
{
    QVERIFY(home.isValid());
    prepare(home);
    STORE_TEST_DATABASE(database);
    client::core::ModuleProviders::clientServiceProvider = std::make_shared<ProgramBindings>();
    startBackend();
    started = true;
    openSite(database);
    logIn(Warden); // the first log-in makes the operator, with every privilege
    BackendFixture::addOperator(store(), Clerk, Password);
    BackendFixture::addOperator(store(), Reader, Password, {{SettingsPage.getKey(), int(Level::ReadAccess)}});
}

void tst_SessionServices::cleanup()
{
    for (; openSessions > 0; --openSessions)
        injector().exitScope();
}

void tst_SessionServices::cleanupTestCase()
{
    if (started)
        QVERIFY(local::LocalBackendStartup::stop());
    client::core::ModuleProviders::clientServiceProvider.reset();
}

void tst_SessionServices::contextAnswersTheOperatorsPrivileges_data()
{
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<Level>("level");
    QTest::addColumn<bool>("granted");
    QTest::addColumn<int>("departmentAccess");

    const int none = int(db::DepartmentAdministratorsRelationAccessLevel::NoAccess);
    const int modify = int(db::DepartmentAdministratorsRelationAccessLevel::Modify);
    QTest::newRow("every privilege, read") << Warden << Level::ReadAccess << true << modify;
    QTest::newRow("every privilege, full") << Warden << Level::FullAccess << true << modify;
    QTest::newRow("no privilege, read") << Clerk << Level::ReadAccess << false << none;
    QTest::newRow("no privilege, full") << Clerk << Level::FullAccess << false << none;
}

void tst_SessionServices::contextAnswersTheOperatorsPrivileges()
{
    QFETCH(QString, operatorName);
    QFETCH(Level, level);
    QFETCH(bool, granted);
    QFETCH(int, departmentAccess);

    const LogCapture logs;
    const common::LoginResponse login = logIn(operatorName);
    const auto context = enterSession(login);

    QVERIFY(context->isLoggedIn());
    QCOMPARE(context->getLoggedInAdminToken(), login.token_);
    QCOMPARE(context->getCallerContext(), (common::CallerContext{login.token_, operatorName, 1, QDateTime()}));
    QCOMPARE(context->requirePrivilege(SettingsPage, level), granted);
    QCOMPARE(int(context->getAccessLevel(SettingsPage)) >= int(level), granted);
    const common::DepartmentAdministratorAccess departments = context->getDepartmentAccess();
    QCOMPARE(int(departments.accessTo(1)), departmentAccess);

    // The digest of the operator's password never reaches the log.
    const QString digest = context->hashPassword(Password);
    QCOMPARE(digest, QString::fromLatin1(QCryptographicHash::hash(Password.toUtf8(), QCryptographicHash::Md5).toHex()));
    QCOMPARE(context->hashPassword(QString()), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    QVERIFY(logs.containing(digest).isEmpty());
}

void tst_SessionServices::contextFollowsPrivilegeChanges()
{
    const common::LoginResponse login = logIn(Clerk);
    const auto context = settled([&] { return contextFor(login); });
    QVERIFY(!context->requirePrivilege(SettingsPage, Level::FullAccess));

    const auto group = groupNamed(Clerk + QStringLiteral(" group"));
    QVERIFY(group);
    group->setHasAllPrivileges(true);
    store().update(db::EntityType::AdminGroup, group);
    QTRY_VERIFY_WITH_TIMEOUT(context->requirePrivilege(SettingsPage, Level::FullAccess), 10000);

    // A withdrawn privilege is refused by the next query: the set is replaced whole.
    group->setHasAllPrivileges(false);
    store().update(db::EntityType::AdminGroup, group);
    QTRY_VERIFY_WITH_TIMEOUT(!context->requirePrivilege(SettingsPage, Level::ReadAccess), 10000);
}

void tst_SessionServices::settingsFollowThePrivileges_data()
{
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<db::SettingsDataKey>("key");
    QTest::addColumn<bool>("readable");

    QTest::newRow("every privilege, protected") << Warden << ProtectedKey << true;
    QTest::newRow("every privilege, ordinary") << Warden << OrdinaryKey << true;
    QTest::newRow("no privilege, protected") << Clerk << ProtectedKey << false;
    QTest::newRow("no privilege, ordinary") << Clerk << OrdinaryKey << true;
    QTest::newRow("every privilege, code") << Warden << CodeKey << true;
    QTest::newRow("settings read access, protected") << Reader << ProtectedKey << true;
    QTest::newRow("settings read access, code") << Reader << CodeKey << false;
    QTest::newRow("settings read access, ordinary") << Reader << OrdinaryKey << true;
}

void tst_SessionServices::settingsFollowThePrivileges()
{
    QFETCH(QString, operatorName);
    QFETCH(db::SettingsDataKey, key);
    QFETCH(bool, readable);

    enterSession(logIn(operatorName));
    const auto settings = injector().get<client::core::ISettingsCache>();
    const QString refused = QStringLiteral("Unknown setting key or access denied");
    QCOMPARE(settings->hasKey(key), readable);
    QCOMPARE(failureText([&] { settings->getValue(key); }), readable ? QString() : refused);

    // What the service announces replaces the value, for readable keys only.
    emit facade<common::ISettingsService>()->getMeta()->valueChanged(key, QStringLiteral("announced"));
    QCOMPARE(settings->hasKey(key), readable);
    if (readable)
        QCOMPARE(settings->getValue(key).toString(), QStringLiteral("announced"));
    else
        QCOMPARE(failureText([&] { settings->getValue(key); }), refused);

    // Even a digest announced by mistake is kept only as whether there is one.
    emit facade<common::ISettingsService>()->getMeta()->valueChanged(
        DigestKey, QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    if (key == ProtectedKey && readable)
        QCOMPARE(settings->getValue(DigestKey).toString(), QStringLiteral("********"));
}

void tst_SessionServices::preferencesLoadAndReachOtherSessions()
{
    using Type = db::ViewPreferencePreferenceType;
    const common::LoginResponse firstLogin = logIn(Warden);
    const common::LoginResponse secondLogin = logIn(Warden);
    fixtures::HeldAnswer<common::AuthenticationService_SetAdminData> held;
    const auto first = settled([&] { return preferencesFor(contextFor(firstLogin)); });
    const auto second = settled([&] { return preferencesFor(contextFor(secondLogin)); });
    QVERIFY(!second->getNameSwapped());

    first->setViewPreference(QStringLiteral("users"), Type::TabOrder, QStringLiteral("b,a"));
    QCOMPARE(first->viewPreference(QStringLiteral("users"), Type::TabOrder), QStringLiteral("b,a"));
    QTRY_COMPARE_WITH_TIMEOUT(second->viewPreference(Type::TabOrder),
                              (QMap<QString, QString>{{QStringLiteral("users"), QStringLiteral("b,a")}}), 10000);
    QCOMPARE(second->viewPreference(QStringLiteral("users"), Type::PageSize), QString());

    first->setLanguage(QStringLiteral("Magyar"));
    QTRY_VERIFY_WITH_TIMEOUT(second->getNameSwapped(), 10000);

    // The operator's own record: the other session refreshes it when it changes.
    first->setFullName(QStringLiteral("Vera Warden"));
    QCOMPARE(first->fullName(), QStringLiteral("Vera Warden"));
    QTRY_COMPARE_WITH_TIMEOUT(second->fullName(), QStringLiteral("Vera Warden"), 10000);

    // The address changes only once the service accepted it: its answer is
    // held until the address is read.
    const QString before = first->email();
    held.hold();
    first->setEmail(QStringLiteral("vera@example.org"));
    QTRY_COMPARE_WITH_TIMEOUT(held.waiting(), 1, 10000);
    QCOMPARE(first->email(), before);
    held.release();
    QTRY_COMPARE_WITH_TIMEOUT(first->email(), QStringLiteral("vera@example.org"), 10000);
}

void tst_SessionServices::failedSavesRestoreThePreviousValue()
{
    using Type = db::ViewPreferencePreferenceType;
    const common::LoginResponse login = logIn(Warden);
    const auto preferences = preferencesFor(contextFor(login));
    const QString language = preferences->language();
    const QString email = preferences->email();
    const QString tabs = preferences->viewPreference(QStringLiteral("users"), Type::TabOrder);
    QCOMPARE(failureOf(facade<common::IAuthenticationService>()->logout(contextOf(login))), QString());

    const LogCapture logs;
    preferences->setLanguage(QStringLiteral("Polski"));
    preferences->setViewPreference(QStringLiteral("users"), Type::TabOrder, QStringLiteral("x"));
    preferences->setViewPreference(QStringLiteral("cards"), Type::PageSize, QStringLiteral("50"));
    preferences->setEmail(QStringLiteral("lost@example.org"));
    QCOMPARE(preferences->language(), QStringLiteral("Polski"));

    QTRY_COMPARE_WITH_TIMEOUT(preferences->language(), language, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(preferences->viewPreference(QStringLiteral("users"), Type::TabOrder), tabs, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!preferences->viewPreference(Type::PageSize).contains(QStringLiteral("cards")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!logs.containing(QStringLiteral("[email] set admin email task FAILED.")).isEmpty(), 10000);
    QCOMPARE(preferences->email(), email);
    QCOMPARE(logs.containing(QStringLiteral("failed; the previous value is restored")).size(), 3);
}

// Each save waits for the one before it: the value set last is the one
// another session ends up with.
void tst_SessionServices::quickSavesAreStoredInOrder()
{
    using Type = db::ViewPreferencePreferenceType;
    const auto first = settled([&] { return preferencesFor(contextFor(logIn(Warden))); });
    const auto second = settled([&] { return preferencesFor(contextFor(logIn(Warden))); });
    for (int value = 1; value <= 30; ++value)
        first->setViewPreference(QStringLiteral("doors"), Type::PageSize, QString::number(value));
    settled([] { return 0; });
    QTRY_COMPARE_WITH_TIMEOUT(second->viewPreference(QStringLiteral("doors"), Type::PageSize), QStringLiteral("30"),
                              10000);
    const auto third = settled([&] { return preferencesFor(contextFor(logIn(Warden))); });
    QCOMPARE(third->viewPreference(QStringLiteral("doors"), Type::PageSize), QStringLiteral("30"));
}

void tst_SessionServices::aChangeToldAroundASaveKeepsTheValueSetLast_data()
{
    // When the backend tells of a change: it read the preferences before this
    // session's save was stored, and tells while the save runs or after it.
    QTest::addColumn<bool>("toldWhileSaving");
    QTest::newRow("told while the save runs") << true;
    QTest::newRow("told after the save") << false;
}

// The backend tells of a change with what it read then: a value this session
// set later is not taken back by it, and a change made elsewhere still arrives.
void tst_SessionServices::aChangeToldAroundASaveKeepsTheValueSetLast()
{
    QFETCH(bool, toldWhileSaving);
    const auto tasks = injector().get<qorb::common::AsyncTaskService>();
    const auto settings = std::make_shared<HeldPreferenceSaves>(tasks);
    settings->storeElsewhere(dashboardNoticing(true));
    const auto preferences = settled([&] {
        return std::make_shared<client::core::AdminPreferenceCache>(settings, facade<common::IAuthenticationService>(),
                                                                    facade<common::IEntitySignalService>(), tasks,
                                                                    contextFor(logIn(Warden)));
    });
    QVERIFY(settings->kept);
    QCOMPARE(expiredUsersOf(preferences->dashboardSettings()), 1);

    const Preferences before = settings->stored();
    // A failed comparison leaves no save held.
    const auto open = qScopeGuard([&] { settings->gate.release(100); });
    preferences->setDashboardSettings(*dashboardNoticing(false));
    const int reads = settings->reads;
    if (!toldWhileSaving) {
        settings->gate.release();
        QTRY_COMPARE_WITH_TIMEOUT(expiredUsersOf(settings->stored().first.second), 0, 10000);
    }
    settings->kept->call(before);
    QCOMPARE(expiredUsersOf(preferences->dashboardSettings()), 0);
    if (toldWhileSaving)
        settings->gate.release();
    // Read afresh once the save has ended.
    QTRY_COMPARE_WITH_TIMEOUT(settings->reads.load(), reads + 1, 10000);
    QCOMPARE(expiredUsersOf(preferences->dashboardSettings()), 0);

    settings->storeElsewhere(dashboardNoticing(true));
    settings->kept->call(settings->stored());
    QTRY_COMPARE_WITH_TIMEOUT(expiredUsersOf(preferences->dashboardSettings()), 1, 10000);
}

// A change of one type of saved filter replaces that type only.
void tst_SessionServices::savedFiltersOfOtherTypesStay()
{
    using Type = db::SavedFilterFilterType;
    const common::LoginResponse login = logIn(Warden);
    const auto second = settled([&] { return preferencesFor(contextFor(logIn(Warden))); });
    const auto save = [&](const QString& name, Type type) {
        auto filter = std::make_shared<db::SavedFilter>();
        filter->setName(name);
        filter->setFilterType(type);
        return failureOf(facade<common::ISettingsService>()->saveFilter(filter, contextOf(login)));
    };
    const auto namesOf = [&second](Type type) { return QStringList(second->savedFilters().value(type).keys()); };

    QCOMPARE(save(QStringLiteral("Kept cards"), Type::CardList), QString());
    QTRY_COMPARE_WITH_TIMEOUT(namesOf(Type::CardList), QStringList{QStringLiteral("Kept cards")}, 10000);
    QCOMPARE(save(QStringLiteral("Night events"), Type::EventList), QString());
    QTRY_COMPARE_WITH_TIMEOUT(namesOf(Type::EventList), QStringList{QStringLiteral("Night events")}, 10000);
    QCOMPARE(namesOf(Type::CardList), QStringList{QStringLiteral("Kept cards")});
}

void tst_SessionServices::failedFirstLoadsReleaseTheReaders()
{
    // A session that ended before its services loaded: every load is refused.
    const common::LoginResponse login = logIn(Warden);
    QCOMPARE(failureOf(facade<common::IAuthenticationService>()->logout(contextOf(login))), QString());
    const LogCapture logs;

    const auto context = contextFor(login);
    bool granted = true;
    QVERIFY(answersWithin([&] { granted = context->requirePrivilege(SettingsPage, Level::ReadAccess); }));
    QVERIFY(!granted);

    const auto settings = std::make_shared<client::core::SettingsCache>(
        injector().get<qorb::common::AsyncTaskService>(), facade<common::ISettingsService>(), context);
    bool known = true;
    QVERIFY(answersWithin([&] { known = settings->hasKey(OrdinaryKey); }));
    QVERIFY(!known);
    QCOMPARE(failureText([&] { settings->getValue(OrdinaryKey); }),
             QStringLiteral("Unknown setting key or access denied"));

    const auto preferences = preferencesFor(context);
    QString name = QStringLiteral("unread");
    QVERIFY(answersWithin([&] { name = preferences->fullName(); }));
    QCOMPARE(name, QString());
    QVERIFY(!logs.containing(QStringLiteral(
                                 "Failed to initialize AdminPreferenceCache. Application cannot start without this."))
                 .isEmpty());
}

// A change of the operator's record heard on another thread while the
// session ends: its refresh is never started on the cache that went meanwhile.
void tst_SessionServices::recordChangesAsTheSessionEndsStartNothing()
{
    const auto tasks = injector().get<qorb::common::AsyncTaskService>();
    const auto authentication = std::make_shared<HeldAdminData>(tasks);
    const auto entitySignals = std::make_shared<KeptRecordCallback>(tasks);
    auto preferences = settled([&] {
        return std::make_shared<client::core::AdminPreferenceCache>(facade<common::ISettingsService>(), authentication,
                                                                    entitySignals, tasks, contextFor(logIn(Warden)));
    });
    QVERIFY(entitySignals->kept);

    std::thread delivery([callback = entitySignals->kept] { callback->call(QList<int>{1}); });
    const bool asked = authentication->asked.tryAcquire(1, 10000);
    preferences.reset();
    authentication->released.release();
    delivery.join();
    QVERIFY(asked);
    QVERIFY(authentication->refresh);
    QCOMPARE(authentication->refresh->getState(), qorb::common::AsyncTask::Created);
}

// What a log-out waits for: the saves started so far, or the bound when one hangs.
void tst_SessionServices::sessionEndAwaitsPreferenceSaves()
{
    const auto tasks = injector().get<qorb::common::AsyncTaskService>();
    const auto authentication = std::make_shared<HeldAdminSave>(tasks);
    const auto preferences = settled([&] {
        return std::make_shared<client::core::AdminPreferenceCache>(facade<common::ISettingsService>(), authentication,
                                                                    facade<common::IEntitySignalService>(), tasks,
                                                                    contextFor(logIn(Warden)));
    });
    QVERIFY(!preferences->awaitSaves(std::chrono::seconds(10)));

    preferences->setFullName(QStringLiteral("Held Name"));
    preferences->setEmail(QStringLiteral("held@example.org"));
    const auto awaited = preferences->awaitSaves(std::chrono::seconds(10));
    QVERIFY(awaited);
    awaited->runUnmanaged();
    authentication->gate->release();
    QTest::qWait(100);
    QVERIFY2(!awaited->isEnded(), "the address is saved after the name");
    authentication->gate->release();
    QTRY_VERIFY(awaited->isFinished());

    preferences->setPhone(QStringLiteral("555-0100"));
    const auto bounded = preferences->awaitSaves(std::chrono::milliseconds(50));
    bounded->runUnmanaged();
    QTRY_VERIFY(bounded->isFinished());
    authentication->gate->release();
}

void tst_SessionServices::anEndedSessionKeepsNothing_data()
{
    using Cache = client::core::IAdminPreferenceCache;
    QTest::addColumn<SaveCall>("save");
    QTest::addColumn<bool>("endsWhileSaving");
    QTest::addColumn<bool>("refused");

    const SaveCall dashboard = [](Cache& cache) { cache.setDashboardSettings(*dashboardNoticing(false)); };
    const SaveCall view = [](Cache& cache) {
        cache.setViewPreference(QStringLiteral("doors"), db::ViewPreferencePreferenceType::PageSize,
                                QStringLiteral("25"));
    };
    const SaveCall name = [](Cache& cache) { cache.setFullName(QStringLiteral("Vera Warden")); };
    const SaveCall address = [](Cache& cache) { cache.setEmail(QStringLiteral("vera@example.org")); };
    QTest::newRow("dashboard stored, then the log-out") << dashboard << false << false;
    QTest::newRow("dashboard refused after the log-out") << dashboard << true << true;
    QTest::newRow("view preference stored after the log-out") << view << true << false;
    QTest::newRow("view preference refused, then the log-out") << view << false << true;
    QTest::newRow("full name stored after the log-out") << name << true << false;
    QTest::newRow("address stored, then the log-out") << address << false << false;
    QTest::newRow("address refused after the log-out") << address << true << true;
}

// A workstation logs in and out all day: once a session has ended and its
// saves with it, none of its preference cache, context or save tasks stays.
void tst_SessionServices::anEndedSessionKeepsNothing()
{
    QFETCH(SaveCall, save);
    QFETCH(bool, endsWhileSaving);
    QFETCH(bool, refused);
    const auto tasks = injector().get<qorb::common::AsyncTaskService>();
    const auto settings = std::make_shared<HeldPreferenceSaves>(tasks);
    const auto authentication = std::make_shared<KeptAdminSaves>(tasks);
    settings->saves.refuse = refused;
    authentication->saves.refuse = refused;
    auto context = contextFor(logIn(Warden));
    auto preferences = settled([&] {
        return std::make_shared<client::core::AdminPreferenceCache>(
            settings, authentication, facade<common::IEntitySignalService>(), tasks, context);
    });
    const std::weak_ptr<client::core::AdminPreferenceCache> cache = preferences;
    const std::weak_ptr<client::core::AuthContext> session = std::exchange(context, nullptr);

    save(*preferences);
    QCOMPARE(settings->saves.living() + authentication->saves.living(), 1);
    const auto logOut = [&] { preferences.reset(); };
    const auto endTheSave = [&] {
        settings->gate.release();
        authentication->gate.release();
        QTRY_VERIFY_WITH_TIMEOUT(settings->saves.ended() && authentication->saves.ended(), 10000);
    };
    if (endsWhileSaving) {
        logOut();
        endTheSave();
    } else {
        endTheSave();
        logOut();
    }
    QTRY_COMPARE_WITH_TIMEOUT(settings->saves.living() + authentication->saves.living(), 0, 10000);
    QVERIFY(cache.expired());
    QVERIFY(session.expired());
}

void tst_SessionServices::bindingsLiveInTheirScopes()
{
    const auto context = enterSession(logIn(Warden));
    const auto settings = injector().get<client::core::ISettingsCache>();
    QCOMPARE(injector().get<client::core::ISettingsCache>(), settings);
    const auto bundle = injector().get<client::core::SessionServiceBundle>();
    QCOMPARE(bundle->authContext(), context);
    QCOMPARE(bundle->settingsCache(), settings);
    QCOMPARE(bundle->adminPreferenceCache(), injector().get<client::core::IAdminPreferenceCache>());
    QCOMPARE(bundle->mainWindow(), injector().get<client::core::IMainWindow>());
    QVERIFY(std::dynamic_pointer_cast<MainWindow>(bundle->mainWindow()));
    const auto locks = injector().get<common::IDelayedResourceLockService>();
    QVERIFY(std::dynamic_pointer_cast<common::DelayedResourceLockService>(locks));

    // The plain services answer as void, the typed ones as their interface.
    QCOMPARE(bundle->getServiceType(), std::type_index(typeid(void)));
    QCOMPARE(context->getServiceType(), std::type_index(typeid(void)));
    QCOMPARE(settings->getServiceType(), std::type_index(typeid(void)));
    QCOMPARE(bundle->mainWindow()->getServiceType(), std::type_index(typeid(client::core::IMainWindow)));

    cleanup();
    enterSession(logIn(Warden));
    QVERIFY(injector().get<client::core::ISettingsCache>() != settings);
    QVERIFY(injector().get<client::core::SessionServiceBundle>() != bundle);
    QCOMPARE(injector().get<common::IDelayedResourceLockService>(), locks);
}

QTEST_MAIN(tst_SessionServices)
#include "tst_SessionServices.moc"
