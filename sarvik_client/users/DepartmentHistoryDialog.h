#pragma once

#include "users/DepartmentHistoryRow.h"

#include "dialogs/DialogBase.h"

#include "sarvik/common/ui/IDepartmentHistoryDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <QDate>
#include <QFont>
#include <QMap>

#include <memory>
#include <optional>

namespace sarvik::common {
class IUsersAPIService;
}

namespace sarvik::client {

class UserSelector;

namespace core {
class EntityModel;
}

namespace Ui {
class DepartmentHistoryDialog;
}

// Edits the periods in which a user belonged to which department: the
// operator picks a user, then moves the first operative day of one row at
// a time; the neighbouring periods follow, and emptying a period is asked
// about first. Without write access to users and departments it only shows.
class DepartmentHistoryDialog
    : public DialogBase,
      public common::ITypedDialogBase<common::IDepartmentHistoryDialog, common::details::IDepartmentHistoryDialogMeta>
{
    Q_OBJECT

public:
    using Rows = QMap<int, DepartmentHistoryRow>;

    DepartmentHistoryDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                            std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                            std::shared_ptr<common::IUsersAPIService> usersService);
    ~DepartmentHistoryDialog() override;

    void setUser(const std::shared_ptr<db::User>& user) override;

protected:
    void initModels() override;
    void initUi() override;
    void addLocks() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;
    bool accepting() override;

private:
    struct PendingEdit
    {
        int key = -1;
        QDate day;
    };

    void initTable();
    void loadUserHistory(int userId);
    void showPlaceholder(const QString& text);
    void rebuildTable();
    void refreshRowEditors(const QModelIndex& index);
    void startEdit(const QModelIndex& index);
    void onDateSelected(const QDate& day, const QModelIndex& index);
    void confirmEdit(const QModelIndex& index);
    void revertEdit(const QModelIndex& index);
    // Whether the picked day is taken; false when the operator refused to
    // empty a period.
    bool applyPendingEdit();
    bool confirmEmptying();
    void markEmptiedRows();
    // To the selected user, or else to the user whose row was edited.
    void writeRowsToUser(bool selectedUser);
    void onUserSelected();
    void onSelectionCleared();
    int keyOf(const QModelIndex& index) const;
    bool isEditedRow(const QModelIndex& index) const;

    Ui::DepartmentHistoryDialog* ui;
    const std::shared_ptr<common::IUsersAPIService> usersService;
    const bool canEdit;
    UserSelector* userSelector = nullptr;
    core::EntityModel* model = nullptr;
    bool editing = false;
    int editedRow = -1;
    int editedUserId = -1;
    Rows rows;
    Rows backupRows;
    std::optional<PendingEdit> pendingEdit;
    QFont struckOutFont;
    // A user asked for before the data were in.
    std::optional<int> requestedUserId;
};

} // namespace sarvik::client
