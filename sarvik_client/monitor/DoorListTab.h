#pragma once

#include "pages/TabBase.h"

#include "sarvik/common/ui/IDoorListTab.h"
#include "sarvik/common/ui/ITypedTabBase.h"

#include <QMetaObject>

#include <memory>
#include <optional>

namespace sarvik::common {
class IDockableWidgetBase;
class IDoorDatasheet;
class IEntitySignalService;
class IMonitorAPIService;
} // namespace sarvik::common

namespace sarvik::db {
class Door;
}

namespace sarvik::client {

class PinnedDoorsWidget;
class PlaceholderTutorial;
class SmartToolBar;

namespace core {
class IAlertsManager;
class ITaskRegistry;
} // namespace core

namespace Ui {
class DoorListTab;
}

// The doors and maps page's first tab: every door as a live tile, the
// selected door's datasheet beside them (a hint while there is none) and
// the door's commands. Commands run in the session's task registry, and a
// refusal is told.
class DoorListTab : public TabBase,
                    public common::ITypedTabBase<common::IDoorListTab, common::details::IDoorListTabMeta>
{
    Q_OBJECT

public:
    DoorListTab(std::shared_ptr<core::SessionServiceBundle> bundle,
                std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                std::shared_ptr<common::IMonitorAPIService> monitorService,
                std::shared_ptr<core::ITaskRegistry> taskRegistry,
                std::shared_ptr<common::IEntitySignalService> entitySignalService,
                std::shared_ptr<core::IAlertsManager> alertsManager, common::ITabPageBase* tabPage);
    ~DoorListTab() override;

    TaskPtr loadData() override;
    TaskPtr reloadData() override;
    void initUi() override;
    QString getName() const override;
    void setPinnedDoorContextMenuProvider(ContextMenuProvider provider) override;

public Q_SLOTS:
    void onDoorSelectionChanged();
    void showDoorDatasheet();
    void remoteOpenDoor();
    void assignDoorProfile();

private:
    std::shared_ptr<db::Door> selectedDoor() const;
    std::optional<QString> noDoorReason() const;
    std::optional<QString> remoteOpenReason() const;
    void onPinnedDoorsReady();
    void showDatasheetOf(int doorId);
    void selectDoorAfterReload(int doorId);
    void initToolBar();

    Ui::DoorListTab* ui;
    const std::shared_ptr<common::IMonitorAPIService> monitorService;
    const std::shared_ptr<core::ITaskRegistry> taskRegistry;
    QMetaObject::Connection selectionConnection;
    common::IDoorDatasheet* datasheet = nullptr;
    bool datasheetReady = false;
    PlaceholderTutorial* placeholder = nullptr;
    PinnedDoorsWidget* pinnedDoors = nullptr;
    SmartToolBar* toolBar = nullptr;
    bool uiReady = false;
    // Handed to the pinned doors.
    std::shared_ptr<common::IEntitySignalService> entitySignalService;
    std::shared_ptr<core::IAlertsManager> alertsManager;
};

} // namespace sarvik::client
