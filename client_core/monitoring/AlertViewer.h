#pragma once

#include "porvane_client_core_export.h"
#include "dialogs/DockableWidgetBase.h"
#include "helpers/doorhelper.h"

#include "sarvik/common/dto/EventProjection.h"
#include "sarvik/common/ui/IAlertViewer.h"
#include "sarvik/common/ui/ITypedDockableWidgetBase.h"

#include <QList>
#include <QMap>
#include <QMetaObject>

namespace sarvik::common {
class DataSet;
class IAdditionalAPIService;
class IEntitySignalService;
class IMonitorAPIService;
} // namespace sarvik::common

namespace sarvik::client {

class GSTVideoPlayerWidget;
class PinnedDoorsWidget;

namespace core {
class IAlertsManager;
}

namespace Ui {
class AlertViewer;
}

// Works through the open alerts at doors with cameras: the newest alert of
// the chosen door with its outside and inside cameras, dismissed one by one
// or all at once. Follows the dismissals made anywhere in the program.
class PORVANE_CLIENT_CORE_EXPORT AlertViewer
    : public DockableWidgetBase,
      public sarvik::common::ITypedDockableWidgetBase<sarvik::common::IAlertViewer>
{
    Q_OBJECT

public:
    AlertViewer(std::shared_ptr<core::SessionServiceBundle> bundle,
                std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                std::shared_ptr<core::IAlertsManager> alertsManager,
                std::shared_ptr<sarvik::common::IMonitorAPIService> monitorService,
                std::shared_ptr<sarvik::common::IAdditionalAPIService> additionalService,
                std::shared_ptr<sarvik::common::IEntitySignalService> entitySignalService,
                qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* owner, QWidget* parent);
    ~AlertViewer() override;

    TaskPtr loadData() override;
    void addAlert(const sarvik::common::EventProjection& alert, const QString& outsideAddress,
                  const QString& insideAddress, const QString& outsideName, const QString& insideName) override;

protected:
    void initUi() override;

private slots:
    void onAlertDismissed(std::shared_ptr<sarvik::common::EventProjection> alert);
    void onDismissClicked();

private:
    struct AlertEntry
    {
        sarvik::common::EventProjection alert;
        QString outsideAddress;
        QString insideAddress;
        QString outsideName;
        QString insideName;
    };
    using DoorCameras = doorhelper::DoorCameras;

    void firstBuild();
    QMap<int, DoorCameras> doorCameras(const sarvik::common::DataSet& data) const;
    void selectDoor(int doorId);
    void showCameras(const AlertEntry& entry);
    void dismissAll();
    void updateDoorFilter();
    void followTileSelection();
    void selectCurrentTile();
    void closeViewer();

    int currentDoorId = 0;
    QString outsideCameraName;
    QString insideCameraName;
    // Newest first; a door is a key only while it has alerts.
    QMap<int, QList<AlertEntry>> alertsByDoor;
    std::shared_ptr<core::IAlertsManager> alertsManager;
    std::shared_ptr<sarvik::common::IMonitorAPIService> monitorService;
    std::shared_ptr<sarvik::common::IAdditionalAPIService> additionalService;
    Ui::AlertViewer* ui;
    GSTVideoPlayerWidget* outsidePlayer = nullptr;
    GSTVideoPlayerWidget* insidePlayer = nullptr;
    PinnedDoorsWidget* pinnedDoors = nullptr;
    bool authorized = false;
    // The form exists: alerts handed over before are shown by the first build.
    bool built = false;
    QMetaObject::Connection dismissals;
    std::shared_ptr<sarvik::common::IEntitySignalService> entitySignalService;
};

} // namespace sarvik::client
