// Person-tracking windows over the program's in-process backend: opened at
// once for chosen users, after a question when there are several, or again
// when the store links or changes a user's last location.
#include "TestMetaTypes.h"
#include "ContainerWindowServices.h"
#include "../ui/TestComponents.h"
#include "ScreenFixture.h"
#include "LogCapture.h"
#include "ProgramHarness.h"

#include "MessageBoxAnswers.h"

#include "ui/PageContainerWidget.h"
#include "injection/InjectorHelper.h"
#include "openers/PersonTrackingOpener.h"
#include "ui/UIFactory.h"

#include "qorb/common/AsyncTaskService.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/ui/IPersonTrackingWidget.h"
#include "sarvik/common/ui/ITypedDockableWidgetBase.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserLastLocation.h"

#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

using namespace sarvik;
using client::core::PersonTrackingOpener;
using fixtures::MessageBoxAnswers;
using ProgramHarness::facade;
using Users = QMap<int, QString>;

namespace {

// The window's content: records the arguments it was made with.
class TrackingWidget : public QWidget,
                       public fixtures::IdleDockable<common::ITypedDockableWidgetBase<common::IPersonTrackingWidget>>
{
public:
    explicit TrackingWidget(const qorb::any& args)
        : arguments(std::get<0>(qorb::any_cast<std::tuple<QVariantMap, QWidget*>>(args))),
          mainWindow(std::get<1>(qorb::any_cast<std::tuple<QVariantMap, QWidget*>>(args)))
    {
        made << arguments.value(QStringLiteral("userId")).toInt();
    }

    // The users whose windows were made, in order.
    static inline QList<int> made;

    const QVariantMap arguments;
    QWidget* const mainWindow;
};

// The tracking windows open now, as "<title>: <userId> <userName>", sorted.
QStringList openWindows()
{
    QStringList windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* container = qobject_cast<client::PageContainerWidget*>(window);
        const auto* tracking = container ? dynamic_cast<TrackingWidget*>(container->page()) : nullptr;
        if (tracking && container->isVisible())
            windows << QStringLiteral("%1: %2 %3")
                           .arg(container->windowTitle())
                           .arg(tracking->arguments.value(QStringLiteral("userId")).toInt())
                           .arg(tracking->arguments.value(QStringLiteral("userName")).toString());
    }
    windows.sort();
    return windows;
}

// Live subscriptions to the store's changes.
int subscriptions()
{
    return client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->hub()->subscriptionCount();
}

} // namespace

class PersonTrackingOpenerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void opensForChosenUsers_data();
    void opensForChosenUsers();
    void windowsKnowTheirUserAndTheMainWindow();
    void nothingOpensWithoutTheMainWindow();
    void reopensWhenTheLocationChanges();
    void reopensWhenTheUserFirstGetsALocation();
    void aWaitingUserKeepsTheFirstRequest();
    void anOpenedWindowEndsTheWait();
    void anUnboundWindowIsLoggedNotThrown();

private:
    std::shared_ptr<PersonTrackingOpener> makeOpener(std::shared_ptr<client::core::IMainWindow> window = {});
    std::shared_ptr<db::UserLastLocation> storeLocation(int userId);

    fixtures::ScreenFixture backend;
    int baseSubscriptions = 0;
    std::shared_ptr<PersonTrackingOpener> opener;
    int ann = 0;
    int bob = 0;
};

void PersonTrackingOpenerTest::initTestCase()
{
    backend.start();
    if (!backend.isStarted())
        return;
    ann = backend.storeUser(QStringLiteral("Ann"));
    bob = backend.storeUser(QStringLiteral("Bob"));
    // The windows show the session's alerts.
    client::InjectorHelper::getInstance()->enterSessionScope();
    baseSubscriptions = subscriptions();
    fixtures::useContainerWindowServices();
}

void PersonTrackingOpenerTest::cleanupTestCase()
{
    fixtures::dropWindowServices();
    if (backend.isStarted())
        client::InjectorHelper::getInstance()->exitScope();
    backend.stop();
}

void PersonTrackingOpenerTest::init()
{
    client::UIFactory::dockableWidgetBindings[typeid(common::IPersonTrackingWidget)] =
        [](client::UIFactory::WidgetTaskManager*, const qorb::any& args) { return new TrackingWidget(args); };
    opener = makeOpener();
}

void PersonTrackingOpenerTest::cleanup()
{
    opener.reset();
    QTRY_COMPARE(subscriptions(), baseSubscriptions);
    client::UIFactory::dockableWidgetBindings.erase(typeid(common::IPersonTrackingWidget));
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<client::PageContainerWidget*>(window))
            delete window;
    }
}

std::shared_ptr<PersonTrackingOpener>
PersonTrackingOpenerTest::makeOpener(std::shared_ptr<client::core::IMainWindow> window)
{
    return std::make_shared<PersonTrackingOpener>(
        client::InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>(),
        facade<common::IEntitySignalService>(), window ? window : backend.mainWindow());
}

std::shared_ptr<db::UserLastLocation> PersonTrackingOpenerTest::storeLocation(int userId)
{
    auto& store = backend.store();
    auto location = std::static_pointer_cast<db::UserLastLocation>(store.create(db::EntityType::UserLastLocation));
    store.persist(db::EntityType::UserLastLocation, location);
    store.linkRelation(db::HandleType::UserLastLocationRelation_UserHandle, location,
                       store.getById(db::EntityType::User, userId, common::EntityQueryMethod::Current), nullptr);
    return location;
}

void PersonTrackingOpenerTest::opensForChosenUsers_data()
{
    QTest::addColumn<Users>("users");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QStringList>("windows");

    const QString question = QStringLiteral("Open all person tracking?: You have selected %1 users. Would you like "
                                            "to open the person tracking for all users?");
    QTest::newRow("nobody") << Users{} << QMessageBox::Ok << QStringList{} << QStringList{};
    QTest::newRow("one user, no question")
        << Users{{7, "Ann"}} << QMessageBox::Cancel << QStringList{} << QStringList{"Ann - Tracking: 7 Ann"};
    QTest::newRow("three users, confirmed")
        << Users{{9, "Cy"}, {3, "Bob"}, {7, "Ann"}} << QMessageBox::Ok << QStringList{question.arg(3)}
        << QStringList{"Ann - Tracking: 7 Ann", "Bob - Tracking: 3 Bob", "Cy - Tracking: 9 Cy"};
    QTest::newRow("two users, cancelled")
        << Users{{3, "Bob"}, {7, "Ann"}} << QMessageBox::Cancel << QStringList{question.arg(2)} << QStringList{};
}

void PersonTrackingOpenerTest::opensForChosenUsers()
{
    QFETCH(Users, users);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QStringList, questions);
    QFETCH(QStringList, windows);

    MessageBoxAnswers answers(answer);
    TrackingWidget::made.clear();
    opener->openForUsers(users);
    QStringList asked;
    for (const auto& request : answers.asked)
        asked << request.title + QStringLiteral(": ") + request.text;
    QCOMPARE(asked, questions);
    QCOMPARE(openWindows(), windows);
    // Opened in ascending user id.
    QCOMPARE(TrackingWidget::made, windows.isEmpty() ? QList<int>{} : users.keys());
}

void PersonTrackingOpenerTest::windowsKnowTheirUserAndTheMainWindow()
{
    opener->openForUsers({{ann, QStringLiteral("Ann")}});
    QCOMPARE(openWindows().size(), 1);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* container = qobject_cast<client::PageContainerWidget*>(window)) {
            const auto* tracking = dynamic_cast<TrackingWidget*>(container->page());
            QCOMPARE(tracking->arguments.value(QStringLiteral("userId")).type(), QVariant::Int);
            QCOMPARE(tracking->mainWindow, backend.mainWindow()->mainWindowWidget());
        }
    }
}

void PersonTrackingOpenerTest::nothingOpensWithoutTheMainWindow()
{
    auto window = std::make_shared<fixtures::MainWindowStub>();
    opener = makeOpener(window);
    window.reset();
    MessageBoxAnswers answers(QMessageBox::Ok);
    opener->openForUsers({{3, QStringLiteral("Bob")}, {7, QStringLiteral("Ann")}});
    QVERIFY(answers.asked.isEmpty());
    QVERIFY(openWindows().isEmpty());
}

void PersonTrackingOpenerTest::reopensWhenTheLocationChanges()
{
    const auto location = storeLocation(bob);
    const auto other = storeLocation(ann);
    opener->reopenIfUserLocationChanged(bob, QStringLiteral("Bob"), location->getId());
    QTRY_COMPARE(subscriptions(), baseSubscriptions + 1);

    backend.store().update(db::EntityType::UserLastLocation, other);
    backend.store().update(db::EntityType::UserLastLocation, location);
    QTRY_COMPARE(openWindows(), QStringList{QStringLiteral("Bob - Tracking: %1 Bob").arg(bob)});
    // Settled: the listener is gone, a further change opens nothing more.
    QTRY_COMPARE(subscriptions(), baseSubscriptions);
}

void PersonTrackingOpenerTest::reopensWhenTheUserFirstGetsALocation()
{
    opener->reopenIfUserHasLocation(bob, QStringLiteral("Bob"));
    QTRY_COMPARE(subscriptions(), baseSubscriptions + 1);

    storeLocation(ann);
    QVERIFY(client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->hub()->waitUntilDelivered(5000));
    QTest::qWait(50); // a delivery reaches the opener through its event loop
    QVERIFY(openWindows().isEmpty());
    storeLocation(bob);
    QTRY_COMPARE(openWindows(), QStringList{QStringLiteral("Bob - Tracking: %1 Bob").arg(bob)});
    QTRY_COMPARE(subscriptions(), baseSubscriptions);
}

void PersonTrackingOpenerTest::aWaitingUserKeepsTheFirstRequest()
{
    const auto first = storeLocation(ann);
    const auto second = storeLocation(ann);
    opener->reopenIfUserLocationChanged(ann, QStringLiteral("Ann"), first->getId());
    opener->reopenIfUserLocationChanged(ann, QStringLiteral("Someone else"), second->getId());
    opener->reopenIfUserHasLocation(ann, QStringLiteral("Another"));
    QTRY_COMPARE(subscriptions(), baseSubscriptions + 1);

    // Notices go out in commit order: the first change's window comes after
    // whatever the second one would have opened.
    backend.store().update(db::EntityType::UserLastLocation, second);
    backend.store().update(db::EntityType::UserLastLocation, first);
    QTRY_COMPARE(openWindows(), QStringList{QStringLiteral("Ann - Tracking: %1 Ann").arg(ann)});
}

void PersonTrackingOpenerTest::anOpenedWindowEndsTheWait()
{
    const auto annsLocation = storeLocation(ann);
    const auto bobsLocation = storeLocation(bob);
    opener->userTrackingOpened(ann); // nobody waits: nothing happens
    opener->reopenIfUserLocationChanged(ann, QStringLiteral("Ann"), annsLocation->getId());
    opener->reopenIfUserLocationChanged(bob, QStringLiteral("Bob"), bobsLocation->getId());
    QTRY_COMPARE(subscriptions(), baseSubscriptions + 2);
    opener->userTrackingOpened(ann);
    QTRY_COMPARE(subscriptions(), baseSubscriptions + 1);

    backend.store().update(db::EntityType::UserLastLocation, annsLocation);
    backend.store().update(db::EntityType::UserLastLocation, bobsLocation);
    QTRY_COMPARE(openWindows(), QStringList{QStringLiteral("Bob - Tracking: %1 Bob").arg(bob)});
}

void PersonTrackingOpenerTest::anUnboundWindowIsLoggedNotThrown()
{
    client::UIFactory::dockableWidgetBindings.erase(typeid(common::IPersonTrackingWidget));
    LogCapture log;
    opener->openForUsers({{ann, QStringLiteral("Ann")}});
    QVERIFY(openWindows().isEmpty());
    QCOMPARE(log.containing(QStringLiteral("Unbound DockableWidget requested")).size(), 1);
}

QTEST_MAIN(PersonTrackingOpenerTest)
#include "tst_PersonTrackingOpener.moc"
