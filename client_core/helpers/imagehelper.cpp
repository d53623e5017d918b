#include "helpers/imagehelper.h"

#include "CoreLogging.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "qorb/common/ThreadHelper.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/IUploadFileService.h"
#include "sarvik/db/User.h"

#include <QBuffer>
#include <QDebug>
#include <QPainter>

namespace sarvik::client::imagehelper {

namespace {

const QString defaultPicture = QStringLiteral("://images/monitor/profile_picture.png");
const char* const pictureFormat = "JPEG";

// Runs the task here to its end; its value, or T's default when it ended
// without one (a failure is rethrown when asked).
template <typename T>
T runNested(const std::shared_ptr<qorb::common::AsyncFunction<T>>& task, bool rethrow = true)
{
    const auto value = std::make_shared<T>();
    task->onFinished([value](T result) { *value = std::move(result); }, false);
    task->runSync(rethrow);
    return *value;
}

QUuid photoIdOf(const std::shared_ptr<db::User>& user)
{
    return user ? QUuid(user->getPhotoUrl()) : QUuid();
}

// Never enlarged; a side of 0 or less does not limit.
QImage fitted(const QImage& image, const QSize& limit)
{
    const int width = limit.width();
    const int height = limit.height();
    if (width > 0 && height > 0 && (image.height() > height || image.width() > width))
        return image.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (height > 0 && image.height() > height)
        return image.scaledToHeight(height, Qt::SmoothTransformation);
    if (width > 0 && image.width() > width)
        return image.scaledToWidth(width, Qt::SmoothTransformation);
    return image;
}

// JPEG has no transparency: transparent parts become white.
QByteArray encoded(const QImage& image)
{
    QByteArray bytes;
    if (image.isNull())
        return bytes;
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    flat.save(&buffer, pictureFormat);
    return bytes;
}

std::shared_ptr<qorb::common::AsyncFunction<QImage>>
decodedImage(const Tasks& tasks, std::function<std::shared_ptr<qorb::common::AsyncFunction<QByteArray>>()> bytes)
{
    return tasks->createFunction<QImage>([bytes = std::move(bytes)](auto task) {
        // By content: an imported photo may be a PNG kept as it came.
        task->setResult(QImage::fromData(runNested(bytes())));
    });
}

} // namespace

std::shared_ptr<qorb::common::AsyncFunction<QImage>> loadImage(const Tasks& tasks, const QUuid& fileId,
                                                               std::shared_ptr<common::IUploadFileService> service)
{
    return decodedImage(tasks, [fileId, service = std::move(service)] { return service->getFile(fileId); });
}

std::shared_ptr<qorb::common::AsyncFunction<QImage>> loadUserImage(const Tasks& tasks, int userId,
                                                                   std::shared_ptr<common::IUploadFileService> service)
{
    return decodedImage(tasks, [userId, service = std::move(service)] { return service->getUserImage(userId); });
}

std::shared_ptr<qorb::common::AsyncFunction<QImage>> getUserImage(const Tasks& tasks, std::shared_ptr<db::User> user,
                                                                  std::shared_ptr<common::IUploadFileService> service)
{
    // The entity stays on the caller's thread; the body takes only the id.
    const QUuid photoId = photoIdOf(user);
    return tasks->createFunction<QImage>([tasks, photoId, service = std::move(service)](auto task) {
        const QImage photo = runNested(loadImage(tasks, photoId, service));
        task->setResult(photo.isNull() ? QImage(defaultPicture) : photo);
    });
}

std::shared_ptr<qorb::common::AsyncFunction<QPixmap>> getUserPixmap(const Tasks& tasks, std::shared_ptr<db::User> user,
                                                                    std::shared_ptr<common::IUploadFileService> service)
{
    const auto image = getUserImage(tasks, std::move(user), std::move(service));
    QThread* const mainThread = tasks->getMainThread();
    return tasks->createFunction<QPixmap>([image, mainThread](auto task) {
        const QImage photo = runNested(image);
        // Pixmaps belong to the main thread, their copies included.
        qorb::common::ThreadHelper::dispatchToThread(
            mainThread, [&task, &photo] { task->setResult(QPixmap::fromImage(photo)); }, true);
    });
}

std::shared_ptr<qorb::common::AsyncFunction<QUuid>> saveImage(const Tasks& tasks, const QImage& image,
                                                              std::shared_ptr<common::IUploadFileService> service,
                                                              QSize largestSize, QUuid replacedId)
{
    const QByteArray bytes = encoded(fitted(image, largestSize));
    if (replacedId.isNull())
        return service->storeFile(bytes);
    return tasks->createFunction<QUuid>([bytes, service = std::move(service), replacedId](auto task) {
        const QUuid stored = runNested(service->storeFile(bytes), false);
        if (stored.isNull())
            throw common::APIException(common::APIException::InvalidOperation, QStringLiteral("Error storing file"));
        // The new file is in place; an old one left behind costs only room.
        const auto removal = service->removeFile(replacedId);
        removal->runSync(false);
        if (removal->getState() != qorb::common::AsyncTask::Finished)
            qCWarning(lcPorvaneCore).noquote()
                << "The replaced picture" << replacedId.toString() << "could not be removed.";
        task->setResult(stored);
    });
}

} // namespace sarvik::client::imagehelper
