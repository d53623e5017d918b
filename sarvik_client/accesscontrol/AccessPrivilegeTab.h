#pragma once

#include "masterdetail/GeneralTreeTablePane.h"
#include "pages/TabBase.h"

#include "sarvik/common/ui/IAccessPrivilegeTab.h"
#include "sarvik/common/ui/ITypedTabBase.h"

#include <QItemSelection>
#include <QPersistentModelIndex>

#include <memory>

namespace qorb::common {
template <typename T>
class AsyncFunction;
}

namespace sarvik::db {
class CheckedItemArray;
}

namespace sarvik::common {
class DataSet;
class IAccessControlAPIService;
} // namespace sarvik::common

namespace sarvik::client {

class SmartToolBar;

namespace core {
class EntityModel;
}

// One tab of the access privileges page: a tree of the subjects or of the
// locations under category rows, and the privileges of the selected one.
// It keeps no pending edits: revocations go to the service at once, with an
// immediate upload.
class AccessPrivilegeTab
    : public TabBase,
      public common::ITypedTabBase<common::IAccessPrivilegeTab, common::details::IAccessPrivilegeTabMeta>
{
    Q_OBJECT

public:
    using PrivilegeCategory = common::IAccessPrivilegeTab::PrivilegeCategory;

    AccessPrivilegeTab(std::shared_ptr<core::SessionServiceBundle> bundle,
                       std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                       std::shared_ptr<common::IAccessControlAPIService> service, common::ITabPageBase* page,
                       PrivilegeCategory category);
    ~AccessPrivilegeTab() override;

    // IAccessPrivilegeTab
    int treeSelectionCount() const override;
    int detailsSelectionCount() const override;
    bool isEntitySelected() const override;
    db::EntityType selectedEntityType() const override;
    std::shared_ptr<db::Entity> selectedEntity() const override;
    void refreshPrivileges() override;

    TaskPtr loadData() override;
    TaskPtr reloadData() override;
    void initModels() override;
    QString getName() const override;
    void restore(const db::SavedComponent& state) override;

Q_SIGNALS:
    void masterSelectionChanged();

public Q_SLOTS:
    void eventHandler_deleteSelectedPrivileges();
    // Ids the tab does not hold are skipped.
    void removePrivileges(const QList<int>& ids);
    void entitySelected(const QItemSelection& selected, const QItemSelection& deselected);

protected:
    void initUi() override;
    db::SavedComponent serializeImpl() override;
    void onUiShown() override;

private:
    using DataTask = std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>;
    // The tab's data set, taken into the entity manager when it comes.
    DataTask startLoad();
    void fillTree();
    void initToolBars();
    bool hasFullAccess() const;
    QList<int> selectedPrivilegeIds() const;
    db::CheckedItemArray selectedTreeRows() const;
    void selectTreeRows(const db::CheckedItemArray& rows);

    GeneralTreeTablePane pane;
    const std::shared_ptr<common::IAccessControlAPIService> service;
    const PrivilegeCategory category;
    core::EntityModel* treeModel = nullptr;
    core::EntityModel* privilegeModel = nullptr;
    QPersistentModelIndex lastTreeIndex;
    SmartToolBar* treeToolBar = nullptr;
    SmartToolBar* tableToolBar = nullptr;
    bool uiReady = false;
};

} // namespace sarvik::client
