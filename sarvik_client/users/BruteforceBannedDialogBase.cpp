/*
 * Runs the shared part of the lockout dialogs: it loads the bans, lists them and lifts one when
 * its row button is clicked. The derived dialog supplies the columns, the service calls, the
 * privilege and the texts, and calls setUpList from its initUi. Lifting goes through a question
 * and a background task, and the row disappears only when that task succeeds.
 */
#include "users/BruteforceBannedDialogBase.h"

#include "entitymanager/EntityManager.h"
#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "models/EntityModel.h"
#include "delegates/ButtonDelegateWidget.h"
#include "delegates/WidgetStackerDelegate.h"
#include "session/IAuthContext.h"

#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "setup/EntityTable.h"

#include <QLabel>
#include <QTableView>

namespace sarvik::client {

namespace {

// Counted from zero, so makeColumns must return the lockout end as its third column; the lift
// button is drawn there.
constexpr int LockoutEndsColumn = 2;

} // namespace

BruteforceBannedDialogBase::BruteforceBannedDialogBase(std::shared_ptr<core::SessionServiceBundle> bundle,
                                                       std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                                       db::EntityType listed)
    : DialogBase(std::move(bundle), std::move(taskService), {}, nullptr), listed(listed)
{
}

// Lists what the entity manager holds at this moment, so the bans have to be loaded before it
// runs.
void BruteforceBannedDialogBase::initModels()
{
    model = new core::EntityModel(entityManager, makeColumns(), this);
    model->clearItems();
    model->addEntities(entityManager->getAll(listed, common::EntityQueryMethod::Current));
}

// Needs the model from initModels, and widgets already created by the derived form.
void BruteforceBannedDialogBase::setUpList(QTableView* view, QLabel* header, QLabel* validation)
{
    validationLabel = validation;
    validationLabel->clear();
    uihelper::setStyleProperty(header, "dialog-header", QStringLiteral("h1"), true);

    auto* liftButton = new core::ButtonDelegateWidget(uihelper::Delete2, core::ButtonDelegateWidget::Push, this);
    // Asked once and captured by value, so the button is shown either on every row or on none.
    const bool mayLift = authContext->requirePrivilege(liftingPrivilege(), db::AdminPrivilegeAccessLevel::FullAccess);
    liftButton->setVisibilityRule([mayLift](const QModelIndex&) { return mayLift; });
    liftButton->setTooltip(tr("Lift ban"));
    connect(liftButton, &core::ButtonDelegateWidget::clicked, this, &BruteforceBannedDialogBase::liftBan);
    auto* delegate = new core::WidgetStackerDelegate(
        {{core::WidgetStackerDelegate::Left, {}}, {core::WidgetStackerDelegate::Right, {liftButton}}}, this);
    uihelper::initEntityTable(model, view, {{LockoutEndsColumn, delegate}}, true);
}

void BruteforceBannedDialogBase::addLocks()
{
    // A read lock is enough for the list itself, as this dialog changes no entity through its own
    // save.
    lockManager.addLocks({{{common::LockableResource::EntitySetKind, listed, -1}, common::ResourceLockType::Read}});
}

// The base renews the snapshot once the data are in.
DialogBase::TaskPtr BruteforceBannedDialogBase::loadData()
{
    const auto task = loadBans();
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) { entityManager->loadData(data); });
    return task;
}

// Every ban is lifted at once; Close has nothing to save.
DialogBase::TaskPtr BruteforceBannedDialogBase::persist()
{
    return getTaskService()->createNoOpTask();
}

QLabel* BruteforceBannedDialogBase::getValidationLabel()
{
    return validationLabel;
}

void BruteforceBannedDialogBase::liftBan(const QModelIndex& index)
{
    const auto banned = model->getEntity(index);
    if (!banned)
        return;
    // Fetched from the derived dialog at each use, so the wording always matches the kind of
    // entity listed.
    const Texts told = texts();
    if (ModalMessageBox::exec({QMessageBox::Warning, this, told.questionTitle, told.question,
                               QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel})
        != QMessageBox::Ok)
        return;
    const TaskPtr task = liftBans({banned->getId()});
    // The handler keeps the entity, not the index, because rows can shift while the task runs.
    task->onFinished(this, [this, banned](TaskPtr) { model->removeEntity(banned); });
    // The lock handler goes first, since reportLiftFailure stays silent on a refused lock and
    // relies on it having spoken.
    task->onFailed(this, [this](TaskPtr failed) {
        onFailedLockHandler()(failed);
        reportLiftFailure(failed);
    });
    // Both handlers are attached before the task is handed over, so neither outcome can be missed.
    runManaged(*this, task, this, qorb::common::WaitOnExit);
}

// A refused lock was reported by the lock failure handler already.
void BruteforceBannedDialogBase::reportLiftFailure(const TaskPtr& task)
{
    const auto error = common::APIException::extractFromExceptionPtrWithDetails(task->getStoredException());
    // Any other failure, including one that carries no API error, falls through to the general
    // message.
    if (error && error->first == common::APIException::ResourceNotAvailable.first)
        return;
    const Texts told = texts();
    AsyncMessageBox::critical(this, told.failureTitle, told.failure, QMessageBox::Ok, QMessageBox::NoButton);
}

} // namespace sarvik::client
