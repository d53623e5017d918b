/*
 * Declares the dialog for banned operators, which adds its own widgets and service calls to a
 * shared base class for ban lists.
 */
#pragma once

#include "users/BruteforceBannedDialogBase.h"

#include "sarvik/common/ui/IBruteforceBannedOperatorsDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <memory>

namespace sarvik::common {
class ISettingsAPIService;
}

namespace sarvik::client {

namespace Ui {
// A declaration is enough for the pointer member, which keeps the generated form header out of
// this one.
class BruteforceBannedOperatorsDialog;
}

// The operators whose ban has not ended yet; an operator with full access
// to the operators page lifts a ban.
class BruteforceBannedOperatorsDialog
    : public BruteforceBannedDialogBase,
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
    void initUi() override;
    QList<core::EntityModelColumn*> makeColumns() override;
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>> loadBans() override;
    TaskPtr liftBans(const QList<int>& ids) override;
    // Bans are lifted under the privilege of the operators page, although the dialog gets its data
    // from the settings service.
    common::Privilege liftingPrivilege() const override;
    Texts texts() const override;

private:
    // Created in the constructor and deleted in the destructor; its widgets are set only once
    // initUi has run.
    Ui::BruteforceBannedOperatorsDialog* ui;
    const std::shared_ptr<common::ISettingsAPIService> settingsService;
};

} // namespace sarvik::client
