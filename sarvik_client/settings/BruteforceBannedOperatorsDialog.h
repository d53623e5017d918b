#pragma once

#include "dialogs/DialogBase.h"

#include "sarvik/common/ui/IBruteforceBannedOperatorsDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <memory>

namespace sarvik::common {
class ISettingsAPIService;
}

namespace sarvik::client {

namespace core {
class EntityModel;
}

namespace Ui {
class BruteforceBannedOperatorsDialog;
}

// Lists the operators whose password-cracking ban has not ended yet and lets
// an operator with full access to the operators page lift a ban at once. The
// list is loaded once; a lifted ban leaves it.
class BruteforceBannedOperatorsDialog
    : public DialogBase,
      public common::ITypedDialogBase<common::IBruteforceBannedOperatorsDialog,
                                      common::details::IBruteforceBannedOperatorsDialogMeta>
{
    Q_OBJECT

public:
    BruteforceBannedOperatorsDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                    std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                    std::shared_ptr<common::ISettingsAPIService> settingsService);
    ~BruteforceBannedOperatorsDialog() override;

protected:
    void initModels() override;
    void initUi() override;
    void addLocks() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;
    QLabel* getValidationLabel() override;

private:
    void liftBan(const QModelIndex& index);
    void reportLiftFailure(const TaskPtr& task);

    Ui::BruteforceBannedOperatorsDialog* ui;
    const std::shared_ptr<common::ISettingsAPIService> settingsService;
    core::EntityModel* model = nullptr;
};

} // namespace sarvik::client
