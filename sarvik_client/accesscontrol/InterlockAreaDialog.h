#pragma once

#include "dialogs/DialogBase.h"

#include "sarvik/common/ui/IInterlockAreaDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <QList>

#include <memory>
#include <utility>
#include <vector>

namespace sarvik::db {
class ACU;
class Door;
class InterlockConfig;
} // namespace sarvik::db

namespace sarvik::client {

class InterlockDoorsWidget;

namespace core {
class IAlertsManager;
}

namespace Ui {
class InterlockAreaDialog;
}

// Adds or edits one interlock area of a controller in its opener's working
// store: the name and the doors, of those the controller's readers reach
// that are free or in this area. OK needs a name of 3 to 50 characters, two
// doors and no door a current or later profile keeps open. The area's doors
// no reader of the controller reaches cannot be listed: they stay in it, and
// the dialog says so. A new area enters the store only on OK.
class InterlockAreaDialog : public DialogBase, public common::ITypedDialogBase<common::IInterlockAreaDialog>
{
    Q_OBJECT
    Q_INTERFACES(sarvik::common::IInterlockAreaDialog)

public:
    InterlockAreaDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                        std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                        std::shared_ptr<core::IAlertsManager> alertsManager, std::shared_ptr<EntityManager> areaManager,
                        std::shared_ptr<db::ACU> acu, std::shared_ptr<db::InterlockConfig> config);
    ~InterlockAreaDialog() override;

    int getInterlockConfigId() const override;
    // Writes the name and the doors into the area; its id.
    int applyChanges();

    QLabel* getValidationLabel() override;

protected:
    void initUi() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;
    bool accepting() override;

private:
    void listDoors();
    void addRules();
    void showUnlistedDoors();
    bool keepsCheckedDoorOpen() const;
    int checkedCount() const;

    Ui::InterlockAreaDialog* ui;
    const std::shared_ptr<db::ACU> acu;
    // Null for a new area until OK.
    std::shared_ptr<db::InterlockConfig> config;
    // In listing order.
    std::vector<std::pair<std::shared_ptr<db::Door>, InterlockDoorsWidget*>> doorWidgets;
    // The area's doors that no reader of the controller reaches.
    QList<std::shared_ptr<db::Door>> unlistedDoors;
    const std::shared_ptr<EntityManager> areaManager;
    // The door icons show its alerts.
    const std::shared_ptr<core::IAlertsManager> alertsManager;
    int configId = 0;
};

} // namespace sarvik::client
