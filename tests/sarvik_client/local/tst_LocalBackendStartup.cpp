// The program's start and end of the in-process backend: an end that tasks
// outlast is reported and keeps the container for a later try.
#include "local/InstallLocalModuleProviders.h"
#include "local/LocalBackendStartup.h"

#include "injection/InjectorHelper.h"
#include "sarvik/common/SecretStore.h"
#include "sarvik/common/ServiceTags.h"

#include "qorb/common/AsyncTaskService.h"

#include <QRegularExpression>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>

using namespace sarvik;
using client::InjectorHelper;

class tst_LocalBackendStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void stopReportsTasksStillRunning();

private:
    QTemporaryDir home;
};

void tst_LocalBackendStartup::initTestCase()
{
    QVERIFY(home.isValid());
    // Set before the backend starts: on Linux, Qt's standard paths follow these variables into the
    // temporary folder.
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    common::SecretStore::setKeyringEnabled(false);
}

void tst_LocalBackendStartup::stopReportsTasksStillRunning()
{
    local::installLocalModuleProviders();
    InjectorHelper::getInstance()->get<common::svctag::MainInjector>();
    local::LocalBackendStartup::start();
    const auto tasks = InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>();
    // Shared with the body, which may outlive a failed test.
    auto started = std::make_shared<QSemaphore>();
    auto gate = std::make_shared<QSemaphore>();
    // The body holds its thread until the gate opens, but for at most 10 s, so a failed check
    // cannot block it for ever.
    tasks
        ->createTask([started, gate](auto) {
            started->release();
            gate->tryAcquire(1, 10000);
        })
        ->runUnmanaged();
    // From here the body is running, not just queued, when the stop is tried.
    QVERIFY(started->tryAcquire(1, 10000));

    QTest::ignoreMessage(QtCriticalMsg,
                         QRegularExpression(QStringLiteral("^Tasks were still running at the end's deadline")));
    // The 50 ms run out long before the body's 10 s wait, so this stop must return false.
    QVERIFY(!local::LocalBackendStartup::stop(QDeadlineTimer(50)));
    // The same service pointer shows that the failed stop did not replace the container.
    QVERIFY(InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>() == tasks);

    // With the gate open the body can end, and the second stop has 5 s to succeed.
    gate->release();
    QVERIFY(local::LocalBackendStartup::stop(QDeadlineTimer(5000)));
}

QTEST_MAIN(tst_LocalBackendStartup)
#include "tst_LocalBackendStartup.moc"
