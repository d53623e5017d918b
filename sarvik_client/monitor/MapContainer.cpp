#include "monitor/MapContainer.h"

#include "ui_MapContainer.h"

#include "entitymanager/EntityManager.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "maps/MapWidget.h"
#include "monitor/MapDoorStatuses.h"
#include "session/IAlertsManager.h"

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
                           qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* owner, QWidget* parent,
                           std::shared_ptr<db::Map> map, int hPos, int vPos, bool showToolbar)
    : DockableWidgetBase(std::move(bundle), std::move(taskService), owner, parent), ui(new Ui::MapContainer),
      mapId(map ? map->getId() : 0), hPos(hPos), vPos(vPos), showToolbar(showToolbar),
      alertsManager(std::move(alertsManager)), monitorService(std::move(monitorService)),
      entitySignalService(std::move(entitySignalService))
{
}

MapContainer::~MapContainer()
{
    delete ui;
}

// The first read waits for the listeners, so that a change made meanwhile is
// either in the data read or told afterwards.
MapContainer::TaskPtr MapContainer::loadData()
{
    const TaskPtr read = monitorService->getDataForMapEditorWidget(mapId)->onFinished(
        this, [this](std::shared_ptr<common::DataSet> data) { onDataLoaded(data); });
    if (subscribed)
        return read;
    subscribed = true;
    return getTaskService()->createSequence({getTaskService()->createParallel(subscriptions()), read});
}

void MapContainer::initializeDocked()
{
    DockableWidgetBase::initializeDocked();
    if (std::exchange(reloadAgain, false))
        onMapUpdated({mapId});
}

// A reload shows what is on the map now: the objects are rebuilt with it. One at a time; changes told meanwhile
// reload once more after it.
MapContainer::TaskPtr MapContainer::reloadData()
{
    reloading = true;
    const TaskPtr task = loadData();
    task->onFinished(this, [this](TaskPtr) {
        if (widgetOfMap && map)
            buildMapWidget();
    });
    task->onEnded(this, [this](TaskPtr, bool) {
        reloading = false;
        if (std::exchange(reloadAgain, false))
            onMapUpdated({mapId});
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

void MapContainer::runOwned(const TaskPtr& task)
{
    addManagedTaskBase(task, true, qorb::common::CancelOnExit);
    task->runUnmanaged();
}

QList<MapContainer::TaskPtr> MapContainer::subscriptions()
{
    const common::Predicate all(common::ConstantPredicate::All);
    QList<TaskPtr> tasks;
    const auto statuses = common::Callback<QList<int>>::create(
        this,
        [this](QList<int> statusIds) {
            QList<int> onMap;
            if (map)
                for (const auto& [door, relation] : map->getDoors<1>(Current))
                    onMap << door->getId();
            onDoorStatusUpdated(mapdoorstatuses::doorsOfStatuses(*entityManager, statusIds, onMap));
        },
        provideContext());
    const auto mapChanged = common::Callback<QList<int>>::create(
        this, [this](QList<int> ids) { onMapUpdated(ids); }, provideContext());
    const auto linked = common::Callback<QList<QPair<int, int>>>::create(
        this,
        [this](QList<QPair<int, int>> keys) {
            QList<int> ids;
            for (const auto& key : keys)
                ids << key.first;
            onMapUpdated(ids);
        },
        provideContext());
    const auto profiles = common::Callback<QList<QPair<QPair<int, int>, QPair<int, int>>>>::create(
        this,
        [this](QList<QPair<QPair<int, int>, QPair<int, int>>> changes) {
            QList<int> doorIds;
            for (const auto& change : changes)
                doorIds << change.second.second;
            onDoorStatusUpdated(doorIds);
        },
        provideContext());
    tasks << entitySignalService->listenEntitiesUpdated(
        statuses, db::EntityType::DoorStatus, common::SubjectPredicate<db::DoorStatus>(common::ConstantPredicate::All));
    // A door's first status is persisted, not updated.
    tasks << entitySignalService->listenEntitiesPersisted(statuses, db::EntityType::DoorStatus, all);
    tasks << entitySignalService->listenEntitiesUpdated(
        mapChanged, db::EntityType::Map,
        common::SubjectPredicate<db::Map>(common::Predicate::Equal, db::Map::Id, mapId));
    for (const auto type :
         {db::RelationType::MapDoorRelation, db::RelationType::MapACURelation, db::RelationType::MapCameraRelation})
        tasks << entitySignalService->listenRelationLinked(linked, type, all);
    tasks << entitySignalService->listenRelationChanged(profiles, db::RelationType::DoorProfileDoorRelation, all);
    // A profile assigned to a door of the map or taken from it: the map is read again, with the profile.
    const auto assignments = common::Callback<QList<QPair<int, int>>>::create(
        this,
        [this](QList<QPair<int, int>> keys) {
            // Before the map is read every assignment may concern it.
            if (!map) {
                onMapUpdated({mapId});
                return;
            }
            QSet<int> onMap;
            for (const auto& [door, relation] : map->getDoors<1>(Current))
                onMap << door->getId();
            if (std::any_of(keys.begin(), keys.end(), [&onMap](const auto& key) { return onMap.contains(key.second); }))
                onMapUpdated({mapId});
        },
        provideContext());
    tasks << entitySignalService->listenRelation(assignments, db::RelationType::DoorProfileDoorRelation, all,
                                                 common::RelationChange::Any);
    return tasks;
}

void MapContainer::buildMapWidget()
{
    delete ui->containerScrollArea->takeWidget();
    widgetOfMap = new MapWidget(ui->containerScrollArea, map, hPos, vPos, entityManager, alertsManager);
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
    // Told before the window is built: reloaded once it is.
    if (reloading || !widgetOfMap) {
        reloadAgain = true;
        return;
    }
    const TaskPtr task = reloadData();
    task->onFailed(this, [](TaskPtr failed) { qWarning() << "Map window reload failed:" << failed->getState(); });
    runOwned(task);
}

void MapContainer::onDoorStatusUpdated(QList<int> ids)
{
    if (ids.isEmpty())
        return;
    const auto task = monitorService->getFullDoorStatusData(ids, QDateTime());
    task->onFinished(this, [this](QList<common::DoorStatusData> list) { applyDoorStatusData(list); });
    task->onFailed(this,
                   [](TaskPtr failed) { qWarning() << "Map window status refresh failed:" << failed->getState(); });
    runOwned(task);
}

void MapContainer::applyDoorStatusData(const QList<common::DoorStatusData>& list)
{
    const auto statuses = mapdoorstatuses::apply(*entityManager, list);
    if (widgetOfMap)
        widgetOfMap->eventHandler_doorsStatusChanged(statuses);
}

} // namespace sarvik::client
