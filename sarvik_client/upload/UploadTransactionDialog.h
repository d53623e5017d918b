#pragma once

#include "dialogs/DialogBase.h"

#include "sarvik/common/ui/IUploadTransactionDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <memory>

class QSortFilterProxyModel;

namespace sarvik::common {
class IUploadAPIService;
}

namespace sarvik::db {
class UploadTransaction;
}

namespace sarvik::client {

class UploadTransactionModel;

namespace Ui {
class UploadTransactionDialog;
}

// Shows, read-only, one upload transaction: its controller, when it ran,
// how it ended, and each change it carried with its own result.
class UploadTransactionDialog
    : public DialogBase,
      public common::ITypedDialogBase<common::IUploadTransactionDialog, common::details::IUploadTransactionDialogMeta>
{
    Q_OBJECT

public:
    UploadTransactionDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                            std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                            std::shared_ptr<common::IUploadAPIService> uploadService, int transactionId);
    ~UploadTransactionDialog() override;

protected:
    void initUi() override;
    TaskPtr loadData() override;

private:
    // Empty when the transaction or its controller is missing.
    QString headerText() const;
    QString statusText() const;

    Ui::UploadTransactionDialog* ui;
    const int transactionId;
    std::shared_ptr<db::UploadTransaction> transaction;
    const std::shared_ptr<common::IUploadAPIService> uploadService;
    std::unique_ptr<UploadTransactionModel> model;
    QSortFilterProxyModel* proxy = nullptr;
};

} // namespace sarvik::client
