#include "users/BruteforceBannedUsersDialog.h"

#include "ui_BruteforceBannedUsersDialog.h"

#include "entitymanager/EntityManager.h"
#include "helpers/AsyncMessageBox.h"
#include "helpers/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "models/EntityModel.h"
#include "models/columns/EntityFieldColumn.h"
#include "models/delegates/ButtonDelegateWidget.h"
#include "models/delegates/WidgetStackerDelegate.h"
#include "session/IAuthContext.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/db/User.h"

namespace sarvik::client {

namespace {

constexpr int LockoutEndsColumn = 2;

} // namespace

BruteforceBannedUsersDialog::BruteforceBannedUsersDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                                         std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                                         std::shared_ptr<common::IUsersAPIService> usersService)
    : DialogBase(std::move(bundle), std::move(taskService), {}, nullptr), usersService(std::move(usersService)),
      ui(new Ui::BruteforceBannedUsersDialog)
{
    Q_ASSERT(this->usersService);
    signalObject();
}

BruteforceBannedUsersDialog::~BruteforceBannedUsersDialog()
{
    delete ui;
}

void BruteforceBannedUsersDialog::initModels()
{
    using Field = core::AbstractFieldColumn;
    tableModel = new core::EntityModel(
        entityManager,
        {new core::EntityFieldColumn(tr("User ID"), db::User::UserId, Field::NumericDisplay()),
         new core::EntityFieldColumn(tr("Name"), db::User::DisplayName, Field::StringDisplay()),
         new core::EntityFieldColumn(tr("Lockout ends"), db::User::LockoutEnds, Field::DateTimeDisplay())},
        this);
    tableModel->clearItems();
    tableModel->addEntities(entityManager->getAll<db::User>(common::EntityQueryMethod::Current));
}

void BruteforceBannedUsersDialog::initUi()
{
    ui->setupUi(this);
    ui->validationLabel->clear();
    uihelper::setStyleProperty(ui->headerLabel, "dialog-header", QStringLiteral("h1"), true);

    auto* liftButton = new core::ButtonDelegateWidget(uihelper::Delete2, core::ButtonDelegateWidget::Push, this);
    const bool mayLift = authContext->requirePrivilege(common::Privilege::of<common::IUsersAndDepartmentsPage>(),
                                                       db::AdminPrivilegeAccessLevel::FullAccess);
    liftButton->setVisibilityRule([mayLift](const QModelIndex&) { return mayLift; });
    liftButton->setTooltip(tr("Lift ban"));
    connect(liftButton, &core::ButtonDelegateWidget::clicked, this, &BruteforceBannedUsersDialog::liftBan);
    auto* delegate = new core::WidgetStackerDelegate(
        {{core::WidgetStackerDelegate::Left, {}}, {core::WidgetStackerDelegate::Right, {liftButton}}}, this);
    uihelper::initEntityTable(tableModel, ui->tableView, {{LockoutEndsColumn, delegate}}, true);
}

void BruteforceBannedUsersDialog::addLocks()
{
    lockManager.addLocks(
        {{{common::LockableResource::EntitySetKind, db::EntityType::User, -1}, common::ResourceLockType::Read}});
}

// The base renews the snapshot once the data are in.
DialogBase::TaskPtr BruteforceBannedUsersDialog::loadData()
{
    const auto task = usersService->getDataForBruteforceBannedUsersDialog(authContext->getCallerContext());
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) { entityManager->loadData(data); });
    return task;
}

// Every ban is lifted at once; Close has nothing to save.
DialogBase::TaskPtr BruteforceBannedUsersDialog::persist()
{
    return getTaskService()->createNoOpTask();
}

QLabel* BruteforceBannedUsersDialog::getValidationLabel()
{
    return ui->validationLabel;
}

void BruteforceBannedUsersDialog::liftBan(const QModelIndex& index)
{
    const auto user = std::dynamic_pointer_cast<db::User>(tableModel->getEntity(index));
    if (!user)
        return;
    if (ModalMessageBox::exec({QMessageBox::Warning, this, tr("Lift ban on user"),
                               tr("Are you sure you want to lift the password cracking protection ban for this user?"),
                               QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel})
        != QMessageBox::Ok)
        return;
    const TaskPtr task = usersService->forgiveBannedUsers({user->getId()}, authContext->getCallerContext());
    task->onFinished(this, [this, user](TaskPtr) { tableModel->removeEntity(user); });
    task->onFailed(this, [this](TaskPtr failed) {
        onFailedLockHandler()(failed);
        reportLiftFailure(failed);
    });
    runManaged(*this, task, this, qorb::common::WaitOnExit);
}

// A refused lock was reported by the lock failure handler already.
void BruteforceBannedUsersDialog::reportLiftFailure(const TaskPtr& task)
{
    const auto error = common::APIException::extractFromExceptionPtrWithDetails(task->getStoredException());
    if (error && error->first == common::APIException::ResourceNotAvailable.first)
        return;
    AsyncMessageBox::critical(this, tr("Cannot lift ban on user"), tr("Error occured while trying to lift ban on user."),
                              QMessageBox::Ok, QMessageBox::NoButton);
}

} // namespace sarvik::client
