// The disaster banner over the program's in-process backend: it follows the
// stored disaster plans and evacuations from its construction on, through
// change notices and its periodic refresh, and shows what the operator may
// see. Runs on SQLite and PostgreSQL.
#include "TwoOperatorBackend.h"

#include "chrome/DisasterNotificationWidget.h"
#include "widgets/DisasterNotifier.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/PrivilegeSetQueries.h"
#include "sarvik/common/ServiceTags.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/db/DisasterPlan.h"
#include "sarvik/db/DisasterPlanExecution.h"
#include "sarvik/db/Evacuation.h"

#include "injection/InjectorHelper.h"

#include "qorb/common/AsyncTaskService.h"

#include <QFrame>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace sarvik;
using client::DisasterNotificationWidget;
using client::DisasterNotifier;

namespace {

// Change notices cross the store and the session; a loaded machine is slow.
constexpr int Patience = 30000;
// A fixed start in UTC keeps the stored times independent of the machine's time zone.
const QDateTime Started(QDate(2026, 1, 5), QTime(8, 0), Qt::UTC);

// Looks the frame up by its object name and gives null if there is none, so the names passed here
// must match those set in the widget.
QFrame* line(QWidget& banner, const char* name)
{
    return banner.findChild<QFrame*>(QLatin1String(name));
}

QLabel* disasterLabel(QWidget& banner)
{
    return banner.findChild<QLabel*>(QStringLiteral("disasterLabel"));
}

// What the main window gives its banner: the program's services, the operator's session.
DisasterNotifier::Services servicesFor(std::shared_ptr<client::core::IAuthContext> session)
{
    // The services come from the one shared injector, and only the session differs from banner to
    // banner. That is how the warden and the clerk can look at the same stored state and see
    // different lines.
    auto* injector = client::InjectorHelper::getInstance();
    return {injector->get<qorb::common::AsyncTaskService>(),
            injector->get<common::IMonitorAPIService, common::svctag::ServiceProxy>(),
            injector->get<common::IEntitySignalService, common::svctag::ServiceProxy>(), std::move(session)};
}

} // namespace

// One backend serves all the tests, so what a test stores or grants stays until cleanup() removes
// it. Tests that need a quiet start store their records first, call settle(), and only then make
// the banner.
class DisasterBannerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void constructionShowsTheStoredState();
    void followsChangeNotices();
    void refreshesOnATimer();
    void evacuationLineNeedsThePrivilege();
    void privilegeQuestions_data();
    void privilegeQuestions();
    void narrowingReElidesTheDisasterLine();
    void clickingALineAsksTheHost_data();
    void clickingALineAsksTheHost();

private:
    backend::StoreEntityService& store() { return sessions.store(); }
    std::shared_ptr<db::DisasterPlan> storePlan(const QString& name);
    std::shared_ptr<db::DisasterPlanExecution> startExecution();
    std::shared_ptr<db::Evacuation> startEvacuation();
    template <typename T>
    void finish(const std::shared_ptr<T>& record);
    // Lets earlier notices reach their listeners before a banner is made.
    void settle();
    // The caller owns the banner. It is destroyed when the test function returns, so it no longer
    // listens when cleanup() starts removing records.
    std::unique_ptr<DisasterNotificationWidget> banner(std::shared_ptr<OperatorSession> session);

    // The facades serve the clerk, who may read the evacuations; the clerk's
    // own session below holds no privilege, so the banner hides them.
    TwoOperatorBackend sessions{
        QStringLiteral("warden"), QStringLiteral("clerk"), {{QStringLiteral("IDisasterRecoveryPage"), 1}}};
};

void DisasterBannerTest::initTestCase()
{
    sessions.start();
    // Without a running backend the clerk's session is left untouched.
    if (!sessions.isStarted())
        return;
    // This covers the first test; cleanup() empties the privileges again for those that follow.
    sessions.clerk->privileges = {}; // no privilege at all
}

void DisasterBannerTest::cleanupTestCase()
{
    sessions.stop();
}

// Every test starts from no plan and nothing running.
void DisasterBannerTest::cleanup()
{
    // All three kinds have to go. A leftover plan would add its name to the next banner's text,
    // and a leftover execution would make the disaster line show too early.
    for (const db::EntityType type :
         {db::EntityType::DisasterPlanExecution, db::EntityType::DisasterPlan, db::EntityType::Evacuation}) {
        for (const auto& record : store().getAll(type, common::EntityQueryMethod::All))
            store().remove(type, record);
    }
    sessions.clerk->privileges = {};
    // The notices of these removals must be delivered now. Arriving later, they could make the
    // next banner fetch once more and upset a test that expects exactly one fetch.
    settle();
}

// A stored plan alone does not show the disaster line; that also takes a running execution. At the
// end of followsChangeNotices() three plans are still stored, yet the line is hidden.
std::shared_ptr<db::DisasterPlan> DisasterBannerTest::storePlan(const QString& name)
{
    auto plan = std::static_pointer_cast<db::DisasterPlan>(store().create(db::EntityType::DisasterPlan));
    plan->setName(name);
    store().persist(db::EntityType::DisasterPlan, plan);
    return plan;
}

// The execution is not linked to a plan here. While it runs, the banner names every stored plan,
// which is why one execution is enough for "3 disasters active".
std::shared_ptr<db::DisasterPlanExecution> DisasterBannerTest::startExecution()
{
    auto execution =
        std::static_pointer_cast<db::DisasterPlanExecution>(store().create(db::EntityType::DisasterPlanExecution));
    execution->setStarted(Started);
    execution->setIsCanceled(false);
    store().persist(db::EntityType::DisasterPlanExecution, execution);
    return execution;
}

// A start time without a finish time makes the evacuation count as running; finish() ends it.
std::shared_ptr<db::Evacuation> DisasterBannerTest::startEvacuation()
{
    auto evacuation = std::static_pointer_cast<db::Evacuation>(store().create(db::EntityType::Evacuation));
    evacuation->setStarted(Started);
    store().persist(db::EntityType::Evacuation, evacuation);
    return evacuation;
}

// Ends an execution or an evacuation. T must have a static type member naming its entity type,
// because that selects the table of records for both the lookup and the update.
template <typename T>
void DisasterBannerTest::finish(const std::shared_ptr<T>& record)
{
    // The caller's pointer serves only for its id; the finish time is set on the record that the
    // store returns for it.
    auto stored =
        std::static_pointer_cast<T>(store().getById(T::type, record->getId(), common::EntityQueryMethod::All));
    // Ten minutes after the start, so 08:10 UTC on the same day.
    stored->setFinished(Started.addSecs(600));
    store().update(T::type, stored);
}

void DisasterBannerTest::settle()
{
    // There are two stages: the hub first hands out what is pending, waiting up to five seconds,
    // and then the event loop runs what was queued for this thread. With the second stage missing,
    // a queued notice could still reach a banner made right afterwards.
    QVERIFY(client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->hub()->waitUntilDelivered(5000));
    QCoreApplication::processEvents();
}

std::unique_ptr<DisasterNotificationWidget> DisasterBannerTest::banner(std::shared_ptr<OperatorSession> session)
{
    auto widget = std::make_unique<DisasterNotificationWidget>(servicesFor(std::move(session)));
    widget->resize(400, 46);
    // isVisible() is true for a line only when the banner around it is shown as well, so the tests
    // need this even offscreen.
    widget->show();
    return widget;
}

// State stored before the banner exists, with no notice still on its way,
// shows as soon as the banner has fetched it.
void DisasterBannerTest::constructionShowsTheStoredState()
{
    storePlan(QStringLiteral("Flood"));
    startExecution();
    startEvacuation();
    settle();
    const auto widget = banner(sessions.warden);
    // The line starts hidden although the state is already stored. The fetched result comes in
    // later, during the waits below.
    QVERIFY(line(*widget, "disasterWrapper")->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(line(*widget, "evacuationWrapper")->isVisible(), Patience);
    QTRY_VERIFY_WITH_TIMEOUT(line(*widget, "disasterWrapper")->isVisible(), Patience);
    QCOMPARE(disasterLabel(*widget)->text(), QStringLiteral("Disaster: Flood"));
}

// Plans, their executions and evacuations stored while the banner shows.
void DisasterBannerTest::followsChangeNotices()
{
    const auto widget = banner(sessions.warden);
    auto* notifier = widget->findChild<DisasterNotifier*>();
    QSignalSpy fetched(notifier, &DisasterNotifier::disastersChanged);
    // Waits for the fetch made at construction. Whatever shows after this point was stored later
    // and so did not come from that first fetch.
    QTRY_COMPARE_WITH_TIMEOUT(fetched.count(), 1, Patience);
    QVERIFY(line(*widget, "disasterWrapper")->isHidden());

    storePlan(QStringLiteral("Flood"));
    const auto execution = startExecution();
    QTRY_VERIFY_WITH_TIMEOUT(line(*widget, "disasterWrapper")->isVisible(), Patience);
    // The plan and the execution are stored separately, so the line may become visible before its
    // text is complete. The text therefore gets a wait of its own.
    QTRY_COMPARE_WITH_TIMEOUT(disasterLabel(*widget)->text(), QStringLiteral("Disaster: Flood"), Patience);
    storePlan(QStringLiteral("Fire"));
    storePlan(QStringLiteral("Storm"));
    // With several plans the label gives only their number, and the names move to the tool tip.
    QTRY_COMPARE_WITH_TIMEOUT(disasterLabel(*widget)->text(), QStringLiteral("3 disasters active"), Patience);
    QStringList names = disasterLabel(*widget)->toolTip().split(QStringLiteral(", "));
    // The order of the names in the tool tip is not part of what is tested, so they are sorted
    // before the comparison.
    names.sort();
    QCOMPARE(names, (QStringList{QStringLiteral("Fire"), QStringLiteral("Flood"), QStringLiteral("Storm")}));
    finish(execution);
    QTRY_VERIFY_WITH_TIMEOUT(line(*widget, "disasterWrapper")->isHidden(), Patience);
    // The text falls back to the bare word although the three plans are still stored, so no old
    // name is left behind in the hidden line.
    QCOMPARE(disasterLabel(*widget)->text(), QStringLiteral("Disaster"));

    const auto evacuation = startEvacuation();
    QTRY_VERIFY_WITH_TIMEOUT(line(*widget, "evacuationWrapper")->isVisible(), Patience);
    finish(evacuation);
    QTRY_VERIFY_WITH_TIMEOUT(line(*widget, "evacuationWrapper")->isHidden(), Patience);
}

// Changes no notice announces (another client's, on a shared database)
// still arrive: the banner fetches the state again every so often.
void DisasterBannerTest::refreshesOnATimer()
{
    const auto widget = banner(sessions.warden);
    auto* notifier = widget->findChild<DisasterNotifier*>();
    auto* timer = notifier->findChild<QTimer*>(QStringLiteral("refreshTimer"));
    // findChild() gives null if the object name does not match, so this comes before the first use
    // of the timer.
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), DisasterNotifier::RefreshIntervalMs);
    QSignalSpy fetchedDisasters(notifier, &DisasterNotifier::disastersChanged);
    QSignalSpy fetchedEvacuations(notifier, &DisasterNotifier::evacuationsChanged);
    // Lets the first fetch finish under the normal interval, so that the further ones can be put
    // down to the timer.
    QTRY_COMPARE_WITH_TIMEOUT(fetchedDisasters.count(), 1, Patience);
    // Setting the interval of a running timer restarts it with the new value, so the test need not
    // wait for the real interval.
    timer->setInterval(50);
    // Three means the fetch at construction and at least two more, which shows that the timer
    // repeats. Nothing is stored meanwhile, so the signal also comes when the state is the same as
    // before.
    QTRY_VERIFY_WITH_TIMEOUT(fetchedDisasters.count() >= 3, Patience);
    QTRY_VERIFY_WITH_TIMEOUT(fetchedEvacuations.count() >= 3, Patience);
}

void DisasterBannerTest::evacuationLineNeedsThePrivilege()
{
    startEvacuation();
    settle();
    const auto widget = banner(sessions.clerk);
    auto* notifier = widget->findChild<DisasterNotifier*>();
    // Waits until the notifier knows of the evacuation. Only then does a hidden line prove that
    // the privilege is missing; earlier it could simply mean that nothing had been fetched.
    QTRY_VERIFY_WITH_TIMEOUT(notifier->getHasEvacuations(), Patience);
    QVERIFY(line(*widget, "evacuationWrapper")->isHidden());
}

void DisasterBannerTest::privilegeQuestions_data()
{
    // The levels are the numeric values of AdminPrivilegeAccessLevel; the row names call 1 read
    // and 2 full.
    QTest::addColumn<int>("pageLevel");
    QTest::addColumn<int>("cancelLevel");
    QTest::addColumn<bool>("handle");
    QTest::addColumn<bool>("cancel");
    QTest::newRow("nothing") << 0 << 0 << false << false;
    QTest::newRow("page, read") << 1 << 0 << true << false;
    QTest::newRow("page, read; cancel, read") << 1 << 1 << true << false;
    QTest::newRow("page, read; cancel, full") << 1 << 2 << true << true;
    // Full cancel rights do not help without access to the page: both answers stay false.
    QTest::newRow("cancel without the page") << 0 << 2 << false << false;
    QTest::newRow("page, full; cancel, full") << 2 << 2 << true << true;
}

void DisasterBannerTest::privilegeQuestions()
{
    QFETCH(int, pageLevel);
    QFETCH(int, cancelLevel);
    QFETCH(bool, handle);
    QFETCH(bool, cancel);
    // This is a reference into the shared session, so the grants take effect there directly.
    // cleanup() runs after each row and empties them again.
    auto& privileges = sessions.clerk->privileges;
    common::grantPrivilege(privileges, QStringLiteral("IDisasterRecoveryPage"),
                           db::AdminPrivilegeAccessLevel(pageLevel));
    common::grantPrivilege(privileges, common::Privilege::to(common::SpecialPrivilege::CancelFireAlert).getKey(),
                           db::AdminPrivilegeAccessLevel(cancelLevel));
    // The notifier is used without a banner, and is made after the grants so that it meets the
    // finished set of privileges.
    DisasterNotifier notifier(servicesFor(sessions.clerk));
    QCOMPARE(notifier.canHandleEvacuations(), handle);
    QCOMPARE(notifier.canCancelDisasterPlans(), cancel);
}

void DisasterBannerTest::narrowingReElidesTheDisasterLine()
{
    // The name is long enough to fit at a width of 900 but not at 120, where the label must end in
    // an ellipsis.
    const QString name = QStringLiteral("Flood of the lower warehouse and the loading bays");
    storePlan(name);
    startExecution();
    settle();
    const auto widget = banner(sessions.warden);
    widget->resize(900, 46);
    QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
    QTRY_COMPARE_WITH_TIMEOUT(disasterLabel(*widget)->text(), QStringLiteral("Disaster: %1").arg(name), Patience);
    widget->resize(120, 46);
    // The new width reaches the label through layout events, so the shortened text is waited for.
    QTRY_VERIFY_WITH_TIMEOUT(disasterLabel(*widget)->text().endsWith(QChar(0x2026)), Patience);
    // The tool tip keeps the whole line, so the shortening loses nothing for the operator.
    QCOMPARE(disasterLabel(*widget)->toolTip(), QStringLiteral("Disaster: %1").arg(name));
}

void DisasterBannerTest::clickingALineAsksTheHost_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<int>("evacuationClicks");
    QTest::addColumn<int>("disasterClicks");
    QTest::newRow("evacuation") << QStringLiteral("evacuationWrapper") << 1 << 0;
    QTest::newRow("disaster") << QStringLiteral("disasterWrapper") << 0 << 1;
}

void DisasterBannerTest::clickingALineAsksTheHost()
{
    QFETCH(QString, frame);
    QFETCH(int, evacuationClicks);
    QFETCH(int, disasterClicks);
    storePlan(QStringLiteral("Flood"));
    // Both an execution and an evacuation run, so both lines are there in either row, and a click
    // on one can be shown to leave the other's signal silent.
    startExecution();
    startEvacuation();
    const auto widget = banner(sessions.warden);
    auto* target = widget->findChild<QFrame*>(frame);
    // The line must have appeared before it is clicked; until its state is fetched it is hidden.
    QTRY_VERIFY_WITH_TIMEOUT(target->isVisible(), Patience);
    QSignalSpy evacuation(widget.get(), &DisasterNotificationWidget::evacuationClicked);
    QSignalSpy disaster(widget.get(), &DisasterNotificationWidget::disasterClicked);
    QTest::mouseClick(target, Qt::LeftButton);
    QCOMPARE(evacuation.count(), evacuationClicks);
    QCOMPARE(disaster.count(), disasterClicks);
}

QTEST_MAIN(DisasterBannerTest)
#include "tst_DisasterBanner.moc"
