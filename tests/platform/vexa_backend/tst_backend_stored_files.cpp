// Stored files and user photos: bytes come back exactly as stored, ids that
// name nothing give nothing, a user's photo is the file its photo URL names,
// another process on the same database sees the same files, a database made
// before the table existed gets it, and only live sessions may call.
#include "BackendFixture.h"

#include "sarvik/backend/AuthenticationCoreService.h"
#include "sarvik/backend/DatabaseControlCoreService.h"
#include "sarvik/backend/LifecycleCoreService.h"
#include "sarvik/backend/SqlRunner.h"
#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/backend/StoredFileStore.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/AuthorizatorRegistrar.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IUploadFileService.h"
#include "sarvik/common/IUploadFileServiceAuthorizator.h"
#include "sarvik/common/ITypedAuthorizationSubject.h"
#include "sarvik/db/User.h"

#include <QtTest>

using namespace sarvik;
using common::IUploadFileService;

namespace {

// Needs no members: the typed base takes the authorizator from the registrar and gives it back
// through getAuthorizator().
class UploadFileSubject : public common::ITypedAuthorizationSubject<common::IUploadFileServiceAuthorizator>
{
};

// Since 7 and 256 share no factor, any 256 bytes in a row hold each value once: i = 36 gives 252
// and i = 37 gives 259 % 256 = 3. Zeros and bytes above 127 thus occur all through the content.
QByteArray everyByteValue(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7 % 256);
    return bytes;
}

QUuid store(IUploadFileService& files, const QByteArray& content)
{
    return BackendFixture::result(files.storeFile(content));
}

QByteArray read(IUploadFileService& files, const QUuid& id)
{
    return BackendFixture::result(files.getFile(id));
}

// Saves a user with the given photo URL and returns its id. With ended, the user is removed again
// after the save, and the id still names that past user.
int addUser(backend::StoreEntityService& store, const QString& photoUrl, bool ended = false)
{
    auto user = std::static_pointer_cast<db::User>(store.create(db::EntityType::User));
    user->setDisplayName(QStringLiteral("Ann"));
    user->setPhotoUrl(photoUrl);
    auto set = std::make_shared<common::DataSet>();
    // The tag marks the entities as new and carries their type name, so persistDataSet() creates
    // the user.
    set->addEntities({user}, common::DataSet::createdTag + user->getTypeName());
    store.persistDataSet(set);
    if (ended)
        store.remove(db::EntityType::User, user);
    return user->getId();
}

} // namespace

// Stores, reads and removes files through IUploadFileService on a real backend, with small helpers
// that unwrap the service's results. A file is known only by the id that storing returned. Several
// tests change the ground under the service, by a second runtime, a dropped table, a dropped
// database or an ended session, and then ask again through the same interface.
class tst_BackendStoredFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void bytesComeBackAsStored_data();
    void bytesComeBackAsStored();
    void idsThatNameNothing();
    void removingTakesOnlyThatFile();
    void userPhoto_data();
    void userPhoto();
    void anotherProcessSeesTheSameFiles();
    void olderDatabaseGetsTheTable();
    void droppingTheDatabaseTakesTheFiles();
    void onlyLiveSessionsMayCall();

private:
    // Looked up in the current runtime on each call, so a test can go on using files() after
    // fixture->restart().
    IUploadFileService& files() const { return *fixture->runtime().get<IUploadFileService>(); }

    std::unique_ptr<BackendFixture> fixture;
};

void tst_BackendStoredFiles::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
}

void tst_BackendStoredFiles::cleanup()
{
    fixture.reset();
}

void tst_BackendStoredFiles::bytesComeBackAsStored_data()
{
    QTest::addColumn<QByteArray>("content");
    // The length 12 is given because the content has zero bytes; without it the array would stop
    // at the first one, after 4 bytes.
    QTest::newRow("picture-like bytes with zeros") << QByteArray("\xff\xd8\xff\xe0\0\x10JFIF\0\x01", 12);
    QTest::newRow("every byte value, a megabyte") << everyByteValue(1 << 20);
    QTest::newRow("empty file") << QByteArray();
}

void tst_BackendStoredFiles::bytesComeBackAsStored()
{
    QFETCH(QByteArray, content);
    const QUuid first = store(files(), content);
    const QUuid second = store(files(), content);
    QVERIFY(!first.isNull());
    // The same content stored twice gives two files with ids of their own, so removing one cannot
    // take the other's bytes.
    QVERIFY(first != second);
    const QByteArray back = read(files(), first);
    // The size is compared first, so a cut-off file fails with two numbers; the contents go
    // through QVERIFY, which does not print them.
    QCOMPARE(back.size(), content.size());
    QVERIFY(back == content);
}

void tst_BackendStoredFiles::idsThatNameNothing()
{
    // Both the null id and a well-formed id that was not stored read as empty, without an
    // exception.
    QVERIFY(read(files(), QUuid()).isEmpty());
    QVERIFY(read(files(), QUuid::createUuid()).isEmpty());
    // Removing what is not there counts as done: outcome() must report no refusal, for an unknown
    // id and for the null one.
    QCOMPARE(BackendFixture::outcome([&] { BackendFixture::run(files().removeFile(QUuid::createUuid())); }),
             QString());
    QCOMPARE(BackendFixture::outcome([&] { BackendFixture::run(files().removeFile(QUuid())); }), QString());
}

void tst_BackendStoredFiles::removingTakesOnlyThatFile()
{
    const QUuid kept = store(files(), "kept");
    const QUuid removed = store(files(), "removed");
    BackendFixture::run(files().removeFile(removed));
    QVERIFY(read(files(), removed).isEmpty());
    // Removal goes by id alone, so the neighbour stored just before stays readable.
    QCOMPARE(read(files(), kept), QByteArray("kept"));
}

void tst_BackendStoredFiles::userPhoto_data()
{
    QTest::addColumn<QString>("photoUrl"); // "<stored>" and "<removed>" stand for such a file's id
    QTest::addColumn<bool>("ended");
    QTest::addColumn<QByteArray>("photo");
    QTest::newRow("id with braces") << "{<stored>}" << false << QByteArray("photo");
    QTest::newRow("id without braces") << "<stored>" << false << QByteArray("photo");
    // Ending a user's validity must not take the photo away: past users can still be shown with
    // it.
    QTest::newRow("validity ended") << "<stored>" << true << QByteArray("photo");
    QTest::newRow("no photo") << "" << false << QByteArray();
    // Text that does not parse as an id means no photo, not an error.
    QTest::newRow("not an id") << "photo.jpg" << false << QByteArray();
    QTest::newRow("removed file") << "<removed>" << false << QByteArray();
}

void tst_BackendStoredFiles::userPhoto()
{
    QFETCH(QString, photoUrl);
    QFETCH(bool, ended);
    QFETCH(QByteArray, photo);
    // Written without braces, so the row with braces around the placeholder gets exactly one pair.
    const QString stored = store(files(), "photo").toString(QUuid::WithoutBraces);
    // Gives an id that did name a file once, unlike a random one.
    const QUuid removed = store(files(), "gone");
    BackendFixture::run(files().removeFile(removed));
    // Rows without a placeholder pass through unchanged.
    photoUrl.replace(QLatin1String("<stored>"), stored)
        .replace(QLatin1String("<removed>"), removed.toString(QUuid::WithoutBraces));
    const int user = addUser(*fixture->runtime().store(), photoUrl, ended);
    QCOMPARE(BackendFixture::result(files().getUserImage(user)), photo);
    // An id far above the one just given out names no user, and the answer is again empty.
    QVERIFY(BackendFixture::result(files().getUserImage(user + 1000)).isEmpty());
}

void tst_BackendStoredFiles::anotherProcessSeesTheSameFiles()
{
    const QUuid mine = store(files(), "mine");
    // A second runtime in this process stands in for another workstation: it has its own
    // connection, under the node name "other", to the same database.
    backend::BackendRuntime other;
    BackendFixture::run(other.databaseControl()->setDatabaseConnection(fixture->database().node("other")));
    BackendFixture::run(other.lifecycle()->initialize());
    auto& theirs = *other.get<IUploadFileService>();

    // Checked in both directions, then for removal: a runtime that kept file contents or ids in
    // its own memory would fail one of the three.
    QCOMPARE(read(theirs, mine), QByteArray("mine"));
    const QUuid added = store(theirs, "theirs");
    QCOMPARE(read(files(), added), QByteArray("theirs"));
    BackendFixture::run(theirs.removeFile(mine));
    QVERIFY(read(files(), mine).isEmpty());
}

void tst_BackendStoredFiles::olderDatabaseGetsTheTable()
{
    const QUuid earlier = store(files(), "earlier");
    // Dropping the table leaves the database as it was before files could be stored; the rest of
    // the schema stays.
    backend::SqlRunner::run(fixture->runtime().store()->connections().database(),
                            QStringLiteral("DROP TABLE %1").arg(backend::StoredFileStore::Table));
    fixture->restart();
    // An empty answer, and not an SQL error, shows that the restart has made the table again;
    // storing once more shows that it can be written.
    QVERIFY(read(files(), earlier).isEmpty());
    const QUuid later = store(files(), "later");
    QCOMPARE(read(files(), later), QByteArray("later"));
}

void tst_BackendStoredFiles::droppingTheDatabaseTakesTheFiles()
{
    const QUuid earlier = store(files(), "earlier");
    fixture->runtime().store()->dropDatabase();
    fixture->restart();
    // Asking for the old id is a real check, because the restart leaves a working table to ask.
    QVERIFY(read(files(), earlier).isEmpty());
}

void tst_BackendStoredFiles::onlyLiveSessionsMayCall()
{
    common::AuthorizatorRegistrar registrar(fixture->runtime().store(), fixture->runtime().entityCache());
    // The runtime configures the registrar before the subject joins it and registerAuthorizators()
    // hands out the authorizators; getAuthorizator() is asked after that.
    fixture->runtime().configureAuthorization(registrar);
    UploadFileSubject subject;
    registrar.addSubject(&subject);
    registrar.registerAuthorizators();
    const auto authorizator = subject.getAuthorizator();
    common::CallerContext caller = fixture->operatorContext();
    // A day ahead, so the refusal at the end comes from the logout and not from a context that ran
    // out.
    caller.validUntil = QDateTime::currentDateTimeUtc().addDays(1);
    common::CallerContext forged = caller;
    // Differs from the good caller in the token alone, so the token must be what decides.
    forged.token = QStringLiteral("not-a-session");
    // Turns the two ways to say no into one text: an exception from the authorizator comes through
    // as its own message, and a plain false becomes "refused", which matches neither expected
    // value. For the live session the whole chain of four calls must say yes.
    const auto allowed = [&](const common::CallerContext& context) {
        return BackendFixture::outcome([&] {
            if (!authorizator->storeFile(context, "x") || !authorizator->getFile(context, QUuid())
                || !authorizator->removeFile(context, QUuid()) || !authorizator->getUserImage(context, 1))
                throw common::AccessDeniedException(QStringLiteral("refused"));
        });
    };
    QCOMPARE(allowed(caller), QString());
    const QString refused = QStringLiteral("Authentication required");
    QCOMPARE(allowed(forged), refused);
    BackendFixture::run(fixture->runtime().authentication()->logout(fixture->operatorContext()));
    // The same context that was accepted above is refused once its session is logged out, so the
    // session is looked up at each call.
    QCOMPARE(allowed(caller), refused);
}

QTEST_MAIN(tst_BackendStoredFiles)
#include "tst_backend_stored_files.moc"
