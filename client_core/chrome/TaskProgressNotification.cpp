#include "chrome/TaskProgressNotification.h"

#include "chrome/TaskProgressHolder.h"
#include "helpers/OnClickFilter.h"
#include "helpers/uihelper.h"
#include "session/ITaskRegistry.h"
#include "session/TaskEntry.h"
#include "widgets/PopupWidget.h"
#include "text/ElidedText.h"

#include "ui_TaskProgressNotification.h"

#include <QVBoxLayout>

#include <algorithm>

namespace sarvik::client {

using core::TaskEntry;

TaskProgressNotification::TaskProgressNotification(std::shared_ptr<core::ITaskRegistry> registry, QWidget* parent)
    : QWidget(parent), ui(new Ui::TaskProgressNotification), taskRegistry(std::move(registry))
{
    ui->setupUi(this);
    uihelper::setStyleProperty(ui->progressBar, "format", QStringLiteral("slim"), true);
    const auto* meta = taskRegistry->signalObject();
    connect(meta, &core::details::ITaskRegistryMeta::taskAdded, this, &TaskProgressNotification::refreshVisibility);
    connect(meta, &core::details::ITaskRegistryMeta::taskRemoved, this, &TaskProgressNotification::refreshVisibility);
    connect(meta, &core::details::ITaskRegistryMeta::taskUpdated, this, &TaskProgressNotification::refreshVisibility);
    refreshVisibility();
    installEventFilter(new OnClickFilter(this, [this] { showTaskWindow(); }, {QEvent::MouseButtonRelease}));
}

TaskProgressNotification::~TaskProgressNotification()
{
    // The registry's news no longer reaches the form going here. Only those:
    // a disconnect of all would take destroyed() from the style sheet's
    // caches too, which then keep this widget and crash the next repolish.
    QObject::disconnect(taskRegistry->signalObject(), nullptr, this, nullptr);
    delete ui;
}

void TaskProgressNotification::refreshVisibility()
{
    if (!taskRegistry)
        return;
    const int total = taskRegistry->count();
    const int running = taskRegistry->countInProgressTasks();
    const auto tasks = taskRegistry->getTasks();
    const bool failed = std::any_of(tasks.begin(), tasks.end(),
                                    [](const std::shared_ptr<TaskEntry>& entry) { return entry->isFailed(); });
    if (total == 0) {
        if (popup)
            popup->close();
        hide();
        return;
    }
    show();
    uihelper::setStyleProperty(ui->bg, "warning", failed ? QStringLiteral("true") : QStringLiteral("false"), true);
    QString text;
    if (running > 0)
        text = total == 1 && running == 1 ? tr("One running task") : tr("%1/%2 running tasks").arg(running).arg(total);
    else
        text = total == 1 ? tr("One finished task") : tr("%1 finished tasks").arg(total);
    uihelper::setTextElided(ui->tasksLabel, text, Qt::ElideRight);
    refreshProgressBar();
}

void TaskProgressNotification::refreshProgressBar()
{
    ui->progressBar->setValue(taskRegistry->getAverageProgress());
}

void TaskProgressNotification::resizeEvent(QResizeEvent* event)
{
    refreshVisibility();
    QWidget::resizeEvent(event);
}

TaskProgressHolder* TaskProgressNotification::showTaskWindow()
{
    auto* shown = new PopupWidget(this, 400, 350, true);
    auto* layout = new QVBoxLayout(shown);
    auto* list = new TaskProgressHolder(taskRegistry, shown);
    layout->addWidget(list);
    connect(list, &TaskProgressHolder::requestClosePopup, shown, &PopupWidget::close, Qt::DirectConnection);
    connect(shown, &PopupWidget::hidden, this, [this, shown] {
        if (popup == shown)
            popup = nullptr;
    });
    shown->show();
    popup = shown;
    holder = list;
    return list;
}

void TaskProgressNotification::toggleTaskWindow()
{
    showTaskWindow();
}

TaskProgressHolder* TaskProgressNotification::hideTaskWindow()
{
    popup = nullptr;
    return holder;
}

} // namespace sarvik::client
