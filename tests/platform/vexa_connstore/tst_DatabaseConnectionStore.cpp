/*
 * Checks how DatabaseConnectionStore handles SQLite files, both when it only probes a connection
 * and when it opens one for use. The probe test runs once per data row, each time in a fresh
 * temporary folder, and expects no Qt connection to be left registered. The other test opens a
 * named connection, writes through it and compares the permission bits of the folder, the database
 * and its side files.
 */
#include "sarvik/common/DatabaseConnectionStore.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace sarvik::common;

class tst_DatabaseConnectionStore : public QObject
{
    Q_OBJECT

private slots:
    void sqliteConnectionTest_data();
    void sqliteConnectionTest();
    void openCreatesTheFolderOwnerOnly();
};

void tst_DatabaseConnectionStore::sqliteConnectionTest_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<bool>("expected");

    QTest::newRow("existing folder") << QStringLiteral("vexa.db3") << true;
    // Neither a nor b exists in the fresh temporary folder, so success here needs both levels to
    // be created on the way.
    QTest::newRow("missing folders") << QStringLiteral("a/b/vexa.db3") << true;
    // plain.txt is created as an ordinary file, so no folder of that name can be made and the path
    // stays unreachable.
    QTest::newRow("folder cannot exist") << QStringLiteral("plain.txt/vexa.db3") << false;
    QTest::newRow("file that is no database") << QStringLiteral("junk.db3") << false;
}

void tst_DatabaseConnectionStore::sqliteConnectionTest()
{
    QFETCH(QString, relativePath);
    QFETCH(bool, expected);

    QTemporaryDir dir;
    QFile plain(dir.filePath(QStringLiteral("plain.txt")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    QFile junk(dir.filePath(QStringLiteral("junk.db3")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    // The content must not be empty, because SQLite accepts a zero-length file as a new database.
    // 4096 bytes of x lack the SQLite header, so reading the file fails.
    junk.write(QByteArray(4096, 'x'));
    junk.close();

    DatabaseConnectionData data;
    data.type_ = DatabaseType::SQLite3;
    data.path_ = dir.filePath(relativePath);
    QCOMPARE(DatabaseConnectionStore::testDatabaseConnection(data), expected);
    // The test's own connection is gone again.
    QVERIFY(QSqlDatabase::connectionNames().isEmpty());
}

namespace {

mode_t modeOf(const QString& path)
{
    struct stat info
    {
    };
    // The mask drops the file type bits and keeps the permissions. A failed stat gives 0, which
    // equals neither 0600 nor 0700, so a missing file fails the comparison.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

} // namespace

// Whatever the umask: the database holds password hashes, and SQLite gives
// its WAL and shared-memory files the database file's mode.
void tst_DatabaseConnectionStore::openCreatesTheFolderOwnerOnly()
{
    // With this mask, default creation modes would give 0644 for files and 0755 for folders, so
    // the checks below pass only if the modes are narrowed on purpose.
    const mode_t previousMask = ::umask(022);
    QTemporaryDir dir;
    DatabaseConnectionData data;
    data.type_ = DatabaseType::SQLite3;
    data.path_ = dir.filePath(QStringLiteral("data/vexa.sqlite"));
    {
        // The inner scope destroys the query and the database handle before removeDatabase, which
        // Qt requires to be called with no handle still in use.
        QSqlDatabase db = DatabaseConnectionStore::open(data, QStringLiteral("worker-1"));
        QVERIFY(db.isOpen());
        QCOMPARE(db.connectionName(), QStringLiteral("worker-1"));
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("PRAGMA journal_mode = WAL")));
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE t (a INTEGER)")));
        // The side files exist only while the WAL database is in use. SQLite normally deletes them
        // when the last connection closes, so they are checked before close.
        for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")})
            QCOMPARE(modeOf(data.path_ + suffix), mode_t(0600));
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("worker-1"));
    ::umask(previousMask);
    QVERIFY(QFileInfo(data.path_).isFile());
    QCOMPARE(modeOf(data.path_), mode_t(0600));
    QCOMPARE(modeOf(dir.filePath(QStringLiteral("data"))), mode_t(0700));
}

QTEST_GUILESS_MAIN(tst_DatabaseConnectionStore)
#include "tst_DatabaseConnectionStore.moc"
