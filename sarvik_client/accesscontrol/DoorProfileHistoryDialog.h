#pragma once

#include "dialogs/DialogBase.h"

#include "sarvik/common/ui/IDoorProfileHistoryDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <memory>

class QSortFilterProxyModel;

namespace sarvik::common {
class IAccessControlAPIService;
}

namespace sarvik::client {

class DoorProfileHistoryModel;

namespace Ui {
class DoorProfileHistoryDialog;
}

namespace core {
class EntityModel;
}

// Every door, deleted ones last, and the profile assignments of the chosen
// one in time order. Read-only.
class DoorProfileHistoryDialog
    : public DialogBase,
      public common::ITypedDialogBase<common::IDoorProfileHistoryDialog, common::details::IDoorProfileHistoryDialogMeta>
{
    Q_OBJECT

public:
    DoorProfileHistoryDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                             std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                             std::shared_ptr<common::IAccessControlAPIService> accessControl,
                             const QMap<QString, QVariant>& pageArgs);
    ~DoorProfileHistoryDialog() override;

    DoorProfileHistoryModel* historyModel() const { return history; }

public Q_SLOTS:
    void onDoorSelected();

protected:
    void initModels() override;
    void initUi() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;

private:
    const std::shared_ptr<qorb::common::AsyncTaskService> taskService;
    const std::shared_ptr<common::IAccessControlAPIService> accessControl;
    Ui::DoorProfileHistoryDialog* ui;
    int doorId = 0;
    core::EntityModel* doors = nullptr;
    DoorProfileHistoryModel* history = nullptr;
    QSortFilterProxyModel* proxy = nullptr;
};

} // namespace sarvik::client
