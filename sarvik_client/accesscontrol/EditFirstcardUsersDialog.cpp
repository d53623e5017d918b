#include "accesscontrol/EditFirstcardUsersDialog.h"

#include "ui_EditFirstcardUsersDialog.h"

#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"
#include "text/ModalMessageBox.h"
#include "helpers/doorhelper.h"
#include "helpers/uihelper.h"
#include "models/CheckableEntityModel.h"
#include "selectors/EntitySelector.h"
#include "session/IAuthContext.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAccessControlAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IDoorProfilePage.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorFirstCardUsersRelation.h"
#include "sarvik/db/User.h"

#include <QPushButton>

namespace sarvik::client {

EditFirstcardUsersDialog::EditFirstcardUsersDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                                   std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                                   std::shared_ptr<common::IAccessControlAPIService> service)
    : DialogBase(std::move(bundle), std::move(taskService), {}, nullptr), accessControlService(std::move(service)),
      ui(new Ui::EditFirstcardUsersDialog())
{
    Q_ASSERT(accessControlService);
}

EditFirstcardUsersDialog::~EditFirstcardUsersDialog()
{
    delete usersSelector;
    delete ui;
}

DialogBase::TaskPtr EditFirstcardUsersDialog::loadData()
{
    const auto task = accessControlService->getDataForAssignDoorProfileDialog();
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) { entityManager->loadData(data); });
    return task;
}

void EditFirstcardUsersDialog::initModels()
{
    usersModel = new core::CheckableEntityModel(entityManager, this);
    usersModel->addEntities(entityManager->getMany<db::User>(
        common::Predicate(common::Predicate::Equal, db::User::IsGuest, false), Current));
}

void EditFirstcardUsersDialog::initUi()
{
    ui->setupUi(this);
    uihelper::setStyleProperty(ui->lblSelFCU, "dialog-header", QStringLiteral("h1"), true);
    if (QPushButton* save = ui->buttonBox->button(QDialogButtonBox::Save))
        uihelper::setStyleProperty(save, "highlight", QStringLiteral("default"), true);
    usersSelector = new core::EntitySelector(usersModel, tr("Users"), core::EntitySelector::WithSelectionList,
                                             ui->firstCardSelectorWrapper);
    ui->horizontalLayout_3->addWidget(usersSelector);
    if (!authContext->requirePrivilege(common::Privilege::of<common::IDoorProfilePage>(),
                                       db::AdminPrivilegeAccessLevel::FullAccess)) {
        ui->firstCardSelectorWrapper->setEnabled(false);
        showOnlyCancelButton();
    }
}

void EditFirstcardUsersDialog::addLocks()
{
    const auto write = common::ResourceLockType::Write;
    lockManager.addLocks({{{common::LockableResource::EntitySetKind, db::EntityType::User, -1}, write},
                          {{common::LockableResource::EntitySetKind, db::EntityType::Door, -1}, write},
                          {{common::LockableResource::EntitySetKind, db::EntityType::DoorProfile, -1}, write}});
}

void EditFirstcardUsersDialog::setDoorId(int doorId)
{
    door = entityManager->getById<db::Door>(doorId, Current);
    if (!door) {
        // The door went between the choice and the load: nothing to edit.
        ModalMessageBox::exec({QMessageBox::Warning, this, tr("Unknown door"), tr("The door is no longer available."),
                               QMessageBox::Ok, QMessageBox::Ok});
        QMetaObject::invokeMethod(this, &DialogBase::reject, Qt::QueuedConnection);
        return;
    }
    usersModel->setCheckedEntities(door->getFirstCardUsers(Current));
    ui->lblSelFCU->setText(tr("Managers") + QStringLiteral(" - ") + doorhelper::getDoorName(door));
}

bool EditFirstcardUsersDialog::accepting()
{
    if (!door)
        return false;
    if (doorhelper::needDoorProfileManagers(door) && usersModel->getCheckedEntityIds().isEmpty()) {
        ModalMessageBox::exec({QMessageBox::Critical, this, tr("Missing managers"),
                               tr("Adding a managed profile requires at least one manager on each door."),
                               QMessageBox::Ok, QMessageBox::Ok});
        return false;
    }
    return DialogBase::accepting();
}

void EditFirstcardUsersDialog::replaceManagers()
{
    QList<std::shared_ptr<db::User>> selected;
    for (const int id : usersModel->getCheckedEntityIds()) {
        if (const auto user = entityManager->getById<db::User>(id, Current))
            selected << user;
    }
    // Links are removed by their relation; a null one removes nothing.
    QList<std::shared_ptr<db::User>> current;
    for (const auto& [user, link] : door->getFirstCardUsers<1>(Current)) {
        current << user;
        if (!selected.contains(user))
            door->removeFirstCardUser(user, link);
    }
    for (const auto& user : selected) {
        if (!current.contains(user))
            door->addFirstCardUser(user, std::make_shared<db::DoorFirstCardUsersRelation>());
    }
}

DialogBase::TaskPtr EditFirstcardUsersDialog::persist()
{
    Q_ASSERT(door);
    replaceManagers();
    auto changes = entityManager->getDataSetForPersist();
    entityManager->addRelationChangesToDataSet<db::DoorFirstCardUsersRelation>(changes);
    return accessControlService->saveDataForAssignDoorProfileDialog(changes, authContext->getCallerContext());
}

} // namespace sarvik::client
