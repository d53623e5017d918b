#include "ApplicationFixture.h"
#include "ProgramHarness.h"
#include "StoreTestDatabase.h"

#include "app/ClientProgram.h"
#include "app/SarvikApplication.h"
#include "login/VexaLoginDialog.h"
#include "mainwindow/MainWindow.h"

#include "injection/InjectorHelper.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/sessions/AuthenticationCoreService.h"
#include "sarvik/backend/sessions/ResourceLockCoreService.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/SchemaManager.h"
#include "sarvik/common/DatabaseHelper.h"
#include "sarvik/common/IResourceLockService.h"
#include "sarvik/common/dto/LockableResource.h"
#include "session/IAuthContext.h"

#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

using ApplicationFixture::application;
using ApplicationFixture::messageIndex;

namespace {

// Torn down with the process's static objects as main returns: a task still
// running then sees it go and ends the process with a crash, as a part left
// running that uses a static object (the log, Qt's globals) would.
struct Teardown
{
    ~Teardown()
    {
        begun = true;
        if (watched)
            std::this_thread::sleep_for(std::chrono::seconds(5));
    }
    std::atomic<bool> begun{false};
    std::atomic<bool> watched{false};
} teardown;

sarvik::backend::BackendRuntime& runtime()
{
    return *sarvik::client::InjectorHelper::getInstance()->get<sarvik::backend::BackendRuntime>();
}

// Chooses the database in the connection selector and logs its operator in.
void logInTo(StoreTestDatabase& database)
{
    sarvik::client::MainWindow::setManualQuestion(
        [](QWidget*, const QString&, const QString&, const QString&, const QString&, const QString&) {
            return sarvik::client::MainWindow::ManualAnswer{false, true};
        });
    auto* dialog = application()->loginDialog();
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible() && dialog->getMainStackedWidget()->currentIndex() == 1, 30000);
    sarvik::common::DatabaseNode node = database.node(QStringLiteral("chosen"));
    node.chosen_ = true;
    sarvik::common::DatabaseHelper::persistDatabaseConnection(node);
    emit dialog->databaseSelected();
    QTRY_VERIFY_WITH_TIMEOUT(dialog->getMainStackedWidget()->currentIndex() == 0, 30000);
    dialog->getUsernameEdit()->setText(QStringLiteral("admin"));
    dialog->getPasswordEdit()->setText(QStringLiteral("Sesame-4711"));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnLogIn")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(application()->mainWindow(), 30000);
}

// The editing locks the database holds, read past the program's end.
int storedLocks(const StoreTestDatabase& database)
{
    const auto store = sarvik::backend::StoreEntityService::create();
    store->setConnection(database.data());
    QSqlQuery count(store->connections().database());
    count.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(sarvik::backend::SchemaManager::LockTable));
    return count.next() ? count.value(0).toInt() : -1;
}

} // namespace

// The program's end where something it waits for takes longer than it
// should: each function runs in a program of its own.
class ApplicationEndTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ApplicationFixture::captureMessages();
        if (!ApplicationFixture::skipReason().isEmpty())
            QSKIP(qPrintable(ApplicationFixture::skipReason()));
    }

    // A backend task still runs a second into the end, and past its
    // deadline: the end goes on without it and says so, rather than waiting
    // without a bound; the program ends all the same, its exit status 0, and
    // the log names what is lost (checked once the program's end is over,
    // see main), what the task uses kept. The task still runs as the process
    // exits, which tears no static object down under it.
    void aTaskPastTheEndsBoundIsLeftBehind()
    {
        QTRY_VERIFY_WITH_TIMEOUT(application()->loginDialog()->isVisible(), 30000);
        runtime()
            .taskService()
            ->createTask([](const std::shared_ptr<qorb::common::AsyncTask>&) {
                teardown.watched = true;
                while (!teardown.begun)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                std::abort();
            })
            ->runUnmanaged();
        application()->requestShutdown();

        QCOMPARE(ApplicationFixture::runEventLoop(60000), 0);
        QVERIFY(messageIndex(QStringLiteral("The end goes on without waiting longer for the running tasks "
                                            "(running tasks: 1); what they still do is lost."))
                >= 0);
        QVERIFY(messageIndex(QStringLiteral("Backend de-initialised.")) >= 0);
    }

    // The session's log-out is slow to release its editing locks: the backend
    // closes only after it, so that the next start finds no lock left.
    void aSlowLogOutIsAwaited()
    {
        StoreTestDatabase database;
        STORE_TEST_DATABASE(database);
        logInTo(database);
        const auto context = sarvik::client::InjectorHelper::getInstance()
                                 ->get<sarvik::client::core::IAuthContext>()
                                 ->getCallerContext();
        const auto locks = ProgramHarness::facade<sarvik::common::IResourceLockService>();
        QVERIFY(ProgramHarness::resultOf(
            locks->acquireLocks({{{sarvik::common::LockableResource::EntitySetKind, sarvik::db::EntityType::User, -1},
                                  sarvik::common::ResourceLockType::Write}},
                                context)));
        QCOMPARE(storedLocks(database), 1);
        const auto released = std::static_pointer_cast<sarvik::backend::ResourceLockCoreService>(
            runtime().get<sarvik::common::IResourceLockService>());
        runtime().authentication()->setLoggingOut([released](const QString& token) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            released->releaseAllOf(token);
        });
        application()->requestShutdown();

        QCOMPARE(ApplicationFixture::runEventLoop(60000), 0);
        QVERIFY(messageIndex(QStringLiteral("Backend de-initialised.")) >= 0);
        QCOMPARE(storedLocks(database), 0);
    }
};

int main(int argc, char* argv[])
{
    ApplicationFixture::Setup setup;
    setup.withDatabase = argc > 1 && qstrcmp(argv[1], "aSlowLogOutIsAwaited") != 0;
    if (argc > 1 && qstrcmp(argv[1], "aTaskPastTheEndsBoundIsLeftBehind") == 0) {
        setup.afterTheProgramsEnd = [](int exitCode) {
            const bool named =
                messageIndex(QStringLiteral("The program ends while backend tasks still run: what they do is lost."))
                >= 0;
            if (exitCode == 0 && named)
                return 0;
            std::fprintf(stderr, "FAIL! exit code %d, what is lost %s\n", exitCode, named ? "named" : "not named");
            return 1;
        };
    }
    // As the program's main ends.
    return sarvik::client::ClientProgram::leave(ApplicationFixture::run(argc, argv, setup, [&] {
        ApplicationEndTest test;
        return QTest::qExec(&test, argc, argv);
    }));
}

#include "tst_ApplicationEnd.moc"
