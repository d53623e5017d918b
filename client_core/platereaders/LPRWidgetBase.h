#pragma once

#include "porvane_client_core_export.h"
#include "dialogs/DockableWidgetBase.h"

#include "sarvik/common/dto/LPRStatus.h"
#include "sarvik/common/ui/ILPRWidget.h"
#include "sarvik/common/ui/ITypedDockableWidgetBase.h"

#include <QItemSelection>
#include <QList>
#include <QMap>

class QTimer;

namespace sarvik::common {
class IEntitySignalService;
class ISettingsAPIService;
} // namespace sarvik::common

namespace sarvik::db {
class Truck_LPR;
class Truck_LPRChannel;
} // namespace sarvik::db

namespace sarvik::client {

class PlaceholderTutorial;
class SmartToolBar;

namespace core {
class EntityModel;
}

namespace Ui {
class LPRWidgetBase;
}

// The panel of the number-plate recognizers: their list, with a warning on
// those whose sockets do not both work, the selected one's details with the
// readers of each channel, and new, edit, delete and reconnect all. It
// follows every change of recognizers, channels and their links, one reload
// at a time, and asks for the sockets' state while its lookup runs. A
// plug-in derives from it for the dialog and the channels' descriptions.
class PORVANE_CLIENT_CORE_EXPORT LPRWidgetBase
    : public DockableWidgetBase,
      public sarvik::common::ITypedDockableWidgetBase<sarvik::common::ILPRWidget,
                                                      sarvik::common::details::ILPRWidgetMeta>
{
    Q_OBJECT
    Q_INTERFACES(sarvik::common::ILPRWidget)

public:
    // The value is 1 for a working control socket plus 2 for a working data socket.
    enum LPRConnectionStatusType { Disconnected = 0, ControlSocketOnly = 1, DataSocketOnly = 2, Connected = 3 };

    ~LPRWidgetBase() override;

    void setLookupInterval(int interval) override;
    void startLookup() override;
    void stopLookup() override;
    void setWritePermission(bool permission) override;
    void reconnectAllLPR() override;

    TaskPtr loadData() override;
    TaskPtr reloadData() override;

    QList<std::shared_ptr<db::Truck_LPR>> getSelectedLPRs() const;
    LPRConnectionStatusType getLPRConnectionStatus(const std::shared_ptr<db::Truck_LPR>& lpr) const;

protected:
    LPRWidgetBase(std::shared_ptr<core::SessionServiceBundle> bundle,
                  std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                  qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* owner,
                  std::shared_ptr<common::ISettingsAPIService> settingsService,
                  std::shared_ptr<common::IEntitySignalService> entitySignalService,
                  const QMap<QString, QVariant>& args, QWidget* parent);

    // The text in parentheses after a channel's name.
    virtual QString getChannelDescription(std::shared_ptr<db::Truck_LPRChannel> channel) = 0;

    void initModels() override;
    void initUi() override;
    void initLPRListModel();
    void initLPRChannelsModel();
    void initLPRList();
    void initChannelDetailsTreeView();
    void initToolBar();
    void initStyles();
    void populateLPRModel();
    void populateLPRInfo(const std::shared_ptr<db::Truck_LPR>& lpr);
    void populateLPRChannelsModel(const std::shared_ptr<db::Truck_LPR>& lpr);
    void setLPRInfoToEmpty();
    void setChannelsModelToEmpty();
    void updateAllLPRStatus();
    void onEntitySelected(const QItemSelection& selected, const QItemSelection& deselected);
    void onNewClicked();
    void onEditClicked();
    void onDeleteClicked();
    void selectedEdit();
    void selectedDelete();

    bool writePermission = true;
    std::shared_ptr<common::ISettingsAPIService> settingsService;
    std::shared_ptr<common::IEntitySignalService> entitySignalService;
    core::EntityModel* lprListModel = nullptr;
    core::EntityModel* lprChannelsModel = nullptr;
    bool reconnecting = false;
    QMap<int, sarvik::common::LPRStatus> lprStatuses;
    QTimer* lookupTimer = nullptr;
    int lookupInterval = 10000;
    Ui::LPRWidgetBase* ui;

private:
    // Runs the task under the panel's task manager, covered by the spinner when asked.
    void run(const TaskPtr& task, bool spinner = false);
    // What the store holds, into the entity manager.
    TaskPtr read();
    void followChanges();
    SmartToolBar* toolBar = nullptr;
    PlaceholderTutorial* placeholder = nullptr;
};

} // namespace sarvik::client
