/*
 * Probes a real PostgreSQL server, whose address comes from environment variables, through
 * DatabaseConnectionStore. initTestCase fills the shared server settings once, and each data row
 * then works on its own copy. One row expects the server to answer and the other swaps in a
 * different port and expects failure.
 */
#include "UnusedLocalPort.h"

#include "sarvik/common/DatabaseConnectionStore.h"

#include <QSqlDatabase>
#include <QTest>

using namespace sarvik::common;

class tst_PostgresConnection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void connectionTest_data();
    void connectionTest();

private:
    DatabaseConnectionData server;
};

void tst_PostgresConnection::initTestCase()
{
    const QString host = qEnvironmentVariable("PORVANE_TEST_PG_HOST");
    // All four variables are needed, so a partly configured environment skips too. Skipping in
    // initTestCase makes Qt Test skip the remaining test functions as well.
    if (host.isEmpty() || qEnvironmentVariable("PORVANE_TEST_PG_PORT").isEmpty()
        || qEnvironmentVariable("PORVANE_TEST_PG_USER").isEmpty()
        || qEnvironmentVariable("PORVANE_TEST_PG_DATABASE").isEmpty())
        QSKIP("PostgreSQL NOT TESTED: no test server");
    server.type_ = DatabaseType::PostgreSQL;
    server.path_ = host;
    server.port_ = qEnvironmentVariableIntValue("PORVANE_TEST_PG_PORT");
    server.username_ = qEnvironmentVariable("PORVANE_TEST_PG_USER");
    server.databaseName_ = qEnvironmentVariable("PORVANE_TEST_PG_DATABASE");
}

void tst_PostgresConnection::connectionTest_data()
{
    QTest::addColumn<bool>("wrongPort");
    QTest::addColumn<bool>("expected");
    QTest::newRow("test server") << false << true;
    QTest::newRow("wrong port") << true << false;
}

void tst_PostgresConnection::connectionTest()
{
    QFETCH(bool, wrongPort);
    QFETCH(bool, expected);

    // Changing a copy keeps the wrong port out of the member, which other rows read again.
    DatabaseConnectionData data = server;
    if (wrongPort)
        data.port_ = unusedLocalPort();
    QCOMPARE(DatabaseConnectionStore::testDatabaseConnection(data), expected);
    // The failed attempt must also unregister its connection, so this check runs for both rows.
    QVERIFY(QSqlDatabase::connectionNames().isEmpty());
}

QTEST_GUILESS_MAIN(tst_PostgresConnection)
#include "tst_PostgresConnection.moc"
