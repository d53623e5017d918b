#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/common/ui/ILeaveBlocker.h"

#include <QString>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <variant>

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QLabel;
class QMimeData;

namespace sarvik::common {
class IMonitorAPIService;
}

namespace sarvik::db {
class Camera;
}

namespace sarvik::client {

namespace core {
class IAuthContext;
}

// The live picture of one camera. A stream address of the simulator,
// "sim://camera/<id>", shows the camera's frame once a second; any other
// address has no player here and shows the camera's name with "No live
// video". Addresses may carry credentials: only camera ids are logged.
// While dragging is enabled, a camera row dropped on the player is told
// with cameraDropped; the host decides what to show.
class PORVANE_CLIENT_CORE_EXPORT GSTVideoPlayerWidget : public QWidget, public sarvik::common::ILeaveBlocker
{
    Q_OBJECT

public:
    struct ManualSource
    {
        QString address;
        QString name;
    };
    struct NoSource
    {
    };
    using Source = std::variant<NoSource, std::shared_ptr<sarvik::db::Camera>, ManualSource>;

    static constexpr int FrameIntervalMs = 1000;
    // The client settings key of the folder for captured pictures and clips.
    static const QString& CapturePathKey;

    GSTVideoPlayerWidget(std::shared_ptr<sarvik::common::IMonitorAPIService> monitorService,
                         std::shared_ptr<core::IAuthContext> authContext, bool dragEnabled, QWidget* parent = nullptr);
    ~GSTVideoPlayerWidget() override;

    void setSource(std::shared_ptr<sarvik::db::Camera> camera);
    void setSource(Source source);
    Source source() const;
    void play();
    void stop();
    void setDragEnabled(bool enabled);

    bool isLeaveAllowed() override;
    QObject* getLeaveBlockerLifecycleObject() override;

Q_SIGNALS:
    void cameraDropped(int id);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The first camera of an entity-row drag; 0 when it holds none.
    static int droppedCameraId(const QMimeData* data);
    // The camera id of a simulator address; 0 for any other address.
    static int simulatedCameraId(const QString& address);
    void requestFrame();
    void showNoVideo();

    Source current;
    QString address;
    QString name;
    int cameraId = 0;
    bool dragEnabled = false;
    bool requesting = false;
    QTimer frameTimer;
    QLabel* view;
    std::shared_ptr<sarvik::common::IMonitorAPIService> monitorService;
    std::shared_ptr<core::IAuthContext> authContext;
};

} // namespace sarvik::client
