/*
 * Creates or edits one department, or names several without editing them, depending on how many
 * ids it is given. The loaded data go into the entity manager, initModels picks or creates the
 * department and fills the models, and initUi then builds the form around it. Name and payroll
 * code are written to the department as they are typed, while parent and members stay in the
 * checkable models until persist copies them over. Operators without the edit right see the same
 * form locked.
 */
#include "users/DepartmentDialogBase.h"

#include "ui_DepartmentDialogBase.h"

#include "users/UsersEditAccess.h"
#include "users/UsersPageChanges.h"

#include "entitymanager/EntityManager.h"
#include "helpers/uihelper.h"
#include "models/CheckableEntityModel.h"
#include "models/filters/DepartmentFilter.h"
#include "models/filters/DepartmentUserFilter.h"
#include "selectors/DepartmentUserSelectorModel.h"
#include "selectors/EntitySelector.h"
#include "session/IAuthContext.h"
#include "validation/CustomValidationRule.h"
#include "validation/RegexValidationRule.h"
#include "validation/Validator.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/RegexValidation.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentParentRelation.h"
#include "sarvik/db/DepartmentResponsibleUserRelation.h"
#include "sarvik/db/DepartmentSubDepartmentsRelation.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/User.h"

#include <QPushButton>
#include <QStringList>

namespace sarvik::client {

using common::Predicate;

// Two rights are kept apart: without the view right the dialog is marked unauthorized, without the
// edit right it opens for reading and canEdit steers the locks, the form and the save.
DepartmentDialogBase::DepartmentDialogBase(std::shared_ptr<core::SessionServiceBundle> bundle,
                                           std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                           std::shared_ptr<common::IUsersAPIService> usersService,
                                           QList<int> departmentIds)
    : DialogBase(std::move(bundle), std::move(taskService), {}, nullptr), ui(new Ui::DepartmentDialogBase()),
      departmentIds(std::move(departmentIds)), usersService(std::move(usersService)),
      canEdit(UsersEditAccess::mayEdit(authContext))
{
    Q_ASSERT(this->usersService);
    if (!UsersEditAccess::mayView(authContext))
        setUnauthorized();
}

DepartmentDialogBase::~DepartmentDialogBase()
{
    delete ui;
}

// Null when several departments were passed, when a single one no longer exists, or before
// initModels has run.
std::shared_ptr<db::Department> DepartmentDialogBase::editedDepartment() const
{
    return department;
}

// The base renews the snapshot, against which the save is computed, once
// the data are in.
DialogBase::TaskPtr DepartmentDialogBase::loadData()
{
    const auto task = usersService->getDataForDepartmentDialog(authContext->getCallerContext());
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) { entityManager->loadData(data); });
    return task;
}

// Needs the loaded data, because the department is looked up by id. An empty id list creates a new
// one, but only for an operator who may edit; with several ids department stays null, and later
// methods test for that.
void DepartmentDialogBase::initModels()
{
    if (departmentIds.size() == 1)
        department = entityManager->getById<db::Department>(departmentIds.first(), Current);
    else if (departmentIds.isEmpty() && canEdit)
        department = std::static_pointer_cast<db::Department>(entityManager->create(db::EntityType::Department));

    parentModel =
        new core::DepartmentUserSelectorModel(entityManager, core::DepartmentUserSelectorModel::Departments, this);
    parentModel->setTreeSelectionStrategy(core::CheckableEntityModel::Independent);
    membersModel = new core::CheckableEntityModel(entityManager, this);
    membersFilter = new core::DepartmentUserFilter(this);
    membersModel->addEntityFilter(membersFilter);
    parentFilter = new core::DepartmentFilter(this);
    parentModel->addEntityFilter(parentFilter);
    populateModels();
}

void DepartmentDialogBase::populateModels()
{
    parentModel->addEntities(entityManager->getAll<db::Department>(Current));
    membersModel->addEntities(entityManager->getAll<db::User>(Current));
}

// The selectors must exist before the branch below, which hides or fills them, and before
// makeReadOnly, which disables them.
void DepartmentDialogBase::initUi()
{
    ui->setupUi(this);
    ui->validationLabel->clear();
    if (QPushButton* ok = ui->buttonBox->button(QDialogButtonBox::Ok))
        uihelper::setStyleProperty(ok, "highlight", QStringLiteral("default"), true);
    uihelper::setStyleProperty(ui->headerLabel, "dialog-header", QStringLiteral("h1"), true);
    uihelper::setStyleProperty({ui->nameLabel, ui->namesLabel, ui->payrollCodeLabel}, "dialog-header",
                               QStringLiteral("h3"));

    parentSelector =
        new core::EntitySelector(parentModel, tr("Parent"), core::EntitySelector::NoSelectionList, ui->rightFrame);
    ui->verticalLayout_3->addWidget(parentSelector);
    membersSelector =
        new core::EntitySelector(membersModel, tr("Members"), core::EntitySelector::WithSelectionList, ui->leftFrame);
    ui->verticalLayout_2->insertWidget(2, membersSelector);

    // For example, ids 4 and 7 list the names; id 4 alone edits that department if it was found;
    // an empty list also comes to the second branch, because initModels has created a department.
    if (departmentIds.size() > 1)
        initSeveralDepartments();
    else if (department)
        initSingleDepartment();
    else if (departmentIds.size() == 1)
        addNameRules(); // A department gone since: the empty name refuses OK.
    if (!canEdit)
        makeReadOnly();
}

void DepartmentDialogBase::initSingleDepartment()
{
    addNameRules();
    getValidator()->addValidationRule(std::make_shared<CustomValidationRule>(
        ui->lineEdit, [this] { return !nameTakenAtChosenLevel(); },
        tr("A department already exits with this name at the same level!"), true, 0));

    // The fields are filled before the signals are connected, so showing the stored values does
    // not write them back to the department.
    ui->lineEdit->setText(department->getName());
    ui->payrollCodeLineEdit->setText(department->getPayrollCode());
    // Spaces are trimmed and runs of them joined, so "  Front   desk " is stored as "Front desk".
    // The check for a taken name reads this stored form, not the raw text.
    connect(ui->lineEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { department->setName(text.simplified()); });
    connect(ui->payrollCodeLineEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { department->setPayrollCode(text); });

    if (const auto parent = department->getParent())
        parentModel->setEntityChecked(parent, true);
    membersModel->setCheckedEntities(department->getUsers());
    filterMembersToOwnDepartment();
    parentFilter->addFilteredDepartment(department);
    // The filter was changed after the model had been filled, so the model has to be told to
    // filter again.
    parentModel->invalidateFilterRecursive();
    // Checked before the handler is connected: the matching filter has just been set above, and
    // the handler is needed only for later clicks.
    ui->hideOthers->setChecked(true);
    connect(ui->hideOthers, &QCheckBox::toggled, this, [this](bool hide) {
        if (hide)
            filterMembersToOwnDepartment();
        else
            membersFilter->setFilterEmpty(true);
    });

    ui->overwriteCheckbox->hide();
    ui->multipleNamesLineEdit->hide();
    ui->namesLabel->hide();
}

// Shows the joined names in a disabled field and hides parent and members. Nothing is edited here,
// and applyToDepartment leaves early for more than one id.
void DepartmentDialogBase::initSeveralDepartments()
{
    ui->headerLabel->setText(tr("Departments"));
    ui->leftFrame->hide();
    parentSelector->hide();
    QVariantList ids;
    for (const int id : departmentIds)
        ids << id;
    QStringList names;
    for (const auto& each :
         entityManager->getMany<db::Department>(Predicate(Predicate::InList, db::Department::Id, ids), Current))
        names << each->getName();
    ui->multipleNamesLineEdit->setText(names.join(QStringLiteral(", ")));
    ui->multipleNamesLineEdit->setEnabled(false);
}

// Shared by the normal form and by the case of a missing department, so it must not touch
// department, which is null there.
void DepartmentDialogBase::addNameRules()
{
    QLineEdit* name = ui->lineEdit;
    // Simplified before the test, so a name made of spaces counts as empty.
    getValidator()->addValidationRule(std::make_shared<CustomValidationRule>(
        name, [name] { return !name->text().simplified().isEmpty(); }, tr("Department name cannot be empty."), true,
        0));
    getValidator()->addValidationRule(
        std::make_shared<RegexValidationRule>(name, common::RegexValidation::REGEX_CUSTOM_1_100, true,
                                              tr("Department name must be between 1 and 100 characters."), true, 0));
}

// Judged against the parent chosen in the form, which is written to the
// department only after validation.
bool DepartmentDialogBase::nameTakenAtChosenLevel() const
{
    const QString name = department->getName();
    const auto parent = chosenParent();
    for (const auto& other : entityManager->getAll<db::Department>(Current)) {
        // The department itself is skipped by pointer and by id, or it would collide with its own
        // name. Parents are compared as well, and two null parents count as the same top level: a
        // second North is refused beside the first, but accepted under another parent. The
        // comparison of names is case-sensitive.
        if (other != department && other->getId() != department->getId() && other->getName() == name
            && other->getParent() == parent)
            return true;
    }
    return false;
}

// Gives the first checked department, or null when none is checked, which stands for the top
// level.
std::shared_ptr<db::Department> DepartmentDialogBase::chosenParent() const
{
    for (const auto& entity : parentModel->getCheckedEntities()) {
        if (auto parent = std::dynamic_pointer_cast<db::Department>(entity))
            return parent;
    }
    return nullptr;
}

// Members of this department and users without one.
void DepartmentDialogBase::filterMembersToOwnDepartment()
{
    // Cleared first, since the calls below add or remove: on a filter that already held these
    // entries they could take them out again.
    membersFilter->clearDepartments();
    membersFilter->addOrRemoveDepartment(department);
    membersFilter->addOrRemoveDepartment(nullptr);
}

// Must run after both selectors are created. The notice goes into the validation label, which is
// why onErrorsCleared has to put it back.
void DepartmentDialogBase::makeReadOnly()
{
    ui->lineEdit->setReadOnly(true);
    ui->payrollCodeLineEdit->setReadOnly(true);
    parentSelector->setEnabled(false);
    membersSelector->setEnabled(false);
    showOnlyCancelButton();
    UsersEditAccess::showReadOnlyNotice(ui->validationLabel);
}

void DepartmentDialogBase::onErrorsCleared()
{
    // The base goes first; the notice is written afterwards so that it is what remains in the
    // label.
    DialogBase::onErrorsCleared();
    if (!canEdit)
        UsersEditAccess::showReadOnlyNotice(ui->validationLabel);
}

// An operator who may only look holds no lock, so that he keeps nobody out.
void DepartmentDialogBase::addLocks()
{
    if (!canEdit)
        return;
    const auto write = common::ResourceLockType::Write;
    // Users are locked for writing along with departments, because a save can also move users from
    // one department to another.
    lockManager.addLocks({{{common::LockableResource::EntitySetKind, db::EntityType::User, -1}, write},
                          {{common::LockableResource::EntitySetKind, db::EntityType::Department, -1}, write},
                          {{common::LockableResource::EntitySetKind, db::EntityType::UserCalendar, -1},
                           common::ResourceLockType::Read}});
}

// Carries the choices of the form over to the department, just before the changes are gathered. It
// changes only what differs, so an untouched parent and untouched members add nothing to the save.
void DepartmentDialogBase::applyToDepartment()
{
    if (!department || departmentIds.size() > 1)
        return;
    const auto current = department->getParent();
    const auto chosen = chosenParent();
    if (chosen != current) {
        // Both ends of the link are kept in step. Moving from A to B removes the department from
        // A's children, replaces its parent and adds it to B's children; moving to the top level
        // removes it from A and clears the parent.
        if (current)
            current->removeSubDepartment(department);
        if (chosen) {
            department->setOrReplaceParent(chosen, std::make_shared<db::DepartmentParentRelation>());
            chosen->addSubDepartment(department, std::make_shared<db::DepartmentSubDepartmentsRelation>());
        } else {
            department->clearParent();
        }
    }

    const auto checked = membersModel->getCheckedEntities();
    // Members are compared with the checked users. If 1 and 2 are members and 2 and 3 are checked,
    // this loop removes 1, and the next one skips 2, which is already a member, and adds 3.
    for (const auto& member : department->getUsers<1>()) {
        if (!checked.contains(member.first))
            member.first->removeDepartment(department, member.second);
    }
    for (const auto& entity : checked) {
        const auto user = std::dynamic_pointer_cast<db::User>(entity);
        if (!user || department->getUserCount(Predicate(Predicate::Equal, db::User::Id, user->getId())) > 0)
            continue;
        // The user leaves his earlier department before he joins this one, so that he does not end
        // up in two.
        user->clearDepartment();
        department->addUser(user, std::make_shared<db::DepartmentUserRelation>());
    }
}

// Without the edit right nothing is sent. Otherwise the form has to be applied before the changes
// are gathered, or the new parent and members would be missing from the save.
DialogBase::TaskPtr DepartmentDialogBase::persist()
{
    if (!canEdit)
        return getTaskService()->createNoOpTask();
    applyToDepartment();
    const auto changes = UsersPageChanges::gather(*entityManager);
    return usersService->saveDataForUsersAndDepartmentsPage(changes, authContext->getCallerContext(), false, nullptr);
}

QLabel* DepartmentDialogBase::getValidationLabel()
{
    return ui->validationLabel;
}

} // namespace sarvik::client
