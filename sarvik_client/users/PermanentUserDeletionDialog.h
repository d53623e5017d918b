#pragma once

#include "dialogs/DialogBase.h"

#include "sarvik/common/ui/IPermanentUserDeletionDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <QMap>

#include <memory>

class QItemSelection;

namespace sarvik::common {
class IUsersAPIService;
}

namespace sarvik::client {

class SmartToolBar;

namespace core {
class CheckableEntityModel;
class ITaskRegistry;
} // namespace core

namespace Ui {
class PermanentUserDeletionDialog;
}

// Deletes users (visitors in guest mode, page argument "guestMode") that are
// marked as deleted for good, with their personal and movement data. Only
// users the service names as deletable and without pending uploads can be
// selected; the deletion runs as a task of the session's task registry.
class PermanentUserDeletionDialog : public DialogBase,
                                    public common::ITypedDialogBase<common::IPermanentUserDeletionDialog,
                                                                    common::details::IPermanentUserDeletionDialogMeta>
{
    Q_OBJECT

public:
    PermanentUserDeletionDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                std::shared_ptr<common::IUsersAPIService> usersService,
                                std::shared_ptr<core::ITaskRegistry> taskRegistry, const QMap<QString, QVariant>& args);
    ~PermanentUserDeletionDialog() override;

protected:
    void addLocks() override;
    TaskPtr loadData() override;
    void initModels() override;
    void initUi() override;
    bool accepting() override;
    TaskPtr persist() override;
    QLabel* getValidationLabel() override;

private:
    void setUpTable();
    void onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void updateDeleteButton();
    bool confirmDeletion();
    bool isDeletable(const QModelIndex& index) const;
    bool hasPendingUploads(const QModelIndex& index) const;
    QList<int> selectedUserIds() const;
    QPushButton* deleteButton() const;

    const std::shared_ptr<common::IUsersAPIService> usersService;
    const std::shared_ptr<core::ITaskRegistry> taskRegistry;
    Ui::PermanentUserDeletionDialog* ui;
    core::CheckableEntityModel* usersModel = nullptr;
    SmartToolBar* toolBar = nullptr;
    // User id -> uploads still pending; users not listed cannot be deleted.
    QMap<int, bool> deletableUsers;
    const bool guestMode;
};

} // namespace sarvik::client
