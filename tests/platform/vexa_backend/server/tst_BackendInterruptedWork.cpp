// What a process killed in the middle of its work leaves behind. A photo
// import or a photo saved with the user dialog, killed right after its
// commit, leaves no file that nothing names. A map picture stored by a save
// that never came goes once it is an hour old, when the store opens or the
// maps are read, and every file something names stays. A backup killed while
// it copies, or just before its part replaces the old backup, leaves the old
// backup whole; the next backup removes the part and says so. The child is
// this test run again, stopped at the point that matters and then killed.
#include "BackendFixture.h"
#include "LogCapture.h"
#include "XlsxPackages.h"

#include "sarvik/backend/server/private/BackupPart.h"
#include "sarvik/backend/server/private/ChildProcesses.h"
#include "sarvik/backend/server/private/DatabaseBackup.h"
#include "sarvik/backend/server/DatabaseControlCoreService.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/records/StoredFileStore.h"
#include "sarvik/backend/records/StoredFileSweep.h"
#include "sarvik/backend/store/sql/TransactionManager.h"
#include "sarvik/backend/users/private/UserDialogStore.h"
#include "sarvik/backend/users/private/UserPhotoImport.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/DatabaseConnectionStore.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/db/Map.h"
#include "sarvik/db/ModelDescriptors.h"
#include "sarvik/db/Recording.h"
#include "sarvik/db/User.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cstdio>

using namespace sarvik;
using backend::StoredFileStore;
using backend::StoreEntityService;
using common::DataSet;
using db::EntityType;

namespace {

// Both sides use this constant: killedAt passes it as the first argument and main compares argv[1]
// with it to take the child's branch instead of running the tests.
const char* childArgument = "--work-until-killed";
// The sweep's grace period in milliseconds, the unit the fixture's clock is advanced in. The LL
// makes the product 64-bit. The tests step one second to either side of it, so the exact limit is
// not pinned.
constexpr qint64 graceMs = backend::StoredFileSweep::GraceSeconds * 1000LL;

// Different colours give different bytes, so a replaced photo and its replacement never share
// content here.
QByteArray picture(QColor colour)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A file that cannot be opened gives the same empty result as an empty one, so a caller comparing
// two reads must first check that the old content is not empty.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Says where it stopped and waits for the kill.
[[noreturn]] void stopHere(const QString& line)
{
    // puts adds the line end that canReadLine in the parent waits for. Stdout is a pipe here and
    // therefore buffered, so without the flush the line would stay in the child and the parent
    // would wait for nothing.
    std::puts(qPrintable(line));
    std::fflush(stdout);
    // Returning would let the hook's caller go on and finish the very work that is meant to be cut
    // off. The loop keeps the child stopped however late the kill comes.
    for (;;)
        QThread::sleep(60);
}

// kind, the parent's clock (ms), the connection (type, path, port, user, database), a detail.
int workUntilKilled(const QStringList& arguments)
{
    // The positions must match the list killedAt builds, less the program name and the marker that
    // main cuts off. value() gives an empty string for an index that is absent.
    const QString kind = arguments.value(0);
    // The parent's fixture clock, not the real time: the child's store is fixed to this moment, so
    // an age the parent makes later with advance() counts from the same point.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(arguments.value(1).toLongLong(), Qt::UTC);
    // The password is not among the arguments, so password_ keeps its default in the child.
    common::DatabaseConnectionData data;
    data.type_ = common::DatabaseType(arguments.value(2).toInt());
    data.path_ = arguments.value(3);
    data.port_ = arguments.value(4).toInt();
    data.username_ = arguments.value(5);
    data.databaseName_ = arguments.value(6);
    const QString detail = arguments.value(7);

    if (kind.startsWith(QLatin1String("backup"))) {
        // The hook must be set before backup() starts, as that call runs straight into it. Only
        // "backup-copying" stops at the snapshot; another kind beginning with "backup" stops where
        // the part is about to replace the target.
        const auto stop = [] { stopHere(QStringLiteral("stopped")); };
        if (kind == QLatin1String("backup-copying"))
            backend::DatabaseBackup::setSnapshotTakenForTesting(stop);
        else
            backend::BackupPart::setReplacingForTesting(stop);
        // The detail is the target path here, while for a photo saved with the dialog it is the
        // user's id.
        backend::DatabaseBackup(data, {}, db::ModelDescriptors::getLatestModelDescriptor()->getVersion(),
                                std::make_shared<backend::ChildProcesses>())
            .backup(detail);
        // Reached only if the hook never stopped the child. The process then ends without its
        // line, which killedAt reports as a child that ended without stopping.
        return 1;
    }
    auto store = StoreEntityService::create();
    store->setClock([now] { return now; });
    store->setConnection(data);
    auto files = std::make_shared<StoredFileStore>(store);
    // Only the picture is stored and no map is saved after it. The id goes into the line because
    // the parent has no other way to learn which file to look for.
    if (kind == QLatin1String("map-picture"))
        stopHere(QStringLiteral("stored ") + files->add(picture(Qt::red)).toString(QUuid::WithoutBraces));
    // Right after the save's commit, before anything it does afterwards.
    const auto committed = store->transactions().committed().add([] { stopHere(QStringLiteral("stopped")); });
    // The picture's file name has to match the display name the test gave its user, Ann, for the
    // import to change that user's photo.
    if (kind == QLatin1String("photo-import")) {
        backend::UserPhotoImport(store, files)
            .import(xlsxpackages::zipOf({{QStringLiteral("Ann.png"), picture(Qt::blue)}}));
    } else {
        // The change is made from a clone, so the object the store handed out is not the one put
        // into the change set.
        auto user = std::static_pointer_cast<db::User>(
            store->getById(EntityType::User, detail.toInt(), common::EntityQueryMethod::Current)->clone());
        // The tag carries both the kind of change and the type; addUser uses createdTag in the
        // same place for a new user. The photo's bytes travel beside the set, not in it.
        auto changes = std::make_shared<DataSet>();
        changes->addEntities({user}, DataSet::updatedTag + db::User::typeName);
        backend::UserDialogStore(store, files).save(changes, picture(Qt::blue));
    }
    return 1;
}

} // namespace

// The parent prepares records through its fixture, lets killedAt cut a child off while it works on
// the same database, then checks what is left through its own store. A separate process is needed
// because an exception or an early return would still run destructors, which could roll back or
// tidy up.
class tst_BackendInterruptedWork : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aPhotoSaveKilledAfterItsCommitLeavesNoUnnamedFile_data();
    void aPhotoSaveKilledAfterItsCommitLeavesNoUnnamedFile();
    void aPictureWhoseMapSaveNeverCameGoesWhenAnHourOld_data();
    void aPictureWhoseMapSaveNeverCameGoesWhenAnHourOld();
    void theSweepKeepsWhatSomethingNames_data();
    void theSweepKeepsWhatSomethingNames();
    void aKilledBackupKeepsTheOldOneAndTheNextRemovesItsPart_data();
    void aKilledBackupKeepsTheOldOneAndTheNextRemovesItsPart();
    void theLogLeftBesideAPartGoesWithIt();

private:
    // Asks the fixture on each call, so a test holds no store reference of its own across
    // fixture->restart().
    StoreEntityService& store() const { return *fixture->runtime().store(); }
    bool stored(const QUuid& id) const { return StoredFileStore(fixture->runtime().store()).contains(id); }
    QUuid storeFile(const QByteArray& content) const
    {
        return StoredFileStore(fixture->runtime().store()).add(content);
    }
    int storedFileCount() const;
    int addUser(const QString& name, const QString& photoUrl, bool ended = false) const;
    int userCountIn(const QString& sqliteFile) const;
    // Runs the child until it stops where kind says, then kills it; the line it stopped with.
    QString killedAt(const QString& kind, const QString& detail = QString()) const;

    std::unique_ptr<BackendFixture> fixture;
};

void tst_BackendInterruptedWork::init()
{
    // Qt calls init before every data row as well as every test, so each row starts with its own
    // fixture and exact file counts do not depend on earlier rows.
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
}

void tst_BackendInterruptedWork::cleanup()
{
    // Runs after a failed check too, so one failing row does not hand its fixture to the next.
    fixture.reset();
}

// Counts the table's rows directly, which also finds a leftover file whose id the test does not
// know. A result without a row gives -1, so it cannot pass for an empty table.
int tst_BackendInterruptedWork::storedFileCount() const
{
    QSqlQuery query = backend::SqlRunner::run(store().connections().database(),
                                              QStringLiteral("SELECT COUNT(*) FROM %1").arg(StoredFileStore::Table));
    return query.next() ? query.value(0).toInt() : -1;
}

// The user is persisted first and removed afterwards when ended is set, so the record has existed
// with its photo before it ends. The id is read after the save and can be handed to a child as
// text.
int tst_BackendInterruptedWork::addUser(const QString& name, const QString& photoUrl, bool ended) const
{
    auto user = std::static_pointer_cast<db::User>(store().create(EntityType::User));
    user->setDisplayName(name);
    user->setPhotoUrl(photoUrl);
    auto set = std::make_shared<DataSet>();
    set->addEntities({user}, DataSet::createdTag + db::User::typeName);
    store().persistDataSet(set);
    if (ended)
        store().remove(EntityType::User, user);
    return user->getId();
}

// Reads a backup as a plain SQLite database, so callers skip it on PostgreSQL. A file that does
// not open or has no such table gives -1, which matches no expected count.
int tst_BackendInterruptedWork::userCountIn(const QString& sqliteFile) const
{
    common::DatabaseConnectionData data;
    data.path_ = sqliteFile;
    int count = -1;
    {
        // The inner block destroys the query and the connection handle before removeDatabase; Qt
        // warns that a connection is still in use if either is alive then.
        QSqlDatabase db = common::DatabaseConnectionStore::open(data, QStringLiteral("interrupted-work-copy"));
        QSqlQuery query(db);
        if (query.exec(QStringLiteral("SELECT COUNT(*) FROM e_user")) && query.next())
            count = query.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("interrupted-work-copy"));
    return count;
}

QString tst_BackendInterruptedWork::killedAt(const QString& kind, const QString& detail) const
{
    const auto data = fixture->database().data();
    QProcess child;
    // The child's error output goes to the test's own, where it can be read, while its standard
    // output stays a pipe for the line awaited below.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The same executable is started again. An empty detail is still passed, so the number of
    // arguments stays the same for every kind.
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(childArgument), kind, QString::number(fixture->now().toMSecsSinceEpoch()),
                 QString::number(int(data.type_)), data.path_, QString::number(data.port_), data.username_,
                 data.databaseName_, detail});
    if (!child.waitForStarted())
        return QStringLiteral("the child did not start");
    QString line;
    // Both stop lines, "stopped" and "stored <id>", begin with "st"; other output on the pipe is
    // read and skipped. The empty start value makes the loop read at least once.
    while (!line.startsWith(QLatin1String("st"))) {
        // Data may arrive in pieces, so it waits until a whole line is there. The wait fails after
        // 60 seconds without new data or when the child has ended, and the returned text then
        // fails the caller's comparison.
        while (!child.canReadLine()) {
            if (!child.waitForReadyRead(60000))
                return QStringLiteral("the child ended without stopping");
        }
        line = QString::fromUtf8(child.readLine().trimmed());
    }
    child.kill(); // SIGKILL: no rollback, no cleanup
    // The kill only asks for the end. Waiting for it lets the system release the child's locks and
    // open files before the parent uses the database or starts another backup.
    child.waitForFinished(10000);
    return line;
}

void tst_BackendInterruptedWork::aPhotoSaveKilledAfterItsCommitLeavesNoUnnamedFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("photo import") << "photo-import";
    QTest::newRow("user dialog") << "dialog-photo";
}

void tst_BackendInterruptedWork::aPhotoSaveKilledAfterItsCommitLeavesNoUnnamedFile()
{
    QFETCH(QString, kind);
    const QUuid old = storeFile(picture(Qt::gray));
    // The photo import finds Ann by name and ignores the id passed below; the dialog save looks
    // her up by that id.
    const int ann = addUser(QStringLiteral("Ann"), old.toString(QUuid::WithoutBraces));
    QCOMPARE(killedAt(kind, QString::number(ann)), QStringLiteral("stopped"));

    const auto user =
        std::static_pointer_cast<db::User>(store().getById(EntityType::User, ann, common::EntityQueryMethod::Current));
    // fromString gives a null id for text that is no UUID, so an emptied address fails the next
    // check just as an unchanged one does.
    const QUuid photo = QUuid::fromString(user->getPhotoUrl());
    QVERIFY2(!photo.isNull() && photo != old, "the save was committed");
    QVERIFY(stored(photo));
    QVERIFY2(!stored(old), "the replaced photo went with the commit");
    // One file in all: the new photo. This also catches a stray file beyond the two ids known
    // here.
    QCOMPARE(storedFileCount(), 1);
}

void tst_BackendInterruptedWork::aPictureWhoseMapSaveNeverCameGoesWhenAnHourOld_data()
{
    QTest::addColumn<bool>("whenTheMapsAreRead");
    QTest::newRow("when the store opens") << false;
    QTest::newRow("when the maps are read") << true;
}

void tst_BackendInterruptedWork::aPictureWhoseMapSaveNeverCameGoesWhenAnHourOld()
{
    QFETCH(bool, whenTheMapsAreRead);
    // What an older version left behind has no time of its own.
    const QUuid older = QUuid::createUuid();
    // Written with plain SQL because StoredFileStore::add would not produce such a row. It has to
    // survive the first opening below and still go together with the child's picture an hour
    // later.
    backend::SqlRunner::run(
        store().connections().database(),
        QStringLiteral("INSERT INTO %1 (file_id, content) VALUES (?, ?)").arg(StoredFileStore::Table),
        {older.toString(QUuid::WithoutBraces), QByteArray("older")});
    // The map dialog stores the picture, then saves the map naming it: killed in between.
    const QString line = killedAt(QStringLiteral("map-picture"));
    QVERIFY2(line.startsWith(QLatin1String("stored ")), qPrintable(line));
    // Skips the seven characters of "stored ", which leaves the bare id.
    const QUuid picture = QUuid::fromString(line.mid(7));

    // Another workstation's save may still be coming: both stay for an hour.
    fixture->restart();
    QVERIFY(stored(picture));
    QVERIFY(stored(older));

    // The log is captured only from here, after the first restart, so the messages counted below
    // belong to the second sweep alone.
    fixture->advance(graceMs + 1000);
    LogCapture log;
    // Reading the page has to trigger the sweep on the running backend; the other row gets it from
    // opening the store again.
    if (whenTheMapsAreRead)
        BackendFixture::result(fixture->runtime().get<common::IMonitorAPIService>()->getDataForDoorsAndMapsPage());
    else
        fixture->restart();
    QVERIFY(!stored(picture));
    QVERIFY(!stored(older));
    QCOMPARE(storedFileCount(), 0);
    // One message covers the whole sweep, with 2 for the child's picture and the older row, and it
    // is also expected to name the picture's id.
    QCOMPARE(log.containing(QStringLiteral("Removed the stored files that nothing names (2)")).size(), 1);
    QCOMPARE(log.containing(picture.toString(QUuid::WithoutBraces)).size(), 1);
}

void tst_BackendInterruptedWork::theSweepKeepsWhatSomethingNames_data()
{
    QTest::addColumn<QString>("namer");
    QTest::addColumn<qint64>("ageMs");
    QTest::addColumn<bool>("kept");
    // Files are stored under the lower-case id without braces, so a plain text comparison with
    // this map's address would miss it and the sweep would remove a picture in use.
    QTest::newRow("a map, the id in braces and upper case") << "map" << graceMs + 1000 << true;
    QTest::newRow("a user's photo") << "user" << graceMs + 1000 << true;
    QTest::newRow("the photo of a user who ended") << "ended user" << graceMs + 1000 << true;
    QTest::newRow("a recording's snapshot") << "recording" << graceMs + 1000 << true;
    // This row and the next differ only in age: with an hour of 3600 seconds they stand at 3599
    // and 3601, one second on either side of the limit.
    QTest::newRow("nothing, stored within the hour") << "" << graceMs - 1000 << true;
    QTest::newRow("nothing, stored over an hour ago") << "" << graceMs + 1000 << false;
}

void tst_BackendInterruptedWork::theSweepKeepsWhatSomethingNames()
{
    QFETCH(QString, namer);
    QFETCH(qint64, ageMs);
    QFETCH(bool, kept);
    const QUuid id = storeFile("named");
    const QString text = id.toString(QUuid::WithoutBraces);
    if (namer == QLatin1String("map")) {
        auto map = std::static_pointer_cast<db::Map>(store().create(EntityType::Map));
        map->setName(QStringLiteral("Ground floor"));
        map->setImageUrl(id.toString(QUuid::WithBraces).toUpper());
        store().persist(EntityType::Map, map);
    } else if (namer == QLatin1String("recording")) {
        auto recording = std::static_pointer_cast<db::Recording>(store().create(EntityType::Recording));
        recording->setEventId(1);
        // The id is the recording's whole content here, unlike the map and the user, which name it
        // in an address field.
        recording->setContent(text);
        store().persist(EntityType::Recording, recording);
    } else if (!namer.isEmpty()) {
        addUser(QStringLiteral("Ann"), text, namer == QLatin1String("ended user"));
    }
    // The clock moves first, because the sweep that decides runs while the restart opens the
    // store.
    fixture->advance(ageMs);
    fixture->restart();
    QCOMPARE(stored(id), kept);
}

void tst_BackendInterruptedWork::aKilledBackupKeepsTheOldOneAndTheNextRemovesItsPart_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("killed while it copies") << "backup-copying";
    QTest::newRow("killed as its part would replace the old backup") << "backup-replacing";
}

void tst_BackendInterruptedWork::aKilledBackupKeepsTheOldOneAndTheNextRemovesItsPart()
{
    QFETCH(QString, kind);
    auto& control = *fixture->runtime().databaseControl();
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("vexa.backup"));
    const QString part = backend::BackupPart::of(target);
    BackendFixture::run(control.backupDatabase(target, fixture->operatorContext()));
    // The exact bytes serve twice: they must be unchanged after the kill and changed after the
    // next backup.
    const QByteArray old = readFile(target);
    QVERIFY(!old.isEmpty());
    // A PostgreSQL backup cannot be opened as SQLite, so the count is taken and compared for
    // SQLite only and the 0 is not used.
    const int usersBefore = StoreTestDatabase::postgres() ? 0 : userCountIn(target);
    // The extra user makes the next backup differ from the old one, by content and by one user.
    addUser(QStringLiteral("Added later"), QString());

    QCOMPARE(killedAt(kind, target), QStringLiteral("stopped"));
    QVERIFY2(readFile(target) == old, "the old backup is whole");
    // The part shows that the child was cut off in the middle; without it an untouched old backup
    // would prove little.
    QVERIFY(QFileInfo::exists(part));

    LogCapture log;
    BackendFixture::run(control.backupDatabase(target, fixture->operatorContext()));
    QCOMPARE(log.containing(QStringLiteral("Removed %1 that an earlier, unfinished backup left.").arg(part)).size(), 1);
    QVERIFY(!QFileInfo::exists(part));
    QVERIFY(readFile(target) != old);
    if (!StoreTestDatabase::postgres())
        QCOMPARE(userCountIn(target), usersBefore + 1);
    // The backup must be the only file left, which also rules out journals or logs that SQLite
    // keeps beside a database.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("vexa.backup")});
}

// A backup killed while SQLite turned its copy's journal off leaves the
// copy's write-ahead log beside the part; the next backup removes it before
// SQLite opens a new copy there.
void tst_BackendInterruptedWork::theLogLeftBesideAPartGoesWithIt()
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("vexa.backup"));
    const QString log = backend::BackupPart::of(target) + QStringLiteral("-wal");
    {
        common::DatabaseConnectionData other;
        other.path_ = folder.filePath(QStringLiteral("other.db"));
        QSqlDatabase db = common::DatabaseConnectionStore::open(other, QStringLiteral("interrupted-work-other"));
        QSqlQuery query(db);
        // The order matters: write-ahead logging is on and automatic checkpoints are off before
        // anything is written, so the 100000-byte blob stays in the log instead of moving to the
        // database file.
        for (const char* sql : {"PRAGMA journal_mode = WAL", "PRAGMA wal_autocheckpoint = 0",
                                "CREATE TABLE e_user (id INTEGER PRIMARY KEY, junk BLOB)",
                                "INSERT INTO e_user (junk) VALUES (zeroblob(100000))"})
            QVERIFY2(query.exec(QString::fromLatin1(sql)), sql);
        // Copied while the connection is open, since SQLite checkpoints and deletes the log when
        // the last connection closes.
        QVERIFY(QFile::copy(other.path_ + QStringLiteral("-wal"), log));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("interrupted-work-other"));
    // Makes sure the planted log really holds the blob's pages and is not an empty file.
    QVERIFY(QFileInfo(log).size() > 100000);
    addUser(QStringLiteral("Ann"), QString());

    LogCapture messages;
    BackendFixture::run(fixture->runtime().databaseControl()->backupDatabase(target, fixture->operatorContext()));
    QCOMPARE(messages.containing(QStringLiteral("Removed %1 that an earlier, unfinished backup left.").arg(log)).size(),
             1);
    QVERIFY(!QFileInfo::exists(log));
    if (!StoreTestDatabase::postgres())
        QCOMPARE(userCountIn(target), 1); // the database's one user, not the log's
}

int main(int argc, char** argv)
{
    // Has to come before qExec, which would take the marker for an unknown test option. This
    // branch is why main is written out instead of using QTEST_MAIN; mid(2) drops the program name
    // and the marker.
    if (argc >= 3 && qstrcmp(argv[1], childArgument) == 0) {
        QCoreApplication app(argc, argv);
        return workUntilKilled(app.arguments().mid(2));
    }
    QGuiApplication app(argc, argv);
    tst_BackendInterruptedWork test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_BackendInterruptedWork.moc"
