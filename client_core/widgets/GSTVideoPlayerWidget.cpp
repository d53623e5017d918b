#include "widgets/GSTVideoPlayerWidget.h"

#include "CoreLogging.h"
#include "helpers/CameraHelper.h"
#include "models/EntityModelMimeData.h"
#include "session/IAuthContext.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/ServiceTags.h"
#include "sarvik/db/Camera.h"

#include <QDebug>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace sarvik::client {

const QString& GSTVideoPlayerWidget::CapturePathKey = CameraHelper::CapturePathKey;

GSTVideoPlayerWidget::GSTVideoPlayerWidget(std::shared_ptr<sarvik::common::IMonitorAPIService> monitorService,
                                           std::shared_ptr<core::IAuthContext> authContext, bool dragEnabled,
                                           QWidget* parent)
    : QWidget(parent), dragEnabled(dragEnabled), view(new QLabel(this)), monitorService(std::move(monitorService)),
      authContext(std::move(authContext))
{
    Q_ASSERT(this->monitorService && this->authContext);
    setObjectName(QStringLiteral("videoPlayer"));
    view->setObjectName(QStringLiteral("videoView"));
    view->setAlignment(Qt::AlignCenter);
    view->setMinimumSize(160, 90);
    view->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    setAcceptDrops(dragEnabled);
    frameTimer.setInterval(FrameIntervalMs);
    connect(&frameTimer, &QTimer::timeout, this, &GSTVideoPlayerWidget::requestFrame);
}

GSTVideoPlayerWidget::~GSTVideoPlayerWidget() = default;

void GSTVideoPlayerWidget::setSource(std::shared_ptr<db::Camera> camera)
{
    setSource(Source(std::move(camera)));
}

void GSTVideoPlayerWidget::setSource(Source source)
{
    stop();
    current = std::move(source);
    address.clear();
    name.clear();
    if (const auto* camera = std::get_if<std::shared_ptr<db::Camera>>(&current); camera && *camera) {
        address = (*camera)->getRtspUrl();
        name = (*camera)->getName();
    } else if (const auto* manual = std::get_if<ManualSource>(&current)) {
        address = manual->address;
        name = manual->name;
    }
    cameraId = simulatedCameraId(address);
}

GSTVideoPlayerWidget::Source GSTVideoPlayerWidget::source() const
{
    return current;
}

void GSTVideoPlayerWidget::play()
{
    if (cameraId <= 0) {
        showNoVideo();
        return;
    }
    qCDebug(lcPorvaneCore) << "[VideoPlayer] Playing camera" << cameraId;
    requestFrame();
    frameTimer.start();
}

void GSTVideoPlayerWidget::stop()
{
    frameTimer.stop();
}

void GSTVideoPlayerWidget::setDragEnabled(bool enabled)
{
    dragEnabled = enabled;
    setAcceptDrops(enabled);
}

int GSTVideoPlayerWidget::droppedCameraId(const QMimeData* data)
{
    for (const auto& entry : core::EntityModelMimeData::read(data)) {
        if (entry.isEntity && entry.entityType == int(db::EntityType::Camera) && entry.id > 0)
            return entry.id;
    }
    return 0;
}

void GSTVideoPlayerWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (dragEnabled && droppedCameraId(event->mimeData()) > 0)
        event->acceptProposedAction();
    else
        event->ignore();
}

void GSTVideoPlayerWidget::dragMoveEvent(QDragMoveEvent* event)
{
    if (dragEnabled && droppedCameraId(event->mimeData()) > 0)
        event->acceptProposedAction();
    else
        event->ignore();
}

void GSTVideoPlayerWidget::dropEvent(QDropEvent* event)
{
    const int id = dragEnabled ? droppedCameraId(event->mimeData()) : 0;
    if (id <= 0) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit cameraDropped(id);
}

bool GSTVideoPlayerWidget::isLeaveAllowed()
{
    return true;
}

QObject* GSTVideoPlayerWidget::getLeaveBlockerLifecycleObject()
{
    return this;
}

int GSTVideoPlayerWidget::simulatedCameraId(const QString& address)
{
    static const QRegularExpression simulated(QStringLiteral("^sim://camera/(\\d+)$"));
    const auto match = simulated.match(address);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

void GSTVideoPlayerWidget::requestFrame()
{
    if (requesting || cameraId <= 0)
        return;
    requesting = true;
    const int requested = cameraId;
    const auto task = monitorService->getCameraFrame(requested, authContext->getCallerContext());
    task->onFinished(this, [this, requested](QPair<QString, QByteArray> frame) {
        requesting = false;
        if (requested != cameraId)
            return;
        QPixmap picture;
        if (!picture.loadFromData(frame.second, frame.first.toLatin1().constData())) {
            showNoVideo();
            return;
        }
        view->setPixmap(picture.scaled(view->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    });
    task->onFailed(this, [this, requested](std::shared_ptr<qorb::common::AsyncTask>) {
        requesting = false;
        if (requested != cameraId)
            return;
        qCWarning(lcPorvaneCore) << "[VideoPlayer] No frame of camera" << requested;
        stop();
        showNoVideo();
    });
    task->runUnmanaged();
}

void GSTVideoPlayerWidget::showNoVideo()
{
    view->setPixmap(QPixmap());
    view->setText(tr("%1\nNo live video").arg(name));
}

} // namespace sarvik::client
