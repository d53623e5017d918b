#pragma once

#include "locks/LockManager.h"
#include "masterdetail/GeneralListTablePane.h"
#include "pages/PageBase.h"

#include "sarvik/common/ui/IAccessGroupsPage.h"
#include "sarvik/common/ui/IAddAccessGroupDialog.h"
#include "sarvik/common/ui/ITypedPageBase.h"

#include <QItemSelection>
#include <QList>

#include <memory>
#include <optional>

namespace sarvik::common {
class IAccessControlAPIService;
class IEntitySignalService;
} // namespace sarvik::common

namespace sarvik::client {

class SmartToolBar;

namespace core {
class AccessGroupUserFilter;
class EntityModel;
} // namespace core

// The access groups beside the users of the selected groups. Groups are
// created, edited and users moved in the access group dialog; deleting
// groups and taking users out of their group are saved here at once. The
// page reloads whenever users, groups, departments or memberships change
// anywhere, its own saves included.
class AccessGroupsPage : public PageBase, public common::ITypedPageBase<common::IAccessGroupsPage>
{
    Q_OBJECT

public:
    AccessGroupsPage(std::shared_ptr<core::SessionServiceBundle> bundle,
                     std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                     std::shared_ptr<common::IAccessControlAPIService> accessControl,
                     std::shared_ptr<common::IEntitySignalService> entitySignals, const QMap<QString, QVariant>& args);
    ~AccessGroupsPage() override;

    TaskPtr loadData() override;
    TaskPtr reloadData() override;
    TaskPtr persist() override;
    db::SavedPage serializeImpl() override;

public Q_SLOTS:
    void newAccessGroup();
    void deleteAccessGroup();
    // An invalid index edits the first selected group.
    void editAccessGroup(const QModelIndex& index);
    void changeAccessGroup();
    void unassignUsers();

protected:
    void initModels() override;
    void initUi(const db::SavedPage& savedPage) override;
    void initToolBar() override;
    QHBoxLayout* getToolbarLayout() override;

private:
    TaskPtr readData(bool reload);
    void refreshModels();
    void selectGroups(const QList<int>& ids, std::optional<int> currentId);
    // Makes the group just saved in the dialog the current one, alone, once
    // a row shows it under its saved name; false while none does.
    bool selectSavedGroup();
    void onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    // selectSaved: the group added or edited becomes the current one.
    void openDialog(std::optional<common::IAddAccessGroupDialog::IDParameters> ids, const QMap<QString, QVariant>& args,
                    const QString& title, bool selectSaved);
    void requestUnassign();
    // Saves what persist gathers; a failure reloads the page.
    void saveNow();
    bool hasFullAccess() const;
    QModelIndexList selectedGroupRows() const;
    QModelIndexList selectedMemberRows() const;
    std::optional<QString> editState() const;
    std::optional<QString> deleteState() const;
    std::optional<QString> unassignState() const;

    GeneralListTablePane pane;
    const std::shared_ptr<common::IAccessControlAPIService> accessControl;
    const std::shared_ptr<common::IEntitySignalService> entitySignals;
    core::AccessGroupUserFilter* memberFilter = nullptr;
    core::EntityModel* members = nullptr;
    core::EntityModel* groups = nullptr;
    SmartToolBar* groupToolBar = nullptr;
    SmartToolBar* memberToolBar = nullptr;
    LockManager lockManager;
    // Chosen when the removal was asked for, not when its locks came.
    QList<int> usersToUnassign;
    // The name of the group saved in the dialog, until a row shows it.
    QString savedGroupName;
};

} // namespace sarvik::client
