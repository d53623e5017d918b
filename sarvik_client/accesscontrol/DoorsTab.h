#pragma once

#include "pages/TabBase.h"

#include "sarvik/common/ui/IDoorsTab.h"
#include "sarvik/common/ui/ITypedTabBase.h"

#include <QItemSelection>

#include <memory>

namespace sarvik::common {
class IAccessControlAPIService;
}

namespace sarvik::db {
class Door;
}

namespace sarvik::client {

class DoorProfileRulesOverview;
class SmartToolBar;

namespace Ui {
class DoorsTab;
}

namespace core {
class EntityModel;
}

// The doors with the profile in force now and when it ends; below, the
// rules of the profile the selected doors share. Read-only.
class DoorsTab : public TabBase, public common::ITypedTabBase<common::IDoorsTab, common::details::IDoorsTabMeta>
{
    Q_OBJECT

public:
    DoorsTab(std::shared_ptr<core::SessionServiceBundle> bundle,
             std::shared_ptr<qorb::common::AsyncTaskService> taskService,
             std::shared_ptr<common::IAccessControlAPIService> accessControl, common::ITabPageBase* tabPage);
    ~DoorsTab() override;

    QList<int> getSelectedDoorIds() const override;
    void refresh() override;
    TaskPtr loadData() override;
    TaskPtr reloadData() override;
    void initModels() override;
    void initUi() override;
    QString getName() const override;
    void restore(const db::SavedComponent& state) override;

public Q_SLOTS:
    void editFirstcardUsers();
    void openDoorDatasheet();

protected:
    db::SavedComponent serializeImpl() override;

private:
    QList<std::shared_ptr<db::Door>> getSelectedDoors() const;
    void populateModel();
    void onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void toggleOverview();
    std::optional<QString> exactlyOne() const;

    Ui::DoorsTab* ui;
    const std::shared_ptr<common::IAccessControlAPIService> accessControl;
    core::EntityModel* doorsModel = nullptr;
    DoorProfileRulesOverview* overview = nullptr;
    SmartToolBar* toolBar = nullptr;
};

} // namespace sarvik::client
