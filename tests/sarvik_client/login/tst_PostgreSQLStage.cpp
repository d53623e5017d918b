// The connection wizard's PostgreSQL stage against the test server: the
// connection test that guards finishing, and the explicit test button.
#include "login/DatabasePostgreSQLStage.h"

#include "qorb/common/AsyncTaskService.h"
#include "qorb/common/TaskManager.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <optional>

using sarvik::client::DatabasePostgreSQLStage;

// Each test row builds its own stage on the one service and manager kept here, so no stage state
// passes from row to row.
class tst_PostgreSQLStage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void connectionTestGuardsFinishing_data();
    void connectionTestGuardsFinishing();
    void testButtonShowsTheResult();

private:
    void describeServer(DatabasePostgreSQLStage& stage, int portOffset);

    // Declared before the manager, which is constructed from it. Members are destroyed in reverse
    // order, so the manager goes first.
    std::shared_ptr<qorb::common::AsyncTaskService> service = std::make_shared<qorb::common::AsyncTaskService>();
    qorb::common::TaskManager<qorb::common::WaitOnExitEnabledRoot> manager{service};
};

void tst_PostgreSQLStage::initTestCase()
{
    // A skip in initTestCase skips the other test functions too, so none of them needs its own
    // check for a server.
    if (qEnvironmentVariable("PORVANE_TEST_PG_HOST").isEmpty())
        QSKIP("PostgreSQL NOT TESTED: no test server");
}

void tst_PostgreSQLStage::describeServer(DatabasePostgreSQLStage& stage, int portOffset)
{
    stage.setHost(qEnvironmentVariable("PORVANE_TEST_PG_HOST"));
    // With port 5432 in the environment, offset 0 gives 5432 and offset 1 gives 5433. The failing
    // row relies on no PostgreSQL server answering there.
    stage.setPort(qEnvironmentVariableIntValue("PORVANE_TEST_PG_PORT") + portOffset);
    stage.setUsername(qEnvironmentVariable("PORVANE_TEST_PG_USER"));
    stage.setDatabaseName(qEnvironmentVariable("PORVANE_TEST_PG_DATABASE"));
}

void tst_PostgreSQLStage::connectionTestGuardsFinishing_data()
{
    QTest::addColumn<int>("portOffset");
    QTest::addColumn<bool>("connects");
    QTest::newRow("the server") << 0 << true;
    QTest::newRow("no server on that port") << 1 << false;
}

void tst_PostgreSQLStage::connectionTestGuardsFinishing()
{
    QFETCH(int, portOffset);
    QFETCH(bool, connects);
    // Starts with text because success must clear it: with an empty label the connecting row would
    // pass even if nothing touched the label.
    QLabel label(QStringLiteral("earlier message"));
    DatabasePostgreSQLStage stage(service, &manager, &label);
    describeServer(stage, portOffset);
    // Empty until the task ends, which keeps a failed connection (false) apart from one still
    // being tried.
    std::optional<bool> result;
    const auto task = stage.getAsyncValidationTask();
    task->onFinished([&result](bool connected) { result = connected; }, true);
    // Later edits do not change a test once made.
    stage.setHost(QStringLiteral("elsewhere.invalid"));
    task->runUnmanaged();

    QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 20000);
    QCOMPARE(*result, connects);
    QCOMPARE(label.text(), connects ? QString() : QStringLiteral("Cannot connect to database"));
}

void tst_PostgreSQLStage::testButtonShowsTheResult()
{
    QLabel label;
    DatabasePostgreSQLStage stage(service, &manager, &label);
    // isVisible() is true only when the parents are shown as well, so without this the result
    // label could never count as visible.
    stage.show();
    describeServer(stage, 0);
    auto* connectionOk = stage.findChild<QLabel*>(QStringLiteral("connectionOKLabel"));
    QVERIFY(!connectionOk->isVisible());
    QTest::mouseClick(stage.findChild<QPushButton*>(QStringLiteral("testConnectionButton")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(connectionOk->isVisible(), 20000);
    stage.onPageEnter();
    QVERIFY(!connectionOk->isVisible());
}

QTEST_MAIN(tst_PostgreSQLStage)
#include "tst_PostgreSQLStage.moc"
