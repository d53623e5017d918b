#include "monitor/MapContainer.h"

#include "ClientLogging.h"
#include "ui_MapContainer.h"

#include "entitymanager/EntityManager.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "maps/MapWidget.h"
#include "monitor/MapDoorStatuses.h"
#include "session/IAlertsManager.h"
#include "ui/ReloadOnChange.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/common/SubjectPredicate.h"
#include "sarvik/common/dto/DoorStatusData.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/Map.h"
#include "sarvik/db/MapDoorRelation.h"

#include <QDebug>
#include <QScrollArea>

#include <algorithm>

namespace sarvik::client {

namespace {

QString mapPercent(double zoom)
{
    return QString::number(zoom * 100, 'g');
}

} // namespace

MapContainer::MapContainer(std::shared_ptr<core::SessionServiceBundle> bundle,
                           std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                           std::shared_ptr<core::IAlertsManager> alertsManager,
                           std::shared_ptr<common::IMonitorAPIService> monitorService,
                           std::shared_ptr<common::IEntitySignalService> entitySignalService,
                           std::shared_ptr<common::IUploadFileService> uploadFileService,
                           qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* owner, QWidget* parent,
                           std::shared_ptr<db::Map> map, int hPos, int vPos, bool showToolbar)
    : DockableWidgetBase(bundle, std::move(taskService), owner, parent), ui(new Ui::MapContainer),
      mapId(map ? map->getId() : 0), hPos(hPos), vPos(vPos), showToolbar(showToolbar),
      alertsManager(std::move(alertsManager)), monitorService(std::move(monitorService)),
      entitySignalService(std::move(entitySignalService)),
      mapServices{getTaskService(),     std::move(uploadFileService), this->monitorService, authContext,
                  bundle->mainWindow(), bundle->taskRegistry(),       this->alertsManager}
{
    followChanges();
}

MapContainer::~MapContainer()
{
    delete ui;
}

MapContainer::TaskPtr MapContainer::loadData()
{
    return lifecycle.reloads()->listenThenRead(monitorService->getDataForMapEditorWidget(mapId)->onFinished(
        this, [this](std::shared_ptr<common::DataSet> data) { onDataLoaded(data); }));
}

// A reload shows what is on the map now: the objects are rebuilt with it.
MapContainer::TaskPtr MapContainer::reloadData()
{
    // This read holds the statuses noticed so far.
    noticedDoors.clear();
    const TaskPtr task = loadData();
    task->onFinished(this, [this](TaskPtr) {
        if (widgetOfMap && map)
            buildMapWidget();
    });
    return task;
}

void MapContainer::takeData(const std::shared_ptr<common::DataSet>& data)
{
    entityManager->replaceOnNextLoad(true);
    entityManager->loadData(data);
    snapshotEntityManager->copyData(entityManager, false);
}

void MapContainer::onDataLoaded(const std::shared_ptr<common::DataSet>& data)
{
    takeData(data);
    map = entityManager->getById<db::Map>(mapId, Current);
    if (!map) {
        ModalMessageBox::exec({QMessageBox::Warning, this, tr("Map loading error"), tr("Unable to load map"),
                               QMessageBox::Ok, QMessageBox::Ok});
        return;
    }
}

// This map's changes reload the window, one reload at a time; a status told meanwhile refreshes the doors holding it.
void MapContainer::followChanges()
{
    const auto ofThisMap = [this](const QList<QPair<int, int>>& keys) {
        const bool ours = std::any_of(keys.begin(), keys.end(), [this](const auto& key) { return key.first == mapId; });
        mapChanged = mapChanged || ours;
        return ours;
    };
    const auto statuses = [this](const QList<int>& statusIds) {
        QList<int> onMap = doorsOnMap();
        for (const int door : mapdoorstatuses::doorsOfStatuses(*entityManager, statusIds, onMap))
            noticedDoors.insert(door);
        return !noticedDoors.isEmpty();
    };
    auto& reloads = lifecycle.reloadOnChange(*entitySignalService, [this] { reloadNoticed(); })
                        .setFullReload([this] {
                            mapChanged = true;
                            reloadNoticed();
                        })
                        .setDelay(0);
    reloads
        .follow(db::EntityType::DoorStatus, common::EntityChange::Updated, statuses)
        // A door's first status is persisted, not updated.
        .follow(db::EntityType::DoorStatus, common::EntityChange::Persisted, statuses)
        .follow(
            db::EntityType::Map, common::EntityChange::Updated, [this](const QList<int>&) { return mapChanged = true; },
            common::SubjectPredicate<db::Map>(common::Predicate::Equal, db::Map::Id, mapId));
    for (const auto type :
         {db::RelationType::MapDoorRelation, db::RelationType::MapACURelation, db::RelationType::MapCameraRelation})
        reloads.followRelation(type, common::RelationChange::Linked, ofThisMap);
    reloads.followRelationReplaced(db::RelationType::DoorProfileDoorRelation,
                                   [this](const QList<QPair<QPair<int, int>, QPair<int, int>>>& changes) {
                                       for (const auto& change : changes)
                                           noticedDoors.insert(change.second.second);
                                       return !changes.isEmpty();
                                   });
    // A profile assigned to a door of the map or taken from it: the map is read again, with the profile. Before the
    // map is read every assignment may concern it.
    reloads.followRelation(db::RelationType::DoorProfileDoorRelation, common::RelationChange::Any,
                           [this](const QList<QPair<int, int>>& keys) {
                               const QList<int> onMap = doorsOnMap();
                               const bool ours = !map
                                   || std::any_of(keys.begin(), keys.end(),
                                                  [&onMap](const auto& key) { return onMap.contains(key.second); });
                               mapChanged = mapChanged || ours;
                               return ours;
                           });
}

QList<int> MapContainer::doorsOnMap() const
{
    QList<int> onMap;
    if (map)
        for (const auto& [door, relation] : map->getDoors<1>(Current))
            onMap << door->getId();
    return onMap;
}

void MapContainer::reloadNoticed()
{
    if (std::exchange(mapChanged, false)) {
        const TaskPtr task = reloadData();
        task->onFailed(this, [](TaskPtr failed) {
            qCWarning(lcSarvikClient) << "Map window reload failed:" << failed->getState();
        });
        lifecycle.reloads()->runInBackground(task);
        return;
    }
    const QList<int> doors = std::exchange(noticedDoors, {}).values();
    if (!doors.isEmpty())
        lifecycle.reloads()->runInBackground(statusRefresh(doors));
}

void MapContainer::buildMapWidget()
{
    delete ui->containerScrollArea->takeWidget();
    widgetOfMap = new MapWidget(mapServices, ui->containerScrollArea, map, hPos, vPos, entityManager);
    ui->containerScrollArea->setWidget(widgetOfMap);
    ui->containerScrollArea->setWidgetResizable(true);
    connect(widgetOfMap, &MapWidget::scaleChanged, this, &MapContainer::onScaleChanged);
}

void MapContainer::initUi()
{
    ui->setupUi(this);
    if (!map)
        return;
    buildMapWidget();
    if (showToolbar) {
        uihelper::setStyleProperty(ui->mapToolbarWrapper, "toolbar", QStringLiteral("grey"), true);
        uihelper::setStyleProperty(ui->zoomLabel, "type", QStringLiteral("mapstoolbar"), true);
    } else {
        ui->mapToolbarWrapper->hide();
    }
    const double zoom = settings.value(QStringLiteral("maps/%1/zoom").arg(mapId), 1.0).toDouble();
    map->setZoomLevel(zoom);
    widgetOfMap->applyZoomLevel(zoom, true);
    ui->zoomLabel->setText(tr("Zoom %1% ").arg(mapPercent(zoom)));
    ui->zoomSlider->setValue(int(zoom * 100));
    connect(ui->zoomSlider, &QSlider::valueChanged, this, &MapContainer::onZoomSliderChanged);
}

void MapContainer::onZoomSliderChanged(int value)
{
    if (!widgetOfMap)
        return;
    widgetOfMap->applyZoomLevel(value / 100.0, true);
    ui->zoomLabel->setText(tr("Zoom %1% ").arg(value));
}

void MapContainer::onScaleChanged(double scale)
{
    showZoom(scale);
}

void MapContainer::showZoom(double zoom)
{
    ui->zoomSlider->setValue(int(zoom * 100));
    ui->zoomSlider->setToolTip(tr("Zoom level: %1%").arg(mapPercent(zoom)));
    ui->zoomLabel->setText(tr("Zoom %1% ").arg(mapPercent(zoom)));
}

// Links of other maps are no concern of this window; a burst of this map's links reloads it once.
void MapContainer::onMapUpdated(QList<int> ids)
{
    if (!ids.contains(mapId))
        return;
    mapChanged = true;
    lifecycle.reloads()->request();
}

void MapContainer::onDoorStatusUpdated(QList<int> ids)
{
    if (ids.isEmpty())
        return;
    for (const int id : ids)
        noticedDoors.insert(id);
    lifecycle.reloads()->request();
}

MapContainer::TaskPtr MapContainer::statusRefresh(const QList<int>& doorIds)
{
    const auto task = monitorService->getFullDoorStatusData(doorIds, QDateTime());
    task->onFinished(this, [this](QList<common::DoorStatusData> list) { applyDoorStatusData(list); });
    task->onFailed(this, [](TaskPtr failed) {
        qCWarning(lcSarvikClient) << "Map window status refresh failed:" << failed->getState();
    });
    return task;
}

void MapContainer::applyDoorStatusData(const QList<common::DoorStatusData>& list)
{
    const auto statuses = mapdoorstatuses::apply(*entityManager, list);
    if (widgetOfMap)
        widgetOfMap->eventHandler_doorsStatusChanged(statuses);
}

} // namespace sarvik::client
