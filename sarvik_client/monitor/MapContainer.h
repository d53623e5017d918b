#pragma once

#include "dialogs/DockableWidgetBase.h"
#include "maps/MapServices.h"

#include "sarvik/common/ui/IMapContainer.h"
#include "sarvik/common/ui/ITypedDockableWidgetBase.h"

#include <QList>
#include <QSet>
#include <QSettings>

#include <memory>

namespace sarvik::common {
class IEntitySignalService;
class IMonitorAPIService;
class DataSet;
struct DoorStatusData;
} // namespace sarvik::common

namespace sarvik::db {
class Map;
}

namespace sarvik::client {

class MapWidget;

namespace core {
class IAlertsManager;
}

namespace Ui {
class MapContainer;
}

// One map, read-only, in a window of its own: its own copy of the map's
// data, kept current from the change notifications, with live door
// statuses and a zoom bar.
class MapContainer : public DockableWidgetBase,
                     public sarvik::common::ITypedDockableWidgetBase<sarvik::common::IMapContainer,
                                                                     sarvik::common::details::IMapContainerMeta>
{
    Q_OBJECT

public:
    MapContainer(std::shared_ptr<core::SessionServiceBundle> bundle,
                 std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                 std::shared_ptr<core::IAlertsManager> alertsManager,
                 std::shared_ptr<sarvik::common::IMonitorAPIService> monitorService,
                 std::shared_ptr<sarvik::common::IEntitySignalService> entitySignalService,
                 std::shared_ptr<sarvik::common::IUploadFileService> uploadFileService,
                 qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* owner, QWidget* parent,
                 std::shared_ptr<sarvik::db::Map> map, int hPos, int vPos, bool showToolbar);
    ~MapContainer() override;

    TaskPtr loadData() override;
    TaskPtr reloadData() override;

    MapWidget* mapWidget() const { return widgetOfMap; }

protected:
    void initUi() override;

private Q_SLOTS:
    void onDoorStatusUpdated(QList<int> ids);
    void onMapUpdated(QList<int> ids);

private:
    void onZoomSliderChanged(int value);
    void onScaleChanged(double scale);
    void onDataLoaded(const std::shared_ptr<sarvik::common::DataSet>& data);
    void takeData(const std::shared_ptr<sarvik::common::DataSet>& data);
    void followChanges();
    // Reloads the map after a change of it, or refreshes the statuses of the doors told.
    void reloadNoticed();
    TaskPtr statusRefresh(const QList<int>& doorIds);
    QList<int> doorsOnMap() const;
    void buildMapWidget();
    void showZoom(double zoom);
    void applyDoorStatusData(const QList<sarvik::common::DoorStatusData>& list);

    Ui::MapContainer* ui;
    MapWidget* widgetOfMap = nullptr;
    int mapId;
    int hPos;
    int vPos;
    bool showToolbar;
    // Noticed since the last reload or refresh began.
    bool mapChanged = false;
    QSet<int> noticedDoors;
    std::shared_ptr<core::IAlertsManager> alertsManager;
    std::shared_ptr<sarvik::db::Map> map;
    QSettings settings;
    std::shared_ptr<sarvik::common::IMonitorAPIService> monitorService;
    std::shared_ptr<sarvik::common::IEntitySignalService> entitySignalService;
    // What its map widget works through.
    MapServices mapServices;
};

} // namespace sarvik::client
