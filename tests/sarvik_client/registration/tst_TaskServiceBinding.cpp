#include "ProgramHarness.h"

#include "registration/ProviderProtocol.h"

#include "local/LocalBackendStartup.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/AsyncTaskService.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace sarvik::client::registration;

// The task service most page providers ask for, in the program's own
// container: bound, and the one the rest of the program runs its tasks on.
class tst_TaskServiceBinding : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        ProgramHarness::prepare(home);
        ProgramHarness::startBackend();
        started = true;
    }
    void cleanupTestCase()
    {
        if (started)
            QVERIFY(sarvik::local::LocalBackendStartup::stop());
    }

    void pageKeyServesTheProgramsTaskService()
    {
        const auto forPages = lookUp<Unnamed<sarvik::common::AsyncTaskService>>();
        QVERIFY(forPages);
        QCOMPARE(forPages, lookUp<Unnamed<qorb::common::AsyncTaskService>>());

        const auto task = forPages->createFunction<bool>(
            [](std::shared_ptr<qorb::common::AsyncFunction<bool>> self) { self->setResult(true); });
        QCOMPARE(ProgramHarness::resultOf(task), true);
    }

private:
    QTemporaryDir home;
    bool started = false;
};

QTEST_MAIN(tst_TaskServiceBinding)
#include "tst_TaskServiceBinding.moc"
