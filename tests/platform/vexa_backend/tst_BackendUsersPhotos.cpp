// User photos imported from a zip archive: matched to users by display name,
// the files not used reported by category, and hostile archives refused
// before anything is unpacked or stored.
#include "BackendFixture.h"
#include "XlsxPackages.h"

#include "sarvik/backend/records/StoredFileStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IUploadFileService.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/db/User.h"

#include <QImage>
#include <QUuid>
#include <QtTest>

using namespace sarvik;
using common::APIException;
using common::DataSet;
using db::EntityType;
using Answer = QMap<QString, QList<QString>>;

namespace {

// Encodes a 4 by 4 image of one colour and returns the file's bytes. The colour only makes the
// bytes of two pictures differ, so a test can tell by a plain byte comparison which file ended up
// stored, even for JPEG, which does not keep pixels exactly.
QByteArray picture(const char* format, QColor colour)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The proper Bob.png goes in ahead of the link, so an import that stored images entry by entry
// would leave Bob with a photo before it reached the link.
QByteArray zipWithLink(const QString& name, const QString& target)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QZipWriter writer(&buffer);
    writer.addFile(QStringLiteral("Bob.png"), picture("PNG", Qt::green));
    writer.addSymLink(name, target);
    // The zip directory is written on closing, so the buffer must not be read before this.
    writer.close();
    return buffer.data();
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and each data row, so every archive
// meets a new backend with the same users.
class tst_BackendUsersPhotos : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void photosAreMatchedByDisplayName();
    void anArchiveWhoseEveryImageIsUsed();
    void hostileArchivesStoreNothing_data();
    void hostileArchivesStoreNothing();

private:
    backend::StoreEntityService& store() const { return *fixture->runtime().store(); }
    common::IUsersAPIService& service() const { return *fixture->runtime().get<common::IUsersAPIService>(); }
    // A refusal leaves here as an APIException. Otherwise the answer maps a category to the names
    // of the files that were not used.
    Answer import(const QByteArray& archive) const
    {
        return BackendFixture::result(service().importPhotos(archive, fixture->operatorContext()));
    }
    // Reads the photo back through the service, by user id. The name must be one that init()
    // created, since an unknown one would silently ask for id 0.
    QByteArray photoOf(const QString& name) const
    {
        return BackendFixture::result(
            fixture->runtime().get<common::IUploadFileService>()->getUserImage(users.value(name)));
    }

    std::unique_ptr<BackendFixture> fixture;
    // Display name to id. The two Kims share one key, so only the id inserted last is kept; no
    // test asks for Kim's photo.
    QHash<QString, int> users;
    QByteArray oldPhoto;
    QUuid oldFile;
};

void tst_BackendUsersPhotos::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    oldPhoto = picture("JPEG", Qt::gray);
    // Stored before the users are made, because Ann's record needs the file's id.
    oldFile = backend::StoredFileStore(fixture->runtime().store()).add(oldPhoto);
    auto set = std::make_shared<DataSet>();
    QList<std::shared_ptr<db::User>> made;
    // Ann already has a photo, Bob and Cid have none, the two Kims make a name ambiguous, and Vic
    // is a guest.
    for (const QString& name : QStringList{"Ann", "Bob", "Cid", "Kim", "Kim", "Vic"}) {
        auto user = std::static_pointer_cast<db::User>(store().create(EntityType::User));
        user->setDisplayName(name);
        user->setIsGuest(name == QLatin1String("Vic"));
        if (name == QLatin1String("Ann"))
            user->setPhotoUrl(oldFile.toString(QUuid::WithoutBraces));
        set->addEntities({user}, DataSet::createdTag + db::User::typeName);
        made << user;
    }
    store().persistDataSet(set);
    users.clear();
    for (const auto& user : made)
        users.insert(user->getDisplayName(), user->getId());
}

void tst_BackendUsersPhotos::cleanup()
{
    fixture.reset();
}

// The first image of a user counts; a name two users share, a name nobody
// (or only a visitor) has and a file that is no JPEG or PNG image are reported.
void tst_BackendUsersPhotos::photosAreMatchedByDisplayName()
{
    const QByteArray ann = picture("JPEG", Qt::red);
    const QByteArray bob = picture("PNG", Qt::blue);
    // The order matters: Ann.jpg comes before Ann.png and therefore wins. Bob's picture lies in a
    // folder, which must not hinder the match.
    const QByteArray archive = xlsxpackages::zipOf({{"Ann.jpg", ann},
                                                    {"photos/Bob.png", bob},
                                                    {"Ann.png", picture("PNG", Qt::yellow)},
                                                    {"Kim.jpg", picture("JPEG", Qt::cyan)},
                                                    {"Zed.jpg", picture("JPEG", Qt::cyan)},
                                                    {"Vic.jpg", picture("JPEG", Qt::cyan)},
                                                    {"Cid.jpg", "not a picture at all"},
                                                    {"notes.txt", "hello"}});
    // Cid.jpg is reported although its name fits a user, because its content is no image. Names
    // within a category are expected in archive order, Zed.jpg before Vic.jpg.
    QCOMPARE(import(archive),
             (Answer{{"MultipleImages", {"Ann.png"}},
                     {"MultipleUsers", {"Kim.jpg"}},
                     {"NoUser", {"Zed.jpg", "Vic.jpg"}},
                     {"ImageFileError", {"Cid.jpg", "notes.txt"}}}));
    QCOMPARE(photoOf("Ann"), ann);
    QCOMPARE(photoOf("Bob"), bob);
    QVERIFY(photoOf("Cid").isEmpty());
    QVERIFY(photoOf("Vic").isEmpty());
    // Ann's former file must be gone from the store once her photo is replaced, not merely
    // unlinked.
    QVERIFY(backend::StoredFileStore(fixture->runtime().store()).read(oldFile).isEmpty());
}

void tst_BackendUsersPhotos::anArchiveWhoseEveryImageIsUsed()
{
    const QByteArray cid = picture("PNG", Qt::magenta);
    // The entry is stored uncompressed, which covers the other way of packing. The empty answer
    // also shows that categories without files are left out.
    QCOMPARE(import(xlsxpackages::zipOf({{"Cid.png", cid}}, QZipWriter::NeverCompress)), Answer());
    QCOMPARE(photoOf("Cid"), cid);
}

void tst_BackendUsersPhotos::hostileArchivesStoreNothing_data()
{
    QTest::addColumn<QByteArray>("archive");
    // Every real archive below starts with this valid picture for Bob, so a partial import would
    // show up as a photo of his.
    const QByteArray bob = picture("PNG", Qt::green);
    QTest::newRow("not a zip archive") << QByteArray("Ann.jpg is not inside");
    QTest::newRow("a name leaving the folder") << xlsxpackages::zipOf({{"Bob.png", bob}, {"../Ann.jpg", bob}});
    QTest::newRow("an absolute name") << xlsxpackages::zipOf({{"Bob.png", bob}, {"/tmp/Ann.jpg", bob}});
    QTest::newRow("a link") << zipWithLink(QStringLiteral("Ann.jpg"), QStringLiteral("/etc/passwd"));
    // 65 MiB of zeros pack into some kilobytes.
    QTest::newRow("an archive bomb") << xlsxpackages::zipOf(
        {{"Bob.png", bob}, {"Ann.jpg", QByteArray(65 * 1024 * 1024, '\0')}});
}

// Refused as a whole, with the reason the page shows: nobody's photo changes.
void tst_BackendUsersPhotos::hostileArchivesStoreNothing()
{
    QFETCH(QByteArray, archive);
    try {
        import(archive);
        // Reached only if the import returned normally, as a refusal jumps to the handler.
        QFAIL("The archive was imported.");
    } catch (const APIException& e) {
        QCOMPARE(e.getCode(), APIException::ResourceNotAvailable);
        QCOMPARE(e.getInfo(), QStringLiteral("Can't extract zip file!"));
    }
    // Bob had no photo before and Ann had the grey one, so these two checks catch both an added
    // and a replaced photo.
    QVERIFY(photoOf("Bob").isEmpty());
    QCOMPARE(photoOf("Ann"), oldPhoto);
}

// QImage works without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(tst_BackendUsersPhotos)
#include "tst_BackendUsersPhotos.moc"
