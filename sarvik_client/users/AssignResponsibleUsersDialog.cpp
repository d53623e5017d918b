#include "users/AssignResponsibleUsersDialog.h"

#include "ui_AssignResponsibleUsersDialog.h"

#include "users/UsersEditAccess.h"

#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "models/CheckableEntityModel.h"
#include "selectors/DepartmentUserSelectorModel.h"
#include "selectors/EntitySelector.h"
#include "session/IAuthContext.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentResponsibleUserRelation.h"
#include "sarvik/db/User.h"

#include <QPushButton>

namespace sarvik::client {

AssignResponsibleUsersDialog::AssignResponsibleUsersDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                                           std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                                           std::shared_ptr<common::IUsersAPIService> usersService)
    : DialogBase(std::move(bundle), std::move(taskService), {}, nullptr), usersService(std::move(usersService)),
      ui(new Ui::AssignResponsibleUsersDialog()), canEdit(UsersEditAccess::mayEdit(authContext))
{
    Q_ASSERT(this->usersService);
    if (!UsersEditAccess::mayView(authContext))
        setUnauthorized();
}

AssignResponsibleUsersDialog::~AssignResponsibleUsersDialog()
{
    delete ui;
}

DialogBase::TaskPtr AssignResponsibleUsersDialog::loadData()
{
    const auto task = usersService->getDataForAssignResponsibleUsersDialog(authContext->getCallerContext());
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) { entityManager->loadData(data); });
    return task;
}

// Checking a department checks its whole subtree; nothing is checked at
// first, since the lists are replaced rather than edited.
void AssignResponsibleUsersDialog::initModels()
{
    departmentsModel =
        new core::DepartmentUserSelectorModel(entityManager, core::DepartmentUserSelectorModel::Departments, this);
    usersModel = new core::CheckableEntityModel(entityManager, this);
    populateModels();
}

void AssignResponsibleUsersDialog::populateModels()
{
    departmentsModel->addEntities(entityManager->getAll<db::Department>(Current));
    usersModel->addEntities(entityManager->getAll<db::User>(Current));
}

void AssignResponsibleUsersDialog::initUi()
{
    ui->setupUi(this);
    ui->validationLabel->clear();
    if (QPushButton* ok = ui->buttonBox->button(QDialogButtonBox::Ok))
        uihelper::setStyleProperty(ok, "highlight", QStringLiteral("default"), true);
    uihelper::setStyleProperty(ui->headerLabel, "dialog-header", QStringLiteral("h1"), true);
    departmentsSelector = new core::EntitySelector(departmentsModel, tr("Departments"),
                                                   core::EntitySelector::WithSelectionList, ui->leftFrame);
    ui->verticalLayout_2->addWidget(departmentsSelector);
    responsibleUsersSelector = new core::EntitySelector(usersModel, tr("Responsible users"),
                                                        core::EntitySelector::WithSelectionList, ui->rightFrame);
    ui->verticalLayout_3->addWidget(responsibleUsersSelector);
    if (!canEdit) {
        departmentsSelector->setEnabled(false);
        responsibleUsersSelector->setEnabled(false);
        showOnlyCancelButton();
        UsersEditAccess::showReadOnlyNotice(ui->validationLabel);
    }
}

void AssignResponsibleUsersDialog::onErrorsCleared()
{
    DialogBase::onErrorsCleared();
    if (!canEdit)
        UsersEditAccess::showReadOnlyNotice(ui->validationLabel);
}

// An operator who may only look holds no lock, so that he keeps nobody out.
void AssignResponsibleUsersDialog::addLocks()
{
    if (!canEdit)
        return;
    const auto write = common::ResourceLockType::Write;
    lockManager.addLocks({{{common::LockableResource::EntitySetKind, db::EntityType::User, -1}, write},
                          {{common::LockableResource::EntitySetKind, db::EntityType::Department, -1}, write}});
}

// Asked before the save starts, so that Cancel leaves the dialog open with
// the operator's choices.
bool AssignResponsibleUsersDialog::accepting()
{
    return DialogBase::accepting() && confirmOverwrite();
}

bool AssignResponsibleUsersDialog::confirmOverwrite()
{
    return ModalMessageBox::exec({QMessageBox::Warning, this, QObject::tr("Warning"),
                                  QObject::tr("This will overwrite every responsible user. Continue?"),
                                  QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel})
        == QMessageBox::Ok;
}

void AssignResponsibleUsersDialog::overwriteResponsibleUsers()
{
    const auto users = usersModel->getCheckedEntities();
    for (const auto& entity : departmentsModel->getCheckedEntities()) {
        const auto department = std::dynamic_pointer_cast<db::Department>(entity);
        if (!department)
            continue;
        if (department->getResponsibleUserCount() > 0)
            department->clearResponsibleUsers();
        for (const auto& each : users) {
            if (const auto user = std::dynamic_pointer_cast<db::User>(each))
                department->addResponsibleUser(user, std::make_shared<db::DepartmentResponsibleUserRelation>());
        }
    }
}

DialogBase::TaskPtr AssignResponsibleUsersDialog::persist()
{
    if (!canEdit)
        return getTaskService()->createNoOpTask();
    overwriteResponsibleUsers();
    auto changes = entityManager->getDataSetForPersist();
    entityManager->addRelationChangesToDataSet<db::DepartmentResponsibleUserRelation>(changes);
    return usersService->saveDataForAssignResponsibleUsersDialog(changes, authContext->getCallerContext());
}

QLabel* AssignResponsibleUsersDialog::getValidationLabel()
{
    return ui->validationLabel;
}

} // namespace sarvik::client
