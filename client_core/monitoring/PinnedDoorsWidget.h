#pragma once

#include "monitoring/PinnedDoorsServices.h"
#include "porvane_client_core_export.h"

#include "monitoring/PinnedDoorMenu.h"
#include "monitoring/PinnedDoorsModel.h"

#include "sarvik/common/CallbackHolder.h"
#include "sarvik/db/DoorReaderRelationDirection.h"

#include "qorb/common/TaskManager.h"

#include <QList>
#include <QListView>
#include <QMap>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class PinnedDoorsDelegate;

namespace qorb::common {
class AsyncTask;
class AsyncTaskService;
} // namespace qorb::common
namespace sarvik::common {
class IEntitySignalService;
class IMonitorAPIService;
} // namespace sarvik::common
namespace sarvik::db {
class Door;
class DoorStatus;
class WorktimeTerminal;
} // namespace sarvik::db

namespace sarvik::client {

class EntityManager;

namespace core {
class IAlertsManager;
class IAuthContext;
class ReloadOnChange;
} // namespace core

// The strip of door (and worktime terminal) tiles that follow the doors' live
// status, with the remote door commands in their context menus. With a
// monitor profile an operator who may save its order reorders the tiles by
// dragging them: the profile's own doors, or every door on the built-in one.
class PORVANE_CLIENT_CORE_EXPORT PinnedDoorsWidget
    : public QListView,
      public qorb::common::TaskManager<qorb::common::WaitOnExitEnabledChild>,
      public common::CallbackHolder
{
    Q_OBJECT

public:
    using DoorPtr = std::shared_ptr<db::Door>;
    using DoorCommand = std::function<void(DoorPtr)>;
    using ContextMenuProvider = std::function<QList<QPair<QString, DoorCommand>>(DoorPtr)>;
    using TaskPtr = std::shared_ptr<qorb::common::AsyncTask>;

    PinnedDoorsWidget(const PinnedDoorsServices& services,
                      qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* parentTaskManager,
                      std::optional<int> monitorProfileId, QWidget* parent = nullptr);
    ~PinnedDoorsWidget() override;

    void initialize();
    PinnedDoorsModel* getModel() const;
    // 0 unless exactly one door tile is selected.
    int getSelectedDoorId();
    void setDoorIdFilter(std::optional<QList<int>> ids);
    void setTerminalIdFilter(std::optional<QList<int>> ids);
    void registerContextMenuProvider(ContextMenuProvider provider);
    // Refused: the widget keeps its own model.
    void setModel(QAbstractItemModel* model) override;

signals:
    void initializationFinished();
    void dataReloaded();

private slots:
    void onDoorDropped(int id, int pos);
    void remoteOpenHandler(std::shared_ptr<sarvik::db::Door> door);
    void remoteCloseHandler(std::shared_ptr<sarvik::db::Door> door);
    void remoteTurnInHandler(std::shared_ptr<sarvik::db::Door> door);
    void remoteTurnOutHandler(std::shared_ptr<sarvik::db::Door> door);
    void keepOpenHandler(std::shared_ptr<sarvik::db::Door> door);
    void keepClosedHandler(std::shared_ptr<sarvik::db::Door> door);
    void useDoorProfileHandler(std::shared_ptr<sarvik::db::Door> door);
    void doorDatasheetHandler(std::shared_ptr<sarvik::db::Door> door);
    void showDoorCamerasHandler(std::shared_ptr<sarvik::db::Door> door);
    void showOnMapHandler(std::shared_ptr<sarvik::db::Door> door);
    void remoteMasterlockActivateHandler(std::shared_ptr<sarvik::db::Door> door,
                                         std::optional<sarvik::db::DoorReaderRelationDirection> direction);
    void remoteMasterlockDeactivateHandler(std::shared_ptr<sarvik::db::Door> door,
                                           std::optional<sarvik::db::DoorReaderRelationDirection> direction);
    void showTerminalCamerasHandler(std::shared_ptr<sarvik::db::WorktimeTerminal> terminal);

protected:
    // Ctrl+Left and Ctrl+Right move the current door's tile a place, as a drag does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void initUi();
    TaskPtr loadData();
    TaskPtr reloadData();
    void reloadDataOnAlert();
    TaskPtr refreshDataAsync(std::optional<QList<int>> doorIds);
    TaskPtr refreshStatuses(const QList<int>& statusIds);
    void processData(const QMap<int, std::shared_ptr<db::DoorStatus>>& statuses, const QList<int>& doorIds);
    TaskPtr persist();
    void saveOrder();
    void followChanges();
    // Reloads the tiles after a change of doors, or refreshes the statuses told.
    void reloadNoticed();
    void rebuildTiles();
    // Into the model (emptied first when anew), the selected and current tiles kept.
    void loadTiles(const QList<PinnedDoorsModel::DoorItem>& tiles, bool anew);
    void onContextMenuRequested(const QPoint& position);
    void showContextMenu(std::shared_ptr<db::Door> door, const QPoint& globalPosition);
    DoorCommand commandOf(const PinnedDoorMenu::Entry& entry);
    void showContextMenu(std::shared_ptr<db::WorktimeTerminal> terminal, const QPoint& globalPosition);
    // Starts the task under the widget's task manager.
    void run(const TaskPtr& task, int behaviour, bool overlay = false);
    // Sends a door command; the operator is told when it fails.
    void runCommand(const TaskPtr& task, const QString& name, const DoorPtr& door);
    // The tiles of the filtered doors (only those of the ids when given) and terminals.
    QList<PinnedDoorsModel::DoorItem> tileSet(const QList<int>& onlyIds);
    PinnedDoorsModel::DoorItem createDoorItem(const db::Door& door);
    PinnedDoorsModel::DoorItem createDoorItem(const db::WorktimeTerminal& terminal);

    PinnedDoorsModel* model = nullptr;
    PinnedDoorsDelegate* delegate = nullptr;
    std::shared_ptr<qorb::common::AsyncTaskService> taskService;
    std::shared_ptr<common::IEntitySignalService> entitySignalService;
    std::shared_ptr<common::IMonitorAPIService> monitorService;
    std::shared_ptr<EntityManager> baselineStore;
    std::shared_ptr<EntityManager> workingStore;
    std::shared_ptr<core::IAuthContext> authContext;
    std::shared_ptr<core::IAlertsManager> alertsManager;
    std::shared_ptr<core::IMainWindow> mainWindow;
    QList<ContextMenuProvider> contextMenuProviders;
    std::optional<int> monitorProfileId;
    std::optional<QList<int>> doorIdFilter;
    std::mutex doorFilterLock;
    std::optional<QList<int>> terminalIdFilter;
    std::mutex terminalFilterLock;
    core::ReloadOnChange* reloads = nullptr;
    QList<int> noticedStatuses;
    bool doorsChanged = false;
    // The new order's save until its ending has been handled, and whether a move waits for it.
    TaskPtr reorder;
    bool orderChangedMeanwhile = false;
    // A change told while the order was being saved, reloaded once it is.
    bool reloadAfterOrder = false;
};

} // namespace sarvik::client
