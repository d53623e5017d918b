// Backup and restore of the database in use: a consistent copy taken while
// another session writes, restored into a new database that logs in while
// the original stays as it was; files and archives that are no backup of
// ours refused; the PostgreSQL password only in a private password file;
// every copy owner-only whatever the umask; pg_dump and pg_restore stopped by
// the program's end, leaving no process and nothing they made.
#include "BackendFixture.h"
#include "LogCapture.h"

#include "sarvik/backend/sessions/AuthenticationCoreService.h"
#include "sarvik/backend/server/private/BackupPart.h"
#include "sarvik/backend/server/private/ChildProcesses.h"
#include "sarvik/backend/server/private/DatabaseBackup.h"
#include "sarvik/backend/server/DatabaseControlCoreService.h"
#include "sarvik/backend/server/LifecycleCoreService.h"
#include "sarvik/backend/server/private/PgPassFile.h"
#include "sarvik/backend/server/private/PostgresTools.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/DatabaseConnectionData.h"
#include "sarvik/common/DatabaseConnectionStore.h"
#include "sarvik/common/DatabaseHelper.h"
#include "sarvik/common/ProgramEnd.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/ModelDescriptors.h"
#include "sarvik/db/User.h"

#include <QDir>
#include <QScopeGuard>
#include <QThread>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <signal.h>
#include <sys/stat.h>

using namespace sarvik;
using common::DatabaseNode;
using common::DatabaseType;

namespace {

// The names go into the SQL of countsOf as they are, so they must be plain table names. storePair
// adds one row each to the first two; the administrators stay as they are while the tests store
// pairs.
const QStringList countedTables{QStringLiteral("e_user"), QStringLiteral("e_card"), QStringLiteral("e_administrator")};

// A user with a card of their own, stored together: a copy holds both or neither.
void storePair(backend::StoreEntityService& store, int n)
{
    // One data set carries both entities through a single persistDataSet. Storing them in two
    // calls would let a snapshot fall between them, and the comparison of users with cards in a
    // restored copy would fail at random.
    auto set = std::make_shared<common::DataSet>();
    auto user = std::static_pointer_cast<db::User>(store.create(db::EntityType::User));
    user->setFirstName(QStringLiteral("Writer %1").arg(n));
    auto card = std::static_pointer_cast<db::Card>(store.create(db::EntityType::Card));
    // The callers keep their n apart by range: initTestCase uses 0 to 49, SteppedWriter counts
    // from 1000, later tests start at 5000 and 9000. So n = 1000 gives the card number 701000.
    card->setNumber(QString::number(700000 + n));
    // The tag is the created mark followed by the type name, so the user and the card lie under
    // different tags of the same set.
    set->addEntities({user}, common::DataSet::createdTag + user->getTypeName());
    set->addEntities({card}, common::DataSet::createdTag + card->getTypeName());
    store.persistDataSet(set);
}

// Stores pairs in a session of its own, as many as the test lets it: a
// QThread, as the backend's own workers are, since the store closes a
// thread's connection when it finishes.
class SteppedWriter
{
public:
    // QThread::create does not start the thread yet. It is started in the body, once every member
    // exists, since run uses the mutex and the condition at once.
    explicit SteppedWriter(backend::StoreEntityService& store)
        : _thread(QThread::create([this, &store] { run(store); }))
    {
        _thread->start();
    }
    // Stops the writer before its members go: a thread waiting for a permit wakes and returns, one
    // in the middle of a pair stores it first. Destroying a QThread that still runs would abort
    // the program.
    ~SteppedWriter()
    {
        {
            // Set under the mutex, so that the writer cannot check its condition, miss the change
            // and then sleep through the notification.
            const std::lock_guard<std::mutex> lock(_mutex);
            _stop = true;
        }
        _changed.notify_all();
        _thread->wait();
    }
    SteppedWriter(const SteppedWriter&) = delete;
    SteppedWriter& operator=(const SteppedWriter&) = delete;

    // Lets it store that many more pairs and waits for them; why they were
    // not stored, or nothing.
    QString write(int pairs)
    {
        // Held from the sum to the wait, so that no pair is counted in between. The wait releases
        // the mutex, and only then can the writer take its permit.
        std::unique_lock<std::mutex> lock(_mutex);
        // The goal is a running total: after write(5) has brought _written to 5, write(3) waits
        // for 8. This counts right because a successful call has used up its own permits before it
        // returns.
        const int until = _written + pairs;
        _permits += pairs;
        _changed.notify_all();
        // A failure ends the wait too, since the writer returns after one and _written would not
        // reach the goal. The failure text stays set, so a later call returns it at once. The time
        // limit turns a backup that blocks writers into a failed comparison instead of a hanging
        // test.
        if (!_changed.wait_for(lock, std::chrono::seconds(60),
                               [&] { return _written >= until || !_failure.isEmpty(); }))
            return QStringLiteral("not stored within a minute");
        return _failure;
    }

private:
    // The thread's loop: take one permit, store one pair, report the outcome. It ends on _stop or
    // at the first failure.
    void run(backend::StoreEntityService& store)
    {
        for (int n = 1000;; ++n) {
            {
                std::unique_lock<std::mutex> lock(_mutex);
                // Both reasons to wake are in the condition, and _stop is looked at first below,
                // so permits left over when the test ends are dropped.
                _changed.wait(lock, [&] { return _stop || _permits > 0; });
                if (_stop)
                    return;
                --_permits;
            }
            // The pair is stored without the mutex. Were it held here, a store that blocks would
            // also keep write() from giving up after its minute, since a timed wait must take the
            // mutex again to return.
            QString failure;
            // An exception leaving the thread's function would end the whole program, so it
            // becomes text that write() hands to the test.
            try {
                storePair(store, n);
            } catch (const std::exception& error) {
                failure = QString::fromUtf8(error.what());
            }
            {
                const std::lock_guard<std::mutex> lock(_mutex);
                // The count and the failure change under one lock, so write() sees the outcome of
                // a pair as a whole. A failed pair does not count.
                _written += failure.isEmpty() ? 1 : 0;
                _failure = failure;
            }
            _changed.notify_all();
            if (!failure.isEmpty())
                return;
        }
    }

    // Guards the permits, the count, the stop mark and the failure, which the test's and the
    // writer's threads share.
    std::mutex _mutex;
    // Serves both directions: new permits or the stop for the writer, a stored pair or a failure
    // for write(). Each side checks its own condition after waking.
    std::condition_variable _changed;
    // Pairs allowed but not yet begun; raised by write(), lowered by one as the writer takes up a
    // pair.
    int _permits = 0;
    int _written = 0;
    bool _stop = false;
    QString _failure;
    // Declared last, so that what the thread uses is constructed before it.
    std::unique_ptr<QThread> _thread;
};

// Counts the rows of countedTables over a connection of its own, apart from the store's, so it
// sees what is committed in the database and not what a session of the backend holds.
QMap<QString, qint64> countsOf(const common::DatabaseConnectionData& data)
{
    QMap<QString, qint64> counts;
    // Qt keeps connections by name in one register for the whole program, and opening a second one
    // under a used name would replace the first. A fresh UUID rules that out.
    const QString name = QStringLiteral("backup-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        // The inner block ends the lifetime of the connection object and its queries before
        // removeDatabase. Qt warns and leaves queries unusable when a connection is removed while
        // still in use.
        QSqlDatabase db = common::DatabaseConnectionStore::open(data, name);
        for (const QString& table : countedTables) {
            QSqlQuery query(db);
            // A failed query gives -1, which tells a missing or unreadable table from an empty one
            // with 0.
            counts[table] = query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) && query.next()
                ? query.value(0).toLongLong()
                : -1;
        }
    }
    QSqlDatabase::removeDatabase(name);
    return counts;
}

common::DatabaseConnectionData dataOf(const DatabaseNode& node)
{
    return common::DatabaseConnectionData::fromNode(node);
}

// Looks the name up in the catalogue of a PostgreSQL server, so it is of use only there. The name
// is bound as a value and may hold any characters. A query that fails reads as "not there".
bool databaseExists(const common::DatabaseConnectionData& server, const QString& name)
{
    const QString connection = QStringLiteral("backup-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool found = false;
    {
        QSqlDatabase db = common::DatabaseConnectionStore::open(server, connection);
        QSqlQuery query(db);
        query.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
        query.addBindValue(name);
        found = query.exec() && query.next();
    }
    QSqlDatabase::removeDatabase(connection);
    return found;
}

// Runs one statement over a connection of its own. A failing statement marks the current test as
// failed but leaves only this helper: QVERIFY2 returns from the function it stands in, and the
// caller goes on.
void runSql(const common::DatabaseConnectionData& data, const QString& sql)
{
    const QString name = QStringLiteral("backup-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase db = common::DatabaseConnectionStore::open(data, name);
        QSqlQuery query(db);
        QVERIFY2(query.exec(sql), qPrintable(sql));
    }
    QSqlDatabase::removeDatabase(name);
}

// Replaces the content of an existing file and keeps its mode. A new file gets the mode that the
// umask leaves, which copiesAreOwnerOnly relies on.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// A file that is missing or cannot be opened reads as empty. The tests use this to ask in one step
// whether there is a backup, or whether a tool has written its process id yet.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The permission bits, -1 when the file cannot be read.
int modeOf(const QString& path)
{
    struct stat info = {};
    // The mask keeps the nine permission bits and the setuid, setgid and sticky bits and drops the
    // file type, so the result compares directly with an octal number such as 0600.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

QString newDatabaseName()
{
    // A letter first, then lower-case hexadecimal digits: "restored_" and 12 of them, 21
    // characters in all. This passes the backend's rule for names, and cleanupTestCase can put it
    // into DROP DATABASE without quotes.
    return QStringLiteral("restored_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

// The running processes of that name whose parent is this test: the tools the backend started.
QList<qint64> childrenNamed(const QString& name)
{
    QList<qint64> found;
    const QString self = QString::number(QCoreApplication::applicationPid());
    // Each process has a folder in /proc named by its id, among others that are not processes;
    // toLongLong tells them apart. A process may end between the listing and the opening of its
    // file, which then fails and is passed over.
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!numeric || !stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state parent ...", the name in parentheses as it is.
        const QString line = QString::fromLocal8Bit(stat.readAll());
        // The name may itself hold spaces or parentheses, so it reaches from the first opening to
        // the last closing one. Splitting the whole line at spaces would shift the fields behind
        // such a name.
        const int open = line.indexOf(QLatin1Char('(')), close = line.lastIndexOf(QLatin1Char(')'));
        // Skips the parenthesis and the space after it. From "812 (pg_dump) S 790 ..." this leaves
        // "S", "790" and so on, so index 1 is the parent's id.
        const QStringList rest = line.mid(close + 2).split(QLatin1Char(' '));
        // A script started by its path carries the script's file name here, not that of its shell,
        // so a wrapper named pg_dump is found as well. The tool it runs has the shell as parent
        // and is not.
        if (line.mid(open + 1, close - open - 1) == name && rest.value(1) == self)
            found << pid;
    }
    return found;
}

// Gone, or a zombie that only waits for its parent to read its end.
bool processGone(qint64 pid)
{
    // Signal 0 sends nothing and only asks whether the process exists. ESRCH means it does not;
    // another error, such as a missing permission, means it does.
    if (::kill(pid_t(pid), 0) != 0)
        return errno == ESRCH;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // It ended between the two questions, so it is gone.
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // The state is the one character behind the name's closing parenthesis and a space. A zombie
    // still answers signal 0 although it runs no more code, so without this look it would count as
    // alive.
    return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
}

// What the end of a backup waiting for a table does to it.
enum class WaitEnds {
    ProgramEnds, // the program's end
    ServerEndsTheTool, // pg_dump fails on its own: the server ends its session
    LockGoes, // the other session lets go
};

} // namespace

// Lets the enum be a column of test data for addColumn and QFETCH. It must stand outside the
// namespace and before the first use of the type.
Q_DECLARE_METATYPE(WaitEnds)

class tst_BackendDatabaseBackup : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot first, cleanupTestCase last and the tests between in the order
    // declared here, each after its _data slot. They share one store and one folder, so they
    // compare with counts and files taken at their own start, not with fixed totals.
    void initTestCase();
    void cleanupTestCase();
    void backupWhileWritingRestoresIntoANewDatabaseThatLogsIn();
    void refusesWhatIsNoBackupOfOurs_data();
    void refusesWhatIsNoBackupOfOurs();
    void refusesABackupTarget_data();
    void refusesABackupTarget();
    void aFailedBackupKeepsTheOldOneAndLeavesNoPart_data();
    void aFailedBackupKeepsTheOldOneAndLeavesNoPart();
    void copiesAreOwnerOnly();
    void passwordGoesOnlyIntoAPrivatePassFile();
    void missingOrOlderToolsAreRefused();
    void aBackupWaitingForALockedTable_data();
    void aBackupWaitingForALockedTable();
    void theEndStopsARestoreAndDropsItsDatabase_data();
    void theEndStopsARestoreAndDropsItsDatabase();

private:
    backend::DatabaseControlCoreService& control() { return *fixture.runtime().databaseControl(); }
    backend::StoreEntityService& store() { return *fixture.runtime().store(); }
    bool postgres() const { return StoreTestDatabase::postgres(); }
    QString backup(const QString& name);
    // The wanted node for a restore: a new PostgreSQL database, or a file of the backend's choice.
    DatabaseNode wanted(const QString& database = newDatabaseName()) const;
    // QDir sorts by name, so two listings of an unchanged folder are equal. As one string, a
    // failed comparison prints all the names.
    QString filesIn(const QString& folder) const { return QDir(folder).entryList(QDir::Files).join(','); }
    // Another backend on the node's database, initialised, as another program's.
    std::unique_ptr<backend::BackendRuntime> backendOn(DatabaseNode node);
    // A folder of the tools whose pg_dump is a wrapper that runs the real one
    // as its child, writing the child's process id to the file.
    QString wrapperFolder(const QString& realPidFile);
    // The task run on its backend's workers, as the program runs it, to its end; "" when it
    // finished, else its refusal.
    static QString refusalOnceEnded(const std::shared_ptr<qorb::common::AsyncTask>& task);

    BackendFixture fixture;
    QTemporaryDir files;
    // The new databases on a PostgreSQL server, which outlive the temporary folder and must be
    // dropped by cleanupTestCase.
    QStringList madeDatabases;
};

void tst_BackendDatabaseBackup::initTestCase()
{
    // An empty reason means the backend runs. Otherwise the skip here leaves out every test of the
    // class, since none can work without it.
    const QString reason = fixture.start();
    if (!reason.isEmpty())
        QSKIP(qPrintable(reason));
    // Gives the copies some substance: halving one must cut into its data, and the test that
    // damages a copy needs more than 1024 bytes.
    for (int n = 0; n < 50; ++n)
        storePair(store(), n);
}

void tst_BackendDatabaseBackup::cleanupTestCase()
{
    if (!postgres())
        return;
    // Run from the fixture's database, since PostgreSQL does not drop the one a session is
    // connected to. IF EXISTS covers a name listed before its restore was stopped, FORCE ends
    // sessions still open on the database.
    for (const QString& name : madeDatabases)
        runSql(fixture.database().data(), QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
}

QString tst_BackendDatabaseBackup::backup(const QString& name)
{
    const QString target = files.filePath(name);
    // Runs the whole backup before it returns. Tests that expect it to fail call this inside
    // BackendFixture::refusal, which gives them the reason as text.
    BackendFixture::run(control().backupDatabase(target, fixture.operatorContext()));
    return target;
}

DatabaseNode tst_BackendDatabaseBackup::wanted(const QString& database) const
{
    DatabaseNode node;
    // For SQLite the name is ignored and the node stays empty, which leaves the choice of the file
    // to the backend.
    if (postgres())
        node.databaseName_ = database;
    return node;
}

std::unique_ptr<backend::BackendRuntime> tst_BackendDatabaseBackup::backendOn(DatabaseNode node)
{
    backend::BackendRuntime::Options options;
    options.outbox = files.filePath(QStringLiteral("outbox"));
    auto runtime = std::make_unique<backend::BackendRuntime>(options);
    // The nodes that the tests pass in come from the services, and a restored one is checked to
    // carry no password. So the fixture's is put in, on the copy of the node made for this call.
    node.password_ = fixture.database().data().password_;
    // The connection comes before initialize, which opens the database it names.
    BackendFixture::run(runtime->databaseControl()->setDatabaseConnection(node));
    BackendFixture::run(runtime->lifecycle()->initialize());
    return runtime;
}

QString tst_BackendDatabaseBackup::wrapperFolder(const QString& realPidFile)
{
    backend::ChildProcesses processes;
    QString reason;
    // The real tools on this machine. An empty result means none were found, and the reason says
    // why.
    const QString tools = backend::PostgresTools::folderFor(processes, 0, &reason);
    // QVERIFY2 returns without a value, which does not compile in a function that returns a
    // string. Inside the lambda it does, but a failure then leaves only the lambda, so the caller
    // must ask QTest::currentTestFailed().
    [&] { QVERIFY2(!tools.isEmpty(), qPrintable(reason)); }();
    const QString folder = files.filePath(QStringLiteral("wrapping-tools"));
    const QString wrapper = QDir(folder).filePath(QStringLiteral("pg_dump"));
    const QString restoreTool = QDir(folder).filePath(QStringLiteral("pg_restore"));
    [&] {
        QVERIFY(QDir().mkpath(folder));
        // The folder must hold both tools. It is used by two rows of the same test, and
        // QFile::link fails when the link is already there, hence the question first.
        QVERIFY(QFileInfo::exists(restoreTool)
                || QFile::link(QDir(tools).filePath(QStringLiteral("pg_restore")), restoreTool));
    }();
    // Not exec: the shell stays the tool's parent, as a wrapper that does more than call it.
    const QString script = QStringLiteral("#!/bin/sh\n"
                                          "'%1' \"$@\" &\n"
                                          "echo $! > '%2'\n"
                                          "wait $!\n")
                               .arg(QDir(tools).filePath(QStringLiteral("pg_dump")), realPidFile);
    // Rewritten on each call, as the file for the process id differs by row. The script ends with
    // wait, so its exit status is that of the real pg_dump and a failed dump is seen as one. Each
    // run overwrites the id, so the file names the latest pg_dump started.
    writeFile(wrapper, script.toUtf8());
    // writeFile leaves a new file without the right to execute it.
    QFile::setPermissions(wrapper, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

QString tst_BackendDatabaseBackup::refusalOnceEnded(const std::shared_ptr<qorb::common::AsyncTask>& task)
{
    // Turns the event loop while it waits, so whatever the task delivers to this thread can
    // arrive.
    if (!QTest::qWaitFor([&] { return task->isEnded(); }, 60000))
        return QStringLiteral("not ended within a minute");
    // A task can have ended without having finished. Its stored exception is then thrown again
    // here, so that refusal turns it into the same text as for a task run directly.
    return BackendFixture::refusal([&] {
        if (!task->isFinished())
            task->throwStoredException();
    });
}

void tst_BackendDatabaseBackup::backupWhileWritingRestoresIntoANewDatabaseThatLogsIn()
{
    const DatabaseNode inUse = BackendFixture::result(control().getDatabaseConnection());
    // As after the log-in window: the connection in use is the saved, chosen one.
    common::DatabaseHelper::persistDatabaseConnection(inUse);
    const QStringList savedBefore = [] {
        QStringList names;
        for (const DatabaseNode& node : common::DatabaseHelper::getRecentDatabaseConnections())
            names << node.name_ + (node.chosen_ ? QStringLiteral(" (chosen)") : QString());
        return names;
    }();

    // Starts without permits and so stores nothing yet, which keeps the count on the next line
    // exact.
    SteppedWriter writer(store());
    const qint64 users = countsOf(fixture.database().data())[QStringLiteral("e_user")];
    // Different numbers, so a wrong total shows which part is missing or too many. From 50 users,
    // the original must end at 58 and the copy at 55.
    constexpr int Before = 5, During = 3;
    QCOMPARE(writer.write(Before), QString());
    // Once the backup holds its snapshot, the writer stores more pairs.
    QString whileBackingUp = QStringLiteral("the backup took no snapshot");
    // The backup stands still in the hook until the pairs are committed, which places them after
    // the snapshot and before the end of the copy. The text set above stays when the hook does not
    // run, and the comparison below then fails.
    backend::DatabaseBackup::setSnapshotTakenForTesting([&] { whileBackingUp = writer.write(During); });
    // The hook is shared by all backups of the program and refers to locals of this test. The
    // guard clears it on an early return too, and before the writer is destroyed.
    const auto unhook = qScopeGuard([] { backend::DatabaseBackup::setSnapshotTakenForTesting({}); });
    QString target;
    const QString failure = BackendFixture::refusal([&] { target = backup(QStringLiteral("while-writing.backup")); });
    QCOMPARE(failure, QString());
    QCOMPARE(whileBackingUp, QString()); // the writer kept writing during the backup
    QVERIFY(QFileInfo::exists(target));
    // The copy grows under the name with ".part" and takes its own name once complete, so nothing
    // may remain under the first.
    QVERIFY(!QFileInfo::exists(target + QStringLiteral(".part")));

    // Read after the backup: the writer has used all its permits and waits, so these counts hold
    // until the end of the test.
    const auto original = countsOf(fixture.database().data());
    const QString name = newDatabaseName();
    const DatabaseNode made =
        BackendFixture::result(control().restoreDatabaseCopy(target, wanted(name), fixture.operatorContext()));
    madeDatabases << name;
    QCOMPARE(made.type_, inUse.type_);
    // The answer must not hand the password back to the caller.
    QVERIFY(made.password_.isEmpty());
    if (postgres()) {
        QCOMPARE(made.databaseName_, name);
        // The same server for PostgreSQL; for SQLite a different file in the folder of the
        // database in use.
        QCOMPARE(made.path_, inUse.path_);
    } else {
        QVERIFY(made.path_ != inUse.path_);
        QCOMPARE(QFileInfo(made.path_).absolutePath(), QFileInfo(inUse.path_).absolutePath());
    }

    // A consistent copy: what was written before the backup, not what was
    // written while it ran, and every user's card with them.
    const auto restored = countsOf(dataOf(made));
    // The first line proves that the late pairs were really stored. Without it, a writer that
    // stored nothing would make the copy look consistent.
    QCOMPARE(original[QStringLiteral("e_user")], users + Before + During);
    QCOMPARE(restored[QStringLiteral("e_user")], users + Before);
    QCOMPARE(restored[QStringLiteral("e_card")], restored[QStringLiteral("e_user")]);
    QCOMPARE(restored[QStringLiteral("e_administrator")], original[QStringLiteral("e_administrator")]);

    // The original is untouched and still the one in use.
    QCOMPARE(countsOf(fixture.database().data()), original);
    QCOMPARE(BackendFixture::result(control().getDatabaseConnection()), inUse);

    // The new connection is saved beside the chosen one, which stays chosen.
    const auto saved = common::DatabaseHelper::getRecentDatabaseConnections();
    // Looks for target and name together, since either alone could belong to a connection saved
    // earlier.
    const auto entry = std::find_if(saved.cbegin(), saved.cend(), [&](const DatabaseNode& node) {
        return node.hasSameTarget(made) && node.name_ == made.name_;
    });
    QVERIFY2(entry != saved.cend(), "the restored connection is saved");
    QVERIFY(!entry->chosen_);
    QCOMPARE(saved.size(), savedBefore.size() + 1);
    const auto chosen = common::DatabaseHelper::getCurrentDatabaseConnection();
    QVERIFY(chosen && chosen->hasSameTarget(inUse));

    // A backend on the new connection logs the operator in.
    const auto second = backendOn(made);
    // Row counts would not show damaged content. A log-in needs the operator's data and the schema
    // of the copy to work together.
    const auto response = BackendFixture::result(second->authentication()->login(
        BackendFixture::OperatorName, BackendFixture::OperatorPassword, QStringLiteral("English"), std::nullopt));
    QVERIFY(!response.token_.isEmpty());
}

// The data slot runs after initTestCase, so postgres() is already known. The two databases differ
// in who notices the fault: for PostgreSQL it is the tool, for SQLite the backend's own checks.
void tst_BackendDatabaseBackup::refusesWhatIsNoBackupOfOurs_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("not a database") << "text" << (postgres() ? "pg_restore failed" : "not a database");
    QTest::newRow("truncated") << "truncated" << (postgres() ? "pg_restore failed" : "not an intact database");
    QTest::newRow("newer data model") << "newer"
                                      << "newer version of this program";
    QTest::newRow("missing file") << "missing"
                                  << "does not exist";
    QTest::newRow("relative path") << "relative"
                                   << "full path";
    if (postgres()) {
        QTest::newRow("existing database") << "existing"
                                           << "already exists";
        // Such names must be turned down by their form, before they reach any SQL.
        QTest::newRow("name with a quote") << "quote"
                                           << "lower-case letters";
        QTest::newRow("name with a digit first") << "digit"
                                                 << "lower-case letters";
    } else {
        QTest::newRow("an SQLite file of another program") << "foreign"
                                                           << "not a database of this program";
        QTest::newRow("onto an existing file") << "existing"
                                               << "already exists";
        QTest::newRow("the database in use as the backup") << "live"
                                                           << "database in use cannot be restored from";
    }
}

void tst_BackendDatabaseBackup::refusesWhatIsNoBackupOfOurs()
{
    QFETCH(QString, kind);
    QFETCH(QString, refusal);
    // Each row gets a sound backup of its own. The rows whose fault lies in the target or in the
    // path use it as the source, so that nothing else can be the reason for the refusal.
    const QString good = backup(QStringLiteral("good-%1.backup").arg(kind));
    QString source = files.filePath(QStringLiteral("%1.backup").arg(kind));
    DatabaseNode node = wanted();
    // Kept before some rows change the node, for the check at the end that no database of this
    // name was made.
    const QString name = node.databaseName_;
    const int ours = db::ModelDescriptors::getLatestModelDescriptor()->getVersion();
    if (kind == QLatin1String("text")) {
        writeFile(source, "name,number\nAnn,4711\n");
    } else if (kind == QLatin1String("truncated")) {
        const QByteArray whole = readFile(good);
        // The first half keeps the header, so the file still looks like a backup. Only a check of
        // the content can find that the rest is gone.
        writeFile(source, whole.left(whole.size() / 2));
    } else if (kind == QLatin1String("newer")) {
        // An archive of pg_dump cannot be changed with SQL, so the version is raised in the
        // database itself while the archive is written. One above ours is the smallest version
        // that must be refused.
        if (postgres()) {
            // Written while the database in use claimed a newer model.
            runSql(fixture.database().data(), QStringLiteral("UPDATE vexa_meta SET model_version = %1").arg(ours + 1));
            BackendFixture::run(control().backupDatabase(source, fixture.operatorContext()));
            // Put back at once, since the database in use serves the tests that follow.
            runSql(fixture.database().data(), QStringLiteral("UPDATE vexa_meta SET model_version = %1").arg(ours));
        } else {
            // A SQLite backup is itself a database, so its copy can be opened and changed without
            // touching the one in use.
            QFile::copy(good, source);
            common::DatabaseConnectionData copy;
            copy.path_ = source;
            runSql(copy, QStringLiteral("UPDATE vexa_meta SET model_version = %1").arg(ours + 1));
        }
    } else if (kind == QLatin1String("missing")) {
        source = files.filePath(QStringLiteral("nowhere.backup"));
    } else if (kind == QLatin1String("relative")) {
        // The name of the backup made above, without its folder: the file exists, and only the
        // form of the path is at fault.
        source = QStringLiteral("good-relative.backup");
    } else if (kind == QLatin1String("foreign")) {
        common::DatabaseConnectionData other;
        other.path_ = source;
        // SQLite creates the missing file on opening, which gives an intact database without any
        // table of ours.
        runSql(other, QStringLiteral("CREATE TABLE people (name TEXT)"));
    } else if (kind == QLatin1String("existing")) {
        source = good;
        if (postgres()) {
            node.databaseName_ = fixture.database().data().databaseName_;
        } else {
            node.path_ = files.filePath(QStringLiteral("taken.sqlite"));
            // The content is compared afterwards, to show that the refusal came before anything
            // was written.
            writeFile(node.path_, "keep me");
        }
    } else if (kind == QLatin1String("live")) {
        source = fixture.database().data().path_;
    } else if (kind == QLatin1String("quote")) {
        source = good;
        // Inside a quoted identifier, the double quote would end the name and the rest would run
        // as statements of its own.
        node.databaseName_ = QStringLiteral("x\"; DROP DATABASE postgres; --");
    } else if (kind == QLatin1String("digit")) {
        source = good;
        node.databaseName_ = QStringLiteral("1restored");
    }
    // A SQLite restore puts its file into this folder, so an equal listing afterwards shows that
    // no half-made file stayed. For PostgreSQL path_ is a host, and the listing is not used.
    const QString folderBefore = filesIn(QFileInfo(fixture.database().data().path_).absolutePath());
    const auto savedBefore = common::DatabaseHelper::getRecentDatabaseConnections().size();
    const QString failure = BackendFixture::refusal(
        [&] { BackendFixture::result(control().restoreDatabaseCopy(source, node, fixture.operatorContext())); });
    // The row gives just the telling part of the message; the whole one is printed on failure.
    QVERIFY2(failure.contains(refusal), qPrintable(failure));
    QCOMPARE(common::DatabaseHelper::getRecentDatabaseConnections().size(), savedBefore);
    if (postgres()) {
        QVERIFY2(!databaseExists(fixture.database().data(), name), "a refused restore leaves no database");
    } else {
        QCOMPARE(filesIn(QFileInfo(fixture.database().data().path_).absolutePath()), folderBefore);
        if (kind == QLatin1String("existing"))
            QCOMPARE(readFile(node.path_), QByteArray("keep me"));
    }
}

void tst_BackendDatabaseBackup::refusesABackupTarget_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("refusal");
    const QString open = fixture.database().data().path_;
    if (!postgres()) {
        const QFileInfo file(open);
        QTest::newRow("the database in use") << open << "onto the database in use";
        // SQLite keeps recent commits in this file until they move into the database. Writing a
        // backup over it would damage the database as surely as writing over the main file.
        QTest::newRow("its write-ahead log") << open + QStringLiteral("-wal") << "onto the database in use";
        // Leaves the folder and enters it again: /data/live/x.db becomes /data/live/../live/x.db.
        // Comparing the paths as text would take this for another file.
        QTest::newRow("the database by a detour")
            << file.absolutePath() + QStringLiteral("/../") + file.dir().dirName() + QLatin1Char('/') + file.fileName()
            << "onto the database in use";
    }
    QTest::newRow("a relative path") << "backup.db3"
                                     << "full path";
    QTest::newRow("a folder") << files.path() << "is a folder";
}

void tst_BackendDatabaseBackup::refusesABackupTarget()
{
    QFETCH(QString, target);
    QFETCH(QString, refusal);
    const auto counts = countsOf(fixture.database().data());
    const QString failure = BackendFixture::refusal(
        [&] { BackendFixture::run(control().backupDatabase(target, fixture.operatorContext())); });
    QVERIFY2(failure.contains(refusal), qPrintable(failure));
    // The store is whole and goes on working.
    QCOMPARE(countsOf(fixture.database().data()), counts);
    // The count has grown by one with each earlier row, so each row uses another number: with 60
    // users n is 5060, in the next row 5061.
    storePair(store(), 5000 + counts[QStringLiteral("e_user")]);
    QCOMPARE(countsOf(fixture.database().data())[QStringLiteral("e_user")], counts[QStringLiteral("e_user")] + 1);
}

void tst_BackendDatabaseBackup::aFailedBackupKeepsTheOldOneAndLeavesNoPart_data()
{
    QTest::addColumn<QString>("stage"); // where the backup fails
    QTest::addColumn<bool>("older"); // an older backup is at the target
    QTest::addColumn<QString>("refusal");
    // Here too the check of a PostgreSQL copy is made by pg_restore, that of a SQLite copy by the
    // backend.
    const QString damaged = postgres() ? "pg_restore failed" : "The copy is damaged";
    QTest::newRow("writing the copy fails, over an older backup") << "writing" << true << "the disk is full";
    QTest::newRow("the copy fails its check, over an older backup") << "checking" << true << damaged;
    QTest::newRow("the copy fails its check, no backup before") << "checking" << false << damaged;
}

// A backup whose copy cannot be written (the snapshot hook throws), or whose
// copy is damaged between being written and being checked, fails: the old
// backup stays as it was and nothing is left beside the target.
void tst_BackendDatabaseBackup::aFailedBackupKeepsTheOldOneAndLeavesNoPart()
{
    QFETCH(QString, stage);
    QFETCH(bool, older);
    QFETCH(QString, refusal);
    // A name for each row, such as failed-checking-1.backup, so that the files of one row cannot
    // satisfy the checks of another.
    const QString name = QStringLiteral("failed-%1-%2.backup").arg(stage).arg(older);
    // The older backup is made before the hooks are set, so it succeeds.
    const QString target = older ? backup(name) : files.filePath(name);
    const QByteArray before = readFile(target);
    // Proves the starting point: without it, two empty readings would later pass for a backup that
    // was kept.
    QCOMPARE(before.isEmpty(), !older);
    if (stage == QLatin1String("writing")) {
        backend::DatabaseBackup::setSnapshotTakenForTesting([] {
            throw common::APIException(common::APIException::InvalidOperation, QStringLiteral("the disk is full"));
        });
    } else {
        backend::BackupPart::setWrittenForTesting([](const QString& part) {
            // Opened without truncating, so the bytes replace the beginning of the copy and its
            // length stays. The size is checked first, since a shorter file would be wholly
            // replaced.
            QFile file(part);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.size() > 1024);
            file.write(QByteArray(1024, 'x'));
        });
    }
    // Clears both hooks however the test ends. One left set would make the backups of all later
    // tests fail.
    const auto unhook = qScopeGuard([] {
        backend::DatabaseBackup::setSnapshotTakenForTesting({});
        backend::BackupPart::setWrittenForTesting({});
    });
    const QString failure = BackendFixture::refusal([&] { backup(name); });
    QVERIFY2(failure.contains(refusal), qPrintable(failure));
    QCOMPARE(readFile(target), before);
    QCOMPARE(QFileInfo::exists(target), older);
    // Neither the part nor a journal of it.
    QCOMPARE(QDir(files.path()).entryList({name + QStringLiteral(".part*")}, QDir::Files), QStringList());
}

// A copy holds the supercode, PINs, card numbers and operator hashes: 0600
// as the live database, under the common umask 0022 too, also when it
// replaces a file of another mode; a restore still never writes onto a file.
void tst_BackendDatabaseBackup::copiesAreOwnerOnly()
{
    // The umask belongs to the whole process, so the guard puts the old one back. 022 takes away
    // only the writing rights of group and others, and a copy made without care would be readable
    // to all.
    const mode_t umaskBefore = ::umask(022);
    const auto restoreUmask = qScopeGuard([umaskBefore] { ::umask(umaskBefore); });
    const QString fresh = backup(QStringLiteral("owner-only.backup"));
    QCOMPARE(modeOf(fresh), 0600);
    const QString replaced = files.filePath(QStringLiteral("replaced.backup"));
    writeFile(replaced, "older");
    // 0666 less 022 gives 0644. This makes sure that the file starts with a wider mode, so the
    // 0600 below must come from the backup.
    QCOMPARE(modeOf(replaced), 0644);
    backup(QStringLiteral("replaced.backup"));
    QCOMPARE(modeOf(replaced), 0600);
    if (postgres())
        return; // a restore makes a database on the server, no file

    const DatabaseNode made =
        BackendFixture::result(control().restoreDatabaseCopy(fresh, wanted(), fixture.operatorContext()));
    QCOMPARE(modeOf(made.path_), 0600);
    DatabaseNode onto = wanted();
    onto.path_ = files.filePath(QStringLiteral("kept.sqlite"));
    writeFile(onto.path_, "keep me");
    const QString failure = BackendFixture::refusal(
        [&] { BackendFixture::result(control().restoreDatabaseCopy(fresh, onto, fixture.operatorContext())); });
    QVERIFY2(failure.contains(QStringLiteral("already exists")), qPrintable(failure));
    QCOMPARE(readFile(onto.path_), QByteArray("keep me"));
    // The mode is checked with the content: a refused restore may not even have tightened the
    // rights of a file that is not its own.
    QCOMPARE(modeOf(onto.path_), 0644);
}

void tst_BackendDatabaseBackup::passwordGoesOnlyIntoAPrivatePassFile()
{
    // A stand-in pg_dump that records what it was given.
    const QString folder = files.filePath(QStringLiteral("tools"));
    QVERIFY(QDir().mkpath(folder));
    const QString record = files.filePath(QStringLiteral("record.txt"));
    // Writes to the record its arguments, PGPASSWORD or "unset", then the mode, content and path
    // of the password file. It must do so while it runs, as the file is deleted afterwards.
    const QString script =
        QStringLiteral(
            "#!/bin/sh\n"
            "{ echo \"args: $*\"; echo \"PGPASSWORD=${PGPASSWORD:-unset}\";"
            " stat -c 'mode: %a' \"$PGPASSFILE\"; cat \"$PGPASSFILE\"; echo \"file: $PGPASSFILE\"; } > '%1'\n")
            .arg(record);
    const QString tool = QDir(folder).filePath(QStringLiteral("pg_dump"));
    writeFile(tool, script.toUtf8());
    QFile::setPermissions(tool, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    common::DatabaseConnectionData data;
    data.type_ = DatabaseType::PostgreSQL;
    data.path_ = QStringLiteral("db.example.com");
    // Not PostgreSQL's usual port 5432, so a port that is not passed on shows.
    data.port_ = 5433;
    // A colon separates the fields of a password file, so one inside a value must be escaped:
    // vexa:admin becomes vexa\:admin. The password holds a colon and a backslash, which must be
    // doubled.
    data.username_ = QStringLiteral("vexa:admin");
    data.databaseName_ = QStringLiteral("vexa");
    data.password_ = QStringLiteral("s3cr:et\\pw");
    // Set in the test's own environment, which a child inherits. The tool must not see it, since
    // libpq would prefer it to the password file.
    qputenv("PGPASSWORD", "leaked");
    backend::ChildProcesses processes;
    backend::PostgresTools::dump(processes, folder, data, files.filePath(QStringLiteral("out.backup")));
    // Removed at once, before a check can leave the test and pass it on to the later ones.
    qunsetenv("PGPASSWORD");

    const QString recorded = QString::fromUtf8(readFile(record));
    // The first line holds the arguments, which other users of the machine can read in the list of
    // processes.
    QVERIFY2(!recorded.section(QLatin1Char('\n'), 0, 0).contains(QStringLiteral("s3cr")), qPrintable(recorded));
    QVERIFY2(recorded.contains(QStringLiteral("--format=custom")), qPrintable(recorded));
    // Every value quoted in the connection string, so that none reads as another keyword.
    QVERIFY2(
        recorded.contains(QStringLiteral("--dbname=host='db.example.com' dbname='vexa' port=5433 user='vexa:admin'")),
        qPrintable(recorded));
    QVERIFY2(recorded.contains(QStringLiteral("PGPASSWORD=unset")), qPrintable(recorded));
    // libpq ignores a password file that group or others may read, so a wider mode would also
    // break the log-in.
    QVERIFY2(recorded.contains(QStringLiteral("mode: 600")), qPrintable(recorded));
    // The fields are host, port, database, user and password. The asterisk lets the entry serve
    // whatever database the tool connects to.
    QVERIFY2(recorded.contains(QStringLiteral("db.example.com:5433:*:vexa\\:admin:s3cr\\:et\\\\pw")),
             qPrintable(recorded));
    const QString passFile = recorded.section(QStringLiteral("file: "), 1).trimmed();
    // Without a path the next check would pass without having looked at any file.
    QVERIFY(!passFile.isEmpty());
    QVERIFY2(!QFileInfo::exists(passFile), "the password file is gone once the tool has run");
}

void tst_BackendDatabaseBackup::missingOrOlderToolsAreRefused()
{
    QString reason;
    backend::ChildProcesses processes;
    // No installed tools are as new as version 99, so the answer is no folder. A machine without
    // any tools gives the other reason, and both are accepted.
    QCOMPARE(backend::PostgresTools::folderFor(processes, 99, &reason), QString());
    QVERIFY2(reason.contains(QStringLiteral("server runs version 99"))
                 || reason.contains(QStringLiteral("not installed")),
             qPrintable(reason));
    // The text holds the version twice and a further number behind it. The major version is what
    // stands before the first point, here 15.
    QCOMPARE(
        backend::PostgresTools::majorVersionOf(QStringLiteral("pg_dump (PostgreSQL) 15.18 (Debian 15.18-0+deb12u1)")),
        15);
    QCOMPARE(BackendFixture::result(control().getBackupUnavailableReason()), QString());

    // Without the tools a PostgreSQL database says why and refuses; SQLite needs none.
    backend::PostgresTools::setSearchFoldersForTesting(QStringList{files.filePath(QStringLiteral("empty"))});
    const auto restore = qScopeGuard([] { backend::PostgresTools::setSearchFoldersForTesting(std::nullopt); });
    const QString missing = QStringLiteral("The PostgreSQL client tools (pg_dump, pg_restore) are not installed.");
    QCOMPARE(BackendFixture::result(control().getBackupUnavailableReason()), postgres() ? missing : QString());
    const QString target = files.filePath(QStringLiteral("without-tools.backup"));
    const QString failure = BackendFixture::refusal(
        [&] { BackendFixture::run(control().backupDatabase(target, fixture.operatorContext())); });
    QCOMPARE(failure, postgres() ? missing : QString());
    // SQLite must not only give no reason but also make the backup while the tools are missing.
    QCOMPARE(QFileInfo::exists(target), !postgres());
}

void tst_BackendDatabaseBackup::aBackupWaitingForALockedTable_data()
{
    QTest::addColumn<WaitEnds>("ends");
    QTest::addColumn<bool>("wrapped"); // pg_dump reached through a wrapper that runs it as its child
    QTest::addColumn<QString>("refusal");
    // The whole sentence for the program's end, so that a pg_dump failing by itself cannot pass
    // for one that was stopped.
    const QString stopped = QStringLiteral("The program ends: pg_dump was stopped.");
    QTest::newRow("the program ends") << WaitEnds::ProgramEnds << false << stopped;
    QTest::newRow("the program ends a wrapper's pg_dump") << WaitEnds::ProgramEnds << true << stopped;
    QTest::newRow("the server ends pg_dump's session") << WaitEnds::ServerEndsTheTool << false << "pg_dump failed";
    // An empty refusal means that the backup must succeed.
    QTest::newRow("the other session lets go") << WaitEnds::LockGoes << false << "";
    QTest::newRow("the other session lets a wrapper's pg_dump go") << WaitEnds::LockGoes << true << "";
}

// Another session holds the events' table, which pg_dump waits for. The
// program's end stops pg_dump there, as it stops pg_dump failing or finishing
// by itself: no pg_dump is left, nor its wait on the server, nor a part file,
// the old backup stays unless the new one was made, and the log names the
// backup that the end left unmade.
void tst_BackendDatabaseBackup::aBackupWaitingForALockedTable()
{
    if (!postgres())
        QSKIP("Only a PostgreSQL backup runs a tool.");
    QFETCH(WaitEnds, ends);
    QFETCH(bool, wrapped);
    QFETCH(QString, refusal);
    const QString realDump = files.filePath(QStringLiteral("real-pg_dump-%1.pid").arg(int(ends)));
    std::optional<QString> folder;
    if (wrapped) {
        folder = wrapperFolder(realDump);
        // A failed check inside wrapperFolder does not leave this function, so it is asked for
        // here.
        if (QTest::currentTestFailed())
            return;
    }
    backend::PostgresTools::setSearchFoldersForTesting(folder ? std::optional<QStringList>(QStringList{*folder})
                                                              : std::nullopt);
    const auto restoreFolders = qScopeGuard([] { backend::PostgresTools::setSearchFoldersForTesting(std::nullopt); });
    // Made with the same tools and before the table is locked: it proves that they work and gives
    // the old backup to compare with.
    const QString target = backup(QStringLiteral("locked-%1-%2.backup").arg(int(ends)).arg(wrapped));
    const QByteArray old = readFile(target);
    storePair(store(), 9000 + int(ends)); // in a new backup only
    // A backend of its own, since the end cannot be taken back and the fixture's must go on
    // serving the other tests.
    const auto program = backendOn(BackendFixture::result(control().getDatabaseConnection()));

    const QString holderName = QStringLiteral("backup-test-holder");
    // Declared before the connection, so it runs after the connection object is destroyed, as
    // removeDatabase requires.
    const auto closeHolder = qScopeGuard([&] { QSqlDatabase::removeDatabase(holderName); });
    QSqlDatabase holder = common::DatabaseConnectionStore::open(fixture.database().data(), holderName);
    QVERIFY(holder.transaction());
    // This mode conflicts even with the light lock that pg_dump takes for reading, so pg_dump
    // waits until this transaction ends.
    QVERIFY(QSqlQuery(holder).exec(QStringLiteral("LOCK TABLE e_event IN ACCESS EXCLUSIVE MODE")));
    LogCapture log;
    const auto task = program->databaseControl()->backupDatabase(target, fixture.operatorContext());
    // Returns while the task runs on the workers, which leaves this thread free to bring about the
    // end of the wait.
    task->runUnmanaged();
    // Nothing is ended before pg_dump really waits on the server. Acting earlier would meet a tool
    // that is still starting, which is another case.
    QTRY_VERIFY_WITH_TIMEOUT(StoreTestDatabase::lockAwaited(holder), 60000);
    const QList<qint64> dumps = childrenNamed(QStringLiteral("pg_dump"));
    // With a wrapper this is the script, which bears the same name; the real tool is the script's
    // child and is read from its file below.
    QCOMPARE(dumps.size(), 1);

    if (ends == WaitEnds::ProgramEnds) {
        program->setShutdownDeadline(QDeadlineTimer(common::ProgramEnd::BoundMs));
    } else if (ends == WaitEnds::ServerEndsTheTool) {
        // Sent over the session that holds the lock, which stays held, so pg_dump can only fail
        // and not go on.
        QVERIFY(QSqlQuery(holder).exec(QStringLiteral(
            "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = 'pg_dump'")));
    } else {
        QVERIFY(holder.rollback());
    }
    const QString failure = refusalOnceEnded(task);
    QVERIFY2(refusal.isEmpty() ? failure.isEmpty() : failure.contains(refusal), qPrintable(failure));
    // Asked once and without waiting: the task may not end before its tool has.
    QVERIFY2(processGone(dumps.first()), "pg_dump is gone");
    if (wrapped) {
        const qint64 real = readFile(realDump).trimmed().toLongLong();
        // An id of 0 would make processGone look at no process at all and report it gone.
        QVERIFY(real > 0);
        // Not a child of the backend, so the task's end does not prove its end, and it is given
        // some time.
        QTRY_VERIFY2_WITH_TIMEOUT(processGone(real), "the pg_dump the wrapper ran is gone", 30000);
    }
    // The server notices a lost client on its own time, so the waiting session may outlast the
    // process for a moment.
    QTRY_VERIFY_WITH_TIMEOUT(!StoreTestDatabase::lockAwaited(holder), 30000);
    QVERIFY(!QFileInfo::exists(backend::BackupPart::of(target)));
    // The pair stored after the old backup makes a new one differ, so equal content means that the
    // old one was kept.
    QCOMPARE(readFile(target) == old, ends != WaitEnds::LockGoes);
    const QString unmade = QStringLiteral("The program ends: the backup to %1 is not made.").arg(target);
    QCOMPARE(log.containing(unmade).size(), ends == WaitEnds::ProgramEnds ? 1 : 0);
    if (ends == WaitEnds::ProgramEnds) {
        // Once the end has begun, a further backup is refused before a process is started, which
        // the other wording shows.
        const QString again = BackendFixture::refusal([&] {
            BackendFixture::run(program->databaseControl()->backupDatabase(target, fixture.operatorContext()));
        });
        QVERIFY2(again.contains(QStringLiteral("The program ends: pg_dump was not started.")), qPrintable(again));
    }
}

void tst_BackendDatabaseBackup::theEndStopsARestoreAndDropsItsDatabase_data()
{
    QTest::addColumn<QString>("onTerm"); // what the stand-in does on SIGTERM, in sh
    QTest::newRow("a tool that ends on SIGTERM") << "";
    // A signal ignored in the shell stays ignored after exec, so the sleep that replaces the shell
    // is deaf to SIGTERM as well.
    QTest::newRow("a tool that ignores SIGTERM") << "trap '' TERM";
}

// A restore whose pg_restore still runs at the program's end: a stand-in
// that waits, since nothing holds a new database back. It is stopped, by
// SIGKILL when SIGTERM does not end it, the database the restore made goes,
// no connection is saved, and the log names the restore that the end left
// unmade.
void tst_BackendDatabaseBackup::theEndStopsARestoreAndDropsItsDatabase()
{
    if (!postgres())
        QSKIP("Only a PostgreSQL restore runs a tool.");
    QFETCH(QString, onTerm);
    // Made with the real tools, before the search is turned to the folder below.
    const QString source = backup(QStringLiteral("restored-at-the-end.backup"));
    backend::ChildProcesses processes;
    QString reason;
    const QString tools = backend::PostgresTools::folderFor(processes, 0, &reason);
    QVERIFY2(!tools.isEmpty(), qPrintable(reason));
    // A folder for each row, since the link to pg_dump cannot be made twice in the same one.
    const QString folder =
        files.filePath(onTerm.isEmpty() ? QStringLiteral("waiting-tools") : QStringLiteral("deaf-tools"));
    const QString started = QDir(folder).filePath(QStringLiteral("pg_restore.pid"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(
        QFile::link(QDir(tools).filePath(QStringLiteral("pg_dump")), QDir(folder).filePath(QStringLiteral("pg_dump"))));
    // A call with --list goes to the real tool, so the archive still passes its check. Any other
    // call writes its id and waits. The exec keeps that id for sleep, so the id in the file is
    // that of the process to be stopped.
    const QString script = QStringLiteral("#!/bin/sh\n"
                                          "[ \"$1\" = --list ] && exec '%1' \"$@\"\n"
                                          "%3\n"
                                          "echo $$ > '%2'\n"
                                          "exec sleep 600\n")
                               .arg(QDir(tools).filePath(QStringLiteral("pg_restore")), started, onTerm);
    const QString restoreTool = QDir(folder).filePath(QStringLiteral("pg_restore"));
    writeFile(restoreTool, script.toUtf8());
    QFile::setPermissions(restoreTool, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    backend::PostgresTools::setSearchFoldersForTesting(QStringList{folder});
    const auto restoreFolders = qScopeGuard([] { backend::PostgresTools::setSearchFoldersForTesting(std::nullopt); });

    const auto program = backendOn(BackendFixture::result(control().getDatabaseConnection()));
    const QString name = newDatabaseName();
    // Listed before the restore starts, so that cleanupTestCase drops the database even when a
    // check below fails.
    madeDatabases << name;
    const auto savedBefore = common::DatabaseHelper::getRecentDatabaseConnections().size();
    LogCapture log;
    const auto task = program->databaseControl()->restoreDatabaseCopy(source, wanted(name), fixture.operatorContext());
    task->runUnmanaged();
    // Waits for content and not just for the file, which the shell creates before it writes the
    // id.
    QTRY_VERIFY_WITH_TIMEOUT(!readFile(started).isEmpty(), 60000);
    const qint64 pid = readFile(started).trimmed().toLongLong();
    QVERIFY(!processGone(pid));
    // The database is there while the tool runs, so its absence below means that it was dropped
    // and not that it was never made.
    QVERIFY(databaseExists(fixture.database().data(), name));

    // Begins the end with its full time, which must suffice for stopping the tool, even by
    // SIGKILL, and for dropping the database.
    program->setShutdownDeadline(QDeadlineTimer(common::ProgramEnd::BoundMs));
    const QString failure = refusalOnceEnded(task);
    QVERIFY2(failure.contains(QStringLiteral("The program ends: pg_restore was stopped.")), qPrintable(failure));
    QVERIFY2(processGone(pid), "pg_restore is gone");
    QVERIFY2(!databaseExists(fixture.database().data(), name), "the restore's database is gone");
    QCOMPARE(common::DatabaseHelper::getRecentDatabaseConnections().size(), savedBefore);
    QCOMPARE(log.containing(QStringLiteral("The program ends: the restore of %1 into the new database %2 is not made.")
                                .arg(source, name))
                 .size(),
             1);
}

// Creates the application object whose event loop qWaitFor and the QTRY checks turn while they
// wait.
QTEST_MAIN(tst_BackendDatabaseBackup)
#include "tst_BackendDatabaseBackup.moc"
