// Stored pictures: what saving stores (size limit, white for transparency,
// JPEG), that a replaced file goes only after the new one is stored, and
// what loading gives for photos in JPEG or PNG, missing, broken or failing.
#include "FakeUploadFileService.h"

#include "entitymanager/EntityManager.h"
#include "helpers/imagehelper.h"
#include "injection/InjectorHelper.h"

#include "sarvik/common/APIException.h"
#include "sarvik/db/User.h"
#include "sauce/Binder.h"
#include "sauce/InjectorBuilder.h"
#include "sauce/internal/NullLockFactory.h"

#include <QBuffer>
#include <QPainter>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>

using namespace sarvik;
using fixtures::FakeUploadFileService;
namespace imagehelper = client::imagehelper;

namespace {

// The injector creates the provider by its type, so the service cannot be passed to it directly.
// The static member bridges that: code that asks the injector gets the very service the tests pass
// by hand. It must be set before the injector is first asked.
struct GivenTasks : sauce::Provider<qorb::common::AsyncTaskService>
{
    static inline std::shared_ptr<qorb::common::AsyncTaskService> instance;
    std::shared_ptr<qorb::common::AsyncTaskService> get() override { return instance; }
};

QByteArray encodedAs(const char* format, const QSize& size, const QColor& color)
{
    // A new QImage has undefined pixels, so the fill below is needed for a predictable picture.
    // The format has no alpha channel.
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The image can only be written to a device that is open for writing. The buffer writes
    // straight into the byte array, which is declared first and so outlives it.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray jpeg(const QSize& size, const QColor& color)
{
    return encodedAs("JPEG", size, color);
}

// Imported archives keep a PNG photo as it came.
QByteArray png(const QSize& size, const QColor& color)
{
    return encodedAs("PNG", size, color);
}

QImage defaultPicture()
{
    return QImage(QStringLiteral("://images/monitor/profile_picture.png"));
}

// Runs the task here and hands back its value; empty when it failed.
template <typename T>
std::optional<T> outcome(const std::shared_ptr<qorb::common::AsyncFunction<T>>& task)
{
    // Runs in the calling thread, so the task has ended when this returns and the test needs no
    // event loop.
    task->runSync(false);
    // Only a finished task has a result worth reading. After a failure the caller gets an empty
    // optional and can still take the stored exception from the task.
    if (task->getState() != qorb::common::AsyncTask::Finished)
        return std::nullopt;
    return task->result;
}

// JPEG is lossy, so white may come back slightly off. Each channel has to stay above 240 instead
// of being exactly 255.
bool whiteEnough(QRgb pixel)
{
    return qRed(pixel) > 240 && qGreen(pixel) > 240 && qBlue(pixel) > 240;
}

} // namespace

class ImageHelperTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void savedSizeKeepsWithinTheLimit_data();
    void savedSizeKeepsWithinTheLimit();
    void transparencyIsStoredWhite();
    void replacingStoresFirst_data();
    void replacingStoresFirst();
    void loadingStoredPictures_data();
    void loadingStoredPictures();
    void userImageFallsBackToTheProfilePicture_data();
    void userImageFallsBackToTheProfilePicture();
    void userPixmapIsMadeOnTheMainThread();

private:
    std::shared_ptr<db::User> userWithPhoto(const QString& photoUrl);

    // Made anew by init() before each row, so stored files, failures and recorded calls from one
    // row cannot reach the next.
    std::shared_ptr<FakeUploadFileService> files;
    std::shared_ptr<client::EntityManager> manager;
};

void ImageHelperTest::initTestCase()
{
    // The order matters: the service must exist before the injector is built around it, and the
    // old injector must go before a new one is requested.
    GivenTasks::instance = std::make_shared<qorb::common::AsyncTaskService>();
    client::InjectorHelper::resetInstance();
    client::InjectorHelper::getInstance([] {
        sauce::InjectorBuilder builder;
        builder.apply([](sauce::Binder& binder) {
            binder.bind<qorb::common::AsyncTaskService>().in<sauce::SingletonScope>().toProvider<GivenTasks()>();
        });
        return builder.build(std::make_unique<sauce::internal::NullLockFactory>());
    });
    // The fallback tests compare with this picture, and a missing resource would let a null image
    // pass as the expected one.
    QVERIFY(!defaultPicture().isNull());
}

void ImageHelperTest::cleanupTestCase()
{
    // The fake file service was given the task service, so it goes first, then the injector, then
    // the static pointer. Released here, the service does not wait for static destruction, which
    // comes after the application object is gone.
    files.reset();
    client::InjectorHelper::resetInstance();
    GivenTasks::instance.reset();
}

void ImageHelperTest::init()
{
    files = std::make_shared<FakeUploadFileService>(GivenTasks::instance);
    manager = std::make_shared<client::EntityManager>();
}

std::shared_ptr<db::User> ImageHelperTest::userWithPhoto(const QString& photoUrl)
{
    auto user = std::make_shared<db::User>(true, manager, 1);
    user->setPhotoUrl(photoUrl);
    return user;
}

// The picture shrinks in proportion until it meets each limited side. A side of 0 or less sets no
// limit, and a picture is never enlarged.
void ImageHelperTest::savedSizeKeepsWithinTheLimit_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("limit");
    QTest::addColumn<QSize>("stored");
    // The width is the tighter side: 400 to 200 halves the picture, so 300 becomes 150. In the
    // next row the height decides in the same way.
    QTest::newRow("fits within both sides") << QSize(400, 300) << QSize(200, 200) << QSize(200, 150);
    QTest::newRow("tall into a square") << QSize(300, 400) << QSize(200, 200) << QSize(150, 200);
    // Only the height counts: 100 / 300 of 400 is 133.3, stored as 133.
    QTest::newRow("height only") << QSize(400, 300) << QSize(0, 100) << QSize(133, 100);
    QTest::newRow("width only") << QSize(400, 300) << QSize(300, -1) << QSize(300, 225);
    QTest::newRow("smaller than the limit") << QSize(400, 300) << QSize(500, 500) << QSize(400, 300);
    QTest::newRow("never enlarged on one side") << QSize(400, 300) << QSize(0, 600) << QSize(400, 300);
    QTest::newRow("no limit") << QSize(400, 300) << QSize(0, 0) << QSize(400, 300);
    // A default QSize is -1 by -1 and so limits neither side, just like 0 by 0.
    QTest::newRow("invalid limit") << QSize(400, 300) << QSize() << QSize(400, 300);
}

void ImageHelperTest::savedSizeKeepsWithinTheLimit()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, limit);
    QFETCH(QSize, stored);
    QImage image(picture, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    // The null id says that no earlier picture is being replaced.
    const auto id = outcome(imagehelper::saveImage(GivenTasks::instance, image, files, limit, QUuid()));
    QVERIFY(id && !id->isNull());
    // A side in proportion may round either way.
    const QImage back = QImage::fromData(files->files.value(*id), "JPEG");
    QVERIFY2(qAbs(back.width() - stored.width()) <= 1 && qAbs(back.height() - stored.height()) <= 1,
             qPrintable(QStringLiteral("%1 x %2").arg(back.width()).arg(back.height())));
    // The tolerance of one pixel above must not hide an enlargement, so the stored picture is also
    // held to the source size exactly.
    QVERIFY(back.width() <= picture.width() && back.height() <= picture.height());
}

void ImageHelperTest::transparencyIsStoredWhite()
{
    QImage image(40, 20, QImage::Format_ARGB32);
    // Qt::transparent is black with zero alpha. If the alpha were simply dropped for JPEG, this
    // area would turn black, which the white check would catch.
    image.fill(Qt::transparent);
    // The temporary painter is destroyed at the end of this statement, so painting is complete
    // before the image is saved.
    QPainter(&image).fillRect(0, 0, 20, 20, Qt::red);
    const auto id = outcome(imagehelper::saveImage(GivenTasks::instance, image, files, QSize(), QUuid()));
    QVERIFY(id);
    const QImage back = QImage::fromData(files->files.value(*id), "JPEG");
    QVERIFY(!back.isNull());
    // The samples lie at x = 35 and x = 5, well away from the colour edge at x = 20, where JPEG
    // compression blurs the two areas.
    QVERIFY(whiteEnough(back.pixel(35, 10)));
    QVERIFY(qRed(back.pixel(5, 10)) > 200 && qGreen(back.pixel(5, 10)) < 60);
}

// The calls column fixes the order: the new file is stored first, and the old one is removed only
// after that succeeded. A failed store therefore never costs the old picture, and a failed removal
// leaves both files but still counts as saved.
void ImageHelperTest::replacingStoresFirst_data()
{
    QTest::addColumn<bool>("replacing");
    QTest::addColumn<QStringList>("failing");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("oldKept");
    QTest::newRow("new picture") << false << QStringList() << QStringList{"StoreFile"} << true << true;
    QTest::newRow("replaced picture") << true << QStringList() << QStringList{"StoreFile", "RemoveFile"} << true
                                      << false;
    QTest::newRow("store fails: the old file stays")
        << true << QStringList{"StoreFile"} << QStringList{"StoreFile"} << false << true;
    QTest::newRow("removal fails: the new file is saved")
        << true << QStringList{"RemoveFile"} << QStringList{"StoreFile", "RemoveFile"} << true << true;
    QTest::newRow("new picture, store fails")
        << false << QStringList{"StoreFile"} << QStringList{"StoreFile"} << false << true;
}

void ImageHelperTest::replacingStoresFirst()
{
    QFETCH(bool, replacing);
    QFETCH(QStringList, failing);
    QFETCH(QStringList, calls);
    QFETCH(bool, saved);
    QFETCH(bool, oldKept);
    const QUuid old = QUuid::createUuid();
    // The old file is present in every row, even when nothing is replaced, so a new picture must
    // also leave unrelated files alone.
    files->files.insert(old, jpeg(QSize(4, 4), Qt::blue));
    files->failing = failing;
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::green);

    if (failing.contains(QStringLiteral("RemoveFile")))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be removed")));
    const auto task = imagehelper::saveImage(GivenTasks::instance, image, files, QSize(), replacing ? old : QUuid());
    const auto id = outcome(task);
    QCOMPARE(files->takeCalls(), calls);
    QCOMPARE(files->files.contains(old), oldKept);
    QCOMPARE(bool(id), saved);
    if (saved) {
        QVERIFY(files->files.contains(*id));
        // Two files remain when the old one was kept beside the new one, otherwise just the new
        // one.
        QCOMPARE(files->files.size(), oldKept ? 2 : 1);
        return;
    }
    // After a failed store only the old file is left, so nothing half saved stays behind.
    QCOMPARE(files->files.size(), 1);
    const auto error = common::APIException::extractFromExceptionPtrWithDetails(task->getStoredException());
    QVERIFY(error);
    // Both failures must carry an API exception, but its code and text are pinned only for a
    // replacement.
    if (replacing) {
        QCOMPARE(error->first, common::APIException::InvalidOperation.first);
        QCOMPARE(error->second.second, QStringLiteral("Error storing file"));
    }
}

void ImageHelperTest::loadingStoredPictures_data()
{
    QTest::addColumn<QByteArray>("bytes"); // stored under the id asked for
    QTest::addColumn<QStringList>("failing");
    QTest::addColumn<QSize>("loaded"); // empty: a null image; invalid: the load fails
    QTest::newRow("picture") << jpeg(QSize(30, 20), Qt::gray) << QStringList() << QSize(30, 20);
    QTest::newRow("PNG picture") << png(QSize(30, 20), Qt::gray) << QStringList() << QSize(30, 20);
    // Bytes that cannot be decoded are no failure: the task finishes with a null image, whose size
    // is 0 by 0. Since QSize(0, 0) is valid and QSize() is not, isValid() tells a finished load
    // from a failed one.
    QTest::newRow("not a picture") << QByteArray("plain text") << QStringList() << QSize(0, 0);
    QTest::newRow("nothing stored") << QByteArray() << QStringList() << QSize(0, 0);
    QTest::newRow("service fails") << jpeg(QSize(30, 20), Qt::gray) << QStringList{"GetFile", "GetUserImage"}
                                   << QSize();
}

void ImageHelperTest::loadingStoredPictures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, failing);
    QFETCH(QSize, loaded);
    const QUuid id = QUuid::createUuid();
    // A null array means no file under this id, which differs from a stored file that is empty.
    // The user's entry is filled in either way.
    if (!bytes.isNull())
        files->files.insert(id, bytes);
    files->userImages.insert(7, bytes);
    files->failing = failing;

    const auto byId = outcome(imagehelper::loadImage(GivenTasks::instance, id, files));
    const auto byUser = outcome(imagehelper::loadUserImage(GivenTasks::instance, 7, files));
    // The two loads run one after the other, so the recorded order is fixed, and each makes
    // exactly one request even when it fails.
    QCOMPARE(files->takeCalls(), (QStringList{"GetFile", "GetUserImage"}));
    QCOMPARE(bool(byId), loaded.isValid());
    QCOMPARE(bool(byUser), loaded.isValid());
    // When the load failed both optionals are empty and must not be dereferenced.
    if (loaded.isValid()) {
        QCOMPARE(byId->size(), loaded);
        QCOMPARE(byUser->size(), loaded);
    }
}

// Only a photo that decodes is used. A missing address, one that is no id, an empty file and
// undecodable bytes all end in the default profile picture, and the task still finishes.
void ImageHelperTest::userImageFallsBackToTheProfilePicture_data()
{
    QTest::addColumn<QString>("photoUrl"); // "<id>" stands for the stored file's id
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("ownPhoto");
    QTest::newRow("own photo") << "<id>" << jpeg(QSize(12, 16), Qt::yellow) << true;
    QTest::newRow("own photo, id with braces") << "{<id>}" << jpeg(QSize(12, 16), Qt::yellow) << true;
    QTest::newRow("own PNG photo") << "<id>" << png(QSize(12, 16), Qt::yellow) << true;
    QTest::newRow("no photo") << "" << QByteArray() << false;
    QTest::newRow("not an id") << "photo.jpg" << QByteArray() << false;
    // An empty but non-null array: the file exists and has no content.
    QTest::newRow("stored photo is empty") << "<id>" << QByteArray("") << false;
    QTest::newRow("stored photo is not a picture") << "<id>" << QByteArray("GIF89a?") << false;
}

void ImageHelperTest::userImageFallsBackToTheProfilePicture()
{
    QFETCH(QString, photoUrl);
    QFETCH(QByteArray, stored);
    QFETCH(bool, ownPhoto);
    const QUuid id = QUuid::createUuid();
    files->files.insert(id, stored);
    // The placeholder is replaced by the bare id, so the row "{<id>}" yields the form with braces,
    // and both spellings must find the same file.
    const auto user = userWithPhoto(photoUrl.replace(QLatin1String("<id>"), id.toString(QUuid::WithoutBraces)));

    const auto image = outcome(imagehelper::getUserImage(GivenTasks::instance, user, files));
    QVERIFY(image);
    QCOMPARE(*image == defaultPicture(), !ownPhoto);
    if (ownPhoto)
        QCOMPARE(image->size(), QSize(12, 16));
    // One file request is expected in every row, including those whose address is empty or not an
    // id.
    QCOMPARE(files->takeCalls(), QStringList{"GetFile"});
}

void ImageHelperTest::userPixmapIsMadeOnTheMainThread()
{
    const QUuid id = QUuid::createUuid();
    files->files.insert(id, jpeg(QSize(12, 16), Qt::yellow));
    const auto task = imagehelper::getUserPixmap(GivenTasks::instance, userWithPhoto(id.toString()), files);
    QThread* bodyThread = nullptr;
    // With false the handler runs on the thread that executes the task, which lets it record that
    // thread. With true, as for the result below, it is handed to the main thread.
    task->onStarted([&bodyThread](auto) { bodyThread = QThread::currentThread(); }, false);
    QPixmap pixmap;
    task->onFinished([&pixmap](QPixmap result) { pixmap = result; }, true);
    // Started only after both handlers are attached, so neither can miss its event.
    task->runUnmanaged();
    // Keeps processing events while it waits, which a result delivered to the main thread needs.
    // The recorded thread is read only afterwards, when the task has certainly started.
    QTRY_VERIFY(!pixmap.isNull());
    QVERIFY(bodyThread && bodyThread != QThread::currentThread());
    QCOMPARE(pixmap.size(), QSize(12, 16));

    const auto fallback = imagehelper::getUserPixmap(GivenTasks::instance, userWithPhoto(QString()), files);
    QPixmap picture;
    fallback->onFinished([&picture](QPixmap result) { picture = result; }, true);
    fallback->runUnmanaged();
    QTRY_VERIFY(!picture.isNull());
    // Images of different formats do not compare equal, and a pixmap may use a format of its own.
    // The expected picture therefore takes the same way through a pixmap, and both are converted
    // to one format.
    QCOMPARE(picture.toImage().convertToFormat(QImage::Format_ARGB32),
             QPixmap::fromImage(defaultPicture()).toImage().convertToFormat(QImage::Format_ARGB32));
}

// Creates the GUI application that QPixmap needs and runs the tests on its thread, the main thread
// the pixmap test refers to.
QTEST_MAIN(ImageHelperTest)
#include "tst_ImageHelper.moc"
