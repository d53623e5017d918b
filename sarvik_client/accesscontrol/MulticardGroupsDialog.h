#pragma once

#include "dialogs/DialogBase.h"

#include "sarvik/common/ui/IMulticardGroupsDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <memory>
#include <tuple>

class QLabel;

namespace sarvik::db {
class MulticardConfig;
class MulticardRuleGroupMinimum;
} // namespace sarvik::db

namespace sarvik::client {

class EntityManager;

namespace core {
class CheckableEntityModel;
class EntitySelector;
} // namespace core

namespace Ui {
class MulticardGroupsDialog;
}

// Edits one group rule of a location's multicard settings in the caller's
// entity manager: a new rule is made and an existing one changes only on
// OK. Nothing is stored here.
class MulticardGroupsDialog
    : public DialogBase,
      public common::ITypedDialogBase<common::IMulticardGroupsDialog, common::details::IMulticardGroupsDialogMeta>
{
    Q_OBJECT

public:
    // The manager, the configuration, the rule (null for a new one), the parent.
    using Arguments = std::tuple<std::shared_ptr<EntityManager>, std::shared_ptr<db::MulticardConfig>,
                                 std::shared_ptr<db::MulticardRuleGroupMinimum>, QWidget*>;

    MulticardGroupsDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                          std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                          std::shared_ptr<EntityManager> manager, std::shared_ptr<db::MulticardConfig> config,
                          std::shared_ptr<db::MulticardRuleGroupMinimum> rule, QWidget* parent);
    ~MulticardGroupsDialog() override;

    int getRuleId() const override;

protected:
    void initUi() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;
    bool accepting() override;
    QLabel* getValidationLabel() override;

private:
    void addValidationRules();
    bool groupsInOtherRules() const;
    bool groupsInExceptions() const;
    void applyChanges();

    Ui::MulticardGroupsDialog* ui;
    const std::shared_ptr<db::MulticardConfig> config;
    // Null for a new rule until OK.
    std::shared_ptr<db::MulticardRuleGroupMinimum> rule;
    core::CheckableEntityModel* membersModel = nullptr;
    core::EntitySelector* membersSelector = nullptr;
    int ruleId = 0;
};

} // namespace sarvik::client
