// A process killed in the middle of a large save leaves the SQLite file
// consistent, holding all or nothing of that save.
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/User.h"

#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

using namespace sarvik;
using backend::StoreEntityService;

namespace {

constexpr int rowsPerSave = 50000;
const char* childArgument = "--save-and-wait-for-the-kill";

common::DatabaseConnectionData sqliteFile(const QString& path)
{
    common::DatabaseConnectionData data;
    data.type_ = common::DatabaseType::SQLite3;
    data.path_ = path;
    return data;
}

// The child: one save of many users; says when the writing starts. Held:
// the save runs inside a transaction of the child's own that it never ends,
// so the kill comes with all of it written to the log and nothing committed.
int saveUntilKilled(const QString& path, bool held)
{
    auto store = StoreEntityService::create();
    store->setConnection(sqliteFile(path));
    auto set = std::make_shared<common::DataSet>();
    QSet<std::shared_ptr<db::Entity>> users;
    for (int i = 0; i < rowsPerSave; ++i) {
        auto user = std::static_pointer_cast<db::User>(store->create(db::EntityType::User));
        user->setDisplayName(QStringLiteral("User %1").arg(i));
        user->setUserId(i);
        users << user;
    }
    set->addEntities(users, common::DataSet::createdTag);
    set->addPersistingHandler([](common::DataSet&, const auto&) {
        std::puts("writing");
        std::fflush(stdout);
    });
    if (held) {
        backend::Transaction outer(store->transactions());
        store->persistDataSet(set);
        std::puts("written");
        std::fflush(stdout);
        for (;;)
            QThread::sleep(60);
    }
    store->persistDataSet(set);
    std::puts("committed");
    std::fflush(stdout);
    ::_exit(0); // no orderly shutdown either
}

} // namespace

class tst_StoreCrash : public QObject
{
    Q_OBJECT

private slots:
    void killedSaveIsAllOrNothing_data();
    void killedSaveIsAllOrNothing();
};

void tst_StoreCrash::killedSaveIsAllOrNothing_data()
{
    QTest::addColumn<bool>("held");
    QTest::addColumn<QByteArray>("killAfterLine");
    QTest::addColumn<int>("expectedUsers"); // besides the one stored before
    QTest::newRow("killed as the writing starts") << false << QByteArray("writing") << 0;
    QTest::newRow("killed with the transaction written, not committed") << true << QByteArray("written") << 0;
    QTest::newRow("killed after the commit") << false << QByteArray("committed") << rowsPerSave;
}

void tst_StoreCrash::killedSaveIsAllOrNothing()
{
    QFETCH(bool, held);
    QFETCH(QByteArray, killAfterLine);
    QFETCH(int, expectedUsers);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("crash.db"));
    {
        auto store = StoreEntityService::create();
        store->setConnection(sqliteFile(path)); // one committed save before the crash
        auto user = std::static_pointer_cast<db::User>(store->create(db::EntityType::User));
        user->setDisplayName(QStringLiteral("Before"));
        store->persist(db::EntityType::User, user);
    }

    QProcess child;
    QStringList arguments{QString::fromLatin1(childArgument), path};
    if (held)
        arguments << QStringLiteral("held");
    child.start(QCoreApplication::applicationFilePath(), arguments);
    QVERIFY(child.waitForStarted());
    QByteArray line;
    while (line != killAfterLine) {
        while (!child.canReadLine())
            QVERIFY2(child.waitForReadyRead(60000), "the child stopped talking");
        line = child.readLine().trimmed();
    }
    // The save is larger than the page cache: the open transaction has
    // spilled into the log, which the reopening must leave out.
    if (held)
        QVERIFY2(QFileInfo(path + QStringLiteral("-wal")).size() > 1024 * 1024, "the save reached the log");
    child.kill(); // SIGKILL: no rollback, no cleanup
    QVERIFY(child.waitForFinished(10000));
    QVERIFY(!child.readAll().contains("committed") || killAfterLine == "committed");

    auto store = StoreEntityService::create();
    store->setConnection(sqliteFile(path));
    QSqlQuery check =
        backend::SqlRunner::run(store->connections().database(), QStringLiteral("PRAGMA integrity_check"));
    QVERIFY(check.next());
    QCOMPARE(check.value(0).toString(), QStringLiteral("ok"));
    QCOMPARE(store->getCount(db::EntityType::User, common::ConstantPredicate::All, common::EntityQueryMethod::All),
             1 + expectedUsers);
}

int main(int argc, char** argv)
{
    if (argc >= 3 && qstrcmp(argv[1], childArgument) == 0) {
        QCoreApplication app(argc, argv);
        return saveUntilKilled(QString::fromLocal8Bit(argv[2]), argc == 4);
    }
    QCoreApplication app(argc, argv);
    tst_StoreCrash test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_StoreCrash.moc"
