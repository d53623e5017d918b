#include "chrome/TaskProgressWidget.h"

#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "session/TaskAction.h"
#include "session/TaskEntry.h"

#include "ui_TaskProgressWidget.h"

#include "qorb/common/AsyncTask.h"

#include <QPushButton>

namespace sarvik::client {

using core::TaskAction;
using core::TaskEntry;
using qorb::common::AsyncTask;

namespace {

// The status shown for a task state; empty for states without one.
QString statusOf(AsyncTask::State state)
{
    switch (state) {
    case AsyncTask::Queued:
    case AsyncTask::Running:
        return TaskProgressWidget::tr("Running");
    case AsyncTask::Finishing:
    case AsyncTask::Finished:
        return TaskProgressWidget::tr("Finished");
    case AsyncTask::CanceledBeforeStart:
    case AsyncTask::Canceled:
        return TaskProgressWidget::tr("Cancelled");
    case AsyncTask::Terminated:
    case AsyncTask::Failing:
    case AsyncTask::Failed:
    case AsyncTask::Rejected:
    case AsyncTask::TimedOut:
        return TaskProgressWidget::tr("Failed");
    case AsyncTask::Created:
        break;
    }
    return {};
}

} // namespace

TaskProgressWidget::TaskProgressWidget(std::shared_ptr<TaskEntry> entryArg, QWidget* parent)
    : QWidget(parent), ui(new Ui::TaskProgressWidget), entry(std::move(entryArg))
{
    ui->setupUi(this);
    initUi();
}

TaskProgressWidget::~TaskProgressWidget()
{
    delete ui;
}

void TaskProgressWidget::initUi()
{
    if (!entry)
        return;
    refreshStatusText();
    connect(this, &TaskProgressWidget::taskProgressReported, this, [this](int progress) {
        ui->progressBar->setValue(progress);
        refreshStatusText();
    });
    connect(this, &TaskProgressWidget::taskEnded, this,
            [this](bool) { emit taskProgressReported(entry->getCurrentProgress()); });

    const auto& task = entry->getTask();
    task->onProgress(
        this, [this](std::shared_ptr<AsyncTask>, int) { emit taskProgressReported(entry->getCurrentProgress()); });
    task->onEnded(this, [this](std::shared_ptr<AsyncTask>, bool success) { emit taskEnded(success); });

    ui->taskNameLabel->setText(entry->getTaskName());
    for (const auto& action : entry->getActions())
        addActionButton(action);

    const auto onState = [this](std::shared_ptr<AsyncTask>) { applyTaskState(); };
    task->onStarted(this, onState);
    task->onTerminated(this, onState);
    task->onEnded(this, [onState](std::shared_ptr<AsyncTask> ended, bool) { onState(std::move(ended)); });
    applyTaskState();

    connect(ui->actionButton, &QPushButton::clicked, this, &TaskProgressWidget::onActionClicked);

    emit taskProgressReported(entry->getCurrentProgress());
    if (!entry->isRunning())
        emit taskEnded(entry->isSuccessful());
    ui->actionButton->setVisible(entry->getCancellable());
}

void TaskProgressWidget::addActionButton(const std::shared_ptr<TaskAction>& action)
{
    auto* button = new QPushButton(ui->actionsWrapper);
    ui->actionsWrapper->layout()->addWidget(button);
    button->setToolTip(action->getActionName());
    button->setAccessibleName(action->getActionName());
    uihelper::setStyleProperty(button, "actionButton", QStringLiteral("icon"), true);
    uihelper::setStyleProperty(button, "secondary-action", action->getActionStyleName(), true);
    visibilityRules.append([button, states = action->getStates()](int state) {
        button->setVisible(states.contains(AsyncTask::State(state)));
    });
    if (action->getAction()) {
        connect(button, &QPushButton::clicked, this, [this, action] {
            action->getAction()();
            emit actionClicked(action);
        });
    }
}

void TaskProgressWidget::applyTaskState()
{
    const auto& task = entry->getTask();
    for (const auto& rule : visibilityRules)
        rule(task->getState());
    const QString tip = task->isRunning() ? tr("Cancel") : tr("Dismiss");
    ui->actionButton->setToolTip(tip);
    ui->actionButton->setAccessibleName(tip);
    refreshStatusText();
}

void TaskProgressWidget::refreshStatusText()
{
    const QString status = statusOf(entry->getTask()->getState());
    if (!status.isEmpty())
        ui->statusLabel->setText(status);
    const QString info = entry->getTaskInfo();
    ui->infoLabel->setText(info);
    ui->infoLabel->setVisible(!info.isEmpty());
    uihelper::setStyleProperty({ui->bg, ui->taskNameLabel, ui->progressBar}, "warning", entry->isFailed());
}

void TaskProgressWidget::onActionClicked()
{
    const auto& task = entry->getTask();
    if (!task->isEnded()) {
        const auto answer = ModalMessageBox::exec({QMessageBox::Question, this, tr("Cancel task"),
                                                   tr("Are you sure you want to cancel the task?"),
                                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton});
        if (answer != QMessageBox::Yes)
            return;
        if (task->isEnded()) {
            ModalMessageBox::exec({QMessageBox::Information, this, tr("Task ended"),
                                   tr("The task has been ended in the meantime, therefore it cannot be canceled."),
                                   QMessageBox::Ok, QMessageBox::NoButton});
            return;
        }
        task->cancel();
    }
    emit taskDismissed(entry);
}

} // namespace sarvik::client
