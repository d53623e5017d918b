#include "chrome/TaskProgressHolder.h"

#include "chrome/TaskProgressWidget.h"
#include "helpers/uihelper.h"
#include "session/ITaskRegistry.h"
#include "session/TaskEntry.h"
#include "widgets/InfoButton.h"

#include "ui_TaskProgressHolder.h"

#include "qorb/common/AsyncTask.h"

#include <QVBoxLayout>

namespace sarvik::client {

using core::TaskEntry;

TaskProgressHolder::TaskProgressHolder(std::shared_ptr<core::ITaskRegistry> registry, QWidget* parent)
    : QWidget(parent), ui(new Ui::TaskProgressHolder), taskRegistry(std::move(registry))
{
    ui->setupUi(this);
    setWindowTitle(tr("Tasks in progress"));
    for (const auto& entry : taskRegistry->getTasks())
        onTaskAdded(entry);
    const auto* meta = taskRegistry->signalObject();
    connect(meta, &core::details::ITaskRegistryMeta::taskAdded, this, &TaskProgressHolder::onTaskAdded);
    connect(meta, &core::details::ITaskRegistryMeta::taskRemoved, this, &TaskProgressHolder::onTaskRemoved);
    ui->infoWrapper->layout()->addWidget(new InfoButton(
        tr("These are background tasks.<br/>Background tasks, like exports, take time to finish. <br/>You can follow "
           "their progress here, and even cancel them, at will."),
        ui->infoWrapper));
    uihelper::setStyleProperty(ui->tasksInProgressLabel, "dialog-header", QStringLiteral("h1"), true);
    uihelper::setStyleProperty(ui->dismissAllButton, "iconButton", QStringLiteral("delete"), true);
    ui->dismissAllButton->setToolTip(tr("Dismiss all ended tasks"));
    ui->dismissAllButton->setAccessibleName(ui->dismissAllButton->toolTip());
    connect(ui->dismissAllButton, &QPushButton::clicked, this, &TaskProgressHolder::onDismissAllClicked);
}

TaskProgressHolder::~TaskProgressHolder()
{
    delete ui;
}

void TaskProgressHolder::onTaskAdded(std::shared_ptr<TaskEntry> entry)
{
    auto* row = new TaskProgressWidget(entry, this);
    qobject_cast<QVBoxLayout*>(ui->scrollAreaWidgetContents->layout())->insertWidget(0, row);
    connect(row, &TaskProgressWidget::taskDismissed, row, [this, entry] { taskRegistry->removeTask(entry); });
    connect(row, &TaskProgressWidget::actionClicked, row, [this] { emit requestClosePopup(); });
    rows.insert(entry, row);
}

void TaskProgressHolder::onTaskRemoved(std::shared_ptr<TaskEntry> entry)
{
    if (TaskProgressWidget* row = rows.take(entry))
        row->deleteLater();
    if (taskRegistry->count() <= 0)
        hide();
}

void TaskProgressHolder::onDismissAllClicked()
{
    const auto shown = rows;
    for (auto row = shown.cbegin(); row != shown.cend(); ++row) {
        if (row.key()->getTask()->isEnded())
            taskRegistry->removeTask(row.key());
    }
}

} // namespace sarvik::client
