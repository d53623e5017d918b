#pragma once

#include "dialogs/DialogBase.h"

#include "sarvik/common/ui/ITypedDialogBase.h"
#include "sarvik/common/ui/IUploadDelayedDialog.h"

#include <QDateTime>

#include <memory>

class QLabel;

namespace sarvik::common {
class IUploadAPIService;
}

namespace sarvik::client {

namespace Ui {
class UploadDelayedDialog;
}

// Sets the one scheduled upload of the installation, or cancels the one set.
// The backend uploads the settings as they are at that moment.
class UploadDelayedDialog
    : public DialogBase,
      public common::ITypedDialogBase<common::IUploadDelayedDialog, common::details::IUploadDelayedDialogMeta>
{
    Q_OBJECT

public:
    UploadDelayedDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                        std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                        std::shared_ptr<common::IUploadAPIService> uploadService);
    ~UploadDelayedDialog() override;

protected:
    void initUi() override;
    void addLocks() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;
    QLabel* getValidationLabel() override;

private:
    void cancelCurrentUpload();
    void showCancelFailure(const TaskPtr& task);
    bool mayChange() const;

    std::shared_ptr<common::IUploadAPIService> uploadService;
    Ui::UploadDelayedDialog* ui;
    QDateTime scheduledTime;
};

} // namespace sarvik::client
