/*
 * Collects the parameters of a guest or an event stress test and starts it as a background task.
 * loadData puts its data set into the entity manager, where fillCombos reads the ACUs, so the load
 * has to finish before initUi runs. A click leads to runTest, which checks the flag of that kind
 * of test, asks for confirmation and only then calls startGuestTest or startEventTest to read the
 * widgets and create the task. The task registry receives the task with its texts, and the task's
 * end clears the flag. The two kinds have separate flags and do not block each other here.
 */
#include "settings/StressTestDialog.h"

#include "ui_StressTestDialog.h"

#include "entitymanager/EntityManager.h"
#include "text/ModalMessageBox.h"
#include "session/IAuthContext.h"
#include "session/ITaskRegistry.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IBenchmarkAPIService.h"
#include "sarvik/common/dto/EventStressTestParameters.h"
#include "sarvik/common/dto/GuestStressTestParameters.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/ISettingsPage.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"

#include <QComboBox>
#include <QIcon>
#include <QPushButton>

namespace sarvik::client {

namespace {

// An empty combo box reads 0.
int currentValue(const QComboBox& box)
{
    // Reads the number stored with the chosen item, not its position: for an ACU with id 42 in
    // second place this gives 42, not 1.
    return box.currentIndex() < 0 ? 0 : box.currentData().toInt();
}

// The pairs hold the number first and the text second, while addItem takes the text before the
// data, hence the swap.
void addItems(QComboBox& box, const QList<QPair<int, QString>>& items)
{
    for (const auto& item : items)
        box.addItem(QIcon(), item.second, item.first);
}

} // namespace

StressTestDialog::StressTestDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                   std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                   std::shared_ptr<common::IBenchmarkAPIService> benchmarks,
                                   std::shared_ptr<core::ITaskRegistry> taskRegistry)
    : DialogBase(std::move(bundle), std::move(taskService), {}, nullptr), benchmarks(std::move(benchmarks)),
      taskRegistry(std::move(taskRegistry)), ui(new Ui::StressTestDialog())
{
    // Loading and starting need benchmarks, and running a test needs the registry. The parameters
    // have been moved from, so the members are tested.
    Q_ASSERT(this->benchmarks && this->taskRegistry);
    signalObject();
}

StressTestDialog::~StressTestDialog()
{
    delete ui;
}

DialogBase::TaskPtr StressTestDialog::loadData()
{
    const auto task = benchmarks->getDataForStressTestDialog();
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) { entityManager->loadData(data); });
    return task;
}

void StressTestDialog::initUi()
{
    ui->setupUi(this);
    fillCombos();
    // pressed fires when the mouse button goes down, so the dialog closes without waiting for the
    // release.
    connect(ui->cancelButton, &QPushButton::pressed, this, &StressTestDialog::reject);
    // Starting a test changes data: full access only, as the backend checks too.
    const bool mayStart = authContext->requirePrivilege(common::Privilege::of<common::ISettingsPage>(),
                                                        db::AdminPrivilegeAccessLevel::FullAccess);
    // Disabled rather than hidden, so an operator with read access still sees the whole dialog.
    ui->guestTestButton->setEnabled(mayStart);
    ui->eventTestButton->setEnabled(mayStart);
    // One flag for each kind, shared by the click handler and the end handler of the task. They
    // are created with the dialog, so a newly opened one starts with both false.
    const auto guestInProgress = std::make_shared<bool>(false);
    const auto eventInProgress = std::make_shared<bool>(false);
    connect(ui->guestTestButton, &QPushButton::clicked, this, [this, guestInProgress] {
        runTest(guestInProgress, [this] { return startGuestTest(); },
                {tr("Guest stress test"), tr("Guest stress test finished"), tr("Guest stress test failed"),
                 tr("Guest stress test in progress")});
    });
    connect(ui->eventTestButton, &QPushButton::clicked, this, [this, eventInProgress] {
        runTest(eventInProgress, [this] { return startEventTest(); },
                {tr("Event stress test"), tr("Event stress test finished"), tr("Event stress test failed"),
                 tr("Event stress test in progress")});
    });
}

void StressTestDialog::fillCombos()
{
    // These numbers are cast to the parameter enums when a test starts, so they have to match the
    // enum values. Picking Burst, for example, stores 2, which startEventTest turns into
    // EventTestPushMode(2).
    addItems(*ui->uploadComboBox,
             {{0, tr("Don't upload")}, {1, tr("Upload when finished")}, {2, tr("Upload by steps")}});
    // Without ACUs the box stays empty, and startEventTest sends 0 as the id.
    for (const auto& acu : entityManager->getAll<db::ACU>(common::EntityQueryMethod::Current))
        ui->acuComboBox->addItem(QIcon(), acu->getName(), acu->getId());
    addItems(*ui->eventTestModeComboBox, {{0, tr("Off")}, {1, tr("Continuous")}, {2, tr("One shot")}});
    addItems(*ui->eventPushModeComboBox,
             {{0, tr("Off")}, {1, tr("Normal")}, {2, tr("Burst")}, {3, tr("Reverse burst")}});
}

void StressTestDialog::runTest(const std::shared_ptr<bool>& inProgress, const Start& start, const Texts& texts)
{
    if (*inProgress) {
        ModalMessageBox::ask(this, QMessageBox::Warning, tr("Test is already in progress"),
                             tr("This test is already in progress, cannot be executed again."));
        return;
    }
    // An answer other than Yes leaves here, before a parameter is read or a task exists.
    if (ModalMessageBox::ask(this, QMessageBox::Question, tr("Executing test"),
                             tr("This test results in permanent changes in the database. Do you wish to continue?"),
                             QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // The parameters as they stand when the operator confirms.
    const TaskPtr task = start();
    // The flag, not the dialog: the task may outlive it.
    task->onEnded([inProgress](TaskPtr, bool) { *inProgress = false; }, true);
    // The texts go along with the task, because the dialog may be closed by the time it ends and
    // could not report the result itself.
    taskRegistry->addTask(task, texts.name, texts.success, texts.failure, texts.progress, {}, true, true, std::nullopt);
    *inProgress = true;
}

DialogBase::TaskPtr StressTestDialog::startGuestTest()
{
    // The values are copied out of the widgets here, so later edits in the dialog do not reach a
    // test already started.
    common::GuestStressTestParameters parameters;
    parameters.guestsToCreate_ = ui->guestNumberSpinBox->value();
    parameters.uploadConfig_ = common::GuestStressTestUploadConfig(currentValue(*ui->uploadComboBox));
    parameters.createCards_ = ui->cardsCheckBox->isChecked();
    parameters.deleteGuets_ = ui->deleteCheckBox->isChecked();
    return benchmarks->executeGuestStressTest(parameters, authContext->getCallerContext());
}

DialogBase::TaskPtr StressTestDialog::startEventTest()
{
    common::EventStressTestParameters parameters;
    parameters.acuId_ = currentValue(*ui->acuComboBox);
    parameters.eventTestMode_ = common::EventTestMode(currentValue(*ui->eventTestModeComboBox));
    parameters.eventTestPushMode_ = common::EventTestPushMode(currentValue(*ui->eventPushModeComboBox));
    parameters.eventCount_ = ui->eventCountSpinBox->value();
    // The caller context goes along so that the backend can check the operator's rights on its
    // side.
    return benchmarks->executeEventStressTest(parameters, authContext->getCallerContext());
}

} // namespace sarvik::client
