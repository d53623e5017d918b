// The calls a session makes first, through the facades and the container as
// the program wires them, on a real backend: each answers what the store holds.
#include "ProgramHarness.h"
#include "StoreTestDatabase.h"

#include "local/LocalBackendStartup.h"

#include "injection/InjectorHelper.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/devices/DeviceSimulator.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/CallbackHolder.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/IBackgroundTaskService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/IUploadAPIService.h"
#include "sarvik/common/dto/CallerContext.h"
#include "sarvik/db/AdminPreferences.h"
#include "sarvik/db/DashboardSettings.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/PendingChangeData.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/db/ViewPreference.h"

#include <QTemporaryDir>
#include <QtTest>

#include <mutex>

using namespace sarvik;
using client::InjectorHelper;
using namespace ProgramHarness;
using Key = db::SettingsDataKey;
using Preferences = QPair<QPair<std::shared_ptr<db::AdminPreferences>, std::shared_ptr<db::DashboardSettings>>,
                          QList<std::shared_ptr<db::ViewPreference>>>;

namespace {

const QString Admin = QStringLiteral("installer");
const QString Password = QStringLiteral("First-Secret-1");

backend::BackendRuntime& runtime()
{
    return *InjectorHelper::getInstance()->get<backend::BackendRuntime>();
}

template <typename T>
std::shared_ptr<T> stored(const std::function<void(T&)>& fill)
{
    auto& store = *runtime().store();
    auto entity = std::static_pointer_cast<T>(store.create(T::type));
    fill(*entity);
    store.persist(T::type, entity);
    return entity;
}

} // namespace

class tst_FacadeSessionStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void firstCallsAnswerTheStore();
    void preferenceOutlivesARestartAndReachesAnotherSession();

private:
    void startBackend();
    common::CallerContext logIn();

    QTemporaryDir home;
    StoreTestDatabase database;
    bool started = false;
};

void tst_FacadeSessionStart::initTestCase()
{
    QVERIFY(home.isValid());
    ProgramHarness::prepare(home);
    STORE_TEST_DATABASE(database);
    startBackend();
}

void tst_FacadeSessionStart::cleanupTestCase()
{
    if (started)
        QVERIFY(local::LocalBackendStartup::stop());
}

void tst_FacadeSessionStart::startBackend()
{
    ProgramHarness::startBackend();
    started = true;
    openSite(database);
}

// The first log-in on a database creates the operator.
common::CallerContext tst_FacadeSessionStart::logIn()
{
    return contextOf(resultOf(
        facade<common::IAuthenticationService>()->login(Admin, Password, QStringLiteral("English"), std::nullopt)));
}

void tst_FacadeSessionStart::firstCallsAnswerTheStore()
{
    const common::CallerContext session = logIn();
    const auto alert = stored<db::Event>([](db::Event& e) {
        e.setCode(db::EventCode::SystemEvent1);
        e.setDeviceType(db::EventDeviceType::Controller);
        e.setIsAlert(true);
        e.setTime(QDateTime::currentDateTime().addSecs(-3600));
        e.setReceivedTime(QDateTime::currentDateTime().addSecs(-3598));
    });
    stored<db::PendingChangeData>([](db::PendingChangeData& p) {
        p.setChangeType(db::PendingChangeDataChangeType::Modified);
        p.setRelatedEntityType(db::PendingChangeDataRelatedEntityType::User);
    });
    const auto settings = facade<common::ISettingsService>();
    auto filter = std::make_shared<db::SavedFilter>();
    filter->setName(QStringLiteral("Night shift"));
    QCOMPARE(failureOf(settings->saveFilter(filter, session)), QString());
    // The backend stored its own copy: the caller's filter is untouched.
    QCOMPARE(filter->getId(), 0);

    QCOMPARE(failureOf(settings->setValues({{Key::RelayDelay, 900}}, session, false)), QString());
    QCOMPARE(resultOf(settings->getValues({Key::RelayDelay})).value(Key::RelayDelay).toInt(), 900);
    QCOMPARE(failureOf(settings->setLanguage(QStringLiteral("Magyar"), session)), QString());
    const Preferences preferences = resultOf(settings->getAdminPreferences(session));
    QVERIFY(preferences.first.first && !preferences.first.first->isServiceSet());
    QCOMPARE(preferences.first.first->getLanguage(), QStringLiteral("Magyar"));
    const auto filters = resultOf(settings->getSavedFilters(session, std::nullopt));
    QCOMPARE(filters.size(), 1);
    QCOMPARE(filters.first()->getName(), QStringLiteral("Night shift"));
    QVERIFY(filters.first()->getId() > 0 && !filters.first()->isServiceSet());

    const auto alerts = resultOf(facade<common::IMonitorAPIService>()->getDataForAlertsManager(
        session, std::nullopt, {alert->getId()}, true, QDateTime(), QDateTime::currentDateTime().addDays(-30)));
    QCOMPARE(alerts.events_.size(), 1);
    QCOMPARE(alerts.events_.first().eventId, alert->getId());
    const auto served = alerts.dataSet_->getEntities().value(db::EntityType::Event);
    QCOMPARE(served.size(), 1);
    QVERIFY(*served.begin() != alert && !(*served.begin())->isServiceSet());

    const auto sockets = facade<common::ISettingsAPIService>();
    QCOMPARE(resultOf(sockets->isServerSocketListening()), QList<unsigned short>{});
    runtime().simulator()->setServerSocketListening(5001, false);
    QCOMPARE(resultOf(sockets->isServerSocketListening()), QList<unsigned short>{5001});
    runtime().simulator()->setServerSocketListening(5001, true);

    const auto button = resultOf(facade<common::IUploadAPIService>()->getDataForUploadButton());
    QVERIFY(button.hasPendingChanges_);
    QVERIFY(!button.isUploading_);
    QCOMPARE(resultOf(facade<common::IBackgroundTaskService>()->isBackgroundTaskInProgress(session)), false);
}

void tst_FacadeSessionStart::preferenceOutlivesARestartAndReachesAnotherSession()
{
    QCOMPARE(failureOf(facade<common::ISettingsService>()->setLanguage(QStringLiteral("Polski"), logIn())), QString());
    QVERIFY(local::LocalBackendStartup::stop());
    started = false;
    startBackend();

    const auto settings = facade<common::ISettingsService>();
    const common::CallerContext listening = logIn();
    QCOMPARE(resultOf(settings->getAdminPreferences(listening)).first.first->getLanguage(), QStringLiteral("Polski"));

    std::mutex mutex;
    QStringList heard;
    common::CallbackHolder holder;
    const auto listener = common::Callback<Preferences>::create(&holder, [&](Preferences value) {
        const std::lock_guard<std::mutex> lock(mutex);
        heard << value.first.first->getLanguage();
    });
    QCOMPARE(failureOf(settings->listenToPreferenceChanges(listening, listener)), QString());
    const common::CallerContext changing = logIn();
    QCOMPARE(failureOf(settings->setLanguage(QStringLiteral("Magyar"), changing)), QString());
    QVERIFY(runtime().hub()->waitUntilDelivered(5000));
    QTRY_VERIFY([&] {
        const std::lock_guard<std::mutex> lock(mutex);
        return heard == QStringList{QStringLiteral("Magyar")};
    }());
}

QTEST_GUILESS_MAIN(tst_FacadeSessionStart)
#include "tst_FacadeSessionStart.moc"
