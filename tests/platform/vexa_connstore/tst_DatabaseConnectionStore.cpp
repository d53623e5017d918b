#include "sarvik/common/DatabaseConnectionStore.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

using namespace sarvik::common;

class tst_DatabaseConnectionStore : public QObject
{
    Q_OBJECT

private slots:
    void sqliteConnectionTest_data();
    void sqliteConnectionTest();
    void openCreatesTheFolder();
};

void tst_DatabaseConnectionStore::sqliteConnectionTest_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<bool>("expected");

    QTest::newRow("existing folder") << QStringLiteral("vexa.db3") << true;
    QTest::newRow("missing folders") << QStringLiteral("a/b/vexa.db3") << true;
    QTest::newRow("folder cannot exist") << QStringLiteral("plain.txt/vexa.db3") << false;
}

void tst_DatabaseConnectionStore::sqliteConnectionTest()
{
    QFETCH(QString, relativePath);
    QFETCH(bool, expected);

    QTemporaryDir dir;
    QFile plain(dir.filePath(QStringLiteral("plain.txt")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();

    DatabaseConnectionData data;
    data.type_ = DatabaseType::SQLite3;
    data.path_ = dir.filePath(relativePath);
    QCOMPARE(DatabaseConnectionStore::testDatabaseConnection(data), expected);
    // The test's own connection is gone again.
    QVERIFY(QSqlDatabase::connectionNames().isEmpty());
}

void tst_DatabaseConnectionStore::openCreatesTheFolder()
{
    QTemporaryDir dir;
    DatabaseConnectionData data;
    data.type_ = DatabaseType::SQLite3;
    data.path_ = dir.filePath(QStringLiteral("data/vexa.sqlite"));
    {
        QSqlDatabase db = DatabaseConnectionStore::open(data, QStringLiteral("worker-1"));
        QVERIFY(db.isOpen());
        QCOMPARE(db.connectionName(), QStringLiteral("worker-1"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("worker-1"));
    QVERIFY(QFileInfo(data.path_).isFile());
}

QTEST_GUILESS_MAIN(tst_DatabaseConnectionStore)
#include "tst_DatabaseConnectionStore.moc"
