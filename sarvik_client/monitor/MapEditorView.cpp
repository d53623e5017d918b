#include "monitor/MapEditorView.h"

#include "ClientLogging.h"
#include "ui_MapEditorView.h"

#include "entitymanager/EntityManager.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "maps/MapEntity.h"
#include "maps/MapObject.h"
#include "maps/MapWidget.h"
#include "models/EntityModel.h"
#include "models/EntityModelItem.h"
#include "delegates/ButtonDelegateWidget.h"
#include "delegates/WidgetStackerDelegate.h"
#include "monitor/MapChangeSet.h"
#include "monitor/MapDoorStatuses.h"
#include "session/IAlertsManager.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "session/SessionServiceBundle.h"
#include "session/details/IMainWindowMeta.h"
#include "ui/UIFactory.h"
#include "ui/ReloadOnChange.h"
#include "widgets/DragDropWidget.h"
#include "widgets/EditorComponent.h"
#include "widgets/OverlayWaitingSpinner.h"

#include "qorb/Any.h"
#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/dto/DoorStatusData.h"
#include "sarvik/common/ui/IDoorsAndMapsPage.h"
#include "sarvik/common/ui/IMapContainer.h"
#include "sarvik/common/ui/ITabPageBase.h"
#include "ui/PageContainerWidget.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/Map.h"
#include "sarvik/db/MapACURelation.h"
#include "sarvik/db/MapCameraRelation.h"
#include "sarvik/db/MapDoorRelation.h"

#include <QDebug>
#include <QEasingCurve>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QSettings>
#include <QTreeView>

#include <kcolorcombo.h>

#include <algorithm>

namespace sarvik::client {

namespace {

constexpr int MaxExternalWindows = 3;
constexpr int RefreshDelayMs = 1000;

struct Group
{
    int number;
    const char* text;
    db::EntityType type;
};

const Group Groups[] = {{0, QT_TRANSLATE_NOOP("sarvik::client::MapEditorView", "Doors"), db::EntityType::Door},
                        {1, QT_TRANSLATE_NOOP("sarvik::client::MapEditorView", "Cameras"), db::EntityType::Camera},
                        {2, QT_TRANSLATE_NOOP("sarvik::client::MapEditorView", "Controllers"), db::EntityType::ACU}};

QString settingsKey(int mapId, const char* name)
{
    return QStringLiteral("maps/%1/%2").arg(mapId).arg(QLatin1String(name));
}

QString percent(double zoom)
{
    return QString::number(zoom * 100, 'g');
}

} // namespace

MapEditorView::MapEditorView(std::shared_ptr<core::SessionServiceBundle> bundle,
                             std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                             std::shared_ptr<common::IMonitorAPIService> monitorService,
                             std::shared_ptr<common::IEntitySignalService> entitySignalService,
                             std::shared_ptr<core::IAlertsManager> alertsManager,
                             std::shared_ptr<common::IUploadFileService> uploadFileService, common::ITabPageBase* page,
                             std::shared_ptr<db::Map> map, bool startEditing)
    : TabBase(bundle, std::move(taskService), page), ui(new Ui::MapEditorView),
      doorsAndMapsPage(dynamic_cast<common::IDoorsAndMapsPage*>(page)), map(std::move(map)),
      monitorService(std::move(monitorService)), entitySignalService(std::move(entitySignalService)),
      alertsManager(std::move(alertsManager)), startEditing(startEditing),
      rowEditorsAlive(std::make_shared<bool>(true)), mapServices{getTaskService(),     std::move(uploadFileService),
                                                                 this->monitorService, authContext,
                                                                 bundle->mainWindow(), bundle->taskRegistry(),
                                                                 this->alertsManager}
{
    followChanges();
    if (const auto window = bundle->mainWindow())
        alertsConnection = connect(window->signalObject(), &core::details::IMainWindowMeta::alertsChanged, this,
                                   &MapEditorView::onAlertsChanged);
    refreshTimer.setSingleShot(true);
    connect(&refreshTimer, &QTimer::timeout, this, &MapEditorView::onRefreshTimerTimeout);
}

MapEditorView::~MapEditorView()
{
    *rowEditorsAlive = false;
    disconnect(alertsConnection);
    if (hasFullAccess())
        saveViewSettings();
    map.reset();
    delete ui;
}

// A change of this map's links or of the profiles of its doors reloads the tab, once its editing has ended. The
// statuses are not a reload: told at any time, they refresh the doors holding them after a second.
void MapEditorView::followChanges()
{
    const auto statuses = [this](const QList<int>& statusIds) {
        onDoorStatusUpdated(mapdoorstatuses::doorsOfStatuses(*entityManager, statusIds, doorsOnMap()));
        return false;
    };
    const auto links = [this](const QList<QPair<int, int>>& keys) {
        return map
            && std::any_of(keys.begin(), keys.end(), [id = map->getId()](const auto& key) { return key.first == id; });
    };
    auto& reloads =
        lifecycle.reloadOnChange(*entitySignalService, [this] { lifecycle.reloads()->runInBackground(reloadData()); })
            .setDelay(0);
    reloads
        .followRelationReplaced(db::RelationType::DoorProfileDoorRelation,
                                [this](const QList<QPair<QPair<int, int>, QPair<int, int>>>& changes) {
                                    QList<int> doorIds;
                                    for (const auto& change : changes)
                                        doorIds << change.second.second;
                                    onDoorStatusUpdated(doorIds);
                                    return false;
                                })
        // A profile assigned to a door of the map or taken from it: the map is read again, with the profile.
        .followRelation(db::RelationType::DoorProfileDoorRelation, common::RelationChange::Any,
                        [this](const QList<QPair<int, int>>& keys) {
                            const QList<int> onMap = doorsOnMap();
                            return map && std::any_of(keys.begin(), keys.end(), [&onMap](const auto& key) {
                                       return onMap.contains(key.second);
                                   });
                        })
        .follow(db::EntityType::DoorStatus, common::EntityChange::Updated, statuses)
        // A door's first status is persisted, not updated.
        .follow(db::EntityType::DoorStatus, common::EntityChange::Persisted, statuses);
    for (const auto type :
         {db::RelationType::MapDoorRelation, db::RelationType::MapACURelation, db::RelationType::MapCameraRelation})
        reloads.followRelation(type, common::RelationChange::Any, links);
}

void MapEditorView::askAfterRefusedLocks(const QStringList& holders)
{
    QString text = tr("The map cannot be currently edited. Probably an operator is editing it.");
    if (!holders.isEmpty()) {
        QString names;
        for (const QString& name : holders)
            names += QLatin1Char(' ') + common::Localizer::localize(name, QStringLiteral("ResourceLock"));
        text =
            QStringLiteral("%1\n%2").arg(tr("The map cannot be currently edited. Editing is in progress by:"), names);
    }
    ModalMessageBox::Request request{
        QMessageBox::Warning, this, tr("Read-only mode"), text, QMessageBox::Ok | QMessageBox::Retry,
        QMessageBox::NoButton};
    request.textFormat = Qt::PlainText; // the holders' names are stored text
    if (ModalMessageBox::exec(request) == QMessageBox::Retry && editorWidget)
        editorWidget->invokeEditing();
}

QList<int> MapEditorView::doorsOnMap() const
{
    QList<int> ids;
    if (map)
        for (const auto& [door, relation] : map->getDoors<1>(Current))
            ids << door->getId();
    return ids;
}

MapEditorView::TaskPtr MapEditorView::loadData()
{
    const int mapId = map ? map->getId() : 0;
    return lifecycle.reloads()->listenThenRead(monitorService->getDataForMapEditorWidget(mapId)->onFinished(
        this, [this, mapId](std::shared_ptr<common::DataSet> data) {
            entityManager->loadData(data);
            map = entityManager->getById<db::Map>(mapId, Current);
        }));
}

MapEditorView::TaskPtr MapEditorView::persist()
{
    if (currentMapWidget)
        currentMapWidget->writeObjectsToMap();
    auto changes = entityManager->getDataSetForPersist();
    addMapChanges(*entityManager, changes);
    qCDebug(lcSarvikClient) << "--" << changes->getEntities().size() << "entity types,"
                            << changes->getRelations().size() << "relation types";
    const TaskPtr task = monitorService->saveDataForMapEditorWidget(changes, authContext->getCallerContext());
    task->onFinished(this, [this](TaskPtr) { emit signalObject()->mapSaved(); });
    return task;
}

MapEditorView::TaskPtr MapEditorView::reloadData()
{
    emit signalObject()->revertRequested();
    // The reload shows the map again from the view settings: they hold the view as it is now.
    if (hasFullAccess())
        saveViewSettings();
    QGuiApplication::restoreOverrideCursor();
    QGuiApplication::restoreOverrideCursor();
    QList<bool> expanded;
    for (int row = 0; row < 3; ++row)
        expanded << (editorWidget && ui->objectInventory->isExpanded(objectModel->index(row, 0)));
    const int mapId = map ? map->getId() : 0;
    const auto task = monitorService->getDataForMapEditorWidget(mapId);
    task->onFinished(this, [this, mapId, expanded](std::shared_ptr<common::DataSet> data) {
        entityManager->replaceOnNextLoad(true);
        entityManager->loadData(data);
        renewSnapshot();
        map = entityManager->getById<db::Map>(mapId, Current);
        if (!map || !editorWidget)
            return;
        showMap(map, true);
        buildObjectInventory();
        for (int row = 0; row < expanded.size(); ++row)
            ui->objectInventory->setExpanded(objectModel->index(row, 0), expanded[row]);
    });
    task->addMaintainedObject(makeOverlaySpinnerOn(this, true, tr("Please wait..."), false), true);
    return task;
}

void MapEditorView::initModels()
{
    objectModel = new core::EntityModel(entityManager, this);
    connect(objectModel, &QObject::destroyed, this, [alive = rowEditorsAlive] { *alive = false; });
}

bool MapEditorView::hasFullAccess() const
{
    return authContext->requirePrivilege(common::Privilege::of<common::IDoorsAndMapsPage>(),
                                         db::AdminPrivilegeAccessLevel::FullAccess);
}

void MapEditorView::initUi()
{
    ui->setupUi(this);
    editorWidget = new EditorComponent(this, true, false);
    editorWidget->setObjectName(QStringLiteral("editorWidget"));
    ui->verticalLayout_4->insertWidget(0, editorWidget);
    registerEditorComponent(editorWidget);
    // Asked once the refusal has been told everywhere, so that Retry starts afresh.
    connect(editorWidget, &EditorComponent::editingRefused, this, &MapEditorView::askAfterRefusedLocks,
            Qt::QueuedConnection);
    const auto read = common::ResourceLockType::Read;
    editorWidget->addLocks(
        {{{common::LockableResource::EntitySetKind, db::EntityType::Map, -1}, common::ResourceLockType::Write},
         {{common::LockableResource::EntitySetKind, db::EntityType::Door, -1}, read},
         {{common::LockableResource::EntitySetKind, db::EntityType::ACU, -1}, read},
         {{common::LockableResource::EntitySetKind, db::EntityType::Camera, -1}, read}});

    ui->objectEditorWrapper->hide();
    ui->dndImageWrapper->layout()->addWidget(new DragDropWidget(true, ui->dndImageWrapper));
    const bool fullAccess = hasFullAccess();
    if (!fullAccess) {
        ui->dndImageWrapper->setEnabled(false);
        editorWidget->enableEdit(false);
    }
    ui->objectInventory->setDragDropMode(QAbstractItemView::NoDragDrop);
    ui->objectInventory->setHeaderHidden(true);
    ui->dndImageWrapper->hide();

    uihelper::setStyleProperty(ui->mapToolbarWrapper, "toolbar", QStringLiteral("grey"), true);
    uihelper::setStyleProperty({ui->doorSizeLabel, ui->zoomLabel, ui->defaultColorLabel, ui->defaultColorComboBox},
                               "type", QStringLiteral("mapstoolbar"));
    uihelper::setStyleProperty({ui->objectsHeader, ui->mapHeader}, "dialog-header", QStringLiteral("h1"));
    uihelper::setStyleProperty(ui->openInNewWindowButton, "iconButton", QStringLiteral("newWindow"), true);

    for (QScrollBar* bar : {ui->mapContainer->horizontalScrollBar(), ui->mapContainer->verticalScrollBar()}) {
        bar->setSingleStep(1);
        bar->setRange(0, 100);
    }
    ui->zoomSlider->setValue(50);

    connect(ui->openInNewWindowButton, &QPushButton::clicked, this, &MapEditorView::openInNewWindow);
    connect(ui->zoomSlider, &QSlider::valueChanged, this, &MapEditorView::onZoomSliderChanged);
    if (fullAccess)
        connect(ui->doorSizeSlider, &QSlider::valueChanged, this, &MapEditorView::onDoorSizeSliderChanged);
    else
        ui->doorSizeSlider->setEnabled(false);
    connect(ui->mapContainer->horizontalScrollBar(), &QScrollBar::valueChanged, this, &MapEditorView::onHPosChanged);
    connect(ui->mapContainer->verticalScrollBar(), &QScrollBar::valueChanged, this, &MapEditorView::onVPosChanged);

    objectModel->setCustomOrderer([](core::EntityModelItem* a, core::EntityModelItem* b) {
        if (a->isEntity() || b->isEntity())
            return 0;
        return a->auxData() - b->auxData();
    });
    buildObjectInventory();
    for (const auto& group : Groups)
        objectModel->setEntityTypeDraggable(group.type, true);
    objectModel->setLargeRows(true);

    ui->objectInventory->setModel(objectModel);
    ui->objectInventory->expand(objectModel->index(0, 0));
    connect(ui->objectInventory, &QObject::destroyed, this, [alive = rowEditorsAlive] { *alive = false; });
    auto* showButton = new core::ButtonDelegateWidget(uihelper::ShowOnMap, core::ButtonDelegateWidget::Push, this);
    showButton->setTooltip(tr("Show on map"));
    showButton->setVisibilityRule([this](const QModelIndex& index) {
        const auto entity = objectModel->getEntity(index);
        if (!entity)
            return false;
        if (doorsAndMapsPage)
            return doorsAndMapsPage->isEntityOnMap(entity->getType(), entity->getId());
        return currentMapWidget && currentMapWidget->findMapObject(entity->getType(), entity->getId());
    });
    connect(showButton, &core::ButtonDelegateWidget::clicked, this, &MapEditorView::onOperationCalled);
    ui->objectInventory->setItemDelegate(new core::WidgetStackerDelegate(
        {{core::WidgetStackerDelegate::Left, {}}, {core::WidgetStackerDelegate::Right, {showButton}}}, this));
    connect(objectModel, &core::EntityModel::rowAccessed, this, &MapEditorView::openRowEditor);

    connect(editorWidget, &EditorComponent::editingStarted, this, &MapEditorView::onEditingStarted);
    connect(editorWidget, &EditorComponent::editingFinished, this, &MapEditorView::onEditingFinished);

    showMap(map, true);
    if (startEditing)
        editorWidget->invokeEditing();
}

void MapEditorView::openRowEditor(const QModelIndex& parent, int row)
{
    const QPersistentModelIndex index = objectModel->index(row, 0, parent);
    QTimer::singleShot(0, this, [this, index, alive = rowEditorsAlive] {
        if (*alive && index.isValid())
            ui->objectInventory->openPersistentEditor(index);
    });
}

void MapEditorView::buildObjectInventory()
{
    objectModel->clearItems();
    const common::Predicate all(common::ConstantPredicate::All);
    for (const auto& group : Groups) {
        if (entityManager->getCount(group.type, all, Current) < 1)
            continue;
        const QModelIndex groupRow = objectModel->addAuxItem({tr(group.text)}, group.number);
        QList<std::shared_ptr<db::Entity>> entities = entityManager->getAll(group.type, Current);
        objectModel->addEntities(entities, groupRow);
    }
    if (objectModel->rowCount() == 0)
        objectModel->addAuxItem({tr("No controllers added")}, 0);
    objectModel->sort(0, Qt::AscendingOrder);
}

void MapEditorView::showZoom(double zoom)
{
    ui->zoomLabel->setText(tr("Zoom %1% ").arg(percent(zoom)));
    ui->zoomSlider->setValue(int(zoom * 100));
    ui->zoomSlider->setToolTip(tr("Zoom level: %1").arg(percent(zoom)));
}

void MapEditorView::showMap(std::shared_ptr<db::Map> newMap, bool restoreScroll)
{
    loading = true;
    const QSettings settings;
    hPos = settings.value(settingsKey(newMap->getId(), "hPos"), 0).toInt();
    vPos = settings.value(settingsKey(newMap->getId(), "vPos"), 0).toInt();
    map = std::move(newMap);
    map->setZoomLevel(settings.value(settingsKey(map->getId(), "zoom"), 1.0).toDouble());
    showZoom(map->getZoomLevel());
    ui->defaultColorComboBox->setColor(QColor::fromRgb(QRgb(map->getDefaultColorization())));
    ui->doorSizeSlider->setValue(map->getDefaultDoorSize());

    if (currentMapWidget) {
        currentMapWidget->setToolTip(QStringLiteral("obsolete"));
        delete ui->mapContainer->takeWidget();
        currentMapWidget = nullptr;
    }
    currentMapWidget = new MapWidget(mapServices, ui->mapContainer, map, hPos, vPos, entityManager);
    connectMapWidget();
    ui->mapContainer->setWidget(currentMapWidget);
    ui->mapContainer->setWidgetResizable(true);
    ui->objectInventory->expand(objectModel->index(0, 0));
    loading = false;
    if (restoreScroll)
        restoreScrollLater();
    emit signalObject()->tabNameChanged(getName());
    emit signalObject()->mapReady();
}

void MapEditorView::connectMapWidget()
{
    MapWidget* widget = currentMapWidget;
    if (doorsAndMapsPage)
        connect(widget, &MapWidget::unsavedChanges, this,
                [page = doorsAndMapsPage](bool isUnsaved) { page->unsavedChanges(isUnsaved); });
    connect(widget, &MapWidget::scaleChanged, this, &MapEditorView::onScaleChanged);
    connect(widget, &MapWidget::selectionChanged, this, &MapEditorView::onMapSelectionChanged);
    connect(widget, &MapWidget::mapEntityChanged, this, [this](MapEntity* object) {
        if (const auto entity = entityManager->findEntity(object->entityType(), object->entityId()))
            objectModel->updateEntity(entity, QModelIndex());
    });
    if (!treeSelectionConnected) {
        treeSelectionConnected = true;
        connect(ui->objectInventory->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &MapEditorView::onObjectSelectionChanged);
    }
}

void MapEditorView::restoreScrollLater()
{
    MapWidget* widget = currentMapWidget;
    QTimer::singleShot(200, widget, [this, widget] {
        if (widget->focusObject()) {
            widget->setFocusObject(nullptr);
            return;
        }
        ui->mapContainer->horizontalScrollBar()->setValue(hPos);
        ui->mapContainer->verticalScrollBar()->setValue(vPos);
    });
}

QString MapEditorView::localizedName() const
{
    return common::Localizer::localize(map->getName(), QStringLiteral("DoorsAndMaps"));
}

QString MapEditorView::getName() const
{
    if (!map)
        return tr("Map");
    if (initialized && editorWidget && editorWidget->isEditorOpen())
        return QStringLiteral("*%1").arg(localizedName());
    return localizedName();
}

void MapEditorView::setEditEnabled(bool enabled)
{
    if (!editorWidget || editorWidget->isEditorOpen())
        return;
    editorWidget->enableEdit(enabled && hasFullAccess());
    editorWidget->setMessage(enabled ? QString() : tr("Another map is being edited."));
}

MapWidget* MapEditorView::mapWidget()
{
    return currentMapWidget;
}

// -- editing --

void MapEditorView::onEditingStarted()
{
    entityManager->snapshotRelations();
    ui->objectInventory->setDragDropMode(QAbstractItemView::DragOnly);
    ui->objectInventory->setDragEnabled(true);
    ui->dndImageWrapper->show();
    animateDragHint(true);
    ui->objectEditorWrapper->show();
    setMapEditable(true);
    emit signalObject()->tabNameChanged(QStringLiteral("*%1").arg(localizedName()));
    emit signalObject()->editingStarted();
}

void MapEditorView::onEditingFinished()
{
    ui->objectInventory->setDragDropMode(QAbstractItemView::NoDragDrop);
    ui->objectInventory->setDragEnabled(false);
    animateDragHint(false);
    ui->objectEditorWrapper->hide();
    setMapEditable(false);
    saveViewSettings();
    emit signalObject()->tabNameChanged(localizedName());
    emit signalObject()->editingFinished();
}

void MapEditorView::animateDragHint(bool show)
{
    auto* animation = new QPropertyAnimation(ui->dndImageWrapper, "maximumWidth", ui->dndImageWrapper);
    animation->setDuration(100);
    animation->setStartValue(show ? 0 : 60);
    animation->setEndValue(show ? 60 : 0);
    animation->setEasingCurve(QEasingCurve(QEasingCurve::BezierSpline));
    if (!show)
        connect(animation, &QPropertyAnimation::finished, ui->dndImageWrapper, &QWidget::hide);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void MapEditorView::setMapEditable(bool editable)
{
    if (!currentMapWidget)
        return;
    for (QWidget* control : {static_cast<QWidget*>(ui->defaultColorComboBox), static_cast<QWidget*>(ui->doorSizeLabel),
                             static_cast<QWidget*>(ui->doorSizeSlider), static_cast<QWidget*>(ui->defaultColorLabel)})
        control->setVisible(editable);
    currentMapWidget->setEditable(editable);
}

void MapEditorView::saveViewSettings()
{
    if (!currentMapWidget || !currentMapWidget->map() || !currentMapWidget->map()->isPersistent())
        return;
    const int id = currentMapWidget->map()->getId();
    QSettings settings;
    settings.setValue(settingsKey(id, "hPos"), hPos);
    settings.setValue(settingsKey(id, "vPos"), vPos);
    settings.setValue(settingsKey(id, "zoom"), currentMapWidget->map()->getZoomLevel());
}

void MapEditorView::openInNewWindow()
{
    const int open = UIFactory::getExternalWindowCount<common::IMapContainer>();
    if (open >= MaxExternalWindows) {
        ModalMessageBox::exec({QMessageBox::Warning, this, tr("Warning"),
                               tr("Only 3 external map windows are supported."), QMessageBox::Close,
                               QMessageBox::Close});
        return;
    }
    qCDebug(lcSarvikClient) << "External window count : " << open;
    QWidget* window = UIFactory::createUndockedWidget<common::IMapContainer>(
        localizedName(), {static_cast<QWidget*>(nullptr), map, hPos, vPos, true});
    if (window) {
        window->setWindowTitle(localizedName());
        window->show();
    }
}

// -- tool bar --

void MapEditorView::onZoomSliderChanged(int value)
{
    if (loading || !currentMapWidget || !map)
        return;
    currentMapWidget->applyZoomLevel(value / 100.0, true);
    ui->zoomLabel->setText(tr("Zoom %1% ").arg(value));
    ui->zoomSlider->setToolTip(tr("Zoom level: %1%").arg(value));
}

void MapEditorView::onScaleChanged(double newScale)
{
    showZoom(newScale);
    emit scaleChanged(newScale);
}

void MapEditorView::onDoorSizeSliderChanged(int newDoorSize)
{
    if (loading || !currentMapWidget || !map)
        return;
    currentMapWidget->setObjectScale(newDoorSize, true);
    map->setDefaultDoorSize(newDoorSize);
    ui->doorSizeSlider->setToolTip(tr("Object size: %1").arg(newDoorSize));
}

void MapEditorView::on_defaultColorComboBox_activated(const QColor& color)
{
    if (!map || !currentMapWidget)
        return;
    map->setDefaultColorization(int(color.rgb()));
    currentMapWidget->applyDefaultColorization();
}

void MapEditorView::onHPosChanged(int newHPos)
{
    if (loading || !currentMapWidget)
        return;
    currentMapWidget->setHPos(newHPos);
    hPos = newHPos;
    emit hPosChanged(newHPos);
}

void MapEditorView::onVPosChanged(int newVPos)
{
    if (loading || !currentMapWidget)
        return;
    currentMapWidget->setVPos(newVPos);
    vPos = newVPos;
    emit vPosChanged(newVPos);
}

// -- selection --

void MapEditorView::onObjectSelectionChanged()
{
    if (selectionSyncing || !currentMapWidget)
        return;
    const QModelIndexList selected = ui->objectInventory->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    const auto entity = objectModel->getEntity(selected.first());
    if (!entity)
        return;
    selectionSyncing = true;
    currentMapWidget->selectObject(entity->getType(), entity->getId());
    emit signalObject()->showOnMapRequested(entity->getType(), entity->getId());
    emit doorSelectionChanged();
    selectionSyncing = false;
}

void MapEditorView::onMapSelectionChanged(MapObject* mapObject)
{
    if (selectionSyncing)
        return;
    selectionSyncing = true;
    ui->objectInventory->selectionModel()->clearSelection();
    if (auto* object = dynamic_cast<MapEntity*>(mapObject)) {
        const auto entity = entityManager->findEntity(object->entityType(), object->entityId());
        const QModelIndex index = entity ? objectModel->indexOfEntity(entity) : QModelIndex();
        if (index.isValid()) {
            ui->objectInventory->selectionModel()->select(
                index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            emit doorSelectionChanged();
        }
    }
    selectionSyncing = false;
}

void MapEditorView::onOperationCalled(QModelIndex index)
{
    const auto entity = objectModel->getEntity(index);
    if (!entity || !currentMapWidget)
        return;
    if (MapEntity* object = currentMapWidget->findMapObject(entity->getType(), entity->getId())) {
        currentMapWidget->centerOnObject(object, false);
        ui->objectInventory->selectionModel()->clearSelection();
        ui->objectInventory->selectionModel()->select(index,
                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return;
    }
    emit signalObject()->showOnMapRequested(entity->getType(), entity->getId());
}

// -- live updates --

void MapEditorView::onDoorStatusUpdated(QList<int> ids)
{
    for (const int id : ids)
        pendingDoorIds.insert(id);
    if (!refreshTimer.isActive())
        refreshTimer.start(RefreshDelayMs);
}

void MapEditorView::onRefreshTimerTimeout()
{
    MapWidget* widget = currentMapWidget;
    if (!widget || pendingDoorIds.isEmpty())
        return;
    const QList<int> ids = pendingDoorIds.values();
    pendingDoorIds.clear();
    const auto task = monitorService->getFullDoorStatusData(ids, QDateTime());
    task->onFinished(widget, [this, widget](QList<common::DoorStatusData> list) { applyDoorStatusData(widget, list); });
    task->onFailed(widget, [](TaskPtr failed) {
        qCWarning(lcSarvikClient) << "Door status refresh failed:" << failed->getState();
    });
    widget->addManagedTaskBase(task, true, qorb::common::CancelOnExit);
    task->runUnmanaged();
}

void MapEditorView::applyDoorStatusData(MapWidget* widget, const QList<common::DoorStatusData>& list)
{
    widget->eventHandler_doorsStatusChanged(mapdoorstatuses::apply(*entityManager, list));
}

void MapEditorView::onDoorsUpdated(QList<int>)
{
    if (!currentMapWidget)
        return;
    currentMapWidget->refreshObjectImages();
    currentMapWidget->repaint();
}

void MapEditorView::onAlertsChanged(int doorId)
{
    if (doorId == 0)
        return;
    if (currentMapWidget) {
        const auto door = entityManager->getById<db::Door>(doorId, Current);
        if (door && door->getCurrentStatus())
            currentMapWidget->refreshObjectImages();
        else if (door)
            currentMapWidget->eventHandler_doorStatusChanged(doorId, std::make_shared<db::DoorStatus>());
    }
    if (editorWidget)
        ui->objectInventory->viewport()->update();
}

} // namespace sarvik::client
