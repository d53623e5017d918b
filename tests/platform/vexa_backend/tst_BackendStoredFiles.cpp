// Stored files and user photos: bytes come back exactly as stored, ids that
// name nothing give nothing, a user's photo is the file its photo URL names
// and is served only when it is a picture, files above the size limit are
// refused, another process on the same database sees the same files, a
// database made before the table existed gets it, and each call is allowed
// by the page of the record that holds the file.
#include "BackendFixture.h"

#include "sarvik/backend/sessions/AuthenticationCoreService.h"
#include "sarvik/backend/server/DatabaseControlCoreService.h"
#include "sarvik/backend/server/LifecycleCoreService.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/records/StoredFileStore.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/AuthorizatorRegistrar.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IUploadFileService.h"
#include "sarvik/common/IUploadFileServiceAuthorizator.h"
#include "sarvik/common/ITypedAuthorizationSubject.h"
#include "sarvik/db/Map.h"
#include "sarvik/db/User.h"

#include <QBuffer>
#include <QImage>
#include <QSqlQuery>
#include <QtEndian>
#include <QtTest>

using namespace sarvik;
using common::IUploadFileService;

namespace {

// Adds nothing to its base; it is the place where the registrar puts the authorizator, which
// backendAuthorizator() then takes out.
class UploadFileSubject : public common::ITypedAuthorizationSubject<common::IUploadFileServiceAuthorizator>
{
};

// As 7 and 256 have no common factor, each run of 256 bytes holds every value once, in a mixed
// order: 0, 7, 14, and at index 37 the value 259 % 256 = 3.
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

// Encodes a small image in memory. The tests compare the encoded bytes, not pixels, so a lossy
// format such as JPEG does no harm.
QByteArray picture(const char* format)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A BMP header that claims 100,000 x 100,000 pixels, with no pixels after it.
QByteArray hugeBitmapHeader()
{
    // The 14-byte file header and the 40-byte info header make 54 bytes. The file size and the
    // offset of the pixels are therefore both 54: the pixels would start just where the file ends.
    QByteArray bytes(54, '\0');
    // BMP fields are little-endian, and offsets such as 2 and 10 are not multiples of four, so the
    // value is written through a byte pointer.
    const auto put = [&](int offset, quint32 value) { qToLittleEndian(value, bytes.data() + offset); };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, 54);
    put(10, 54);
    put(14, 40);
    // 100,000 by 100,000 at 3 bytes a pixel would take 30 GB once decoded, so a reader must not
    // reserve memory on the header's word.
    put(18, 100000);
    put(22, 100000);
    put(26, 1 | (24 << 16)); // one plane, 24 bits per pixel
    return bytes;
}

// Stores the photo URL exactly as given, so a test can try different spellings of an id.
int addUser(backend::StoreEntityService& store, const QString& photoUrl, bool ended = false)
{
    auto user = std::static_pointer_cast<db::User>(store.create(db::EntityType::User));
    user->setDisplayName(QStringLiteral("Ann"));
    user->setPhotoUrl(photoUrl);
    auto set = std::make_shared<common::DataSet>();
    set->addEntities({user}, common::DataSet::createdTag + user->getTypeName());
    store.persistDataSet(set);
    // The user must be persisted before he can be removed. Removing ends his validity, and the
    // tests expect his photo to be served still.
    if (ended)
        store.remove(db::EntityType::User, user);
    return user->getId();
}

int addMap(backend::StoreEntityService& store, const QString& imageUrl)
{
    auto map = std::static_pointer_cast<db::Map>(store.create(db::EntityType::Map));
    map->setName(QStringLiteral("Ground floor"));
    map->setImageUrl(imageUrl);
    auto set = std::make_shared<common::DataSet>();
    set->addEntities({map}, common::DataSet::createdTag + map->getTypeName());
    store.persistDataSet(set);
    return map->getId();
}

// Counts in the table itself, not through the service, so that a row left behind by a refused file
// would be noticed. The -1 for a query without a row cannot be taken for a count.
int storedFileCount(backend::StoreEntityService& store)
{
    QSqlQuery query = backend::SqlRunner::run(
        store.connections().database(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(backend::StoredFileStore::Table));
    return query.next() ? query.value(0).toInt() : -1;
}

} // namespace

// QtTest calls init() and cleanup() around each test and each data row, so every row has its own
// backend and no files, users or sessions carry over.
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
    void sizeLimit_data();
    void sizeLimit();
    void anotherProcessSeesTheSameFiles();
    void olderDatabaseGetsTheTable();
    void droppingTheDatabaseTakesTheFiles();
    void onlyLiveSessionsMayCall();
    void eachFileUnderItsRecordsPage_data();
    void eachFileUnderItsRecordsPage();

private:
    std::shared_ptr<common::IUploadFileServiceAuthorizator> backendAuthorizator();

    IUploadFileService& files() const { return *fixture->runtime().get<IUploadFileService>(); }

    std::unique_ptr<BackendFixture> fixture;
    // Kept as a member so that it outlives backendAuthorizator(), whose result the tests go on
    // calling.
    std::unique_ptr<common::AuthorizatorRegistrar> registrar;
    UploadFileSubject subject;
};

void tst_BackendStoredFiles::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
}

void tst_BackendStoredFiles::cleanup()
{
    // The registrar was built on the store and the entity cache of the fixture's runtime, so it
    // goes before the fixture does.
    registrar.reset();
    fixture.reset();
}

// The checks the facades make, with the backend's own rules.
std::shared_ptr<common::IUploadFileServiceAuthorizator> tst_BackendStoredFiles::backendAuthorizator()
{
    // A second call within one test would replace the registrar behind the authorizator handed out
    // earlier.
    registrar =
        std::make_unique<common::AuthorizatorRegistrar>(fixture->runtime().store(), fixture->runtime().entityCache());
    fixture->runtime().configureAuthorization(*registrar);
    // The subject has to be added before registerAuthorizators(), and its authorizator may be
    // fetched only after that.
    registrar->addSubject(&subject);
    registrar->registerAuthorizators();
    return subject.getAuthorizator();
}

void tst_BackendStoredFiles::bytesComeBackAsStored_data()
{
    QTest::addColumn<QByteArray>("content");
    // The length is given because the content has zero bytes; without it the array would end at
    // the first one, after four bytes.
    QTest::newRow("picture-like bytes with zeros") << QByteArray("\xff\xd8\xff\xe0\0\x10JFIF\0\x01", 12);
    QTest::newRow("every byte value, a megabyte") << everyByteValue(1 << 20);
    QTest::newRow("empty file") << QByteArray();
}

void tst_BackendStoredFiles::bytesComeBackAsStored()
{
    QFETCH(QByteArray, content);
    const QUuid first = store(files(), content);
    // The same content stored again must get an id of its own, or removing one file would take the
    // other with it.
    const QUuid second = store(files(), content);
    QVERIFY(!first.isNull());
    QVERIFY(first != second);
    const QByteArray back = read(files(), first);
    // On a failure this prints both sizes, while the check of the content below says only that the
    // bytes differ.
    QCOMPARE(back.size(), content.size());
    QVERIFY(back == content);
}

void tst_BackendStoredFiles::idsThatNameNothing()
{
    // The null id and a random one behave alike: reading gives no bytes and removing succeeds. A
    // caller therefore cannot tell a file that does not exist from a stored empty one.
    QVERIFY(read(files(), QUuid()).isEmpty());
    QVERIFY(read(files(), QUuid::createUuid()).isEmpty());
    QCOMPARE(BackendFixture::outcome([&] { BackendFixture::run(files().removeFile(QUuid::createUuid())); }), QString());
    QCOMPARE(BackendFixture::outcome([&] { BackendFixture::run(files().removeFile(QUuid())); }), QString());
}

void tst_BackendStoredFiles::removingTakesOnlyThatFile()
{
    const QUuid kept = store(files(), "kept");
    const QUuid removed = store(files(), "removed");
    BackendFixture::run(files().removeFile(removed));
    QVERIFY(read(files(), removed).isEmpty());
    QCOMPARE(read(files(), kept), QByteArray("kept"));
}

void tst_BackendStoredFiles::userPhoto_data()
{
    QTest::addColumn<QString>("photoUrl"); // "<stored>" and "<removed>" stand for such a file's id
    QTest::addColumn<bool>("ended");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("served");
    const QByteArray jpeg = picture("JPEG");
    QTest::newRow("JPEG, id with braces") << "{<stored>}" << false << jpeg << true;
    QTest::newRow("PNG, id without braces") << "<stored>" << false << picture("PNG") << true;
    QTest::newRow("validity ended") << "<stored>" << true << jpeg << true;
    // This row and the next two lead to no stored file at all: no URL, a URL that is not an id,
    // and the id of a removed file.
    QTest::newRow("no photo") << "" << false << jpeg << false;
    QTest::newRow("not an id") << "photo.jpg" << false << jpeg << false;
    QTest::newRow("removed file") << "<removed>" << false << jpeg << false;
    // From here on the file exists and its content alone decides, so the service has to look at
    // the bytes and not just find the id.
    QTest::newRow("bytes that are no picture") << "<stored>" << false << QByteArray("photo") << false;
    // The first 20 bytes still begin like a JPEG, so checking the signature alone would wrongly
    // let this through.
    QTest::newRow("a picture cut short") << "<stored>" << false << jpeg.left(20) << false;
    QTest::newRow("a header claiming 10 gigapixels") << "<stored>" << false << hugeBitmapHeader() << false;
    QTest::newRow("empty file") << "<stored>" << false << QByteArray() << false;
}

void tst_BackendStoredFiles::userPhoto()
{
    QFETCH(QString, photoUrl);
    QFETCH(bool, ended);
    QFETCH(QByteArray, stored);
    QFETCH(bool, served);
    const QString id = store(files(), stored).toString(QUuid::WithoutBraces);
    // A file that is stored and then removed gives an id that was once valid, unlike a random one.
    const QUuid removed = store(files(), picture("JPEG"));
    BackendFixture::run(files().removeFile(removed));
    photoUrl.replace(QLatin1String("<stored>"), id)
        .replace(QLatin1String("<removed>"), removed.toString(QUuid::WithoutBraces));
    const int user = addUser(*fixture->runtime().store(), photoUrl, ended);
    // A photo that is not served comes back as no bytes, not as an error.
    QCOMPARE(BackendFixture::result(files().getUserImage(user)), served ? stored : QByteArray());
    // The backend is new for each row and holds few users, so an id 1000 higher belongs to nobody.
    QVERIFY(BackendFixture::result(files().getUserImage(user + 1000)).isEmpty());
}

void tst_BackendStoredFiles::sizeLimit_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("accepted");
    // The limit is inclusive: a file of exactly MaxSize bytes is accepted.
    QTest::newRow("at the limit") << backend::StoredFileStore::MaxSize << true;
    QTest::newRow("one byte above") << backend::StoredFileStore::MaxSize + 1 << false;
}

void tst_BackendStoredFiles::sizeLimit()
{
    QFETCH(int, size);
    QFETCH(bool, accepted);
    auto& records = *fixture->runtime().store();
    const int before = storedFileCount(records);
    QUuid id;
    // The id is assigned only when storing succeeds; after a refusal it stays null and is not
    // used.
    const QString failure = BackendFixture::outcome([&] { id = store(files(), QByteArray(size, 'x')); });
    if (accepted) {
        QCOMPARE(failure, QString());
        QCOMPARE(read(files(), id).size(), size);
        QCOMPARE(storedFileCount(records), before + 1);
    } else {
        // InvalidData is a pair, and its second part is the message the failure carries.
        QCOMPARE(failure, common::APIException::InvalidData.second);
        // A refused file must not leave a row behind.
        QCOMPARE(storedFileCount(records), before);
    }
}

void tst_BackendStoredFiles::anotherProcessSeesTheSameFiles()
{
    const QUuid mine = store(files(), "mine");
    // Workstations on one database keep one time, the database server's.
    backend::BackendRuntime::Options sameTime;
    // The second runtime gets a clock object of its own, started at the fixture's present time.
    sameTime.clock = std::make_shared<backend::ManualClock>(fixture->now());
    backend::BackendRuntime other(sameTime);
    // The connection has to be set before initialize(), which opens the backend on it.
    BackendFixture::run(other.databaseControl()->setDatabaseConnection(fixture->database().node("other")));
    BackendFixture::run(other.lifecycle()->initialize());
    auto& theirs = *other.get<IUploadFileService>();

    // Reading, adding and removing are each checked across the two runtimes without a restart, so
    // neither may rely on a private copy of the files.
    QCOMPARE(read(theirs, mine), QByteArray("mine"));
    const QUuid added = store(theirs, "theirs");
    QCOMPARE(read(files(), added), QByteArray("theirs"));
    BackendFixture::run(theirs.removeFile(mine));
    QVERIFY(read(files(), mine).isEmpty());
}

void tst_BackendStoredFiles::olderDatabaseGetsTheTable()
{
    const QUuid earlier = store(files(), "earlier");
    // Dropping the table puts the database in the state of one made before it existed; the restart
    // below has to create it again.
    backend::SqlRunner::run(fixture->runtime().store()->connections().database(),
                            QStringLiteral("DROP TABLE %1").arg(backend::StoredFileStore::Table));
    fixture->restart();
    // The file went with the table, and its id now gives nothing instead of an SQL error.
    QVERIFY(read(files(), earlier).isEmpty());
    const QUuid later = store(files(), "later");
    QCOMPARE(read(files(), later), QByteArray("later"));
}

void tst_BackendStoredFiles::droppingTheDatabaseTakesTheFiles()
{
    const QUuid earlier = store(files(), "earlier");
    // The restart builds a new database, in which the old id must not find anything.
    fixture->runtime().store()->dropDatabase();
    fixture->restart();
    QVERIFY(read(files(), earlier).isEmpty());
}

void tst_BackendStoredFiles::onlyLiveSessionsMayCall()
{
    const auto authorizator = backendAuthorizator();
    common::CallerContext caller = fixture->operatorContext();
    // Puts the end of validity a day ahead in real time. The forged copy shares it, so the two
    // contexts differ in nothing but the token.
    caller.validUntil = QDateTime::currentDateTimeUtc().addDays(1);
    common::CallerContext forged = caller;
    forged.token = QStringLiteral("not-a-session");
    const auto allowed = [&](const common::CallerContext& context) {
        return BackendFixture::outcome([&] {
            // A check can refuse by returning false or by throwing. The false becomes an exception
            // with a text of its own, so the message compared below shows that the session check
            // itself threw.
            if (!authorizator->storeFile(context, "x") || !authorizator->getFile(context, QUuid())
                || !authorizator->removeFile(context, QUuid()) || !authorizator->getUserImage(context, 1))
                throw common::AccessDeniedException(QStringLiteral("refused"));
        });
    };
    QCOMPARE(allowed(caller), QString());
    const QString refused = QStringLiteral("Authentication required");
    QCOMPARE(allowed(forged), refused);
    BackendFixture::run(fixture->runtime().authentication()->logout(fixture->operatorContext()));
    // The context is unchanged and its validUntil still lies ahead, so the refusal must come from
    // the ended session.
    QCOMPARE(allowed(caller), refused);
}

// Each row: an operator's page levels ("*": the first operator, who holds
// every privilege) and the checks it passes, of storeFile, getUserImage, and
// getFile and removeFile of a current user's photo, an ended user's photo, a
// map's picture (its id written in capitals), a file that a user and a map
// both name, and one that no record names.
void tst_BackendStoredFiles::eachFileUnderItsRecordsPage_data()
{
    QTest::addColumn<QString>("levels");
    QTest::addColumn<QStringList>("allowed");
    const QStringList readsPhotos{"userImage", "get photo", "get endedPhoto"};
    // A file that no record names goes with the right to store files: whoever has a full page may
    // read and remove it.
    const QStringList storesFiles{"store", "get orphan", "remove orphan"};
    QTest::newRow("nothing") << "" << QStringList();
    QTest::newRow("users page, restricted") << "IUsersAndDepartmentsPage=1" << readsPhotos;
    // Even the full users page does not open the shared file, because a map names it too.
    QTest::newRow("users page, full") << "IUsersAndDepartmentsPage=2"
                                      << readsPhotos + storesFiles + QStringList{"remove photo", "remove endedPhoto"};
    QTest::newRow("card list") << "ICardListPage=2" << readsPhotos;
    QTest::newRow("monitoring") << "IMonitoringPageVexa=1" << readsPhotos;
    QTest::newRow("event list") << "IEventListPage=1" << readsPhotos;
    QTest::newRow("maps page, restricted") << "IDoorsAndMapsPage=1" << QStringList{"get map"};
    QTest::newRow("maps page, full") << "IDoorsAndMapsPage=2" << storesFiles + QStringList{"get map", "remove map"};
    // A file named by both kinds of record needs both pages: reading takes level 1 on each,
    // removing level 2 on each.
    QTest::newRow("both pages, restricted")
        << "IUsersAndDepartmentsPage=1 IDoorsAndMapsPage=1" << readsPhotos + QStringList{"get map", "get shared"};
    QTest::newRow("both pages, full") << "IUsersAndDepartmentsPage=2 IDoorsAndMapsPage=2" << QStringList{"*"};
    QTest::newRow("every privilege") << "*" << QStringList{"*"};
}

void tst_BackendStoredFiles::eachFileUnderItsRecordsPage()
{
    QFETCH(QString, levels);
    QFETCH(QStringList, allowed);
    auto& records = *fixture->runtime().store();
    QMap<QString, QUuid> ids;
    for (const char* name : {"photo", "endedPhoto", "map", "shared", "orphan"})
        ids.insert(QLatin1String(name), store(files(), picture("JPEG")));
    // The ids are written with braces, without them and in capitals, so the record that holds a
    // file must be found whatever the spelling.
    const int user = addUser(records, ids.value("photo").toString());
    addUser(records, ids.value("endedPhoto").toString(QUuid::WithoutBraces), true);
    addMap(records, ids.value("map").toString().toUpper());
    addUser(records, ids.value("shared").toString());
    addMap(records, ids.value("shared").toString(QUuid::WithoutBraces));

    common::CallerContext caller = fixture->operatorContext();
    if (levels != QLatin1String("*")) {
        QMap<QString, int> granted;
        // Splits "IDoorsAndMapsPage=1" into the page and level 1; an empty text gives no parts and
        // so an operator without privileges.
        for (const QString& level : levels.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            granted.insert(level.section(QLatin1Char('='), 0, 0), level.section(QLatin1Char('='), 1).toInt());
        fixture->addOperator(QStringLiteral("clerk"), QStringLiteral("Clerk-Secret-1"), granted);
        caller = BackendFixture::contextOf(fixture->logIn(QStringLiteral("clerk"), QStringLiteral("Clerk-Secret-1")));
    }
    caller.validUntil = QDateTime::currentDateTimeUtc().addDays(1);
    const auto authorizator = backendAuthorizator();
    QMap<QString, std::function<bool()>> checks{
        {QStringLiteral("store"), [&] { return authorizator->storeFile(caller, "x"); }},
        {QStringLiteral("userImage"), [&] { return authorizator->getUserImage(caller, user); }},
    };
    for (auto it = ids.begin(); it != ids.end(); ++it) {
        const QUuid id = it.value();
        // The id is captured by value because it ends with each turn of the loop; the caller and
        // the authorizator outlive the checks and can stay references.
        checks.insert(QStringLiteral("get ") + it.key(), [&, id] { return authorizator->getFile(caller, id); });
        checks.insert(QStringLiteral("remove ") + it.key(), [&, id] { return authorizator->removeFile(caller, id); });
    }
    const QString denied = QString::fromLatin1(common::AccessDeniedException::AccessDenied);
    QStringList passed;
    for (auto it = checks.begin(); it != checks.end(); ++it) {
        const QString outcome = BackendFixture::outcome([&] {
            // Turns a false into the same exception a check may throw itself, so both kinds of
            // refusal count as one outcome.
            if (!it.value()())
                throw common::AccessDeniedException(common::AccessDeniedException::AccessDenied);
        });
        // Any other failure, such as a refused session, fails the test here and is not counted as
        // a denial.
        QVERIFY2(outcome.isEmpty() || outcome == denied, qPrintable(outcome));
        if (outcome.isEmpty())
            passed << it.key();
    }
    // The star stands for all twelve checks: store, userImage, and get and remove for each of the
    // five files.
    if (allowed == QStringList{"*"})
        allowed = checks.keys();
    // The checks ran in the key order of the map, so passed is sorted already and the expected
    // names must be sorted to match.
    allowed.sort();
    QCOMPARE(passed, allowed);
}

QTEST_MAIN(tst_BackendStoredFiles)
#include "tst_BackendStoredFiles.moc"
