#include "ApplicationFixture.h"
#include "ManualAnswers.h"

#include "app/SarvikApplication.h"
#include "login/VexaLoginDialog.h"
#include "mainwindow/MainWindow.h"

#include "injection/InjectorHelper.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "session/ITaskRegistry.h"
#include "session/details/ITaskRegistryMeta.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/db/AutomatedReportRule.h"
#include "sarvik/db/SavedPage.h"
#include "sarvik/db/ScheduledTask.h"
#include "sarvik/db/ScheduledTaskAutomatedReportRelation.h"
#include "sarvik/common/ui/IAccessGroupsPage.h"
#include "sarvik/common/ui/IDashboardPage.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QStackedWidget>
#include <QtTest>

using ApplicationFixture::application;
using ApplicationFixture::messageIndex;
using sarvik::client::core::IAuthContext;

namespace {

const QString adminName = QStringLiteral("admin");
const QString adminPassword = QStringLiteral("Sesame-4711");

sarvik::client::VexaLoginDialog* dialog()
{
    return application()->loginDialog();
}

bool showsLoginPage()
{
    return dialog() && dialog()->isVisible() && dialog()->getMainStackedWidget()->currentIndex() == 0;
}

// A rule due a minute ago, run once.
void storeDueReportRule(const QString& name)
{
    using sarvik::common::DataSet;
    using sarvik::db::EntityType;
    auto& store = *sarvik::client::InjectorHelper::getInstance()->get<sarvik::backend::BackendRuntime>()->store();
    auto rule =
        std::static_pointer_cast<sarvik::db::AutomatedReportRule>(store.create(EntityType::AutomatedReportRule));
    rule->setName(name);
    auto task = std::static_pointer_cast<sarvik::db::ScheduledTask>(store.create(EntityType::ScheduledTask));
    const QDateTime due = QDateTime::currentDateTimeUtc().addSecs(-60);
    task->setBaseDateTime(due);
    task->setTargetDateTime(due);
    task->setFrequency(1);
    task->setUnit(sarvik::db::ScheduledTaskUnit::Days);
    task->setRunType(sarvik::db::ScheduledTaskRunType::Once);
    auto set = std::make_shared<DataSet>();
    set->addEntities({rule}, DataSet::createdTag + sarvik::db::AutomatedReportRule::typeName);
    set->addEntities({task}, DataSet::createdTag + sarvik::db::ScheduledTask::typeName);
    set->addRelations(
        {sarvik::common::RelationWithKeys(std::make_shared<sarvik::db::ScheduledTaskAutomatedReportRelation>(),
                                          task->getId(), rule->getId())},
        DataSet::createdTag);
    store.persistDataSet(set);
}

// The page is current, loaded and idle.
template <typename Page>
bool shows()
{
    const auto window = application()->mainWindow();
    const auto page = window ? window->currentPage() : nullptr;
    return dynamic_cast<Page*>(page.get()) && page->isInitialized() && !page->getHasPendingManagedTask();
}

} // namespace

// One run of the program over the real backend: it starts on the saved
// connection, logs in by itself from the command line, logs out, logs in
// through the dialog, and closes. The functions run in this order.
class ApplicationLifecycleTest : public QObject
{
    Q_OBJECT

private:
    // Kept, so that the next session's objects cannot take its place.
    std::shared_ptr<IAuthContext> firstSession;
    // The welcome message after the first log-in: acknowledged.
    const fixtures::ManualAnswers manual;

private slots:
    void initTestCase()
    {
        ApplicationFixture::captureMessages();
        if (!ApplicationFixture::skipReason().isEmpty())
            QSKIP(qPrintable(ApplicationFixture::skipReason()));
    }

    // The first log-in into an empty database creates the administrator.
    void automaticLogInOpensTheMainWindow()
    {
        QTRY_VERIFY_WITH_TIMEOUT(application()->mainWindow(), 30000);
        QTRY_VERIFY(application()->mainWindow()->widget()->isVisible());
        QVERIFY(!dialog()->isVisible());
        QVERIFY(messageIndex(QStringLiteral("LIFECYCLE: initializing exited"))
                < messageIndex(QStringLiteral("LIFECYCLE: connected entered")));
        QVERIFY(messageIndex(QStringLiteral("LIFECYCLE: connected entered"))
                < messageIndex(QStringLiteral("LIFECYCLE: waitingForLogin entered")));
        QCOMPARE(messageIndex(QStringLiteral("LIFECYCLE: disconnected entered")), -1);
        QVERIFY(messageIndex(QStringLiteral("Thread watcher enabled")) >= 0);
        firstSession = sarvik::client::InjectorHelper::getInstance()->get<IAuthContext>();
        QCOMPARE(firstSession->getLoggedInAdminName(), adminName);
    }

    // Passwords are kept no longer than needed, and never logged.
    void passwordsAreForgotten()
    {
        QVERIFY(application()->options().password.isEmpty());
        QVERIFY(application()->options().username.isEmpty());
        QVERIFY(dialog()->getLoggedInPassword().isEmpty());
        QCOMPARE(messageIndex(adminPassword), -1);
    }

    // The mouse's back and forward buttons, pressed anywhere over the window,
    // step through the pages visited, one page a press.
    void historyButtonsOfTheMouseStepThroughThePages()
    {
        using sarvik::common::IAccessGroupsPage;
        using sarvik::common::IDashboardPage;
        using sarvik::common::IUsersAndDepartmentsPage;
        const auto window = application()->mainWindow();
        QTRY_VERIFY(shows<IDashboardPage>());
        window->changePage(typeid(IUsersAndDepartmentsPage), {}, std::nullopt, true, std::nullopt);
        QTRY_VERIFY(shows<IUsersAndDepartmentsPage>());
        window->changePage(typeid(IAccessGroupsPage), {}, std::nullopt, true, std::nullopt);
        QTRY_VERIFY(shows<IAccessGroupsPage>());
        auto* pageArea = window->widget()->findChild<QWidget*>(QStringLiteral("pageWrapper"));
        QVERIFY(pageArea && window->widget()->windowHandle());
        // As the window system delivers it: to the window, then to the widget under the pointer.
        const auto click = [&](Qt::MouseButton button) {
            QTest::mouseClick(window->widget()->windowHandle(), button, Qt::NoModifier,
                              pageArea->mapTo(window->widget(), QPoint(5, 5)));
        };

        // The history widget names the page its back button would reopen.
        const auto backTo = [&window] {
            return window->widget()->findChild<QLabel*>(QStringLiteral("backToMenuPointLabel"))->text();
        };

        click(Qt::BackButton);
        QTRY_VERIFY(shows<IUsersAndDepartmentsPage>());
        QCOMPARE(backTo(), QStringLiteral("Dashboard"));
        QTest::mouseClick(pageArea, Qt::BackButton);
        QTRY_VERIFY(shows<IDashboardPage>());
        QCOMPARE(backTo(), QString());
        click(Qt::ForwardButton);
        QTRY_VERIFY(shows<IUsersAndDepartmentsPage>());
        QCOMPARE(backTo(), QStringLiteral("Dashboard"));
    }

    // An exception escaping a handler, a timer's or a queued call's, ends as
    // one critical line naming what failed, the event, the object and the
    // thread; the program goes on.
    void anEscapingExceptionIsLoggedAndTheProgramGoesOn()
    {
        QTimer timer;
        timer.setObjectName(QStringLiteral("failingTimer"));
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, [] { throw std::runtime_error("the timer's handler failed"); });
        QObject receiver;
        receiver.setObjectName(QStringLiteral("failingReceiver"));
        timer.start(0);
        QMetaObject::invokeMethod(
            &receiver, [] { throw std::logic_error("the queued call failed"); }, Qt::QueuedConnection);

        const auto linesOf = [](const QString& failure) {
            return ApplicationFixture::criticalMessages().filter(
                QStringLiteral("Error %1 sending event ").arg(failure));
        };
        QTRY_VERIFY(!linesOf(QStringLiteral("the timer's handler failed")).isEmpty()
                    && !linesOf(QStringLiteral("the queued call failed")).isEmpty());
        const QList<QStringList> expected{{QStringLiteral("the timer's handler failed"), QStringLiteral("QTimerEvent"),
                                           QStringLiteral(" to object failingTimer ("), QStringLiteral("QTimer")},
                                          {QStringLiteral("the queued call failed"), QStringLiteral("QMetaCallEvent"),
                                           QStringLiteral(" to object failingReceiver ("), QStringLiteral("QObject")}};
        for (const QStringList& parts : expected) {
            const QStringList lines = linesOf(parts.at(0));
            QCOMPARE(lines.size(), 1);
            const QString& line = lines.first();
            QVERIFY2(line.startsWith(QStringLiteral("Error ")), qPrintable(line));
            for (const QString& part : parts.mid(1))
                QVERIFY2(line.contains(part), qPrintable(line));
            QVERIFY2(line.endsWith(QLatin1String("main thread")), qPrintable(line));
        }
        bool goesOn = false;
        QTimer::singleShot(0, &receiver, [&goesOn] { goesOn = true; });
        QTRY_VERIFY(goesOn);
        QVERIFY(application()->mainWindow()->widget()->isVisible());
    }

    // A run of an automated report is announced to the session while it goes:
    // the task registry, whose state the main window hands to its menu's
    // indicator, hears it start and end.
    void anAutomatedReportRunIsAnnouncedToTheSession()
    {
        QList<bool> states;
        const auto tasks = sarvik::client::InjectorHelper::getInstance()->get<sarvik::client::core::ITaskRegistry>();
        QObject listener;
        connect(tasks->signalObject(), &sarvik::client::core::details::ITaskRegistryMeta::automatedReportStateChanged,
                &listener, [&states](bool generating) { states << generating; });

        storeDueReportRule(QStringLiteral("Morning balance"));
        QTRY_COMPARE_WITH_TIMEOUT(states, (QList<bool>{true, false}), 20000);
    }

    // Back to the log-in page, which does not log in by itself again.
    void logOutEndsTheSession()
    {
        QSignalSpy loggedOut(application(), &sarvik::client::SarvikApplication::loggedOut);
        emit application()->mainWindow()->getMeta()->logoutRequested();

        QTRY_VERIFY(!application()->mainWindow());
        QTRY_VERIFY(showsLoginPage());
        QVERIFY(loggedOut.count() == 1 || loggedOut.wait(10000));
        QTest::qWait(1500);
        QVERIFY(!application()->mainWindow());
    }

    void logInThroughTheDialog()
    {
        dialog()->getUsernameEdit()->setText(adminName);
        dialog()->getPasswordEdit()->setText(adminPassword);
        QTest::mouseClick(dialog()->findChild<QPushButton*>(QStringLiteral("btnLogIn")), Qt::LeftButton);

        QTRY_VERIFY_WITH_TIMEOUT(application()->mainWindow(), 20000);
        QVERIFY(sarvik::client::InjectorHelper::getInstance()->get<IAuthContext>() != firstSession);
        QVERIFY(dialog()->getLoggedInPassword().isEmpty());
        QVERIFY(!dialog()->isVisible());
    }

    // The session ends, the backend is de-initialised once the log-out task
    // has ended, then the event loop ends.
    void closingEndsTheEventLoop()
    {
        QMetaObject::invokeMethod(
            application(), [] { emit application()->mainWindow()->getMeta()->closeWindowRequested(); },
            Qt::QueuedConnection);

        QCOMPARE(ApplicationFixture::runEventLoop(), 0);
        const int sessionEnd = messageIndex(QStringLiteral("LIFECYCLE: loggedIn exited"));
        QVERIFY(sessionEnd >= 0);
        QVERIFY(sessionEnd < messageIndex(QStringLiteral("LIFECYCLE: connected exited")));
        QVERIFY(messageIndex(QStringLiteral("LIFECYCLE: connected exited"))
                < messageIndex(QStringLiteral("LIFECYCLE: closing entered")));
    }
};

int main(int argc, char* argv[])
{
    ApplicationFixture::Setup setup;
    setup.arguments = QStringList{"--username", adminName, "--password", adminPassword, "--threadwatcher"};
    return ApplicationFixture::run(argc, argv, setup, [&] {
        ApplicationLifecycleTest test;
        return QTest::qExec(&test, argc, argv);
    });
}

#include "tst_ApplicationLifecycle.moc"
