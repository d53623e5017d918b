#include "monitoring/PinnedDoorsWidget.h"

#include "CoreLogging.h"
#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"
#include "text/AsyncMessageBox.h"
#include "helpers/doorhelper.h"
#include "monitoring/PinnedDoorMenu.h"
#include "monitoring/PinnedDoorsDelegate.h"
#include "session/IAlertsManager.h"
#include "session/IAuthContext.h"
#include "ui/DiscardedAtTheEnd.h"
#include "ui/ReloadOnChange.h"
#include "ui/UndockedWindow.h"
#include "widgets/OverlayWaitingSpinner.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/common/ServiceTags.h"
#include "sarvik/common/dto/DoorStatusData.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IAlertCameraViewer.h"
#include "sarvik/common/ui/IControllersPage.h"
#include "sarvik/common/ui/IDoorsAndMapsPage.h"
#include "sarvik/common/ui/IMonitoringPageVexa.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/DoorCameraRelation.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/DoorsMonitorRelation.h"
#include "sarvik/db/MasterlockConfigGlobal.h"
#include "sarvik/db/MonitorProfile.h"
#include "sarvik/db/WorktimeTerminal.h"
#include "openers/DoorOpeners.h"
#include "session/IMainWindow.h"

#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QThread>
#include <QtDebug>

#include <algorithm>
#include <stdexcept>

namespace sarvik::client {

using common::EntityQueryMethod;
using qorb::common::ManagedTaskBehaviour;

namespace {

common::Predicate ofProfile(int profileId)
{
    return common::Predicate(common::Predicate::Equal, db::MonitorProfile::Id, profileId)
        .inContext(db::HandleType::DoorsMonitorRelation_MonitorProfilesHandle);
}

// The text, and on a line of its own the server's reason when there is one.
QString withReason(const QString& text, const std::shared_ptr<qorb::common::AsyncTask>& failed)
{
    const auto error = common::APIException::extractFromExceptionPtr(failed->getStoredException());
    return error ? text + QStringLiteral("\n") + error->second : text;
}

} // namespace

PinnedDoorsWidget::PinnedDoorsWidget(
    const PinnedDoorsServices& services,
    qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* parentTaskManager,
    std::optional<int> monitorProfileId, QWidget* parent)
    : QListView(parent), TaskManager(services.taskService, parentTaskManager), CallbackHolder(true),
      taskService(services.taskService), entitySignalService(services.entitySignalService),
      monitorService(services.monitorService), baselineStore(std::make_shared<EntityManager>()),
      workingStore(std::make_shared<EntityManager>(baselineStore)), authContext(services.authContext),
      alertsManager(services.alertsManager), mainWindow(services.mainWindow), monitorProfileId(monitorProfileId)
{
    Q_ASSERT(taskService && entitySignalService && monitorService && authContext && alertsManager && mainWindow);
    setObjectName(QStringLiteral("pinnedDoors"));
    workingStore->setAsOwnerOfEntities(true);
    model = new PinnedDoorsModel(workingStore, monitorProfileId, this);
    delegate = new PinnedDoorsDelegate(this);
}

PinnedDoorsWidget::~PinnedDoorsWidget()
{
    // The end waits for no save: a new order still being saved is named as that save ends.
    const bool ending = mainWindow->isForceClosing();
    if (ending && reorder && !reorder->isEnded())
        DiscardedAtTheEnd::nameOutcome(reorder, QStringLiteral("the order of the pinned doors"));
    // A move still waiting for the save before it goes with the end.
    if (ending && orderChangedMeanwhile)
        DiscardedAtTheEnd::name(QStringLiteral("the last move of the pinned doors"));
    prepareForDeletion(ending ? Saves::LeftRunning : Saves::Awaited);
    delete model;
    delete delegate;
}

PinnedDoorsModel* PinnedDoorsWidget::getModel() const
{
    return model;
}

void PinnedDoorsWidget::setModel(QAbstractItemModel*)
{
    throw std::runtime_error("PinnedDoorsWidget setModel called");
}

void PinnedDoorsWidget::run(const TaskPtr& task, int behaviour, bool overlay)
{
    if (overlay)
        task->addMaintainedObject(
            makeOverlaySpinnerOn(
                this, true, QCoreApplication::translate("sarvik::client::UIComponentBase", "Please wait..."), false),
            false);
    addManagedTaskBase(task, true, ManagedTaskBehaviour(behaviour));
    task->runUnmanaged();
}

void PinnedDoorsWidget::initialize()
{
    followChanges();
    const TaskPtr task = reloads->listenThenRead(loadData());
    task->onFinished(this, [this](TaskPtr) {
        baselineStore->copyData(workingStore, false);
        initUi();
        reloads->built();
    });
    run(task, ManagedTaskBehaviour::CancelOnExit, true);
}

PinnedDoorsWidget::TaskPtr PinnedDoorsWidget::loadData()
{
    return monitorService->getDataForPinnedDoors(monitorProfileId)
        ->onFinished(this, [this](std::shared_ptr<common::DataSet> data) {
            workingStore->loadData(data);
            baselineStore->copyData(workingStore, false);
        });
}

PinnedDoorsWidget::TaskPtr PinnedDoorsWidget::reloadData()
{
    return monitorService->getDataForPinnedDoors(monitorProfileId)
        ->onFinished(this, [this](std::shared_ptr<common::DataSet> data) {
            // Read before a move still being saved, it would undo the move: the doors are read once it is stored.
            if (reorder) {
                doorsChanged = true;
                reloadAfterOrder = true;
                return;
            }
            workingStore->clear();
            workingStore->loadData(data);
            baselineStore->copyData(workingStore, false);
            rebuildTiles();
            emit dataReloaded();
        });
}

void PinnedDoorsWidget::rebuildTiles()
{
    loadTiles(tileSet({}), true);
}

// Every load resets the model: the selected tiles and the current one, which the keys move, are kept by their ids.
void PinnedDoorsWidget::loadTiles(const QList<PinnedDoorsModel::DoorItem>& tiles, bool anew)
{
    QItemSelectionModel* selection = selectionModel();
    QList<int> selected;
    int current = 0;
    if (selection) {
        for (const QModelIndex& index : selection->selectedIndexes())
            selected << model->tileIdOf(index);
        current = model->tileIdOf(selection->currentIndex());
    }
    if (anew)
        model->clearData();
    model->loadData(tiles);
    if (!selection)
        return;
    QItemSelection kept;
    for (const int id : qAsConst(selected)) {
        const QModelIndex index = model->indexOfDoor(id);
        if (index.isValid())
            kept.select(index, index);
    }
    if (!kept.isEmpty())
        selection->select(kept, QItemSelectionModel::ClearAndSelect);
    const QModelIndex now = model->indexOfDoor(current);
    if (now.isValid())
        selection->setCurrentIndex(now, QItemSelectionModel::NoUpdate);
}

void PinnedDoorsWidget::initUi()
{
    setFlow(QListView::LeftToRight);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The order is the operator's to change only as the store lets him save it.
    if (monitorProfileId
        && authContext->requirePrivilege(common::Privilege::of<common::IMonitoringPageVexa>(),
                                         db::AdminPrivilegeAccessLevel::FullAccess)) {
        setDragDropMode(QAbstractItemView::InternalMove);
        setDropIndicatorShown(true);
        setDragEnabled(true);
        setAcceptDrops(true);
        viewport()->setAcceptDrops(true);
        setAccessibleDescription(tr("Ctrl+Left and Ctrl+Right move the selected door's tile."));
    }
    QListView::setModel(model);
    setItemDelegate(delegate);
    model->loadData(tileSet({}));
    connect(model, &PinnedDoorsModel::doorDropped, this, &PinnedDoorsWidget::onDoorDropped);
    connect(alertsManager->getMeta(), &core::details::IAlertsManagerMeta::alertAdded, this,
            &PinnedDoorsWidget::reloadDataOnAlert);
    connect(alertsManager->getMeta(), &core::details::IAlertsManagerMeta::alertDismissed, this,
            &PinnedDoorsWidget::reloadDataOnAlert);
    connect(this, &QWidget::customContextMenuRequested, this, &PinnedDoorsWidget::onContextMenuRequested);
    emit initializationFinished();
}

// A change of doors, or of this profile's doors, reloads the tiles; a status change refreshes the doors holding
// the statuses told meanwhile. A door's first status, stored with its first event, is new to the strip.
void PinnedDoorsWidget::followChanges()
{
    reloads = new core::ReloadOnChange(
        *this, *entitySignalService, [this] { reloadNoticed(); }, this);
    const auto statuses = [this](const QList<int>& statusIds) {
        noticedStatuses += statusIds;
        return true;
    };
    reloads->setDelay(0)
        .setFullReload([this] {
            doorsChanged = true;
            reloadNoticed();
        })
        .follow(db::EntityType::DoorStatus, common::EntityChange::Updated, statuses)
        .follow(db::EntityType::DoorStatus, common::EntityChange::Persisted, statuses)
        .follow(db::EntityType::Door, common::EntityChange::AnyCompleted, [this](const QList<int>&) {
            doorsChanged = true;
            return true;
        });
    if (!monitorProfileId)
        return;
    // The hub tests a relation's predicate on the relation alone: the links
    // of this profile are told apart here, by their first side.
    reloads->followRelation(db::RelationType::DoorsMonitorRelation, common::RelationChange::Any,
                            [this, profileId = *monitorProfileId](const QList<QPair<int, int>>& links) {
                                const bool ours =
                                    std::any_of(links.begin(), links.end(),
                                                [profileId](const auto& link) { return link.first == profileId; });
                                doorsChanged = doorsChanged || ours;
                                return ours;
                            });
}

void PinnedDoorsWidget::reloadNoticed()
{
    const QList<int> statusIds = std::exchange(noticedStatuses, {});
    // Read while a new order is being saved, the doors would show the order before it, and lose a move waiting for
    // that save: they are read once the order is stored. Their statuses follow meanwhile.
    if (reorder && doorsChanged) {
        reloadAfterOrder = true;
        if (!statusIds.isEmpty())
            reloads->runInBackground(refreshStatuses(statusIds));
        return;
    }
    if (std::exchange(doorsChanged, false))
        reloads->runInBackground(reloadData());
    else
        reloads->runInBackground(refreshStatuses(statusIds));
}

// The signal names statuses; the doors holding them are refreshed, and all
// doors when a status is new to the store.
PinnedDoorsWidget::TaskPtr PinnedDoorsWidget::refreshStatuses(const QList<int>& statusIds)
{
    QList<int> doorIds;
    for (const auto& door : workingStore->getAll<db::Door>(Current)) {
        const auto status = door->getCurrentStatus();
        if (status && statusIds.contains(status->getId()))
            doorIds << door->getId();
    }
    const bool allKnown = std::all_of(statusIds.begin(), statusIds.end(), [this](int id) {
        return bool(workingStore->findEntity(int(db::EntityType::DoorStatus), id));
    });
    return refreshDataAsync(allKnown ? std::optional<QList<int>>(doorIds) : std::nullopt);
}

PinnedDoorsWidget::TaskPtr PinnedDoorsWidget::refreshDataAsync(std::optional<QList<int>> doorIds)
{
    QList<int> ids;
    for (const auto& door : workingStore->getAll<db::Door>(Current)) {
        if (!doorIds || doorIds->contains(door->getId()))
            ids << door->getId();
    }
    if (ids.isEmpty())
        return taskService->createNoOpTask();
    ids << -1;
    return monitorService->getFullDoorStatusData(ids, QDateTime())
        ->onFinished(this, [this, ids](QList<common::DoorStatusData> data) {
            QMap<int, std::shared_ptr<db::DoorStatus>> statuses;
            for (const auto& each : data) {
                if (each.door_ && each.doorStatus_)
                    statuses.insert(each.door_->getId(), each.doorStatus_);
            }
            processData(statuses, ids);
        });
}

void PinnedDoorsWidget::processData(const QMap<int, std::shared_ptr<db::DoorStatus>>& statuses,
                                    const QList<int>& doorIds)
{
    Q_ASSERT(QThread::currentThread() == thread());
    for (auto it = statuses.constBegin(); it != statuses.constEnd(); ++it) {
        const auto door = workingStore->getById<db::Door>(it.key(), Current);
        // The alerts bring statuses of doors this strip may not hold.
        if (!door || !it.value())
            continue;
        door->clearCurrentStatus();
        auto status = it.value()->cloneConcrete();
        workingStore->add(int(db::EntityType::DoorStatus), status);
        door->setOrReplaceCurrentStatus(status);
    }
    baselineStore->copyData(workingStore, false);
    loadTiles(tileSet(doorIds), false);
}

void PinnedDoorsWidget::reloadDataOnAlert()
{
    processData(alertsManager->getDoorStatuses(), {});
}

QList<PinnedDoorsModel::DoorItem> PinnedDoorsWidget::tileSet(const QList<int>& onlyIds)
{
    QList<PinnedDoorsModel::DoorItem> tiles;
    {
        const std::lock_guard<std::mutex> lock(doorFilterLock);
        for (const auto& door : workingStore->getAll<db::Door>(Current)) {
            if ((doorIdFilter && !doorIdFilter->contains(door->getId()))
                || (!onlyIds.isEmpty() && !onlyIds.contains(door->getId())))
                continue;
            tiles << createDoorItem(*door);
        }
    }
    const std::lock_guard<std::mutex> lock(terminalFilterLock);
    for (const auto& terminal : workingStore->getAll<db::WorktimeTerminal>(Current)) {
        if (terminalIdFilter && terminalIdFilter->contains(terminal->getId()))
            tiles << createDoorItem(*terminal);
    }
    return tiles;
}

PinnedDoorsModel::DoorItem PinnedDoorsWidget::createDoorItem(const db::Door& door)
{
    const auto held = workingStore->getById<db::Door>(door.getId(), Current);
    PinnedDoorsModel::DoorItem item;
    item.id = door.getId();
    item.order = door.getId();
    if (monitorProfileId) {
        const auto link = door.getOneMonitorProfile<1>(ofProfile(*monitorProfileId));
        if (link.second)
            item.order = link.second->getOrder();
    }
    item.toolTip = doorhelper::getDoorTooltip(workingStore, held);
    item.name = doorhelper::getDoorName(held);
    item.image = QImage(doorhelper::getDoorImageResource(alertsManager.get(), held));
    return item;
}

PinnedDoorsModel::DoorItem PinnedDoorsWidget::createDoorItem(const db::WorktimeTerminal& terminal)
{
    PinnedDoorsModel::DoorItem item;
    item.id = terminal.getId() + PinnedDoorsModel::TerminalIdOffset;
    item.order = item.id;
    item.name = terminal.getName();
    item.toolTip = terminal.getName();
    item.image = QImage(QStringLiteral(":/images/doors/terminal.png"));
    item.terminal = true;
    return item;
}

int PinnedDoorsWidget::getSelectedDoorId()
{
    const QModelIndexList selected = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (selected.size() != 1)
        return 0;
    const QVariant id = selected.first().data(PinnedDoorsModel::DoorIdRole);
    return id.isValid() ? id.toInt() : 0;
}

void PinnedDoorsWidget::setDoorIdFilter(std::optional<QList<int>> ids)
{
    const std::lock_guard<std::mutex> lock(doorFilterLock);
    doorIdFilter = std::move(ids);
    run(reloadData(), ManagedTaskBehaviour::CancelOnExit);
    model->clearData();
}

void PinnedDoorsWidget::setTerminalIdFilter(std::optional<QList<int>> ids)
{
    const std::lock_guard<std::mutex> lock(terminalFilterLock);
    terminalIdFilter = std::move(ids);
    run(reloadData(), ManagedTaskBehaviour::CancelOnExit);
    model->clearData();
}

// -- reordering --

void PinnedDoorsWidget::onDoorDropped(int id, int pos)
{
    if (!monitorProfileId)
        return;
    const auto profile = workingStore->getById<db::MonitorProfile>(*monitorProfileId, Current);
    if (!profile)
        return;
    // The doors as their tiles stand: the profile's own, or, on the built-in
    // profile, every door, whether its place was stored before or not.
    QList<std::shared_ptr<db::Door>> doors;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QVariant doorId = model->index(row, 0).data(PinnedDoorsModel::DoorIdRole);
        if (const auto door = doorId.isValid() ? workingStore->getById<db::Door>(doorId.toInt(), Current) : nullptr)
            doors << door;
    }
    const auto dropped =
        std::find_if(doors.begin(), doors.end(), [id](const auto& door) { return door->getId() == id; });
    if (dropped == doors.end())
        return;
    const auto moved = *dropped;
    doors.erase(dropped);
    // Past the others the dropped door keeps the place it had.
    if (pos <= doors.size())
        doors.insert(pos, moved);
    QList<PinnedDoorsModel::DoorItem> changed;
    for (int i = 0; i < doors.size(); ++i) {
        const auto& door = doors.at(i);
        const auto relation = door->getOneMonitorProfile<1>(ofProfile(*monitorProfileId)).second;
        if (relation && relation->getOrder() == i)
            continue;
        if (relation)
            door->removeMonitorProfile(profile, relation);
        // A door placed for the first time is pinned, without photos.
        door->addMonitorProfile(
            profile,
            std::make_shared<db::DoorsMonitorRelation>(i, relation ? relation->getIsPinned() : true,
                                                       relation ? relation->getWithPhoto() : false));
        changed << createDoorItem(*door);
    }
    loadTiles(changed, false);
    saveOrder();
}

// One save of the order at a time: two in flight could commit in either order and leave the store with neither
// move. A move made meanwhile is saved, with whatever else is new, once the save before it has stored its own.
void PinnedDoorsWidget::saveOrder()
{
    if (reorder) {
        orderChangedMeanwhile = true;
        return;
    }
    const TaskPtr save = persist();
    reorder = save;
    // The task reads as ended before its ending is handled here: until then a reload would read the order this
    // save stored over the move waiting for it, and the next save would find nothing to store.
    save->onEnded(this, [this](TaskPtr, bool) { reorder.reset(); });
    // The operator sees the order the store holds, and why it is not his.
    save->onFailed(this, [this](TaskPtr failed) {
        orderChangedMeanwhile = false;
        reloadAfterOrder = false;
        AsyncMessageBox::warning(this, tr("Saving failed"),
                                 withReason(tr("The new order of the doors could not be saved."), failed));
        run(reloadData(), ManagedTaskBehaviour::CancelOnExit);
    });
    save->onFinished(this, [this](TaskPtr) {
        if (std::exchange(orderChangedMeanwhile, false))
            saveOrder();
        else if (std::exchange(reloadAfterOrder, false))
            reloadNoticed();
    });
    run(save, ManagedTaskBehaviour::WaitOnExit, true);
}

void PinnedDoorsWidget::keyPressEvent(QKeyEvent* event)
{
    const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
    if (!step || event->modifiers() != Qt::ControlModifier || !dragEnabled()) {
        QListView::keyPressEvent(event);
        return;
    }
    event->accept();
    const QVariant doorId = currentIndex().data(PinnedDoorsModel::DoorIdRole);
    const int place = currentIndex().row() + step;
    if (!doorId.isValid() || place < 0 || place >= model->rowCount())
        return;
    onDoorDropped(doorId.toInt(), place);
}

PinnedDoorsWidget::TaskPtr PinnedDoorsWidget::persist()
{
    auto changes = workingStore->getDataSetForPersist();
    workingStore->addRelationChangesToDataSet<db::DoorsMonitorRelation>(changes);
    // The order as this save stores it: a move made while it runs is the next save's change.
    auto saved = std::make_shared<EntityManager>();
    saved->copyData(workingStore, true);
    const TaskPtr save = monitorService->saveDataForMonitorProfileDialog(changes, authContext->getCallerContext());
    save->onFinished(this, [this, saved](TaskPtr) { baselineStore->copyData(saved, false); });
    return save;
}

} // namespace sarvik::client

namespace sarvik::client {

// -- context menus and door commands --

void PinnedDoorsWidget::onContextMenuRequested(const QPoint& position)
{
    const QModelIndex index = indexAt(position);
    if (!index.isValid())
        return;
    const QPoint global = viewport()->mapToGlobal(position);
    const QVariant doorId = index.data(PinnedDoorsModel::DoorIdRole);
    if (doorId.isValid()) {
        if (const auto door = workingStore->getById<db::Door>(doorId.toInt(), Current))
            showContextMenu(door, global);
    }
    const QVariant terminalId = index.data(PinnedDoorsModel::TerminalIdRole);
    if (terminalId.isValid()) {
        if (const auto terminal = workingStore->getById<db::WorktimeTerminal>(terminalId.toInt(), Current))
            showContextMenu(terminal, global);
    }
}

PinnedDoorsWidget::DoorCommand PinnedDoorsWidget::commandOf(const PinnedDoorMenu::Entry& entry)
{
    using Command = PinnedDoorMenu::Command;
    const auto direction = entry.direction;
    switch (entry.command) {
    case Command::RemoteOpen:
        return [this](DoorPtr door) { remoteOpenHandler(door); };
    case Command::RemoteClose:
        return [this](DoorPtr door) { remoteCloseHandler(door); };
    case Command::RemoteTurnIn:
        return [this](DoorPtr door) { remoteTurnInHandler(door); };
    case Command::RemoteTurnOut:
        return [this](DoorPtr door) { remoteTurnOutHandler(door); };
    case Command::Datasheet:
        return [this](DoorPtr door) { doorDatasheetHandler(door); };
    case Command::KeepOpen:
        return [this](DoorPtr door) { keepOpenHandler(door); };
    case Command::KeepClosed:
        return [this](DoorPtr door) { keepClosedHandler(door); };
    case Command::UseDoorProfile:
        return [this](DoorPtr door) { useDoorProfileHandler(door); };
    case Command::ViewCameras:
        return [this](DoorPtr door) { showDoorCamerasHandler(door); };
    case Command::ShowOnMap:
        return [this](DoorPtr door) { showOnMapHandler(door); };
    case Command::MasterlockOn:
        return [this, direction](DoorPtr door) { remoteMasterlockActivateHandler(door, direction); };
    case Command::MasterlockOff:
        return [this, direction](DoorPtr door) { remoteMasterlockDeactivateHandler(door, direction); };
    }
    return {};
}

void PinnedDoorsWidget::showContextMenu(std::shared_ptr<db::Door> door, const QPoint& globalPosition)
{
    QMenu menu(this);
    QMap<QAction*, DoorCommand> commands;
    const auto enabled = common::Predicate(common::Predicate::NotEqual, db::MasterlockConfigGlobal::IsDisabled, true);
    const auto globalMasterlocks = workingStore->getMany<db::MasterlockConfigGlobal>(enabled, Current);
    for (const auto& entry : PinnedDoorMenu::entries(*door, *authContext, globalMasterlocks))
        commands.insert(menu.addAction(entry.text), commandOf(entry));
    for (const auto& provider : contextMenuProviders) {
        for (const auto& [text, command] : provider(door))
            commands.insert(menu.addAction(text), command);
    }
    QAction* chosen = menu.exec(globalPosition);
    if (!chosen)
        return;
    const DoorCommand command = commands.value(chosen);
    if (!command)
        throw std::runtime_error("Something went wrong with the menu...");
    command(door);
}

void PinnedDoorsWidget::showContextMenu(std::shared_ptr<db::WorktimeTerminal> terminal, const QPoint& globalPosition)
{
    qCDebug(lcPorvaneCore) << "Terminal camera count:" << terminal->getCameraCount();
    QMenu menu(this);
    QAction* cameras = nullptr;
    if (terminal->getCameraCount() >= 1 && PinnedDoorMenu::mayViewCameras(*authContext))
        cameras = menu.addAction(tr("View cameras"));
    QAction* chosen = menu.exec(globalPosition);
    if (!chosen)
        return;
    if (chosen != cameras)
        throw std::runtime_error("Something went wrong with the menu...");
    showTerminalCamerasHandler(terminal);
}

void PinnedDoorsWidget::registerContextMenuProvider(ContextMenuProvider provider)
{
    contextMenuProviders << std::move(provider);
}

// Closing the strip cancels a command not yet sent; a refusal is told.
void PinnedDoorsWidget::runCommand(const TaskPtr& task, const QString& name, const DoorPtr& door)
{
    const QString what = tr("%1: %2").arg(name, doorhelper::getDoorName(door));
    task->onFailed(this, [this, what](TaskPtr failed) {
        AsyncMessageBox::Request warning{QMessageBox::Warning, this, tr("Remote command failed"),
                                         withReason(tr("%1 failed.").arg(what), failed)};
        warning.textFormat = Qt::PlainText; // the door's stored name
        AsyncMessageBox::show(warning, {});
    });
    run(task, ManagedTaskBehaviour::CancelOnExit);
}

void PinnedDoorsWidget::remoteOpenHandler(std::shared_ptr<db::Door> door)
{
    runCommand(monitorService->remoteOpen(door->getId(), authContext->getCallerContext(), std::nullopt),
               tr("Remote open"), door);
}

void PinnedDoorsWidget::remoteCloseHandler(std::shared_ptr<db::Door> door)
{
    runCommand(monitorService->remoteClose(door->getId(), authContext->getCallerContext()), tr("Remote close"), door);
}

void PinnedDoorsWidget::remoteTurnInHandler(std::shared_ptr<db::Door> door)
{
    runCommand(monitorService->remoteOpen(door->getId(), authContext->getCallerContext(), 1), tr("Remote turn inwards"),
               door);
}

void PinnedDoorsWidget::remoteTurnOutHandler(std::shared_ptr<db::Door> door)
{
    runCommand(monitorService->remoteOpen(door->getId(), authContext->getCallerContext(), -1),
               tr("Remote turn outwards"), door);
}

void PinnedDoorsWidget::keepOpenHandler(std::shared_ptr<db::Door> door)
{
    runCommand(monitorService->openPermanently(door->getId(), authContext->getCallerContext()), tr("Keep open"), door);
}

void PinnedDoorsWidget::keepClosedHandler(std::shared_ptr<db::Door> door)
{
    runCommand(monitorService->closePermanently(door->getId(), authContext->getCallerContext()), tr("Keep closed"),
               door);
}

void PinnedDoorsWidget::useDoorProfileHandler(std::shared_ptr<db::Door> door)
{
    runCommand(monitorService->useDoorProfile(door->getId(), authContext->getCallerContext()), tr("Use door profile"),
               door);
}

void PinnedDoorsWidget::remoteMasterlockActivateHandler(std::shared_ptr<db::Door> door,
                                                        std::optional<db::DoorReaderRelationDirection> direction)
{
    runCommand(monitorService->remoteMasterlock(door->getId(), direction, true, authContext->getCallerContext()),
               tr("Activate masterlock"), door);
}

void PinnedDoorsWidget::remoteMasterlockDeactivateHandler(std::shared_ptr<db::Door> door,
                                                          std::optional<db::DoorReaderRelationDirection> direction)
{
    runCommand(monitorService->remoteMasterlock(door->getId(), direction, false, authContext->getCallerContext()),
               tr("Deactivate masterlock"), door);
}

void PinnedDoorsWidget::doorDatasheetHandler(std::shared_ptr<db::Door> door)
{
    const auto level = db::AdminPrivilegeAccessLevel::ReadAccess;
    if (!authContext->requirePrivilege(common::Privilege::of<common::IControllersPage>(), level)
        && !authContext->requirePrivilege(common::Privilege::of<common::IDoorsAndMapsPage>(), level))
        return;
    doorhelper::openDoorDatasheet(door, true, {});
}

namespace {

void openCameraViewer(const QString& title, const QString& outside, const QString& inside, const QString& outsideName,
                      const QString& insideName)
{
    undockedwindow::create<common::IAlertCameraViewer>(
        title, {outside, inside, outsideName, insideName, static_cast<QWidget*>(nullptr)})
        ->show();
}

} // namespace

void PinnedDoorsWidget::showDoorCamerasHandler(std::shared_ptr<db::Door> door)
{
    const doorhelper::DoorCameras sides = doorhelper::getDoorCameras(door);
    openCameraViewer(tr("%1 - Cameras").arg(doorhelper::getDoorName(door)), sides.outsideAddress, sides.insideAddress,
                     sides.outsideName, sides.insideName);
}

void PinnedDoorsWidget::showTerminalCamerasHandler(std::shared_ptr<db::WorktimeTerminal> terminal)
{
    QString address, name;
    if (terminal->getCameraCount() >= 1) {
        if (const auto camera = terminal->getCamera()) {
            address = camera->getRtspUrl();
            name = camera->getName();
        }
    }
    openCameraViewer(tr("%1 - Cameras").arg(terminal->getName()), QString(), address, QString(), name);
}

void PinnedDoorsWidget::showOnMapHandler(std::shared_ptr<db::Door> door)
{
    doorhelper::showOnMap(*mainWindow, door->getId());
}

} // namespace sarvik::client
