/*
 * Edits the name, the minimum and the access groups of one multicard rule, working directly on
 * entities of the manager it is handed. Setting up the form fills the widgets from the rule, or
 * with defaults when there is none, and registers three checks on the ticked groups. Accepting
 * runs those checks, then the base's own, and only then writes the widgets' values to the rule.
 * Loading and persisting are no-op tasks, so the edits stay in the shared manager for whoever
 * holds it.
 */
#include "accesscontrol/MulticardGroupsDialog.h"

#include "ui_MulticardGroupsDialog.h"

#include "entitymanager/EntityManager.h"
#include "helpers/uihelper.h"
#include "models/CheckableEntityModel.h"
#include "selectors/EntitySelector.h"
#include "validation/CustomValidationRule.h"
#include "validation/Validator.h"

#include "qorb/common/AsyncTaskService.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/MulticardConfig.h"
#include "sarvik/db/MulticardRuleExceptionGroup.h"
#include "sarvik/db/MulticardRuleGroupMinimum.h"

#include <QPushButton>

namespace sarvik::client {

MulticardGroupsDialog::MulticardGroupsDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                             std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                             std::shared_ptr<EntityManager> manager,
                                             std::shared_ptr<db::MulticardConfig> config,
                                             std::shared_ptr<db::MulticardRuleGroupMinimum> rule, QWidget* parent)
    : DialogBase(std::move(bundle), std::move(taskService), {}, parent), ui(new Ui::MulticardGroupsDialog()),
      config(std::move(config)), rule(std::move(rule))
{
    // The parameter config was moved from in the initialiser list, so the member has to be tested;
    // manager is moved only below.
    Q_ASSERT(manager && this->config);
    // Everything read and changed here is the caller's.
    entityManager = std::move(manager);
    dimMainWindow = false;
}

MulticardGroupsDialog::~MulticardGroupsDialog()
{
    // The form class is only forward declared in the header, so it must be deleted here, where its
    // type is complete. The widgets it points to are owned by the dialog.
    delete ui;
}

// Stays 0 until the changes have been applied, even when an existing rule is being edited.
int MulticardGroupsDialog::getRuleId() const
{
    return ruleId;
}

DialogBase::TaskPtr MulticardGroupsDialog::loadData()
{
    return getTaskService()->createNoOpTask();
}

DialogBase::TaskPtr MulticardGroupsDialog::persist()
{
    return getTaskService()->createNoOpTask();
}

void MulticardGroupsDialog::initUi()
{
    ui->setupUi(this);
    if (QPushButton* ok = ui->buttonBox->button(QDialogButtonBox::Ok))
        uihelper::setStyleProperty(ok, "highlight", QStringLiteral("default"), true);
    ui->validationLabel->clear();
    ui->nameLineEdit->setText(rule ? rule->getName() : tr("Multicard rule"));
    ui->minSpinBox->setValue(rule ? rule->getMinimum() : 1);
    // The validation lambdas dereference this model, so it has to exist before the validator first
    // runs.
    membersModel = new core::CheckableEntityModel(entityManager, this);
    membersModel->addEntities(entityManager->getAll<db::AccessGroup>(Current));
    membersSelector =
        new core::EntitySelector(membersModel, tr("Groups"), core::EntitySelector::WithSelectionList, this);
    ui->verticalLayout_2->addWidget(membersSelector);
    // With a null rule no ticks are set here, and the user picks the groups.
    if (rule)
        membersModel->setCheckedEntities(rule->getGroups(Current));
    addValidationRules();
}

void MulticardGroupsDialog::addValidationRules()
{
    // The lambdas read the model when the check runs, so they judge the ticks of that moment. With
    // nothing ticked only the first rule fails: both scans below return false for an empty
    // selection, and one message is enough.
    Validator* validator = getValidator();
    QWidget* wrapper = ui->membersWrapper;
    validator->addValidationRule(std::make_shared<CustomValidationRule>(
        wrapper, [this] { return !membersModel->getCheckedEntities().isEmpty(); }, tr("At least one group required"),
        false, 0));
    validator->addValidationRule(std::make_shared<CustomValidationRule>(
        wrapper, [this] { return !groupsInOtherRules(); },
        tr("Groups can only be assigned to one rule in a mutlicard config"), false, 0));
    validator->addValidationRule(std::make_shared<CustomValidationRule>(
        wrapper, [this] { return !groupsInExceptions(); },
        tr("A group can not be in a rule and in an exception at the same time"), false, 0));
}

// A rule of another location's configuration may share the group.
bool MulticardGroupsDialog::groupsInOtherRules() const
{
    for (const auto& entity : membersModel->getCheckedEntities()) {
        const auto group = std::dynamic_pointer_cast<db::AccessGroup>(entity);
        if (!group)
            continue;
        for (const auto& other : group->getMulticardMinimumRules(Current)) {
            // The edited rule is skipped by id, or its own groups would count as conflicts.
            // Editing rule 7 with group A ticked passes if only rule 7 holds A, and fails if rule
            // 9 of the same configuration holds it too. For a new rule nothing is skipped.
            if (rule && other->getId() == rule->getId())
                continue;
            const auto otherConfig = other->getConfig(Current);
            if (otherConfig && otherConfig->getId() == config->getId())
                return true;
        }
    }
    return false;
}

bool MulticardGroupsDialog::groupsInExceptions() const
{
    // The configuration mixes kinds of rules, and the cast picks out the exceptions. A group is
    // matched by shared pointer, not by id, so this relies on the manager giving the same object
    // for the same group.
    const auto checked = membersModel->getCheckedEntities();
    for (const auto& each : config->getRules(Current)) {
        const auto exception = std::dynamic_pointer_cast<db::MulticardRuleExceptionGroup>(each);
        if (exception && checked.contains(exception->getGroup(Current)))
            return true;
    }
    return false;
}

// The rules' messages in the dialog's own label, without the base's box;
// the edits go to the entities only once the dialog accepts.
bool MulticardGroupsDialog::accepting()
{
    // The order matters: a failed group check ends here before the base is asked, and a refusal by
    // either leaves the entities untouched.
    if (!getValidator()->validate(true) || !DialogBase::accepting())
        return false;
    applyChanges();
    return true;
}

void MulticardGroupsDialog::applyChanges()
{
    if (!rule)
        rule = std::static_pointer_cast<db::MulticardRuleGroupMinimum>(
            entityManager->create(db::EntityType::MulticardRuleGroupMinimum));
    rule->setName(ui->nameLineEdit->text());
    rule->setMinimum(ui->minSpinBox->value());
    // All links are dropped and then rebuilt from the ticks, so no difference has to be worked
    // out. A rule with groups A and B and ticks on B and C loses A and B, then gains B and C.
    for (const auto& [group, link] : rule->getGroups<1>(Current))
        rule->removeGroup(group, link);
    for (const auto& entity : membersModel->getCheckedEntities()) {
        if (const auto group = std::dynamic_pointer_cast<db::AccessGroup>(entity))
            rule->addGroup(group);
    }
    rule->setOrReplaceConfig(config);
    // Read at the end because a new rule has no id before it is created above.
    ruleId = rule->getId();
}

QLabel* MulticardGroupsDialog::getValidationLabel()
{
    return ui->validationLabel;
}

} // namespace sarvik::client
