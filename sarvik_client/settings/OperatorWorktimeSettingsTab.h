#pragma once

#include "pages/TabBase.h"

#include "sarvik/common/ui/IOperatorWorktimeSettingsTab.h"
#include "sarvik/common/ui/ITypedTabBase.h"

#include <QList>

#include <memory>

class QAction;
class QPoint;

namespace sarvik::common {
class DataSet;
class IEntitySignalService;
class ISettingsAPIService;
} // namespace sarvik::common

namespace sarvik::client {

class EditorComponent;
class OperatorWorktimeSettingsTableModel;

namespace Ui {
class OperatorWorktimeSettingsTab;
}

namespace core {
class EntityModel;
}

// Which departments each operator restricted on the worktime pages
// administers, and at which level: a grid edited through a right-click menu
// under the editor bar, and a details table of every operator's worktime
// page levels. Reloads when operators, departments, privileges or group
// memberships change; while editing, such a reload waits for the end of
// editing.
class OperatorWorktimeSettingsTab : public TabBase,
                                    public common::ITypedTabBase<common::IOperatorWorktimeSettingsTab,
                                                                 common::details::IOperatorWorktimeSettingsTabMeta>
{
    Q_OBJECT

public:
    OperatorWorktimeSettingsTab(std::shared_ptr<core::SessionServiceBundle> bundle,
                                std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                std::shared_ptr<common::ISettingsAPIService> settingsService,
                                std::shared_ptr<common::IEntitySignalService> entitySignalService,
                                common::ITabPageBase* tabPage);
    ~OperatorWorktimeSettingsTab() override;

    TaskPtr loadData() override;
    TaskPtr persist() override;
    TaskPtr reloadData() override;
    void initModels() override;
    void initUi() override;
    QString getName() const override;

    // IOperatorWorktimeSettingsTab
    void enableEdit(bool enabled) override;

private:
    void fillManagers(const std::shared_ptr<common::DataSet>& data);
    void setUpGrid();
    void setUpEditorComponent();
    void followChanges();
    void setUpDetails();
    void fillDetails();
    void selectColumn(int column);
    void selectDepartmentSubtree(int row);
    void showContextMenu(const QPoint& position);
    void applyLevel(QAction* action);
    void toggleDetails();

    Ui::OperatorWorktimeSettingsTab* ui;
    const std::shared_ptr<common::ISettingsAPIService> settingsService;
    const std::shared_ptr<common::IEntitySignalService> entitySignalService;
    OperatorWorktimeSettingsTableModel* tableModel = nullptr;
    core::EntityModel* detailsModel = nullptr;
    QList<QAction*> accessLevelActions;
    EditorComponent* editorComponent = nullptr;
};

} // namespace sarvik::client
