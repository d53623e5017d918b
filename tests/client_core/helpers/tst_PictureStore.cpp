// Pictures through the program's own wiring: the image helper over the file
// service's facade and the backend's store, on both databases. A picture
// comes back as saved, replacing it leaves only the new file, a user's photo
// is found through its photo URL, and an ended session may do nothing.
#include "ProgramHarness.h"
#include "TwoOperatorBackend.h"

#include "helpers/imagehelper.h"
#include "injection/InjectorHelper.h"

#include "qorb/common/AsyncTaskService.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/IUploadFileService.h"
#include "sarvik/db/User.h"

#include <QtTest>

using namespace sarvik;
using namespace ProgramHarness;
using common::IUploadFileService;
namespace imagehelper = client::imagehelper;

namespace {

// The program's task service, which the pictures' tasks run on.
std::shared_ptr<qorb::common::AsyncTaskService> tasks()
{
    return client::InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>();
}

QImage picture(const QSize& size, const QColor& color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

std::shared_ptr<db::User> storeUser(backend::StoreEntityService& store, const QString& photoUrl)
{
    auto user = std::static_pointer_cast<db::User>(store.create(db::EntityType::User));
    user->setDisplayName(QStringLiteral("Ann"));
    user->setPhotoUrl(photoUrl);
    auto set = std::make_shared<common::DataSet>();
    set->addEntities({user}, common::DataSet::createdTag + user->getTypeName());
    store.persistDataSet(set);
    return user;
}

} // namespace

class PictureStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void savedPictureLoadsBackAndReplaces();
    void userPhotoThroughItsPhotoUrl();
    void endedSessionMayDoNothing();

private:
    // The program acts as the clerk, who keeps the users' photos.
    TwoOperatorBackend sessions{
        QStringLiteral("warden"), QStringLiteral("clerk"), {{QStringLiteral("IUsersAndDepartmentsPage"), 2}}};
};

void PictureStoreTest::initTestCase()
{
    sessions.start();
}

void PictureStoreTest::cleanupTestCase()
{
    sessions.stop();
}

void PictureStoreTest::savedPictureLoadsBackAndReplaces()
{
    const auto files = facade<IUploadFileService>();
    const QUuid first = resultOf(imagehelper::saveImage(tasks(), picture({400, 300}, Qt::red), files, {200, 200}, {}));
    QCOMPARE(resultOf(imagehelper::loadImage(tasks(), first, files)).size(), QSize(200, 150));

    const QUuid second = resultOf(imagehelper::saveImage(tasks(), picture({50, 60}, Qt::blue), files, {}, first));
    QVERIFY(!second.isNull() && second != first);
    QCOMPARE(resultOf(imagehelper::loadImage(tasks(), second, files)).size(), QSize(50, 60));
    QVERIFY(resultOf(imagehelper::loadImage(tasks(), first, files)).isNull());
    QVERIFY(resultOf(files->getFile(first)).isEmpty());
}

void PictureStoreTest::userPhotoThroughItsPhotoUrl()
{
    const auto files = facade<IUploadFileService>();
    const QUuid photo = resultOf(imagehelper::saveImage(tasks(), picture({30, 40}, Qt::green), files, {}, {}));
    const auto withPhoto = storeUser(sessions.store(), photo.toString());
    const auto without = storeUser(sessions.store(), QString());

    QCOMPARE(resultOf(imagehelper::loadUserImage(tasks(), withPhoto->getId(), files)).size(), QSize(30, 40));
    QVERIFY(resultOf(imagehelper::loadUserImage(tasks(), without->getId(), files)).isNull());
    QCOMPARE(resultOf(imagehelper::getUserImage(tasks(), withPhoto, files)).size(), QSize(30, 40));
    QCOMPARE(resultOf(imagehelper::getUserImage(tasks(), without, files)),
             QImage(QStringLiteral("://images/monitor/profile_picture.png")));
}

// Last: it ends the program's session (the clerk logged in last).
void PictureStoreTest::endedSessionMayDoNothing()
{
    const auto files = facade<IUploadFileService>();
    const QUuid kept = resultOf(files->storeFile("kept"));
    QCOMPARE(failureOf(facade<common::IAuthenticationService>()->logout(sessions.clerk->getCallerContext())),
             QString());
    const QString refused = QStringLiteral("-1: Authentication required");
    QCOMPARE(failureOf(files->storeFile("new")), refused);
    QCOMPARE(failureOf(files->getFile(kept)), refused);
    QCOMPARE(failureOf(files->removeFile(kept)), refused);
    QCOMPARE(failureOf(files->getUserImage(1)), refused);
    QCOMPARE(failureOf(imagehelper::loadImage(tasks(), kept, files)), refused);
}

QTEST_MAIN(PictureStoreTest)
#include "tst_PictureStore.moc"
