#pragma once

#include "dialogs/DialogBase.h"

#include "sarvik/common/ui/IEditOperatorDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <memory>

namespace sarvik::common {
class Field;
class ISettingsAPIService;
} // namespace sarvik::common

namespace sarvik::db {
class AdminGroup;
class Administrator;
} // namespace sarvik::db

namespace sarvik::client {

class CustomValidationRule;
class RegexValidationRule;
class ValidationRule;

namespace Ui {
class EditOperatorDialog;
}

// Creates (id 0) or edits one operator: names, contact data, identifiers,
// group, password and the must-change-password flag. Only groups whose
// privileges the logged-in operator holds can be given; a new password
// leaves the dialog only hashed. The operator and its membership are saved
// together.
class EditOperatorDialog
    : public DialogBase,
      public common::ITypedDialogBase<common::IEditOperatorDialog, common::details::IEditOperatorDialogMeta>
{
    Q_OBJECT

public:
    EditOperatorDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                       std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                       std::shared_ptr<common::ISettingsAPIService> settingsService, int operatorId);
    ~EditOperatorDialog() override;

public Q_SLOTS:
    void passwordChangedHandler(int stateID);

protected:
    void initUi() override;
    void addLocks() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;
    void handleSaveDataFailure(TaskPtr task) override;
    QLabel* getValidationLabel() override;

private:
    void fillGroups();
    void addRules();
    void showOperator();
    void refuseEditing(const QString& reason);
    void setInputsEnabled(bool enabled);
    bool isUsedByAnother(const common::Field& field, const QString& value) const;

    const int operatorId;
    Ui::EditOperatorDialog* ui;
    const std::shared_ptr<common::ISettingsAPIService> settingsService;
    QList<std::shared_ptr<db::AdminGroup>> adminGroups;
    std::shared_ptr<db::Administrator> administrator;
    std::shared_ptr<ValidationRule> passwordRule;
    std::shared_ptr<ValidationRule> passwordMatchRule;
    std::shared_ptr<ValidationRule> passwordConfirmRule;
    std::shared_ptr<ValidationRule> usernameExistsRule;
    std::shared_ptr<ValidationRule> emailDuplicateRule;
    std::shared_ptr<ValidationRule> externalIdDuplicateRule;
};

} // namespace sarvik::client
