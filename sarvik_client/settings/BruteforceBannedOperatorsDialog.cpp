#include "settings/BruteforceBannedOperatorsDialog.h"

#include "ui_BruteforceBannedOperatorsDialog.h"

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
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IOperatorsPage.h"
#include "sarvik/db/Administrator.h"

namespace sarvik::client {

namespace {

constexpr int LockoutEndsColumn = 2;

} // namespace

BruteforceBannedOperatorsDialog::BruteforceBannedOperatorsDialog(
    std::shared_ptr<core::SessionServiceBundle> bundle, std::shared_ptr<qorb::common::AsyncTaskService> taskService,
    std::shared_ptr<common::ISettingsAPIService> settingsService)
    : DialogBase(std::move(bundle), std::move(taskService), {}, nullptr), ui(new Ui::BruteforceBannedOperatorsDialog),
      settingsService(std::move(settingsService))
{
    Q_ASSERT(this->settingsService);
    signalObject();
}

BruteforceBannedOperatorsDialog::~BruteforceBannedOperatorsDialog()
{
    delete ui;
}

void BruteforceBannedOperatorsDialog::initModels()
{
    using Field = core::AbstractFieldColumn;
    model = new core::EntityModel(
        entityManager,
        {new core::EntityFieldColumn(tr("Name"), db::Administrator::FullName, Field::StringDisplay()),
         new core::EntityFieldColumn(tr("Login name"), db::Administrator::Username, Field::StringDisplay()),
         new core::EntityFieldColumn(tr("Lockout ends"), db::Administrator::LockoutEnds, Field::DateTimeDisplay())},
        this);
    model->clearItems();
    model->addEntities(entityManager->getAll<db::Administrator>(common::EntityQueryMethod::Current));
}

void BruteforceBannedOperatorsDialog::initUi()
{
    ui->setupUi(this);
    ui->validationLabel->clear();
    uihelper::setStyleProperty(ui->headerLabel, "dialog-header", QStringLiteral("h1"), true);

    auto* liftButton = new core::ButtonDelegateWidget(uihelper::Delete2, core::ButtonDelegateWidget::Push, this);
    const bool mayLift = authContext->requirePrivilege(common::Privilege::of<common::IOperatorsPage>(),
                                                       db::AdminPrivilegeAccessLevel::FullAccess);
    liftButton->setVisibilityRule([mayLift](const QModelIndex&) { return mayLift; });
    liftButton->setTooltip(tr("Lift ban"));
    connect(liftButton, &core::ButtonDelegateWidget::clicked, this, &BruteforceBannedOperatorsDialog::liftBan);
    auto* delegate = new core::WidgetStackerDelegate(
        {{core::WidgetStackerDelegate::Left, {}}, {core::WidgetStackerDelegate::Right, {liftButton}}}, this);
    uihelper::initEntityTable(model, ui->tableView, {{LockoutEndsColumn, delegate}}, true);
}

void BruteforceBannedOperatorsDialog::addLocks()
{
    lockManager.addLocks({{{common::LockableResource::EntitySetKind, db::EntityType::Administrator, -1},
                           common::ResourceLockType::Read}});
}

// The base renews the snapshot once the data are in.
DialogBase::TaskPtr BruteforceBannedOperatorsDialog::loadData()
{
    const auto task = settingsService->getDataForBruteforceBannedOperatorsDialog(authContext->getCallerContext());
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) { entityManager->loadData(data); });
    return task;
}

// Every ban is lifted at once; Close has nothing to save.
DialogBase::TaskPtr BruteforceBannedOperatorsDialog::persist()
{
    return getTaskService()->createNoOpTask();
}

QLabel* BruteforceBannedOperatorsDialog::getValidationLabel()
{
    return ui->validationLabel;
}

void BruteforceBannedOperatorsDialog::liftBan(const QModelIndex& index)
{
    const auto admin = std::dynamic_pointer_cast<db::Administrator>(model->getEntity(index));
    if (!admin)
        return;
    if (ModalMessageBox::exec(
            {QMessageBox::Warning, this, tr("Lift ban on operator"),
             tr("Are you sure you want to lift the password cracking protection ban for this operator?"),
             QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel})
        != QMessageBox::Ok)
        return;
    const TaskPtr task = settingsService->forgiveBannedOperators({admin->getId()}, authContext->getCallerContext());
    task->onFinished(this, [this, admin](TaskPtr) { model->removeEntity(admin); });
    task->onFailed(this, [this](TaskPtr failed) {
        onFailedLockHandler()(failed);
        reportLiftFailure(failed);
    });
    runManaged(*this, task, this, qorb::common::WaitOnExit);
}

// A refused lock was reported by the lock failure handler already.
void BruteforceBannedOperatorsDialog::reportLiftFailure(const TaskPtr& task)
{
    const auto error = common::APIException::extractFromExceptionPtrWithDetails(task->getStoredException());
    if (error && error->first == common::APIException::ResourceNotAvailable.first)
        return;
    AsyncMessageBox::critical(this, tr("Cannot lift ban on operator"),
                              tr("Error occured while trying to lift ban on operator."), QMessageBox::Ok,
                              QMessageBox::NoButton);
}

} // namespace sarvik::client
