/*
 * Builds the real application inside a test process, hands control to a tests callback and takes
 * everything down again. run() sets up the home, the database and the container in that order, and
 * only then the application, which the page helpers reach through one shared pointer. Log messages
 * from all threads land in lists behind one mutex, where tests look for text and order. Each
 * captureMessages() call rebuilds the handler chain.
 */
#include "ApplicationFixture.h"

#include "ProgramHarness.h"
#include "ScreenClicks.h"
#include "StoreTestDatabase.h"

#include "app/ClientProgram.h"
#include "app/SarvikApplication.h"
#include "injection/ClientModuleProvider.h"
#include "local/InstallLocalModuleProviders.h"
#include "local/LocalBackendStartup.h"

#include "injection/InjectorHelper.h"
#include "session/IMainWindow.h"
#include "ui/MenuRegistry.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/SchemaManager.h"
#include "sarvik/common/DatabaseHelper.h"
#include "sarvik/common/ServiceTags.h"
#include "sarvik/common/ui/IPageBase.h"

#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <mutex>
#include <optional>
#include <vector>

namespace ApplicationFixture {

namespace {

// Workers log too: the handler runs on every thread at once.
std::mutex capturedMutex;
// Only appended to, so an index stays valid and a lower one means an earlier message.
QStringList captured;
QStringList capturedCritical;
// Stays empty too when no database was asked for.
QString reason;
// Points into an object local to run(): null before it is built and again once the tests return,
// so afterTheProgramsEnd cannot use it.
sarvik::client::SarvikApplication* current = nullptr;
QtMessageHandler passOn = nullptr;

// Milliseconds for one wait, not for a whole call: openPage can wait four times, about 120 seconds
// in all.
constexpr int Patience = 30000;

void capture(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    QtMessageHandler next = nullptr;
    {
        const std::lock_guard<std::mutex> lock(capturedMutex);
        captured << message;
        if (type == QtCriticalMsg)
            capturedCritical << message;
        // Copied under the lock but called after it: the mutex is not recursive, so a handler that
        // read messages() would deadlock.
        next = passOn;
    }
    if (next)
        next(type, context, message);
    else if (type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

void captureMessages()
{
    QtMessageHandler previous = qInstallMessageHandler(&capture);
    const std::lock_guard<std::mutex> lock(capturedMutex);
    // With capture already in place, chaining to it would recurse without end; null sends messages
    // to standard error instead, debug ones excepted.
    passOn = previous == &capture ? nullptr : previous;
}

QStringList messages()
{
    const std::lock_guard<std::mutex> lock(capturedMutex);
    return captured;
}

QStringList criticalMessages()
{
    const std::lock_guard<std::mutex> lock(capturedMutex);
    return capturedCritical;
}

const QString& skipReason()
{
    return reason;
}

sarvik::client::SarvikApplication* application()
{
    return current;
}

int messageIndex(const QString& text)
{
    const std::lock_guard<std::mutex> lock(capturedMutex);
    for (int i = 0; i < captured.size(); ++i) {
        if (captured.at(i).contains(text))
            return i;
    }
    return -1;
}

namespace {

// The current page once loaded, when the menus name it so.
sarvik::common::IPageBase* loadedPage(const QString& item)
{
    // Null means either still loading or another page, so callers poll.
    const auto page = application()->mainWindow()->currentPage();
    if (!page || !page->isInitialized()
        || sarvik::client::core::MenuRegistry::getSubMenuData(page->interfaceType()).name != item)
        return nullptr;
    return page.get();
}

} // namespace

// The main menu opens its own first page first: a click on the item while
// that loads would be lost.
sarvik::common::IPageBase* openPage(const QString& mainMenu, const QString& item)
{
    QWidget* frame = application()->mainWindow()->widget();
    QPushButton* button = nullptr;
    const auto shown = [&](const char* role, const QString& text) {
        return QTest::qWaitFor([&] { return (button = fixtures::menuItem(frame, role, text)) != nullptr; }, Patience);
    };
    if (!shown("main-menu", mainMenu))
        return nullptr;
    // Taken before the click: the menu must lead to a different page, or the wait runs out and the
    // result is null.
    const auto before = application()->mainWindow()->currentPage();
    QTest::mouseClick(button, Qt::LeftButton);
    if (!QTest::qWaitFor(
            [&] {
                const auto page = application()->mainWindow()->currentPage();
                return page && page != before && page->isInitialized();
            },
            Patience))
        return nullptr;
    // The main menu's first page may already be the wanted one; then no side-menu click is needed.
    if (!loadedPage(item)) {
        if (!shown("side-menu", item))
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    sarvik::common::IPageBase* page = nullptr;
    (void)QTest::qWaitFor([&] { return (page = loadedPage(item)) != nullptr; }, Patience);
    return page;
}

QPushButton* shownButton(QWidget* widget, const QString& name)
{
    for (QPushButton* button : widget->findChildren<QPushButton*>(name)) {
        if (button->isVisible())
            return button;
    }
    return nullptr;
}

int storedLocks(const StoreTestDatabase& database)
{
    // A store of its own, so the count does not depend on the application's backend still running.
    const auto store = sarvik::backend::StoreEntityService::create();
    store->setConnection(database.data());
    QSqlQuery count(store->connections().database());
    count.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(sarvik::backend::SchemaManager::LockTable));
    // A query without a row gives -1, so a failed read cannot pass for zero locks.
    return count.next() ? count.value(0).toInt() : -1;
}

int runEventLoop(int timeoutMs)
{
    // Local, so a loop that ends early takes the timer with it and no later loop is cut short.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(-2); });
    watchdog.start(timeoutMs);
    return QCoreApplication::exec();
}

int run(int argc, char* argv[], const Setup& setup, const std::function<int()>& tests)
{
    // Rules from the environment could silence categories before their messages reach the handler.
    qunsetenv("QT_LOGGING_RULES");
    captureMessages();
    // Declared first, so removed last, after the database and the application.
    QTemporaryDir home;
    ProgramHarness::prepare(home);

    StoreTestDatabase database;
    if (setup.withDatabase) {
        // A failure does not stop the run: the tests still start and can skip themselves by the
        // reason.
        reason = database.create();
        if (reason.isEmpty()) {
            sarvik::common::DatabaseNode node = database.node(QStringLiteral("site"));
            node.chosen_ = true;
            sarvik::common::DatabaseHelper::persistDatabaseConnection(node);
        }
    }

    sarvik::local::installLocalModuleProviders();
    sarvik::client::installClientModuleProvider();
    sarvik::client::InjectorHelper::getInstance()->get<sarvik::common::svctag::MainInjector>();
    if (setup.beforeApplication)
        setup.beforeApplication();

    // Tests of other processes run at the same time: no single-instance guard.
    std::vector<QByteArray> bytes{QByteArray(argv[0]), QByteArray("--multipleinstances")};
    for (const QString& argument : setup.arguments)
        bytes.push_back(argument.toLocal8Bit());
    // Qt keeps referring to the count and the array, so these and the bytes must outlive the
    // application. The runner's own arguments stay out: one extra in setup gives a count of 3.
    std::vector<char*> arguments;
    for (QByteArray& each : bytes)
        arguments.push_back(each.data());
    int count = int(arguments.size());
    std::optional<sarvik::client::SarvikApplication> application;
    application.emplace(count, arguments.data());
    current = &*application;
    int result = tests();
    current = nullptr;
    // The test runner's handler is gone with its run: what the end logs goes to standard error.
    captureMessages();
    if (setup.afterTheProgramsEnd) {
        const int checked = setup.afterTheProgramsEnd(sarvik::client::ClientProgram::finish(application, result));
        // A test failure wins over the check: 2 and 1 give 2, 0 and 1 give 1.
        return result != 0 ? result : checked;
    }
    // Stopped while the application still exists; a failed stop turns any result into 1.
    if (!sarvik::local::LocalBackendStartup::stop())
        result = 1;
    application.reset();
    Q_UNUSED(argc);
    return result;
}

} // namespace ApplicationFixture
