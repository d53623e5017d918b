#pragma once

#include "dialogs/DialogBase.h"

#include "sarvik/common/ui/IAddAccessGroupDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <QList>
#include <QSettings>

#include <memory>
#include <optional>

namespace sarvik::common {
class IAccessControlAPIService;
}

namespace sarvik::db {
class AccessGroup;
class User;
} // namespace sarvik::db

namespace sarvik::client {

namespace core {
class CheckableEntityModel;
class EntitySelector;
} // namespace core

namespace Ui {
class AddAccessGroupDialog;
}

// Adds an access group with its members, edits one (page argument "id"), or
// moves the given users into a chosen group or out of every group. It loads
// its own copy of the groups and users and saves its changes itself, with
// the operator's "Upload immediately" choice; the groups and users stay
// locked for writing while it is open.
class AddAccessGroupDialog : public DialogBase, public common::ITypedDialogBase<common::IAddAccessGroupDialog>
{
    Q_OBJECT

public:
    using IDParameters = common::IAddAccessGroupDialog::IDParameters;

    AddAccessGroupDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                         std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                         std::shared_ptr<common::IAccessControlAPIService> accessControl,
                         std::optional<IDParameters> ids, const QMap<QString, QVariant>& pageArgs, QWidget* parent);
    ~AddAccessGroupDialog() override;

    // The added or edited group's name as the form gave it; empty in change
    // mode, where no group is named.
    QString groupName() const;

protected:
    TaskPtr loadData() override;
    void initModels() override;
    void initUi() override;
    void addLocks() override;
    TaskPtr persist() override;
    QLabel* getValidationLabel() override;

private:
    void fillGroupChoice();
    void addNameRules();
    bool isNameTaken() const;
    bool mayUpload() const;
    // The form's choices written into the working store.
    void applyForm();
    QList<std::shared_ptr<db::User>> selectedUsers() const;

    const std::shared_ptr<common::IAccessControlAPIService> accessControl;
    Ui::AddAccessGroupDialog* ui;
    const bool changeMode;
    const int preselectedGroupId;
    const QList<int> userIds;
    std::shared_ptr<db::AccessGroup> group;
    core::CheckableEntityModel* memberModel = nullptr;
    core::EntitySelector* selector = nullptr;
    QSettings settings;
};

} // namespace sarvik::client
