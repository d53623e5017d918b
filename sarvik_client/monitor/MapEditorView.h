#pragma once

#include "maps/MapServices.h"
#include "pages/TabBase.h"

#include "sarvik/common/ui/IMapEditorView.h"
#include "sarvik/common/ui/ITypedTabBase.h"

#include <QList>
#include <QMetaObject>
#include <QModelIndex>
#include <QSet>
#include <QTimer>

#include <memory>

class QColor;

namespace sarvik::common {
class IDoorsAndMapsPage;
class IEntitySignalService;
class IMonitorAPIService;
struct DoorStatusData;
} // namespace sarvik::common

namespace sarvik::db {
class Map;
}

namespace sarvik::client {

class MapObject;
class MapEntity;
class MapWidget;

namespace core {
class EntityModel;
class IAlertsManager;
} // namespace core

namespace Ui {
class MapEditorView;
}

// One map tab of the doors and maps page: the inventory of doors, cameras
// and controllers beside the map, edited under the maps' write lock, kept
// live from the door statuses, door profiles, alarms and map links.
class MapEditorView
    : public TabBase,
      public sarvik::common::ITypedTabBase<sarvik::common::IMapEditorView, sarvik::common::details::IMapEditorViewMeta>
{
    Q_OBJECT

public:
    MapEditorView(std::shared_ptr<core::SessionServiceBundle> bundle,
                  std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                  std::shared_ptr<sarvik::common::IMonitorAPIService> monitorService,
                  std::shared_ptr<sarvik::common::IEntitySignalService> entitySignalService,
                  std::shared_ptr<core::IAlertsManager> alertsManager,
                  std::shared_ptr<sarvik::common::IUploadFileService> uploadFileService,
                  sarvik::common::ITabPageBase* page, std::shared_ptr<sarvik::db::Map> map, bool startEditing);
    ~MapEditorView() override;

    TaskPtr loadData() override;
    TaskPtr persist() override;
    TaskPtr reloadData() override;
    void initModels() override;
    void initUi() override;
    QString getName() const override;

    void setEditEnabled(bool enabled) override;
    MapWidget* mapWidget() override;

Q_SIGNALS:
    void scaleChanged(double newScale);
    void hPosChanged(int newHPos);
    void vPosChanged(int newVPos);
    void doorSelectionChanged();

public Q_SLOTS:
    void onOperationCalled(QModelIndex index);
    void onDoorsUpdated(QList<int> doorIDs);
    void onScaleChanged(double newScale);
    void onZoomSliderChanged(int value);
    void onDoorSizeSliderChanged(int newDoorSize);
    void onHPosChanged(int newHPos);
    void onVPosChanged(int newVPos);
    void onMapSelectionChanged(MapObject* mapObject);
    void onObjectSelectionChanged();
    void on_defaultColorComboBox_activated(const QColor& color);
    void onDoorStatusUpdated(QList<int> ids);
    void onAlertsChanged(int doorId);
    void onRefreshTimerTimeout();

private:
    void followChanges();
    // Retry asks for the locks again.
    void askAfterRefusedLocks(const QStringList& holders);
    void buildObjectInventory();
    void showMap(std::shared_ptr<sarvik::db::Map> newMap, bool restoreScroll);
    void connectMapWidget();
    void restoreScrollLater();
    void onEditingStarted();
    void onEditingFinished();
    void animateDragHint(bool show);
    void setMapEditable(bool editable);
    void saveViewSettings();
    void openInNewWindow();
    void openRowEditor(const QModelIndex& parent, int row);
    void applyDoorStatusData(MapWidget* widget, const QList<sarvik::common::DoorStatusData>& list);
    void showZoom(double zoom);
    bool hasFullAccess() const;
    QString localizedName() const;
    QList<int> doorsOnMap() const;

    Ui::MapEditorView* ui;
    EditorComponent* editorWidget = nullptr;
    sarvik::common::IDoorsAndMapsPage* doorsAndMapsPage;
    std::shared_ptr<sarvik::db::Map> map;
    std::shared_ptr<sarvik::common::IMonitorAPIService> monitorService;
    std::shared_ptr<sarvik::common::IEntitySignalService> entitySignalService;
    std::shared_ptr<core::IAlertsManager> alertsManager;
    core::EntityModel* objectModel = nullptr;
    bool startEditing;
    bool loading = false;
    MapWidget* currentMapWidget = nullptr;
    int hPos = 0;
    int vPos = 0;
    bool selectionSyncing = false;
    bool treeSelectionConnected = false;
    QMetaObject::Connection alertsConnection;
    QTimer refreshTimer;
    QSet<int> pendingDoorIds;
    // Cleared when the model or the tree goes, so a deferred row editor never opens on either.
    std::shared_ptr<bool> rowEditorsAlive;
    // What its map widget works through.
    MapServices mapServices;
};

} // namespace sarvik::client
