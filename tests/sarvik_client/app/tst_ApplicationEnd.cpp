#include "ApplicationFixture.h"
#include "HoldingSession.h"
#include "ManualAnswers.h"
#include "MessageBoxAnswers.h"
#include "NextDialog.h"
#include "ProgramHarness.h"
#include "ScreenClicks.h"
#include "StoreTestDatabase.h"

#include "app/ClientProgram.h"
#include "app/SarvikApplication.h"
#include "app/TerminationSignals.h"
#include "login/VexaLoginDialog.h"
#include "mainwindow/MainWindow.h"
#include "text/ModalMessageBox.h"
#include "users/AddUserDialogVexa.h"
#include "helpers/uihelper.h"
#include "widgets/SmartToolBar.h"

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
#include "sarvik/common/ui/IPageBase.h"
#include "session/IAuthContext.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>

#include <unistd.h>

using ApplicationFixture::application;
using ApplicationFixture::messageIndex;
using ApplicationFixture::storedLocks;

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

// Chooses the database in the connection selector; the log-in screen shows.
void chooseDatabase(StoreTestDatabase& database)
{
    auto* dialog = application()->loginDialog();
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible() && dialog->getMainStackedWidget()->currentIndex() == 1, 30000);
    sarvik::common::DatabaseNode node = database.node(QStringLiteral("chosen"));
    node.chosen_ = true;
    sarvik::common::DatabaseHelper::persistDatabaseConnection(node);
    emit dialog->databaseSelected();
    QTRY_VERIFY_WITH_TIMEOUT(dialog->getMainStackedWidget()->currentIndex() == 0, 30000);
}

// Presses log-in with the database's operator typed in.
void pressLogIn()
{
    auto* dialog = application()->loginDialog();
    dialog->getUsernameEdit()->setText(QStringLiteral("admin"));
    dialog->getPasswordEdit()->setText(QStringLiteral("Sesame-4711"));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnLogIn")), Qt::LeftButton);
}

// Chooses the database and logs its operator in.
void logInTo(StoreTestDatabase& database)
{
    chooseDatabase(database);
    pressLogIn();
    QTRY_VERIFY_WITH_TIMEOUT(application()->mainWindow(), 30000);
}

constexpr int Patience = 30000;

// What the end of a save or a log-in that another session holds must leave, checked once the program's end is
// over: the database and the other session live on past the test function, as the hold outlives the program's end.
struct HeldSaveEnd
{
    StoreTestDatabase database;
    std::unique_ptr<HoldingSession> other;
    bool storedMeanwhile = false;
    // The end's lines for the screen: its changes discarded, or stored by the save it left running.
    QString discarded;
    QString stored;
    // Counts what the save stores.
    QString storedQuery;

    void describe(const QString& screen)
    {
        discarded = QStringLiteral("The program ends: the unsaved changes of %1 are discarded.").arg(screen);
        stored = QStringLiteral("The program ends: the changes of %1 are stored.").arg(screen);
    }
};
HeldSaveEnd* heldSaveEnd = nullptr;

// Once the program's end is over: it ended with exit code 0 and kept its bound, which began at the signal. The last
// waits end a second before the deadline, which the process's last work keeps (common::ProgramEnd::ExitMs).
QStringList endFaults(int exitCode)
{
    QStringList faults;
    if (exitCode != 0)
        faults << QStringLiteral("exit code %1").arg(exitCode);
    const QRegularExpression took(
        QStringLiteral("The program ends (\\d+) ms after its end began \\(its bound: (\\d+) ms\\)"));
    const QString line = ApplicationFixture::messages().filter(took).value(0);
    const QRegularExpressionMatch figures = took.match(line);
    if (!figures.hasMatch() || figures.captured(1).toInt() > figures.captured(2).toInt())
        faults << QStringLiteral("the end's bound: \"%1\"").arg(line);
    return faults;
}

int reported(const QStringList& faults)
{
    if (faults.isEmpty())
        return 0;
    std::fprintf(stderr, "FAIL! %s\n", qPrintable(faults.join(QStringLiteral("; "))));
    return 1;
}

// Also: what became of the screen's changes is named, as discarded or as stored, once, and so it is in the store;
// the session left no editing lock.
int checkHeldSaveEnd(int exitCode)
{
    HeldSaveEnd& end = *heldSaveEnd;
    if (!end.other)
        return exitCode; // skipped: no store to hold, no end to check
    QStringList faults = endFaults(exitCode);
    for (const auto& [line, expected] :
         {std::pair{end.discarded, end.storedMeanwhile ? 0 : 1}, std::pair{end.stored, end.storedMeanwhile ? 1 : 0}}) {
        const int named = ApplicationFixture::messages().filter(line).size();
        if (named != expected)
            faults << QStringLiteral("\"%1\" written %2 times").arg(line).arg(named);
    }
    const int locks =
        end.other->count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(sarvik::backend::SchemaManager::LockTable));
    if (locks != 0)
        faults << QStringLiteral("%1 editing locks left").arg(locks);
    const int stored = end.other->count(end.storedQuery);
    if (stored != (end.storedMeanwhile ? 1 : 0))
        faults << QStringLiteral("%1 stored: %2").arg(stored).arg(end.storedQuery);
    return reported(faults);
}

// Also: the log-in the store held came to nothing.
int checkHeldLogInEnd(int exitCode)
{
    if (!heldSaveEnd->other)
        return exitCode; // skipped: no store to hold, no end to check
    QStringList faults = endFaults(exitCode);
    if (messageIndex(QStringLiteral("Operator admin logged in.")) >= 0)
        faults << QStringLiteral("the operator logged in");
    return reported(faults);
}

// The page opened from the menus, in edit mode; null when it does not get there.
sarvik::common::IPageBase* editedPage(const QString& mainMenu, const QString& item)
{
    sarvik::common::IPageBase* page = ApplicationFixture::openPage(mainMenu, item);
    QPushButton* edit = nullptr;
    if (!page
        || !QTest::qWaitFor(
            [&] {
                return (edit = ApplicationFixture::shownButton(page->widget(), QStringLiteral("editButton")))
                    && edit->isEnabled();
            },
            Patience))
        return nullptr;
    QTest::mouseClick(edit, Qt::LeftButton);
    // Edit mode reloads what the lock now guards.
    const bool editing = QTest::qWaitFor(
        [page] {
            return ApplicationFixture::shownButton(page->widget(), QStringLiteral("saveButton"))
                && !page->getHasPendingManagedTask();
        },
        Patience);
    return editing ? page : nullptr;
}

// The page's tool, once it takes a click; null when it does not.
QToolButton* toolOf(sarvik::common::IPageBase* page, const QString& wrapper, int tool)
{
    auto* bar = page ? fixtures::toolBarIn(page->widget(), wrapper) : nullptr;
    QToolButton* button = bar ? bar->getToolButton(tool) : nullptr;
    if (!button || !QTest::qWaitFor([button] { return button->isVisible() && button->isEnabled(); }, Patience))
        return nullptr;
    return button;
}

QString lockCount()
{
    return QStringLiteral("SELECT COUNT(*) FROM %1").arg(sarvik::backend::SchemaManager::LockTable);
}

// A screen whose save another session is to hold: its Save, the table the save writes, and whether the save runs.
struct HeldScreen
{
    QPushButton* save = nullptr;
    QString table;
    std::function<bool()> saving;
    std::function<bool()> changed;
};

// Users and departments in edit mode, a department "Laboratory" added; no Save when it does not get there.
HeldScreen departmentAdded(HeldSaveEnd& end)
{
    end.storedQuery = QStringLiteral("SELECT COUNT(*) FROM e_department WHERE name = 'Laboratory'");
    end.describe(QStringLiteral("the page \"Users and departments\""));
    sarvik::common::IPageBase* page = editedPage(QStringLiteral("Users"), QStringLiteral("Users and departments"));
    QToolButton* add =
        page ? toolOf(page, QStringLiteral("departmentToolBarWrapper"), sarvik::client::uihelper::Add2) : nullptr;
    if (!add)
        return {};
    QTest::mouseClick(add, Qt::LeftButton);
    auto* tree = page->widget()->findChild<QTreeView*>(QStringLiteral("departments"));
    QLineEdit* name = nullptr;
    if (!QTest::qWaitFor([&] { return (name = tree->viewport()->findChild<QLineEdit*>()) && name->isVisible(); },
                         Patience))
        return {};
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Laboratory"));
    QTest::keyClick(name, Qt::Key_Return);
    return {ApplicationFixture::shownButton(page->widget(), QStringLiteral("saveButton")),
            QStringLiteral("e_department"), [page] { return page->getHasPendingManagedTask(); },
            [page] { return page->hasChanges(); }};
}

// System settings in edit mode, the system defaults' address pool changed.
HeldScreen systemDefaultsChanged(HeldSaveEnd& end)
{
    // 10.0.0.5, as the tab stores an address.
    end.storedQuery = QStringLiteral("SELECT COUNT(*) FROM e_settings_data WHERE value = '167772165'");
    end.describe(QStringLiteral("the tab \"System defaults\" of the page \"System settings\""));
    sarvik::common::IPageBase* page = editedPage(QStringLiteral("Settings"), QStringLiteral("System settings"));
    if (!page)
        return {};
    // A pool the netmask and the gateway fit.
    for (const auto& [field, text] :
         {std::pair{"ipPoolFromEdit", "10.0.0.5"}, std::pair{"ipPoolToEdit", "10.0.0.200"},
          std::pair{"netmaskEdit", "255.255.255.0"}, std::pair{"gatewayEdit", "10.0.0.1"}}) {
        auto* edit = page->widget()->findChild<QLineEdit*>(QLatin1String(field));
        if (!edit)
            return {};
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QLatin1String(text));
    }
    return {ApplicationFixture::shownButton(page->widget(), QStringLiteral("saveButton")),
            QStringLiteral("e_settings_data"), [page] { return page->getHasPendingManagedTask(); },
            [page] { return page->hasChanges(); }};
}

// Counts the editing locks the store holds as the session's log-out releases them, after it gave up what the
// session still writes; with letGo the other session lets go of its hold right then, before the release.
std::shared_ptr<std::atomic<int>> letGoAtTheLogOut(bool letGo)
{
    auto seen = std::make_shared<std::atomic<int>>(-1);
    const auto released = std::static_pointer_cast<sarvik::backend::ResourceLockCoreService>(
        runtime().get<sarvik::common::IResourceLockService>());
    runtime().authentication()->setLoggingOut([released, seen, letGo, store = runtime().store()](const QString& token) {
        {
            // Done with before the release writes: an open read would hold SQLite's file.
            QSqlQuery count(store->connections().database());
            count.exec(lockCount());
            *seen = count.next() ? count.value(0).toInt() : -1;
        }
        // The hold is the window's thread's.
        if (letGo)
            QMetaObject::invokeMethod(
                application(), [] { heldSaveEnd->other->letGo(); }, Qt::BlockingQueuedConnection);
        released->releaseAllOf(token);
    });
    return seen;
}

} // namespace

// The program's end where something it waits for takes longer than it
// should: each function runs in a program of its own.
class ApplicationEndTest : public QObject
{
    Q_OBJECT

    // The first log-in's offer of the manual, declined and not asked again.
    const fixtures::ManualAnswers manual;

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

    void anEndDoesNotWaitForAHeldSave_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("letGo");
        for (const auto& [road, row] : {std::pair{"new user", "new_user"}, std::pair{"settings tab", "settings_tab"},
                                        std::pair{"users page", "page"}}) {
            const QString name = QLatin1String(row);
            QTest::newRow(qPrintable(name + QStringLiteral("_held_to_the_end"))) << road << "never";
            QTest::newRow(qPrintable(name + QStringLiteral("_let_go_once_the_end_began"))) << road << "at the signal";
            QTest::newRow(qPrintable(name + QStringLiteral("_let_go_at_the_log_out"))) << road << "at the log-out";
        }
    }

    // A save waits for another session that holds the table it writes, its reads too (a new user's, a settings
    // tab's, a page's), and SIGTERM comes: the end begins at the signal and closes the screens at once without
    // waiting for the save. A save that stores meanwhile (let go at the signal) is named stored; one still waiting
    // when the session logs out is given up first, stores nothing even when the other session lets go right then,
    // and is named discarded. The screen leaves its editing locks to the log-out, which finds them all while it
    // releases them only after the give-up. The end is checked once it is over (main).
    void anEndDoesNotWaitForAHeldSave()
    {
        QFETCH(QString, road);
        QFETCH(QString, letGo);
        HeldSaveEnd& end = *heldSaveEnd;
        STORE_TEST_DATABASE(end.database);
        end.storedMeanwhile = letGo == QLatin1String("at the signal");
        end.other = std::make_unique<HoldingSession>(end.database.data());
        logInTo(end.database);

        // Nobody is there to answer: a question would hold the test, not the end.
        const fixtures::MessageBoxAnswers answers(QMessageBox::Ok);
        // As the program hears the signals.
        const sarvik::client::TerminationSignals endRequests;
        QObject::connect(&endRequests, &sarvik::client::TerminationSignals::requested, application(),
                         &sarvik::client::SarvikApplication::requestShutdown);
        std::function<bool()> saveWaits;
        QPointer<QWidget> screen;
        int screensLocks = -1;
        bool saveWaitedAtTheSignal = false;
        bool endBeganAtTheSignal = false;
        bool closedAtOnce = false;
        QObject::connect(&endRequests, &sarvik::client::TerminationSignals::requested, [&] {
            saveWaitedAtTheSignal = saveWaits && saveWaits();
            endBeganAtTheSignal = !application()->endDeadline().isForever();
            closedAtOnce = !screen || !screen->isVisible();
            if (end.storedMeanwhile)
                end.other->letGo();
        });
        // Another program holding the SQLite file holds the log-out's release too: it lets go then.
        const auto atTheLogOut = letGoAtTheLogOut(letGo == QLatin1String("at the log-out") || !end.other->isPostgres());
        const auto saveHeld = [&](QPushButton* save, const QString& table, std::function<bool()> pending) {
            QVERIFY(save);
            QVERIFY(end.other->hold(table, HoldingSession::Held::ReadsToo));
            QTest::mouseClick(save, Qt::LeftButton);
            saveWaits = [pending, &end] { return pending() && end.other->awaited(); };
            QTRY_VERIFY_WITH_TIMEOUT(saveWaits(), Patience);
            screensLocks = end.other->count(lockCount());
            ::kill(::getpid(), SIGTERM);
        };

        if (road == QLatin1String("new user")) {
            end.storedQuery = QStringLiteral("SELECT COUNT(*) FROM e_user WHERE last_name = 'Held'");
            QToolButton* newUser =
                toolOf(ApplicationFixture::openPage(QStringLiteral("Users"), QStringLiteral("Users and departments")),
                       QStringLiteral("tableToolbarWrapper"), sarvik::client::uihelper::Add);
            QVERIFY(newUser);
            inNextDialog<sarvik::client::AddUserDialogVexa>(
                [&](sarvik::client::AddUserDialogVexa& dialog) {
                    screen = &dialog;
                    end.describe(QStringLiteral("the dialog \"%1\"").arg(dialog.windowTitle()));
                    for (const auto& [field, text] : {std::pair{"firstName", "Ada"}, std::pair{"lastName", "Held"}}) {
                        auto* edit = dialog.findChild<QLineEdit*>(QLatin1String(field));
                        QVERIFY(edit);
                        edit->setFocus();
                        QTest::keyClicks(edit, QLatin1String(text));
                    }
                    saveHeld(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save),
                             QStringLiteral("e_user"), [&dialog] { return dialog.hasPendingManagedTask(); });
                },
                [](sarvik::client::AddUserDialogVexa& dialog) {
                    auto* box = dialog.findChild<QDialogButtonBox*>();
                    return dialog.isInitialized() && box && box->button(QDialogButtonBox::Save)
                        && box->button(QDialogButtonBox::Save)->isEnabled();
                });
            QTest::mouseClick(newUser, Qt::LeftButton);
        } else {
            const HeldScreen held =
                road == QLatin1String("settings tab") ? systemDefaultsChanged(end) : departmentAdded(end);
            saveHeld(held.save, held.table, held.saving);
        }

        QCOMPARE(ApplicationFixture::runEventLoop(60000), 0);
        QVERIFY2(answers.asked.isEmpty(), qPrintable(answers.titles().join(QLatin1Char(','))));
        QVERIFY(saveWaitedAtTheSignal);
        QVERIFY(endBeganAtTheSignal);
        QVERIFY(closedAtOnce);
        QVERIFY(screensLocks > 0);
        QCOMPARE(atTheLogOut->load(), screensLocks);
    }

    void aWindowClosedWithDiscardStoresNothing_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("letGo");
        QTest::newRow("page_held_to_the_end") << "users page" << false;
        QTest::newRow("page_let_go_once_discarded") << "users page" << true;
        QTest::newRow("settings_tab_held_to_the_end") << "settings tab" << false;
        QTest::newRow("settings_tab_let_go_once_discarded") << "settings tab" << true;
    }

    // A page's or a tab's save waits for another session holding the table it writes, its reads too, and the
    // operator closes the window, answering "Unsaved changes" with Discard: the save is given up and the end begins
    // at once, keeping its bound. Nothing is stored, also when the other session lets go right after the answer;
    // the page is named discarded, no error is shown, and no lock is left. Checked once the end is over (main).
    void aWindowClosedWithDiscardStoresNothing()
    {
        QFETCH(QString, road);
        QFETCH(bool, letGo);
        HeldSaveEnd& end = *heldSaveEnd;
        STORE_TEST_DATABASE(end.database);
        end.other = std::make_unique<HoldingSession>(end.database.data());
        logInTo(end.database);
        const fixtures::AsyncMessageBoxAnswers boxes;
        const HeldScreen held =
            road == QLatin1String("settings tab") ? systemDefaultsChanged(end) : departmentAdded(end);
        QVERIFY(held.save);
        QVERIFY(end.other->hold(held.table, HoldingSession::Held::ReadsToo));
        QTest::mouseClick(held.save, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(held.saving() && end.other->awaited(), Patience);
        letGoAtTheLogOut(!end.other->isPostgres());

        const fixtures::MessageBoxAnswers questions([](const fixtures::MessageBoxAnswers::Request& request) {
            return request.title == QLatin1String("Unsaved changes") ? QMessageBox::Discard : QMessageBox::Cancel;
        });
        application()->mainWindow()->widget()->close();
        QVERIFY(!application()->endDeadline().isForever());
        if (letGo)
            end.other->letGo();

        QCOMPARE(ApplicationFixture::runEventLoop(60000), 0);
        QCOMPARE(questions.titles(), QStringList{QStringLiteral("Unsaved changes")});
        QCOMPARE(boxes.titles(), QStringList());
        QVERIFY(!application()->mainWindow());
    }

    void aWindowClosedWithSaveKeepsTheChange_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("savingAlready");
        QTest::addColumn<bool>("refused");
        QTest::newRow("page_stored") << "users page" << false << false;
        QTest::newRow("page_refused") << "users page" << false << true;
        QTest::newRow("page_saving_already_stored") << "users page" << true << false;
        QTest::newRow("settings_tab_stored") << "settings tab" << false << false;
    }

    // The operator closes the window and answers "Unsaved changes" with Save while another session holds the table
    // the page's or the tab's save writes, its reads too; with savingAlready the save pressed before still waits, and
    // the answer waits for it rather than saving again. The end begins only once the save has ended: stored (the
    // other session lets go), the program ends and names the changes stored; refused, the refusal is told and the
    // window stays with the changes, until a second close answered with Discard. Checked once the end is over (main).
    void aWindowClosedWithSaveKeepsTheChange()
    {
        QFETCH(QString, road);
        QFETCH(bool, savingAlready);
        QFETCH(bool, refused);
        HeldSaveEnd& end = *heldSaveEnd;
        STORE_TEST_DATABASE(end.database);
        end.other = std::make_unique<HoldingSession>(end.database.data());
        end.storedMeanwhile = !refused;
        logInTo(end.database);
        const fixtures::AsyncMessageBoxAnswers boxes;
        const HeldScreen held =
            road == QLatin1String("settings tab") ? systemDefaultsChanged(end) : departmentAdded(end);
        QVERIFY(held.save);
        QVERIFY(end.other->hold(held.table, HoldingSession::Held::ReadsToo));
        if (savingAlready) {
            QTest::mouseClick(held.save, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(held.saving() && end.other->awaited(), Patience);
        }
        letGoAtTheLogOut(!end.other->isPostgres());

        int asked = 0;
        const fixtures::MessageBoxAnswers questions([&asked](const fixtures::MessageBoxAnswers::Request& request) {
            if (request.title != QLatin1String("Unsaved changes"))
                return QMessageBox::Cancel;
            return ++asked == 1 ? QMessageBox::Save : QMessageBox::Discard;
        });
        QWidget* window = application()->mainWindow()->widget();
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(held.saving() && end.other->awaited(), Patience);
        QVERIFY(application()->endDeadline().isForever());
        QVERIFY(window->isVisible());
        if (refused) {
            end.other->refuseWaiting();
            QTRY_VERIFY_WITH_TIMEOUT(!held.saving(), Patience);
            QTRY_COMPARE_WITH_TIMEOUT(boxes.titles(), QStringList{QStringLiteral("Error during saving")}, Patience);
            QVERIFY(application()->endDeadline().isForever());
            QVERIFY(window->isVisible());
            QVERIFY(held.changed());
            end.other->letGo();
            window->close();
        } else {
            end.other->letGo();
        }

        QCOMPARE(ApplicationFixture::runEventLoop(60000), 0);
        const QString question = QStringLiteral("Unsaved changes");
        QCOMPARE(questions.titles(), refused ? (QStringList() << question << question) : QStringList(question));
        QCOMPARE(boxes.titles(), refused ? QStringList{QStringLiteral("Error during saving")} : QStringList());
        QVERIFY(!application()->mainWindow());
    }

    // SIGTERM comes while a log-in waits for another session holding the operators: the end keeps its bound, the
    // log-in window going without waiting for its request, and nobody logs in. Checked once the end is over (main).
    void anEndDuringAHeldLogIn()
    {
        HeldSaveEnd& end = *heldSaveEnd;
        STORE_TEST_DATABASE(end.database);
        end.other = std::make_unique<HoldingSession>(end.database.data());
        chooseDatabase(end.database);
        const sarvik::client::TerminationSignals endRequests;
        QObject::connect(&endRequests, &sarvik::client::TerminationSignals::requested, application(),
                         &sarvik::client::SarvikApplication::requestShutdown);
        QVERIFY(end.other->hold(QStringLiteral("e_administrator")));
        pressLogIn();
        QTRY_VERIFY_WITH_TIMEOUT(application()->loginDialog()->hasPendingManagedTask() && end.other->awaited(),
                                 Patience);
        ::kill(::getpid(), SIGTERM);

        QCOMPARE(ApplicationFixture::runEventLoop(60000), 0);
        QVERIFY(!application()->mainWindow());
    }

    // The session's log-out is slow to release its editing locks, slower than
    // the running tasks' bound and than the backend's close, whose end it would
    // see: the backend closes only after it, so that the next start finds no
    // lock left.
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
            const QDeadlineTimer slow(2 * sarvik::client::SarvikApplication::EndTasksBoundMs);
            while (!slow.hasExpired() && messageIndex(QStringLiteral("Backend de-initialised.")) < 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            released->releaseAllOf(token);
        });
        // Asked once no task runs, as on a quiet machine: the task the log-out starts is not yet counted when the
        // backend's close is first considered.
        const auto tasks = sarvik::client::InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>();
        bool asked = false;
        QObject::connect(tasks.get(), &qorb::common::AsyncTaskService::numberOfTasksChanged, application(),
                         [&asked](int, int active) {
                             if (active == 0 && !std::exchange(asked, true))
                                 application()->requestShutdown();
                         });
        // One more task, so that the count changes once it has ended, whatever ran before.
        tasks->createTask([](const std::shared_ptr<qorb::common::AsyncTask>&) {})->runUnmanaged();

        QCOMPARE(ApplicationFixture::runEventLoop(60000), 0);
        QVERIFY(asked);
        QVERIFY(messageIndex(QStringLiteral("Backend de-initialised.")) >= 0);
        QCOMPARE(messageIndex(QStringLiteral("The end goes on without waiting longer")), -1);
        QCOMPARE(storedLocks(database), 0);
    }
};

int main(int argc, char* argv[])
{
    ApplicationFixture::Setup setup;
    const bool heldSave = argc > 1
        && (QByteArray(argv[1]).startsWith("anEndDoesNotWaitForAHeldSave")
            || QByteArray(argv[1]).startsWith("aWindowClosedWithDiscardStoresNothing")
            || QByteArray(argv[1]).startsWith("aWindowClosedWithSaveKeepsTheChange"));
    const bool heldLogIn = argc > 1 && qstrcmp(argv[1], "anEndDuringAHeldLogIn") == 0;
    setup.withDatabase = argc > 1 && qstrcmp(argv[1], "aSlowLogOutIsAwaited") != 0 && !heldSave && !heldLogIn;
    // Kept to the process's exit: a hold may stand to it.
    if (heldSave || heldLogIn) {
        heldSaveEnd = new HeldSaveEnd;
        setup.afterTheProgramsEnd = heldSave ? checkHeldSaveEnd : checkHeldLogInEnd;
    }
    if (argc > 1 && qstrcmp(argv[1], "aTaskPastTheEndsBoundIsLeftBehind") == 0) {
        // The window's last waits end a second before the deadline, which the backend's and the exit keep: the
        // task held past it leaves the end's line within the bound.
        setup.afterTheProgramsEnd = [](int exitCode) {
            QStringList faults = endFaults(exitCode);
            if (messageIndex(QStringLiteral("The program ends while backend tasks still run: what they do is lost."))
                < 0)
                faults << QStringLiteral("what is lost is not named");
            return reported(faults);
        };
    }
    // As the program's main ends.
    return sarvik::client::ClientProgram::leave(ApplicationFixture::run(argc, argv, setup, [&] {
        ApplicationEndTest test;
        return QTest::qExec(&test, argc, argv);
    }));
}

#include "tst_ApplicationEnd.moc"
